// The polygon ink pencil.

#include "board/model/ipencilmode.h"

#include <QGraphicsScene>

#include "board/iboard.h"
#include "board/item/iinkelement.h"
#include "board/item/ipolygoninkelement.h"
#include "board/islide.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/path/ipencilpathmode.h"

// One device's stroke in progress. Segments are held through guards: a page destroyed under a
// stroke takes its segments with it.
struct IPencilMode::PencilStroke
{
    // Valid while any segment in `made` lives (the last one to leave deletes it).
    IInkProxy* proxy = nullptr;
    // The segments in drawing order since the last beginStroke.
    QList<IElementGuard> segments;
    // The segments placed in the scene since the last preview.
    QList<IElementGuard> shown;
    // Every segment made for the stroke.
    QList<IElementGuard> made;
    // Scene point where the next segment starts. Preview segments do not move it.
    QPointF lastPoint;

    // Has to be asked before `proxy` is dereferenced: the proxy is deleted with its last segment,
    // which leaves the raw pointer dangling.
    bool hasLiveSegment() const
    {
        for (const IElementGuard& guard : made) {
            if (guard)
                return true;
        }
        return false;
    }
};

namespace {

IPolygonInkElement* segmentOf(const IElementGuard& guard)
{
    // A dead guard yields a null item, and the cast passes the null on, so callers test one result
    // for both a lost segment and one of another type.
    return dynamic_cast<IPolygonInkElement*>(guard.item());
}

} // namespace

IPencilMode::IPencilMode(QGraphicsView* view)
    : IInkBaseMode(view)
{
}

IPencilMode::~IPencilMode()
{
    // Strokes that never ended: their segments go with them.
    for (PencilStroke* record : qAsConst(m_strokes)) {
        // Segments already destroyed with their page give null here, and deleting null does
        // nothing. The proxy needs no delete of its own because it goes with its last segment.
        for (const IElementGuard& guard : qAsConst(record->made))
            delete guard.item();
        delete record;
    }
    m_strokes.clear();
}

QPointF IPencilMode::scenePoint(IDeviceInput* input) const
{
    const QPoint p = input->pos().toPoint();
    return m_view ? m_view->mapToScene(p) : QPointF(p);
}

qreal IPencilMode::inkWidth()
{
    IBoardState* state = boardState();
    const qreal thickness = state ? state->inkThickness() : 0.0;
    IBoard* board = qobject_cast<IBoard*>(m_view);
    const qreal scale = board ? board->currentScale() : 1.0;
    // Dividing by the zoom keeps the line equally thick on the screen: thickness 4 at scale 2
    // gives 2 scene units. Without a board state the width is 0.
    return scale > 0 ? thickness / scale : thickness;
}

QColor IPencilMode::inkColour()
{
    IBoardState* state = boardState();
    return state ? state->inkColor() : QColor(Qt::black);
}

void IPencilMode::activate()
{
    IInkBaseMode::activate();
    const QCursor cursor = IPencilPathMode::pencilCursor(inkColour());
    setCursor(cursor);
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(cursor);
}

void IPencilMode::deactivate()
{
    // The keys are copied first because finishStroke takes entries out of m_strokes.
    const QList<int> devices = m_strokes.keys();
    for (int device : devices)
        finishStroke(device);
    // With the list empty, moves from a pointer that is still down are ignored.
    m_devices.clear();
    if (!devices.isEmpty()) {
        if (IBoardState* state = boardState())
            state->setBusy(false);
    }
    IInkBaseMode::deactivate();
}

void IPencilMode::devicePress(IDeviceInput* input)
{
    IMode::devicePress(input);
    const int device = input->id();
    if (!m_devices.contains(device))
        m_devices.append(device);
    if (IBoardState* state = boardState())
        state->setBusy(true);
    // A stroke still open here lost its release: it ends as drawn before the new one starts.
    if (m_strokes.contains(device))
        finishStroke(device);
    // The record must be in the map before beginStroke and addStrokeSegment, since both look it up
    // and return silently without one.
    m_strokes.insert(device, new PencilStroke);
    const QPointF p = scenePoint(input);
    beginStroke(p, device);
    // The segment runs from p to p, so a press without any move already has a segment and leaves a
    // dot.
    addStrokeSegment(p, inkWidth(), inkColour(), false, device);
}

void IPencilMode::deviceMove(IDeviceInput* input)
{
    const int device = input->id();
    // Moves of a device that has not pressed, such as hovering, draw nothing.
    if (!m_devices.contains(device))
        return;
    IMode::deviceMove(input);
    if (IBoardState* state = boardState())
        state->setBusy(true);
    if (m_strokes.contains(device))
        addStrokeSegment(scenePoint(input), inkWidth(), inkColour(), false, device);
}

