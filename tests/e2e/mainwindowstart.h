#ifndef MAINWINDOWSTART_H
#define MAINWINDOWSTART_H

// The start that the whole-program tests driving the main window share: the program started in a
// fresh data folder with a cameras file and settings (ProgramRun), then the wait until it is ready
// for the user: its camera ready, its main window mapped over the screen, the board showing; then
// the waits for the camera picture on the screen and for the notices to go. The
// X server is the test's own (tests/run-xvfb.sh); a test that needs a desktop window manager
// starts OpenboxRun (openboxrun.h) first.
#include <QColor>
#include <QMap>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTest>
#include <QVariant>

#include <memory>

#include "programtestsupport.h"
#include "screentestsupport.h"

// The maximised main window on the 1920 x 1080 test screen.
const QRect kFullScreenWindow(0, 0, 1920, 1080);
// A point of the board's grey above the picture, below the title bar, clear of the gallery and the
// bars: grey once the main window shows.
const QPoint kBoardGreyProbe(960, 44);
const QColor kBoardGrey(105, 105, 105);

// Waits until the program, started, has its camera ready ("camera report: 0"), a window of it
// is mapped over `area` (its X id goes to *window) and the board's grey shows. Null, with a
// warning that names the step that did not come and the log's end, when a step did not come
// within its limit (generous: a sanitizer build on a busy machine); the program is then killed.
inline std::unique_ptr<ProgramRun> toMainWindow(std::unique_ptr<ProgramRun> run, QString* window = nullptr,
                                                const QRect& area = kFullScreenWindow)
{
    QString id;
    const char* missing = nullptr;
    if (!run->process.waitForStarted(kProgramWaitMs))
        missing = "the program's start";
    else if (!QTest::qWaitFor([] { return logText().contains("camera report: 0"); }, 180000))
        missing = "the camera's report";
    else if (!QTest::qWaitFor([&] { return !(id = programWindows(run->process.processId()).key(area)).isEmpty(); },
                              60000))
        missing = "the main window";
    else if (!QTest::qWaitFor([] { return grabScreen().pixelColor(kBoardGreyProbe) == kBoardGrey; }, 60000))
        missing = "the board on the screen";
    if (missing) {
        qWarning("no %s; the log's end:\n%s", missing, qPrintable(logText().right(3000)));
        return nullptr;
    }
    if (window)
        *window = id;
    return run;
}

// Starts the program and waits as toMainWindow does.
inline std::unique_ptr<ProgramRun> startToMainWindow(const QString& camerasFile,
                                                     const QMap<QString, QVariant>& settings,
                                                     QString* window = nullptr,
                                                     const QRect& area = kFullScreenWindow,
                                                     const QProcessEnvironment& env = QProcessEnvironment())
{
    return toMainWindow(std::unique_ptr<ProgramRun>(new ProgramRun(camerasFile, settings, env)), window, area);
}

// Where the camera picture stands once the screen shows it at least `minWidth` wide (the board
// shows its grey before the first picture is drawn); null when it did not come.
inline QRect shownPicture(int minWidth)
{
    QRect picture;
    if (!QTest::qWaitFor([&] { return (picture = pictureOnScreen(grabScreen())).width() >= minWidth; }, 60000))
        return QRect();
    return picture;
}

// Whether the program's notices (the toasts of its start or of a step before) are gone from
// the screen within a generous limit, so that a look at the screen or a click in its middle
// meets the window beneath.
inline bool noticesGone(qint64 pid)
{
    return QTest::qWaitFor([pid] { return programWindows(pid, Notices::Only).isEmpty(); }, 60000);
}

#endif // MAINWINDOWSTART_H
