// Time-lapse series in the real program on a virtual X server (1920 x 1080), driven with real
// clicks and keys, with a synthetic 1280 x 720 camera: the time-lapse mode's Snap shows the bar;
// three pictures at the shortest interval give an H.264 MP4 at 30/1 with three frames at the
// camera's size, turned after one turn of the board; Resolution does nothing while a series
// runs; a pause keeps the countdown; the close keeps the file; a program killed during a series
// leaves its pictures, which the next start recovers under the video's name and names in one
// box (an unfinished file with no picture is removed); a camera lost during a series ends it
// with the frames taken and the right message, and a series started afterwards is refused with
// the camera's message.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "eventwait.h"
#include "mainwindowstart.h"
#include "videoplay.h"
#include "videoprobe.h"

namespace {

// Lost after 300 frames of one opening: about 30 seconds after the start.
const char* const kLostCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1280x720
size = 1280x720
fps = 10
lost_when = unplugged
)";

// Where the buttons stand on the 1920 x 1080 screen, the window maximised at UI scale 1: the
// right bar's Rotate, the camera bar's Resolution and Photo-mode, and the chooser's mode buttons
// (0 to 7) once it shows above Photo-mode.
const QPoint kResolutionButton(332, 1030);
// A running countdown shows another time within this (it counts whole seconds).
constexpr int kCountdownMovesMs = 2500;
// Longer than a repaint takes to follow a change, shorter than a second of the countdown.
constexpr int kRepaintMs = 400;
// The last value a log line of the pattern (one capture) holds; empty when none.
QString lastLogValue(const QString& pattern)
{
    const QRegularExpression line(pattern);
    QString value;
    QRegularExpressionMatchIterator it = line.globalMatch(logText());
    while (it.hasNext())
        value = it.next().captured(1);
    return value;
}

int logCount(const QString& text)
{
    return logText().count(text);
}

} // namespace

