// The network camera's pictures against the ffmpeg tool's own decode and conversion of the same
// stream (`ffmpeg -i <stream> -pix_fmt bgra`, which honours the stream's colour tags): SMPTE bars
// encoded with each colour tag a camera may send, served by the simulated camera; and the
// simulator's drawn stream at widths that are not a multiple of 16 pixels (libswscale's fast path
// writes whole blocks of pixels, and a picture must not show a wrong stripe at its right edge),
// where every packet the stream worker decodes is recorded on the way (this program's
// avcodec_send_packet comes before libavcodec's and hands each packet on) and given to the tool.

#include <QtTest>

#include <dlfcn.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/ffmpegowners.h"
#include "platform/rtsplossflags.h"
#include "service/iconfigureservice.h"
#include "wifirtsptestsupport.h"

namespace {

// The packets of the stream worker's decoder: the latest decoder that asked for low delay (the
// worker's; a probe's decoders do not), with its parameter sets.
struct PacketRecord
{
    std::mutex mutex;
    const AVCodecContext* decoder = nullptr;
    QByteArray extradata;
    std::vector<AvPacketPtr> packets;
};

PacketRecord& record()
{
    static PacketRecord r;
    return r;
}

// A new stream's decoder may come at the address of the last one.
void forgetRecord()
{
    PacketRecord& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.decoder = nullptr;
    r.extradata.clear();
    r.packets.clear();
}

} // namespace

extern "C" int avcodec_send_packet(AVCodecContext* avctx, const AVPacket* avpkt)
{
    using Send = int (*)(AVCodecContext*, const AVPacket*);
    static const Send next = reinterpret_cast<Send>(dlsym(RTLD_NEXT, "avcodec_send_packet"));
    if (avctx && avpkt && (avctx->flags & AV_CODEC_FLAG_LOW_DELAY) && avctx->codec_id == AV_CODEC_ID_H264) {
        PacketRecord& r = record();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.decoder != avctx) {
            r.decoder = avctx;
            r.extradata = QByteArray(reinterpret_cast<const char*>(avctx->extradata), avctx->extradata_size);
            r.packets.clear();
        }
        r.packets.emplace_back(av_packet_clone(avpkt));
    }
    return next(avctx, avpkt);
}

namespace {

// The recorded packets as an H.264 elementary stream (the RTP depacketizer gives them, and the
// parameter sets of the session, with start codes).
bool writeRecordedStream(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PacketRecord& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.packets.empty())
        return false;
    file.write(r.extradata);
    for (const AvPacketPtr& packet : r.packets)
        file.write(reinterpret_cast<const char*>(packet->data), packet->size);
    return file.flush();
}

// Runs one of FFmpeg's tools; its output (both channels) in *output. False when it does not end well.
bool runTool(const QString& program, const QStringList& args, QByteArray* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    const bool ended = process.waitForFinished(120000);
    *output = process.readAll();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The ffmpeg tool's decode of an H.264 file to 32-bit BGRA, each picture given to `each` as it
// comes out of the tool; empty on success, else what went wrong.
QString decodeWithTool(const QString& path, const QSize& size, const std::function<void(const QImage&)>& each)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-f", "h264", "-i", path,
                                             "-fps_mode", "passthrough", "-pix_fmt", "bgra", "-f", "rawvideo", "-"});
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    QByteArray buffer;
    QElapsedTimer clock;
    clock.start();
    while ((process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) && clock.elapsed() < 120000) {
        if (process.bytesAvailable() == 0)
            process.waitForReadyRead(200);
        buffer += process.readAllStandardOutput();
        while (buffer.size() >= bytes) {
            each(QImage(reinterpret_cast<const uchar*>(buffer.constData()), size.width(), size.height(),
                        QImage::Format_RGB32));
            buffer.remove(0, int(bytes));
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
        return QStringLiteral("ffmpeg did not end");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("ffmpeg failed (%1): %2")
            .arg(process.exitCode())
            .arg(QString::fromUtf8(process.readAllStandardError()));
    if (!buffer.isEmpty())
        return QStringLiteral("ffmpeg left %1 bytes of a picture").arg(buffer.size());
    return QString();
}

// The largest difference of one colour channel between two pictures of one size, and where.
struct Difference
{
    int level = 0;
    int pixels = 0; // pixels that differ at all
    QPoint at;
    QRgb ours = 0, theirs = 0;

    QString text() const
    {
        if (pixels == 0)
            return QStringLiteral("every pixel equal");
        return QStringLiteral("%1 pixels differ, by up to %2 levels, at (%3, %4): ours #%5, ffmpeg's #%6")
            .arg(pixels).arg(level).arg(at.x()).arg(at.y())
            .arg(ours & 0xffffff, 6, 16, QLatin1Char('0'))
            .arg(theirs & 0xffffff, 6, 16, QLatin1Char('0'));
    }
};

Difference compare(const QImage& ours, const QImage& theirs)
{
    Difference d;
    for (int y = 0; y < ours.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            const int level = qMax(qAbs(qRed(a[x]) - qRed(b[x])),
                                   qMax(qAbs(qGreen(a[x]) - qGreen(b[x])), qAbs(qBlue(a[x]) - qBlue(b[x]))));
            if (level == 0)
                continue;
            ++d.pixels;
            if (level > d.level) {
                d.level = level;
                d.at = QPoint(x, y);
                d.ours = a[x];
                d.theirs = b[x];
            }
        }
    }
    return d;
}

