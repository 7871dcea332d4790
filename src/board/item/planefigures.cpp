// The plane outline figures: geometry, bounds, painting and copy of each.

#include "board/item/planefigures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Each figure keeps its own geometry in item coordinates, and the painting, bounds and copying are
// derived from it. The triangle, parallelogram and star store a box and compute their outline anew
// on each paint; the rectangle, circle and ellipse store sizes or radii and take their origin from
// the item position. The regular polygon works differently: an anchor and a dragged point produce
// a path that is kept until the next update. Copying applies the source's geometry to a target of
// the same class along with the common figure copy, and clone builds a new element and runs that
// copy on it.
const qreal kPi = 3.141592653589793;

// Needs a T that can be built without arguments, which is why the polygon, built from its vertex
// count, has its own clone. The new element has no parent and belongs to the caller.
template <class T>
IElement* cloneOf(const T* source)
{
    auto* copy = new T;
    source->copyItemParameters(copy);
    return copy;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Isosceles triangle

IIsoscelesTriangleFigureElement::IIsoscelesTriangleFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::IsoscelesTriangle);
}

void IIsoscelesTriangleFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF IIsoscelesTriangleFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath IIsoscelesTriangleFigureElement::shape() const
{
    return boundingShape();
}

// Drawn from the local origin; the position in m_rect is not added. Sizes lose their fraction and
// the halving is in whole numbers: a box of 101.7 by 50 gives the apex (50, 0) and the base from
// (0, 50) to (101, 50).
QPainterPath IIsoscelesTriangleFigureElement::outline() const
{
    const int w = int(m_rect.width());
    const int h = int(m_rect.height());
    QPainterPath p;
    p.moveTo(w / 2, 0);
    p.lineTo(w, h);
    p.lineTo(0, h);
    p.closeSubpath();
    return p;
}

void IIsoscelesTriangleFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                            QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    painter->drawPath(outline());
}

void IIsoscelesTriangleFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IIsoscelesTriangleFigureElement*>(target);
    // A target of another class gets nothing, not even the common figure values. The other figures
    // in this file follow the same rule.
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IIsoscelesTriangleFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------
// Parallelogram

IParallelQuadrilateralFigureElement::IParallelQuadrilateralFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Parallelogram);
}

void IParallelQuadrilateralFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF IParallelQuadrilateralFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath IParallelQuadrilateralFigureElement::shape() const
{
    return boundingShape();
}

// The top edge covers the left two thirds of the width and the bottom edge the right two thirds. A
// width of 90 gives top corners at 0 and 60 and bottom corners at 30 and 90. Whole-number division
// can make the edges differ by one: at 100 they are 66 and 67 long.
QPainterPath IParallelQuadrilateralFigureElement::outline() const
{
    const int w = int(m_rect.width());
    const int h = int(m_rect.height());
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo((2 * w) / 3, 0);
    p.lineTo(w, h);
    p.lineTo(w / 3, h);
    p.closeSubpath();
    return p;
}

void IParallelQuadrilateralFigureElement::paint(QPainter* painter,
                                                const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    painter->drawPath(outline());
}

void IParallelQuadrilateralFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IParallelQuadrilateralFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IParallelQuadrilateralFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------
// Star

IStarFigureElement::IStarFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Star);
}

void IStarFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF IStarFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath IStarFigureElement::shape() const
{
    return boundingShape();
}

// Places n points evenly on the ellipse inscribed in w by h, then stretches them so that they
// touch all four sides of the box. For n = 5 and a box of 100 by 100 the raw points span only
// about 95 by 90; after the stretch they are about (50, 0), (100, 38.2), (80.9, 100), (19.1, 100)
// and (0, 38.2). A count of zero or less gives an empty list.
QList<QPointF> IStarFigureElement::fitRegularPolygon(qreal w, qreal h, int n)
{
    QList<QPointF> points;
    if (n <= 0)
        return points;
    const qreal step = 2 * kPi / n;
    // An odd count starts at the top, since y grows downwards; 6 starts a full step in, and other
    // even counts half a step in, so that 4 points fall on the corners of the box.
    qreal a0 = step;
    if (n % 2 != 0)
        a0 = -kPi / 2;
    else if (n != 6)
        a0 = kPi / n;
    qreal minX = std::numeric_limits<qreal>::max();
    // The negated maximum is the lowest value; numeric_limits::min() would be the smallest
    // positive one.
    qreal maxX = -std::numeric_limits<qreal>::max();
    qreal minY = minX;
    qreal maxY = maxX;
    for (int i = 0; i < n; ++i) {
        const qreal a = a0 + i * step;
        const QPointF p(std::cos(a) * w / 2 + w / 2, std::sin(a) * h / 2 + h / 2);
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
        points.append(p);
    }
    const qreal spanX = maxX - minX;
    const qreal spanY = maxY - minY;
    for (QPointF& p : points) {
        // A zero span, as with a zero width or a single point, puts the coordinate at 0 instead of
        // dividing by zero.
        p.setX(spanX != 0 ? (p.x() - minX) * w / spanX : 0);
        p.setY(spanY != 0 ? (p.y() - minY) * h / spanY : 0);
    }
    return points;
}

