// Time-lapse encoding cost: the writer thread encoding a series of 120 pictures into an H.264 MP4,
// beside the strongest fair reference: libavcodec and libavformat driven in this process with the
// writer's own settings (libx264 superfast/zerolatency/high, 4 Mbit/s, GOP 100, keyint_min 25, no
// B-frames, 3 refs, subme 7, trellis 1, qmin 10, qmax 51; bicubic conversion to 4:2:0 reading the
// colours at every pixel; the same fragmented MP4, one fragment per picture, each written out at
// once), one encoder thread each, reading the same pictures from memory. The pictures come in two
// layouts: 32-bit (blue, green, red, alpha in memory) and 24-bit RGB, the layout the capture road
// hands the writer.
//
// Each round encodes the same pictures with ours and with the reference back to back (either
// first, in turns), so that both meet the same load, and takes the ratio reference / ours (above
// 1 when ours costs less) in that round. The figure is the process's CPU time per series (every
// thread: for ours the thread that hands the pictures over and the writer); the counters give
// its system part and page faults (ref_ for the reference). For information: the reference
// writing a plain MP4 (written in 32 KB blocks, its index moved to the front at the end), which
// shows what the fragments and writing each picture out at once cost; and the ffmpeg
// command-line tool fed through a pipe (the tool's own CPU, its pipe reading included).
// --benchmark_repetitions sets the rounds (default 5).
//
// Why earlier figures went both ways (measured elsewhere: 24-bit 0.76-0.86, 32-bit 0.85-1.32; this
// header before: 1.16 and 0.88-0.89): the two sides run the same code. Callgrind counts the same
// instructions for both (24 pictures at 1080p, 24-bit: ours 5,089,890,599, the reference
// 5,089,481,347, 0.01 % apart; 5,902,783,584 and 5,902,325,611 before the conversion below),
// and perf showed the same split on both sides. What differed was outside the code: each side
// was timed in repetitions of its own, whose medians came from different minutes of a load
// between 2 and 36, and each side took its page faults from a heap of its own history (timed
// that way, in one process, 24-bit: ours 1.1-1.4 thousand per series, the reference none;
// 32-bit: ours 1.2-3.3 thousand, the reference 2.1-2.5 thousand), which are dear under a nested
// hypervisor. Here the earlier writer and bench gave 0.99-1.00 (24-bit) and 1.00-1.02 (32-bit)
// in four processes at load 4-24. Paired rounds on the same pictures take the load out of the
// ratio; the faults stay visible in the counters (now none to 11 thousand per series, on either
// side alike).
// The conversion itself: for packed RGB, libswscale's default halves the colours by averaging
// pixel pairs in plain C (10.5 ms per 1080p 24-bit picture, 7.1 ms for 32-bit, one core here);
// SWS_FULL_CHR_H_INP reads them at every pixel with its vectorised input and filters them down
// (4.2 and 5.1 ms), a better picture for less. Both sides convert so now; at 1080p a series
// costs 2.09-2.14 s in place of 2.38-2.51 s (the earlier writer, same load of about 24).
//
// Measured December 18 (Release; AMD EPYC, 8 vCPUs under KVM, as lscpu names it; both sides in
// one process pinned with `taskset -c 6,7 build/bench/bench_timelapse`; load 4.7-24.6 while
// other builds and tests ran; five processes of five rounds). CPU seconds per series as the
// range of the five processes' medians; ratio: the range of those medians and [the lowest and
// highest single round]; plain MP4 / ours and the tool: ranges of the medians:
//                      ours         libav        ratio                    plain/ours   ffmpeg tool
//   720p 32-bit        1.01-1.15    1.01-1.17    0.98-1.01 [0.90-1.16]    0.96-1.00    1.27-1.39
//   1080p 32-bit       2.09-2.47    2.13-2.42    0.99-1.02 [0.98-1.05]    0.95-1.03    2.56-2.74
//   1080p 24-bit       2.06-2.22    2.10-2.30    0.99-1.03 [0.93-1.04]    0.96-1.06    2.41-2.57
//   2592x1944 24-bit   4.83-4.96    4.92-5.10    0.99-1.03 [0.96-1.10]    1.00-1.06    5.49-5.92
// Every ratio meets the goal this program prints (at least 0.90); writing each picture out as a
// fragment of its own costs no more than the noise (plain/ours 0.95-1.06). System time is at
// most 0.13 s of a series on either side here; on a machine where page faults and system calls
// cost much more (nested hypervisors), single rounds may spread wider than these, and that part
// of a figure may not reproduce there.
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

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <functional>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int kFrames = 120;
// Both sides' conversion: bicubic, the colours read at every pixel (SIMD input and filter), as
// the writer converts.
constexpr int kScalerFlags = SWS_BICUBIC | SWS_FULL_CHR_H_INP;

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