// The stream thread on the simulated camera until `count` pictures came, every picture kept.
bool streamPictures(const CameraSim& sim, int count, QVector<QImage>* shown, QString* report)
{
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    QObject context;
    QObject::connect(thread.get(), &IWifiRtspThread::sgCameraFrame, &context,
                     [shown](const QImage& image) { *shown << image; });
    thread->startRtsp();
    const bool arrived = recorder.waitForFrames(count, 60000);
    *report = recorder.report();
    thread->stopRtsp();
    return arrived && thread->isFinished();
}

} // namespace

class TestWifiStreamPixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void barsEqualFfmpegDecode_data();
    void barsEqualFfmpegDecode();
    void rightEdgeEqualsFfmpegDecode_data();
    void rightEdgeEqualsFfmpegDecode();

private:
    QTemporaryDir m_dir;
};

void TestWifiStreamPixels::initTestCase()
{
    TestLog::install(false);
    QVERIFY2(QFileInfo::exists(CameraSim::program()), qPrintable(CameraSim::program()));
    QVERIFY(m_dir.isValid());
}

void TestWifiStreamPixels::init()
{
    TestLog::clear();
    forgetRecord();
    av_set_rtsp_udp_packetloss_state(0);
    av_set_rtsp_udp_decode_state(0);
}

void TestWifiStreamPixels::barsEqualFfmpegDecode_data()
{
    // The encoder's colour options, and the matrix and range the file then carries (ffprobe's names).
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("range");
    auto tagged = [](const char* space, const char* primaries, const char* transfer, const char* range) {
        return QStringList{"-colorspace", space, "-color_primaries", primaries, "-color_trc", transfer,
                           "-color_range", range};
    };
    QTest::newRow("BT.709, limited") << tagged("bt709", "bt709", "bt709", "tv") << "bt709" << "tv";
    QTest::newRow("BT.709, full") << tagged("bt709", "bt709", "bt709", "pc") << "bt709" << "pc";
    QTest::newRow("BT.601 (SMPTE 170M), limited")
        << tagged("smpte170m", "smpte170m", "smpte170m", "tv") << "smpte170m" << "tv";
    QTest::newRow("BT.601 (SMPTE 170M), full")
        << tagged("smpte170m", "smpte170m", "smpte170m", "pc") << "smpte170m" << "pc";
    QTest::newRow("BT.470BG, limited") << tagged("bt470bg", "bt470bg", "gamma28", "tv") << "bt470bg" << "tv";
    QTest::newRow("untagged") << QStringList() << "unknown" << "unknown";
    QTest::newRow("untagged matrix, full") << QStringList{"-color_range", "pc"} << "unknown" << "pc";
    // The other matrix tags a stream's parameter sets can carry on these 4:2:0 pictures, written
    // into them after the encoder: the tool converts RGB, unspecified, reserved, YCgCo and the
    // later tags with BT.601, and FCC, SMPTE 240M and BT.2020 with their own matrices.
    auto matrix = [](int tag, bool full) {
        return QStringList{"-bsf:v", QStringLiteral("h264_metadata=matrix_coefficients=%1:video_full_range_flag=%2")
                                         .arg(tag)
                                         .arg(full ? 1 : 0)};
    };
    const struct
    {
        int tag;
        const char* name;
        bool alsoFull;
    } tags[] = {{0, "gbr", true},         {2, "unknown", true},   {3, "reserved", false},
                {4, "fcc", true},         {7, "smpte240m", true}, {8, "ycgco", false},
                {9, "bt2020nc", true},    {10, "bt2020c", false}, {11, "smpte2085", false},
                {12, "chroma-derived-nc", false}, {13, "chroma-derived-c", false}, {14, "ictcp", true}};
    for (const auto& t : tags) {
        for (bool full : {false, true}) {
            if (full && !t.alsoFull)
                continue;
            QTest::addRow("matrix %d (%s), %s", t.tag, t.name, full ? "full" : "limited")
                << matrix(t.tag, full) << t.name << (full ? "pc" : "tv");
        }
    }
}

