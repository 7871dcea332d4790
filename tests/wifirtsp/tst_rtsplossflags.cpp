// The loss and decode flags, the FFmpeg log callback that raises them, and the masking of the
// stream address's credentials in what that callback writes to our log.

#include <QMutex>
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include "platform/rtsplossflags.h"
#include "service/lograte.h"

namespace {

QMutex g_logMutex;
QStringList g_log;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locker(&g_logMutex);
    g_log.append(message);
}

QStringList ffmpegLines()
{
    QMutexLocker locker(&g_logMutex);
    QStringList lines;
    for (const QString& line : qAsConst(g_log)) {
        if (line.startsWith(QLatin1String("ffmpeg: ")))
            lines.append(line);
    }
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(RtspLogEvent)

class TestRtspLossFlags : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void flagsHoldUntilCleared();
    void classify_data();
    void classify();
    void realDecoderErrorRaisesDecodeFlag();
    void onlyDecoderErrorsCount();
    void forwardedLinesAreMasked_data();
    void forwardedLinesAreMasked();
    void chatterStaysOut();
};

void TestRtspLossFlags::initTestCase()
{
    qInstallMessageHandler(captureLog);
    installRtspLossLogCallback();
    installRtspLossLogCallback(); // a second call changes nothing
}

void TestRtspLossFlags::init()
{
    av_set_rtsp_udp_packetloss_state(0);
    av_set_rtsp_udp_decode_state(0);
    LogRate::reset();
    QMutexLocker locker(&g_logMutex);
    g_log.clear();
}

void TestRtspLossFlags::flagsHoldUntilCleared()
{
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 0);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 0);
    av_set_rtsp_udp_packetloss_state(1);
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 1);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 0);
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 1); // reading does not clear
    av_set_rtsp_udp_decode_state(7);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 1);
    av_set_rtsp_udp_packetloss_state(0);
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 0);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 1);
}

void TestRtspLossFlags::classify_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("fromDecoder");
    QTest::addColumn<RtspLogEvent>("expected");
    QTest::newRow("missed packets") << "RTP: missed %d packets\n" << AV_LOG_WARNING << false << RtspLogEvent::PacketLoss;
    QTest::newRow("late packet") << "RTP: dropping old packet received too late\n" << AV_LOG_WARNING << false
                                 << RtspLogEvent::PacketLoss;
    QTest::newRow("bad sequence") << "RTP: PT=%02x: bad cseq %04x expected=%04x\n" << AV_LOG_ERROR << false
                                  << RtspLogEvent::PacketLoss;
    QTest::newRow("decoder error") << "error while decoding MB %d %d\n" << AV_LOG_ERROR << true
                                   << RtspLogEvent::DecodeError;
    QTest::newRow("concealment") << "concealing %d DC, %d AC, %d MV errors in %c frame\n" << AV_LOG_ERROR << true
                                 << RtspLogEvent::DecodeError;
    QTest::newRow("decoder warning") << "Increasing reorder buffer to %d\n" << AV_LOG_WARNING << true
                                     << RtspLogEvent::None;
    QTest::newRow("rtsp error") << "method %s failed: %d%s\n" << AV_LOG_ERROR << false << RtspLogEvent::None;
    QTest::newRow("other rtp text") << "RTP: PT=%02x: unknown\n" << AV_LOG_WARNING << false << RtspLogEvent::None;
}

void TestRtspLossFlags::classify()
{
    QFETCH(QString, format);
    QFETCH(int, level);
    QFETCH(bool, fromDecoder);
    QFETCH(RtspLogEvent, expected);
    QCOMPARE(classifyRtspLogMessage(format.toLatin1().constData(), level, fromDecoder), expected);
}

