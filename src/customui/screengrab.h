// Grabs of the desktop for the clipboard capture and the other screen pictures.
#ifndef SCREENGRAB_H
#define SCREENGRAB_H

#include <QPixmap>

// The whole screen under the mouse cursor (the primary screen when none is), through the
// window system's root window; a null pixmap when there is no screen. X11 only: under Wayland
// the program runs on xcb. GUI thread.
QPixmap grabScreenUnderCursor();

#endif // SCREENGRAB_H
