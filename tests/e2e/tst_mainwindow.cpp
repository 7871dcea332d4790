// The real program on a virtual X server (1920 x 1080), used as a user would: with a synthetic
// USB camera or the simulated network camera the window stays unmapped until the camera is
// ready, then shows maximised with the live picture, which keeps changing; Space saves a
// picture; SIGTERM closes it in order with every setting written. Without any camera the
// no-device box shows, and its OK ends the program. A toast shown over the window never takes
// the keyboard from it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "focuswindowmanager.h"
#include "mainwindowstart.h"
#include "refusedport.h"
#include "platform/syntheticcameras.h"
#include "wifirtsptestsupport.h"

namespace {

// Opens slowly enough that a busy machine still grabs the screen before the camera is ready.
const char* const kSlowCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1280x720
size = 1280x720
fps = 30
open = slow 10000
)";

// How many sampled pixels differ between two pictures inside a rectangle.
int differingSamples(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// The frame number a synthetic camera drew into the picture shown on the screen, or -1.
int frameOnScreen(const QImage& screen, const QSize& cameraSize)
{
    const QImage picture =
        screen.copy(pictureOnScreen(screen)).scaled(cameraSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int number = -1;
    return syntheticFrameCode(picture, &number, nullptr) ? number : -1;
}

// Offers 1920 x 1080 but refuses it when set: the program opens it at 1280 x 720 and tells the
// user so in a toast.
const char* const kRefusingCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1920x1080 1280x720
size = 1280x720
fps = 30
refuse = 1920x1080
)";

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    CameraSim m_sim;
    bool m_simRunning = false;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile(m_dir, "slow.txt", kSlowCamera);
        writeFile(m_dir, "none.txt", "# no cameras\n");
        writeFile(m_dir, "refusing.txt", kRefusingCamera);
        m_simRunning = m_sim.start({"--stream-size", "1280x720"});
    }

    void cleanupTestCase() { m_sim.stop(); }

    void liveWindow_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("synthetic usb camera") << false << QSize(1280, 720);
        QTest::newRow("network camera simulator") << true << QSize(1280, 720);
    }

    void liveWindow()
    {
        QFETCH(bool, network);
        QFETCH(QSize, pictureSize);

        const QString photos = m_dir.filePath(QString("photos-%1/").arg(network));
        QMap<QString, QVariant> settings{{"path/photo", photos},
                                         {"cameraresolution/width", 1280},
                                         {"cameraresolution/height", 720}};
        if (network) {
            QVERIFY2(m_simRunning, "the simulated camera did not start");
            settings.insert("wificamera/rtspurl", m_sim.url());
            settings.insert("wificamera/controlport", m_sim.controlPort());
        } else {
            settings.insert("wificamera/rtspurl", QString(""));  // no network camera is probed
        }
        ProgramRun program(m_dir.filePath(network ? "none.txt" : "slow.txt"), settings);
        QVERIFY(program.process.waitForStarted());

        if (!network) {
            // Built but not mapped while the camera is still opening: the look at the windows and
            // the screen counts when the camera's report (logged before the window shows) had not
            // come by its end.
            QTRY_VERIFY_WITH_TIMEOUT(logText().contains("Windows MainFrame used!"), kProgramWaitMs);
            const QMap<QString, QRect> mapped = programWindows(program.process.processId(), Notices::Included);
            const QImage hidden = grabScreen();
            QVERIFY2(!logText().contains("camera report: 0"), "the camera was ready before the look ended");
            QVERIFY(!hidden.isNull());
            QVERIFY(hidden.pixelColor(kBoardGreyProbe) != kBoardGrey);
            QVERIFY(mapped.isEmpty());
        }
        QVERIFY2(QTest::qWaitFor([] { return logText().contains("camera report: 0"); }, kProgramWaitMs),
                 qPrintable(logText().right(4000)));

        // Shown over the whole screen: the board's grey and the picture; the picture moves. The
        // window is the user's only one: the notice of the first fit's zoom may stand over it.
        const qint64 pid = program.process.processId();
        QTRY_VERIFY_WITH_TIMEOUT(grabScreen().pixelColor(kBoardGreyProbe) == kBoardGrey, kProgramWaitMs);
        const QMap<QString, QRect> windows = programWindows(pid);
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), kFullScreenWindow);
        const QString window = windows.firstKey();
        // The pictures compared are of the window alone, once its first picture is drawn.
        QVERIFY(noticesGone(pid));
        const QRect picture(400, 200, 1100, 600);
        QImage first;
        int firstFrame = -1;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         first = grabScreen();
                         if (network)
                             return pictureOnScreen(first).width() > 1500;
                         return (firstFrame = frameOnScreen(first, pictureSize)) >= 0;
                     },
                     60000),
                 "no camera picture on the screen");
        // Grabbed again until the picture has moved: by more than five frames of the camera's.
        QImage second;
        const bool moved = QTest::qWaitFor(
            [&] {
                second = grabScreen();
                return differingSamples(first, second, picture) > 50
                       && (network || frameOnScreen(second, pictureSize) > firstFrame + 5);
            },
            60000);
        QVERIFY2(differingSamples(first, second, picture) > 50, "the live picture does not change");
        // The picture fills the board's area between the bars, keeping the camera's aspect.
        const QRect shown = pictureOnScreen(second);
        QVERIFY2(shown.width() > 1500 && qAbs(shown.width() * 720 - shown.height() * 1280) < 1280 * 8,
                 qPrintable(QString("%1x%2").arg(shown.width()).arg(shown.height())));
        if (!network) {
            // The frame counter drawn by the camera moved on.
            const int after = frameOnScreen(second, pictureSize);
            QVERIFY2(moved && after > firstFrame + 5, qPrintable(QString("frames %1, %2").arg(firstFrame).arg(after)));
        }

        // Space saves the picture at the camera's size into the picture folder.
        xdotool({"windowfocus", window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), window, 10000);
        xdotool({"key", "space"});
        // Read once the program announces it, and whole at once.
        QTRY_COMPARE_WITH_TIMEOUT(savedCaptures().size(), 1, 60000);
        const QString saved = savedCaptures().first();
        QVERIFY2(saved.startsWith(photos) && saved.endsWith(".jpeg"), qPrintable(saved));
        QCOMPARE(QDir(photos).entryList(QDir::Files), QStringList{QFileInfo(saved).fileName()});
        QCOMPARE(QImage(saved).size(), pictureSize);

        program.process.terminate();
        QVERIFY2(program.process.waitForFinished(kProgramWaitMs), qPrintable(logText().right(3000)));
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 0);
        QVERIFY(logText().contains("ImageTansformThread eixt!"));

        // The orderly close wrote every setting.
        QSettings ini(iniPath(), QSettings::IniFormat);
        QStringList keys = ini.allKeys();
        keys.removeAll("wificamera/rtspurl");
        keys.removeAll("wificamera/controlport");
        QCOMPARE(keys.size(), 20);
        QCOMPARE(ini.value("path/photo").toString(), photos);
        QCOMPARE(ini.value("lang/langid").toString(), QString("1033"));
    }

    // No USB camera and no network camera: the no-device box over an unmapped window; OK ends
    // the program with 0 and writes no settings.
    void noCameraBox()
    {
        // A network camera address at which nothing answers, held for the whole test.
        RefusedPort control;
        RefusedPort stream;
        ProgramRun program(m_dir.filePath("none.txt"),
                           {{"wificamera/controlport", control.port()},
                            {"wificamera/rtspurl", QString("rtsp://a:b@127.0.0.1:%1/stream/main").arg(stream.port())}});
        QVERIFY(program.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera index == -1."), kProgramWaitMs);
        QMap<QString, QRect> windows;
        QTRY_VERIFY_WITH_TIMEOUT((windows = programWindows(program.process.processId()), windows.size() == 1), 20000);
        const QRect box = windows.first();
        QVERIFY2(box.width() < 800 && box.height() < 500, "the main window was shown");
        // The box stands in the middle of the screen, and the board's grey is nowhere.
        QVERIFY(qAbs(box.center().x() - 960) < 100 && qAbs(box.center().y() - 540) < 100);
        const QImage screen = grabScreen();
        QVERIFY(screen.pixelColor(kBoardGreyProbe) != kBoardGrey);

        // OK sits in the box's bottom-right corner.
        QCOMPARE(program.process.state(), QProcess::Running);
        xdotool({"mousemove", QString::number(box.right() - 50), QString::number(box.bottom() - 25), "click", "1"});
        QVERIFY2(program.process.waitForFinished(kProgramWaitMs), qPrintable(logText().right(3000)));
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 0);
        QVERIFY(logText().contains("not find device quit app."));
        QVERIFY(!QSettings(iniPath(), QSettings::IniFormat).contains("pencil/thickness"));
    }

    // Under a window manager that gives the keyboard to every window mapped that accepts it, as
    // desktops do: the toast about the refused size is never given the keyboard, and Space, typed
    // while the toast is on screen over the live window, saves a picture. The toast's text wraps
    // at the toast's full width; the window is named after the program.
    void toastLeavesKeyboardAlone()
    {
        FocusWindowManager wm;
        QVERIFY2(wm.start(), qPrintable(wm.error()));
        // The toast lasts two seconds from before the window shows: a machine too busy to show
        // the window within that time gets another try.
        bool spaceWhileToastShown = false;
        for (int attempt = 1; attempt <= 5 && !spaceWhileToastShown; ++attempt) {
            const QString photos = m_dir.filePath(QString("photos-toast-%1/").arg(attempt));
            ProgramRun program(m_dir.filePath("refusing.txt"), {{"path/photo", photos},
                                                              {"cameraresolution/width", 1920},
                                                              {"cameraresolution/height", 1080},
                                                              {"wificamera/rtspurl", QString("")}});
            const int firstEvent = wm.events().size();
            QVERIFY(program.process.waitForStarted());
            const qint64 pid = program.process.processId();

            // Space goes out the moment the manager has given a window the keyboard: the toast
            // never takes it, so that is the main window.
            auto firstFocused = [&wm, firstEvent] {
                const QList<FocusWindowManager::Event> events = wm.events();
                for (int i = firstEvent; i < events.size(); ++i)
                    if (events[i].kind == FocusWindowManager::Focused)
                        return events[i].window;
                return quint32(0);
            };
            quint32 focused = 0;
            QTRY_VERIFY_WITH_TIMEOUT((focused = firstFocused()) != 0, kProgramWaitMs);
            xdotool({"key", "space"});
            // The program's other window: the toast, mapped before the main window.
            quint32 toast = 0;
            const QList<FocusWindowManager::Event> events = wm.events();
            for (int i = firstEvent; i < events.size() && !toast; ++i)
                if (events[i].kind == FocusWindowManager::Mapped && events[i].window != focused)
                    toast = events[i].window;
            spaceWhileToastShown = toast && wm.isMapped(toast);

            QMap<QString, QRect> windows;
            QTRY_VERIFY_WITH_TIMEOUT(
                (windows = programWindows(pid, Notices::Included), !windows.key(kFullScreenWindow).isEmpty()),
                kProgramWaitMs);
            const quint32 mainWindow = windows.key(kFullScreenWindow).toUInt();
            QCOMPARE(focused, mainWindow);

            QTRY_COMPARE_WITH_TIMEOUT(savedCaptures().size(), 1, 60000);
            QVERIFY(savedCaptures().first().startsWith(photos));
            QVERIFY2(toast, "no toast was shown");
            QVERIFY2(wm.firstTime(FocusWindowManager::Focused, toast) < 0, "the toast was given the keyboard");
            QVERIFY(wm.firstTime(FocusWindowManager::Focused, mainWindow) >= 0);
            // Shown with the main window, the toast is as wide as its wrapping allows.
            for (auto it = windows.begin(); it != windows.end(); ++it)
                if (it.key().toUInt() == toast)
                    QVERIFY2(it.value().width() >= 500, qPrintable(QString::number(it.value().width())));
            QCOMPARE(xdotool({"getwindowname", QString::number(mainWindow)}), QString("Norvalt Lumadesk"));

            program.process.terminate();
            QVERIFY2(program.process.waitForFinished(kProgramWaitMs), qPrintable(logText().right(3000)));
            QCOMPARE(program.process.exitCode(), 0);
        }
        QVERIFY2(spaceWhileToastShown, "the toast was gone before the window showed, five times");
    }
};

QTEST_GUILESS_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
