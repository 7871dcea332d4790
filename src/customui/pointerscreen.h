// Which screen a window opened now belongs on: the one under the mouse pointer, or the primary
// screen for the windows placed there; with the areas used when there is no screen.
#ifndef POINTERSCREEN_H
#define POINTERSCREEN_H

#include <QRect>
#include <QSize>

class QScreen;

// The design screen less the task bar, and the whole design screen: the areas used when the
// window system reports no screen at all.
constexpr QRect kNoScreenAvailableArea(0, 0, 1920, 1040);
constexpr QRect kNoScreenFullArea(0, 0, 1920, 1080);

// The screen under the mouse pointer, else the primary screen; nullptr when there is none.
// GUI thread.
QScreen* pointerScreen();

// The available geometry (the screen less panels and task bars) of pointerScreen(), or
// fallback when there is no screen. GUI thread.
QRect pointerScreenArea(const QRect& fallback = kNoScreenAvailableArea);

// The available geometry of the primary screen, or fallback when there is none. GUI thread.
QRect primaryScreenArea(const QRect& fallback = kNoScreenAvailableArea);

// The whole size of the primary screen, or fallback when there is none. GUI thread.
QSize primaryScreenSize(const QSize& fallback = kNoScreenFullArea.size());

#endif // POINTERSCREEN_H
