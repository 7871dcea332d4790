// The point eraser.

#include "board/model/ipointerasemode.h"

#include <QGraphicsEllipseItem>
#include <QPainterPath>

#include "board/iboard.h"
#include "board/item/iinkelement.h"
#include "board/item/ipolygoninkelement.h"
#include "board/islide.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/path/capsulepolygon.h"
#include "board/path/eraserring.h"

namespace {

const char* const kEraserCursor = ":/cursors/cursors/eraser.png";
const qreal kIndicatorZ = 10001000;

// A segment under the sweep and what is left of it (nothing when it is wholly covered).
struct MarkedSegment
{
    IPolygonInkElement* segment;
    QList<QPolygonF> remains;
};

} // namespace

IPointEraseMode::IPointEraseMode(QGraphicsView* view)
    : QObject(nullptr)
    , IMode(view)
    , m_indicator(kIndicatorZ)
{
}

IPointEraseMode::~IPointEraseMode()
{
    deleteRemovedSegments();
}

QGraphicsEllipseItem* IPointEraseMode::indicator() const
{
    return m_indicator.item();
}

QList<IElement*> IPointEraseMode::touchedStrokes() const
{
    QList<IElement*> list;
    for (const IElementGuard& guard : m_touched) {
        // Strokes destroyed since they were touched are left out.
        if (IElement* element = guard.element())
            list.append(element);
    }
    return list;
}

void IPointEraseMode::activate()
{
    IMode::activate();
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(QString::fromLatin1(kEraserCursor));
}

void IPointEraseMode::deactivate()
{
    if (m_pressed) {
        m_pressed = false;
        // The cuts were made on the page during the drag, so leaving the mode commits them instead
        // of dropping them.
        commitErase();
        if (IBoardState* state = boardState())
            state->setBusy(false);
    }
    IMode::deactivate();
}

QPointF IPointEraseMode::scenePoint(IDeviceInput* input) const
{
    const QPoint p = input->pos().toPoint();
    return m_view ? m_view->mapToScene(p) : QPointF(p);
}

double IPointEraseMode::eraserSize()
{
    IBoardState* state = boardState();
    // Without a board state the size is 0, and eraseAlong then cuts nothing.
    return state ? state->pointEraserSize().width() : 0.0;
}

qreal IPointEraseMode::viewScale() const
{
    IBoard* board = qobject_cast<IBoard*>(m_view);
    const qreal scale = board ? board->currentScale() : 1.0;
    // The result is always positive, so callers can divide by it.
    return scale > 0 ? scale : 1.0;
}

void IPointEraseMode::devicePress(IDeviceInput* input)
{
    showIndicator(true);
    if (IBoardState* state = boardState())
        state->setBusy(true);
    const QPointF p = scenePoint(input);
    // A second press during a drag does not restart it: a restart would forget the segments
    // gathered so far before they are reported to the page.
    if (m_pressed)
        return;
    m_pressed = true;
    eraseStartAt(p);
}

void IPointEraseMode::deviceMove(IDeviceInput* input)
{
    if (!m_pressed)
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
    eraseTo(scenePoint(input));
}

void IPointEraseMode::deviceRelease(IDeviceInput*)
{
    if (m_pressed) {
        m_pressed = false;
        commitErase();
    }
    if (IBoardState* state = boardState())
        state->setBusy(false);
}

void IPointEraseMode::eraseStartAt(const QPointF& p)
{
    m_added.clear();
    deleteRemovedSegments();
    // Start and end are the same point for the first sweep, so a press without a move already
    // erases a spot.
    m_lastPoint = p;
    const double size = eraserSize();
    eraseAlong(p, size);
    moveIndicator(p, true, int(size));
}

void IPointEraseMode::eraseTo(const QPointF& p)
{
    const double size = eraserSize();
    eraseAlong(p, size);
    // The indicator gets the size cut to a whole number, while the sweep uses the full value: 20.7
    // erases at 20.7 and is shown as 20.
    moveIndicator(p, false, int(size));
}

void IPointEraseMode::touch(IElement* stroke)
{
    const IElementGuard guard(stroke);
    if (!m_touched.contains(guard))
        m_touched.append(guard);
}

