// The segment recorder with the system's ffmpeg on the test's own X server (no sound server):
// the cache folder, the Linux argument list with and without sound, recorded regions, pause and
// resume joined into one file, a second start, a missing ffmpeg and a broken segment (no
// signal), and the quit during a segment (no ffmpeg left running).
#include "opencv/irecordvideo.h"

#include "../ffmpeg/mediaprobe.h"
#include "../wifirtsp/logcapture.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

namespace {

constexpr int kWaitMs = 120000;
// Frames a segment records before the test goes on.
constexpr int kSegmentFrames = 8;

// The highest "frame=" count that ffmpeg's progress lines in the log show from line `from` on.
int framesSeen(const LogCapture& log, int from)
{
    static const QRegularExpression progress("frame=\\s*(\\d+)");
    int highest = 0;
    for (const QString& line : log.lines().mid(from)) {
        QRegularExpressionMatchIterator it = progress.globalMatch(line);
        while (it.hasNext())
            highest = qMax(highest, it.next().captured(1).toInt());
    }
    return highest;
}

// Our own ffmpeg child processes (read from /proc).
int ffmpegChildren()
{
    int count = 0;
    const QString self = QString::number(getpid());
    const QStringList entries = QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs);
    for (const QString& pid : entries) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(stat.readAll());
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QStringList rest = text.mid(close + 2).split(' ');
        if (text.mid(open + 1, close - open - 1) == "ffmpeg" && rest.value(1) == self)
            ++count;
    }
    return count;
}

double duration(const QString& file)
{
    bool ok = false;
    const QByteArray text = runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file},
                                    &ok);
    return ok ? text.trimmed().toDouble() : -1;
}

QStringList filesIn(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

// The lines of the recording's concat list (the only list in the cache folder).
QStringList listLines(const QString& cache)
{
    const QStringList lists = filesIn(cache, "*.txt");
    if (lists.size() != 1)
        return {QString("%1 lists").arg(lists.size())};
    QFile file(cache + lists.first());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A recorder as its user sets it up, with the source probe finished.
bool initialised(IRecordVideo& recorder)
{
    recorder.initRecorder();
    return QTest::qWaitFor([&] { return recorder.probeFinished(); }, kWaitMs);
}

} // namespace

class TestIRecordVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cacheFolderEmptied();
    void linuxArguments_data();
    void linuxArguments();
    void recordsRegion_data();
    void recordsRegion();
    void pauseAndResumeJoined();
    void secondStartIgnored();
    void noSignal_data();
    void noSignal();
    void quitEndsSegment();

private:
    // Starts a segment and waits until it has recorded a few frames.
    bool recordSegment(IRecordVideo& recorder, LogCapture& log, const QRect& region = QRect(10, 10, 320, 240));
    QString outFolder() const
    {
        const QString row = QString(QTest::currentDataTag()).replace(' ', '-');
        return m_dir.path() + "/" + QTest::currentTestFunction() + "/" + (row.isEmpty() ? "" : row + "/");
    }

    QTemporaryDir m_dir;
};

void TestIRecordVideo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    QVERIFY2(!QStandardPaths::findExecutable("ffmpeg").isEmpty(), "the system ffmpeg is needed");
}

bool TestIRecordVideo::recordSegment(IRecordVideo& recorder, LogCapture& log, const QRect& region)
{
    recorder.startRecordVideo(outFolder(), region);
    if (!recorder.isRecording())
        return false;
    // What the previous segment wrote while the start waited for it comes before this line.
    const int from = log.lines().size();
    return QTest::qWaitFor([&] { return framesSeen(log, from) >= kSegmentFrames; }, kWaitMs);
}

