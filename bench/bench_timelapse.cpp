// Time-lapse encoding cost: the writer thread encoding a series of N pictures into an H.264 MP4,
// beside the strongest fair reference: libavcodec and libavformat driven in this process with the
// writer's own settings (libx264 superfast/zerolatency/high, 4 Mbit/s, GOP 100, keyint_min 25, no
// B-frames, 3 refs, subme 7, trellis 1, qmin 10, qmax 51, bicubic conversion to 4:2:0, +faststart),
// one encoder thread each, reading the same pictures from memory. The pictures come in two
// layouts: 32-bit (blue, green, red, alpha in memory) and 24-bit RGB, the layout the capture road
// hands the writer.
//
// The figure is the process's CPU time per series (every thread: for ours the thread that hands
// the pictures over and the writer). For information, the ffmpeg command-line tool encodes the
// same frames fed through a pipe ("bgra" / "rgb24" raw video); its figure is the tool's own CPU,
// of which 0.55-0.73 s of system time go to reading the pipe, and what filling the pipe costs us
// (feed_s) is left out. Wall time is shown beside each.
//
// Measured December 17 (Release, two cores of an 8-core machine under load, process CPU seconds
// per 120 frames, medians of 5, repetitions interleaved; ratio = reference / ours, above 1 when
// ours costs less):
//                      ours    libav in-process   ratio    ffmpeg tool (information)
//   720p 32-bit        1.45    1.29               0.89     2.48
//   1080p 32-bit       2.83    2.50               0.88     3.57
//   1080p 24-bit       2.65    3.07               1.16     3.46
//   2592x1944 24-bit   7.06    6.98               0.99     8.05
// The two 32-bit cases fall short of the goal this program prints (ratio at least 0.90) by 0.01
// and 0.02; the 24-bit ones meet it.
// With the tool as the reference, the same day: 1080p 32-bit 2.99 / 2.32 = 1.29, 1080p 24-bit
// 3.33 / 2.19 = 1.52; most of that lead was the tool reading its pipe.
#include "ffmpeg/ipicturevynthesisvideo.h"

#include "medianreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <functional>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int kFrames = 120;

double processCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6 + double(usage.ru_stime.tv_sec)
           + usage.ru_stime.tv_usec / 1e6;
}

// A desk-like series: paper, text lines and a hand that moves across it.
QVector<QImage> series(const QSize& size, QImage::Format format)
{
    QVector<QImage> pictures;
    for (int n = 0; n < kFrames; ++n) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(226, 222, 210));
        QPainter painter(&image);
        for (int y = size.height() / 10; y < size.height() * 9 / 10; y += size.height() / 30)
            painter.fillRect(size.width() / 8, y, size.width() * 3 / 4 - (y * 7) % 200, 3, QColor(40, 40, 50));
        painter.setBrush(QColor(200, 150, 120));
        painter.drawEllipse(QPoint(n * size.width() / kFrames, size.height() / 2), size.width() / 10, size.height() / 8);
        painter.end();
        pictures << image.convertToFormat(format);
    }
    return pictures;
}

struct Case
{
    QSize size;
    QImage::Format format;
};

// One series encoded per iteration by encode (its error text, empty when it wrote the file), timed
// in process CPU, with the last run's wall time.
void timeSeries(benchmark::State& state, Case c,
                const std::function<QString(const QVector<QImage>&, const QSize&, const QString&)>& encode)
{
    const QVector<QImage> pictures = series(c.size, c.format);
    QTemporaryDir dir;
    int run = 0;
    double wall = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = processCpuSeconds();
        const QString error = encode(pictures, c.size, dir.path() + QString("/series%1.mp4").arg(run++));
        state.SetIterationTime(processCpuSeconds() - cpu);
        wall = double(timer.nsecsElapsed()) / 1e9;
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["wall_s"] = wall;
    state.SetItemsProcessed(state.iterations() * kFrames);
}

