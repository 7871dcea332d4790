#ifndef BOARDSTROKELAYER_H
#define BOARDSTROKELAYER_H

// The board's finished path elements (pencil strokes, path figures, text paths) painted once into
// a picture of the viewport, so that a repaint for a new camera frame draws that one picture
// instead of every element. The layer holds the run of path elements that lie right above the
// background item in the stacking order; the elements above that run (frames, texts, other
// elements, the live stroke) are painted as usual.
//
// Each repaint checks what the layer shows against the elements: a changed look (path, colours,
// width, alpha, area, erased part, transform, opacity), an element added, removed, hidden or
// moved in the stacking order repaints the part of the layer it covers; a new view transform
// (zoom, turn, scroll), viewport size, pixel ratio, page or background item repaints all of it.
// Only the GUI thread uses it.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QSet>
#include <QTransform>
#include <QVector>

#include <functional>
#include <typeinfo>

class IPathElement;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QStyleOptionGraphicsItem;

class BoardStrokeLayer
{
public:
    // Paints the items as the view hands them (bottom first) for one paint event: the items up
    // to the background, the layer, then the remaining items. drawItems paints a part of the
    // list the usual way. exposed is the paint event's region in viewport coordinates.
    using DrawItems = std::function<void(int count, QGraphicsItem* items[], const QStyleOptionGraphicsItem options[])>;
    void paint(QGraphicsView* view, QGraphicsItem* background, QPainter* painter, int count,
               QGraphicsItem* items[], const QStyleOptionGraphicsItem options[], const QRegion& exposed,
               const DrawItems& drawItems);

    // Forgets the picture and the elements it shows.
    void clear();

    // Elements the layer shows (for tests).
    int elementCount() const { return m_entries.size(); }

    // Whether the item may be painted into the layer.
    static bool isLayerItem(const QGraphicsItem* item) { return layerElementOf(item); }

private:
    // What an element's painting depends on.
    struct Look
    {
        QPainterPath path;
        QColor penColor;
        QColor fillColor;
        int alpha = 0;
        int penWidth = 0;
        QRegion area;
        QRegion erased;
        QTransform transform;
        qreal opacity = 1.0;
    };
    struct Entry
    {
        QGraphicsItem* item = nullptr;
        const std::type_info* type = nullptr;  // the item's class, a path element's
        Look look;
        QRect viewRect;  // viewport pixels the element may touch
        quint64 seen = 0;
    };
    // What the whole picture depends on.
    struct Key
    {
        QGraphicsScene* scene = nullptr;
        QGraphicsItem* background = nullptr;
        QTransform viewTransform;
        QSize size;
        qreal pixelRatio = 1.0;
        QPainter::RenderHints hints;
        bool operator==(const Key& other) const;
    };

    // The item as a path element when it may be painted into the layer, else null.
    static const IPathElement* layerElementOf(const QGraphicsItem* item);
    // The same for the item of an entry, which is of the entry's class while that is its type.
    static const IPathElement* layerElementOf(const QGraphicsItem* item, const Entry& entry);
    static Look lookOf(const IPathElement* element, const QGraphicsItem* item);
    static bool sameLook(const Look& look, const IPathElement* element, const QGraphicsItem* item);
    QRect viewRectOf(const QGraphicsItem* item) const;
    Key keyOf(QGraphicsView* view, QGraphicsItem* background, const QPainter* painter) const;
    // Whether the layer is right for this paint, from the items handed over; keeps the places of
    // those that the layer does not hold in m_rest.
    bool matches(int count, QGraphicsItem* const items[], int first, const QRegion& exposed, bool wholeViewport);
    // Brings the layer up to date with the items in the viewport (bottom first); returns the
    // part of the viewport that changed.
    QRegion sync(QGraphicsView* view, const Key& key, const QList<QGraphicsItem*>& items);
    void repaint(const QRegion& region, QGraphicsView* view);

    Key m_key;
    QImage m_layer;
    QVector<Entry> m_entries;               // bottom first
    QHash<QGraphicsItem*, int> m_index;     // item -> position in m_entries
    QGraphicsItem* m_ceiling = nullptr;     // the item that ends the run (compared, never used)
    QSet<QGraphicsItem*> m_above;           // path elements above it (compared, never used)
    quint64 m_stamp = 0;
    QVector<int> m_rest;                    // items of the last paint that the layer does not hold
};

#endif // BOARDSTROKELAYER_H
