// The real Kinoscribe under Xvfb against a control server of the test's own: the link's codes
// and commands, the written file (H.264 of the region, its pixels, its length without the pause,
// played and sought from its start to its end), the region fitted to the screen, the endings that
// still leave a playable file, the failures that leave none and say why, a disk that fills (under
// a changing or a still picture, told soon) that leaves the file's whole part playable under its
// name in every container, the kills that leave no broken file under the final name and what was
// flushed recoverable, the capture that fails in the middle, and a recorder held up for several
// frame periods that still has a picture in every slot.
#include "recorderrun.h"
#include "refusedport.h"
#include "disklimits.h"
#include "videoplay.h"

#include "ffmpeg/partfilerecovery.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace {

const QColor kWindowColour(40, 160, 220);
// Tolerance of one channel after the round trip through YUV 4:2:0 and H.264.
constexpr int kColourTolerance = 16;

QStringList regionArguments(const QString& path, const QRect& region, const QString& firstStart = "1")
{
    return {path, QString::number(region.x()), QString::number(region.y()), QString::number(region.width()),
            QString::number(region.height()), firstStart};
}

// Every frame of the file shows the colour.
void verifyFramesShowColour(const QString& path, int width, int height)
{
    const QList<QImage> frames = decodeFrames(path, width, height);
    QVERIFY2(!frames.isEmpty(), "no frame decoded");
    for (int i = 0; i < frames.size(); ++i) {
        const int difference = worstDifference(frames.at(i), kWindowColour);
        QVERIFY2(difference <= kColourTolerance,
                 qPrintable(QString("frame %1 differs from the window by %2").arg(i).arg(difference)));
    }
}

// Waits until the MP4 file holds the index of its fragments, which the muxer writes when the file
// is finished.
bool waitForFinishedMp4(const QString& path, int timeoutMs)
{
    return QTest::qWaitFor([&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("mfra");
    }, timeoutMs);
}

// The payload "6;<milliseconds>;<reason>;<path>" of a recording kept in part.
struct KeptPayload
{
    bool ok = false;
    qint64 ms = 0;
    QByteArray reason;
    QByteArray path;
};

KeptPayload keptPayload(const QByteArray& payload)
{
    KeptPayload kept;
    const QList<QByteArray> fields = payload.split(';');
    if (fields.size() < 4 || fields.at(0) != "6")
        return kept;
    kept.ms = fields.at(1).toLongLong(&kept.ok);
    kept.reason = fields.at(2);
    kept.path = payload.mid(fields.at(0).size() + fields.at(1).size() + fields.at(2).size() + 3);
    return kept;
}

} // namespace

class TestKinoscribe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordsPausesAndStops();
    void containers_data();
    void containers();
    void regionFittedToScreen_data();
    void regionFittedToScreen();
    void endingsLeavePlayableFile_data();
    void endingsLeavePlayableFile();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void fullDisk_data();
    void fullDisk();
    void nameTakenMeanwhile();
    void stillPictureOnFillingDisk();
    void noControlLink();
    void killedLeavesNoBrokenFile_data();
    void killedLeavesNoBrokenFile();
    void captureFailsWhileRecording();
    void heldUpRecorderFillsEverySlot();

private:
    QTemporaryDir m_dir;
    // Away from the pointer, which Xvfb keeps in the middle of the screen.
    const QRect m_region {100, 80, 160, 120};
};

void TestKinoscribe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(kinoscribeProgram()), qPrintable(kinoscribeProgram()));
}

