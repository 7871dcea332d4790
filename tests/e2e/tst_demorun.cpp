// The run command's demo part (scripts/demo.sh) with no camera attached, as a user runs it: the
// simulated network camera on free loopback ports (the usual ones are taken here), the program
// showing its live picture, and a SIGTERM or SIGINT to the command ending both in order with
// exit code 0. The daily log stays in the user's data folder; the user's own settings are not
// written; the temporary data folder is gone. A language change restarts the program inside the
// same run: the new one shows the picture in the new language, and the command's signal ends it.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

#include "programtestsupport.h"
#include "refusedport.h"
#include "screentestsupport.h"
#include "settingsdriver.h"

namespace {

// The processes whose parent is the given one, with their command names.
QMap<qint64, QString> childrenOf(qint64 parent)
{
    QMap<qint64, QString> found;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile status("/proc/" + entry + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        qint64 ppid = -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("PPid:"))
                ppid = line.mid(5).trimmed().toLongLong();
        }
        if (ppid == parent)
            found.insert(pid, name);
    }
    return found;
}

bool isRunning(qint64 pid, const QString& name)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = status.readAll();
    // A zombie has ended; a pid taken again by something else is not ours.
    return text.contains("Name:\t" + name.toUtf8()) && !text.contains("State:\tZ");
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The demo command in a home of its own, with the simulator's usual ports taken.
class DemoRun
{
public:
    DemoRun()
        : data(home.filePath("data"))
        , tmp(home.filePath("tmp"))
        , userData(data + "/lumadesk")
        , log(userData + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt")
    {
        QDir().mkpath(tmp);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", data);
        env.insert("TMPDIR", tmp);
        env.remove("LUMADESK_TEST_CAMERAS");
        // One GStreamer plugin registry for every test run, so the simulator starts quickly.
        if (!env.contains("GST_REGISTRY"))
            env.insert("GST_REGISTRY", qEnvironmentVariable("LUMADESK_BUILD_DIR") + "/gst-registry.bin");
        demo.setProcessEnvironment(env);
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(QStringLiteral(LUMADESK_SOURCE_DIR "/scripts/demo.sh"), {qEnvironmentVariable("LUMADESK_BUILD_DIR")});
    }
    ~DemoRun()
    {
        if (demo.state() != QProcess::NotRunning) {
            ::kill(pid_t(demo.processId()), SIGTERM);
            if (!demo.waitForFinished(kProgramWaitMs))
                demo.kill();
        }
    }

    QString logText() const { return readAll(log); }

    // The demo's temporary data folders.
    QStringList demoFolders() const { return QDir(tmp).entryList({"lumadesk-demo.*"}, QDir::Dirs); }

    // The program the command runs now (its child "lumadesk"), 0 when none.
    qint64 program() const
    {
        const QMap<qint64, QString> children = childrenOf(demo.processId());
        for (auto it = children.begin(); it != children.end(); ++it)
            if (it.value() == QLatin1String("lumadesk") && isRunning(it.key(), it.value()))
                return it.key();
        return 0;
    }

    // SIGTERM or SIGINT to the command: it ends with exit code 0 and leaves no temporary folder.
    void stop(int signalNumber)
    {
        QCOMPARE(::kill(pid_t(demo.processId()), signalNumber), 0);
        QVERIFY(demo.waitForFinished(kProgramWaitMs));
        output += QString::fromUtf8(demo.readAll());
        QVERIFY2(demo.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QCOMPARE(demo.exitCode(), 0);
        QVERIFY2(demoFolders().isEmpty(), qPrintable(demoFolders().join(' ')));
    }

    // The simulator's usual ports are taken (by another demo, say); each is left to whoever
    // holds it already. Held bound, not listening: a program of another test that looks for
    // a network camera there meanwhile finds none.
    const RefusedPort control{5324};
    const RefusedPort rtsp{8554};
    QTemporaryDir home;
    const QString data;
    const QString tmp;
    const QString userData;
    const QString log;
    QProcess demo;
    QString output;
};

class TestDemoRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!QDir("/dev").entryList({"video*"}, QDir::System).isEmpty())
            QSKIP("a camera is attached: the demo would run the program on it");
    }

    void stoppedBySignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void stoppedBySignal()
    {
        QFETCH(int, signalNumber);
        DemoRun run;
        QVERIFY(run.demo.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(run.logText().contains("camera report: 0"), 120000);
        run.output = QString::fromUtf8(run.demo.readAll());
        QVERIFY2(run.output.contains(run.log), qPrintable(run.output));

        // The program and the simulator, both children of the command.
        const QMap<qint64, QString> children = childrenOf(run.demo.processId());
        // (/proc gives the first 15 characters of a name.)
        const QStringList names = children.values();
        QVERIFY2(names.size() == 2 && names.contains("lumadesk") && names.contains("lumadesk-camera"),
                 qPrintable(names.join(' ')));

        // Its settings, in the temporary data folder, name the ports the simulator took.
        const QStringList demoFolders = run.demoFolders();
        QCOMPARE(demoFolders.size(), 1);
        {
            QSettings ini(run.tmp + "/" + demoFolders.first() + "/lumadesk/ini/application.ini", QSettings::IniFormat);
            const int controlPort = ini.value("wificamera/controlport").toInt();
            const QUrl url(ini.value("wificamera/rtspurl").toString());
            QVERIFY(controlPort > 0 && controlPort != 5324);
            QCOMPARE(url.host(), QString("127.0.0.1"));
            QVERIFY(url.port() > 0 && url.port() != 8554);
        }

        run.stop(signalNumber);
        if (QTest::currentTestFailed())
            return;
        for (auto it = children.begin(); it != children.end(); ++it)
            QVERIFY2(!isRunning(it.key(), it.value()), qPrintable(it.value() + " is still running"));
        // The program closed in order, and its log stays where the user keeps logs.
        const QString logText = run.logText();
        QVERIFY(logText.contains("ImageTansformThread eixt!"));
        QVERIFY(logText.contains("exit rtsp stream"));
        QVERIFY(!QFile::exists(run.userData + "/ini/application.ini"));
    }

    // Deutsch chosen in the settings dialog and confirmed: the program ends and the command
    // starts it again, in German, on the same simulator and temporary settings; the command's
    // SIGTERM then reaches the new program and ends the run in order.
    void languageChangeKeepsTheDemo()
    {
        DemoRun run;
        QVERIFY(run.demo.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(run.logText().contains("camera report: 0"), 120000);
        const qint64 first = run.program();
        QVERIFY(first > 0);
        const QMap<qint64, QString> children = childrenOf(run.demo.processId());
        const qint64 simulator = children.key("lumadesk-camera");
        QVERIFY(simulator > 0);
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(first, kMainWindowSize, &window).isNull(), 60000);

        // Qt shows tooltips in the active window only.
        const auto tipInWindow = [](qint64 pid, const QString& window) {
            xdotool({"windowfocus", window});
            QImage screen;
            if (!QTest::qWaitFor([&] { return xdotool({"getwindowfocus", "-f"}) == window; }, 10000))
                return QImage();
            const QRect tip = tipOf(pid, kPhotoModeButton, &screen);
            return tip.isNull() ? QImage() : screen.copy(tip);
        };
        const QImage englishTip = tipInWindow(first, window);
        QVERIFY(!englishTip.isNull());

        QString boxId;
        QVERIFY(!chooseDeutsch(first, &boxId).isNull());
        QVERIFY(confirmBox(boxId));

        // The first program ends; the command runs a new one, and the simulator still runs.
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(first, "lumadesk"), kProgramWaitMs);
        qint64 second = 0;
        QTRY_VERIFY_WITH_TIMEOUT((second = run.program()) > 0 && second != first, kProgramWaitMs);
        QCOMPARE(run.demo.state(), QProcess::Running);
        QVERIFY(isRunning(simulator, "lumadesk-camera"));
        QVERIFY(run.logText().contains("restart: by the caller, exit code "));
        QVERIFY(!run.logText().contains("restart: started"));
        QCOMPARE(run.demoFolders().size(), 1);
        {
            QSettings ini(run.tmp + "/" + run.demoFolders().first() + "/lumadesk/ini/application.ini",
                          QSettings::IniFormat);
            QCOMPARE(ini.value("lang/langid").toString(), QString("1031"));
            QVERIFY(ini.value("wificamera/rtspurl").toString().startsWith("rtsp://admin:admin@127.0.0.1:"));
        }

        // The new program shows the simulator's picture, in German.
        QTRY_COMPARE_WITH_TIMEOUT(run.logText().count("camera report: 0"), 2, kProgramWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(second, kMainWindowSize, &window).isNull(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(pictureOnScreen(grabScreen()).width() > 800, 60000);
        const QString qm = QFileInfo(qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk").absolutePath()
                           + "/Lang/1031.qm";
        QVERIFY(run.logText().contains("1031 " + qm + " true"));
        const QImage germanTip = tipInWindow(second, window);
        QVERIFY(!germanTip.isNull());
        QVERIFY(germanTip != englishTip);

        run.stop(SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!isRunning(second, "lumadesk"));
        QVERIFY(!isRunning(simulator, "lumadesk-camera"));
        QCOMPARE(run.logText().count("exit rtsp stream"), 2);
    }
};

QTEST_MAIN(TestDemoRun)
#include "tst_demorun.moc"
