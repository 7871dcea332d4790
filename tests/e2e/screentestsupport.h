#ifndef SCREENTESTSUPPORT_H
#define SCREENTESTSUPPORT_H

// The whole-program tests' view of the X screen: grabbing it, driving the pointer with xdotool,
// and finding the camera picture on it.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "eventwait.h"

// The whole virtual screen (other programs' windows included): the root window read straight
// from the X server the test runs on, else through ImageMagick's import.
inline QImage grabScreen()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QImage image = screen->grabWindow(0).toImage();
            if (!image.isNull())
                return image.convertToFormat(QImage::Format_RGB32);
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("screen.png");
    QProcess import;
    import.start("import", {"-window", "root", path});
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QImage();
    return QImage(path);
}

// How long an area shows the same picture before it counts as drawn: longer than a repaint
// takes to follow a change.
constexpr int kSettledScreenMs = 300;

// The screen once the area has shown the same picture for a while (drawn and settled); the
// last grab when it never settles.
inline QImage settledScreen(const QRect& area)
{
    QImage last = grabScreen();
    EventWait::settles(kSettledScreenMs, 20000, [&] {
        const QImage next = grabScreen();
        const bool same = next.copy(area) == last.copy(area);
        last = next;
        return same;
    });
    return last;
}

// Whether the area of the screen comes to show another picture than `before` (a copy of that
// area) within the limit.
inline bool screenAreaChanges(const QRect& area, const QImage& before, int ms = 30000)
{
    return QTest::qWaitFor([&] { return grabScreen().copy(area) != before; }, ms);
}

inline QString xdotool(const QStringList& args)
{
    QProcess tool;
    tool.start("xdotool", args);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Where the buttons stand on the 1920 x 1080 screen, the window maximised at UI scale 1: the
// right bar's Rotate, the camera bar's Photo-mode, and the capture-mode chooser's buttons (0 to 7)
// once it shows above Photo-mode.
const QPoint kRotateButton(1888, 343);
const QPoint kPhotoModeButton(1188, 1030);
inline QPoint chooserMode(int mode)
{
    return QPoint(1092, 719 + mode * 33);
}

inline void clickAt(const QPoint& p)
{
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

// Whether the X window shows (mapped, and its parents too); false once it is unmapped or gone.
inline bool windowViewable(const QString& id)
{
    QProcess info;
    info.start("xwininfo", {"-id", id});
    info.waitForFinished(10000);
    return info.exitCode() == 0 && info.readAllStandardOutput().contains("Map State: IsViewable");
}

enum class Notices { Skipped, Included, Only };

// What an X window of the program is: one of its notices (its toasts: kept above the other
// windows and never given the keyboard, WM_HINTS input false), a window the user works in, or
// gone by the time it is asked. A notice goes by itself after a while, at a time the machine's
// speed decides.
enum class WindowKind { Gone, Notice, UserWindow };
inline WindowKind windowKind(const QString& id)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", id, "WM_HINTS", "_NET_WM_STATE"});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return WindowKind::Gone;
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
    return out.contains("accepts input or input focus: False") && out.contains("_NET_WM_STATE_ABOVE")
               ? WindowKind::Notice
               : WindowKind::UserWindow;
}

// A process's mapped windows with their geometry, by X window id: the windows the user works
// in; its notices too, or those alone, when asked for. A window that goes while it is looked at
// is left out.
inline QMap<QString, QRect> programWindows(qint64 pid, Notices notices = Notices::Skipped)
{
    QMap<QString, QRect> found;
    const QString id = QString::number(pid);
    for (const QString& window : xdotool({"search", "--onlyvisible", "--pid", id}).split('\n', Qt::SkipEmptyParts)) {
        const WindowKind kind = windowKind(window);
        if (kind == WindowKind::Gone || (notices == Notices::Skipped && kind == WindowKind::Notice)
            || (notices == Notices::Only && kind != WindowKind::Notice))
            continue;
        QMap<QString, int> v;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                v[line.left(eq)] = line.mid(eq + 1).toInt();
        }
        if (v.contains("WIDTH"))
            found.insert(window, QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT")));
    }
    return found;
}

// The process's window of exactly that size; empty when none.
inline QString programWindowOfSize(qint64 pid, const QSize& size)
{
    const QMap<QString, QRect> all = programWindows(pid);
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.value().size() == size)
            return it.key();
    return QString();
}

// Whether a window of the process other than `except` covers the point (a pop-up is open there).
inline bool otherProgramWindowAt(qint64 pid, const QString& except, const QPoint& point)
{
    const QMap<QString, QRect> all = programWindows(pid);
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.key() != except && it.value().contains(point))
            return true;
    return false;
}

// Where the camera picture stands on the screen: the box of pixels around the screen's centre
// that are not the board's grey (the tool bars beyond the grey are not part of it). The grey must
// run for three pixels: the scaled picture's smoothing can give one pixel that very grey.
inline QRect pictureOnScreen(const QImage& screen)
{
    const QColor grey(105, 105, 105);
    const auto greyFrom = [&](int x, int y, int dx, int dy) {
        for (int k = 0; k < 3; ++k) {
            const QPoint p(x + k * dx, y + k * dy);
            if (screen.rect().contains(p) && screen.pixelColor(p) != grey)
                return false;
        }
        return true;
    };
    const int y = screen.height() / 2;
    int left = screen.width() / 2;
    while (left > 0 && !greyFrom(left - 1, y, -1, 0))
        --left;
    int right = screen.width() / 2;
    while (right < screen.width() - 1 && !greyFrom(right + 1, y, 1, 0))
        ++right;
    const int x = (left + right) / 2;
    int top = y;
    while (top > 0 && !greyFrom(x, top - 1, 0, -1))
        --top;
    int bottom = y;
    while (bottom < screen.height() - 1 && !greyFrom(x, bottom + 1, 0, 1))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

#endif // SCREENTESTSUPPORT_H
