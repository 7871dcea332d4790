/*
 * Builds and paints closed figures from a start point and the corner opposite it. Changes of
 * geometry run through setGeometry, which gets the signed size from figureSize, stores the end
 * point that follows from it, sets the area and then sets the path made by figurePath. Painting
 * puts a pen and brush on the painter, records the same pair for a later drawing elsewhere, and
 * leaves clip and drawing to the base class. The pen width goes into the area, so after a change
 * of width setGeometry must run again.
 */
#include "board/path/iclosedpathelement.h"

#include <QPainter>
#include <QUuid>

#include <typeinfo>

// The figure cannot be built here, because figurePath is pure virtual at this stage. The derived
// constructors that take points call setGeometry themselves; the others leave the path empty.
IClosedPathElement::IClosedPathElement(int kind, QGraphicsItem* parent)
    : IPathElement(parent)
{
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    setPathKind(kind);
}

QSizeF IClosedPathElement::figureSize(qreal dx, qreal dy) const
{
    return QSizeF(dx, dy);
}

void IClosedPathElement::setGeometry(const QPointF& start, const QPointF& end)
{
    const QSizeF size = figureSize(end.x() - start.x(), end.y() - start.y());
    m_startPoint = start;
    // The end point comes from the size, not from the argument: a circle dragged from (10, 10) to
    // (40, 30) has size (30, 30) and ends at (40, 40).
    m_endPoint = start + QPointF(size.width(), size.height());

    // The clip covers what is drawn, the outline included, in every drag direction.
    const qreal w = penWidth();
    // Start (100, 100), size (-40, 20) and width 4 normalize to (60, 100) with 40 by 20, then grow
    // to (56, 96) with 48 by 28. Without normalizing, a negative width would count as empty.
    const QRect area = QRectF(start, size).normalized().adjusted(-w, -w, w, w).toRect();
    // An empty area is filled from the bounding rectangle by the base class when it is next
    // needed.
    setAreaRegion(area.isEmpty() ? QRegion() : QRegion(area, areaType()));
    setPath(figurePath(start, size));
}

void IClosedPathElement::setStartPoint(const QPointF& point)
{
    m_startPoint = point;
}

QPointF IClosedPathElement::startPoint() const
{
    return m_startPoint;
}

void IClosedPathElement::setEndPoint(const QPointF& point)
{
    setGeometry(m_startPoint, point);
}

QPointF IClosedPathElement::endPoint() const
{
    return m_endPoint;
}

void IClosedPathElement::setRect(const QRectF& rect)
{
    setGeometry(rect.topLeft(), rect.topLeft() + QPointF(rect.width(), rect.height()));
}

QRectF IClosedPathElement::rect() const
{
    return QRectF(m_startPoint.x(), m_startPoint.y(), m_endPoint.x() - m_startPoint.x(),
                  m_endPoint.y() - m_startPoint.y());
}

void IClosedPathElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    const QPen pen(QBrush(penColor(), Qt::SolidPattern), penWidth(), Qt::SolidLine, Qt::RoundCap,
                   Qt::RoundJoin);
    QColor fill = fillColor();
    // The element's alpha goes to the fill alone; the outline keeps the alpha of the pen colour
    // itself.
    fill.setAlpha(alpha());
    const QBrush brush(fill, Qt::SolidPattern);
    painter->setPen(pen);
    painter->setBrush(brush);
    // Recorded at painting time, so paintPen() and paintBrush() lag behind a colour or width set
    // since the last paint.
    setPaintPen(pen);
    setPaintBrush(brush);
    IPathElement::paint(painter, option, widget);
}

void IClosedPathElement::copyItemParameters(IElement* target) const
{
    // The null test must come first, since typeid on a dereferenced null pointer throws. The
    // comparison is exact: even a class derived from this one is refused.
    if (!target || typeid(*target) != typeid(*this))
        return;
    IPathElement::copyItemParameters(target);
}

// ---------------------------------------------------------------------------------------------

ICirclePathElement::ICirclePathElement(QGraphicsItem* parent)
    : IClosedPathElement(CirclePath, parent)
{
}

ICirclePathElement::ICirclePathElement(const QPointF& start, const QPointF& end)
    : IClosedPathElement(CirclePath, nullptr)
{
    setGeometry(start, end);
}