class TestTimelapse : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    QString m_videos;
    QRect m_bar;

    QMap<QString, QRect> windows()
    {
        return programWindows(m_program->process.processId());
    }

    bool otherWindowAt(const QPoint& point)
    {
        return otherProgramWindowAt(m_program->process.processId(), m_window, point);
    }

    // The program's window that shows up while `action` runs, other than those shown before.
    QRect newWindow(const std::function<void()>& action)
    {
        const QMap<QString, QRect> before = windows();
        action();
        QRect found;
        const bool shown = QTest::qWaitFor(
            [&] {
                const QMap<QString, QRect> now = windows();
                for (auto it = now.begin(); it != now.end(); ++it)
                    if (!before.contains(it.key()) && it.value().width() > 1) {
                        found = it.value();
                        return true;
                    }
                return false;
            },
            20000);
        if (!shown)
            qWarning("no new window showed up");
        return found;
    }

    void pressSpace()
    {
        xdotool({"windowfocus", m_window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), m_window, 10000);
        xdotool({"key", "space"});
    }

    void chooseMode(int mode)
    {
        const QString line = QString("capture mode: %1").arg(mode);
        const int before = logCount(line);
        clickAt(kPhotoModeButton);
        QTRY_VERIFY_WITH_TIMEOUT(otherWindowAt(chooserMode(mode)), 10000);
        clickAt(chooserMode(mode));
        QTRY_COMPARE_WITH_TIMEOUT(logCount(line), before + 1, 10000);
        clickAt(kPhotoModeButton);
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(chooserMode(mode)), 10000);
    }

    void startProgram(const char* camera)
    {
        m_videos = m_dir.filePath("videos/");
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", camera),
                                      usbCameraSettings(QSize(1280, 720), {{"path/video", m_videos}}), &m_window);
        QVERIFY(m_program);
    }

    QPoint intervalButton() const { return QPoint(m_bar.left() + 22, m_bar.center().y()); }
    QPoint startButton() const { return m_bar.center(); }
    QPoint pauseButton() const { return QPoint(m_bar.right() - 22, m_bar.center().y()); }

    // The time-lapse mode and its bar, shown by Space; the interval chosen in its chooser.
    void showBar(int entry)
    {
        chooseMode(4);
        m_bar = newWindow([this] { pressSpace(); });
        QVERIFY2(m_bar.isValid() && m_bar.bottom() < 1000, "the bar shows above the camera bar");
        const QRect chooser = newWindow([this] { clickAt(intervalButton()); });
        QVERIFY(chooser.isValid());
        const int spacing = (chooser.width() - 20 - 6 * 45) / 5;
        clickAt(QPoint(chooser.left() + 10 + entry * (45 + spacing) + 22, chooser.center().y()));
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(chooser.center()), 10000);
    }

    // Starts a series; the countdown's window.
    QRect start()
    {
        const int before = logCount("time-lapse started: ");
        const QRect countdown = newWindow([this] { clickAt(startButton()); });
        [&] { QTRY_COMPARE_WITH_TIMEOUT(logCount("time-lapse started: "), before + 1, 10000); }();
        return countdown;
    }

    // Stops the series from the bar; the file announced and the pictures taken.
    QPair<QString, int> stop()
    {
        const int stops = logCount("time-lapse stopped after ");
        const int messages = logCount("time-lapse message: ");
        clickAt(startButton());
        if (!QTest::qWaitFor([&] { return logCount("time-lapse message: ") > messages; }, 120000))
            qWarning("no time-lapse message after the stop");
        [&] { QTRY_VERIFY(logCount("time-lapse stopped after ") > stops); }();
        return {lastLogValue("time-lapse video written: (.+?)    File:\\("),
                lastLogValue("time-lapse stopped after (\\d+) shots").toInt()};
    }

    void waitForFrames(int total)
    {
        QTRY_VERIFY_WITH_TIMEOUT(logCount("time-lapse frame ") >= total, 120000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startProgram(kCamera720);
    }

    void cleanupTestCase()
    {
        if (m_program && m_program->process.state() != QProcess::NotRunning) {
            m_program->process.terminate();
            QVERIFY(m_program->process.waitForFinished(kProgramWaitMs));
        }
    }

    // Three pictures at one second: one frame each, at the camera's size; Resolution opens
    // nothing while the series runs.
    void threePictures()
    {
        showBar(0);
        const int frames = logCount("time-lapse frame ");
        start();
        QVERIFY(logText().contains("time-lapse started: 1280x720, every 1 s"));
        clickAt(kResolutionButton);
        waitForFrames(frames + 3);
        QVERIFY2(!otherWindowAt(QPoint(kResolutionButton.x(), kResolutionButton.y() - 80)),
                 "Resolution opened its pop-up during a series");
        const QPair<QString, int> video = stop();
        QVERIFY2(video.first.startsWith(m_videos) && video.first.endsWith(".mp4"), qPrintable(video.first));
        QCOMPARE(lastLogValue("time-lapse message: (.+?)    File:\\("), "Video is saved: " + video.first);
        QVERIFY(video.second >= 3);
        const VideoProbe probe = probeVideo(video.first);
        QVERIFY(probe.ok);
        QCOMPARE(probe.codec, QString("h264"));
        QCOMPARE(probe.frameRate, QString("30/1"));
        QCOMPARE(probe.size, QSize(1280, 720));
        QCOMPARE(probe.frames, video.second);
        // Resolution works again once the series has ended.
        clickAt(kResolutionButton);
        QTRY_VERIFY_WITH_TIMEOUT(otherWindowAt(QPoint(kResolutionButton.x(), kResolutionButton.y() - 80)), 10000);
        clickAt(kResolutionButton);
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(QPoint(kResolutionButton.x(), kResolutionButton.y() - 80)), 10000);
        // Another mode hides the bar.
        chooseMode(0);
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(m_bar.center()), 10000);
    }

    // After one turn of the board the video stands upright: its width and height swapped. A
    // pause holds the countdown; resume goes on from there.
    void turnedAndPaused()
    {
        clickAt(kRotateButton);
        showBar(2);  // 5 seconds
        const int frames = logCount("time-lapse frame ");
        const QRect countdown = start();
        QVERIFY(countdown.isValid());
        QVERIFY(logText().contains("time-lapse started: 720x1280, every 5 s"));
        const int paused = logCount("time-lapse paused");
        clickAt(pauseButton());
        QTRY_COMPARE_WITH_TIMEOUT(logCount("time-lapse paused"), paused + 1, 10000);
        // The time shown at the pause, once a repaint that was on its way has come.
        QImage held = grabScreen().copy(countdown);
        QVERIFY(EventWait::settles(kRepaintMs, 30000, [&] {
            const QImage now = grabScreen().copy(countdown);
            const bool same = now == held;
            held = now;
            return same;
        }));
        QVERIFY2(EventWait::nothingWithin(kCountdownMovesMs,
                                          [&] {
                                              return grabScreen().copy(countdown) != held
                                                     || logCount("time-lapse frame ") != frames;
                                          }),
                 "the countdown went on while paused");
        clickAt(pauseButton());
        waitForFrames(frames + 1);
        const QPair<QString, int> video = stop();
        const VideoProbe probe = probeVideo(video.first);
        QCOMPARE(probe.size, QSize(720, 1280));
        QCOMPARE(probe.frames, video.second);
        chooseMode(0);
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(m_bar.center()), 10000);
    }

    // Closing the program during a series keeps the file with the pictures taken.
    void closeKeepsTheFile()
    {
        showBar(0);
        const int frames = logCount("time-lapse frame ");
        start();
        waitForFrames(frames + 1);
        m_program->process.terminate();
        QVERIFY(m_program->process.waitForFinished(kProgramWaitMs));
        QCOMPARE(m_program->process.exitCode(), 0);
        const QString file = lastLogValue("time-lapse video written: (.+?)    File:\\(");
        const int shots = lastLogValue("time-lapse stopped after (\\d+) shots").toInt();
        QVERIFY(shots >= 1);
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(probeVideo(file).frames, shots);
        // No unfinished file is left behind.
        QCOMPARE(QDir(m_videos).entryList(QDir::Files | QDir::Hidden).size(),
                 QDir(m_videos).entryList(QDir::Files).size());
    }

    // kill -9 of the program during a series: the pictures it wrote stay in the unfinished file;
    // the next start gives the video its name, says so once in a box over the window, and
    // removes an unfinished file that holds no picture.
    void killedSeriesRecoveredAtNextStart()
    {
        // The next case starts a program of its own: this one must be gone by then.
        auto ended = qScopeGuard([this] {
            if (m_program && m_program->process.state() != QProcess::NotRunning)
                m_program->endsInOrder();
        });
        // One program at a time: a second one would hand over to the first and leave.
        if (m_program && m_program->process.state() != QProcess::NotRunning)
            QVERIFY(m_program->endsInOrder());
        startProgram(kCamera720);
        showBar(0);
        const int frames = logCount("time-lapse frame ");
        start();
        QTRY_VERIFY_WITH_TIMEOUT(logCount("encode video pts:") >= 3, 120000);
        const qint64 pid = m_program->process.processId();
        m_program->process.kill();
        QVERIFY(m_program->process.waitForFinished(kProgramWaitMs));
        // Every picture logged as written went to the disk before its line.
        const int written = logCount("encode video pts:");
        const int taken = logCount("time-lapse frame ") - frames;
        const QStringList parts = QDir(m_videos).entryList({"*.part"}, QDir::Files | QDir::Hidden);
        QCOMPARE(parts.size(), 1);
        const QString video = m_videos + parts.first().mid(1).section('.', 0, -3);
        QVERIFY2(video.endsWith(".mp4") && !QFileInfo::exists(video), qPrintable(video));
        // An unfinished file of the same writer that holds no picture.
        const QString empty = m_videos + QString(".20200101000000.mp4.%1.part").arg(pid);
        {
            QFile file(empty);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("\0\0\0 ftypisom", 12));
        }

        const int shown = logCount("recovered videos shown: ");
        QVERIFY(shown == 0);
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kCamera720),
                                      usbCameraSettings(QSize(1280, 720), {{"path/video", m_videos}}), &m_window);
        QVERIFY(m_program);
        QTRY_COMPARE_WITH_TIMEOUT(logCount("recovered videos shown: "), 1, 60000);
        QCOMPARE(lastLogValue("recovered videos shown: (.+?)    File:\\("), video);
        // The box: the program's one window besides the main window.
        QRect box;
        QVERIFY(QTest::qWaitFor([&] {
            const QMap<QString, QRect> now = windows();
            for (auto it = now.begin(); it != now.end(); ++it) {
                if (it.key() != m_window && it.value().width() > 1) {
                    box = it.value();
                    return true;
                }
            }
            return false;
        }, 30000));
        if (!qEnvironmentVariableIsEmpty("LUMADESK_SHOTS_DIR"))
            grabScreen().save(qEnvironmentVariable("LUMADESK_SHOTS_DIR") + "/timelapse-recovered.png");
        QVERIFY(kFullScreenWindow.contains(box));
        // OK, its one button, at its bottom right.
        clickAt(QPoint(box.right() - 50, box.bottom() - 24));
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(box.center()), 30000);
        QVERIFY(EventWait::nothingWithin(2000, [&] { return logCount("recovered videos shown: ") > 1; }));

        QCOMPARE(QDir(m_videos).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
        VideoPlay play;
        const QString problem = playsAndSeeks(video, &play);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(play.frames >= written && play.frames <= taken,
                 qPrintable(QString("%1 pictures, %2 written, %3 taken").arg(play.frames).arg(written).arg(taken)));
        QVERIFY(m_program->endsInOrder());
    }

    // A camera lost during a series ends it; the file holds the pictures taken; the camera's
    // message shows, then the saved video's name.
    void cameraLost()
    {
        startProgram(kLostCamera);
        showBar(0);
        const int frames = logCount("time-lapse frame ");
        start();
        waitForFrames(frames + 1);
        QVERIFY(writeFile(m_dir, "unplugged", "").size() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera report: 3"), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("time-lapse message: "), 30000);
        const QString log = logText();
        QVERIFY(log.indexOf("time-lapse stopped after ") > log.indexOf("camera report: 3"));
        const QString file = lastLogValue("time-lapse video written: (.+?)    File:\\(");
        QCOMPARE(lastLogValue("time-lapse message: (.+?)    File:\\("), "Video is saved: " + file);
        const int shots = lastLogValue("time-lapse stopped after (\\d+) shots").toInt();
        QVERIFY(shots >= 1);
        QCOMPARE(probeVideo(file).frames, shots);
        // The bar is idle again: its countdown goes.
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(QPoint(m_bar.center().x(), m_bar.top() - 30)), 10000);

        // A series started without the camera is refused with the camera's message, every time,
        // and leaves no file: nothing runs, no frame fails.
        const QStringList videos = QDir(m_videos).entryList(QDir::Files | QDir::Hidden);
        const QString refused = "time-lapse message: The camera is not available";
        const int started = logCount("time-lapse started: ");
        const int failed = logCount("time-lapse frame failed");
        for (int attempt = 1; attempt <= 2; ++attempt) {
            clickAt(startButton());
            QTRY_COMPARE_WITH_TIMEOUT(logCount("time-lapse not started: no camera picture"), attempt, 30000);
            QTRY_COMPARE_WITH_TIMEOUT(logCount(refused), attempt, 10000);
        }
        QCOMPARE(logCount("time-lapse started: "), started);
        QCOMPARE(logCount("time-lapse frame failed"), failed);
        QCOMPARE(QDir(m_videos).entryList(QDir::Files | QDir::Hidden), videos);
    }
};

QTEST_MAIN(TestTimelapse)
#include "tst_timelapse.moc"
