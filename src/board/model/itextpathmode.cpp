// The text path tool: the editor's placing and editing, and the conversion of its text into a
// text path element clipped to the camera picture.

#include "board/model/itextpathmode.h"

#include <QGraphicsView>

#include "board/iboard.h"
#include "board/islide.h"
#include "board/item/iabstractframe.h"
#include "board/item/itextelement.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/path/itextpathelement.h"

namespace {

const char kEditorFamily[] = "Arial";
const qreal kEditorPointSize = 24;
const qreal kEditorWidth = 500;
// From the editor's corner to the first baseline of a 24-point line in it.
const QPointF kBaselineOffset(2, 39);

} // namespace

ITextPathMode::ITextPathMode(QGraphicsView* view)
    : IMode(view)
{
}

ITextPathMode::~ITextPathMode() = default;

// Null after the editor was destroyed and also when the current page is not the one it sits on.
// convertText and endEditing then do nothing, and the next release makes a new editor on the
// current page.
ITextElement* ITextPathMode::editor() const
{
    auto* text = dynamic_cast<ITextElement*>(m_editor.element());
    ISlide* page = scene();
    if (!text || !page || text->scene() != page)
        return nullptr;
    return text;
}

void ITextPathMode::activate()
{
    IMode::activate();
    m_savedCursor = m_view ? m_view->cursor() : QCursor();
    if (auto* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(QCursor(Qt::IBeamCursor));
}

void ITextPathMode::deactivate()
{
    IMode::deactivate();
    if (auto* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(m_savedCursor);
    // Runs while the page can still be reached, so text that was typed but not yet converted is
    // kept as an element.
    endEditing();
}

void ITextPathMode::devicePress(IDeviceInput* input)
{
    if (!m_drawEnabled)
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
    // Must come before the release, which moves the one shared editor to the new point and empties
    // it.
    convertText();
    IMode::devicePress(input);
    m_pressed = true;
}

void ITextPathMode::deviceMove(IDeviceInput* input)
{
    Q_UNUSED(input)
    if (!m_pressed)
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
}

void ITextPathMode::deviceRelease(IDeviceInput* input)
{
    if (!m_pressed)
        return;
    IMode::deviceRelease(input);
    auto* board = qobject_cast<IBoard*>(m_view);
    ISlide* page = scene();
    if (!board || !page)
        return;
    IBoardState* state = boardState();

    ITextElement* text = editor();
    if (!text) {
        // The first editor, or a new one after a clear took the last away.
        text = new ITextElement(QString(), nullptr);
        text->setFontFamily(QString::fromLatin1(kEditorFamily));
        text->setFontPointSize(kEditorPointSize);
        // Hidden before it joins the page, so that adding it does not make it appear.
        text->hide();
        page->addElement(text, false);
        m_editor = IElementGuard(text);
        if (state)
            state->setCurrentTextItem(text);
    }
    if (state) {
        state->setBusy(false);
        QColor color = state->inkColor();
        color.setAlpha(qBound(0, state->inkOpacity(), 255));
        text->setDefaultTextColor(color);
    }
    // Alpha 0 makes the background of selected text invisible.
    text->setSelectionBackground(QColor(0, 0, 0, 0));
    // Place, width and empty text are set before the frame is put round the editor below, so the
    // frame meets it in its new state.
    text->setPos(board->mapToSceneRounded(input->pos()));
    text->adjustTextWidth(kEditorWidth);
    text->setPlainText(QString());

    if (ISceneElementFrame* frame = board->textFrame()) {
        frame->showOnItems(QList<QGraphicsItem*>() << text, true);
        // Off only while the frame enters its editor, so a focus change during that step does not
        // end the new edit.
        text->setEndEditOnFocusOut(false);
        frame->enterTextEditor();
        text->setEndEditOnFocusOut(true);
    }
}

void ITextPathMode::endEditing()
{
    ITextElement* text = editor();
    if (!text)
        return;
    // The text is read first, while the editor still holds it; only then are the editor and the
    // frame put away. Without an editor on this page the method has already returned and the text
    // frame is left alone.
    convertText();
    text->hide();
    if (ISlide* page = scene()) {
        if (ISceneElementFrame* frame = page->textFrame()) {
            frame->leaveTextEditor();
            frame->setFrameVisible(false);
        }
    }
}

void ITextPathMode::convertText()
{
    ITextElement* text = editor();
    if (!text)
        return;
    const QString typed = text->toPlainText();
    ISlide* page = scene();
    // Only a truly empty text is skipped; a single space still makes an element.
    if (typed.isEmpty() || !page)
        return;

    auto* element = new ITextPathElement;
    page->addElement(element, false);
    // Puts the first baseline where the editor drew it: an editor at (100, 50) gives the origin
    // (102, 89). The offset belongs to the 24-point editor font and must change with it.
    element->setOrigin(text->pos() + kBaselineOffset);
    element->setVisible(true);
    if (IBoardState* state = boardState()) {
        element->setAlpha(state->inkOpacity());
        element->setPenColor(state->inkColor());
    }
    element->setFont(text->font());
    element->setText(typed);

    // Only the part over the camera picture shows.
    if (auto* board = qobject_cast<IBoard*>(m_view)) {
        // Taken after origin, font and text are set, because the element's bounds and area come
        // from them. The picture is brought into the element's own coordinates to be compared with
        // those.
        const QRectF picture = element->mapRectFromScene(board->backgroundRect());
        const QRect inside = element->boundingRect().intersected(picture).toRect();
        // With the text wholly on the picture nothing is left over and no erase is added. With the
        // text wholly off it, inside is empty and the whole area is erased. If the bounds run from
        // 0 to 300 and the picture ends at 200, the part beyond 200 goes.
        const QRegion outside = element->areaRegion().subtracted(QRegion(inside));
        if (!outside.isNull() && !outside.isEmpty()) {
            element->addEraseRegion(outside);
            element->update();
        }
    }
    // Converted once: a later press or deactivation must not draw the same text again.
    text->setPlainText(QString());
}
