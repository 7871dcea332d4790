// The in-process recorder's output encoder fed with synthetic frames and sound, read back with
// ffprobe: timestamps, sizes, interleaving, the drain at stop, the bounded queue, open failures.
#include "ffmpeg/icavoutputstream.h"

#include "../wifirtsp/logcapture.h"
#include "mediaprobe.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

namespace {

constexpr int kWaitMs = 60000;
constexpr qint64 kFrameUs = 50000; // 20 frames per second

struct FrameFree
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// One picture of one colour: planar YUV 4:2:0 or packed BGR0.
FramePtr picture(int format, int width, int height, const QColor& colour)
{
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    if (format == AV_PIX_FMT_YUV420P) {
        const int r = colour.red(), g = colour.green(), b = colour.blue();
        const int y = qBound(16, ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16, 235);
        const int u = qBound(16, ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128, 240);
        const int v = qBound(16, ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128, 240);
        for (int row = 0; row < height; ++row)
            memset(frame->data[0] + row * frame->linesize[0], y, static_cast<size_t>(width));
        for (int row = 0; row < height / 2; ++row) {
            memset(frame->data[1] + row * frame->linesize[1], u, static_cast<size_t>(width / 2));
            memset(frame->data[2] + row * frame->linesize[2], v, static_cast<size_t>(width / 2));
        }
    } else {
        for (int row = 0; row < height; ++row) {
            uint8_t* p = frame->data[0] + row * frame->linesize[0];
            for (int x = 0; x < width; ++x, p += 4) {
                p[0] = static_cast<uint8_t>(colour.blue());
                p[1] = static_cast<uint8_t>(colour.green());
                p[2] = static_cast<uint8_t>(colour.red());
                p[3] = 0;
            }
        }
    }
    return frame;
}

// Interleaved 16-bit stereo sound at 48 kHz: a quiet tone.
FramePtr sound(int samples)
{
    FramePtr frame(av_frame_alloc());
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = 48000;
    frame->nb_samples = samples;
    av_channel_layout_default(&frame->ch_layout, 2);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    auto* data = reinterpret_cast<int16_t*>(frame->data[0]);
    for (int i = 0; i < samples; ++i)
        data[2 * i] = data[2 * i + 1] = static_cast<int16_t>((i % 48) * 200 - 4800);
    return frame;
}

// One stream's packets in file order: pts in the stream's time base.
QList<qint64> packetPts(const QString& file, const QString& stream)
{
    bool ok = false;
    const QByteArray out = runTool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries", "packet=pts",
                                               "-of", "csv=p=0", file}, &ok);
    QList<qint64> pts;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            pts << line.trimmed().toLongLong();
    }
    return pts;
}

// The stream types of the file, in order ("video", "audio").
QStringList streamTypes(const QString& file)
{
    bool ok = false;
    const QByteArray out = runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type,codec_name", "-of",
                                               "csv=p=0", file}, &ok);
    QStringList types;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            types << QString::fromUtf8(line.trimmed());
    }
    return types;
}

// Runs the encoder loop the way the capture's encoder ticker does.
class EncodeRunner
{
public:
    explicit EncodeRunner(ICAVOutputStream& output)
        : m_output(output)
        , m_thread(QThread::create([&output] { output.startEncode(); }))
    {
        m_thread->start();
    }
    // A test that failed half-way still ends the loop.
    ~EncodeRunner()
    {
        m_output.stopEncode();
        m_thread->wait();
    }
    bool wait() { return m_thread->wait(kWaitMs); }

private:
    ICAVOutputStream& m_output;
    std::unique_ptr<QThread> m_thread;
};

const QSize kSize(160, 120);

void configureVideo(ICAVOutputStream& output, const QSize& size = kSize)
{
    output.setVideoCodecParameters(AV_CODEC_ID_H264, 20, size.width() * size.height(), 100, size.width(),
                                   size.height(), AV_PIX_FMT_YUV420P);
}

} // namespace

class TestICAVOutputStream : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void videoFrames_data();
    void videoFrames();
    void soundInterleaved();
    void stopEncodesEverything_data();
    void stopEncodesEverything();
    void queueDropsOldest();
    void silentMicrophoneDoesNotHoldVideo();
    void openFailures_data();
    void openFailures();
    void convertFramePicture();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestICAVOutputStream::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestICAVOutputStream::videoFrames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("otherSize");
    QTest::newRow("yuv420p") << int(AV_PIX_FMT_YUV420P) << false;
    QTest::newRow("bgr0") << int(AV_PIX_FMT_BGR0) << false;
    QTest::newRow("yuv420p, one frame larger") << int(AV_PIX_FMT_YUV420P) << true;
    QTest::newRow("bgr0, one frame smaller") << int(AV_PIX_FMT_BGR0) << true;
}

