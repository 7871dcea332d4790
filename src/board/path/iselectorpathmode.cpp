// The selector: text elements go to the page's text frame, every other press hides the frames.

#include "board/path/iselectorpathmode.h"

#include <QGraphicsItem>

#include "board/iboard.h"
#include "board/item/iabstractframe.h"
#include "board/item/ielement.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"

ISelectorPathMode::ISelectorPathMode(QGraphicsView* view)
    : IMode(view)
{
}

ISelectorPathMode::~ISelectorPathMode() = default;

bool ISelectorPathMode::isTextElementItem(QGraphicsItem* item)
{
    return item && item->type() == ElementItemType::Text;
}

QCursor ISelectorPathMode::cursor() const
{
    return QCursor(Qt::ArrowCursor);
}

void ISelectorPathMode::activate()
{
    IMode::activate();
    if (auto* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(QCursor(Qt::ArrowCursor));
}

void ISelectorPathMode::deactivate()
{
    // Comes before the board check, so the base mode is deactivated even when the view is not a
    // board.
    IMode::deactivate();
    auto* board = qobject_cast<IBoard*>(m_view);
    if (!board)
        return;
    if (IAbstractFrame* frame = board->elementFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
    }
    if (ISceneElementFrame* frame = board->textFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
        frame->leaveTextEditor();
        frame->setSelected(false);
    }
}

// Sorts the press into cases, tested in this order: a text element outside both frames, the text
// frame itself, another item of the text frame's group, and everything else. The first two forward
// the press to the text frame and set the flag that lets deviceMove forward the moves; the last
// hides the frames.
void ISelectorPathMode::devicePress(IDeviceInput* input)
{
    IMode::devicePress(input);
    // Set before the early returns below; deviceRelease clears it whichever case the press took.
    if (IBoardState* state = boardState())
        state->setBusy(true);
    auto* board = qobject_cast<IBoard*>(m_view);
    if (!board)
        return;
    const QPointF pos = input->pos();
    m_pressedItem = board->itemAtViewPos(pos);
    m_pressedText = isTextElementItem(m_pressedItem) ? IElementGuard(m_pressedItem) : IElementGuard();
    IAbstractFrame* elementFrame = board->elementFrame();
    ISceneElementFrame* textFrame = board->textFrame();

    // A frame that does not exist counts as not holding the item.
    const bool inElementFrame = elementFrame && elementFrame->isFrameGroup(m_pressedItem);
    const bool inTextFrame = textFrame && textFrame->isFrameGroup(m_pressedItem);
    if (isTextElementItem(m_pressedItem) && !inElementFrame && !inTextFrame) {
        if (!textFrame)
            return;
        // For a locked text the element frame is left as it is, and the text frame is not hidden
        // below.
        const bool locked = IBoard::isElementLocked(IElement::fromItem(m_pressedItem));
        if (elementFrame && !locked) {
            elementFrame->setFrameVisible(false);
            elementFrame->setItemsGrouped(false);
        }
        // Must be tested before setTextItem, which changes the item compared here. With the frame
        // visible on one text, a press on another sets the option, while a press on the same text
        // leaves it alone.
        if (!(textFrame->isFrameItemVisible() && textFrame->textItem() == m_pressedItem))
            textFrame->setSceneFrameOption(true);
        textFrame->setTextItem(m_pressedItem);
        // Hidden only for the duration of the press; deviceRelease shows the frame again. A text
        // being edited keeps its frame.
        if (!textFrame->isTextEditing() && !locked)
            textFrame->setFrameVisible(false);
        textFrame->setSelected(false);
        // Sent after setTextItem, so the frame already has the pressed text when the press
        // arrives.
        textFrame->inputMousePress(pos, Qt::NoModifier);
        m_itemPress = true;
        return;
    }
    // The null check matters: a failed cast also gives null, and a press on empty space would
    // otherwise count as a press on the frame.
    if (textFrame && m_pressedItem
        && m_pressedItem == dynamic_cast<QGraphicsItem*>(textFrame)) {
        m_framePress = true;
        textFrame->inputMousePress(pos, Qt::NoModifier);
        return;
    }
    if (inTextFrame)
        return; // a handle: the frame drives it through its own item events
    if (elementFrame) {
        elementFrame->setFrameVisible(false);
        elementFrame->setItemsGrouped(false);
    }
    if (textFrame) {
        textFrame->setFrameVisible(false);
        textFrame->setItemsGrouped(false);
        // A press elsewhere ends a text edit, so hiding the frame alone is not enough.
        textFrame->leaveTextEditor();
    }
}

void ISelectorPathMode::deviceMove(IDeviceInput* input)
{
    IMode::deviceMove(input);
    auto* board = qobject_cast<IBoard*>(m_view);
    ISceneElementFrame* textFrame = board ? board->textFrame() : nullptr;
    if (!textFrame)
        return;
    if (m_framePress)
        textFrame->inputMouseMove(input->pos(), Qt::NoModifier);
    // The guard turns null if the text is destroyed during the drag, and the moves are then no
    // longer forwarded.
    if (m_itemPress && m_pressedText)
        textFrame->inputMouseMove(input->pos(), Qt::NoModifier);
}

void ISelectorPathMode::deviceRelease(IDeviceInput* input)
{
    IMode::deviceRelease(input);
    if (IBoardState* state = boardState())
        state->setBusy(false);
    auto* board = qobject_cast<IBoard*>(m_view);
    ISceneElementFrame* textFrame = board ? board->textFrame() : nullptr;
    if (textFrame) {
        if (m_framePress) {
            m_framePress = false;
            textFrame->inputMouseRelease(input->pos(), Qt::NoModifier);
        }
        // Null when the press was not on a text or the text is gone, so the frame does not
        // reappear without its element. Showing it here undoes the hiding done at the press.
        if (m_pressedText) {
            textFrame->inputMouseRelease(input->pos(), Qt::NoModifier);
            textFrame->setFrameVisible(true);
            textFrame->setSelected(true);
        }
    }
    // Cleared even when there is no text frame, so that a flag left over from this press cannot
    // forward the moves of a later one.
    m_itemPress = false;
    m_framePress = false;
}
