/*
 * Turns pointer input into area erasing. A press or move maps the device position to the scene and
 * passes it to beginErase or continueErase, which read the eraser size and call eraseTo. That
 * sweeps a band from m_lastPoint to the new point, hands it to the path elements it may touch and
 * takes fully erased ones off the page. m_erasing is set by a press and cleared by release or
 * deactivation, and moves outside that span are ignored.
 */
#include "board/path/ipatherasemode.h"

#include <QDebug>
#include <QGraphicsEllipseItem>

#include "board/path/capsulepolygon.h"
#include "board/path/eraserring.h"
#include "board/iboard.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/path/ipathelement.h"
#include "board/islide.h"

namespace {

const char* const kEraserCursor = ":/cursors/cursors/eraser.png";
const qreal kCircleZ = 10001000;

} // namespace

IPathEraseMode::IPathEraseMode(QGraphicsView* view)
    : QObject(nullptr)
    , IMode(view)
    , m_circle(kCircleZ)
{
}

IPathEraseMode::~IPathEraseMode() = default;

QGraphicsEllipseItem* IPathEraseMode::circle() const
{
    return m_circle.item();
}

void IPathEraseMode::activate()
{
    IMode::activate();
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(QString::fromLatin1(kEraserCursor));
}

void IPathEraseMode::deactivate()
{
    // A tool change in mid-sweep must undo what the press did, or the circle would stay on the
    // page and the board would stay busy.
    if (m_erasing) {
        m_erasing = false;
        endErase();
        if (IBoardState* state = boardState())
            state->setBusy(false);
    }
    IMode::deactivate();
}

QPointF IPathEraseMode::scenePoint(IDeviceInput* input) const
{
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        return board->mapToSceneRounded(input->pos());
    // Without a board the device position itself serves as the scene point, rounded: (10.6, 4.2)
    // becomes (11, 4).
    return QPointF(input->pos().toPoint());
}

qreal IPathEraseMode::eraserSize()
{
    IBoardState* state = boardState();
    // With no board state the size is 0, which eraseTo rejects, so nothing is erased.
    return state ? state->pointEraserSize().width() : 0.0;
}

qreal IPathEraseMode::viewScale() const
{
    IBoard* board = qobject_cast<IBoard*>(m_view);
    const qreal scale = board ? board->currentScale() : 1.0;
    // The scale is a divisor in eraseTo and moveCircle, so zero and negative values are replaced
    // by 1.
    return scale > 0 ? scale : 1.0;
}

void IPathEraseMode::devicePress(IDeviceInput* input)
{
    showCircle(true);
    if (IBoardState* state = boardState())
        state->setBusy(true);
    const QPointF p = scenePoint(input);
    m_erasing = true;
    beginErase(p);
}

void IPathEraseMode::deviceMove(IDeviceInput* input)
{
    if (!m_erasing)
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
    continueErase(scenePoint(input));
}

void IPathEraseMode::deviceRelease(IDeviceInput*)
{
    if (m_erasing) {
        m_erasing = false;
        endErase();
    }
    if (IBoardState* state = boardState())
        state->setBusy(false);
}

void IPathEraseMode::beginErase(const QPointF& point)
{
    const qreal size = eraserSize();
    // Makes the first step start and end at the press point, so a tap erases just around that
    // spot.
    m_lastPoint = point;
    eraseTo(point, size);
    moveCircle(point, true, int(size));
}

void IPathEraseMode::continueErase(const QPointF& point)
{
    // Read again at each step, so a size changed during a sweep applies from the next band on.
    const qreal size = eraserSize();
    eraseTo(point, size);
    moveCircle(point, false, int(size));
}

void IPathEraseMode::endErase()
{
    showCircle(false);
}

void IPathEraseMode::eraseTo(const QPointF& point, const qreal& size)
{
    const QLineF step(m_lastPoint, point);
    // Advanced before the early return below, so a skipped step is not made up for by a longer
    // band later.
    m_lastPoint = point;
    ISlide* page = scene();
    // Converts view pixels to scene units: a size of 40 is 20 units wide at scale 2 and 80 at
    // scale 0.5.
    const qreal w = size / viewScale();
    if (!page || !(w > 0))
        return;

    const QPolygonF band = capsulePolygon(step, w);
    // A coarse search by bounding rectangles; the exact band goes to addEraseRegion. The list is a
    // snapshot, so removing elements inside the loop does not disturb it.
    const QList<QGraphicsItem*> items = page->items(band.boundingRect(), Qt::IntersectsItemBoundingRect,
                                                    Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* item : items) {
        if (item->type() == ElementItemType::Text) {
            qDebug().noquote() << "erase KT_RichText...";
            continue;
        }
        if (item->type() != ElementItemType::Path)
            continue;
        auto* element = dynamic_cast<IPathElement*>(item);
        if (!element)
            continue;
        // Path elements stay at the page's origin; one that was moved gets the band in its own
        // coordinates.
        const QTransform toItem = item->sceneTransform().inverted();
        // For an element moved by (100, 0), the band point (130, 20) becomes (30, 20).
        const QPolygonF local = toItem.isIdentity() ? band : toItem.map(band);
        // An element that has not been painted yet gets its area first, so that a touch does
        // not count as erasing all of it.
        element->areaRegion();
        element->appendErasePoint(point);
        if (!element->addEraseRegion(QRegion(local.toPolygon(), Qt::OddEvenFill)))
            continue;
        // The page may keep the element, so it is deleted only when it has no scene, no parent and
        // no place in the page's own list. Deleting it sooner would leave a dangling pointer
        // there.
        page->removeElement(element, false);
        // A locked element stays on the page, wholly hidden.
        if (!item->scene() && !item->parentItem() && !page->containsElement(element))
            delete item;
    }
}

void IPathEraseMode::showCircle(bool show)
{
    m_circle.show(show, scene());
}

void IPathEraseMode::moveCircle(const QPointF& point, bool show, int size)
{
    m_circle.moveTo(point, size / viewScale(), show);
}