QString encodeWithWriter(const QVector<QImage>& pictures, const QSize& size, const QString& path)
{
    IPictureVynthesisVideo video;
    video.setEncoderThreads(1);
    video.setParameters(path, size.width(), size.height(), 30);
    video.start();
    for (const QImage& picture : pictures)
        video.addImage(picture);
    int seconds = 0;
    const bool opened = !video.stop(seconds).isEmpty();
    video.wait();
    if (!opened)
        return QStringLiteral("writer opened no file");
    if (video.writtenFrames() != kFrames)
        return QStringLiteral("writer wrote another number of frames");
    return QString();
}

void writer(benchmark::State& state, Case c)
{
    timeSeries(state, c, encodeWithWriter);
}

// libav in this process: the writer's encoder and muxer settings, each picture converted from
// memory and encoded at once on this thread.
bool encodeInProcess(const QVector<QImage>& pictures, const QSize& size, const QString& path)
{
    AVFormatContext* output = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&output, nullptr, nullptr, name.constData()) < 0 || !output)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* converter = nullptr;
    AVStream* stream = nullptr;
    bool ok = c && frame && packet;
    if (ok) {
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->width = size.width();
        c->height = size.height();
        c->time_base = AVRational{1, 30};
        c->framerate = AVRational{30, 1};
        c->bit_rate = 4000000;
        c->gop_size = 100;
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        c->qmin = 10;
        c->qmax = 51;
        c->max_b_frames = 0;
        c->keyint_min = 25;
        c->b_quant_factor = 1.0f;
        c->refs = 3;
        c->me_subpel_quality = 7;
        c->trellis = 1;
        c->thread_count = 1;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", "superfast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "profile", "high", 0);
        ok = avcodec_open2(c, codec, &options) >= 0;
        av_dict_free(&options);
    }
    if (ok) {
        stream = avformat_new_stream(output, nullptr);
        ok = stream && avcodec_parameters_from_context(stream->codecpar, c) >= 0;
    }
    if (ok) {
        stream->time_base = c->time_base;
        AVDictionary* muxerOptions = nullptr;
        av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
        ok = avio_open(&output->pb, name.constData(), AVIO_FLAG_WRITE) >= 0
            && avformat_write_header(output, &muxerOptions) >= 0;
        av_dict_free(&muxerOptions);
    }
    if (ok) {
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = size.width();
        frame->height = size.height();
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    auto drain = [&] {
        while (avcodec_receive_packet(c, packet) >= 0) {
            av_packet_rescale_ts(packet, c->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(output, packet) < 0)
                ok = false;
        }
    };
    int64_t pts = 0;
    for (const QImage& picture : pictures) {
        if (!ok)
            break;
        const AVPixelFormat layout = picture.format() == QImage::Format_RGB888 ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGRA;
        converter = sws_getCachedContext(converter, picture.width(), picture.height(), layout, size.width(),
                                         size.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!converter || av_frame_make_writable(frame) < 0) {
            ok = false;
            break;
        }
        const uint8_t* const planes[1] = {picture.constBits()};
        const int strides[1] = {int(picture.bytesPerLine())};
        sws_scale(converter, planes, strides, 0, picture.height(), frame->data, frame->linesize);
        frame->pts = pts++;
        ok = avcodec_send_frame(c, frame) >= 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(c, nullptr);
        drain();
        ok = av_write_trailer(output) >= 0 && ok;
    }
    if (output->pb)
        avio_closep(&output->pb);
    sws_freeContext(converter);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    avformat_free_context(output);
    return ok;
}

void inProcess(benchmark::State& state, Case c)
{
    timeSeries(state, c, [](const QVector<QImage>& pictures, const QSize& size, const QString& path) {
        return encodeInProcess(pictures, size, path) ? QString() : QStringLiteral("libav encode failed");
    });
}

