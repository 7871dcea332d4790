#ifndef BOARDFIXTURE_H
#define BOARDFIXTURE_H

// A board as the main window sets it up: a fixed size, one page, the camera picture item with a
// frame of one known colour, and helpers that drive the viewport with real mouse events.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include "board/iboard.h"
#include "board/model/iboardstate.h"
#include "board/ipixmapitem.h"
#include "board/islide.h"

void lumadeskInitResources();

// A board that records the zoom texts it shows.
class ToastBoard : public IBoard
{
public:
    using IBoard::IBoard;
    QStringList toasts;

protected:
    void showZoomText(const QString& text) override
    {
        toasts << text;
        IBoard::showZoomText(text);
    }
};

struct BoardFixture
{
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    // The picture fills the board's width: scene (0, 0)-(640, 360), shown 60 pixels down.
    static QSize pictureArea() { return QSize(640, 360); }
    static QSize cameraSize() { return QSize(1280, 720); }
    static QColor pictureColor() { return QColor(90, 90, 90); }

    QWidget window;
    ToastBoard* board = nullptr;
    ISlide* page = nullptr;
    IPixmapItem* picture = nullptr;

    BoardFixture()
    {
        window.resize(kWidth, kHeight);
        board = new ToastBoard(nullptr, &window);
        board->setFixedSize(kWidth, kHeight);
        board->setSceneRect(-1073741824.0, -1073741824.0, 2147483647.0, 2147483647.0);
        page = new ISlide(&window);
        board->appendSlide(page, true);
        picture = new IPixmapItem(QSizeF(pictureArea()));
        board->setBackgroundItem(picture);
        board->setDisplaySize(QSizeF(kWidth, kHeight));
        board->setSourceSize(QSizeF(cameraSize()));
        board->setBackgroundImage(frame(cameraSize()));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("board window not exposed");
        board->centerOnBackground();
    }

    static QImage frame(const QSize& size, const QColor& color = pictureColor())
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    // Where a scene point shows in the viewport.
    QPoint view(const QPointF& scenePoint) const { return board->mapFromScene(scenePoint); }

    void send(QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        QWidget* viewport = board->viewport();
        QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void press(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, pos, button, button);
    }
    void move(const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        send(QEvent::MouseMove, pos, Qt::NoButton, buttons);
    }
    void release(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    void doubleClick(const QPoint& pos)
    {
        send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    }
    // Press at the first point, moves through the middle ones, release at the last.
    void stroke(const QVector<QPoint>& points)
    {
        press(points.first());
        for (int i = 1; i < points.size() - 1; ++i)
            move(points.at(i));
        release(points.last());
    }
    void wheel(const QPoint& angleDelta)
    {
        QWidget* viewport = board->viewport();
        const QPointF pos(kWidth / 2, kHeight / 2);
        QWheelEvent event(pos, QPointF(viewport->mapToGlobal(pos.toPoint())), QPoint(), angleDelta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
};

#endif // BOARDFIXTURE_H
