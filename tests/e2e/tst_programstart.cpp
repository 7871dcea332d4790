// The real program on a virtual X server: it starts on a synthetic USB camera, or with no USB
// camera on the simulated network camera, reports the camera ready, keeps running, and on
// SIGTERM closes in order: camera stopped, settings written, exit code 0. Also a SIGTERM during
// the start-up, and one while the no-device box waits, and a start with a FIFO in place of the
// settings file or of the day's log.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "eventwait.h"
#include "processend.h"
#include "programtestsupport.h"
#include "refusedport.h"
#include "specialfiles.h"
#include "wifirtsptestsupport.h"

namespace {

// Longer than the start-up's settle (a second of events before the program's own loop), which
// would end a program that had found no camera.
constexpr int kPastSettleMs = 1500;

const char* const kOneCamera = R"(
[camera]
name = Desk Visualizer
path = /dev/v4l/by-id/usb-Desk_Visualizer-video-index0
sizes = 1920x1080 1280x720 640x480
size = 640x480
fps = 30
brightness = -64 64 0
contrast = 0 95 32
saturation = 0 100 64
)";

} // namespace

class TestProgramStart : public QObject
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
        writeFile(m_dir, "one.txt", kOneCamera);
        writeFile(m_dir, "none.txt", "# no cameras\n");
        m_simRunning = m_sim.start();
    }

    void cleanupTestCase() { m_sim.stop(); }

    void startAndClose_data()
    {
        QTest::addColumn<QString>("cameras");
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("streamReachable");
        QTest::addColumn<QString>("signalAfter"); // the log line after which SIGTERM is sent
        QTest::addColumn<QString>("logLine");     // a line the run must have written
        QTest::newRow("synthetic usb camera") << "one.txt" << false << true << "camera report: 0"
                                              << "opencv camera thread exit finished!";
        QTest::newRow("network camera simulator") << "none.txt" << true << true << "camera report: 0"
                                                  << "exit rtsp stream";
        // Still in the start-up settle: the close waits for the event loop.
        QTest::newRow("signal while starting") << "one.txt" << false << true << "Windows MainFrame used!"
                                               << "opencv camera thread exit finished!";
        // The control port answers, the stream does not: SIGTERM ends the no-device box, and the
        // program ends as after its OK.
        QTest::newRow("network stream unreachable") << "none.txt" << true << false << "camera report: 1"
                                                    << "not find device quit app.";
    }

    void startAndClose()
    {
        QFETCH(QString, cameras);
        QFETCH(bool, network);
        QFETCH(bool, streamReachable);
        QFETCH(QString, signalAfter);
        QFETCH(QString, logLine);

        // A stream port at which nothing answers, held for the whole run.
        RefusedPort refused;
        QString url = network ? m_sim.url() : QStringLiteral("rtsp://admin:admin@127.0.0.1/stream/main");
        if (!streamReachable)
            url = QStringLiteral("rtsp://%1:%2@127.0.0.1:%3/stream/main").arg(m_sim.user, m_sim.password).arg(refused.port());
        QMap<QString, QVariant> settings{{"cameraresolution/width", 1280}, {"cameraresolution/height", 720}};
        if (network) {
            QVERIFY2(m_simRunning, "the simulated camera did not start");
            settings.insert("wificamera/rtspurl", url);
            settings.insert("wificamera/controlport", m_sim.controlPort());
        } else {
            settings.insert("wificamera/rtspurl", QString(""));  // no network camera is probed
        }
        ProgramRun run(m_dir.filePath(cameras), settings);
        QProcess& program = run.process;
        QVERIFY(program.waitForStarted(10000));

        QTRY_VERIFY_WITH_TIMEOUT(logText().contains(signalAfter), kProgramWaitMs);
        const QString log = logText();
        if (signalAfter.startsWith("camera report")) {
            QVERIFY(log.contains(network ? "open wifi device." : "open-->success"));
            QVERIFY(!log.contains("not find device quit app."));
            // Past the start-up settle it still runs: the event loop (or the no-device box) holds it.
            QVERIFY2(EventWait::nothingWithin(kPastSettleMs, [&] { return program.state() != QProcess::Running; }),
                     qPrintable(logText().right(3000)));
        }

        program.terminate();
        QVERIFY2(program.waitForFinished(kProgramWaitMs), qPrintable(logText().right(3000)));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QString closing = logText();
        QVERIFY2(closing.contains(logLine), qPrintable(closing));
        QVERIFY(closing.contains("ImageTansformThread eixt!"));

        QSettings ini(iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("lang/langid").toString(), QStringLiteral("1033"));
        // The stored size went back through the settings; the stream address is never written.
        if (!network)
            QCOMPARE(QSize(ini.value("cameraresolution/width").toInt(), ini.value("cameraresolution/height").toInt()),
                     QSize(1280, 720));
        QCOMPARE(ini.value("wificamera/rtspurl").toString(), network ? url : QString());
        // The pen pop-ups write the pen back once the camera opens, before a stream can fail;
        // the orderly close wrote every setting; the no-device end writes none.
        QCOMPARE(ini.value("pencil/thickness").toInt(), 5);
        QCOMPARE(ini.contains("other/freecapture_w"), streamReachable);
    }

    // A camera that plays a clip offers the clip's size alone: with no size stored yet it opens
    // at that size, with no refusal (no "Resolution settings failed" toast), and keeps it.
    // A FIFO where the program reads or writes a file of its own (nothing at its other end) would
    // hold the start for ever, and SIGTERM with it: the program starts without it, leaves it as it
    // is, and ends in order.
    void fifoInPlaceOfAFile_data()
    {
        QTest::addColumn<QString>("file"); // in the data folder
        QTest::newRow("settings file") << "ini/application.ini";
        QTest::newRow("today's log") << "other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt";
    }

    void fifoInPlaceOfAFile()
    {
        QFETCH(QString, file);
        const QString path = dataFolder() + "/" + file;
        const bool settingsFifo = file.startsWith("ini/");
        const auto iniText = [] {
            QFile ini(iniPath());
            return ini.open(QIODevice::ReadOnly) ? QString::fromUtf8(ini.readAll()) : QString();
        };
        bool made = false;
        ProgramRun run(m_dir.filePath("one.txt"), {{"wificamera/rtspurl", QString("")}}, QProcessEnvironment(),
                       QProcess::ForwardedChannels, [&] {
                           QDir().mkpath(QFileInfo(path).path());
                           QFile::remove(path);
                           made = SpecialFiles::make("fifo", path);
                       });
        QVERIFY(made);
        QVERIFY(run.process.waitForStarted(10000));
        if (settingsFifo) {
            QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera report: 0"), kProgramWaitMs);
            QVERIFY2(logText().contains("settings file is no regular file, defaults used, nothing written: " + path),
                     qPrintable(logText().right(3000)));
        } else {
            // No log: the pen settings, written once the camera opens, tell that it started.
            QTRY_VERIFY_WITH_TIMEOUT(iniText().contains("thickness="), kProgramWaitMs);
        }

        QVERIFY(run.endsInOrder());
        QCOMPARE(SpecialFiles::kindAt(path), QString("fifo"));
        if (settingsFifo)
            QVERIFY2(logText().contains("settings file could not be written: " + path), qPrintable(logText().right(3000)));
        else
            QVERIFY2(iniText().contains("freecapture_w="), qPrintable(iniText())); // the close wrote the settings
    }

    void clipCameraOpensAtItsOwnSize()
    {
        const QString clip = m_dir.filePath("clip.avi");
        QProcess encode;
        encode.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=30",
                                "-t", "2", "-c:v", "mjpeg", clip});
        QVERIFY(encode.waitForFinished(120000));
        QCOMPARE(encode.exitCode(), 0);
        const QString cameras =
            writeFile(m_dir, "clip.txt", QString("[camera]\nname = Clip\nsource = %1\nfps = 30\n").arg(clip).toUtf8());

        ProgramRun run(cameras, {{"wificamera/rtspurl", QString("")}});
        QVERIFY(run.process.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera report: 0"), kProgramWaitMs);
        QVERIFY2(!logText().contains("camera report: 2"), qPrintable(logText().right(3000)));
        QVERIFY(run.endsInOrder());
        QSettings ini(iniPath(), QSettings::IniFormat);
        QCOMPARE(QSize(ini.value("cameraresolution/width").toInt(), ini.value("cameraresolution/height").toInt()),
                 QSize(640, 360));
    }

    // The X connection breaking ends the program through exit() while the camera thread still
    // runs: no sanitizer report, and no hang.
    void xServerLossEndsCleanly()
    {
        QProcess xvfb;
        xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
        QVERIFY(xvfb.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine() || xvfb.state() != QProcess::Running, 30000);
        const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
        QVERIFY2(!display.isEmpty(), "Xvfb gave no display number");

        QProcessEnvironment env;
        env.insert("DISPLAY", ":" + display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        ProgramRun run(m_dir.filePath("one.txt"), {{"wificamera/rtspurl", QString("")}}, env,
                       QProcess::SeparateChannels);
        QProcess& program = run.process;
        QVERIFY(program.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera report: 0"), kProgramWaitMs);

        xvfb.terminate();
        QVERIFY(xvfb.waitForFinished(20000));
        QVERIFY2(processEnds(program, kProgramWaitMs), qPrintable(logText().right(3000)));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(!errors.contains("ERROR: AddressSanitizer"), qPrintable(errors));
        QVERIFY2(!errors.contains("runtime error:"), qPrintable(errors));
        QVERIFY2(!errors.contains("ThreadSanitizer"), qPrintable(errors));
    }
};

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
