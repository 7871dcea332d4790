// Tests of the FFmpeg owners: an input that fails to open leaves nothing behind, an output left
// by an early return still gets its file closed, a scaler is kept while it fits. Leaks show
// under the sanitizers' leak check.
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpegowners.h"

namespace {

// A mono 16-bit WAV file of the given samples (all silent).
void writeWav(const QString& path, int samples)
{
    const quint32 dataBytes = quint32(samples) * 2;
    QByteArray bytes;
    auto put32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&bytes](quint16 v) {
        bytes.append(char(v & 0xff));
        bytes.append(char(v >> 8));
    };
    bytes.append("RIFF");
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);      // PCM
    put16(1);      // mono
    put32(8000);   // sample rate
    put32(16000);  // bytes per second
    put16(2);      // block align
    put16(16);     // bits per sample
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(int(dataBytes), '\0'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// An output context for a WAV file at path with one PCM stream and its header written; the
// file stays open.
AvOutputContextPtr openWavOutput(const QByteArray& path)
{
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "wav", path.constData()) < 0)
        return nullptr;
    AvOutputContextPtr output(raw);
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream)
        return nullptr;
    stream->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    stream->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    stream->codecpar->sample_rate = 8000;
    av_channel_layout_default(&stream->codecpar->ch_layout, 1);
    stream->time_base = AVRational{1, 8000};
    if (avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE) < 0)
        return nullptr;
    if (avformat_write_header(output.get(), nullptr) < 0)
        return nullptr;
    return output;
}

} // namespace

class TestFFmpegOwners : public QObject
{
    Q_OBJECT

private slots:
    void openInput_data();
    void openInput();
    void outputLeftOpenIsClosed();
    void outputClosedInOrder();
    void scalerKeptWhileItFits();
};

void TestFFmpegOwners::openInput_data()
{
    QTest::addColumn<bool>("preset");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file, preset context") << true << false;
    QTest::newRow("missing file, no context") << false << false;
    QTest::newRow("wav file, preset context") << true << true;
    QTest::newRow("wav file, no context") << false << true;
}

void TestFFmpegOwners::openInput()
{
    QFETCH(bool, preset);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("sound.wav");
    if (exists)
        writeWav(path, 800);

    AvInputContextPtr input;
    if (preset) {
        // As the stream readers make theirs: allocated first, for the interrupt callback.
        input.reset(avformat_alloc_context());
        QVERIFY(input);
    }
    const QByteArray name = QFile::encodeName(path);
    const int result = openInputContext(input, name.constData(), nullptr, nullptr);
    if (!exists) {
        QVERIFY(result < 0);
        QVERIFY(!input);
        return;
    }
    QCOMPARE(result, 0);
    QVERIFY(input);
    QVERIFY(input->iformat);
    QVERIFY(avformat_find_stream_info(input.get(), nullptr) >= 0);
    QCOMPARE(int(input->nb_streams), 1);
    const AvPacketPtr packet(av_packet_alloc());
    QVERIFY(packet);
    QCOMPARE(av_read_frame(input.get(), packet.get()), 0);
    QVERIFY(packet->size > 0);
    // The packet keeps its data after the input is gone.
    input.reset();
    QVERIFY(packet->data);
}

void TestFFmpegOwners::outputLeftOpenIsClosed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("left.wav");
    {
        AvOutputContextPtr output = openWavOutput(QFile::encodeName(path));
        QVERIFY(output);
        QVERIFY(output->pb);
        // An early return: no trailer, no explicit close.
    }
    // The file was closed (its buffered header flushed), though never finished.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(4);
    QCOMPARE(head, QByteArray("RIFF"));
}

void TestFFmpegOwners::outputClosedInOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("whole.wav");
    {
        AvOutputContextPtr output = openWavOutput(QFile::encodeName(path));
        QVERIFY(output);
        const AvPacketPtr packet(av_packet_alloc());
        QVERIFY(packet);
        QCOMPARE(av_new_packet(packet.get(), 1600), 0);
        std::memset(packet->data, 0, 1600);
        packet->pts = packet->dts = 0;
        packet->duration = 800;
        QCOMPARE(av_interleaved_write_frame(output.get(), packet.get()), 0);
        // The order the writers keep: trailer, file, then the context.
        QCOMPARE(av_write_trailer(output.get()), 0);
        QVERIFY(avio_closep(&output->pb) >= 0);
        QVERIFY(!output->pb);
    }
    AvInputContextPtr input;
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(openInputContext(input, name.constData(), nullptr, nullptr), 0);
    QVERIFY(avformat_find_stream_info(input.get(), nullptr) >= 0);
    const AvPacketPtr packet(av_packet_alloc());
    int bytes = 0;
    while (av_read_frame(input.get(), packet.get()) == 0) {
        bytes += packet->size;
        av_packet_unref(packet.get());
    }
    QCOMPARE(bytes, 1600);
}

void TestFFmpegOwners::scalerKeptWhileItFits()
{
    SwsContextPtr scaler;
    cacheScaler(scaler, 64, 48, AV_PIX_FMT_BGRA, 64, 48, AV_PIX_FMT_YUV420P, SWS_BICUBIC);
    QVERIFY(scaler);
    const SwsContext* first = scaler.get();
    cacheScaler(scaler, 64, 48, AV_PIX_FMT_BGRA, 64, 48, AV_PIX_FMT_YUV420P, SWS_BICUBIC);
    QCOMPARE(scaler.get(), first);
    cacheScaler(scaler, 32, 24, AV_PIX_FMT_BGRA, 64, 48, AV_PIX_FMT_YUV420P, SWS_BICUBIC);
    QVERIFY(scaler);
    // Sizes no scaler accepts: the old one is freed and none is left.
    cacheScaler(scaler, 0, 0, AV_PIX_FMT_BGRA, 64, 48, AV_PIX_FMT_YUV420P, SWS_BICUBIC);
    QVERIFY(!scaler);
}

QTEST_GUILESS_MAIN(TestFFmpegOwners)
#include "tst_ffmpegowners.moc"
