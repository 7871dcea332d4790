// The stand-alone encoder: files written from synthetic pictures and read back with ffprobe
// (frames, times, sizes, profiles), sound from an FFmpeg test source standing in for the
// microphone (AAC in MP4, MP2 in AVI, resampled), the full FIFO, the drain at stop, the idle
// loop's CPU use and refused opens. No sound server runs here: the default microphone fails.
#include "ffmpeg/iavencode.h"

#include "../wifirtsp/logcapture.h"
#include "mediaprobe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/resource.h>

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr unsigned long kLoopWaitMs = 120000;

struct FrameDeleter
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// An RGB picture: the left half `left`, the right half `right`, with a grey square whose place
// follows n so that pictures differ.
FramePtr picture(int width, int height, int n, const QColor& left = QColor(200, 40, 40),
                 const QColor& right = QColor(40, 40, 200))
{
    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_RGB24;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    const int square = qMax(2, height / 6);
    const int sx = (n * 5) % qMax(1, width - square);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = frame->data[0] + y * frame->linesize[0];
        for (int x = 0; x < width; ++x) {
            QColor c = x < width / 2 ? left : right;
            if (x >= sx && x < sx + square && y >= height / 3 && y < height / 3 + square)
                c = QColor(128, 128, 128);
            row[x * 3] = uint8_t(c.red());
            row[x * 3 + 1] = uint8_t(c.green());
            row[x * 3 + 2] = uint8_t(c.blue());
        }
    }
    return frame;
}

// The facts ffprobe gives about the first stream of each type: "video" or "audio" -> its fields.
QMap<QString, QVariantMap> streams(const QString& file)
{
    bool ok = false;
    const QByteArray text = runTool("ffprobe", {"-v", "error", "-show_entries",
                                                "stream=codec_type,codec_name,profile,sample_rate,channels",
                                                "-of", "json", file},
                                    &ok);
    QMap<QString, QVariantMap> result;
    const QJsonArray list = QJsonDocument::fromJson(text).object().value("streams").toArray();
    for (const QJsonValue& stream : list) {
        const QVariantMap fields = stream.toObject().toVariantMap();
        if (!result.contains(fields.value("codec_type").toString()))
            result.insert(fields.value("codec_type").toString(), fields);
    }
    return result;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The encoding loop on a thread of its own, as its users run it.
class Loop
{
public:
    explicit Loop(IAVEncode& encoder)
        : m_thread(QThread::create([&encoder] { encoder.StartAvEncode(true); }))
    {
        m_thread->start();
    }
    ~Loop() { wait(); }
    bool wait() { return m_thread->wait(kLoopWaitMs); }

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace

class TestIAVEncode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void videoOnly_data();
    void videoOnly();
    void otherSizeIsScaled();
    void profiles_data();
    void profiles();
    void fullFifoDropsPicture();
    void stopDrainsQueue_data();
    void stopDrainsQueue();
    void idleLoopSleeps();
    void refusedOpen_data();
    void refusedOpen();
    void sound_data();
    void sound();

private:
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
    QTemporaryDir m_dir;
};

void TestIAVEncode::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestIAVEncode::videoOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("stamped");  // AVI keeps the rate, not a time per packet
    QTest::newRow("mp4, 25 fps") << "clip.mp4" << 25 << 40 << true;
    QTest::newRow("mkv, 30 fps") << "clip.mkv" << 30 << 31 << true;
    QTest::newRow("avi, 15 fps") << "clip.avi" << 15 << 17 << false;
}

