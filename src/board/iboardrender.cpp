// The board's pictures: the background item that shows the camera picture, and the page's
// elements painted into an image without the camera picture.

#include "board/iboard.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPolygonF>
#include <QtMath>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "board/boardstrokelayer.h"
#include "board/item/ielement.h"
#include "board/ipixmapitem.h"
#include "board/islide.h"

namespace {

// What the viewport's own background fill would paint, over the region (logical viewport pixels).
void fillViewport(QPainter* painter, const QWidget* viewport, const QRegion& region)
{
    const QBrush brush = viewport->palette().brush(viewport->backgroundRole());
    for (const QRect& rect : region)
        painter->fillRect(rect, brush);
}

bool sameLength(qreal a, qreal b)
{
    return qFuzzyCompare(a, b) || (qFuzzyIsNull(a) && qFuzzyIsNull(b));
}

// True for an element, or an item inside one (the segments of an ink stroke).
bool belongsToElement(QGraphicsItem* item)
{
    for (QGraphicsItem* it = item; it; it = it->parentItem()) {
        if (IElement::fromItem(it))
            return true;
    }
    return false;
}

// Whether an element of the page would be painted over source.
bool hasElementsOver(const QGraphicsScene* page, const QGraphicsItem* background, const QRectF& source)
{
    const QList<QGraphicsItem*> items = page->items(source, Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem* item : items) {
        if (item != background && item->isVisible() && !(item->flags() & QGraphicsItem::ItemHasNoContents)
            && belongsToElement(item))
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Background picture

void IBoard::setBackgroundItem(QGraphicsItem* item)
{
    if (item == m_backgroundItem)
        return;
    if (m_backgroundItem && m_backgroundItem->scene())
        m_backgroundItem->scene()->removeItem(m_backgroundItem);
    m_backgroundItem = item;
    m_backgroundSlide = nullptr;
    if (item && m_currentSlide) {
        if (item->scene() != m_currentSlide) {
            if (item->scene())
                item->scene()->removeItem(item);
            m_currentSlide->addItem(item);
        }
        m_backgroundSlide = m_currentSlide;
    }
}

QGraphicsItem* IBoard::backgroundItem() const
{
    return m_backgroundItem;
}

QRectF IBoard::backgroundRect() const
{
    if (!m_backgroundItem)
        return QRectF();
    return QRectF(m_backgroundItem->pos(), m_backgroundItem->boundingRect().size());
}

QRectF IBoard::backgroundScreenRect() const
{
    if (!m_backgroundItem)
        return QRectF();
    const QRect r = mapFromScene(m_backgroundItem->boundingRect()).boundingRect();
    const QPoint corner = mapToGlobal(r.topLeft());
    return QRectF(corner, QSizeF(r.size()));
}

void IBoard::setBackgroundImage(const QImage& image)
{
    if (auto* picture = dynamic_cast<IPixmapItem*>(m_backgroundItem))
        picture->setImage(image);
    // A picture reduced for the screen says so by its pixel ratio: its size stands for the
    // camera frame's, which a change of the reduction leaves as it is.
    const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
    if (sameLength(size.width(), m_backgroundImageSize.width())
        && sameLength(size.height(), m_backgroundImageSize.height()))
        return;
    m_backgroundImageSize = size;
    centerOnBackground();
}

void IBoard::detachBackgroundImage()
{
    if (auto* picture = dynamic_cast<IPixmapItem*>(m_backgroundItem))
        picture->detachImage();
}

// ---------------------------------------------------------------------------------------------
// Painting: the background item and what lies below it, the stroke layer, then the other items.

void IBoard::paintEvent(QPaintEvent* event)
{
    m_paintRegion = event->region();
    m_inPaintEvent = true;
    if (scene()) {
        QGraphicsView::paintEvent(event);
    } else {
        // The viewport has no fill of its own: without a page the board is its background.
        QPainter painter(viewport());
        fillViewport(&painter, viewport(), m_paintRegion);
    }
    m_inPaintEvent = false;
    m_paintRegion = QRegion();
}

QRect IBoard::pictureCoveredRect() const
{
    const QGraphicsItem* item = m_backgroundItem;
    if (!item || !scene() || item->scene() != scene() || !item->isVisible() || item->parentItem()
        || item->graphicsEffect() || item->effectiveOpacity() < 1.0)
        return QRect();
    const QPainterPath opaque = item->opaqueArea();
    const QRectF bounds = opaque.boundingRect();
    QPainterPath box;
    box.addRect(bounds);
    if (bounds.isEmpty() || !(opaque == box))
        return QRect();
    // Only a picture that stays upright (turned by quarter turns at most) covers whole pixels.
    const QPolygonF corners = (item->sceneTransform() * viewportTransform()).map(QPolygonF(bounds));
    for (int i = 0; i + 1 < corners.size(); ++i) {
        const QPointF edge = corners.at(i + 1) - corners.at(i);
        if (qAbs(edge.x()) > 1e-3 && qAbs(edge.y()) > 1e-3)
            return QRect();
    }
    const QRectF area = corners.boundingRect().intersected(QRectF(viewport()->rect()).adjusted(-4, -4, 4, 4));
    if (area.isEmpty())
        return QRect();
    // The whole pixels inside the picture's edges (less rounding noise). At a fractional device
    // pixel ratio a pixel's edges fall inside device pixels, which the picture may cover in part
    // or round otherwise: one pixel further in there.
    constexpr qreal kSlack = 1e-6;
    const qreal ratio = viewport()->devicePixelRatioF();
    const int inset = qFuzzyCompare(ratio, qreal(qRound(ratio))) ? 0 : 1;
    const int left = qCeil(area.left() - kSlack) + inset;
    const int top = qCeil(area.top() - kSlack) + inset;
    const int right = qFloor(area.right() + kSlack) - inset;
    const int bottom = qFloor(area.bottom() + kSlack) - inset;
    if (right <= left || bottom <= top)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void IBoard::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (!m_inPaintEvent) {
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    // The viewport's fill and the page's background, but not under the opaque picture.
    const QRegion around = m_paintRegion - pictureCoveredRect();
    if (around.isEmpty())
        return;
    painter->save();
    const QTransform world = painter->worldTransform();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    fillViewport(painter, viewport(), around);
    if (backgroundBrush().style() != Qt::NoBrush || scene()->backgroundBrush().style() != Qt::NoBrush) {
        painter->setClipRegion(around, Qt::IntersectClip);
        painter->setWorldTransform(world);
        QGraphicsView::drawBackground(painter, rect);
    }
    painter->restore();
}

void IBoard::setStrokeLayerEnabled(bool enabled)
{
    m_strokeLayerEnabled = enabled;
    m_strokeLayer->clear();
    viewport()->update();
}

void IBoard::drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                       const QStyleOptionGraphicsItem options[])
{
    auto drawAsUsual = [this, painter](int count, QGraphicsItem* part[], const QStyleOptionGraphicsItem partOptions[]) {
        QGraphicsView::drawItems(painter, count, part, partOptions);
    };
    if (!m_inPaintEvent || !m_strokeLayerEnabled) {
        drawAsUsual(numItems, items, options);
        return;
    }
    m_strokeLayer->paint(this, m_backgroundItem, painter, numItems, items, options, m_paintRegion, drawAsUsual);
}

// ---------------------------------------------------------------------------------------------
// Capture

bool IBoard::hasDrawingOverPicture() const
{
    const QRectF source = backgroundRect();
    return m_currentSlide && !source.isEmpty() && hasElementsOver(m_currentSlide, m_backgroundItem, source);
}

QImage IBoard::renderBoardImage(qreal sx, qreal sy)
{
    const QRectF source = backgroundRect();
    if (!m_currentSlide || source.isEmpty())
        return QImage();
    const QRectF target(0, 0, sx * source.width(), sy * source.height());
    QImage image(qRound(target.width()), qRound(target.height()), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderElements(&painter, target, source);
    painter.end();
    return image;
}

// Paints the elements of the current page that lie in source into target, bottom first, as the
// page would (keeping the aspect ratio), but without the camera picture, the frames, the live
// overlay or the selection marks.
void IBoard::renderElements(QPainter* painter, const QRectF& target, const QRectF& source)
{
    qreal xratio = target.width() / source.width();
    qreal yratio = target.height() / source.height();
    xratio = yratio = qMin(xratio, yratio);
    const QTransform base = QTransform()
                                .translate(target.left(), target.top())
                                .scale(xratio, yratio)
                                .translate(-source.left(), -source.top());
    painter->setClipRect(target, Qt::IntersectClip);

    const QList<QGraphicsItem*> items = m_currentSlide->items(
        source, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (item == m_backgroundItem || !item->isVisible()
            || (item->flags() & QGraphicsItem::ItemHasNoContents) || !belongsToElement(item))
            continue;
        QStyleOptionGraphicsItem option;
        option.state = QStyle::State_None;
        if (item->isEnabled())
            option.state |= QStyle::State_Enabled;
        option.rect = item->boundingRect().toAlignedRect();
        option.exposedRect = item->boundingRect();
        painter->save();
        painter->setTransform(item->sceneTransform() * base, true);
        painter->setOpacity(item->effectiveOpacity());
        item->paint(painter, &option, nullptr);
        painter->restore();
    }
}
