#ifndef MAINWINDOWSTART_H
#define MAINWINDOWSTART_H

// The start that the whole-program tests driving the main window share: the program started in a
// fresh data folder with a cameras file and settings (ProgramRun), then the wait until it is ready
// for the user: its camera ready, its main window mapped over the screen, the board showing. The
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

// Starts the program and waits until it has started, its camera is ready ("camera report: 0"), a
// window of it is mapped over `area` (its X id goes to *window) and the board's grey shows. Null,
// with a warning that names the step that did not come and the log's end, when a step did not
// come within its limit (generous: a sanitizer build on a busy machine); the program is then
// killed.
inline std::unique_ptr<ProgramRun> startToMainWindow(const QString& camerasFile,
                                                     const QMap<QString, QVariant>& settings,
                                                     QString* window = nullptr,
                                                     const QRect& area = kFullScreenWindow,
                                                     const QProcessEnvironment& env = QProcessEnvironment())
{
    std::unique_ptr<ProgramRun> run(new ProgramRun(camerasFile, settings, env));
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

#endif // MAINWINDOWSTART_H