// N pictures give N H.264 frames, stamped n frame durations apart, and no sound stream.
void TestIAVEncode::videoOnly()
{
    QFETCH(QString, name);
    QFETCH(int, frameRate);
    QFETCH(int, pictures);
    QFETCH(bool, stamped);
    IAVEncode encoder;
    QByteArray file = QFile::encodeName(path(name));
    QCOMPARE(encoder.OpenOutputFile(file.data(), frameRate, 320, 240, 0x010702, 1000, false, 44100, 2, 16, 0), 0);
    Loop loop(encoder);
    for (int n = 0; n < pictures; ++n) {
        FramePtr frame = picture(320, 240, n);
        QCOMPARE(encoder.Add_video_frame(frame.get(), n * 1000), 0);
    }
    encoder.StopAvEncode();
    QVERIFY(loop.wait());
    QCOMPARE(encoder.writtenFile(), path(name));
    QCOMPARE(encoder.CloseOutputFile(), 0);  // closed by the loop already: nothing changes
    QVERIFY(QFileInfo::exists(path(name)));

    const ProbedVideo video = probeVideo(path(name));
    QVERIFY(video.ok);
    QCOMPARE(video.codec, QString("h264"));
    QCOMPARE(video.width, 320);
    QCOMPARE(video.height, 240);
    QCOMPARE(video.frames, pictures);
    QCOMPARE(video.frameRate, QString("%1/1").arg(frameRate));
    QCOMPARE(video.packetTimes.size(), pictures);
    QList<double> times = video.packetTimes;
    std::sort(times.begin(), times.end());
    for (int n = 0; stamped && n < pictures; ++n)
        QVERIFY2(qAbs(times.at(n) - times.first() - double(n) / frameRate) < 0.002,
                 qPrintable(QString("picture %1 at %2").arg(n).arg(times.at(n))));
    QVERIFY(!streams(path(name)).contains("audio"));
    QCOMPARE(filesIn(m_dir.path()).filter(".part").size(), 0);
}

// Pictures of other sizes are scaled to the encoder's: the halves keep their colours.
void TestIAVEncode::otherSizeIsScaled()
{
    IAVEncode encoder;
    QByteArray file = QFile::encodeName(path("scaled.mp4"));
    QCOMPARE(encoder.OpenOutputFile(file.data(), 25, 320, 240, 0x000700, 2000, false, 0, 0, 0, 0), 0);
    const QList<QSize> sizes{{161, 121}, {640, 480}, {1280, 96}};
    for (int n = 0; n < sizes.size(); ++n) {
        FramePtr frame = picture(sizes.at(n).width(), sizes.at(n).height(), n, Qt::red, Qt::blue);
        QCOMPARE(encoder.Add_video_frame(frame.get(), n), 0);
    }
    encoder.StopAvEncode();
    encoder.StartAvEncode(true);
    const ProbedVideo video = probeVideo(encoder.writtenFile());
    QCOMPARE(video.frames, sizes.size());
    QCOMPARE(QSize(video.width, video.height), QSize(320, 240));
    for (int n = 0; n < sizes.size(); ++n) {
        const QImage image = decodeFrame(encoder.writtenFile(), n, QSize(320, 240));
        QVERIFY(!image.isNull());
        QVERIFY2(nearColour(image.pixelColor(40, 200), Qt::red), qPrintable(QString("picture %1 left").arg(n)));
        QVERIFY2(nearColour(image.pixelColor(280, 200), Qt::blue), qPrintable(QString("picture %1 right").arg(n)));
    }
}

void TestIAVEncode::profiles_data()
{
    QTest::addColumn<int>("packed");
    QTest::addColumn<QString>("profile");
    QTest::newRow("superfast, zerolatency, high") << 0x010702 << "High";
    QTest::newRow("ultrafast, film, baseline") << 0x000000 << "Constrained Baseline";
    QTest::newRow("medium, stillimage, main") << 0x050301 << "Main";
}

// The packed preset, tune and profile reach the encoder (the shared instance, file after file).
void TestIAVEncode::profiles()
{
    QFETCH(int, packed);
    QFETCH(QString, profile);
    IAVEncode* encoder = IAVEncode::instance();
    const QString name = path(QString("profile%1.mp4").arg(packed, 6, 16, QChar('0')));
    QByteArray file = QFile::encodeName(name);
    QCOMPARE(encoder->OpenOutputFile(file.data(), 25, 176, 144, packed, 500, false, 0, 0, 0, 0), 0);
    for (int n = 0; n < 5; ++n) {
        FramePtr frame = picture(176, 144, n);
        QCOMPARE(encoder->Add_video_frame(frame.get(), n), 0);
    }
    encoder->StopAvEncode();
    encoder->StartAvEncode(true);
    QCOMPARE(encoder->writtenFile(), name);
    const QMap<QString, QVariantMap> facts = streams(name);
    QCOMPARE(facts.value("video").value("codec_name").toString(), QString("h264"));
    QCOMPARE(facts.value("video").value("profile").toString(), profile);
}

