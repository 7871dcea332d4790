// The board's layer of finished path elements: kept in step with the elements at each paint and
// painted in their place.
#include "board/boardstrokelayer.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include "board/path/ipathelement.h"

namespace {

// Antialiased edges reach a little beyond the mapped bounds.
constexpr int kEdgeMargin = 2;

// The type number is a cheap first filter that rejects most foreign items before the slower cast;
// the cast then makes sure that the object really is a path element. The item must not be null:
// layerElementOf passes only what paintsAlone accepted, and sync only items that already passed
// isLayerItem.
const IPathElement* pathElementOf(const QGraphicsItem* item)
{
    if (item->type() != IPathElement::Type)
        return nullptr;
    return dynamic_cast<const IPathElement*>(item);
}

} // namespace

bool BoardStrokeLayer::Key::operator==(const Key& other) const
{
    // After clear() the stored key has a null scene, so it can't equal the key of a paint, which
    // has a scene, and the next paint syncs. The ratio is a computed floating-point value and is
    // therefore compared with a tolerance.
    return scene == other.scene && background == other.background && viewTransform == other.viewTransform
        && size == other.size && qFuzzyCompare(pixelRatio, other.pixelRatio) && hints == other.hints;
}

namespace {

// Whether the item paints alone, as the layer paints it: no parent, children, effect or flags
// that change how it is drawn.
bool paintsAlone(const QGraphicsItem* item)
{
    // repaint calls the item's own paint() with nothing but its scene transform and effective
    // opacity set, so clipping, effects and children would be lost in the layer.
    const QGraphicsItem::GraphicsItemFlags drawingFlags = QGraphicsItem::ItemClipsToShape
        | QGraphicsItem::ItemClipsChildrenToShape | QGraphicsItem::ItemIgnoresTransformations
        | QGraphicsItem::ItemIgnoresParentOpacity | QGraphicsItem::ItemDoesntPropagateOpacityToChildren
        | QGraphicsItem::ItemHasNoContents;
    return item && !item->parentItem() && item->childItems().isEmpty() && !item->graphicsEffect()
        && !(item->flags() & drawingFlags);
}

} // namespace

const IPathElement* BoardStrokeLayer::layerElementOf(const QGraphicsItem* item)
{
    return paintsAlone(item) ? pathElementOf(item) : nullptr;
}

// matches runs this for each layer element at every paint, which is why it avoids the dynamic cast
// where it can. If another object now lives at the entry's address, its class is compared anew,
// and a different class falls back to the full test.
const IPathElement* BoardStrokeLayer::layerElementOf(const QGraphicsItem* item, const Entry& entry)
{
    if (!paintsAlone(item))
        return nullptr;
    // An object of the class found a path element when the entry was made is one: no cast to
    // look it up again.
    if (entry.type && typeid(*item) == *entry.type)
        return static_cast<const IPathElement*>(item);
    return pathElementOf(item);
}

// The copy that sameLook compares against later. A property that changes the painting must be
// added to Look, here and in sameLook, or the layer keeps showing the old state.
BoardStrokeLayer::Look BoardStrokeLayer::lookOf(const IPathElement* element, const QGraphicsItem* item)
{
    Look look;
    look.path = element->path();
    look.penColor = element->penColor();
    look.fillColor = element->fillColor();
    look.alpha = element->alpha();
    look.penWidth = element->penWidth();
    look.area = element->areaRegion();
    look.erased = element->eraseRegion();
    look.transform = item->sceneTransform();
    look.opacity = item->effectiveOpacity();
    return look;
}

// Plain numbers and colours come first and paths and regions last, so a changed element is mostly
// found out before the costlier comparisons.
bool BoardStrokeLayer::sameLook(const Look& look, const IPathElement* element, const QGraphicsItem* item)
{
    // Unchanged paths and regions share their data, so most comparisons are of pointers.
    return look.alpha == element->alpha() && look.penWidth == element->penWidth()
        && look.penColor == element->penColor() && look.fillColor == element->fillColor()
        && look.opacity == item->effectiveOpacity() && look.transform == item->sceneTransform()
        && look.path == element->path() && look.erased == element->eraseRegion()
        && look.area == element->areaRegion();
}