void TestICAVOutputStream::videoFrames()
{
    QFETCH(int, format);
    QFETCH(bool, otherSize);
    LogCapture log;
    const QColor colour(220, 160, 40);
    const QString file = m_dir->path() + "/video.mp4";
    ICAVOutputStream output;
    configureVideo(output);
    QVERIFY(output.openOutputStream(file));
    // The hardware encoder is tried first; without it the software encoder writes.
    QVERIFY(log.contains("h264_nvenc avcodec_find_encoder failed")
            || log.contains("hw encode failed to open output video encoder!") || log.contains("used hw encode"));
    if (!log.contains("used hw encode"))
        QCOMPARE(output.videoEncoderName(), QString("libx264"));
    QSignalSpy closed(&output, &ICAVOutputStream::sgOutputClosed);
    EncodeRunner runner(output);
    const QSize other = format == AV_PIX_FMT_BGR0 ? QSize(100, 70) : QSize(320, 240);
    for (int k = 0; k < 40; ++k) {
        const QSize size = otherSize && k == 20 ? other : kSize;
        FramePtr frame = picture(format, size.width(), size.height(), colour);
        QVERIFY(frame);
        QCOMPARE(output.write_video_frame(frame.get(), k * kFrameUs), 1);
        QTRY_VERIFY_WITH_TIMEOUT(output.queuedVideoFrames() < 10, kWaitMs);
    }
    QVERIFY(output.stopEncode());
    QVERIFY(runner.wait());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), file);
    QVERIFY(!output.isOpen());
    // Only the file itself is left in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"video.mp4"}));

    const ProbedVideo video = probeVideo(file);
    QVERIFY(video.ok);
    QCOMPARE(video.codec, QString("h264"));
    QCOMPARE(QSize(video.width, video.height), kSize);
    QCOMPARE(video.frames, 40);
    const QList<qint64> pts = packetPts(file, "v:0");
    QCOMPARE(pts.size(), 40);
    for (int k = 0; k < pts.size(); ++k)
        QCOMPARE(pts.at(k), qint64(k) * 512);
    if (otherSize)
        QVERIFY(log.count("init video_convert_ctx") >= 2);
    // The frame of another size was scaled, not cut: its centre has the colour too.
    const QImage frame20 = decodeFrame(file, 20, kSize);
    QVERIFY(!frame20.isNull());
    QVERIFY2(nearColour(frame20.pixelColor(kSize.width() / 2, kSize.height() / 2), colour),
             qPrintable(frame20.pixelColor(kSize.width() / 2, kSize.height() / 2).name()));
}

