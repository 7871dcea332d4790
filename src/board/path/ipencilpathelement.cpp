#include "board/path/ipencilpathelement.h"

#include <QDebug>
#include <QPainter>
#include <QUuid>

IPencilPathElement::IPencilPathElement(QGraphicsItem* parent)
    : IPathElement(parent)
{
    init();
}

IPencilPathElement::IPencilPathElement(const QVector<QPointF>& points, QGraphicsItem* parent)
    : IPathElement(parent)
{
    init();
    addDrawPoints(points);
}

void IPencilPathElement::init()
{
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    setPathKind(PencilPath);
}

void IPencilPathElement::setPolylinePath()
{
    QPainterPath polyline;
    polyline.addPolygon(QPolygonF(m_drawPoints));
    setPath(polyline);
}

// A tap gives points that all lie on one spot (a press and a release, perhaps with moves that
// did not leave the pixel): that is drawn as a disc of the pen width. Points that differ are a
// line, also when there are only two of them (a press and a release with no move between).
void IPencilPathElement::addDrawPoints(const QVector<QPointF>& points)
{
    m_drawPoints = points;
    bool oneSpot = !points.isEmpty();
    for (const QPointF& p : points) {
        if (p != points.first()) {
            oneSpot = false;
            break;
        }
    }
    if (!oneSpot) {
        setPolylinePath();
        return;
    }
    m_dot = true;
    const int w = penWidth();
    const int r = w / 2;
    const QPointF& p = points.first();
    QPainterPath disc;
    disc.addEllipse(QRectF(p.x() - r, p.y() - r, w, w));
    qDebug().noquote() << "one point";
    setPath(disc);
}

void IPencilPathElement::addDrawPoint(const QPointF& point)
{
    m_drawPoints.append(point);
    setPolylinePath();
}

QVector<QPointF> IPencilPathElement::drawPoints() const
{
    return m_drawPoints;
}

void IPencilPathElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    QColor color = penColor();
    color.setAlpha(alpha());
    if (m_dot) {
        const QBrush brush(color, Qt::SolidPattern);
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        setPaintPen(QPen(Qt::NoPen));
        setPaintBrush(brush);
    } else {
        const QPen pen(QBrush(color, Qt::SolidPattern), penWidth(), Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin);
        painter->setPen(pen);
        // An open polyline is never filled, whatever brush the painter brings along.
        painter->setBrush(Qt::NoBrush);
        setPaintPen(pen);
    }
    IPathElement::paint(painter, option, widget);
}

void IPencilPathElement::copyItemParameters(IElement* target) const
{
    if (!dynamic_cast<IPencilPathElement*>(target))
        return;
    IPathElement::copyItemParameters(target);
}

IElement* IPencilPathElement::clone()
{
    auto* copy = new IPencilPathElement;
    copyItemParameters(copy);
    // The copy's width is known only now; its path follows from it.
    copy->addDrawPoints(m_drawPoints);
    return copy;
}
