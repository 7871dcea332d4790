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

// A process's mapped windows with their geometry, by X window id.
inline QMap<QString, QRect> programWindows(qint64 pid)
{
    QMap<QString, QRect> found;
    const QString id = QString::number(pid);
    for (const QString& window : xdotool({"search", "--onlyvisible", "--pid", id}).split('\n', Qt::SkipEmptyParts)) {
        QMap<QString, int> v;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                v[line.left(eq)] = line.mid(eq + 1).toInt();
        }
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