void TestWifiStreamPixels::barsEqualFfmpegDecode()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, space);
    QFETCH(QString, range);
    const QSize size(1280, 720);
    // Every picture a key picture of the same bars at a fixed quantizer: all decode alike.
    static const QRegularExpression notPlain(QStringLiteral("[^A-Za-z0-9]+"));
    const QString path =
        m_dir.filePath(QStringLiteral("bars-%1.h264").arg(QString(QTest::currentDataTag()).replace(notPlain, "-")));
    QByteArray output;
    QVERIFY2(runTool(QStringLiteral("ffmpeg"),
                     QStringList{"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                 QStringLiteral("smptebars=size=%1x%2:rate=25").arg(size.width()).arg(size.height()),
                                 "-frames:v", "4", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-qp", "10", "-g", "1",
                                 "-bf", "0"}
                         + tags + QStringList{"-f", "h264", path},
                     &output),
             output.constData());
    QVERIFY2(runTool(QStringLiteral("ffprobe"),
                     {"-v", "error", "-show_entries", "stream=color_space,color_range", "-of", "csv=p=0", path},
                     &output),
             output.constData());
    QCOMPARE(QString::fromUtf8(output).trimmed(), range + QLatin1Char(',') + space);

    QVector<QImage> expected;
    const QString failure = decodeWithTool(path, size, [&expected](const QImage& image) { expected << image.copy(); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(expected.size(), 4);
    for (const QImage& picture : qAsConst(expected))
        QVERIFY(compare(picture, expected.first()).level == 0);

    CameraSim sim;
    QVERIFY2(sim.start({"--stream-file", path, "--stream-size", "1280x720"}), qPrintable(sim.output()));
    QVector<QImage> shown;
    QString report;
    QVERIFY2(streamPictures(sim, 5, &shown, &report), qPrintable(report));
    Difference worst;
    for (const QImage& image : qAsConst(shown)) {
        QCOMPARE(image.size(), size);
        const Difference d = compare(image, expected.first());
        if (d.level >= worst.level)
            worst = d;
    }
    // The log handler keeps qInfo to itself: the figure goes to the test's output.
    std::printf("%s: %d pictures; %s\n", QTest::currentDataTag(), int(shown.size()), qPrintable(worst.text()));
    // Exact: a matrix taken for a neighbour (FCC as BT.601) is a level or two off.
    QVERIFY2(worst.pixels == 0, qPrintable(worst.text()));
}

void TestWifiStreamPixels::rightEdgeEqualsFfmpegDecode_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("640x482, a multiple of 16") << QSize(640, 482);
    QTest::newRow("642x482") << QSize(642, 482);
    QTest::newRow("644x482") << QSize(644, 482);
    QTest::newRow("646x482") << QSize(646, 482);
    // A multiple of 8, not of 16: the fast path writes 8 pixels beyond such a row.
    QTest::newRow("648x482") << QSize(648, 482);
    QTest::newRow("1918x1080") << QSize(1918, 1080);
}

// The drawn stream, each picture shown equal to the tool's decode of the same packets, to its
// last column; pictures are told apart by the stamp the camera draws into each.
void TestWifiStreamPixels::rightEdgeEqualsFfmpegDecode()
{
    QFETCH(QSize, size);
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())}),
             qPrintable(sim.output()));
    QVector<QImage> shown;
    QString report;
    QVERIFY2(streamPictures(sim, 12, &shown, &report), qPrintable(report));

    std::map<quint32, QImage> byStamp;
    for (const QImage& image : qAsConst(shown)) {
        QCOMPARE(image.size(), size);
        quint32 stamp = 0;
        QVERIFY(FrameStamp::read(image, &stamp));
        byStamp[stamp] = image;
    }
    const QString path = m_dir.filePath(QStringLiteral("drawn-%1x%2.h264").arg(size.width()).arg(size.height()));
    QVERIFY(writeRecordedStream(path));
    int compared = 0;
    QStringList wrong;
    const QString failure = decodeWithTool(path, size, [&](const QImage& expected) {
        quint32 stamp = 0;
        if (!FrameStamp::read(expected, &stamp))
            return;
        const auto it = byStamp.find(stamp);
        if (it == byStamp.end())
            return;
        const Difference d = compare(it->second, expected);
        if (d.pixels > 0)
            wrong << QStringLiteral("picture %1: %2").arg(compared).arg(d.text());
        ++compared;
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // Every picture shown is one the tool decoded from the packets.
    QCOMPARE(compared, int(byStamp.size()));
}

QTEST_MAIN(TestWifiStreamPixels)
#include "tst_wifistreampixels.moc"
