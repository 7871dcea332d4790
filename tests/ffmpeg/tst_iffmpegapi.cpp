// The recording facade: file names, relaying the recorder's messages and its recordings kept in
// part, the orderly close with a fake recorder, the unfinished files of ended recorders and
// writers recovered (or removed) at start, and time-lapse series written through it.
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/ipicturevynthesisvideo.h"
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"
#include "service/settingsvalues.h"

#include "../wifirtsp/fakerecorder.h"
#include "mediaprobe.h"
#include "unfinishedvideo.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The upper limit of one wait, not a delay: the QTRY macros go on as soon as their condition
// holds, so a large value costs time only when a test fails.
constexpr int kWaitMs = 30000;

// One-coloured picture for the time-lapse tests. The fill is needed because QImage leaves the
// pixels of a new image uninitialised.
QImage solid(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Each test builds its own facade, so names given out and the closing state do not pass from one
// to the next. Tests with a FakeRecorder keep one order: scenario, initRecorder, setProgramPath on
// the control server, startRecord. The server does not exist before initRecorder, and the program
// path must be in place before the start that runs it.
class TestIFFmpegApi : public QObject
{
    Q_OBJECT

private slots:
    void fileNames();
    void relay_data();
    void relay();
    void relayKept_data();
    void relayKept();
    void externalBranchBeforeInit();
    void startRecordGoesToRecorder();
    void startRecordMakesMissingFolder();
    void closeWithRecorder();
    void closeWithoutRecorder();
    void deadTempFilesAtStart();
    void timelapseThroughFacade();
    void timelapseWithoutWriter();
};

void TestIFFmpegApi::fileNames()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    IFFmpegApi api;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The name is the time as year, month, day, hour, minute and second without separators: 4
    // March 2026, 05:06:07 gives 20260304050607.
    QCOMPARE(api.newFileName(folder, "mp4", when), folder + "20260304050607.mp4");
    // The same second again, within this run and with a file on disk.
    QCOMPARE(api.newFileName(folder, "mp4", when), folder + "20260304050607_1.mp4");
    // An empty file is enough, since only its existence counts. This second was not asked for
    // before, so the _1 below can come only from the file on disk.
    QFile taken(folder + "20260304050608.avi");
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    QCOMPARE(api.newFileName(folder, "avi", when.addSecs(1)), folder + "20260304050608_1.avi");
    // The extension is part of the comparison: the .avi of this second is taken, the .mp4 is still
    // free and gets no suffix.
    QCOMPARE(api.newFileName(folder, "mp4", when.addSecs(1)), folder + "20260304050608.mp4");
}

// Each row gives a recorder code with its text, and the signals that must follow. Code 1 becomes
// sgRecordVideo, codes 2, 3 and 4 become recordMessage, and codes 3 and 5 become sgRecordError.
// While closing, none of the three is sent.
void TestIFFmpegApi::relay_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("closing");
    QTest::addColumn<int>("videos");
    QTest::addColumn<int>("messages");
    // The reason the one sgRecordError gives; empty: none.
    QTest::addColumn<QString>("error");
    QTest::newRow("0 connected") << 0 << QString() << false << 0 << 0 << QString();
    QTest::newRow("1 written") << 1 << "/v/a.mp4" << false << 1 << 0 << QString();
    QTest::newRow("2 started") << 2 << QString() << false << 0 << 1 << QString();
    // A system reason at the end of the recorder's words is said as every writer says it.
    QTest::newRow("3 failed with a system reason") << 3 << "cannot create the file: Not a directory" << false << 0 << 1
                                                   << "A part of the path is a file, not a folder.";
    // Words that do not end in a known system reason go through unchanged.
    QTest::newRow("3 failed with its own reason") << 3 << "cannot open display :9" << false << 0 << 1
                                                  << "cannot open display :9";
    // An empty text still gives an error with a sentence of its own, so the user is not shown a
    // blank reason.
    QTest::newRow("3 failed without reason") << 3 << QString() << false << 0 << 1
                                             << "The recorder gave no reason.";
    QTest::newRow("4 gone") << 4 << QString() << false << 0 << 1 << QString();
    // A lost recording gives only the error: unlike code 3 it sends no recordMessage, hence 0 in
    // the messages column.
    QTest::newRow("5 lost") << 5 << "writing failed: No space left on device" << false << 0 << 0
                            << "The disk is full.";
    // Two prefixes stand before the system reason here; only the end of the text decides which
    // sentence is given.
    QTest::newRow("5 lost, stderr line") << 5 << "recording not written: writing failed: File too large" << false
                                         << 0 << 0 << "The file is larger than the disk or the system allows.";
    // A code outside the known ones is dropped, even when it brings a text.
    QTest::newRow("-1 unknown") << -1 << "x" << false << 0 << 0 << QString();
    QTest::newRow("1 while closing") << 1 << "/v/a.mp4" << true << 0 << 0 << QString();
    QTest::newRow("4 while closing") << 4 << QString() << true << 0 << 0 << QString();
    QTest::newRow("5 while closing") << 5 << "signal 15" << true << 0 << 0 << QString();
}