void TestICAVOutputStream::soundInterleaved()
{
    LogCapture log;
    const QString file = m_dir->path() + "/sound.mp4";
    ICAVOutputStream output;
    configureVideo(output);
    output.setAudioCodecParameters(AV_CODEC_ID_AAC, 48000, 2, 64000);
    QVERIFY(output.openOutputStream(file));
    // A second of sound before the first picture is refused.
    FramePtr early = sound(48000);
    QCOMPARE(output.write_audio_frame(early.get(), 0), 0);
    QCOMPARE(output.bufferedAudioSamples(), 0);

    EncodeRunner runner(output);
    for (int k = 0; k < 40; ++k) {
        FramePtr frame = picture(AV_PIX_FMT_YUV420P, kSize.width(), kSize.height(), Qt::blue);
        QCOMPARE(output.write_video_frame(frame.get(), k * kFrameUs), 1);
        // 50 ms of sound per picture, in two chunks of 1200 samples.
        for (int c = 0; c < 2; ++c) {
            FramePtr chunk = sound(1200);
            QCOMPARE(output.write_audio_frame(chunk.get(), k * kFrameUs + c * 25000), 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(output.queuedVideoFrames() < 10, kWaitMs);
    }
    output.stopEncode();
    QVERIFY(runner.wait());

    QCOMPARE(streamTypes(file), QStringList({"h264,video", "aac,audio"}));
    QCOMPARE(packetPts(file, "v:0").size(), 40);
    // 96000 samples in 1024-sample frames, the short last one, the encoder's own delay: no
    // more (the early second is not there) and no less (the tail is there).
    const QList<qint64> audio = packetPts(file, "a:0");
    QVERIFY2(audio.size() >= 94 && audio.size() <= 96, qPrintable(QString::number(audio.size())));
    // Stamped by counting, in the stream's 1/48000 time base.
    for (int k = 1; k < audio.size(); ++k)
        QVERIFY(qAbs(audio.at(k) - audio.at(k - 1) - 1024) <= 1);

    // Interleaved by time in the file: no run of one stream longer than half a second.
    bool ok = false;
    const QByteArray order = runTool("ffprobe", {"-v", "error", "-show_entries", "packet=stream_index,pts_time", "-of",
                                                 "csv=p=0", file}, &ok);
    QVERIFY(ok);
    int lastStream = -1;
    double runStart = 0;
    double longestRun = 0;
    for (const QByteArray& line : order.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() < 2)
            continue;
        const int stream = fields.at(0).toInt();
        const double time = fields.at(1).toDouble();
        if (stream != lastStream) {
            lastStream = stream;
            runStart = time;
        }
        longestRun = qMax(longestRun, time - runStart);
    }
    QVERIFY2(longestRun < 0.5, qPrintable(QString::number(longestRun)));
}

void TestICAVOutputStream::stopEncodesEverything_data()
{
    QTest::addColumn<bool>("loopRuns");
    QTest::newRow("loop stopped at once") << true;
    QTest::newRow("loop never ran") << false;
}

void TestICAVOutputStream::stopEncodesEverything()
{
    // Everything queued before the stop is in the file: 30 pictures and 1.5 s of sound.
    QFETCH(bool, loopRuns);
    const QString file = m_dir->path() + "/drain.mp4";
    ICAVOutputStream output;
    configureVideo(output);
    output.setAudioCodecParameters(AV_CODEC_ID_AAC, 48000, 2, 64000);
    QVERIFY(output.openOutputStream(file));
    for (int k = 0; k < 30; ++k) {
        FramePtr frame = picture(AV_PIX_FMT_BGR0, kSize.width(), kSize.height(), Qt::green);
        QCOMPARE(output.write_video_frame(frame.get(), k * kFrameUs), 1);
        FramePtr chunk = sound(2400);
        QCOMPARE(output.write_audio_frame(chunk.get(), k * kFrameUs), 1);
    }
    QCOMPARE(output.queuedVideoFrames(), 30);
    QCOMPARE(output.bufferedAudioSamples(), 72000);
    QSignalSpy closed(&output, &ICAVOutputStream::sgOutputClosed);
    std::unique_ptr<EncodeRunner> runner(loopRuns ? new EncodeRunner(output) : nullptr);
    output.stopEncode();
    if (runner)
        QVERIFY(runner->wait());
    // With no loop the stop finished the file itself; a late tick finds nothing to do.
    QCOMPARE(output.startEncode(), 0);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(packetPts(file, "v:0").size(), 30);
    const int audioPackets = packetPts(file, "a:0").size();
    QVERIFY2(audioPackets >= 71 && audioPackets <= 72, qPrintable(QString::number(audioPackets)));

    // The next file of the same object has no sound unless sound is configured again.
    const QString second = m_dir->path() + "/second.mp4";
    configureVideo(output);
    QVERIFY(output.openOutputStream(second));
    for (int k = 0; k < 5; ++k) {
        FramePtr frame = picture(AV_PIX_FMT_BGR0, kSize.width(), kSize.height(), Qt::green);
        output.write_video_frame(frame.get(), k * kFrameUs);
    }
    output.stopEncode();
    QCOMPARE(streamTypes(second), QStringList({"h264,video"}));
    QCOMPARE(packetPts(second, "v:0").size(), 5);
}

void TestICAVOutputStream::queueDropsOldest()
{
    // The encoder does not run: the queue keeps the newest two seconds.
    LogCapture log;
    const QString file = m_dir->path() + "/bounded.mp4";
    ICAVOutputStream output;
    configureVideo(output);
    QVERIFY(output.openOutputStream(file));
    QCOMPARE(output.maxQueuedFrames(), 40);
    for (int k = 0; k < 100; ++k) {
        FramePtr frame = picture(AV_PIX_FMT_YUV420P, kSize.width(), kSize.height(), Qt::red);
        output.write_video_frame(frame.get(), k * kFrameUs);
        QVERIFY(output.queuedVideoFrames() <= 40);
    }
    QCOMPARE(output.queuedVideoFrames(), 40);
    QCOMPARE(log.count("video queue full: dropped the oldest frame"), 60);
    output.stopEncode();
    const QList<qint64> pts = packetPts(file, "v:0");
    QCOMPARE(pts.size(), 40);
    QCOMPARE(pts.first(), qint64(60) * 512);
    QCOMPARE(pts.last(), qint64(99) * 512);
}

void TestICAVOutputStream::silentMicrophoneDoesNotHoldVideo()
{
    // Sound is configured but never comes: after the time-out the pictures go on without it,
    // so the queue stays short and nothing is dropped.
    LogCapture log;
    const QString file = m_dir->path() + "/silent.mp4";
    ICAVOutputStream output;
    configureVideo(output);
    output.setAudioCodecParameters(AV_CODEC_ID_AAC, 48000, 2, 64000);
    QVERIFY(output.openOutputStream(file));
    EncodeRunner runner(output);
    QElapsedTimer clock;
    clock.start();
    int longest = 0;
    for (int k = 0; k < 80; ++k) {
        FramePtr frame = picture(AV_PIX_FMT_YUV420P, kSize.width(), kSize.height(), Qt::red);
        output.write_video_frame(frame.get(), k * kFrameUs);
        longest = qMax(longest, output.queuedVideoFrames());
        // In real time: the next picture when its time has come.
        const qint64 due = (k + 1) * kFrameUs / 1000;
        QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= due; }, kWaitMs));
    }
    // A second and a bit of waiting, then the video runs: never near the bound.
    QVERIFY2(longest < output.maxQueuedFrames(), qPrintable(QString::number(longest)));
    QTRY_VERIFY_WITH_TIMEOUT(output.queuedVideoFrames() <= 1, kWaitMs);
    output.stopEncode();
    QVERIFY(runner.wait());
    QCOMPARE(log.count("video queue full: dropped the oldest frame"), 0);
    QCOMPARE(packetPts(file, "v:0").size(), 80);
}