// The square on the side of the drag; a drag along an axis to the right or downward gives the
// square right and down of the press point, one to the left or upward the square up and left.
QSizeF ICirclePathElement::figureSize(qreal dx, qreal dy) const
{
    if (dx >= 0 && dy >= 0) {
        const qreal s = qMax(dx, dy);
        return QSizeF(s, s);
    }
    if (dx > 0 && dy < 0) {
        // A drag of (30, -50) gives s = 50 and the size (50, -50).
        const qreal s = qMax(dx, -dy);
        return QSizeF(s, -s);
    }
    if (dx < 0 && dy > 0) {
        const qreal s = qMax(dy, -dx);
        return QSizeF(-s, s);
    }
    // Here neither distance is positive and at least one is negative: (-30, 0) gives s = 30 and
    // the size (-30, -30).
    const qreal s = qMax(-dx, -dy);
    return QSizeF(-s, -s);
}

// A circle of size zero (a click) has an empty path and draws nothing.
QPainterPath ICirclePathElement::figurePath(const QPointF& start, const QSizeF& size) const
{
    QPainterPath path;
    path.addEllipse(QRectF(start, size).normalized());
    return path;
}

IElement* ICirclePathElement::clone()
{
    // The template argument has to be this very class, or copyItemParameters would refuse the copy
    // and leave it with default settings.
    return cloneAs<ICirclePathElement>();
}

// ---------------------------------------------------------------------------------------------

IEllipsePathElement::IEllipsePathElement(QGraphicsItem* parent)
    : IClosedPathElement(EllipsePath, parent)
{
}

IEllipsePathElement::IEllipsePathElement(const QPointF& start, const QPointF& end)
    : IClosedPathElement(EllipsePath, nullptr)
{
    setGeometry(start, end);
}

QPainterPath IEllipsePathElement::figurePath(const QPointF& start, const QSizeF& size) const
{
    QPainterPath path;
    // Normalized, so dragging between the same two corners in either direction gives the same
    // ellipse.
    path.addEllipse(QRectF(start, size).normalized());
    return path;
}

IElement* IEllipsePathElement::clone()
{
    return cloneAs<IEllipsePathElement>();
}

// ---------------------------------------------------------------------------------------------

IRectanglePathElement::IRectanglePathElement(QGraphicsItem* parent)
    : IClosedPathElement(RectanglePath, parent)
{
}

IRectanglePathElement::IRectanglePathElement(const QPointF& start, const QPointF& end)
    : IClosedPathElement(RectanglePath, nullptr)
{
    setGeometry(start, end);
}

QPainterPath IRectanglePathElement::figurePath(const QPointF& start, const QSizeF& size) const
{
    QPainterPath path;
    path.addRect(QRectF(start, size).normalized());
    return path;
}

IElement* IRectanglePathElement::clone()
{
    return cloneAs<IRectanglePathElement>();
}

// ---------------------------------------------------------------------------------------------

IIsoscelesTrianglePathElement::IIsoscelesTrianglePathElement(QGraphicsItem* parent)
    : IClosedPathElement(IsoscelesTrianglePath, parent)
{
}

IIsoscelesTrianglePathElement::IIsoscelesTrianglePathElement(const QPointF& start,
                                                             const QPointF& end)
    : IClosedPathElement(IsoscelesTrianglePath, nullptr)
{
    setGeometry(start, end);
}

// Corners on whole units of the drag: the apex half-way across (rounded toward the start).
QPainterPath IIsoscelesTrianglePathElement::figurePath(const QPointF& start,
                                                       const QSizeF& size) const
{
    const int c = int(size.width());
    const int e = int(size.height());
    // A size of (31.8, -20.5) gives c = 31, e = -20 and h = 15. From start (10, 100) the apex is
    // (25, 100) and the base runs from (41, 80) to (10, 80). The size stays signed, so an upward
    // drag points the apex down.
    const int h = c / 2;
    QPainterPath path;
    path.moveTo(start.x() + h, start.y());
    path.lineTo(start.x() + c, start.y() + e);
    path.lineTo(start.x(), start.y() + e);
    path.closeSubpath();
    return path;
}

IElement* IIsoscelesTrianglePathElement::clone()
{
    return cloneAs<IIsoscelesTrianglePathElement>();
}