void IPointEraseMode::eraseAlong(const QPointF& to, double size)
{
    const QLineF line(m_lastPoint, to);
    // Moved on even when the checks below return early. Each sweep starts where the last one
    // ended, so fast pointer moves leave no gaps between them.
    m_lastPoint = to;
    // The eraser keeps its size on the screen: 20 at scale 2 is 10 scene units.
    const qreal w = size / viewScale();
    ISlide* page = scene();
    // Written as !(w > 0) so that a NaN width is refused too.
    if (!page || !(w > 0))
        return;
    const QPolygonF capsule = capsulePolygon(line, w);
    QPainterPath sweep;
    sweep.addPolygon(capsule);

    // Cutting waits until all candidates are tested. Pieces made by this sweep are not tested
    // against it, but the next sweep can cut them again.
    QList<MarkedSegment> marked;
    const QList<QGraphicsItem*> candidates = page->items(
        capsule.boundingRect(), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* item : candidates) {
        if (item->type() != ElementItemType::PolygonInk)
            continue;
        auto* segment = dynamic_cast<IPolygonInkElement*>(item);
        if (!segment)
            continue;
        IInkElement* owner = segment->ownerElement();
        if (!owner || owner->isLocked())
            continue;
        const QTransform toScene = segment->sceneTransform();
        QPainterPath shape;
        // The sweep is in scene coordinates and the polygon in the segment's own, so the shape is
        // mapped to the scene for the test, and the remains are mapped back with the inverse.
        shape.addPolygon(toScene.map(segment->polygon()));
        if (sweep.contains(shape)) {
            marked.append(MarkedSegment{segment, {}});
        } else if (sweep.intersects(shape)) {
            // One segment can leave several polygons. If a sweep 10 wide crosses the middle of a
            // segment running from 0 to 100, the parts 0 to 45 and 55 to 100 remain.
            const QList<QPolygonF> remains =
                shape.subtracted(sweep).simplified().toFillPolygons(toScene.inverted());
            marked.append(MarkedSegment{segment, remains});
        }
    }

    for (const MarkedSegment& mark : qAsConst(marked)) {
        IPolygonInkElement* cut = mark.segment;
        IInkElement* owner = cut->ownerElement();
        for (const QPolygonF& remain : mark.remains) {
            // Pieces are made before the cut segment leaves its group, because they take their
            // parent and parameters from it.
            auto* piece = new IPolygonInkElement(remain, cut->parentItem());
            cut->copyItemParameters(piece);
            piece->setOwnerElement(owner);
            if (owner) {
                owner->addToGroup(piece);
                owner->addCutPiece(piece);
                touch(owner);
            }
            m_added.insert(piece);
        }
        // The segment is kept alive until the erase is committed, and deleted after the page has
        // been notified.
        m_removed.insert(cut);
        bool keepPlace = false;
        QTransform placement;
        if (owner) {
            if (owner->parentItem()) {
                // When the stroke sits inside another item, the scene transform is read while the
                // segment is still attached. It is set again after the segment has left the scene,
                // when no parent contributes to its position any more.
                placement = cut->sceneTransform();
                keepPlace = true;
            }
            owner->removeFromGroup(cut);
            // Needed besides the call above for a wholly covered segment, which leaves no pieces.
            touch(owner);
        }
        if (cut->scene())
            cut->scene()->removeItem(cut);
        if (keepPlace)
            cut->setTransform(placement);
    }
}

void IPointEraseMode::commitErase()
{
    ISlide* page = scene();
    const QList<IElement*> touched = touchedStrokes();
    // The page is told just when something was cut, a touched stroke still lives and there is a
    // page.
    if ((!m_removed.isEmpty() || !m_added.isEmpty()) && !touched.isEmpty() && page)
        page->notifyElementsErasered(touched);
    // Follows the notification, so the removed segments still exist while the page handles it.
    deleteRemovedSegments();
    m_added.clear();
    m_touched.clear();
    showIndicator(false);
}

// The segments taken out are on no page and in no stroke: nothing else owns them.
void IPointEraseMode::deleteRemovedSegments()
{
    const QSet<QGraphicsItem*> removed = m_removed;
    m_removed.clear();
    for (QGraphicsItem* item : removed) {
        // A piece made and then cut again in the same drag is in both sets; it must leave m_added
        // before it is deleted, or a dangling pointer would stay there.
        m_added.remove(item);
        // An item that is back on a page or under a parent belongs to them and is left alone.
        if (!item->scene() && !item->parentItem())
            delete item;
    }
}

void IPointEraseMode::showIndicator(bool show)
{
    m_indicator.show(show, scene());
}

void IPointEraseMode::moveIndicator(const QPointF& p, bool show, int size)
{
    // The same division as in eraseAlong, so the ring follows the zoom like the sweep does.
    m_indicator.moveTo(p, size / viewScale(), show);
}