// Crosses the endless lines through p1, p2 and through p3, p4 by determinants. They must not be
// parallel, or d is 0. For (0,0)-(2,2) and (0,2)-(2,0), d is -8, a is 0 and b is -4, which gives
// (1, 1).
QPointF IStarFigureElement::lineIntersection(const QPointF& p1, const QPointF& p2,
                                             const QPointF& p3, const QPointF& p4)
{
    const qreal x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y();
    const qreal x3 = p3.x(), y3 = p3.y(), x4 = p4.x(), y4 = p4.y();
    const qreal d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    const qreal a = x1 * y2 - y1 * x2;
    const qreal b = x3 * y4 - y3 * x4;
    return QPointF((a * (x3 - x4) - (x1 - x2) * b) / d, (a * (y3 - y4) - (y1 - y2) * b) / d);
}

QPainterPath IStarFigureElement::outline() const
{
    const int w = int(m_rect.width());
    const int h = int(m_rect.height());
    // A side shorter than 1 truncates to 0, which would make the diagonals coincide and leave them
    // without a crossing. paint skips the empty path.
    if (w == 0 || h == 0)
        return QPainterPath();
    const QList<QPointF> p = fitRegularPolygon(w, h, 5);
    // The inner corners are where the pentagon's diagonals cross. inner[i] lies between the tips
    // p[i] and p[i + 1], the last one between p[4] and p[0], and the loop below relies on this
    // order to alternate tip and inner corner.
    const QPointF inner[5] = {
        lineIntersection(p[0], p[2], p[1], p[4]), lineIntersection(p[0], p[2], p[1], p[3]),
        lineIntersection(p[1], p[3], p[2], p[4]), lineIntersection(p[0], p[3], p[2], p[4]),
        lineIntersection(p[0], p[3], p[1], p[4])};
    QPainterPath path;
    path.moveTo(p[0]);
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            path.lineTo(p[i]);
        path.lineTo(inner[i]);
    }
    path.closeSubpath();
    return path;
}

void IStarFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    const QPainterPath path = outline();
    if (!path.isEmpty())
        painter->drawPath(path);
}

void IStarFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IStarFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IStarFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------
// Rectangle

IRectangleFigureElement::IRectangleFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Rectangle);
}

// The origin goes into the item position and only the size into fields, unrounded and with its
// sign. Moving the item therefore changes what rect() returns.
void IRectangleFigureElement::setRect(const QRectF& r)
{
    prepareGeometryChange();
    setPos(r.x(), r.y());
    m_width = r.width();
    m_height = r.height();
}

QRectF IRectangleFigureElement::rect() const
{
    return QRectF(pos().x(), pos().y(), m_width, m_height);
}

QRectF IRectangleFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(QRectF(0, 0, m_width, m_height)));
}

QPainterPath IRectangleFigureElement::shape() const
{
    return boundingShape();
}

void IRectangleFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    const int w = int(m_width);
    const int h = int(m_height);
    // QRect counts both corners as inside, so a width of 100 needs the corners 0 and 99.
    const QRect r(QPoint(0, 0), QPoint(w - 1, h - 1));
    painter->drawRects(&r, 1);
    if (m_inscribedCircle) {
        // The circle is centred and as wide as the shorter side: in 100 by 60 it runs from x = 20
        // to 80. The absolute values keep its diameter positive for a negative size.
        const qreal m = std::min(std::abs(m_width), std::abs(m_height));
        painter->drawEllipse(QRectF(m_width / 2 - m / 2, m_height / 2 - m / 2, m, m));
    }
}

void IRectangleFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IRectangleFigureElement*>(target);
    if (!other)
        return;
    other->setRect(rect());
    IFigureElement::copyItemParameters(target);
}

IElement* IRectangleFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------
// Regular polygon

