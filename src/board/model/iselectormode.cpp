// The item selector: picking, dragging through the frames and showing the frame on release.

#include "board/model/iselectormode.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsTextItem>
#include <QRubberBand>
#include <QWidget>

#include "board/iboard.h"
#include "board/item/iabstractframe.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"

namespace {

// Four types count as text here, plain QGraphicsTextItem among them, and isSingleTextItem uses
// this to send a pick to the text frame. isMovableElement has its own shorter list and leaves
// plain text items to IBoard::isElementItem.
bool isTextType(int type)
{
    return type == ElementItemType::TextKind65546 || type == ElementItemType::Text
        || type == ElementItemType::TextKind65548 || type == QGraphicsTextItem::Type;
}

} // namespace

ISelectorMode::ISelectorMode(QGraphicsView* view)
    : IMode(view)
{
}

ISelectorMode::~ISelectorMode() = default;

IBoard* ISelectorMode::board() const
{
    return qobject_cast<IBoard*>(m_view);
}

// ---------------------------------------------------------------------------------------------
// Item tests

QGraphicsItem* ISelectorMode::strokeOfSegment(QGraphicsItem* item)
{
    if (!item || item->type() != ElementItemType::PolygonInk)
        return item;
    // The stroke need not be the direct parent: the walk passes over whatever lies between, and
    // the nearest stroke wins.
    for (QGraphicsItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->type() == ElementItemType::InkStroke)
            return up;
    }
    return item;
}

// Climbs only while the parent is an ink stroke. For a segment in a stroke in a group, current
// goes from segment to stroke and then the group is returned, without looking above that group. A
// parent of another type ends the climb with the item below it as the answer.
QGraphicsItem* ISelectorMode::topElementAncestor(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    QGraphicsItem* current = item;
    while (QGraphicsItem* parent = current->parentItem()) {
        if (parent->type() == ElementItemType::GroupAncestor)
            return parent;
        if (parent->type() != ElementItemType::InkStroke)
            return current;
        current = parent;
    }
    return current;
}

// deviceMove and deviceRelease use this answer to choose the element frame over the text frame.
// Without a board the exclusion test is skipped.
bool ISelectorMode::isMovableElement(QGraphicsItem* item) const
{
    if (!item)
        return false;
    IBoard* b = board();
    if (b && b->isItemExcluded(item))
        return false;
    const int type = item->type();
    if (type == ElementItemType::TextKind65546 || type == ElementItemType::Text
        || type == ElementItemType::TextKind65548)
        return false;
    return IBoard::isElementItem(item);
}

bool ISelectorMode::isSingleTextItem(const QList<QGraphicsItem*>& items)
{
    const bool single = items.size() == 1 && items.first() && isTextType(items.first()->type());
    // Each call overwrites the remembered answer, so pickedText() speaks of the last list tested,
    // at press or at release.
    m_pickedText = single ? 1 : 0;
    return single;
}

// Unlike topElementAncestor, this climbs through parents of every type to the root. A group that
// sits under a root of another type does not count, and the item comes back unchanged, as does
// null.
QGraphicsItem* ISelectorMode::findAncestorElement(QGraphicsItem* item)
{
    QGraphicsItem* top = item;
    for (QGraphicsItem* up = item; up; up = up->parentItem()) {
        qDebug().nospace() << "ancestor walk: type " << up->type() << ", parent " << up->parentItem();
        top = up;
    }
    return top && top->type() == ElementItemType::GroupAncestor ? top : item;
}

