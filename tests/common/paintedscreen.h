// The screen as the test's windows show it now, for a screenshot: each visible window exposed
// and painted first, so that a grab right after a show or a change holds the new look and not
// the one painted before it.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

// The whole screen, or `area` of it (screen pixels).
inline QPixmap paintedScreen(const QRect& area = QRect())
{
    // Layouts and the updates they bring.
    QCoreApplication::sendPostedEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && QTest::qWaitForWindowExposed(window, 10000))
            window->repaint();
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    return area.isNull() ? screen->grabWindow(0)
                         : screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}
