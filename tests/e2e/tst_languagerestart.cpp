// The language change of the settings dialog in the real program on a virtual X server, driven
// with real clicks and keys: Deutsch confirmed with OK writes lang/langid=1031, the program
// closes in order (exit code 0) and a new process of it starts and maps its window within
// seconds although the old one held the single-instance guard, in German with Qt's own texts;
// Cancel changes nothing.
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

#include "eventwait.h"
#include "mainwindowstart.h"
#include "settingsdriver.h"

namespace {

const char* const kCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1280x720
size = 1280x720
fps = 15
scene = plain
colour = #406080
)";

// In the restart box, relative to its top right: its Cancel button.
const QPoint kBoxCancelFromRight(-50, -25);
// How long a restart, had the box's answer asked for one, would take to begin (its log line,
// the process ending).
constexpr int kRestartWouldBeginMs = 1000;

// The process that holds the single-instance lock, from the lock file.
qint64 lockHolder()
{
    QFile lock(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/Lumadesk.lock");
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

bool processRuns(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QString("/proc/%1").arg(pid));
}

QString iniLanguage()
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    return ini.value("lang/langid").toString();
}

} // namespace

class TestLanguageRestart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    qint64 m_restarted = 0;

    // The program started with English, its window mapped and showing the picture.
    std::unique_ptr<ProgramRun> startProgram()
    {
        return startToMainWindow(writeFile(m_dir, "camera.txt", kCamera),
                                 usbCameraSettings(QSize(1280, 720), {{"lang/langid", QString("1033")}}));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        // The restarted program is ended by its id, in order.
        if (processRuns(m_restarted)) {
            kill(pid_t(m_restarted), SIGTERM);
            QVERIFY(QTest::qWaitFor([this] { return !processRuns(m_restarted); }, kProgramWaitMs));
        }
        m_restarted = 0;
    }

    // Cancel: the language, the settings file and the process stay.
    void cancelKeepsEverything()
    {
        std::unique_ptr<ProgramRun> run = startProgram();
        QVERIFY(run);
        const qint64 pid = run->process.processId();
        QString boxId;
        const QRect box = chooseDeutsch(pid, &boxId);
        QVERIFY(!box.isNull());
        clickAt(QPoint(box.right(), box.bottom()) + kBoxCancelFromRight);
        QTRY_VERIFY_WITH_TIMEOUT(otherWindow(pid).isNull(), 10000);
        QVERIFY(!windowOfSize(pid, QSize(650, 450)).isNull());
        QCOMPARE(iniLanguage(), QString("1033"));
        QVERIFY2(EventWait::nothingWithin(kRestartWouldBeginMs,
                                          [&] {
                                              return run->process.state() != QProcess::Running
                                                     || logText().contains("restart:");
                                          }),
                 "Cancel restarted the program");
        QCOMPARE(lockHolder(), pid);

        run->process.terminate();
        QVERIFY(run->process.waitForFinished(kProgramWaitMs));
        QCOMPARE(run->process.exitCode(), 0);
        QCOMPARE(iniLanguage(), QString("1033"));
    }

    // OK: lang/langid=1031 is written, the old process exits 0, a new one holds the guard and
    // maps its window, loading the German language.
    void okRestarts()
    {
        std::unique_ptr<ProgramRun> run = startProgram();
        QVERIFY(run);
        const qint64 pid = run->process.processId();
        QCOMPARE(lockHolder(), pid);
        QString boxId;
        const QRect box = chooseDeutsch(pid, &boxId);
        QVERIFY(!box.isNull());
        QVERIFY(confirmBox(boxId));

        // It may have ended while the box was watched.
        QVERIFY(processEnds(run->process, kProgramWaitMs));
        QCOMPARE(run->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->process.exitCode(), 0);
        QCOMPARE(iniLanguage(), QString("1031"));

        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("restart: started"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT((m_restarted = lockHolder()) != pid && m_restarted != 0, 20000);
        QVERIFY(processRuns(m_restarted));
        QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(m_restarted, QSize(1920, 1080)).isNull(), 180000);
        QVERIFY(logText().contains("1031 " + QFileInfo(qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk").absolutePath()
                                   + "/Lang/1031.qm"));
        // Qt's own texts (file dialogs, standard buttons) come along in the new language.
        QVERIFY(logText().contains("qt translation: de_DE " + QLibraryInfo::location(QLibraryInfo::TranslationsPath)
                                   + "/qt_de.qm"));
        QCOMPARE(iniLanguage(), QString("1031"));
    }
};

QTEST_MAIN(TestLanguageRestart)
#include "tst_languagerestart.moc"
