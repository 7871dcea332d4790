#ifndef SETTINGSDRIVER_H
#define SETTINGSDRIVER_H

// The whole-program tests' hands on the settings dialog and the tooltips, on the 1920 x 1080
// screen at UI scale 1: the program's windows by size, choosing a language in the dialog and
// confirming the restart box, and the picture of a button's tooltip.
#include <QImage>
#include <QRect>
#include <QTest>

#include "screentestsupport.h"

const QSize kMainWindowSize(1920, 1080);
const QSize kSettingsDialogSize(650, 450);
// The title bar's Settings button.
const QPoint kSettingsButton(1777, 20);

// A mapped window of the process with that size; its X id goes to *id.
inline QRect windowOfSize(qint64 pid, const QSize& size, QString* id = nullptr)
{
    const QMap<QString, QRect> all = programWindows(pid);
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.value().size() == size) {
            if (id)
                *id = it.key();
            return it.value();
        }
    }
    return QRect();
}

// A mapped window of the process that is neither the main window nor the settings dialog; its
// id goes to *id.
inline QRect otherWindow(qint64 pid, QString* id = nullptr)
{
    const QMap<QString, QRect> all = programWindows(pid);
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.value().size() != kMainWindowSize && it.value().size() != kSettingsDialogSize) {
            if (id)
                *id = it.key();
            return it.value();
        }
    }
    return QRect();
}

// The language chooser in the settings dialog on the screen: the one long white run of pixels
// on the About page (its labels are white text, never 150 pixels in a row); null when not seen.
inline QPoint languageBoxIn(const QRect& dialog)
{
    const QImage screen = grabScreen();
    QRect found;
    const QRect area = dialog.intersected(screen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            run = (c.red() > 200 && c.green() > 200 && c.blue() > 200) ? run + 1 : 0;
            if (run == 150)
                found |= QRect(x - 149, y, 150, 1);
        }
    }
    return found.isNull() ? QPoint() : found.center();
}

// Opens the settings dialog and chooses Deutsch in its language list, which opens on English
// (two down is Deutsch); returns the box that asks for the restart, its window id in *boxId.
inline QRect chooseDeutsch(qint64 pid, QString* boxId)
{
    clickAt(kSettingsButton);
    QRect dialog;
    if (!QTest::qWaitFor([&] { return !(dialog = windowOfSize(pid, kSettingsDialogSize)).isNull(); }, 20000))
        return QRect();
    QPoint chooser;
    if (!QTest::qWaitFor([&] { return !(chooser = languageBoxIn(dialog)).isNull(); }, 20000))
        return QRect();
    clickAt(chooser);
    QRect list;
    if (!QTest::qWaitFor([&] { return !(list = otherWindow(pid)).isNull(); }, 10000))
        return QRect();
    xdotool({"key", "Down", "Down", "Return"});
    QRect box;
    if (!QTest::qWaitFor([&] { return !(box = otherWindow(pid, boxId)).isNull() && box != list; }, 20000))
        return QRect();
    return box;
}

// OK in the restart box: Return presses its first button, once the box has the keyboard.
inline bool confirmBox(const QString& boxId)
{
    // The box's focus can move on between the look and the key on a busy machine, and the key then
    // goes elsewhere: as a user would, press it again while the box still shows.
    for (int attempt = 0; attempt < 3; ++attempt) {
        xdotool({"windowfocus", boxId});
        if (!QTest::qWaitFor([&] { return xdotool({"getwindowfocus", "-f"}) == boxId; }, 10000))
            return false;
        xdotool({"key", "Return"});
        if (QTest::qWaitFor([&] { return !windowViewable(boxId); }, 15000))
            return true;
    }
    return false;
}

// The tooltip of the process near the point: a mapped window that is neither the main window
// nor the settings dialog, within 150 pixels of it (a tooltip goes by itself like a notice).
inline QRect tipNear(qint64 pid, const QPoint& point)
{
    for (const QRect& r : programWindows(pid, Notices::Included)) {
        if (r.size() == kMainWindowSize || r.size() == kSettingsDialogSize)
            continue;
        if (r.adjusted(-150, -150, 150, 150).contains(point))
            return r;
    }
    return QRect();
}

// Rests the pointer on a button until its tooltip shows (Qt shows them in the active window
// only); the whole settled screen goes to *screen. Returns the tooltip's area, null when none came.
inline QRect tipOf(qint64 pid, const QPoint& button, QImage* screen)
{
    QRect tip;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Away first, so that a new hover starts the tooltip anew.
        xdotool({"mousemove", "960", "500"});
        if (!QTest::qWaitFor([&] { return tipNear(pid, button).isNull(); }, 5000))
            continue;
        xdotool({"mousemove", QString::number(button.x()), QString::number(button.y())});
        xdotool({"mousemove", QString::number(button.x() + 1), QString::number(button.y() + 1)});
        if (QTest::qWaitFor([&] { return !(tip = tipNear(pid, button)).isNull(); }, 5000))
            break;
    }
    if (!tip.isNull())
        *screen = settledScreen(tip);
    return tip;
}

#endif // SETTINGSDRIVER_H