void TestIFFmpegApi::relay()
{
    QFETCH(int, code);
    QFETCH(QString, info);
    QFETCH(bool, closing);
    QFETCH(int, videos);
    QFETCH(int, messages);
    QFETCH(QString, error);
    IFFmpegApi api;
    // Closing needs no initRecorder before it. It comes ahead of the spies, so they count only
    // what the relayed message causes.
    if (closing)
        api.closeRecorder();
    QSignalSpy videoSpy(&api, &IFFmpegApi::sgRecordVideo);
    QSignalSpy messageSpy(&api, &IFFmpegApi::recordMessage);
    QSignalSpy errorSpy(&api, &IFFmpegApi::sgRecordError);
    // The counts are read right after this call without running the event loop, so the signals
    // must be emitted inside it.
    api.relayRecorderMessage(code, info);
    QCOMPARE(videoSpy.size(), videos);
    QCOMPARE(messageSpy.size(), messages);
    if (videos)
        QCOMPARE(videoSpy.at(0).at(0).toString(), QString("/v/a.mp4"));
    if (messages)
        QCOMPARE(messageSpy.at(0).at(0).toInt(), code);
    // An empty expected reason means that no error may be sent at all, not an error with an empty
    // text.
    QCOMPARE(errorSpy.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(errorSpy.at(0).at(0).toString(), IFFmpegApi::notSavedText(api.fileName(), error));
    // notSavedText only lays out the lines: it leaves "File too large" as it is. The change into
    // the user's words happens earlier, in the relaying.
    QCOMPARE(IFFmpegApi::notSavedText("/v/a.mp4", "writing failed: File too large"),
             QString("The screen recording was not saved.\nFile: /v/a.mp4\nReason: writing failed: File too large"));
}

void TestIFFmpegApi::relayKept_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("closing");
    // The reason as sgRecordVideoKept gives it; empty: not sent.
    QTest::addColumn<QString>("told");
    QTest::newRow("system reason") << "writing failed: No space left on device" << false << "The disk is full.";
    QTest::newRow("own reason") << "The recorder ended unexpectedly." << false << "The recorder ended unexpectedly.";
    QTest::newRow("no reason") << QString() << false << "The recorder gave no reason.";
    // The same reason as in the first row, so the closing state alone accounts for the missing
    // signal.
    QTest::newRow("while closing") << "writing failed: No space left on device" << true << QString();
}

// A recording kept in part goes on with its file and length, the reason in the user's words;
// at close it is only logged.
void TestIFFmpegApi::relayKept()
{
    QFETCH(QString, reason);
    QFETCH(bool, closing);
    QFETCH(QString, told);
    IFFmpegApi api;
    if (closing)
        api.closeRecorder();
    QSignalSpy kept(&api, &IFFmpegApi::sgRecordVideoKept);
    QSignalSpy errors(&api, &IFFmpegApi::sgRecordError);
    // The length is in milliseconds: 65400 is 65.4 seconds.
    api.relayRecorderKept("/v/a.mp4", 65400, reason);
    // A recording kept in part is told by its own signal only; an error as well would say that
    // nothing was saved.
    QCOMPARE(errors.size(), 0);
    QCOMPARE(kept.size(), told.isEmpty() ? 0 : 1);
    // While closing, the spy holds no call, and reading its first entry below would be out of
    // range.
    if (told.isEmpty())
        return;
    QCOMPARE(kept.at(0).at(0).toString(), QString("/v/a.mp4"));
    QCOMPARE(kept.at(0).at(1).toLongLong(), qint64(65400));
    QCOMPARE(kept.at(0).at(2).toString(), told);
    // 65400 ms is shown as 0:01:05: hours without a leading zero, minutes and seconds with two
    // digits.
    QCOMPARE(IFFmpegApi::keptText(65400, told),
             "The screen recording is saved, but not whole.\nLength: 0:01:05\nThe rest could not be written: " + told);
    // 10859499 ms is 3 hours, 0 minutes and 59.499 seconds. The empty minutes stay in the text as
    // 00.
    QCOMPARE(IFFmpegApi::lengthText(3 * 3600 * 1000 + 59 * 1000 + 499), QString("3:00:59"));
}