void TestICAVOutputStream::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("videoCodec");
    QTest::addColumn<int>("audioCodec");
    QTest::addColumn<QString>("message");
    QTest::newRow("no muxer") << "out.unknownext" << int(AV_CODEC_ID_H264) << 0 << "no muxer for the output file";
    QTest::newRow("no video encoder") << "out.mp4" << int(AV_CODEC_ID_VP6) << 0
                                      << "Can not find output video encoder! (没有找到合适的编码器！)\n";
    QTest::newRow("no audio encoder") << "out.mp4" << int(AV_CODEC_ID_H264) << int(AV_CODEC_ID_COOK)
                                      << "Can not find output audio encoder! (没有找到合适的编码器！)\n";
    QTest::newRow("file cannot be made") << "missing/out.mp4" << int(AV_CODEC_ID_H264) << int(AV_CODEC_ID_AAC)
                                         << "Failed to open output file! (输出文件打开失败！)\n";
}

void TestICAVOutputStream::openFailures()
{
    // A failed open releases what it opened (the sanitizer checks for leaks) and leaves nothing
    // on disk; the same object then opens a good file.
    QFETCH(QString, name);
    QFETCH(int, videoCodec);
    QFETCH(int, audioCodec);
    QFETCH(QString, message);
    LogCapture log;
    ICAVOutputStream output;
    output.setVideoCodecParameters(videoCodec, 20, 160 * 120, 100, 160, 120, AV_PIX_FMT_YUV420P);
    output.setAudioCodecParameters(audioCodec, 48000, 2, 64000);
    QString path = m_dir->path() + "/" + name;
    if (name.startsWith("missing/")) {
        // A folder that cannot be made: a file stands where it would be.
        QFile blocker(m_dir->path() + "/missing");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        path = m_dir->path() + "/missing/out.mp4";
    }
    QVERIFY(!output.openOutputStream(path));
    QVERIFY2(log.countStartingWith(message) == 1 || log.contains(message), qPrintable(log.lines().join(" | ")));
    QVERIFY(!output.isOpen());
    QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("missing");
    QCOMPARE(left, QStringList());

    const QString good = m_dir->path() + "/good.mp4";
    configureVideo(output);
    output.setAudioCodecParameters(0, 0, 0, 0);
    QVERIFY(output.openOutputStream(good));
    FramePtr frame = picture(AV_PIX_FMT_YUV420P, kSize.width(), kSize.height(), Qt::red);
    output.write_video_frame(frame.get(), 0);
    output.stopEncode();
    QCOMPARE(packetPts(good, "v:0").size(), 1);
}

void TestICAVOutputStream::convertFramePicture()
{
    FramePtr frame = picture(AV_PIX_FMT_BGR0, 64, 48, QColor(255, 255, 255));
    FramePtr target(av_frame_alloc());
    uint8_t* buffer = convertFrame(frame.get(), target.get(), AV_PIX_FMT_YUV420P);
    QVERIFY(buffer);
    QCOMPARE(target->width, 64);
    QCOMPARE(target->height, 48);
    QVERIFY(target->data[0] == buffer);
    // White: full luma, neutral chroma.
    QVERIFY(qAbs(int(target->data[0][10 * target->linesize[0] + 10]) - 235) <= 2);
    QVERIFY(qAbs(int(target->data[1][5 * target->linesize[1] + 5]) - 128) <= 2);
    av_free(buffer);
    QVERIFY(!convertFrame(nullptr, target.get(), AV_PIX_FMT_YUV420P));
}

QTEST_MAIN(TestICAVOutputStream)
#include "tst_icavoutputstream.moc"
