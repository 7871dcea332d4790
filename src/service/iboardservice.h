#ifndef IBOARDSERVICE_H
#define IBOARDSERVICE_H

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVariant>

#include <functional>

#include "service/iservice.h"

// The board service: the way the rest of the program drives the board.
class IBoardService : public IService
{
    Q_OBJECT
public:
    static IBoardService* instance();

    // Starts watching every mouse press of the application.
    virtual void init();

    // Hide the selection frames (ending a text edit), then take the current page's unlocked
    // elements off it: all of them, only ink strokes, figures and paths, or only paths and texts.
    virtual void clearBoard();
    virtual void clearGraphics();
    virtual void clearPathsAndTexts();

    // Pen settings of the board. Like every operation from clearBoard on, each does nothing
    // while the service has no board.
    virtual void setInkColor(const QColor& color);
    virtual void setInkThickness(const int& thickness);
    virtual void setInkOpacity(const int& opacity);
    virtual void setInk(const QColor& color, const int& thickness, const int& opacity);
    // The eraser size setting: a square of size times the UI scale.
    virtual void setEraserSize(const int& size);

    // Tool selection; the int arguments marked unused are not read.
    virtual void selectMode(int unused = 0);
    virtual void textMode(int unused = 0);
    // The eraser with a square of size x size view pixels (no UI scale).
    virtual void eraserMode(int size, int unused = 0);
    // The pencil with these pen settings (thickness and opacity cut to whole numbers).
    virtual void pencilMode(const QColor& color, double thickness, double opacity, int unused = 0);
    virtual void lineMode(int unused = 0);
    virtual void circleMode(int unused = 0);
    virtual void ellipseMode(int unused = 0);
    virtual void triangleMode(int unused = 0);
    virtual void polygonMode(int unused = 0);
    virtual void rectangleMode(int unused = 0);

    // The part of a screen's work area that the main window leaves to the board.
    static QRect boardArea(const QRect& available, double scale);
    // Where the board shows on the screen: with the bars shown the board area of the screen
    // under the cursor, in full screen (bars hidden) the board's whole rectangle. Empty without
    // a board.
    QRect boardScreenArea();
    // Whether a press at the global position lands on the board: inside its area on the screen,
    // or on a widget of the board (the picture, the text format bar, the text menu and their
    // pop-up lists).
    bool isPressOnBoard(const QPoint& globalPos);


    // How the board bar marks a button checked (set by the main window once the bar exists).
    void setBoardBarChecker(std::function<void(const QVariant&, bool)> checker);

public slots:
    // A press anywhere in the application: a press off the board ends text editing or hides
    // the selection frames.
    void handleGlobalPress(const QPoint& globalPos);

protected:
    IBoardService() = default;

    // Hides the element frame and the current page's text frame (ending a text edit).
    void hideFramesForClear();
    void setMode(int type);

    std::function<void(const QVariant&, bool)> m_boardBarChecker;
    bool m_watching = false;
};

#endif // IBOARDSERVICE_H