// Uses the view transform in m_key, so sync stores the new key before it calls this. Example:
// mapped bounds at (10.4, 20.6) of size 30 x 5 reach to (40.4, 25.6), are aligned outwards to (10,
// 20) with 31 x 6, and with the margin of 2 become (8, 18) with 35 x 10.
QRect BoardStrokeLayer::viewRectOf(const QGraphicsItem* item) const
{
    const QTransform toView = item->sceneTransform() * m_key.viewTransform;
    return toView.mapRect(item->boundingRect())
        .toAlignedRect()
        .adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
}

BoardStrokeLayer::Key BoardStrokeLayer::keyOf(QGraphicsView* view, QGraphicsItem* background,
                                              const QPainter* painter) const
{
    Key key;
    key.scene = view->scene();
    key.background = background;
    key.viewTransform = painter->worldTransform();
    key.size = view->viewport()->size();
    key.pixelRatio = view->viewport()->devicePixelRatioF();
    key.hints = painter->renderHints();
    return key;
}

// m_stamp keeps counting, and m_rest is refilled by the next matches. The empty key makes the next
// paint build the layer again.
void BoardStrokeLayer::clear()
{
    m_key = Key();
    m_layer = QImage();
    m_entries.clear();
    m_index.clear();
    m_ceiling = nullptr;
    m_above.clear();
}

bool BoardStrokeLayer::matches(int count, QGraphicsItem* const items[], int first, const QRegion& exposed,
                               bool wholeViewport)
{
    // A new stamp for each call marks the entries met in this call, with no need to reset the
    // marks of the earlier one.
    ++m_stamp;
    m_rest.clear();
    bool seenCeiling = false;
    // A layer element that now lies below the background would be painted twice: with the items up
    // to the background and again in the picture.
    for (int i = 0; i < first; ++i) {
        if (m_index.contains(items[i]))
            return false;
    }
    bool above = false;  // a visible item that the layer does not hold was passed
    int last = -1;       // the layer's order of the elements handed over so far
    for (int i = first; i < count; ++i) {
        QGraphicsItem* item = items[i];
        // The view hands the elements over in the layer's order: most are the next entry.
        int found = last + 1;
        // The guess fails where the view left out elements beyond the exposed region; the index
        // then gives the place, or -1 for an item that the layer does not hold.
        if (found >= m_entries.size() || m_entries.at(found).item != item)
            found = m_index.value(item, -1);
        if (found < 0) {
            // Hidden items are kept in the rest too, but they do not count as lying above the
            // layer, just as sync does not let them end the run.
            m_rest << i;
            if (!item->isVisible())
                continue;
            // In a partial paint the ceiling may lie outside the exposed region, so a path element
            // above it can arrive with nothing before it. m_above recognises it; without that set
            // each such paint would sync for nothing.
            if (!above && isLayerItem(item) && !m_above.contains(item))
                return false;  // an element that belongs in the layer
            above = true;
            seenCeiling = seenCeiling || item == m_ceiling;
            continue;
        }
        // The picture is drawn in one go below the rest, so an element of it that comes after
        // another visible item, or out of the layer's order, would show at the wrong height.
        if (above || found < last || !item->isVisible())
            return false;
        Entry& entry = m_entries[found];
        const IPathElement* element = layerElementOf(item, entry);
        if (!element || !sameLook(entry.look, element, item))
            return false;
        last = found;
        entry.seen = m_stamp;
    }
    // Every element of the layer in the exposed region was handed over: none left the page. (An
    // element that the view leaves out lies outside the region but for the edge margin.)
    constexpr int inner = kEdgeMargin + 1;
    // The rectangle is shrunk by 3 pixels, the margin and one more: (8, 18) with 35 x 10 is tested
    // as (11, 21) with 29 x 4. An element that only its margin brings into the region is not taken
    // for a missing one.
    for (const Entry& entry : qAsConst(m_entries)) {
        if (entry.seen != m_stamp && exposed.intersects(entry.viewRect.adjusted(inner, inner, -inner, -inner)))
            return false;
    }
    // The item that ends the run is still there; without it the run may grow.
    return !wholeViewport || !m_ceiling || seenCeiling;
}