void TestIFFmpegApi::externalBranchBeforeInit()
{
    IFFmpegApi api;
    // A new facade uses the external recorder unless told otherwise; this test and the ones after
    // it rely on that default.
    QVERIFY(api.isExternalRecorder());
    QVERIFY(!api.controlServer());
    // Without a control server the start, stop and pause requests must all return false instead of
    // reaching for the server.
    QVERIFY(!api.startRecord(QDir::tempPath() + "/", QRect(0, 0, 10, 10)));
    QVERIFY(!api.stopRecord());
    QVERIFY(!api.pauseRecord(true));
    // The device query, in contrast, succeeds in the external branch even before the start-up.
    QVERIFY(api.ffmpegcmdGetDeviceInfo());
    // A close before any start-up must do no harm and must not block a later initRecorder, which
    // the next check runs on the same object.
    api.closeRecorder();
    QVERIFY(api.initRecorder());
    // The pointer is tested first, so a missing server fails the check instead of being
    // dereferenced.
    QVERIFY(api.controlServer() && api.controlServer()->isListening());
}

void TestIFFmpegApi::startRecordGoesToRecorder()
{
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    // The await count is twice the one in closeWithRecorder: two command frames are expected here,
    // pause and stop, and one there. In "send 1;{file}" the placeholder becomes the file the
    // recorder was started with, which the test later compares with fileName().
    fake.setScenario({"connect", "send 0", "send 2", "await 24", "send 1;{file}", "exit"});
    IFFmpegApi api;
    QVERIFY(api.initRecorder());
    api.controlServer()->setProgramPath(fake.program());
    QSignalSpy videos(&api, &IFFmpegApi::sgRecordVideo);
    QSignalSpy messages(&api, &IFFmpegApi::recordMessage);
    const QString folder = fake.folder() + "/video/";
    // Success is only the recorder's later message.
    QVERIFY(!api.startRecord(folder, QRect(QPoint(100, 50), QPoint(1099, 649))));
    // The name is set although startRecord returned false: it is chosen before the recorder
    // answers.
    QVERIFY(api.fileName().startsWith(folder));
    QVERIFY(api.fileName().endsWith("." + g_videoFormat));
    // The commands below need a connected recorder. Code 0 is not relayed, so the first message to
    // arrive is the 2 for a started recording.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, kWaitMs);
    QCOMPARE(messages.at(0).at(0).toInt(), 2);
    QVERIFY(api.pauseRecord(true));
    QVERIFY(api.stopRecord());
    QTRY_COMPARE_WITH_TIMEOUT(videos.size(), 1, kWaitMs);
    QCOMPARE(videos.at(0).at(0).toString(), api.fileName());
    // Code 1 went out as sgRecordVideo and is not counted here; the second message is the 4 for
    // the recorder that has left.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, kWaitMs);
    QCOMPARE(messages.at(1).at(0).toInt(), 4);
    QCOMPARE(fake.starts().size(), 1);
    // A QRect made from two points includes both corners: 1099 - 100 + 1 = 1000 wide and 649 - 50
    // + 1 = 600 high. Only the first six arguments are compared.
    QCOMPARE(fake.starts().at(0).mid(0, 6), QStringList({api.fileName(), "100", "50", "1000", "600", "1"}));
    // Pause is command 2 and stop is command 1, and they must arrive in the order of the calls
    // with nothing between them.
    QCOMPARE(fake.received(), commandFrame('2') + commandFrame('1'));
}

void TestIFFmpegApi::startRecordMakesMissingFolder()
{
    // A video folder gone since the settings named it is made again, as the photo folder is; one
    // under a regular file cannot be, and the recorder, started all the same, reports why.
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    // This recorder only runs and never connects, which is enough here: the test looks at the
    // folder and at the arguments of the start.
    fake.setScenario({"hang"});
    IFFmpegApi api;
    api.initRecorder();
    api.controlServer()->setProgramPath(fake.program());
    // Two levels are missing, so the whole path has to be made. The space checks that the file
    // name reaches the recorder as one argument.
    const QString folder = fake.folder() + "/gone/Videos 2024/";
    QVERIFY(!QFileInfo::exists(folder));
    api.startRecord(folder, QRect(0, 0, 64, 64));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(api.fileName().startsWith(folder));
    // The start is recorded by another process, so it is waited for; value(0) gives an empty text
    // instead of failing if no argument came.
    QTRY_COMPARE_WITH_TIMEOUT(fake.starts().size(), 1, kWaitMs);
    QCOMPARE(fake.starts().at(0).value(0), api.fileName());
    api.closeRecorder();

    QFile plain(fake.folder() + "/plain");
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The facade is used again after a close. The program path is not set a second time, so it has
    // to survive the close for the second start to be counted.
    api.initRecorder();
    api.startRecord(plain.fileName() + "/videos/", QRect(0, 0, 64, 64));
    // The file standing in the way must not be replaced by a folder.
    QVERIFY(QFileInfo(plain.fileName()).isFile());
    QTRY_COMPARE_WITH_TIMEOUT(fake.starts().size(), 2, kWaitMs);
    api.closeRecorder();
}

