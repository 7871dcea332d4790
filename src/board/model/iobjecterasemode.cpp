// The object eraser: the trail, the choice of the touched elements and their removal.

#include "board/model/iobjecterasemode.h"

#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

#include <cmath>

#include "board/iboard.h"
#include "board/islide.h"
#include "board/item/iabstractframe.h"
#include "board/item/ielement.h"
#include "board/item/itextelementframe.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"

namespace {

const char* const kEraserCursor = ":/cursors/cursors/eraser.png";
const qreal kTrailZ = 11111111;
const qreal kTrailScreenWidth = 3.5;

// The tolerance of 1e-12 amounts to equality with room for floating-point noise. The release uses
// this to tell a tap from a drag, so a pointer that ends even one pixel away on either axis counts
// as a drag.
bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

} // namespace

IObjectEraseMode::IObjectEraseMode(QGraphicsView* view)
    : IMode(view)
{
}

IObjectEraseMode::~IObjectEraseMode()
{
    dropTrail();
}

QGraphicsPathItem* IObjectEraseMode::trail() const
{
    // Tells two null pages apart. With m_trailOnPage set, a null page means the page died and took
    // the item with it, so m_trail dangles and null is returned. With the flag clear, the item
    // never had a page and is still alive.
    return m_trailOnPage && !m_trailPage ? nullptr : m_trail;
}

void IObjectEraseMode::activate()
{
    IMode::activate();
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(QString::fromLatin1(kEraserCursor));
}

void IObjectEraseMode::deactivate()
{
    // Clearing m_pressed makes a release that arrives later return early, so the busy state has to
    // be reset here.
    if (m_pressed) {
        m_pressed = false;
        if (IBoardState* state = boardState())
            state->setBusy(false);
    }
    dropTrail();
    IMode::deactivate();
}

QPointF IObjectEraseMode::scenePoint(IDeviceInput* input) const
{
    const QPoint p = input->pos().toPoint();
    return m_view ? m_view->mapToScene(p) : QPointF(p);
}

void IObjectEraseMode::createTrail()
{
    // Frees any earlier path and item before the two pointers are overwritten.
    dropTrail();
    m_trailPath = new QPainterPath;
    m_trail = new QGraphicsPathItem;
    m_trail->setPath(*m_trailPath);
    IBoard* board = qobject_cast<IBoard*>(m_view);
    qreal width = kTrailScreenWidth;
    // The pen is measured in scene units, so the width is divided by the zoom: at scale 2 it is
    // 1.75, which shows as 3.5 on the screen. A scale of zero or less leaves it at 3.5.
    if (board && board->currentScale() > 0)
        width = kTrailScreenWidth / board->currentScale();
    m_trail->setPen(QPen(QBrush(QColor(255, 0, 0, 255)), width, Qt::DotLine, Qt::SquareCap,
                         Qt::BevelJoin));
    m_trail->setVisible(false);
    m_trail->setZValue(kTrailZ);
    m_trailPage = scene();
    m_trailOnPage = !m_trailPage.isNull();
    if (m_trailPage)
        m_trailPage->addItem(m_trail);
}

void IObjectEraseMode::dropTrail()
{
    // A page that was destroyed with the item on it has deleted the item already.
    if (QGraphicsPathItem* item = trail()) {
        item->hide();
        if (QGraphicsScene* s = item->scene())
            s->removeItem(item);
        delete item;
    }
    m_trail = nullptr;
    m_trailPage = nullptr;
    m_trailOnPage = false;
    // The path never belongs to a page, so it is freed even when the item has already gone with
    // its page.
    delete m_trailPath;
    m_trailPath = nullptr;
}

void IObjectEraseMode::devicePress(IDeviceInput* input)
{
    if (IBoardState* state = boardState())
        state->setBusy(true);
    m_pressed = true;
    // A trail still alive from a press without a release is kept, and moveTo below starts a new
    // subpath in it. If its page was destroyed, trail() is null and a fresh pair is made, so
    // m_trail can be used from here on.
    if (!trail())
        createTrail();
    m_trail->setVisible(true);
    m_pressPoint = m_lastPoint = input->pos();
    const QPointF s = scenePoint(input);
    m_trailPath->moveTo(s);
    m_trailPath->lineTo(s);
    m_trail->setPath(*m_trailPath);
}