// Collects the run of visible layer items right above the background, reuses the entries whose
// look is unchanged and repaints only the region that differs. The items must cover the whole
// viewport, since an entry that is not among them counts as removed.
QRegion BoardStrokeLayer::sync(QGraphicsView* view, const Key& key, const QList<QGraphicsItem*>& items)
{
    QVector<QGraphicsItem*> run;
    m_ceiling = nullptr;
    m_above.clear();
    const int background = items.indexOf(key.background);
    if (background >= 0) {
        int i = background + 1;
        // Hidden items are stepped over without ending the run; the first visible item that can't
        // go into the layer ends it.
        for (; i < items.size(); ++i) {
            QGraphicsItem* item = items.at(i);
            if (!item->isVisible())
                continue;
            if (!isLayerItem(item)) {
                m_ceiling = item;
                break;
            }
            run << item;
        }
        // Elements above the ceiling are painted as usual.
        for (; i < items.size(); ++i) {
            if (isLayerItem(items.at(i)))
                m_above.insert(items.at(i));
        }
    }
    // The key is stored even without a run, so that the next paint can pass matches and need not
    // sync again.
    if (run.isEmpty()) {
        m_layer = QImage();
        m_entries.clear();
        m_index.clear();
        m_key = key;
        return QRegion();
    }

    // With another key the old view rectangles belong to another transform or size, so no old
    // entry can be reused.
    bool whole = !(m_key == key) || m_layer.isNull();
    m_key = key;
    QVector<Entry> next;
    next.reserve(run.size());
    QRegion dirty;
    QVector<bool> kept(m_entries.size(), false);
    int lastOld = -1;
    for (QGraphicsItem* item : qAsConst(run)) {
        const IPathElement* element = pathElementOf(item);
        const auto found = whole ? m_index.constEnd() : m_index.constFind(item);
        if (found != m_index.constEnd()) {
            const Entry& old = m_entries.at(*found);
            // Example: the layer held A, B, C at 0, 1, 2 and the run is now A, C, B. B is found at
            // 1 after C at 2, so the whole picture is painted anew.
            whole = whole || *found < lastOld;  // the stacking order changed
            lastOld = *found;
            kept[*found] = true;
            if (sameLook(old.look, element, item)) {
                next << old;
                continue;
            }
            // Both the old and the new place become dirty: the old one to wipe the former look,
            // the new one to paint the present look.
            dirty += old.viewRect;
        }
        Entry entry;
        entry.item = item;
        entry.type = &typeid(*item);
        entry.look = lookOf(element, item);
        entry.viewRect = viewRectOf(item);
        dirty += entry.viewRect;
        next << entry;
    }
    // Entries not met in the run were removed, hidden or moved out of it. Their items may be gone,
    // so only the stored rectangle is used.
    for (int i = 0; i < kept.size() && !whole; ++i) {
        if (!kept.at(i))
            dirty += m_entries.at(i).viewRect;
    }

    m_entries = next;
    // Positions shift when elements come or go, so the index is built anew from the new list.
    m_index.clear();
    m_index.reserve(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries.at(i).item, i);

    if (whole) {
        // Rounded up so that the last partial pixel is covered: 801 wide at a ratio of 1.5 gives
        // 1201.5, thus 1202 pixels. An image of the right size is kept; its old contents vanish
        // because the whole viewport becomes dirty.
        const QSize pixels(qCeil(key.size.width() * key.pixelRatio), qCeil(key.size.height() * key.pixelRatio));
        if (m_layer.size() != pixels)
            m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, painting into the image and drawing it use logical viewport
        // coordinates.
        m_layer.setDevicePixelRatio(key.pixelRatio);
        dirty = QRegion(QRect(QPoint(0, 0), key.size));
    }
    // Must come after the entries and the key are stored, as repaint reads both.
    if (!dirty.isEmpty())
        repaint(dirty, view);
    return dirty;
}