bool ISelectorMode::selectAt(IDeviceInput* input)
{
    IBoard* b = board();
    // Null stands for a missing board, a null input and an empty spot alike, so b needs no test
    // further down.
    QGraphicsItem* item = b && input ? topElementAncestor(b->itemAtViewPos(input->pos())) : nullptr;
    // Replaced before the tests, so the earlier pick is dropped whatever the outcome.
    m_current = IElementGuard(item);
    if (!item)
        return true;
    if (b->isItemExcluded(item))
        return false;
    if (!IBoard::isElementItem(item))
        return true;
    item->setSelected(true);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Tool

QCursor ISelectorMode::cursor() const
{
    return QCursor(Qt::ArrowCursor);
}

void ISelectorMode::activate()
{
    IMode::activate();
    if (IBoard* b = board())
        b->setViewCursor(QCursor(Qt::ArrowCursor));
}

void ISelectorMode::deactivate()
{
    // m_elementFrameDrag may keep its old value: it is read only while m_forwarding is set, and a
    // press writes it before raising that flag.
    m_pressed = false;
    m_forwarding = false;
    m_textFrameGrabbed = false;
    m_controlHeld = false;
    m_current = IElementGuard();
    if (IBoard* b = board())
        b->hideFrames();
}

QPointF ISelectorMode::frameLocal(IAbstractFrame* frame, const QPointF& viewPos) const
{
    IBoard* b = board();
    QWidget* widget = frame ? frame->frameObject() : nullptr;
    if (!b || !widget)
        return viewPos;
    // Global coordinates link the viewport to the frame's widget. Only calls to the element frame
    // need this; the text frame is given viewport points as they are.
    return QPointF(widget->mapFromGlobal(b->mapToGlobalRounded(viewPos)));
}

void ISelectorMode::devicePress(IDeviceInput* input)
{
    IMode::devicePress(input);
    if (QEvent* event = input->event())
        event->setAccepted(false);
    // Busy lasts until deviceRelease even where this method returns early, which is why the
    // release clears it without looking at m_pressed.
    if (IBoardState* state = boardState())
        state->setBusy(true);
    IBoard* b = board();
    // A normal release leaves this flag set, so it is cleared here, ahead of every early return.
    m_forwarding = false;
    // The record keeps the modifiers; its event copy is a plain QEvent.
    m_controlHeld = !input->isNotMouseEvent() && input->modifiers().testFlag(Qt::ControlModifier);
    m_pressPoint = input->pos();
    m_current = IElementGuard();
    if (!b)
        return;
    const QPointF p = input->pos();
    IAbstractFrame* ef = b->elementFrame();
    ISceneElementFrame* tf = b->textFrame();

    QGraphicsItem* item = strokeOfSegment(b->itemAtViewPos(p));
    // The camera picture and other items that are neither elements nor a frame's own count as
    // empty board.
    if (item && !IBoard::isElementItem(item) && !(tf && tf->isFrameGroup(item))
        && !(ef && ef->isFrameGroup(item)))
        item = nullptr;

    // Decides who gets the press. Empty board, a TextKind65548 item and the element frame's own
    // items go to TextFrameStep when there is a text frame, and fall through from there to
    // NothingStep; other elements stay at PickStep.
    enum Step { TextFrameStep, NothingStep, PickStep } step = PickStep;
    if (m_controlHeld) {
        if (!tf)
            return;
        step = TextFrameStep;
    } else if (!item || item->type() == ElementItemType::TextKind65548
               || (ef && ef->isFrameGroup(item))) {
        step = tf ? TextFrameStep : NothingStep;
    } else if (tf && tf->isFrameGroup(item)) {
        step = TextFrameStep;
    }

    if (step == TextFrameStep) {
        // The test for a null item matters: the cast gives null for a frame that is not a graphics
        // item, and empty board would then match it.
        if (item && item == dynamic_cast<QGraphicsItem*>(tf)) {
            // This path returns before m_pressed is set, so the grab needs a flag of its own,
            // which move and release test separately.
            m_textFrameGrabbed = true;
            tf->inputMousePress(p, Qt::NoModifier);
            return;
        }
        // A press on another item of the text frame, or with Ctrl, leaves both frames and a
        // running text edit as they are.
        if ((item && tf->isFrameGroup(item)) || m_controlHeld)
            return;
        step = NothingStep;
    }

    if (step == NothingStep) {
        if (ef) {
            ef->setFrameVisible(false);
            ef->setItemsGrouped(false);
        }
        if (tf) {
            tf->setFrameVisible(false);
            tf->setItemsGrouped(false);
            tf->leaveTextEditor();
        }
        return;
    }

    m_current = IElementGuard(item);
    if (!isSingleTextItem({item})) {
        if (tf)
            tf->setFrameVisible(false);
        if (ef) {
            // The frame must know its element before it gets the press. It stays hidden during the
            // drag as far as this class goes; deviceRelease shows it.
            ef->setItems({item});
            ef->setFrameVisible(false);
            ef->inputMousePress(frameLocal(ef, p), Qt::NoModifier);
        }
        m_elementFrameDrag = true;
    } else {
        // A locked text leaves the element frame untouched, and further down it does not cause the
        // text frame to be hidden.
        const bool locked = IBoard::isElementLocked(IElement::fromItem(item));
        if (ef && !locked) {
            ef->setFrameVisible(false);
            ef->setItemsGrouped(false);
        }
        if (tf) {
            // Skipped when the frame already shows on this very text, so a second press on it does
            // not set the option again.
            if (!(tf->isFrameItemVisible() && tf->textItem() == item))
                tf->setSceneFrameOption(true);
            tf->setTextItem(item);
            if (!tf->isTextEditing() && !locked)
                tf->setFrameVisible(false);
            tf->setSelected(false);
            tf->inputMousePress(p, Qt::NoModifier);
        }
        m_elementFrameDrag = false;
    }
    // Both flags go up even when the chosen frame is null, so move and release test the frame
    // pointers again.
    m_forwarding = true;
    m_pressed = true;
}

// The element is gone and its type can no longer be asked, so m_elementFrameDrag tells which frame
// got the press and is owed a release. With both flags down, later moves return early and the
// final release does not reach the frame a second time.
void ISelectorMode::dropLostDrag(IDeviceInput* input)
{
    IBoard* b = board();
    if (b && m_forwarding) {
        if (m_elementFrameDrag) {
            if (IAbstractFrame* ef = b->elementFrame())
                ef->inputMouseRelease(frameLocal(ef, input->pos()), input->modifiers());
        } else if (ISceneElementFrame* tf = b->textFrame()) {
            tf->inputMouseRelease(input->pos(), Qt::NoModifier);
        }
    }
    m_pressed = false;
    m_forwarding = false;
}

void ISelectorMode::deviceMove(IDeviceInput* input)
{
    IMode::deviceMove(input);
    IBoard* b = board();
    if (!b)
        return;
    const QPointF p = input->pos();
    if (m_textFrameGrabbed) {
        if (ISceneElementFrame* tf = b->textFrame())
            tf->inputMouseMove(p, Qt::NoModifier);
    }
    if (!m_pressed)
        return;
    if (m_current.isNull()) {
        dropLostDrag(input);
        return;
    }
    // A member of a group is swapped for its group here. After a move the release therefore frames
    // the group, while a press and release without a move frames the picked element itself.
    QGraphicsItem* item = topElementAncestor(m_current.item());
    m_current = IElementGuard(item);
    if (m_current.isNull()) {
        dropLostDrag(input);
        return;
    }
    if (isMovableElement(item)) {
        IAbstractFrame* ef = b->elementFrame();
        if (m_forwarding && ef)
            ef->inputMouseMove(frameLocal(ef, p), input->modifiers());
    } else if (item->type() == ElementItemType::Text || item->type() == QGraphicsTextItem::Type) {
        if (ISceneElementFrame* tf = b->textFrame())
            tf->inputMouseMove(p, Qt::NoModifier);
    }
}

void ISelectorMode::deviceRelease(IDeviceInput* input)
{
    IMode::deviceRelease(input);
    if (IBoardState* state = boardState())
        state->setBusy(false);
    IBoard* b = board();
    const QPointF p = input->pos();
    if (m_textFrameGrabbed) {
        // Cleared before the frame is looked up, so the grab ends even if the board or its text
        // frame is gone.
        m_textFrameGrabbed = false;
        if (ISceneElementFrame* tf = b ? b->textFrame() : nullptr)
            tf->inputMouseRelease(p, Qt::NoModifier);
    }
    if (b && m_forwarding && m_current.isNull()) {
        // The element went away during the drag: end the frame's part, show nothing.
        dropLostDrag(input);
    } else if (b && m_forwarding) {
        QGraphicsItem* item = m_current.item();
        IAbstractFrame* ef = b->elementFrame();
        ISceneElementFrame* tf = b->textFrame();
        if (isMovableElement(item)) {
            if (ef)
                ef->inputMouseRelease(frameLocal(ef, p), input->modifiers());
        } else if (tf && (item->type() == ElementItemType::Text
                          || item->type() == QGraphicsTextItem::Type
                          || item->type() == ElementItemType::TextKind65548)) {
            tf->inputMouseRelease(p, Qt::NoModifier);
        }
        // The frame's release may end with the element taken out (an emptied text).
        if (!m_current.isNull()) {
            // The frame to show is chosen from the item's present type and not from
            // m_elementFrameDrag, since a move may have replaced the pick by its group.
            if (isSingleTextItem({item})) {
                if (tf) {
                    tf->setFrameVisible(true);
                    tf->setSelected(true);
                }
            } else if (ef) {
                ef->showOnItems({item}, true);
                ef->setFrameVisible(true);
                ef->setSelected(true);
            }
        }
    }
    m_controlHeld = false;
    m_pressed = false;
}

// ---------------------------------------------------------------------------------------------
// Area selection

void ISelectorMode::updateRubberBand(const QPointF& q)
{
    if (!m_rubberBand)
        return;
    // The smaller coordinate becomes the corner, so dragging up or left works too: from (100, 80)
    // to (40, 200) gives left 40, top 80, width 60, height 120. Each value is cut to a whole
    // number on its own.
    const int left = int(qMin(m_pressPoint.x(), q.x()));
    const int top = int(qMin(m_pressPoint.y(), q.y()));
    const int width = int(qAbs(q.x() - m_pressPoint.x()));
    const int height = int(qAbs(q.y() - m_pressPoint.y()));
    m_rubberBand->setGeometry(QRect(left, top, width, height));
}

void ISelectorMode::showRubberBand(bool show)
{
    if (m_rubberBand)
        m_rubberBand->setVisible(show);
}
