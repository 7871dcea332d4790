// The run command's demo part (scripts/demo.sh) with no camera attached, as a user runs it: the
// simulated network camera on free loopback ports (the usual ones are taken here), the program
// showing its live picture, and a SIGTERM or SIGINT to the command ending both in order with
// exit code 0. The daily log stays in the user's data folder; the user's own settings are not
// written; the temporary data folder is gone.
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

#include "refusedport.h"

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

class TestDemoRun : public QObject
{
    Q_OBJECT

private slots:
    void stoppedBySignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void stoppedBySignal()
    {
        QFETCH(int, signalNumber);
        if (!QDir("/dev").entryList({"video*"}, QDir::System).isEmpty())
            QSKIP("a camera is attached: the demo would run the program on it");

        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString data = home.filePath("data");
        const QString tmp = home.filePath("tmp");
        QVERIFY(QDir().mkpath(tmp));
        const QString userData = data + "/lumadesk";

        // The simulator's usual ports are taken (by another demo, say); each is left to whoever
        // holds it already. Held bound, not listening: a program of another test that looks for
        // a network camera there meanwhile finds none.
        const RefusedPort control(5324);
        const RefusedPort rtsp(8554);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", data);
        env.insert("TMPDIR", tmp);
        env.remove("LUMADESK_TEST_CAMERAS");
        // One GStreamer plugin registry for every test run, so the simulator starts quickly.
        if (!env.contains("GST_REGISTRY"))
            env.insert("GST_REGISTRY", qEnvironmentVariable("LUMADESK_BUILD_DIR") + "/gst-registry.bin");
        QProcess demo;
        demo.setProcessEnvironment(env);
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(QStringLiteral(LUMADESK_SOURCE_DIR "/scripts/demo.sh"),
                   {qEnvironmentVariable("LUMADESK_BUILD_DIR")});
        QVERIFY(demo.waitForStarted());

        const QString log = userData + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt";
        QTRY_VERIFY_WITH_TIMEOUT(readAll(log).contains("camera report: 0"), 120000);
        QString output = QString::fromUtf8(demo.readAll());
        QVERIFY2(output.contains(log), qPrintable(output));

        // The program and the simulator, both children of the command.
        const QMap<qint64, QString> children = childrenOf(demo.processId());
        // (/proc gives the first 15 characters of a name.)
        const QStringList names = children.values();
        QVERIFY2(names.size() == 2 && names.contains("lumadesk") && names.contains("lumadesk-camera"),
                 qPrintable(names.join(' ')));

        // Its settings, in the temporary data folder, name the ports the simulator took.
        const QStringList demoFolders = QDir(tmp).entryList({"lumadesk-demo.*"}, QDir::Dirs);
        QCOMPARE(demoFolders.size(), 1);
        {
            QSettings ini(tmp + "/" + demoFolders.first() + "/lumadesk/ini/application.ini", QSettings::IniFormat);
            const int controlPort = ini.value("wificamera/controlport").toInt();
            const QUrl url(ini.value("wificamera/rtspurl").toString());
            QVERIFY(controlPort > 0 && controlPort != 5324);
            QCOMPARE(url.host(), QString("127.0.0.1"));
            QVERIFY(url.port() > 0 && url.port() != 8554);
        }

        QCOMPARE(::kill(pid_t(demo.processId()), signalNumber), 0);
        QVERIFY(demo.waitForFinished(60000));
        output += QString::fromUtf8(demo.readAll());
        QVERIFY2(demo.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QCOMPARE(demo.exitCode(), 0);

        for (auto it = children.begin(); it != children.end(); ++it)
            QVERIFY2(!isRunning(it.key(), it.value()), qPrintable(it.value() + " is still running"));
        // The program closed in order, and its log stays where the user keeps logs.
        const QString logText = readAll(log);
        QVERIFY(logText.contains("ImageTansformThread eixt!"));
        QVERIFY(logText.contains("exit rtsp stream"));
        QVERIFY(!QFile::exists(userData + "/ini/application.ini"));
        QVERIFY(QDir(tmp).entryList({"lumadesk-demo.*"}, QDir::Dirs).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDemoRun)
#include "tst_demorun.moc"