IVerticsPolygonFigureElement::IVerticsPolygonFigureElement(int vertexCount, QGraphicsItem* parent)
    : IFigureElement(parent)
    , m_vertexCount(vertexCount)
{
    setFigureType(0);
    // Comes after the type is set to 0, so counts other than 3, 5, 6 and 8 keep 0.
    setVertexCountType(vertexCount);
    // updateToPoint subtracts these unit directions from the centre, so the 90 degrees of an odd
    // count put the first vertex at the top. 6 starts at 60 degrees and gets flat top and bottom
    // edges; 4 starts at 45 and gets level sides.
    qreal phi0 = kPi / 4;
    if (vertexCount % 2 != 0)
        phi0 = kPi / 2;
    else if (vertexCount % 3 == 0)
        phi0 = kPi / 3;
    for (int i = 0; i < vertexCount; ++i) {
        const qreal a = 2 * i * kPi / vertexCount + phi0;
        m_directions.append(QPointF(std::cos(a), std::sin(a)));
    }
}

IVerticsPolygonFigureElement::~IVerticsPolygonFigureElement() = default;

void IVerticsPolygonFigureElement::setVertexCountType(int count)
{
    switch (count) {
    case 3: setFigureType(FigureType::Triangle); break;
    case 5: setFigureType(FigureType::Pentagon); break;
    case 6: setFigureType(FigureType::Hexagon); break;
    case 8: setFigureType(FigureType::Octagon); break;
    default: break;
    }
}

// Must come before updateToPoint, which measures from the anchor. Mapping from the item to itself
// leaves the point unchanged, so both fields hold the same value.
void IVerticsPolygonFigureElement::setAnchorPoint(const QPointF& point)
{
    m_pressPoint = point;
    m_anchor = mapFromItem(this, point);
}

// Fits the polygon's circle into the square that starts at the anchor, opens towards the point and
// has the shorter distance as its side. With the anchor at (10, 10) and the point at (110, -50),
// the side is 60, the centre (40, -20) and the radius 30. A point level with the anchor gives side
// 0, and all vertices fall on the anchor. The point is kept so that a copy can repeat this step.
void IVerticsPolygonFigureElement::updateToPoint(const QPointF& point)
{
    prepareGeometryChange();
    m_currentPoint = point;
    const QPointF d = point - m_anchor;
    const qreal m = std::min(std::abs(d.x()), std::abs(d.y()));
    const qreal sx = d.x() < 0 ? -1 : 1;
    const qreal sy = d.y() < 0 ? -1 : 1;
    const QPointF centre = m_anchor + QPointF(sx * m / 2, sy * m / 2);
    m_centerX = centre.x();
    m_centerY = centre.y();
    m_radius = m / 2;
    QPainterPath path;
    for (int i = 0; i < m_directions.size(); ++i) {
        const QPointF vertex = centre - m_radius * m_directions.at(i);
        if (i == 0)
            path.moveTo(vertex);
        else
            path.lineTo(vertex);
    }
    if (!m_directions.isEmpty())
        path.lineTo(centre - m_radius * m_directions.first());
    m_polygonPath = path;
}

// Extends the current path by hand; the next updateToPoint replaces whatever was added.
void IVerticsPolygonFigureElement::addVertex(const QPointF& point)
{
    prepareGeometryChange();
    if (m_polygonPath.elementCount() == 0)
        m_polygonPath.moveTo(point);
    else
        m_polygonPath.lineTo(point);
}

QPointF IVerticsPolygonFigureElement::circleTopLeft() const
{
    return QPointF(m_centerX - m_radius, m_centerY - m_radius);
}

QRectF IVerticsPolygonFigureElement::boundingRect() const
{
    return penAdjustedRect(m_polygonPath.boundingRect()).adjusted(-1, -1, 1, 1);
}

// Hit tests follow the polygon itself, so the empty corners of its bounds do not count.
QPainterPath IVerticsPolygonFigureElement::shape() const
{
    return m_polygonPath;
}

void IVerticsPolygonFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                         QWidget*)
{
    preparePainter(painter);
    painter->fillPath(m_polygonPath, painter->brush());
    painter->drawPath(m_polygonPath);
}

void IVerticsPolygonFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IVerticsPolygonFigureElement*>(target);
    if (!other)
        return;
    IFigureElement::copyItemParameters(target);
    // The path is not copied but built again from the same two points. The target uses its own
    // directions, so it keeps its own number of vertices; clone passes the count on for that
    // reason.
    other->m_pressPoint = m_pressPoint;
    other->m_anchor = m_pressPoint;
    other->updateToPoint(m_currentPoint);
}

