/*
 * Turns requests from the rest of the program into calls on the board: tool modes, pen and eraser
 * settings, clearing the current page, and the reaction to mouse presses elsewhere in the
 * application. The board is asked for through board() at the time of use and not kept here. After
 * init(), a press reported by the application object goes to handleGlobalPress(), which asks
 * isPressOnBoard() and, through it, boardScreenArea() before it leaves text mode or hides the
 * frames.
 */
#include "service/iboardservice.h"

#include <QApplication>
#include <QDebug>
#include <QScreen>

#include "customui/iboardtoolbar.h"
#include "customui/pointerscreen.h"
#include "customui/uiscale.h"
#include "board/iboard.h"
#include "board/item/iabstractframe.h"
#include "board/model/iboardstate.h"
#include "board/islide.h"

using namespace KT_IBOARD_ENUM;

IBoardService* IBoardService::instance()
{
    static IBoardService service;
    return &service;
}

// A call made before the application object exists leaves m_watching false, so a later call can
// still connect. After that, further calls return early; a second connection would run
// handleGlobalPress() twice for one press.
void IBoardService::init()
{
    QObject* app = applicationObject();
    if (!app || m_watching)
        return;
    m_watching = true;
    // The application object sits above the board: connect by the signal's name.
    connect(app, SIGNAL(sgGMousePressEvent(QPoint)), this, SLOT(handleGlobalPress(QPoint)), Qt::DirectConnection);
}

// The number is cast to ModeType without a range check, so callers must pass one of its values.
void IBoardService::setMode(int type)
{
    if (board())
        board()->setMode(ModeType(type));
}

void IBoardService::selectMode(int)
{
    setMode(ModeSelector);
}

void IBoardService::textMode(int)
{
    setMode(ModeText);
}

void IBoardService::eraserMode(int size, int)
{
    if (!board())
        return;
    board()->boardState()->setPointEraserSize(QSizeF(size, size));
    setMode(ModeEraser);
}

// The pen settings reach the board state before the mode changes. The casts drop the fraction: a
// thickness of 4.9 becomes 4.
void IBoardService::pencilMode(const QColor& color, double thickness, double opacity, int)
{
    if (!board())
        return;
    setInkColor(color);
    setInkThickness(int(thickness));
    setInkOpacity(int(opacity));
    setMode(ModePencil);
}

void IBoardService::lineMode(int)
{
    setMode(ModeLine);
}

void IBoardService::circleMode(int)
{
    setMode(ModeCircle);
}

void IBoardService::ellipseMode(int)
{
    setMode(ModeEllipse);
}

void IBoardService::triangleMode(int)
{
    setMode(ModeIsoscelesTriangle);
}

// Selects ModeTriangle; the isosceles figure belongs to triangleMode().
void IBoardService::polygonMode(int)
{
    setMode(ModeTriangle);
}

void IBoardService::rectangleMode(int)
{
    setMode(ModeRectangle);
}

// Uses board() without a test, so the clear methods check it first. They call this before removing
// anything, so the frames are ungrouped and the text editor is left while the elements are still
// on the page.
void IBoardService::hideFramesForClear()
{
    if (IAbstractFrame* frame = board()->elementFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
    }
    ISlide* page = board()->currentSlide();
    if (!page)
        return;
    if (ISceneElementFrame* frame = page->textFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
        frame->leaveTextEditor();
    }
}

// The removed elements that a clear returns are left to the page, which destroys them.
void IBoardService::clearBoard()
{
    if (!board())
        return;
    hideFramesForClear();
    if (ISlide* page = board()->currentSlide())
        page->clearElements();
}

void IBoardService::clearGraphics()
{
    if (!board())
        return;
    hideFramesForClear();
    if (ISlide* page = board()->currentSlide())
        page->clearGraphicElements();
}

void IBoardService::clearPathsAndTexts()
{
    if (!board())
        return;
    hideFramesForClear();
    if (ISlide* page = board()->currentSlide())
        page->clearPathAndTextElements();
}

// For a work area at (0, 0) of 1920 x 1040 and a scale of 1.5, the margins are 300 left, 60 above,
// 90 right and 150 below, so the result starts at (300, 60) and measures 1530 x 830.
QRect IBoardService::boardArea(const QRect& a, double s)
{
    return QRect(int(a.left() + 200 * s), int(a.top() + 40 * s), int(a.width() - 200 * s - 60 * s),
                 int(a.height() - 40 * s - 100 * s));
}

void IBoardService::setBoardBarChecker(std::function<void(const QVariant&, bool)> checker)
{
    m_boardBarChecker = std::move(checker);
}

QRect IBoardService::boardScreenArea()
{
    IBoard* b = board();
    if (!b)
        return QRect();
    const QWidget* window = b->window();
    if (b->isFullScreenFit() || (window && window->isFullScreen()))
        return QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    const QScreen* screen = pointerScreen();
    if (!screen)
        return QRect();
    return boardArea(screen->availableGeometry(), g_scale);
}

bool IBoardService::isPressOnBoard(const QPoint& globalPos)
{
    IBoard* b = board();
    if (!b)
        return false;
    // An empty rectangle contains no point, so without a screen the decision falls to the widget
    // walk below.
    if (boardScreenArea().contains(globalPos))
        return true;
    // Pop-up lists are windows of their own: follow the parents across windows.
    for (QWidget* w = QApplication::widgetAt(globalPos); w; w = w->parentWidget()) {
        if (w == b)
            return true;
    }
    return false;
}

// Runs inside the emit of the press signal because the connection is direct. Modes other than text
// and selector return early, so the last branch can only be the selector.
void IBoardService::handleGlobalPress(const QPoint& globalPos)
{
    if (!board())
        return;
    const ModeType mode = board()->currentModeType();
    if (mode != ModeText && mode != ModeSelector)
        return;
    if (isPressOnBoard(globalPos))
        return;
    if (mode == ModeText) {
        selectMode(0);
        // The checker may still be unset, and calling an empty std::function would throw.
        if (m_boardBarChecker)
            m_boardBarChecker(QVariant(BoardButton::Move), true);
        qDebug().noquote() << "text edit end!";
    } else {
        board()->hideFrames();
    }
}

void IBoardService::setInkColor(const QColor& color)
{
    if (!board())
        return;
    board()->boardState()->setInkColor(color);
}

void IBoardService::setInkThickness(const int& thickness)
{
    if (!board())
        return;
    board()->boardState()->setInkThickness(thickness);
}

void IBoardService::setInkOpacity(const int& opacity)
{
    if (!board())
        return;
    board()->boardState()->setInkOpacity(opacity);
}

// The eraser is a square of the given size in UI-scaled pixels.
void IBoardService::setEraserSize(const int& size)
{
    if (!board())
        return;
    // With a UI scale of 1.5, a setting of 100 gives a square of 150 x 150, where eraserMode(100)
    // gives 100 x 100.
    const qreal side = size * g_scale;
    board()->boardState()->setPointEraserSize(QSizeF(side, side));
}

void IBoardService::setInk(const QColor& color, const int& thickness, const int& opacity)
{
    if (!board())
        return;
    setInkColor(color);
    setInkThickness(thickness);
    setInkOpacity(opacity);
}