void IPencilMode::deviceRelease(IDeviceInput* input)
{
    const int device = input->id();
    IMode::deviceRelease(input);
    m_devices.removeAll(device);
    if (IBoardState* state = boardState())
        state->setBusy(false);
    finishStroke(device);
}

void IPencilMode::beginStroke(const QPointF& p, int device)
{
    PencilStroke* record = m_strokes.value(device);
    if (!record)
        return;
    record->lastPoint = p;
    // Only the drawing-order list is emptied. `made` and the proxy stay, so segments laid before a
    // restart still join the finished stroke, but translucent ink is no longer cut against them.
    record->segments.clear();
}

void IPencilMode::addStrokeSegment(const QPointF& to, double width, const QColor& colour, bool preview,
                                   int device)
{
    PencilStroke* record = m_strokes.value(device);
    if (!record)
        return;
    ISlide* page = scene();
    // Checked before the segment is created, so none is allocated without a page to own it.
    if (!page)
        return;
    // The cast is unchecked: createSegment must return an IPolygonInkElement here.
    auto* segment = static_cast<IPolygonInkElement*>(
        createSegment(QLineF(record->lastPoint, to), width, colour));
    // Neighbouring segments share the end cap at their joint. At half opacity, painting that area
    // twice would cover 75 percent instead of 50, so the shared part is subtracted. Opaque ink
    // skips this work, and the bounding rectangles rule out distant segments before the costly
    // polygon subtraction.
    if (!segment->brush().isOpaque()) {
        for (const IElementGuard& guard : qAsConst(record->segments)) {
            IPolygonInkElement* earlier = segmentOf(guard);
            if (!earlier || !earlier->boundingRect().intersects(segment->boundingRect()))
                continue;
            const QPolygonF rest = segment->polygon().subtracted(earlier->polygon());
            if (!samePolygon(rest, segment->polygon()))
                segment->setPolygon(rest);
        }
    }
    if (preview) {
        for (const IElementGuard& guard : qAsConst(record->shown)) {
            QGraphicsItem* item = guard.item();
            if (item && item->scene())
                item->scene()->removeItem(item);
        }
        record->shown.clear();
    }
    record->shown.append(IElementGuard(segment));
    page->addItem(segment);
    // Has to run before the new segment is appended to `made`, because hasLiveSegment would then
    // be true regardless. If a destroyed page took all earlier segments, the old proxy went with
    // them and a new one is needed.
    if (!record->proxy || !record->hasLiveSegment())
        record->proxy = new IInkProxy;
    segment->setProxy(record->proxy);
    record->segments.append(IElementGuard(segment));
    record->made.append(IElementGuard(segment));
    // From (0, 0), a preview to (5, 0) leaves the start in place, so a following segment to (8, 0)
    // again begins at (0, 0).
    if (!preview)
        record->lastPoint = to;
    // m_cursorColor starts invalid, so the first segment sets the cursor; after that it is rebuilt
    // on a colour change alone.
    if (colour != m_cursorColor) {
        m_cursorColor = colour;
        if (IBoard* board = qobject_cast<IBoard*>(m_view))
            board->setViewCursor(IPencilPathMode::pencilCursor(colour));
    }
}

QList<IPolygonInkElement*> IPencilMode::strokeSegments(int device) const
{
    QList<IPolygonInkElement*> list;
    if (const PencilStroke* record = m_strokes.value(device)) {
        for (const IElementGuard& guard : record->segments) {
            if (IPolygonInkElement* segment = segmentOf(guard))
                list.append(segment);
        }
    }
    return list;
}

void IPencilMode::finishStroke(int device)
{
    // Taking the record out first makes a repeated call harmless, for instance a release that
    // follows deactivate().
    PencilStroke* record = m_strokes.take(device);
    if (!record)
        return;
    ISlide* page = scene();
    if (record->proxy && record->hasLiveSegment()) {
        // A local copy, so the loops below do not depend on the proxy, which dies with its last
        // segment.
        const QList<IPolygonInkElement*> segments = record->proxy->segments();
        if (page) {
            auto* stroke = new IInkElement(nullptr);
            // The width is read at the end of the stroke. A zoom changed in mid-stroke affects
            // this value but not the segments already laid.
            stroke->setThicknessValue(inkWidth());
            for (IPolygonInkElement* segment : segments) {
                record->segments.removeAll(IElementGuard(segment));
                // The new stroke is on no page yet, so each segment leaves the page before it is
                // grouped and comes back with the stroke in addElement.
                if (segment->scene())
                    segment->scene()->removeItem(segment);
                segment->setOwnerElement(stroke);
                stroke->addToGroup(segment);
            }
            stroke->setInkKind(0);
            page->addElement(stroke, false);
        } else {
            // No page to take the stroke: its segments go.
            for (IPolygonInkElement* segment : segments)
                delete segment;
        }
    }
    delete record;
}
