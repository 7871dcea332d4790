#include "board/path/ipathelement.h"

#include <QDebug>
#include <QPainter>

namespace {
const qreal kPathElementZ = -9000000.0;
}

IPathElement::IPathElement(QGraphicsItem* parent)
    : IAbstractPathElement(parent)
{
    initElement();
}

IPathElement::IPathElement(const QPainterPath& path, QGraphicsItem* parent)
    : IAbstractPathElement(path, parent)
{
    initElement();
}

// The view repaints every element for each camera frame; each element keeps its last painting
// as a pixmap and paints again only when it changes or the view's scale or turn does. Every
// setter that changes the look therefore calls update().
void IPathElement::initElement()
{
    setZ(kPathElementZ);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

QRectF IPathElement::boundingRect() const
{
    const qreal w = m_penWidth;
    return path().boundingRect().adjusted(-w, -w, w, w);
}

QPainterPath IPathElement::shape() const
{
    QPainterPath box;
    box.addRect(path().boundingRect());
    return box;
}

void IPathElement::ensureAreaRegion() const
{
    if (m_areaRegion.isNull() || m_areaRegion.isEmpty())
        m_areaRegion = QRegion(boundingRect().toRect());
}

void IPathElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    ensureAreaRegion();
    // Intersect rather than replace: a painter that already clips (a render into part of an
    // image) keeps its clip; on a widget the two are the same.
    painter->setClipRegion(m_areaRegion.subtracted(m_eraseRegion), Qt::IntersectClip);
    painter->drawPath(path());
}

void IPathElement::copyItemParameters(IElement* target) const
{
    IPathElement* other = dynamic_cast<IPathElement*>(target);
    if (!other)
        return;
    IAbstractPathElement::copyItemParameters(target);
    other->setPenColor(m_penColor);
    other->setFillColor(m_fillColor);
    other->setAlpha(m_alpha);
    other->setOpacity(opacity());
    other->setPenWidth(m_penWidth);
    other->setPathKind(m_pathKind);
    other->setErasePoints(m_erasePoints);
    other->setEraseRegion(m_eraseRegion);
}

int IPathElement::pathKind() const
{
    return m_pathKind;
}

void IPathElement::setPathKind(int kind)
{
    m_pathKind = kind;
}

void IPathElement::setPaintPen(const QPen& pen)
{
    m_paintPen = pen;
}

QPen IPathElement::paintPen() const
{
    return m_paintPen;
}

void IPathElement::setPaintBrush(const QBrush& brush)
{
    m_paintBrush = brush;
}

QBrush IPathElement::paintBrush() const
{
    return m_paintBrush;
}

void IPathElement::setPenColor(const QColor& color)
{
    m_penColor = color;
    update();
}

QColor IPathElement::penColor() const
{
    return m_penColor;
}

void IPathElement::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

QColor IPathElement::fillColor() const
{
    return m_fillColor;
}

void IPathElement::setPenWidth(int width)
{
    if (width == m_penWidth)
        return;
    // The bounding rectangle grows with the width: the scene's index must learn of it first.
    prepareGeometryChange();
    m_penWidth = width;
    update();
}

int IPathElement::penWidth() const
{
    return m_penWidth;
}

void IPathElement::setAlpha(int alpha)
{
    m_alpha = alpha;
    update();
}

int IPathElement::alpha() const
{
    return m_alpha;
}

void IPathElement::appendErasePoint(const QPointF& point)
{
    m_erasePoints.append(point);
}

void IPathElement::setErasePoints(const QVector<QPointF>& points)
{
    m_erasePoints = points;
}

QVector<QPointF> IPathElement::erasePoints() const
{
    return m_erasePoints;
}

bool IPathElement::addEraseRegion(const QRegion& region)
{
    m_eraseRegion = m_eraseRegion.united(region);
    update();
    if (m_areaRegion.united(m_eraseRegion) != m_eraseRegion)
        return false;
    qDebug().noquote() << "delete path item";
    return true;
}

void IPathElement::setEraseRegion(const QRegion& region)
{
    m_eraseRegion = region;
    update();
}

QRegion IPathElement::eraseRegion() const
{
    return m_eraseRegion;
}

void IPathElement::setAreaRegion(const QRegion& region)
{
    m_areaRegion = region;
    update();
}

QRegion IPathElement::areaRegion() const
{
    ensureAreaRegion();
    return m_areaRegion;
}

// The wrapper's own values (type, name, z, lock, place) are not open to parameters here.
void IPathElement::setParameter(int id, const QVariant& value)
{
    IElement::setParameter(id, value);
}

QVariant IPathElement::parameter(int id) const
{
    return IElement::parameter(id);
}

IElement* IPathElement::clone()
{
    auto* copy = new IPathElement(path());
    copyItemParameters(copy);
    return copy;
}