void BoardStrokeLayer::repaint(const QRegion& region, QGraphicsView* view)
{
    if (m_layer.isNull())
        return;
    QPainter painter(&m_layer);
    painter.setClipRegion(region);
    // Source mode replaces the old pixels with transparent ones; blending transparency over them
    // would change nothing. The clip limits the fill to the region, although its bounding
    // rectangle may be larger.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(region.boundingRect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHints(m_key.hints);
    QWidget* viewport = view->viewport();
    // Unchanged elements that touch the region are painted again too, since the wipe took their
    // pixels there. The clip protects the rest of the picture.
    for (const Entry& entry : qAsConst(m_entries)) {
        if (!region.intersects(entry.viewRect))
            continue;
        QGraphicsItem* item = entry.item;
        QStyleOptionGraphicsItem option;
        option.state = QStyle::State_None;
        if (item->isEnabled())
            option.state |= QStyle::State_Enabled;
        if (item->isSelected())
            option.state |= QStyle::State_Selected;
        const QRectF bounds = item->boundingRect();
        option.rect = bounds.toRect();
        option.exposedRect = bounds;
        painter.save();
        // Maps item to scene first, then scene to viewport. The transform replaces that of the
        // item before, it does not add to it.
        painter.setWorldTransform(item->sceneTransform() * m_key.viewTransform);
        painter.setOpacity(item->effectiveOpacity());
        item->paint(&painter, &option, viewport);
        painter.restore();
    }
}

void BoardStrokeLayer::paint(QGraphicsView* view, QGraphicsItem* background, QPainter* painter, int count,
                             QGraphicsItem* items[], const QStyleOptionGraphicsItem options[],
                             const QRegion& exposed, const DrawItems& drawItems)
{
    int first = 0;
    while (first < count && items[first] != background)
        ++first;
    // Also the case when the paint event's region does not touch the background item. The layer
    // stays as it is for the next paint.
    if (!background || !view->scene() || first == count) {
        // No picture in this paint: the elements are painted as they are.
        drawItems(count, items, options);
        return;
    }
    ++first;

    const Key key = keyOf(view, background, painter);
    const QRect whole = view->viewport()->rect();
    const bool wholeViewport = (QRegion(whole) - exposed).isEmpty();
    // matches runs only with an equal key and also fills m_rest, which the end of this method
    // needs.
    bool usable = m_key == key && matches(count, items, first, exposed, wholeViewport);
    if (!usable) {
        QList<QGraphicsItem*> all;
        if (wholeViewport) {
            all.reserve(count);
            for (int i = 0; i < count; ++i)
                all << items[i];
        } else {
            // A partial paint hands over only items near its region; syncing with those would drop
            // the other elements from the layer. So the scene is asked for everything in the
            // viewport, bottom first as sync expects.
            all = view->scene()->items(view->mapToScene(whole), Qt::IntersectsItemBoundingRect,
                                       Qt::AscendingOrder, view->viewportTransform());
        }
        // A change seen outside this paint's region is shown by the next paint.
        const QRegion outside = sync(view, key, all).intersected(whole) - exposed;
        if (!outside.isEmpty())
            view->viewport()->update(outside);
        // Checks the synced layer against this paint's list and refills m_rest. If it still does
        // not fit, the elements are painted one by one.
        usable = matches(count, items, first, exposed, wholeViewport);
    }
    if (!usable || m_entries.isEmpty()) {
        drawItems(count, items, options);
        return;
    }

    drawItems(first, items, options);
    painter->save();
    // The layer is already in viewport coordinates with each element's opacity applied; the
    // painter's view transform would be applied twice. restore() brings it back for the remaining
    // items.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(1.0);
    painter->drawImage(QPointF(0, 0), m_layer);
    painter->restore();

    if (m_rest.isEmpty())
        return;
    // drawItems wants adjoining arrays, so the scattered items are gathered with their options at
    // the same positions.
    QVector<QGraphicsItem*> rest;
    QVector<QStyleOptionGraphicsItem> restOptions;
    rest.reserve(m_rest.size());
    restOptions.reserve(m_rest.size());
    for (int i : qAsConst(m_rest)) {
        rest << items[i];
        restOptions << options[i];
    }
    drawItems(rest.size(), rest.data(), restOptions.constData());
}