// With no loop taking pictures, the 201st is dropped; the 200 queued ones are all written.
void TestIAVEncode::fullFifoDropsPicture()
{
    LogCapture log;
    IAVEncode encoder;
    QByteArray file = QFile::encodeName(path("full.mp4"));
    QCOMPARE(encoder.OpenOutputFile(file.data(), 25, 64, 48, 0x000700, 200, false, 0, 0, 0, 0), 0);
    for (int n = 0; n < 200; ++n) {
        FramePtr frame = picture(64, 48, n);
        QCOMPARE(encoder.Add_video_frame(frame.get(), n), 0);
    }
    QCOMPARE(log.count("Shortage of video buffer space"), 0);
    FramePtr extra = picture(64, 48, 200);
    QCOMPARE(encoder.Add_video_frame(extra.get(), 200), 1);
    QCOMPARE(log.count("Shortage of video buffer space"), 1);
    QCOMPARE(encoder.Add_video_frame(nullptr, 201), 1);
    QVERIFY(log.contains("video frame is empty"));

    encoder.StopAvEncode();
    encoder.StartAvEncode(true);
    QCOMPARE(probeVideo(encoder.writtenFile()).frames, 200);
}

void TestIAVEncode::stopDrainsQueue_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stop before the loop starts") << "stop first";
    QTest::newRow("stop while the loop runs") << "stop";
    QTest::newRow("close while the loop runs") << "close";
    QTest::newRow("close with no loop") << "close alone";
}

// Every picture queued before the stop is encoded and the file completed.
void TestIAVEncode::stopDrainsQueue()
{
    QFETCH(QString, how);
    IAVEncode encoder;
    const QString name = path(QString("drain-%1.mp4").arg(QTest::currentDataTag()).replace(' ', '-'));
    QByteArray file = QFile::encodeName(name);
    // A slow preset at a larger size, so that pictures are still queued at the stop.
    QCOMPARE(encoder.OpenOutputFile(file.data(), 25, 640, 480, 0x080200, 4000, false, 0, 0, 0, 0), 0);
    std::unique_ptr<Loop> loop;
    if (how != "stop first" && how != "close alone")
        loop.reset(new Loop(encoder));
    const int pictures = 60;
    for (int n = 0; n < pictures; ++n) {
        FramePtr frame = picture(640, 480, n);
        QCOMPARE(encoder.Add_video_frame(frame.get(), n), 0);
    }
    if (how.startsWith("close")) {
        QCOMPARE(encoder.CloseOutputFile(), 0);
        if (loop)
            QVERIFY(loop->wait());
    } else {
        encoder.StopAvEncode();
        if (loop)
            QVERIFY(loop->wait());
        else
            encoder.StartAvEncode(true);
    }
    QCOMPARE(encoder.writtenFile(), name);
    QCOMPARE(probeVideo(name).frames, pictures);
}

// A loop with nothing to do sleeps.
void TestIAVEncode::idleLoopSleeps()
{
    LogCapture log;
    IAVEncode encoder;
    QByteArray file = QFile::encodeName(path("idle.mp4"));
    QCOMPARE(encoder.OpenOutputFile(file.data(), 25, 320, 240, 0x000700, 1000, false, 0, 0, 0, 0), 0);
    FramePtr frame = picture(320, 240, 0);
    QCOMPARE(encoder.Add_video_frame(frame.get(), 0), 0);
    Loop loop(encoder);
    // The loop has encoded the picture (no delay with "zerolatency") and waits.
    QTRY_VERIFY_WITH_TIMEOUT(log.countStartingWith("TAG: -----write video time: ") == 1, 60000);
    // The process's CPU over a second of the loop idling: a span to measure over, not a wait
    // for anything.
    QElapsedTimer timer;
    timer.start();
    const double before = cpuSeconds();
    QTest::qWait(1000);
    const double used = cpuSeconds() - before;
    const double seconds = timer.elapsed() / 1000.0;
    QVERIFY2(used < 0.2 * seconds, qPrintable(QString("%1 s of CPU in %2 s").arg(used).arg(seconds)));
    encoder.StopAvEncode();
    QVERIFY(loop.wait());
    QCOMPARE(probeVideo(encoder.writtenFile()).frames, 1);
}

void TestIAVEncode::refusedOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("packed");
    QTest::addColumn<bool>("withAudio");
    QTest::addColumn<QString>("message");
    QTest::newRow("preset 10") << "a.mp4" << 0x0A0000 << false << "preset, tune or profile out of range: 0x0a0000";
    QTest::newRow("tune 8") << "a.mp4" << 0x000800 << false << "preset, tune or profile out of range: 0x000800";
    QTest::newRow("profile 6") << "a.mp4" << 0x000006 << false << "preset, tune or profile out of range: 0x000006";
    QTest::newRow("profile 255") << "a.mp4" << 0x0000ff << false << "preset, tune or profile out of range: 0x0000ff";
    QTest::newRow("unknown file type") << "a.unknowntype" << 0x010702 << false << "avformat_alloc_output_context2()退出";
    QTest::newRow("no sound server") << "a.mp4" << 0x010702 << true << "avformat_open_input()退出";
}