void TestIFFmpegApi::closeWithRecorder()
{
    // The recorder is asked to stop and reports its file during the close: logged, no signal
    // (no box), and the recorder has left by itself before the close returns.
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    // The 300 ms between the stop command and the report put the report inside closeRecorder, so a
    // close that did not wait for the recorder would miss it.
    fake.setScenario({"connect", "send 0", "send 2", "await 12", "sleep 300", "send 1;{file}", "exit"});
    IFFmpegApi api;
    api.initRecorder();
    api.controlServer()->setProgramPath(fake.program());
    QSignalSpy videos(&api, &IFFmpegApi::sgRecordVideo);
    QSignalSpy messages(&api, &IFFmpegApi::recordMessage);
    // The facade sends nothing on while closing, so the report of the file can be seen only at the
    // server itself.
    QSignalSpy serverMessages(api.controlServer(), &ITcpServer::recordMessage);
    api.startRecord(fake.folder() + "/", QRect(0, 0, 64, 64));
    // Closing earlier could meet a recorder that is not connected yet, which is the case of
    // closeWithoutRecorder.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, kWaitMs);
    api.closeRecorder();
    QVERIFY(api.isClosing());
    QVERIFY(!api.controlServer()->isRecorderRunning());
    // The close sends the stop command once and nothing else.
    QCOMPARE(fake.received(), commandFrame('1'));
    QVERIFY(fake.events().contains("exit"));
    QVERIFY(!fake.events().contains("terminated"));
    // Other messages may come before or after code 1, so the whole list is searched instead of one
    // position.
    bool written = false;
    for (const QList<QVariant>& call : qAsConst(serverMessages))
        written = written || (call.at(0).toInt() == 1 && call.at(1).toString() == api.fileName());
    QVERIFY(written);
    QCoreApplication::sendPostedEvents(); // what the close left on its way
    QCOMPARE(videos.size(), 0);
    // Still only the 2 from the start: the recorder's exit during the close is not relayed as a 4.
    QCOMPARE(messages.size(), 1);
}

void TestIFFmpegApi::closeWithoutRecorder()
{
    // A recorder that never connects is ended without the grace time.
    FakeRecorder fake;
    QVERIFY(fake.isValid());
    fake.setScenario({"hang"});
    IFFmpegApi api;
    api.initRecorder();
    api.controlServer()->setProgramPath(fake.program());
    api.startRecord(fake.folder() + "/", QRect(0, 0, 64, 64));
    // The process must really be running before the close, or there would be nothing to end.
    QTRY_COMPARE_WITH_TIMEOUT(fake.starts().size(), 1, kWaitMs);
    QVERIFY(api.controlServer()->isRecorderRunning());
    api.closeRecorder();
    QVERIFY(!api.controlServer()->isRecorderRunning());
    // The server already counts the recorder as ended; the fake's own note of it may appear a
    // little later, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(fake.events().contains("terminated"), kWaitMs);
}

