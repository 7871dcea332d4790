// The network camera's pictures, pixel for pixel, against FFmpeg's own decode of the same packets:
// every packet the stream worker sends to its decoder is recorded on the way (this program's
// avcodec_send_packet comes before libavcodec's and hands each packet on), decoded again here and
// converted into rows with room to spare, then checked against BT.601 computed by hand. Widths
// that are not a multiple of 16 pixels are the ones the converter's fast path gets wrong.

#include <QtTest>

#include <dlfcn.h>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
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
    AVCodecID codec = AV_CODEC_ID_NONE;
    QByteArray extradata;
    std::vector<AvPacketPtr> packets;
};

PacketRecord& record()
{
    static PacketRecord r;
    return r;
}

thread_local bool t_ownDecode = false;

} // namespace

extern "C" int avcodec_send_packet(AVCodecContext* avctx, const AVPacket* avpkt)
{
    using Send = int (*)(AVCodecContext*, const AVPacket*);
    static const Send next = reinterpret_cast<Send>(dlsym(RTLD_NEXT, "avcodec_send_packet"));
    if (!t_ownDecode && avctx && avpkt && (avctx->flags & AV_CODEC_FLAG_LOW_DELAY)) {
        PacketRecord& r = record();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.decoder != avctx) {
            r.decoder = avctx;
            r.codec = avctx->codec_id;
            r.extradata = QByteArray(reinterpret_cast<const char*>(avctx->extradata), avctx->extradata_size);
            r.packets.clear();
        }
        r.packets.emplace_back(av_packet_clone(avpkt));
    }
    return next(avctx, avpkt);
}

namespace {

// BT.601 with limited range, or full range for a full-range picture: what libswscale converts to
// when nobody names a colour space.
QRgb bt601(int y, int u, int v, bool fullRange)
{
    const double luma = fullRange ? y : (y - 16) * 255.0 / 219.0;
    const double scale = fullRange ? 1.0 : 255.0 / 224.0;
    const double cb = (u - 128) * scale;
    const double cr = (v - 128) * scale;
    auto clamp = [](double value) { return int(qBound(0.0, std::round(value), 255.0)); };
    return qRgb(clamp(luma + 1.402 * cr), clamp(luma - 0.344136 * cb - 0.714136 * cr), clamp(luma + 1.772 * cb));
}

// Largest difference of one colour channel between a converted picture and BT.601 computed here,
// over the first and last eight columns of every row.
int edgeError(const AVFrame* frame, const QImage& image)
{
    const bool fullRange = frame->format == AV_PIX_FMT_YUVJ420P || frame->color_range == AVCOL_RANGE_JPEG;
    int worst = 0;
    for (int y = 0; y < frame->height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < frame->width; ++x) {
            if (x == 8 && frame->width > 16)
                x = frame->width - 8;
            const QRgb expected = bt601(frame->data[0][y * frame->linesize[0] + x],
                                        frame->data[1][(y / 2) * frame->linesize[1] + x / 2],
                                        frame->data[2][(y / 2) * frame->linesize[2] + x / 2], fullRange);
            worst = qMax(worst, qAbs(qRed(row[x]) - qRed(expected)));
            worst = qMax(worst, qAbs(qGreen(row[x]) - qGreen(expected)));
            worst = qMax(worst, qAbs(qBlue(row[x]) - qBlue(expected)));
        }
    }
    return worst;
}

struct Reference
{
    std::map<quint32, QImage> byStamp; // the pictures, by the moment the camera drew them
    int edgeError = 0;                 // worst channel difference from BT.601 at the edges
    QString failure;
};