rusage selfUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// CPU time of one series (process CPU: every thread), with the user and system parts and the
// page faults taken meanwhile.
struct Cost
{
    double cpu = 0;
    double user = 0;
    double system = 0;
    double faults = 0;
};

Cost measure(const std::function<bool()>& encode, bool* ok)
{
    const rusage before = selfUsage();
    const double cpu = processCpuSeconds();
    *ok = encode();
    Cost cost;
    cost.cpu = processCpuSeconds() - cpu;
    const rusage after = selfUsage();
    cost.user = seconds(after.ru_utime) - seconds(before.ru_utime);
    cost.system = seconds(after.ru_stime) - seconds(before.ru_stime);
    cost.faults = double(after.ru_minflt - before.ru_minflt);
    return cost;
}

bool encodeWithWriter(const QVector<QImage>& pictures, const QSize& size, const QString& path)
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
    return opened && video.writtenFrames() == pictures.size();
}

// How the reference writes its MP4.
enum class Container {
    Fragmented,  // as the writer: one fragment per picture, written out at once
    Plain,       // one index at the front once complete (+faststart), written in 32 KB blocks
};

// libav in this process: the writer's encoder and muxer settings, each picture converted from
// memory and encoded at once on this thread.
bool encodeInProcess(const QVector<QImage>& pictures, const QSize& size, const QString& path, Container container)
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
        av_dict_set(&muxerOptions, "movflags",
                    container == Container::Fragmented ? "+frag_custom+empty_moov+default_base_moof" : "+faststart", 0);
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
            if (container == Container::Fragmented) {
                if (av_write_frame(output, nullptr) < 0)
                    ok = false;
                avio_flush(output->pb);
            }
        }
    };
    int64_t pts = 0;
    for (const QImage& picture : pictures) {
        if (!ok)
            break;
        const AVPixelFormat layout = picture.format() == QImage::Format_RGB888 ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGRA;
        converter = sws_getCachedContext(converter, picture.width(), picture.height(), layout, size.width(),
                                         size.height(), AV_PIX_FMT_YUV420P, kScalerFlags, nullptr, nullptr, nullptr);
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

// The rounds of one case: each side's CPU seconds and the ratio (reference / ours).
struct Rounds
{
    std::vector<double> ours;
    std::vector<double> ref;
    std::vector<double> ratio;
};

std::map<std::string, Rounds>& rounds()
{
    static std::map<std::string, Rounds> all;
    return all;
}

// One round per iteration: our writer and the reference encode the same pictures back to back,
// in turns first, so that both meet the same load; the iteration's time is ours, the reference's
// and the ratio are counters, and the ratio is kept for the summary.
void pair(benchmark::State& state, const std::string& name, Case c)
{
    const QVector<QImage> pictures = series(c.size, c.format);
    QTemporaryDir dir;
    static int round = 0;
    Cost ours;
    Cost ref;
    for (auto _ : state) {
        bool oursOk = false;
        bool refOk = false;
        const QString oursFile = dir.path() + QString("/ours%1.mp4").arg(round);
        const QString refFile = dir.path() + QString("/ref%1.mp4").arg(round);
        auto runOurs = [&] { ours = measure([&] { return encodeWithWriter(pictures, c.size, oursFile); }, &oursOk); };
        auto runRef = [&] {
            ref = measure([&] { return encodeInProcess(pictures, c.size, refFile, Container::Fragmented); }, &refOk);
        };
        if (round++ % 2 == 0) {
            runOurs();
            runRef();
        } else {
            runRef();
            runOurs();
        }
        state.SetIterationTime(ours.cpu);
        if (!oursOk || !refOk)
            state.SkipWithError(oursOk ? "libav encode failed" : "the writer did not write every frame");
        else {
            rounds()[name].ours.push_back(ours.cpu);
            rounds()[name].ref.push_back(ref.cpu);
            rounds()[name].ratio.push_back(ref.cpu / ours.cpu);
        }
        QFile::remove(oursFile);
        QFile::remove(refFile);
    }
    state.counters["ref_s"] = ref.cpu;
    state.counters["ratio"] = ref.cpu / ours.cpu;
    state.counters["sys_s"] = ours.system;
    state.counters["ref_sys_s"] = ref.system;
    state.counters["faults"] = ours.faults;
    state.counters["ref_faults"] = ref.faults;
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The reference writing a plain MP4 (no fragment per picture, the index moved to the front at
// the end): what the fragments and their writing at once cost.
void plainMp4(benchmark::State& state, Case c)
{
    const QVector<QImage> pictures = series(c.size, c.format);
    QTemporaryDir dir;
    Cost cost;
    for (auto _ : state) {
        bool ok = false;
        cost = measure([&] { return encodeInProcess(pictures, c.size, dir.path() + "/plain.mp4", Container::Plain); },
                       &ok);
        state.SetIterationTime(cost.cpu);
        if (!ok)
            state.SkipWithError("libav encode failed");
    }
    state.counters["sys_s"] = cost.system;
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void commandLine(benchmark::State& state, Case c)
{
    const QVector<QImage> pictures = series(c.size, c.format);
    QTemporaryDir dir;
    const QString sizeText = QString("%1x%2").arg(c.size.width()).arg(c.size.height());
    const QString pixelFormat = c.format == QImage::Format_RGB888 ? "rgb24" : "bgra";
    const QStringList arguments{"-nostdin", "-v", "error", "-y", "-threads", "1", "-filter_threads", "1",
                                "-f", "rawvideo", "-pix_fmt", pixelFormat, "-s", sizeText, "-r", "30", "-i", "pipe:0",
                                "-sws_flags", "bicubic+full_chroma_inp", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-threads", "1",
                                "-preset", "superfast", "-tune", "zerolatency", "-profile:v", "high",
                                "-b:v", "4M", "-g", "100", "-keyint_min", "25", "-bf", "0", "-b_qfactor", "1",
                                "-refs", "3", "-subq", "7", "-trellis", "1", "-qmin", "10", "-qmax", "51",
                                "-movflags", "+frag_every_frame+empty_moov+default_base_moof",
                                dir.path() + "/reference.mp4"};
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
    // Repetitions interleaved at random, so that the cases and the information sides share the
    // machine's load alike; ours and the reference share each round.
    InterleavedArguments args(argc, argv, {"--benchmark_repetitions=5"});
    benchmark::Initialize(args.count(), args.values());
    const QList<QPair<std::string, Case>> cases{
        {"720p/rgb32", {QSize(1280, 720), QImage::Format_RGB32}},
        {"1080p/rgb32", {QSize(1920, 1080), QImage::Format_RGB32}},
        {"1080p/rgb24", {QSize(1920, 1080), QImage::Format_RGB888}},
        {"2592x1944/rgb24", {QSize(2592, 1944), QImage::Format_RGB888}}};
    for (const auto& c : cases) {
        const std::string name = c.first;
        benchmark::RegisterBenchmark(("pair/ours_vs_libav/" + name).c_str(),
                                     [name](benchmark::State& state, Case one) { pair(state, name, one); }, c.second)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("info/libav_plain_mp4/" + name).c_str(), &plainMp4, c.second)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("info/ffmpeg_cli/" + name).c_str(), &commandLine, c.second)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->ReportAggregatesOnly(true);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nProcess CPU seconds per series of %d frames, one encoder thread each; ratio = libav / ours\n"
                "per round (median [lowest-highest] of the rounds); medians otherwise\n"
                "%-16s %7s %7s %22s %10s %7s %10s\n", kFrames, "case", "ours", "libav", "ratio (goal >= 0.90)",
                "plain mp4", "/ours", "ffmpeg cli");
    for (const auto& c : cases) {
        const Rounds& r = rounds()[c.first];
        if (r.ratio.empty())
            continue;
        const auto find = [&](const std::string& side) {
            const auto it = benchMedians().find(side + c.first);
            return it == benchMedians().end() ? -1.0 : it->second;
        };
        const double ours = medianOf(r.ours);
        const double plain = find("info/libav_plain_mp4/");
        std::printf("%-16s %7.2f %7.2f %8.2f [%.2f-%.2f] %10.2f %7.2f %10.2f\n", c.first.c_str(), ours, medianOf(r.ref),
                    medianOf(r.ratio), *std::min_element(r.ratio.begin(), r.ratio.end()),
                    *std::max_element(r.ratio.begin(), r.ratio.end()), plain, plain > 0 ? plain / ours : -1.0,
                    find("info/ffmpeg_cli/"));
    }
    return 0;
}