void IObjectEraseMode::deviceMove(IDeviceInput* input)
{
    if (!m_pressed)
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
    // After the page is destroyed in mid-drag there is no item to update, and the move just
    // records the position.
    if (trail()) {
        m_trailPath->lineTo(scenePoint(input));
        m_trail->setPath(*m_trailPath);
    }
    m_lastPoint = input->pos();
}

QList<QGraphicsItem*> IObjectEraseMode::candidatesAt(const QPointF& s, bool tap)
{
    QList<QGraphicsItem*> candidates;
    ISlide* page = scene();
    if (!page)
        return candidates;
    QList<QGraphicsItem*> touched;
    // A tap tests the single point s. The same test serves as the fallback when there is no trail
    // path.
    if (tap || !m_trailPath) {
        touched = page->items(s, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    } else {
        // This changes the trail itself: s is appended and the outline closed, so a second call
        // for the same drag would work on an already closed path. The release drops the trail
        // right afterwards.
        m_trailPath->lineTo(s);
        m_trailPath->closeSubpath();
        if (trail())
            m_trail->setPath(*m_trailPath);
        touched = page->items(*m_trailPath, Qt::IntersectsItemShape, Qt::DescendingOrder,
                              QTransform());
    }
    IBoard* board = qobject_cast<IBoard*>(m_view);
    for (QGraphicsItem* item : qAsConst(touched)) {
        QGraphicsItem* candidate = nullptr;
        if (IBoard::isElementItem(item) && item->type() != ElementItemType::TextKind65548) {
            if (!board || !board->isItemExcluded(item))
                candidate = item;
        } else if (item->type() == ElementItemType::PolygonInk) {
            // A segment is replaced by its parent, so a stroke touched through five segments gives
            // the same candidate five times; the contains() check below keeps the first.
            candidate = item->parentItem();
        }
        if (!candidate || candidates.contains(candidate))
            continue;
        IElement* element = IElement::fromItem(candidate);
        if (element && !element->isLocked())
            candidates.append(candidate);
    }
    return candidates;
}

void IObjectEraseMode::eraseElement(ISlide* page, QGraphicsItem* item)
{
    IElement* element = IElement::fromItem(item);
    if (!element || element->isLocked())
        return;
    if (IBoard* board = qobject_cast<IBoard*>(m_view)) {
        ISceneElementFrame* tf = isTextItem(item) ? page->textFrame() : nullptr;
        // The text frame has to leave its editor and release the item before the page removes the
        // element, or it would go on holding an element that is no longer there.
        if (tf && tf->textItem() == item) {
            tf->setFrameVisible(false);
            tf->leaveTextEditor();
            tf->setSelected(false);
            if (auto* textFrame = dynamic_cast<ITextElementFrame*>(tf))
                textFrame->releaseTextItem();
        }
        IAbstractFrame* ef = board->elementFrame();
        // Ungrouping acts on the whole frame, so other items selected together with this one are
        // let go as well.
        if (ef && ef->items().contains(item)) {
            ef->setFrameVisible(false);
            ef->setItemsGrouped(false);
        }
    }
    page->removeElement(element, false);
}

void IObjectEraseMode::deviceRelease(IDeviceInput* input)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (IBoardState* state = boardState())
        state->setBusy(false);
    m_lastPoint = input->pos();
    const QPointF s = scenePoint(input);
    // Just the two end points decide. Press at (100, 100), draw a loop and release at (100, 100),
    // and it is handled as a tap, with the trail ignored.
    const QList<QGraphicsItem*> candidates = candidatesAt(s, samePoint(m_pressPoint, m_lastPoint));
    if (ISlide* page = scene()) {
        // Each removal may hand items back from a frame; the list holds live elements only.
        QList<IElementGuard> guards;
        for (QGraphicsItem* item : candidates)
            guards.append(IElementGuard(item));
        for (const IElementGuard& guard : qAsConst(guards)) {
            // The guard gives null if an earlier removal in this loop destroyed the element.
            if (QGraphicsItem* item = guard.item())
                eraseElement(page, item);
        }
    }
    // Has to come after candidatesAt, which still needs the path.
    dropTrail();
}
