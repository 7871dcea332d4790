// The screen under the mouse pointer, with the primary screen behind it; the primary screen's area
// and size.
#include "customui/pointerscreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QScreen* pointerScreen()
{
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QRect pointerScreenArea(const QRect& fallback)
{
    const QScreen* screen = pointerScreen();
    return screen ? screen->availableGeometry() : fallback;
}

QRect primaryScreenArea(const QRect& fallback)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : fallback;
}

QSize primaryScreenSize(const QSize& fallback)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : fallback;
}
