// Grabs of the desktop through the screen under the cursor.
#include "customui/screengrab.h"

#include "customui/pointerscreen.h"

#include <QScreen>

QPixmap grabScreenUnderCursor()
{
    QScreen* screen = pointerScreen();
    if (!screen)
        return QPixmap();
    return screen->grabWindow(0, 0, 0, -1, -1);
}