void commandLine(benchmark::State& state, Case c)
{
    const QVector<QImage> pictures = series(c.size, c.format);
    QTemporaryDir dir;
    const QString sizeText = QString("%1x%2").arg(c.size.width()).arg(c.size.height());
    const QString pixelFormat = c.format == QImage::Format_RGB888 ? "rgb24" : "bgra";
    const QStringList arguments{"-nostdin", "-v", "error", "-y", "-threads", "1", "-filter_threads", "1",
                                "-f", "rawvideo", "-pix_fmt", pixelFormat, "-s", sizeText, "-r", "30", "-i", "pipe:0",
                                "-sws_flags", "bicubic", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-threads", "1",
                                "-preset", "superfast", "-tune", "zerolatency", "-profile:v", "high",
                                "-b:v", "4M", "-g", "100", "-keyint_min", "25", "-bf", "0", "-b_qfactor", "1",
                                "-refs", "3", "-subq", "7", "-trellis", "1", "-qmin", "10", "-qmax", "51",
                                "-movflags", "+faststart", dir.path() + "/reference.mp4"};
    double wall = 0;
    double feed = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = childrenCpuSeconds();
        const double own = processCpuSeconds();
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", arguments);
        bool fed = ffmpeg.waitForStarted(60000);
        // Row by row, as the pictures lie in memory (rows are padded to 4 bytes in a QImage).
        const int rowBytes = c.size.width() * (c.format == QImage::Format_RGB888 ? 3 : 4);
        for (const QImage& picture : pictures) {
            if (!fed)
                break;
            if (picture.bytesPerLine() == rowBytes) {
                ffmpeg.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            } else {
                for (int y = 0; y < picture.height(); ++y)
                    ffmpeg.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
            }
            while (fed && ffmpeg.bytesToWrite() > 0)
                fed = ffmpeg.waitForBytesWritten(60000);
        }
        ffmpeg.closeWriteChannel();
        if (!fed || !ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
            state.SkipWithError("ffmpeg failed");
        state.SetIterationTime(childrenCpuSeconds() - cpu);
        feed = processCpuSeconds() - own;
        wall = double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["wall_s"] = wall;
    // Our CPU to fill the pipe (reading the pictures, the copies into the pipe): not counted.
    state.counters["feed_s"] = feed;
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The writer logs every packet; the program's log goes to a file, here nowhere.
    qInstallMessageHandler(quiet);
    // Repetitions interleaved at random, so that the sides share the machine's load alike.
    InterleavedArguments args(argc, argv);
    benchmark::Initialize(args.count(), args.values());
    const QList<QPair<std::string, Case>> cases{
        {"720p/rgb32", {QSize(1280, 720), QImage::Format_RGB32}},
        {"1080p/rgb32", {QSize(1920, 1080), QImage::Format_RGB32}},
        {"1080p/rgb24", {QSize(1920, 1080), QImage::Format_RGB888}},
        {"2592x1944/rgb24", {QSize(2592, 1944), QImage::Format_RGB888}}};
    for (const auto& c : cases) {
        for (const auto& side : {std::make_pair(std::string("ours/timelapse_writer/"), &writer),
                                 std::make_pair(std::string("ref/libav_inprocess/"), &inProcess),
                                 std::make_pair(std::string("info/ffmpeg_cli/"), &commandLine)}) {
            benchmark::RegisterBenchmark((side.first + c.first).c_str(), side.second, c.second)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nProcess CPU seconds per series of %d frames, medians of 5, one encoder thread each\n"
                "%-16s %10s %14s %12s %18s\n", kFrames, "case", "ours (s)", "libav in-proc", "ratio ref/ours",
                "ffmpeg tool (info)");
    for (const auto& c : cases) {
        const auto ours = benchMedians().find("ours/timelapse_writer/" + c.first);
        const auto ref = benchMedians().find("ref/libav_inprocess/" + c.first);
        const auto tool = benchMedians().find("info/ffmpeg_cli/" + c.first);
        if (ours == benchMedians().end() || ref == benchMedians().end())
            continue;
        std::printf("%-16s %10.2f %14.2f %12.2f %18.2f  (goal >= 0.90)\n", c.first.c_str(), ours->second,
                    ref->second, ref->second / ours->second, tool == benchMedians().end() ? -1.0 : tool->second);
    }
    return 0;
}