// A refused open returns 1, logs why, leaves no file and takes no pictures.
void TestIAVEncode::refusedOpen()
{
    QFETCH(QString, name);
    QFETCH(int, packed);
    QFETCH(bool, withAudio);
    QFETCH(QString, message);
    QTemporaryDir dir;
    LogCapture log;
    IAVEncode encoder;
    QByteArray file = QFile::encodeName(dir.path() + "/" + name);
    QCOMPARE(encoder.OpenOutputFile(file.data(), 25, 320, 240, packed, 1000, withAudio, 44100, 2, 16, 0), 1);
    QVERIFY2(log.contains(message), qPrintable(log.lines().join('\n')));
    FramePtr frame = picture(320, 240, 0);
    QCOMPARE(encoder.Add_video_frame(frame.get(), 0), 1);
    QCOMPARE(encoder.Add_audio_frame(nullptr, 0), 1);
    QCOMPARE(encoder.CloseOutputFile(), 0);
    QCOMPARE(filesIn(dir.path()), QStringList());
    QVERIFY(encoder.writtenFile().isEmpty());
}

void TestIAVEncode::sound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("channels");
    QTest::newRow("mp4: AAC, stereo") << "sound.mp4" << "aac" << 2;
    QTest::newRow("avi: MP2, mono") << "sound.avi" << "mp2" << 1;
    QTest::newRow("mkv: AAC, mono") << "sound.mkv" << "aac" << 1;
}

// Sound from a 48 kHz 16-bit test source is resampled to the encoder's format at 44.1 kHz; no
// sound is taken before the first picture.
void TestIAVEncode::sound()
{
    QFETCH(QString, name);
    QFETCH(QString, codec);
    QFETCH(int, channels);
    LogCapture log;
    IAVEncode encoder;
    encoder.setMicrophone("lavfi", "sine=frequency=440:sample_rate=48000:samples_per_frame=1024");
    QByteArray file = QFile::encodeName(path(name));
    QCOMPARE(encoder.OpenOutputFile(file.data(), 25, 320, 240, 0x000700, 1000, true, 44100, channels, 16, 0), 0);
    QCOMPARE(encoder.Add_audio_frame(nullptr, 0), 0);
    QVERIFY(log.contains("video first frame not come"));
    Loop loop(encoder);
    const int pictures = 50;  // 2 s
    const int packets = 94;   // 94 x 1024 / 48000 = 2.005 s
    int taken = 0;
    for (int n = 0; n < pictures; ++n) {
        FramePtr frame = picture(320, 240, n);
        QCOMPARE(encoder.Add_video_frame(frame.get(), n), 0);
        while (taken < (n + 1) * packets / pictures) {
            QCOMPARE(encoder.Add_audio_frame(nullptr, 0), 0);
            ++taken;
        }
    }
    QCOMPARE(taken, packets);
    encoder.StopAvEncode();
    QVERIFY(loop.wait());
    QCOMPARE(encoder.writtenFile(), path(name));

    const QMap<QString, QVariantMap> facts = streams(path(name));
    QCOMPARE(facts.value("audio").value("codec_name").toString(), codec);
    QCOMPARE(facts.value("audio").value("sample_rate").toString(), QString("44100"));
    QCOMPARE(facts.value("audio").value("channels").toInt(), channels);
    QCOMPARE(probeVideo(path(name)).frames, pictures);
    // The sound lasts as long as what was taken (a part of a frame of silence at the end).
    bool ok = false;
    const QByteArray audioTime = runTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                     "packet=pts_time,duration_time", "-of", "csv=p=0", path(name)},
                                         &ok);
    QVERIFY(ok);
    double end = 0;
    for (const QByteArray& line : audioTime.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() == 2)
            end = qMax(end, fields.at(0).toDouble() + fields.at(1).toDouble());
    }
    QVERIFY2(qAbs(end - packets * 1024 / 48000.0) < 0.08, qPrintable(QString("sound ends at %1 s").arg(end)));
}

QTEST_GUILESS_MAIN(TestIAVEncode)
#include "tst_iavencode.moc"