// The main path: "0", then "2" soon after; pause and resume with the program's exact bytes; the
// stop gives "1;<path as given>" and exit 0; the file is H.264 of the region and leaves out the
// paused time.
void TestKinoscribe::recordsPausesAndStops()
{
    ColourWindow window(m_region.adjusted(-20, -20, 20, 20), kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    // A path with a space and non-ASCII letters comes back byte for byte.
    const QString path = m_dir.filePath("rec ording ä.mp4");
    RecorderRun run;
    run.start(regionArguments(path, m_region));
    QVERIFY(run.waitForPayloads(1, 20000));
    QElapsedTimer sinceConnected;
    sinceConnected.start();
    QCOMPARE(run.payloads().first(), QByteArray("0"));
    QVERIFY(run.waitForPayloads(2, 10000));
    QVERIFY2(sinceConnected.elapsed() < 2000, qPrintable(QString::number(sinceConnected.elapsed())));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));

    // Spans of recording and of the pause, measured here: the file's length is held to them.
    QElapsedTimer recording;
    recording.start();
    QTest::qWait(1500);
    run.sendRaw(commandBytes('2'));
    qint64 recorded = recording.elapsed();
    QTest::qWait(2000);
    run.sendRaw(QByteArray("KVPL8\0\0\0", 8) + "9END"); // unknown: ignored
    recording.restart();
    run.sendRaw(commandBytes('3'));
    QTest::qWait(1500);
    recorded += recording.elapsed();
    run.sendRaw(commandBytes('1'));

    QVERIFY(run.waitForPayloads(3, 20000));
    QCOMPARE(run.payloads().at(2), QByteArray("1;") + path.toLocal8Bit());
    QCOMPARE(run.payloads().size(), 3);
    QVERIFY(run.waitForExit(20000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY(run.process().readAllStandardOutput().isEmpty());
    QVERIFY(run.process().readAllStandardError().isEmpty());

    const VideoFacts facts = probeVideo(path);
    QVERIFY(facts.readable);
    QCOMPARE(facts.codec, QString("h264"));
    QCOMPARE(facts.pixelFormat, QString("yuv420p"));
    QCOMPARE(facts.width, m_region.width());
    QCOMPARE(facts.height, m_region.height());
    QCOMPARE(facts.frameRate, QString("20/1"));
    QVERIFY2(qAbs(facts.duration - recorded / 1000.0) <= 0.5,
             qPrintable(QString("duration %1 s, recorded %2 ms").arg(facts.duration).arg(recorded)));
    verifyFramesShowColour(path, facts.width, facts.height);
    const QString problem = playsAndSeeks(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // No log unless asked for.
    QVERIFY(!QFile::exists(path + ".log"));
}

void TestKinoscribe::containers_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("formatName");
    QTest::newRow("mp4") << "c.mp4" << "mov,mp4,m4a,3gp,3g2,mj2";
    QTest::newRow("mov") << "c.mov" << "mov,mp4,m4a,3gp,3g2,mj2";
    QTest::newRow("flv") << "c.flv" << "flv";
    QTest::newRow("avi") << "c.avi" << "avi";
    QTest::newRow("upper-case MP4") << "C.MP4" << "mov,mp4,m4a,3gp,3g2,mj2";
}

// The extension chooses the container; each holds H.264 of the region; the optional log lies
// beside the output.
void TestKinoscribe::containers()
{
    QFETCH(QString, fileName);
    QFETCH(QString, formatName);
    ColourWindow window(m_region.adjusted(-20, -20, 20, 20), kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    const QString path = m_dir.filePath(fileName);
    RecorderRun run;
    run.start(regionArguments(path, m_region, "0"), {{"KINOSCRIBE_LOG", "1"}});
    QVERIFY(run.waitForPayloads(2, 20000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    QTest::qWait(500); // a span of recording ("2" came with the first frame)
    run.sendRaw(commandBytes('1'));
    QVERIFY(run.waitForPayloads(3, 20000));
    QCOMPARE(run.payloads().at(2), QByteArray("1;") + path.toLocal8Bit());
    QVERIFY(run.waitForExit(20000));
    QCOMPARE(run.process().exitCode(), 0);

    const VideoFacts facts = probeVideo(path);
    QVERIFY(facts.readable);
    QCOMPARE(facts.formatName, formatName);
    QCOMPARE(facts.codec, QString("h264"));
    QCOMPARE(QSize(facts.width, facts.height), m_region.size());
    verifyFramesShowColour(path, facts.width, facts.height);
    const QString problem = playsAndSeeks(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QFile log(path + ".log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("first start 0"));
}

void TestKinoscribe::regionFittedToScreen_data()
{
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("recorded");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Odd sizes over the right and bottom edges: made even and moved back inside.
    QTest::newRow("bottom right, odd") << QRect(screen.width() - 30, screen.height() - 20, 41, 31)
                                       << QRect(screen.width() - 40, screen.height() - 30, 40, 30);
    // Before the left and top edges.
    QTest::newRow("top left, odd") << QRect(-7, -5, 33, 25) << QRect(0, 0, 32, 24);
}

void TestKinoscribe::regionFittedToScreen()
{
    QFETCH(QRect, asked);
    QFETCH(QRect, recorded);
    // The window covers exactly what is to be recorded: a region left where it was asked would
    // take in the screen beyond it or fail to open.
    ColourWindow window(recorded, kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    const QString path = m_dir.filePath(QString("edge-%1.mp4").arg(QTest::currentDataTag()).replace(' ', '_'));
    RecorderRun run;
    run.start(regionArguments(path, asked));
    QVERIFY(run.waitForPayloads(2, 20000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    QTest::qWait(500); // a span of recording ("2" came with the first frame)
    run.sendRaw(commandBytes('1'));
    QVERIFY(run.waitForPayloads(3, 20000));
    QVERIFY(run.waitForExit(20000));
    QCOMPARE(run.process().exitCode(), 0);
    const VideoFacts facts = probeVideo(path);
    QVERIFY(facts.readable);
    QCOMPARE(QSize(facts.width, facts.height), recorded.size());
    verifyFramesShowColour(path, facts.width, facts.height);
}

void TestKinoscribe::endingsLeavePlayableFile_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("announced");
    QTest::newRow("SIGTERM") << "SIGTERM" << true;
    QTest::newRow("SIGINT") << "SIGINT" << true;
    QTest::newRow("SIGHUP") << "SIGHUP" << true;
    QTest::newRow("server gone") << "server" << false;
    QTest::newRow("parent killed") << "parent" << true;
}

// Every ending from outside still leaves a playable file, finished within 3 s.
void TestKinoscribe::endingsLeavePlayableFile()
{
    QFETCH(QString, ending);
    QFETCH(bool, announced);
    ColourWindow window(m_region.adjusted(-20, -20, 20, 20), kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    const QString path = m_dir.filePath(QString("end-%1.mp4").arg(ending));
    RecorderRun run;
    qint64 recorderPid = 0;
    if (ending == "parent") {
        // A shell is the recorder's parent; it tells the recorder's id and is then killed.
        QStringList arguments {"-c", "\"$0\" \"$@\" & echo $!; wait", kinoscribeProgram()};
        arguments << regionArguments(path, m_region);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KINOSCRIBE_PORT", QString::number(run.port()));
        run.process().setProcessEnvironment(env);
        run.process().start("sh", arguments);
        QVERIFY(run.process().waitForReadyRead(20000));
        recorderPid = run.process().readLine().trimmed().toLongLong();
        QVERIFY(recorderPid > 0);
    } else {
        run.start(regionArguments(path, m_region));
    }
    QVERIFY(run.waitForPayloads(2, 20000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    QTest::qWait(1000); // a span of recording, for the file's length below
    const qint64 pid = ending == "parent" ? recorderPid : run.process().processId();
    // Unfinished, it is only under its hidden temporary name.
    const QString temp = KinoscribeTempFile::tempPath(path, pid);
    QVERIFY(!QFile::exists(path));
    {
        QFile unfinished(temp);
        QVERIFY2(unfinished.open(QIODevice::ReadOnly), qPrintable(temp));
        QVERIFY(!unfinished.readAll().contains("mfra"));
    }

    QElapsedTimer sinceEnd;
    sinceEnd.start();
    if (ending == "SIGTERM")
        ::kill(pid_t(pid), SIGTERM);
    else if (ending == "SIGINT")
        ::kill(pid_t(pid), SIGINT);
    else if (ending == "SIGHUP")
        ::kill(pid_t(pid), SIGHUP);
    else if (ending == "server")
        run.dropServer();
    else
        run.process().kill();

    // The file is finished once the index of its fragments ("mfra", written last) is in it.
    QVERIFY(waitForFinishedMp4(path, 20000));
    QVERIFY(!QFile::exists(temp));
    QVERIFY2(sinceEnd.elapsed() < 3000, qPrintable(QString("took %1 ms").arg(sinceEnd.elapsed())));
    if (ending == "parent") {
        QVERIFY(run.waitForDisconnect(20000));
    } else {
        QVERIFY(run.waitForExit(20000));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
    }
    if (announced) {
        QVERIFY(run.waitForPayloads(3, 5000));
        QCOMPARE(run.payloads().at(2), QByteArray("1;") + path.toLocal8Bit());
    }
    const VideoFacts facts = probeVideo(path);
    QVERIFY(facts.readable);
    QCOMPARE(facts.codec, QString("h264"));
    QVERIFY2(facts.duration >= 0.5, qPrintable(QString::number(facts.duration)));
    verifyFramesShowColour(path, facts.width, facts.height);
    const QString problem = playsAndSeeks(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestKinoscribe::failuresLeaveNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    // The reason the recorder gives, after "3;" on the link and as its line on stderr.
    QTest::addColumn<QString>("reason");
    const QString path = m_dir.filePath("failed.mp4");
    const QString here = qEnvironmentVariable("DISPLAY");
    // A folder that cannot be made, whoever runs the test: its parent is a file.
    QFile blocker(m_dir.filePath("failed-file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::newRow("no X server") << QStringList {path, "100", "80", "160", "120", "1"} << ":4093"
                                 << "cannot open display :4093";
    QTest::newRow("no DISPLAY") << QStringList {path, "100", "80", "160", "120", "1"} << QString()
                                << "DISPLAY is not set";
    QTest::newRow("zero width") << QStringList {path, "100", "80", "0", "120", "1"} << here << "region has no area";
    QTest::newRow("zero height") << QStringList {path, "100", "80", "160", "0", "1"} << here << "region has no area";
    QTest::newRow("not a number") << QStringList {path, "1e2", "80", "160", "120", "1"} << here
                                  << "region is not four numbers";
    QTest::newRow("other extension") << QStringList {m_dir.filePath("failed.mkv"), "100", "80", "160", "120", "1"}
                                     << here << "unsupported container of " + m_dir.filePath("failed.mkv");
    QTest::newRow("missing folder") << QStringList {m_dir.filePath("none/failed.mp4"), "100", "80", "160", "120", "1"}
                                    << here << "cannot create the file: No such file or directory";
    QTest::newRow("folder under a file")
        << QStringList {m_dir.filePath("failed-file/sub/failed.mp4"), "100", "80", "160", "120", "1"} << here
        << "cannot create the file: Not a directory";
    QTest::newRow("too few arguments") << QStringList {path, "100", "80", "160", "120"} << here
                                       << "expected 6 arguments: output x y width height first-start";
}

// A recording that cannot start reports "0" then "3;<reason>", says the reason as its last line
// on stderr, exits 1 and leaves no file.
void TestKinoscribe::failuresLeaveNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, reason);
    RecorderRun run;
    run.start(arguments, {{"DISPLAY", display}});
    QVERIFY(run.waitForExit(30000));
    QVERIFY(run.waitForPayloads(2, 5000));
    QCOMPARE(run.payloads(), (QList<QByteArray> {"0", "3;" + reason.toUtf8()}));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 1);
    QVERIFY(!QFile::exists(arguments.first()));
    QVERIFY(run.process().readAllStandardOutput().isEmpty());
    QCOMPARE(run.process().readAllStandardError(), "recording failed: " + reason.toUtf8() + "\n");
    QCOMPARE(QDir(m_dir.path()).entryList({"failed*", ".failed*"}, QDir::Files | QDir::Hidden),
             QStringList {"failed-file"});
}

void TestKinoscribe::fullDisk_data()
{
    QTest::addColumn<QString>("fileName");
    for (const char* name : {"full.mp4", "full.mov", "full.flv", "full.avi"})
        QTest::newRow(name) << name;
}

// A disk that fills while the recorder records a changing picture: what was written whole is
// kept under the file's name and plays from its start to its end; the link tells its length and
// why the rest is missing ("6;<ms>;<reason>;<path>"), so does stderr, the recorder exits 1, and
// the folder holds the file alone.
void TestKinoscribe::fullDisk()
{
    QFETCH(QString, fileName);
    const QRect region(0, 0, 640, 480);
    NoiseWindow noise(region);
    QVERIFY(noise.showOnScreen());
    SmallFolder folder(m_dir.filePath("full-" + QFileInfo(fileName).suffix()), 256 * 1024);
    const QString path = folder.path() + "/" + fileName;
    RecorderRun run;
    {
        FileSizeLimit limit(folder.fileLimit());
        run.start(regionArguments(path, region));
    }
    QVERIFY(run.waitForExit(60000));
    QVERIFY(run.waitForPayloads(3, 5000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    const KeptPayload kept = keptPayload(run.payloads().last());
    QVERIFY2(kept.ok, run.payloads().last().constData());
    QCOMPARE(kept.path, path.toLocal8Bit());
    QVERIFY2(kept.reason.endsWith(": " + folder.fullReason().toUtf8()), kept.reason.constData());
    const QByteArray said = run.process().readAllStandardError();
    QVERIFY2(said.endsWith(": " + folder.fullReason().toUtf8() + "\n"), said.constData());
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 1);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
    VideoPlay play;
    const QString problem = playsAndSeeks(path, &play);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(kept.ms >= 1000, qPrintable(QString::number(kept.ms)));
    QVERIFY2(qAbs(play.seconds * 1000 - kept.ms) <= 50,
             qPrintable(QString("plays %1 s, told %2 ms").arg(play.seconds).arg(kept.ms)));
}

// Another program takes the file's name while the recorder records: its file stays as it is, the
// recording takes the next free name ("_1") and the link announces that name.
void TestKinoscribe::nameTakenMeanwhile()
{
    ColourWindow window(m_region.adjusted(-20, -20, 20, 20), kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    const QString path = m_dir.filePath("taken.mp4");
    const QString numbered = m_dir.filePath("taken_1.mp4");
    RecorderRun run;
    run.start(regionArguments(path, m_region));
    QVERIFY(run.waitForPayloads(2, 20000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    const QByteArray theirs("a file of another program");
    {
        QFile other(path);
        QVERIFY(other.open(QIODevice::NewOnly));
        QCOMPARE(other.write(theirs), qint64(theirs.size()));
    }
    run.sendRaw(commandBytes('1'));
    QVERIFY(run.waitForPayloads(3, 20000));
    QCOMPARE(run.payloads().at(2), QByteArray("1;") + numbered.toLocal8Bit());
    QVERIFY(run.waitForExit(20000));
    QCOMPARE(run.process().exitCode(), 0);
    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), theirs);
    const QString problem = playsAndSeeks(numbered);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A still picture gives the file next to nothing a second, yet a disk that fills under it is told
// within a few seconds, as for a changing picture: "6;" with the reason, exit 1, and the file's
// whole part kept. On a small file system of its own the test fills the disk once the recording
// runs; else the file may not grow past a few hundred bytes, so it is full from the start ("3;",
// nothing left).
void TestKinoscribe::stillPictureOnFillingDisk()
{
    ColourWindow window(m_region.adjusted(-20, -20, 20, 20), kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    SmallFolder folder(m_dir.filePath("still"), 1024 * 1024);
    const QString path = folder.path() + "/still.mp4";
    RecorderRun run;
    QElapsedTimer sinceFull;
    sinceFull.start();
    {
        FileSizeLimit limit(folder.isMounted() ? 0 : 512);
        run.start(regionArguments(path, m_region));
    }
    QVERIFY(run.waitForPayloads(2, 20000));
    const bool started = run.payloads().at(1) == "2";
    if (folder.isMounted()) {
        QVERIFY(started);
        // A second of the recording on the disk before it fills.
        QTest::qWait(1500);
        QFile filler(folder.path() + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        sinceFull.restart();
    }
    QVERIFY(run.waitForExit(60000));
    QVERIFY2(sinceFull.elapsed() < 10000, qPrintable(QString("told after %1 ms").arg(sinceFull.elapsed())));
    QVERIFY(run.waitForPayloads(started ? 3 : 2, 5000));
    const QByteArray last = run.payloads().last();
    const QByteArray reason = "writing failed: " + folder.fullReason().toUtf8();
    QCOMPARE(run.process().exitCode(), 1);
    if (!started) {
        QCOMPARE(last, "3;" + reason);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    const KeptPayload kept = keptPayload(last);
    QVERIFY2(kept.ok && kept.reason == reason && kept.path == path.toLocal8Bit(), last.constData());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList {"filler", "still.mp4"}));
    VideoPlay play;
    const QString problem = playsAndSeeks(path, &play);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(qAbs(play.seconds * 1000 - kept.ms) <= 50,
             qPrintable(QString("plays %1 s, told %2 ms").arg(play.seconds).arg(kept.ms)));
    verifyFramesShowColour(path, m_region.width(), m_region.height());
}

// Without a control server the recorder gives up after its 5 s of retries: exit 3, no file.
void TestKinoscribe::noControlLink()
{
    RefusedPort refused;
    QVERIFY(refused.port() != 0);
    const QString path = m_dir.filePath("unlinked.mp4");
    RecorderRun run;
    QElapsedTimer timer;
    timer.start();
    run.start(regionArguments(path, m_region), {{"KINOSCRIBE_PORT", QString::number(refused.port())}});
    QVERIFY(run.waitForExit(30000));
    QVERIFY2(timer.elapsed() >= 4500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(run.process().exitCode(), 3);
    QVERIFY(!run.hasClient());
    QVERIFY(!QFile::exists(path));
}

void TestKinoscribe::killedLeavesNoBrokenFile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("payloads");
    QTest::addColumn<int>("recordMs");
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("at once") << "mp4" << 0 << 0 << false;
    QTest::newRow("linked") << "mp4" << 1 << 0 << false;
    QTest::newRow("started") << "mp4" << 2 << 0 << false;
    QTest::newRow("recording 3 s") << "mp4" << 2 << 3000 << false;
    QTest::newRow("recording 3 s, flv") << "flv" << 2 << 3000 << false;
    QTest::newRow("recording 3 s, avi") << "avi" << 2 << 3000 << false;
    QTest::newRow("finishing") << "mp4" << 2 << 1000 << true;
}

// SIGKILL at any moment: under the final name there is either nothing or a playable file; what a
// recording had sent to the disk (once a second) is there to recover whole, as the program's next
// start does.
void TestKinoscribe::killedLeavesNoBrokenFile()
{
    QFETCH(QString, suffix);
    QFETCH(int, payloads);
    QFETCH(int, recordMs);
    QFETCH(bool, stopFirst);
    const QString path =
        m_dir.filePath(QString("killed-%1.%2").arg(QTest::currentDataTag()).arg(suffix).replace(' ', '-').replace(',', ""));
    RecorderRun run;
    run.start(regionArguments(path, m_region));
    QVERIFY(run.process().waitForStarted(20000));
    QVERIFY(run.waitForPayloads(payloads, 20000));
    if (recordMs > 0)
        QTest::qWait(recordMs); // a span of recording: the moment of the kill is the row's
    if (stopFirst)
        run.sendRaw(commandBytes('1'));
    const qint64 pid = run.process().processId();
    ::kill(pid_t(pid), SIGKILL);
    QVERIFY(run.waitForExit(20000));
    QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
    if (QFile::exists(path)) {
        QVERIFY2(stopFirst, "a file under the final name of a recording that was never stopped");
        QVERIFY2(probeVideo(path).readable, qPrintable(path));
    }
    const QString temp = KinoscribeTempFile::tempPath(path, pid);
    if (stopFirst || recordMs == 0) {
        if (QFile::exists(temp))
            PartFileRecovery::recover(temp);
        return;
    }
    // Recorded for 3 s: at least the first second went to the disk whole.
    const RecoveredVideo recovered = PartFileRecovery::recover(temp);
    QCOMPARE(recovered.outcome, RecoveredVideo::Recovered);
    QCOMPARE(recovered.path, path);
    QVERIFY2(recovered.lengthMs >= 1000, qPrintable(QString::number(recovered.lengthMs)));
    VideoPlay play;
    const QString problem = playsAndSeeks(path, &play);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(qAbs(play.seconds * 1000 - recovered.lengthMs) <= 50,
             qPrintable(QString("plays %1 s, recovered %2 ms").arg(play.seconds).arg(recovered.lengthMs)));
}

// An X server that goes away in the middle: what was recorded is still a playable file,
// announced, and the recorder exits 1.
void TestKinoscribe::captureFailsWhileRecording()
{
    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    if (!xvfb.waitForStarted(20000))
        QSKIP("Xvfb is not installed");
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    while (!number.contains('\n') && waited.elapsed() < 30000) {
        xvfb.waitForReadyRead(1000);
        number += xvfb.readAllStandardOutput();
    }
    QVERIFY2(number.contains('\n'), "Xvfb told no display number");
    const QString display = ":" + QString::fromLatin1(number.trimmed());

    const QString path = m_dir.filePath("capture-lost.mp4");
    RecorderRun run;
    run.start(regionArguments(path, m_region), {{"DISPLAY", display}});
    QVERIFY(run.waitForPayloads(2, 20000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    QTest::qWait(1000); // a span of recording ("2" came with the first frame)
    xvfb.kill();
    QVERIFY(xvfb.waitForFinished(20000));

    QVERIFY(run.waitForExit(20000));
    QVERIFY(run.waitForPayloads(3, 5000));
    QCOMPARE(run.payloads().at(2), QByteArray("1;") + path.toLocal8Bit());
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 1);
    QVERIFY(run.process().readAllStandardError().startsWith("recording ended early: capture failed"));
    QVERIFY(probeVideo(path).readable);
}

// A recorder that the machine holds up for several frame periods (here stopped by a signal) still
// writes a picture into every 20 fps slot: the slots it missed get the picture before them again,
// so the file has no gap and lasts as long as the recording did.
void TestKinoscribe::heldUpRecorderFillsEverySlot()
{
    ColourWindow window(m_region.adjusted(-20, -20, 20, 20), kWindowColour);
    QVERIFY(window.showOnScreen(kWindowColour));
    const QString path = m_dir.filePath("held-up.mp4");
    RecorderRun run;
    run.start(regionArguments(path, m_region));
    QVERIFY(run.waitForPayloads(2, 20000));
    QCOMPARE(run.payloads().at(1), QByteArray("2"));
    const pid_t pid = pid_t(run.process().processId());
    QTest::qWait(500); // a span of recording
    ::kill(pid, SIGSTOP);
    QTest::qWait(400); // held up for eight periods
    ::kill(pid, SIGCONT);
    QTest::qWait(500); // a span of recording
    run.sendRaw(commandBytes('1'));
    QVERIFY(run.waitForPayloads(3, 20000));
    QVERIFY(run.waitForExit(20000));
    QCOMPARE(run.process().exitCode(), 0);

    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time", "-of",
                            "csv=p=0", path});
    QVERIFY(probe.waitForFinished(60000));
    QList<int> slotsHeld;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            slotsHeld << qRound(line.trimmed().toDouble() * 20);
    }
    std::sort(slotsHeld.begin(), slotsHeld.end());
    QVERIFY2(slotsHeld.size() >= 20, qPrintable(QString::number(slotsHeld.size())));
    for (int i = 0; i < slotsHeld.size(); ++i)
        QVERIFY2(slotsHeld.at(i) == i, qPrintable(QString("slot %1 holds no picture").arg(i)));
    verifyFramesShowColour(path, m_region.width(), m_region.height());
}

QTEST_MAIN(TestKinoscribe)
#include "tst_kinoscribe.moc"
