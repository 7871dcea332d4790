/*
 * Draws one image in the scene, scaled to fit a target size with its proportions kept. A new image
 * or target recomputes the fitted size, and the bounds, hit area and painting all follow that one
 * size. One paint observer serves all items.
 */
#include "ipixmapitem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

IPixmapItem::PaintObserver& paintObserver()
{
    static IPixmapItem::PaintObserver observer;
    return observer;
}

} // namespace

void IPixmapItem::setPaintObserver(PaintObserver observer)
{
    paintObserver() = std::move(observer);
}

IPixmapItem::IPixmapItem(const QSizeF& targetSize, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , m_targetSize(targetSize)
{
    setPos(0, 0);
    setZValue(kZValue);
    setTransformationMode(Qt::SmoothTransformation);
}

// An 800 x 600 image in a 400 x 400 target gives 400 x 300; an empty target keeps the image's own
// size.
QSizeF IPixmapItem::fittedSize(const QSize& imageSize) const
{
    if (imageSize.isEmpty())
        return QSizeF(0, 0);
    if (m_targetSize.isEmpty())
        return QSizeF(imageSize);
    // Whole pixels: scene units then match the displayed picture's pixels exactly.
    return QSizeF(imageSize.scaled(m_targetSize.toSize(), Qt::KeepAspectRatio));
}

void IPixmapItem::setImage(const QImage& image)
{
    const QSizeF size = fittedSize(image.size());
    if (size != m_size) {
        // Must come before the size changes: the scene still needs the old bounds to update its
        // index and repaint the area left behind.
        prepareGeometryChange();
        m_size = size;
    }
    m_image = image;
    update();
}

void IPixmapItem::detachImage()
{
    // A deep copy, so the item no longer depends on a pixel buffer owned elsewhere.
    m_image = m_image.copy();
    update();
}

void IPixmapItem::setTargetSize(const QSizeF& size)
{
    m_targetSize = size;
    const QSizeF fitted = fittedSize(m_image.size());
    if (fitted != m_size) {
        prepareGeometryChange();
        m_size = fitted;
    }
    update();
}

void IPixmapItem::setSize(const QSize& target)
{
    setTargetSize(QSizeF(target));
}

QRectF IPixmapItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

QPainterPath IPixmapItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

bool IPixmapItem::contains(const QPointF& point) const
{
    return boundingRect().contains(point);
}

void IPixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_image.isNull() || m_size.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform,
                           transformationMode() == Qt::SmoothTransformation);
    painter->drawImage(boundingRect(), m_image);
    // Runs inside the paint call, and only after an image was drawn.
    if (const PaintObserver& observer = paintObserver())
        observer(m_image);
}