void TestRtspLossFlags::realDecoderErrorRaisesDecodeFlag()
{
    // An H.264 slice that refers to parameter sets the decoder never got: the decoder itself
    // complains, through the log callback, in its own words.
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    QVERIFY(codec);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    QVERIFY(avcodec_open2(context, codec, nullptr) == 0);
    AVPacket* packet = av_packet_alloc();
    QVERIFY(av_new_packet(packet, 64) == 0);
    const QByteArray slice = QByteArray::fromHex("0000000165b8") + QByteArray(58, char(0x5a));
    memcpy(packet->data, slice.constData(), size_t(slice.size()));
    avcodec_send_packet(context, packet);
    AVFrame* frame = av_frame_alloc();
    avcodec_receive_frame(context, frame);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);

    QCOMPARE(av_get_rtsp_udp_decode_state(), 1);
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 0);
}

void TestRtspLossFlags::onlyDecoderErrorsCount()
{
    // The same error text from an encoder or from no context at all is not damaged input.
    AVCodecContext* encoder = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_MJPEG));
    QVERIFY(encoder);
    av_log(encoder, AV_LOG_ERROR, "error while decoding MB %d %d\n", 1, 2);
    av_log(nullptr, AV_LOG_ERROR, "error while decoding MB %d %d\n", 1, 2);
    avcodec_free_context(&encoder);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 0);

    av_log(nullptr, AV_LOG_WARNING, "RTP: missed %d packets\n", 3);
    QCOMPARE(av_get_rtsp_udp_packetloss_state(), 1);
    QCOMPARE(av_get_rtsp_udp_decode_state(), 0);
    QVERIFY(ffmpegLines().join('\n').contains(QStringLiteral("RTP: missed 3 packets")));
}

void TestRtspLossFlags::forwardedLinesAreMasked_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("secrets");
    QTest::newRow("address in the text")
        << "rtsp://admin:Secr3t-42@127.0.0.1/stream/main" << "Could not open rtsp://admin:Secr3t-42@127.0.0.1/stream/main"
        << QStringList{"Secr3t-42"};
    QTest::newRow("password alone") << "rtsp://admin:Secr3t-42@127.0.0.1/stream/main"
                                    << "auth with Secr3t-42 refused" << QStringList{"Secr3t-42"};
    QTest::newRow("basic credentials")
        << "rtsp://admin:Secr3t-42@127.0.0.1/stream/main"
        << "Authorization: Basic " + QString::fromLatin1(QByteArray("admin:Secr3t-42").toBase64())
        << QStringList{QString::fromLatin1(QByteArray("admin:Secr3t-42").toBase64())};
    QTest::newRow("percent-encoded password")
        << "rtsp://cam:p%40ss%3Aw0rd@127.0.0.1/stream/main" << "user cam:p@ss:w0rd and p%40ss%3Aw0rd"
        << QStringList{"p@ss:w0rd", "p%40ss%3Aw0rd"};
}

void TestRtspLossFlags::forwardedLinesAreMasked()
{
    QFETCH(QString, url);
    QFETCH(QString, message);
    QFETCH(QStringList, secrets);
    setRtspLogSecrets(url);
    av_log(nullptr, AV_LOG_ERROR, "%s\n", message.toUtf8().constData());
    const QStringList lines = ffmpegLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QStringLiteral("***")));
    for (const QString& secret : secrets)
        QVERIFY2(!lines.first().contains(secret), qPrintable(lines.first()));
}

void TestRtspLossFlags::chatterStaysOut()
{
    setRtspLogSecrets(QStringLiteral("rtsp://admin:Chatty-9@127.0.0.1/stream/main"));
    const int level = av_log_get_level();
    av_log_set_level(AV_LOG_TRACE);
    av_log(nullptr, AV_LOG_INFO, "Sending: OPTIONS rtsp://admin:Chatty-9@127.0.0.1/stream/main\n");
    av_log(nullptr, AV_LOG_DEBUG, "Authorization: Basic xyz\n");
    av_log(nullptr, AV_LOG_WARNING, "Some warning\n");
    av_log_set_level(AV_LOG_QUIET);
    av_log(nullptr, AV_LOG_ERROR, "an error below the chosen level\n");
    av_log_set_level(level);
    QVERIFY2(ffmpegLines().isEmpty(), qPrintable(ffmpegLines().join('\n')));
}

QTEST_MAIN(TestRtspLossFlags)
#include "tst_rtsplossflags.moc"