void TestIFFmpegApi::deadTempFilesAtStart()
{
    // The video folder holds what recorders and writers that are gone left behind (one that
    // plays, two with no picture), a temporary file of a process that still runs, and files
    // that only look alike.
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // A process that has run and ended gives a real process number that no longer belongs to a
    // running one.
    QProcess dead;
    dead.start("true", QStringList());
    QVERIFY(dead.waitForStarted(kWaitMs));
    // Read before waitForFinished, because QProcess gives 0 once the process has ended.
    const qint64 deadPid = dead.processId();
    QVERIFY(dead.waitForFinished(kWaitMs));
    const QString left = KinoscribeTempFile::tempPath(folder + "20260304050607.mp4", deadPid);
    const QString leftAvi = KinoscribeTempFile::tempPath(folder + "20260304050608_1.avi", deadPid);
    const QString plays = KinoscribeTempFile::tempPath(folder + "20260304050611.mp4", deadPid);
    const QString running = KinoscribeTempFile::tempPath(folder + "20260304050609.mp4", QCoreApplication::applicationPid());
    // What must stay: a temporary file with this test's own process number, an ordinary video
    // name, and two .part names that are not built like a temporary file.
    const QStringList kept {running, folder + "20260304050610.mp4", folder + ".notes.part", folder + "a.1.part"};
    // These files are empty. For the two left by the dead process this means no picture to save,
    // so they are to be removed and not recovered.
    for (const QString& path : QStringList {left, leftAvi} + kept)
        QVERIFY2(QFile(path).open(QIODevice::WriteOnly), qPrintable(path));
    {
        // The inner block destroys the writer object before initRecorder looks at the folder. The
        // ten pictures written and flushed here are the ten counted after the recovery.
        UnfinishedVideo video(plays, "mp4");
        QVERIFY(video.isValid());
        video.write(10);
        video.flush();
        video.abandon();
    }

    const QString videoPath = g_videoPath;
    // The folder is a global setting. The guard puts it back on every way out, since a failed
    // check returns from the function at once.
    auto restore = qScopeGuard([videoPath] { g_videoPath = videoPath; });
    g_videoPath = folder;
    IFFmpegApi api;
    // The recovery is done within this call: the checks below follow without a wait.
    api.initRecorder();
    QVERIFY(!QFile::exists(left));
    QVERIFY(!QFile::exists(leftAvi));
    QVERIFY(!QFile::exists(plays));
    for (const QString& path : kept)
        QVERIFY2(QFile::exists(path), qPrintable(path));
    // Hidden files are left out of this list, so the running process's temporary file and
    // .notes.part, both starting with a dot, are missing though they exist. 20260304050611.mp4 is
    // the recovered recording under its final name.
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             (QStringList {"20260304050610.mp4", "20260304050611.mp4", "a.1.part"}));
    QCOMPARE(probeVideo(folder + "20260304050611.mp4").frames, 10);
    // Handed out once.
    QCOMPARE(api.takeRecoveredFiles(), QStringList {folder + "20260304050611.mp4"});
    // The first call empties the list, so a recovered file is not announced twice.
    QCOMPARE(api.takeRecoveredFiles(), QStringList());
}

void TestIFFmpegApi::timelapseThroughFacade()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/video/";
    const QSize size(320, 240);
    IFFmpegApi api;
    // The folder does not exist yet, so the start has to make it. The last argument is the
    // pictures per second of the video.
    QVERIFY(api.startTimelapseVideo(folder, size, 30));
    for (int n = 0; n < 45; ++n)
        api.addTimelapseImage(solid(size, Qt::magenta));
    int seconds = -1;
    const QString first = api.stopTimelapseVideo(seconds);
    // 45 pictures at 30 a second last 1.5 seconds; only whole seconds are given, so 1.
    QCOMPARE(seconds, 1);
    QVERIFY(first.startsWith(folder));
    QVERIFY(first.endsWith(".mp4"));
    // Handed over after the stop: still queued while the writer drains.
    api.addTimelapseImage(solid(size, Qt::magenta));

    // A second series in the same second waits for the first writer and gets its own name.
    QVERIFY(api.startTimelapseVideo(folder, size, 30));
    // The start above has waited for the first writer, so the first file must be complete and can
    // be probed now.
    QVERIFY(QFileInfo::exists(first));
    const int firstFrames = probeVideo(first).frames;
    // The picture handed over after the stop may or may not still be taken in, depending on how
    // far the writer was: 45 or 46 are both right.
    QVERIFY2(firstFrames == 45 || firstFrames == 46, qPrintable(QString::number(firstFrames)));
    api.addTimelapseImage(solid(size, Qt::cyan));
    const QString second = api.stopTimelapseVideo(seconds);
    // One picture lasts a thirtieth of a second, which gives 0 whole seconds, yet the file is
    // written and named.
    QCOMPARE(seconds, 0);
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    // The stop returns before the file is finished, so the writer thread has to end before the
    // file is probed.
    QVERIFY(api.timelapseWriter()->wait(120000));
    QCOMPARE(probeVideo(second).frames, 1);
}

void TestIFFmpegApi::timelapseWithoutWriter()
{
    IFFmpegApi api;
    api.addTimelapseImage(solid(QSize(8, 8), Qt::red));
    // Starts at -1 so that the 0 below proves that the stop sets it even without a series.
    int seconds = -1;
    QCOMPARE(api.stopTimelapseVideo(seconds), QString());
    QCOMPARE(seconds, 0);
}

QTEST_MAIN(TestIFFmpegApi)
#include "tst_iffmpegapi.moc"
