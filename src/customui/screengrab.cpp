// Grabs of the desktop through the screen under the cursor.
#include "customui/screengrab.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QPixmap grabScreenUnderCursor()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    return screen->grabWindow(0, 0, 0, -1, -1);
}