IElement* IVerticsPolygonFigureElement::clone()
{
    auto* copy = new IVerticsPolygonFigureElement(m_vertexCount);
    copyItemParameters(copy);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Circle

ICircleFigureElement::ICircleFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Circle);
}

// The longer side sets the diameter, and the flags remember which way the box was drawn, as the
// radius has no sign. A box of 80 by -50 gives radius 40 with only m_flipY set, and rect() then
// returns 80 by -80.
void ICircleFigureElement::setRect(const QRectF& r)
{
    prepareGeometryChange();
    const int w = int(r.width());
    const int h = int(r.height());
    m_flipX = w < 0;
    m_flipY = h < 0;
    m_radius = std::max(std::abs(w), std::abs(h)) * 0.5;
    setPos(r.x(), r.y());
}

QRectF ICircleFigureElement::rect() const
{
    const int rx = int(m_flipX ? -m_radius : m_radius);
    const int ry = int(m_flipY ? -m_radius : m_radius);
    return QRectF(pos().x(), pos().y(), 2 * rx, 2 * ry);
}

QPointF ICircleFigureElement::center() const
{
    return pos() + QPointF(m_radius, m_radius);
}

// The position stays, so the circle grows from its origin corner and its centre moves.
void ICircleFigureElement::setRadius(qreal radius)
{
    prepareGeometryChange();
    m_radius = radius;
}

// In item coordinates a flipped axis puts the circle on the negative side of the origin: radius 40
// with m_flipY gives (0, -80, 80, 80).
QRectF ICircleFigureElement::circleRect() const
{
    const int negated = int(-m_radius);
    const int d = int(2 * m_radius);
    return QRectF(m_flipX ? 2 * negated : 0, m_flipY ? 2 * negated : 0, d, d);
}

QRectF ICircleFigureElement::boundingRect() const
{
    return penAdjustedRect(circleRect());
}

QPainterPath ICircleFigureElement::shape() const
{
    // The ellipse fills the pen-adjusted bounds, so the stroke can be hit as well but the corners
    // of the box cannot.
    QPainterPath p;
    p.addEllipse(boundingRect());
    return p;
}

void ICircleFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawEllipse(circleRect());
}

void ICircleFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ICircleFigureElement*>(target);
    if (!other)
        return;
    other->setRect(rect());
    IFigureElement::copyItemParameters(target);
}

IElement* ICircleFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------
// Ellipse

IEllipseFigureElement::IEllipseFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Ellipse);
}

void IEllipseFigureElement::setRadiusX(qreal radius)
{
    prepareGeometryChange();
    m_radiusX = radius;
}

void IEllipseFigureElement::setRadiusY(qreal radius)
{
    prepareGeometryChange();
    m_radiusY = radius;
}

// The radii keep the sign of the size, so no flip flags are needed and rect() and center() work
// for a box drawn to the left or upwards.
void IEllipseFigureElement::setRect(const QRectF& r)
{
    prepareGeometryChange();
    setPos(r.x(), r.y());
    m_radiusX = r.width() * 0.5;
    m_radiusY = r.height() * 0.5;
}

QRectF IEllipseFigureElement::rect() const
{
    return QRectF(pos().x(), pos().y(), 2 * m_radiusX, 2 * m_radiusY);
}

QPointF IEllipseFigureElement::center() const
{
    return pos() + QPointF(m_radiusX, m_radiusY);
}

// Gives the painter a positive size. Radii of -30 and 20 become (-60, 0, 60, 40). Each radius is
// truncated before doubling, so a width of 61 is drawn 60 wide.
QRectF IEllipseFigureElement::ellipseRect() const
{
    const int rx = int(m_radiusX);
    const int ry = int(m_radiusY);
    return QRectF(m_radiusX < 0 ? 2 * rx : 0, m_radiusY < 0 ? 2 * ry : 0, 2 * std::abs(rx),
                  2 * std::abs(ry));
}

QRectF IEllipseFigureElement::boundingRect() const
{
    return penAdjustedRect(ellipseRect());
}

QPainterPath IEllipseFigureElement::shape() const
{
    QPainterPath p;
    p.addEllipse(boundingRect());
    return p;
}

void IEllipseFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    painter->drawEllipse(ellipseRect());
}

void IEllipseFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IEllipseFigureElement*>(target);
    if (!other)
        return;
    IFigureElement::copyItemParameters(target);
    // The radii are set directly rather than through setRect, so these two calls leave the
    // target's position alone.
    other->setRadiusX(m_radiusX);
    other->setRadiusY(m_radiusY);
}

IElement* IEllipseFigureElement::clone()
{
    return cloneOf(this);
}
