/*
 * Draws a straight line as a filled capsule instead of a stroked segment. From the two points and
 * the pen width, rebuild makes the capsule used as path and a wider one used as the area that
 * clips the painting. It runs from setEndPoint, so the start point has to be stored first, as
 * setLine does. A new pen width changes the shape at the next rebuild.
 */
#include "board/path/ilinepathelement.h"

#include <QPainter>
#include <QUuid>

#include "board/path/capsulepolygon.h"

namespace {
// The area reaches 5 units beyond the stroke on every side.
const int kAreaMargin = 10;
}

ILinePathElement::ILinePathElement(QGraphicsItem* parent)
    : IPathElement(parent)
{
    init();
}

ILinePathElement::ILinePathElement(const QPointF& start, const QPointF& end)
    : IPathElement(nullptr)
{
    init();
    m_startPoint = start;
    setEndPoint(end);
}

void ILinePathElement::init()
{
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    setPathKind(LinePath);
}

void ILinePathElement::rebuild()
{
    const QLineF segment(m_startPoint, m_endPoint);
    const int w = penWidth();
    QPainterPath stadium;
    stadium.addPolygon(capsulePolygon(segment, w));
    stadium.closeSubpath();
    // With width 4 the outer capsule is 14 wide, reaching 7 from the segment where the stroke
    // reaches 2. The margin leaves room for corners rounded to whole numbers and for smoothed
    // edges.
    setAreaRegion(QRegion(capsulePolygon(segment, w + kAreaMargin).toPolygon(), Qt::OddEvenFill));
    setPath(stadium);
}

void ILinePathElement::setStartPoint(const QPointF& point)
{
    m_startPoint = point;
}

QPointF ILinePathElement::startPoint() const
{
    return m_startPoint;
}

void ILinePathElement::setEndPoint(const QPointF& point)
{
    m_endPoint = point;
    rebuild();
}

QPointF ILinePathElement::endPoint() const
{
    return m_endPoint;
}

void ILinePathElement::setLine(const QPointF& start, const QPointF& end)
{
    setStartPoint(start);
    setEndPoint(end);
}

QLineF ILinePathElement::line() const
{
    return QLineF(m_startPoint, m_endPoint);
}

void ILinePathElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget)
{
    QColor color = penColor();
    color.setAlpha(alpha());
    const QBrush brush(color, Qt::SolidPattern);
    // The path already has the line's full width; a pen would widen it.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    setPaintPen(QPen(Qt::NoPen));
    setPaintBrush(brush);
    IPathElement::paint(painter, option, widget);
}

void ILinePathElement::copyItemParameters(IElement* target) const
{
    // The cast turns away null and other kinds of element, but accepts classes derived from this
    // one.
    if (!dynamic_cast<ILinePathElement*>(target))
        return;
    IPathElement::copyItemParameters(target);
}

IElement* ILinePathElement::clone()
{
    auto* copy = new ILinePathElement(m_startPoint, m_endPoint);
    copyItemParameters(copy);
    // The copy's width is known only now; its stadium and area follow from it.
    copy->setLine(m_startPoint, m_endPoint);
    return copy;
}
