// The straight-line figure: geometry, 45-degree snapping, heads, painting and copy.

#include "board/item/ilinefigureelement.h"

#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <cmath>

// Draws a straight line with an optional head at each end. The line is a painter path in which
// element 0 is the start and element 1 the end, set freely by setLine or snapped to steps of 45
// degrees by snapLinePoint. The heads are child items that updateArrowPath creates and refreshes
// from the path, the kinds and the pen, after each geometry or kind change and again at each
// paint. boundingRect computes the same head shapes through headPath and arrowAngle without
// touching the child items, so both must place heads alike.
ILineFigureElement::ILineFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Line);
}

ILineFigureElement::~ILineFigureElement()
{
    // The heads are children that the base class would delete later; a deleted child detaches
    // itself from its parent, so it is not deleted twice.
    delete m_startHead;
    m_startHead = nullptr;
    delete m_endHead;
    m_endHead = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Geometry

void ILineFigureElement::setLine(const QPointF& p1, const QPointF& p2)
{
    prepareGeometryChange();
    QPainterPath p;
    p.moveTo(p1);
    // QPainterPath ignores a lineTo onto the current point, so with p1 equal to p2 the path has
    // one element and not two.
    p.lineTo(p2);
    m_path = p;
    updateArrowPath();
}

QPointF ILineFigureElement::startPoint() const
{
    if (m_path.elementCount() == 0)
        return QPointF();
    return m_path.elementAt(0);
}

QPointF ILineFigureElement::endPoint() const
{
    const int n = m_path.elementCount();
    if (n == 0)
        return QPointF();
    // A path of one element is a line of no length, whose end is its start.
    return m_path.elementAt(n == 2 ? 1 : 0);
}

void ILineFigureElement::setEndPointSnapped(const QPointF& point)
{
    prepareGeometryChange();
    // Here 0 means that the end point moves and 1 that the start point moves, unlike arrowAngle,
    // where 0 names the start.
    snapLinePoint(point, 0, 1);
}

void ILineFigureElement::setStartPointSnapped(const QPointF& point)
{
    prepareGeometryChange();
    snapLinePoint(point, 1, 1);
}

void ILineFigureElement::snapLinePoint(const QPointF& point, int movedEnd, int tolerance)
{
    QLineF line;
    // With no line yet both ends fall on the point, which leaves a path of one element as the
    // anchor for the next call.
    if (m_path.elementCount() == 0)
        line = QLineF(point, point);
    else if (movedEnd == 1)
        line = QLineF(point, endPoint());
    else
        line = QLineF(startPoint(), point);

    // The fraction is dropped, so with tolerance 1 an angle from 44 up to but not including 47
    // snaps to 45.
    const int a = int(line.angle());
    static const int candidates[] = {0, 45, 90, 135, 180, 225, 270, 315};
    for (int d : candidates) {
        // Adding 360 keeps the remainders from going negative across zero. For a = 359 and d = 0
        // this is (359 - 359 + 360) % 360 = 0, so the line snaps to 0.
        const bool below = tolerance >= (a - ((d - tolerance + 360) % 360) + 360) % 360;
        const bool above = tolerance >= (((tolerance + d) % 360) - a + 360) % 360;
        if (!below && !above)
            continue;
        if (movedEnd == 0) {
            // Turns the line about its start and keeps its length.
            line.setAngle(d);
        } else {
            const qreal r = line.length();
            const qreal t = d * qreal(6.2831855f) / 360;
            const QPointF end = line.p2();
            // Holds the end and the length. Angles run counterclockwise while y grows downward,
            // hence the plus sign for y: end (100, 100), length 50 and 90 degrees put the start at
            // (100, 150).
            line.setP1(QPointF(end.x() - r * std::cos(t), end.y() + r * std::sin(t)));
        }
        break;
    }
    QPainterPath p;
    p.moveTo(line.p1());
    p.lineTo(line.p2());
    m_path = p;
    updateArrowPath();
}

// From the line, the kinds and the pen only, not from the head items: those follow at paint
// time, and the bounds may change only through setters that tell the scene first.
QRectF ILineFigureElement::boundingRect() const
{
    QPainterPath all = m_path;
    const int n = m_path.elementCount();
    if (n > 1) {
        for (const bool atStart : {true, false}) {
            const int kind = atStart ? m_startKind : m_endKind;
            if (kind == NoArrow)
                continue;
            const QPointF at = m_path.elementAt(atStart ? 0 : n - 1);
            // Rotates first and then moves, which matches the transform and position that
            // updateArrowPath gives the child item.
            const QTransform place = QTransform().rotate(arrowAngle(atStart ? 0 : 1), Qt::ZAxis)
                                   * QTransform::fromTranslate(at.x(), at.y());
            all.addPath(place.map(headPath(kind, atStart)));
        }
    }
    return penAdjustedRect(all.boundingRect());
}

QPainterPath ILineFigureElement::shape() const
{
    return boundingShape();
}

// ---------------------------------------------------------------------------------------------
// Heads

void ILineFigureElement::setStartArrow(int kind)
{
    if (kind == m_startKind)
        return;
    // boundingRect reads the kind, so the scene must hear of the change before the kind is stored.
    prepareGeometryChange();
    m_startKind = kind;
    // updateArrowPath skips NoArrow and would leave an old head standing, so it is removed here.
    delete m_startHead;
    m_startHead = nullptr;
    // Built now, not at the next paint: a picture taken before that would lack them.
    updateArrowPath();
}

void ILineFigureElement::setEndArrow(int kind)
{
    if (kind == m_endKind)
        return;
    prepareGeometryChange();
    m_endKind = kind;
    delete m_endHead;
    m_endHead = nullptr;
    // Built now, not at the next paint: a picture taken before that would lack them.
    updateArrowPath();
}

qreal ILineFigureElement::arrowAngle(int end) const
{
    // The path measures angles counterclockwise and QTransform turns clockwise on screen, hence
    // the minus. A line going straight up has 90, and rotating by -90 turns a head drawn along +x
    // upward.
    if (end == 0)
        return -m_path.angleAtPercent(0);
    if (end == 1)
        return -m_path.angleAtPercent(1);
    return 0;
}

QPainterPath ILineFigureElement::headPath(int kind, bool atStart) const
{
    QPainterPath p;
    if (kind == DotArrow) {
        p.addEllipse(QRectF(-2, -2, 4, 4));
    } else if (kind == TriangleArrow) {
        // A pen of 2 gives k = 5: a base 10 wide and a tip 10 from the line's end. The start tip
        // lies at -10, so both heads point away from the line.
        const int k = pen().width() + 3;
        p.moveTo(0, -k);
        p.lineTo(atStart ? -2 * k : 2 * k, 0);
        p.lineTo(0, k);
        p.closeSubpath();
    }
    return p;
}

void ILineFigureElement::updateArrowPath()
{
    const int n = m_path.elementCount();
    // A single point has no direction to turn a head to.
    if (n <= 1)
        return;
    const QColor color = pen().color();
    auto build = [&](int kind, QGraphicsPathItem*& head, bool atStart) {
        if (kind == NoArrow)
            return;
        const QPainterPath p = headPath(kind, atStart);
        // An existing head is reused; a new one becomes a child and so moves with the line.
        if (head)
            head->setPath(p);
        else
            head = new QGraphicsPathItem(p, this);
        const QPointF at = m_path.elementAt(atStart ? 0 : n - 1);
        head->setPos(at);
        head->setTransform(QTransform().rotate(arrowAngle(atStart ? 0 : 1), Qt::ZAxis));
        head->setPen(QPen(color));
        head->setBrush(QBrush(color));
    };
    build(m_startKind, m_startHead, true);
    build(m_endKind, m_endHead, false);
}

// ---------------------------------------------------------------------------------------------
// Painting, copy

void ILineFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    painter->drawPath(m_path);
    // The pen setters of the base class do not touch the heads, so a new colour or width reaches
    // them here.
    updateArrowPath();
}

void ILineFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ILineFigureElement*>(target);
    if (!other)
        return;
    // The pen goes first because the heads built below take their size and colour from it.
    IFigureElement::copyItemParameters(target);
    if (m_path.elementCount() == 0) {
        // setLine would leave at least one element, so an empty path is assigned directly.
        other->prepareGeometryChange();
        other->m_path = QPainterPath();
    } else {
        other->setLine(startPoint(), endPoint());
    }
    if (m_startKind != NoArrow)
        other->setStartArrow(m_startKind);
    if (m_endKind != NoArrow)
        other->setEndArrow(m_endKind);
}

IElement* ILineFigureElement::clone()
{
    // The copy has no parent and belongs to the caller until it is added somewhere.
    auto* copy = new ILineFigureElement;
    copyItemParameters(copy);
    return copy;
}
