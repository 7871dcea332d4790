// The text tool: element creation on release, edit start, cursor and frame handling.

#include "board/model/itextmode.h"

#include <QGraphicsView>

#include "board/iboard.h"
#include "board/islide.h"
#include "board/item/iabstractframe.h"
#include "board/item/itextelement.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"

namespace {

const char kTextFamily[] = "Arial";
const qreal kTextPointSize = 24;
const qreal kTextWidth = 500;

} // namespace

ITextMode::ITextMode(QGraphicsView* view)
    : IMode(view)
{
}

ITextMode::~ITextMode() = default;

void ITextMode::activate()
{
    IMode::activate();
    // Must be read before setViewCursor below, so that deactivate has the earlier cursor to give
    // back.
    m_savedCursor = m_view ? m_view->cursor() : QCursor();
    if (auto* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(QCursor(Qt::IBeamCursor));
}

void ITextMode::deactivate()
{
    IMode::deactivate();
    // Dropped ahead of the board test, so a release that arrives after the tool was left places no
    // element.
    m_pressed = false;
    auto* board = qobject_cast<IBoard*>(m_view);
    if (!board)
        return;
    board->setViewCursor(m_savedCursor);
    if (ISlide* page = board->currentSlide()) {
        if (ISceneElementFrame* frame = page->textFrame()) {
            frame->leaveTextEditor();
            frame->setFrameVisible(false);
        }
    }
}

void ITextMode::devicePress(IDeviceInput* input)
{
    if (IBoardState* state = boardState())
        state->setBusy(true);
    m_spareFlag = false;
    IMode::devicePress(input);
    m_pressed = true;
}

void ITextMode::deviceMove(IDeviceInput* input)
{
    Q_UNUSED(input)
    if (!m_pressed)
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
}

void ITextMode::deviceRelease(IDeviceInput* input)
{
    // A release without a press of this tool returns before the busy mark is touched.
    if (!m_pressed)
        return;
    m_pressed = false;
    IBoardState* state = boardState();
    if (state)
        state->setBusy(false);
    IMode::deviceRelease(input);
    auto* board = qobject_cast<IBoard*>(m_view);
    ISlide* page = board ? board->currentSlide() : nullptr;
    if (!page)
        return;

    // Made without a parent, and only once a page is known to be there to take it over in
    // addElement.
    auto* element = new ITextElement(QString(), nullptr);
    element->setFontFamily(QString::fromLatin1(kTextFamily));
    element->setFontPointSize(kTextPointSize);
    element->adjustTextWidth(kTextWidth);
    const QPointF viewPos = input->pos();
    // The fractions are cut off, not rounded: (120.9, 80.2) is mapped as (120, 80).
    element->setPos(board->mapToScene(QPoint(int(viewPos.x()), int(viewPos.y()))));
    if (state) {
        QColor color = state->inkColor();
        // The opacity is on the 0 to 255 scale of QColor's alpha; 300 becomes 255 and -5 becomes
        // 0.
        color.setAlpha(qBound(0, state->inkOpacity(), 255));
        element->setDefaultTextColor(color);
    }
    // Cancels the board's turn: with the board at 90 degrees an element at 0 goes to -90 and reads
    // upright.
    element->setRotation(element->rotation() - board->rotationAngle());
    // What is typed stays on the part of the picture that shows: there the user sees it and the
    // capture keeps it. The frame's handles stay clear of the bars around the board.
    ISceneElementFrame* frame = board->textFrame();
    element->setKeptInside(board->keptTextArea());
    page->addElement(element, false);

    if (frame) {
        frame->showOnItems(QList<QGraphicsItem*>() << element, true);
        // Switched off while the frame enters its editor, so that a focus change on the way does
        // not end the edit just begun. It must be switched on again afterwards, or leaving the
        // text would not end the edit.
        element->setEndEditOnFocusOut(false);
        frame->enterTextEditor();
        element->setEndEditOnFocusOut(true);
    }
    if (state)
        state->setCurrentTextItem(element);
    element->setFocus(Qt::OtherFocusReason);
}