// Decodes the recorded packets with a decoder of this test's own and converts each picture as
// FFmpeg's own tools do: into rows of whole 64-byte blocks, of which the picture's width is kept.
Reference decodeRecorded()
{
    Reference ref;
    QByteArray extradata;
    std::vector<AvPacketPtr> packets;
    AVCodecID codecId = AV_CODEC_ID_NONE;
    {
        PacketRecord& r = record();
        std::lock_guard<std::mutex> lock(r.mutex);
        extradata = r.extradata;
        codecId = r.codec;
        for (const AvPacketPtr& packet : r.packets)
            packets.emplace_back(av_packet_clone(packet.get()));
    }
    const AVCodec* codec = avcodec_find_decoder(codecId);
    AvCodecContextPtr decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder) {
        ref.failure = QStringLiteral("no decoder for the recorded packets");
        return ref;
    }
    if (!extradata.isEmpty()) {
        decoder->extradata = static_cast<uint8_t*>(av_mallocz(size_t(extradata.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(decoder->extradata, extradata.constData(), size_t(extradata.size()));
        decoder->extradata_size = extradata.size();
    }
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        ref.failure = QStringLiteral("the test's decoder does not open");
        return ref;
    }
    t_ownDecode = true;
    SwsContextPtr scaler;
    const AvFramePtr frame(av_frame_alloc());
    auto receive = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            if (frame->format != AV_PIX_FMT_YUV420P && frame->format != AV_PIX_FMT_YUVJ420P) {
                ref.failure = QStringLiteral("pictures in %1").arg(av_get_pix_fmt_name(AVPixelFormat(frame->format)));
                return;
            }
            cacheScaler(scaler, frame->width, frame->height, frame->format, frame->width, frame->height,
                        AV_PIX_FMT_BGRA, SWS_BICUBIC);
            const int stride = (frame->width * 4 + 63) & ~63;
            std::vector<uchar> rows(size_t(stride) * size_t(frame->height) + 64);
            uint8_t* const planes[1] = {rows.data()};
            const int strides[1] = {stride};
            sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
            const QImage picture =
                QImage(rows.data(), frame->width, frame->height, stride, QImage::Format_RGB32).copy();
            ref.edgeError = qMax(ref.edgeError, edgeError(frame.get(), picture));
            quint32 stamp = 0;
            if (FrameStamp::read(picture, &stamp))
                ref.byStamp[stamp] = picture;
            av_frame_unref(frame.get());
        }
    };
    for (const AvPacketPtr& packet : packets) {
        avcodec_send_packet(decoder.get(), packet.get());
        receive();
    }
    avcodec_send_packet(decoder.get(), nullptr);
    receive();
    t_ownDecode = false;
    return ref;
}

} // namespace

class TestWifiStreamPixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void picturesEqualFfmpegDecode_data();
    void picturesEqualFfmpegDecode();
};

void TestWifiStreamPixels::initTestCase()
{
    TestLog::install(false);
    QVERIFY2(QFileInfo::exists(CameraSim::program()), qPrintable(CameraSim::program()));
}

void TestWifiStreamPixels::init()
{
    TestLog::clear();
    av_set_rtsp_udp_packetloss_state(0);
    av_set_rtsp_udp_decode_state(0);
}

void TestWifiStreamPixels::picturesEqualFfmpegDecode_data()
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

void TestWifiStreamPixels::picturesEqualFfmpegDecode()
{
    QFETCH(QSize, size);
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())}),
             qPrintable(sim.output()));

    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    QVector<QImage> shown;
    connect(thread.get(), &IWifiRtspThread::sgCameraFrame, this, [&shown](const QImage& image) { shown << image; });
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(12, 60000), qPrintable(recorder.report()));
    thread->stopRtsp();
    QVERIFY(thread->isFinished());

    const Reference ref = decodeRecorded();
    QVERIFY2(ref.failure.isEmpty(), qPrintable(ref.failure));
    QVERIFY2(ref.byStamp.size() >= 12, qPrintable(QString::number(ref.byStamp.size())));
    // The reference itself is right up to its last column.
    QVERIFY2(ref.edgeError <= 3, qPrintable(QString("reference off BT.601 by %1").arg(ref.edgeError)));

    int compared = 0;
    for (const QImage& image : qAsConst(shown)) {
        QCOMPARE(image.size(), size);
        quint32 stamp = 0;
        QVERIFY(FrameStamp::read(image, &stamp));
        const auto it = ref.byStamp.find(stamp);
        QVERIFY2(it != ref.byStamp.end(), "a picture that FFmpeg's decode of the packets does not hold");
        const QImage& expected = it->second;
        int wrong = 0;
        int firstColumn = -1;
        for (int y = 0; y < size.height(); ++y) {
            const QRgb* ours = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const QRgb* theirs = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (qRgb(qRed(ours[x]), qGreen(ours[x]), qBlue(ours[x])) != theirs[x]) {
                    ++wrong;
                    firstColumn = firstColumn < 0 ? x : qMin(firstColumn, x);
                }
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QString("picture %1: %2 pixels differ, the first in column %3")
                                            .arg(compared).arg(wrong).arg(firstColumn)));
        ++compared;
    }
    QVERIFY2(compared >= 12, qPrintable(QString::number(compared)));
}

QTEST_MAIN(TestWifiStreamPixels)
#include "tst_wifistreampixels.moc"