// The cache folder's files go at construction, its folders stay.
void TestIRecordVideo::cacheFolderEmptied()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/videocache/";
    QVERIFY(QDir().mkpath(cache + "sub"));
    for (const char* name : {"1.avi", "1.txt", ".hidden", "sub/kept.avi"}) {
        QFile file(cache + QString(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    IRecordVideo* recorder = IRecordVideo::instance();
    QCOMPARE(recorder->cacheFolder(), cache);
    QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(QFileInfo::exists(cache + "sub/kept.avi"));
    QVERIFY(!recorder->isRecording());
}

void TestIRecordVideo::linuxArguments_data()
{
    QTest::addColumn<QString>("sources");
    QTest::addColumn<bool>("sound");
    QTest::newRow("this machine's probe") << QString() << false;
    QTest::newRow("no sound server") << "Auto-detected sources for pulse:\n"
                                        "Cannot list sources: Generic error in an external library\n"
                                     << false;
    QTest::newRow("no source") << "Auto-detected sources for pulse:\n" << false;
    QTest::newRow("two sources")
        << "Auto-detected sources for pulse:\r\n"
           "* alsa_input.pci-0000_00_1f.3.analog-stereo [Built-in Audio Analog Stereo]\r\n"
           "  alsa_output.pci-0000_00_1f.3.analog-stereo.monitor [Monitor of Built-in Audio Analog Stereo]\r\n"
        << true;
}

// x11grab on $DISPLAY at the region; the sound server's default input only when a source is listed.
void TestIRecordVideo::linuxArguments()
{
    QFETCH(QString, sources);
    QFETCH(bool, sound);
    IRecordVideo recorder;
    QVERIFY(initialised(recorder));
    if (!sources.isNull())
        recorder.takeSourceList(sources);
    const QString display = qEnvironmentVariable("DISPLAY");
    QStringList expected;
    if (sound)
        expected << "-f" << "pulse" << "-ac" << "1" << "-i" << "default";
    expected << "-f" << "x11grab" << "-s" << "640x480" << "-r" << "15" << "-i" << display + "+0,0"
             << recorder.cacheFolder() + "123.avi";
    QCOMPARE(recorder.linuxRecordArguments("123.avi"), expected);
    QCOMPARE(recorder.audioInput(), sound ? QString("default") : QString());

    // The object's environment decides the display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":7.0");
    recorder.setProcessEnvironment(environment);
    QVERIFY(recorder.linuxRecordArguments("1.avi").contains(":7.0+0,0"));
}

void TestIRecordVideo::recordsRegion_data()
{
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QRect>("recorded");
    QTest::newRow("odd size") << QRect(100, 100, 301, 201) << QRect(100, 100, 302, 202);
    QTest::newRow("past the right and bottom edges") << QRect(1800, 1000, 301, 201) << QRect(1618, 878, 302, 202);
}

// An odd size grows by one; a region past the screen's edge moves back onto it. The joined
// file has the recorded size and the name "<folder><ms>.avi".
void TestIRecordVideo::recordsRegion()
{
    QFETCH(QRect, region);
    QFETCH(QRect, recorded);
    LogCapture log;
    IRecordVideo recorder;
    QVERIFY(initialised(recorder));
    QSignalSpy joined(&recorder, &IRecordVideo::sgRecordVideo);
    QVERIFY(recordSegment(recorder, log, region));
    QCOMPARE(recorder.recordRegion(), recorded);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    recorder.stopRecordVideo();
    QVERIFY(joined.wait(kWaitMs) || joined.count() == 1);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const QString file = joined.first().first().toString();
    const QFileInfo info(file);
    QCOMPARE(info.absolutePath() + "/", outFolder());
    QCOMPARE(info.suffix(), QString("avi"));
    QVERIFY(info.completeBaseName().toLongLong() >= before && info.completeBaseName().toLongLong() <= after);
    const ProbedVideo video = probeVideo(file);
    QVERIFY(video.ok);
    QCOMPARE(QSize(video.width, video.height), recorded.size());
    QVERIFY(video.frames >= kSegmentFrames);
    QCOMPARE(filesIn(outFolder(), "*"), QStringList{info.fileName()});
}

// Start, pause, start at once, stop: two list lines in recording order, both segments complete,
// and the joined file holds every frame of both.
void TestIRecordVideo::pauseAndResumeJoined()
{
    LogCapture log;
    IRecordVideo recorder;
    QVERIFY(initialised(recorder));
    QSignalSpy joined(&recorder, &IRecordVideo::sgRecordVideo);
    QVERIFY(recordSegment(recorder, log));
    recorder.pauseRecordVideo();
    QVERIFY(!recorder.isRecording());
    // The next segment waits for the previous one to complete its file.
    QVERIFY(recordSegment(recorder, log));
    recorder.stopRecordVideo();
    QVERIFY(joined.wait(kWaitMs) || joined.count() == 1);

    const QString cache = recorder.cacheFolder();
    const QStringList lines = listLines(cache);
    QCOMPARE(lines.size(), 2);
    const QRegularExpression line("^file '(\\d+\\.avi)'$");
    const QString first = line.match(lines.at(0)).captured(1);
    const QString second = line.match(lines.at(1)).captured(1);
    QVERIFY2(!first.isEmpty() && !second.isEmpty(), qPrintable(lines.join('|')));
    QVERIFY(first.section('.', 0, 0).toLongLong() < second.section('.', 0, 0).toLongLong());

    const ProbedVideo a = probeVideo(cache + first);
    const ProbedVideo b = probeVideo(cache + second);
    const ProbedVideo whole = probeVideo(joined.first().first().toString());
    QVERIFY(a.frames >= kSegmentFrames && b.frames >= kSegmentFrames);
    QCOMPARE(whole.frames, a.frames + b.frames);
    const double total = duration(cache + first) + duration(cache + second);
    const double length = duration(joined.first().first().toString());
    QVERIFY2(qAbs(length - total) < 0.25, qPrintable(QString("joined %1 s, segments %2 s").arg(length).arg(total)));
}

// A start while a segment runs changes nothing.
void TestIRecordVideo::secondStartIgnored()
{
    LogCapture log;
    IRecordVideo recorder;
    QVERIFY(initialised(recorder));
    QSignalSpy joined(&recorder, &IRecordVideo::sgRecordVideo);
    QVERIFY(recordSegment(recorder, log));
    recorder.startRecordVideo(outFolder() + "other/", QRect(0, 0, 100, 100));
    QVERIFY(recorder.isRecording());
    QCOMPARE(ffmpegChildren(), 1);
    QCOMPARE(listLines(recorder.cacheFolder()).size(), 1);
    recorder.stopRecordVideo();
    QVERIFY(joined.wait(kWaitMs) || joined.count() == 1);
    QCOMPARE(QFileInfo(joined.first().first().toString()).absolutePath() + "/", outFolder());
    QCOMPARE(probeVideo(joined.first().first().toString()).width, 320);
}

void TestIRecordVideo::noSignal_data()
{
    QTest::addColumn<bool>("ffmpegOnPath");
    QTest::newRow("ffmpeg missing") << false;
    QTest::newRow("broken segment") << true;
}

// Nothing is announced when nothing could be recorded or the segments cannot be joined.
void TestIRecordVideo::noSignal()
{
    QFETCH(bool, ffmpegOnPath);
    LogCapture log;
    IRecordVideo recorder;
    QTemporaryDir emptyPath;
    if (!ffmpegOnPath) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", emptyPath.path());
        recorder.setProcessEnvironment(environment);
    }
    QVERIFY(initialised(recorder));
    QSignalSpy joined(&recorder, &IRecordVideo::sgRecordVideo);

    if (!ffmpegOnPath) {
        recorder.startRecordVideo(outFolder(), QRect(10, 10, 320, 240));
        QVERIFY(log.contains("ffmpeg not found on PATH: nothing is recorded"));
        QVERIFY(!recorder.isRecording());
        QCOMPARE(filesIn(recorder.cacheFolder(), "*"), QStringList());
        recorder.pauseRecordVideo();
        recorder.stopRecordVideo();
        QCoreApplication::processEvents();
    } else {
        QVERIFY(recordSegment(recorder, log));
        recorder.pauseRecordVideo();
        QVERIFY(recordSegment(recorder, log));
        recorder.pauseRecordVideo();
        QVERIFY(QTest::qWaitFor([&] { return ffmpegChildren() == 0; }, kWaitMs));
        // The second segment is spoilt before the merge.
        const QStringList segments = filesIn(recorder.cacheFolder(), "*.avi");
        QCOMPARE(segments.size(), 2);
        QFile spoilt(recorder.cacheFolder() + segments.last());
        QVERIFY(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write(QByteArray(3000, 'x'));
        spoilt.close();
        recorder.stopRecordVideo();
        QVERIFY(QTest::qWaitFor([&] { return log.countStartingWith("merge failed") == 1; }, kWaitMs));
        QCoreApplication::processEvents();
    }
    QCOMPARE(joined.count(), 0);
    QCOMPARE(ffmpegChildren(), 0);
    QCOMPARE(filesIn(outFolder(), "*"), QStringList());
    QVERIFY(!log.lines().filter("成功合成视频").size());
}

// A quit during a segment ends it, joins the recording and leaves no ffmpeg running.
void TestIRecordVideo::quitEndsSegment()
{
    LogCapture log;
    IRecordVideo recorder;
    QVERIFY(initialised(recorder));
    QSignalSpy joined(&recorder, &IRecordVideo::sgRecordVideo);
    QVERIFY(recordSegment(recorder, log));
    QCOMPARE(ffmpegChildren(), 1);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();  // ends with aboutToQuit
    QCOMPARE(ffmpegChildren(), 0);
    QCOMPARE(joined.count(), 1);
    QVERIFY(probeVideo(joined.first().first().toString()).frames >= kSegmentFrames);
}

QTEST_MAIN(TestIRecordVideo)
#include "tst_irecordvideo.moc"
