// The network camera stream against the simulated camera, side by side with the strongest
// reference: libavformat and libavcodec driven in this process with the best low-delay settings
// (UDP, -fflags nobuffer, -flags low_delay, no probing when the session describes the stream),
// each picture converted by libswscale to the same 32-bit picture ours hands on, as ours does:
// the same flags, the colours the frame is tagged with (the simulator tags 1080p BT.709), rows of
// whole 64-byte blocks, storage of an earlier picture that nobody holds any more. The ffmpeg
// command-line tool with several flag sets runs too, for information (its figures include
// starting the tool; -fflags nobuffer without low_delay throws the first key frame away):
//   - time from opening the stream to the first picture;
//   - age of each picture when it arrives (the camera stamps every frame with the moment it
//     was drawn, on the system's monotonic clock, which this process shares).
//   - process CPU per picture while streaming (every thread of the process), from the second
//     second on, by turns, with ours split by thread. Ours decodes on its worker, talks to the
//     camera's control channel on another and hands each picture to this process's main thread,
//     as a program with a window must: av_read_frame blocks, so no window's thread can decode.
//     The reference doing that same work runs libav on a thread of its own and hands each picture
//     to the main thread as a queued call; the goal (at most 1.1 x) is against it. libav on the
//     main thread alone, with no hand-over, runs beside it for information: the lower bound of
//     the work without a window.
// Ends with a table of the ratios, ours / the in-process reference; the first-picture pair runs
// ours and the reference alternately and gives wall and process CPU times with their spread.
//
// Run from the build tree: bench/bench_rtspstream [--size WxH] [--fps N] [--seconds S]
// (the simulator is build/bin/lumadesk-camerasim, or $LUMADESK_BIN_DIR/lumadesk-camerasim).
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 25-30), Release, taskset -c 0,1, two runs per size,
// --benchmark_filter='BM_SteadyCpuRounds|BM_FirstFramePairs', 9 steady rounds and 11 first-picture
// pairs a run.
// Steady process CPU per picture, ours / libav handed over (the goal), the ratio of the medians
// (the median of the rounds' ratios [lowest, highest]):
//   640 x 360     1.01 (0.99 [0.94, 1.10]), 0.95 (0.97 [0.87, 1.11]); ours 0.61-0.63 ms, the
//                 reference 0.63-0.64 ms a picture
//   1920 x 1080   0.94 (0.90 [0.77, 1.06]), 1.03 (1.01 [0.96, 1.12]); ours 3.25-3.57 ms, the
//                 reference 3.44-3.47 ms a picture
// First picture, wall, the median of the pairs' ratios: 640 x 360 0.99, 0.99 (88-89 ms on either
// side); 1080p 0.87, 1.06 (97-123 ms; single pairs 0.53-1.55 under the load). Process CPU for the
// first picture stays 1.2-1.6 times the reference's: ours also opens the camera's control channel.
// The hand-over costs libav as much as ours (a wake-up of the main thread, and the worker's write
// that wakes it). Where system calls cost more (nested virtualisation), both sides pay them
// alike; the first picture's wall time follows the machine's network stack and load.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "../tools/camerasim/framestamp.h"
#include "service/iconfigureservice.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

namespace {

QSize g_size(1920, 1080);
int g_fps = 25;
int g_seconds = 4;

enum Reader
{
    Lumadesk = 0,
    FfmpegNobuffer = 1,
    FfmpegLowDelay = 2,
    FfmpegNoProbe = 3,
    InProcess = 4,
    InProcessHandedOver = 5
};

const char* readerName(int reader)
{
    switch (reader) {
    case Lumadesk: return "lumadesk";
    case FfmpegNobuffer: return "ffmpeg -fflags nobuffer";
    case FfmpegLowDelay: return "ffmpeg -fflags nobuffer -flags low_delay";
    case FfmpegNoProbe: return "ffmpeg nobuffer low_delay probesize 32 analyzeduration 0";
    case InProcessHandedOver: return "libav in-process on a thread, pictures handed to the main thread";
    default: return "libav in-process, best low-delay settings";
    }
}

std::map<std::string, double>& results()
{
    static std::map<std::string, double> values;
    return values;
}

// The simulated camera, started once for the whole run.
class Camera
{
public:
    bool start()
    {
        QString dir = qEnvironmentVariable("LUMADESK_BIN_DIR");
        if (dir.isEmpty())
            dir = QCoreApplication::applicationDirPath() + "/../bin";
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QDir(dir).filePath("lumadesk-camerasim"),
                        {"--control-port", "0", "--rtsp-port", "0", "--quiet", "--lifetime", "0",
                         "--user", "bench", "--password", "bench-pw", "--stream-size",
                         QString("%1x%2").arg(g_size.width()).arg(g_size.height()), "--stream-fps",
                         QString::number(g_fps), "--stream-key-interval", QString::number(g_fps)});
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression line("rtsp listening on rtsp://([0-9.]+):(\\d+)(/\\S+)");
        QString output;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            m_process.waitForReadyRead(100);
            output += QString::fromUtf8(m_process.readAll());
            static const QRegularExpression control("control listening on [0-9.]+:(\\d+)");
            const auto match = line.match(output);
            const auto controlMatch = control.match(output);
            if (match.hasMatch() && controlMatch.hasMatch()) {
                url = QString("rtsp://bench:bench-pw@%1:%2%3").arg(match.captured(1), match.captured(2), match.captured(3));
                // The stream worker also opens the camera's control channel: this camera's.
                WifiProtocol::setControlPort(controlMatch.captured(1).toInt());
                return true;
            }
        }
        return false;
    }
    ~Camera()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    QString url;

private:
    QProcess m_process;
};

Camera* g_camera = nullptr;

// Pictures of the first second are left out of the steady figures: the simulated camera
// sends what it drew while the session was being set up in one burst when it starts playing.
constexpr quint32 kSettleMs = 1000;

// CPU time of the whole process (every thread), ms.
double processCpuMs()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// CPU time of each of this process's threads by name (threads of one name added up), ms: the
// stream worker and the decoder threads it starts carry its name.
std::map<std::string, double> threadCpuMs()
{
    std::map<std::string, double> byName;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + "/comm"));
        QFile schedstat(tasks.filePath(tid + "/schedstat"));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        const QByteArray runNs = schedstat.readAll().split(' ').value(0);
        byName[name.toStdString()] += runNs.toDouble() / 1e6;
    }
    return byName;
}

struct Run
{
    double firstFrameMs = -1;    // from the start of opening to the first picture
    quint32 firstArrival = 0;
    std::vector<double> ages;    // age of each picture on arrival, ms
    std::vector<double> steady;  // the same, from the second second on
    int unreadable = 0;          // pictures whose stamp could not be read
    int pictures = 0;            // every picture handed on
    // Process CPU at the first steady picture and at the last one, and the pictures by then.
    double steadyCpuFrom = -1, steadyCpuTo = -1;
    int steadyFrom = 0, steadyTo = 0;
    // Ours only: each thread's CPU at the first steady picture and when the run ends.
    std::map<std::string, double> threadsFrom, threadsTo;
    bool countThreads = false;

    // Process CPU per picture after the first second, ms; -1 without two steady pictures.
    double steadyCpuPerPicture() const
    {
        return steadyTo > steadyFrom ? (steadyCpuTo - steadyCpuFrom) / (steadyTo - steadyFrom) : -1;
    }
};

void addFrame(Run* run, const QImage& image)
{
    const quint32 now = FrameStamp::nowMs();
    if (run->pictures++ == 0)
        run->firstArrival = now;
    if (now - run->firstArrival >= kSettleMs) {
        // Reading the threads' times costs the process CPU itself: done before the process's
        // time is taken, so it is not counted.
        if (run->steadyCpuFrom < 0 && run->countThreads)
            run->threadsFrom = threadCpuMs();
        const double cpu = processCpuMs();
        if (run->steadyCpuFrom < 0) {
            run->steadyCpuFrom = cpu;
            run->steadyFrom = run->pictures;
        }
        run->steadyCpuTo = cpu;
        run->steadyTo = run->pictures;
    }
    quint32 stamp = 0;
    if (!FrameStamp::read(image, &stamp)) {
        ++run->unreadable;
        return;
    }
    const double age = double(FrameStamp::ageMs(stamp, now));
    run->ages.push_back(age);
    if (now - run->firstArrival >= kSettleMs)
        run->steady.push_back(age);
}

// Our stream worker: open, then pictures for the given time.
Run runLumadesk(int seconds)
{
    Run run;
    run.countThreads = seconds > 0;
    IWifiRtspThread thread;
    thread.setRtspUrl(g_camera->url);
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(&thread, &IWifiRtspThread::sgCameraFrame, &loop, [&](const QImage& image) {
        if (run.firstFrameMs < 0) {
            run.firstFrameMs = clock.nsecsElapsed() / 1e6;
            if (seconds <= 0) {
                loop.quit();
                return;
            }
            // A precise timer: a coarse one may end the run up to 5 % early.
            QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        }
        addFrame(&run, image);
    });
    QObject::connect(&thread, &IWifiRtspThread::sgError, &loop, [&](int code) {
        if (code != 0)
            loop.quit();
    });
    QTimer::singleShot(15000 + seconds * 1000, &loop, &QEventLoop::quit);
    clock.start();
    thread.startRtsp();
    loop.exec();
    if (run.countThreads)
        run.threadsTo = threadCpuMs();
    thread.stopRtsp();
    return run;
}

// The ffmpeg tool writing grey raw pictures to a pipe, read here picture by picture.
Run runFfmpeg(int reader, int seconds)
{
    Run run;
    QStringList args{"-hide_banner", "-loglevel", "error", "-fflags", "nobuffer"};
    if (reader == FfmpegLowDelay || reader == FfmpegNoProbe)
        args << "-flags" << "low_delay";
    if (reader == FfmpegNoProbe)
        args << "-probesize" << "32" << "-analyzeduration" << "0";
    args << "-rtsp_transport" << "udp" << "-i" << g_camera->url << "-an" << "-fps_mode" << "passthrough"
         << "-f" << "rawvideo" << "-pix_fmt" << "gray" << "-flush_packets" << "1" << "-";
    const qint64 frameBytes = qint64(g_size.width()) * g_size.height();
    QProcess process;
    process.setReadChannel(QProcess::StandardOutput);
    QElapsedTimer clock;
    clock.start();
    process.start("ffmpeg", args);
    QByteArray buffer;
    QElapsedTimer total;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        if (process.bytesAvailable() == 0)
            process.waitForReadyRead(50);
        buffer += process.readAllStandardOutput();
        while (buffer.size() >= frameBytes) {
            const QImage image(reinterpret_cast<const uchar*>(buffer.constData()), g_size.width(), g_size.height(),
                               g_size.width(), QImage::Format_Grayscale8);
            if (run.firstFrameMs < 0) {
                run.firstFrameMs = clock.nsecsElapsed() / 1e6;
                total.start();
            }
            addFrame(&run, image);
            buffer.remove(0, int(frameBytes));
        }
        if (run.firstFrameMs >= 0 && total.elapsed() >= seconds * 1000)
            break;
        if (run.firstFrameMs < 0 && clock.elapsed() > 15000)
            break;
    }
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(2000);
    return run;
}

// libavformat + libavcodec in this process: open with the low-delay options, decode, convert
// each picture to 32-bit as ours does, and give it to `picture` on the calling thread, for the
// given seconds after the first. False when the stream does not open or gives no picture.
bool decodeInProcess(int seconds, const std::function<void(const QImage&)>& picture)
{
    QElapsedTimer clock;
    clock.start();
    AVFormatContext* format = avformat_alloc_context();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "rtsp_transport", "udp", 0);
    av_dict_set(&options, "fflags", "nobuffer", 0);
    av_dict_set(&options, "probesize", "32", 0);
    av_dict_set(&options, "analyzeduration", "0", 0);
    av_dict_set(&options, "timeout", "2000000", 0);
    const QByteArray address = g_camera->url.toLatin1();
    const int opened = avformat_open_input(&format, address.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened != 0)
        return false;
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodecParameters* par = stream >= 0 ? format->streams[stream]->codecpar : nullptr;
    if (!par || (par->extradata_size == 0 && par->width == 0)) {
        // Not described by the session: probe, as little as possible.
        avformat_find_stream_info(format, nullptr);
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        par = stream >= 0 ? format->streams[stream]->codecpar : nullptr;
    }
    const AVCodec* codec = par ? avcodec_find_decoder(par->codec_id) : nullptr;
    AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!decoder || avcodec_parameters_to_context(decoder, par) < 0) {
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        return false;
    }
    decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
    decoder->thread_type = FF_THREAD_SLICE;
    if (avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        return false;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* sws = nullptr;
    int scaled[5] = {}; // size, format and colours the scaler was made for
    std::vector<QImage> kept; // pictures whose storage is used again once nobody else holds them
    QElapsedTimer total;
    bool done = false;
    bool any = false;
    while (!done && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0) {
            while (avcodec_receive_frame(decoder, frame) >= 0) {
                // As ours: a scaler for the picture's size and format, told the colours of its
                // frame as FFmpeg's own tools do (the matrix and range it is tagged with).
                const int shape[5] = {frame->width, frame->height, frame->format, frame->colorspace,
                                        frame->color_range};
                if (!sws || !std::equal(shape, shape + 5, scaled)) {
                    sws_freeContext(sws);
                    sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                         frame->height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
                    std::copy(shape, shape + 5, scaled);
                    int *inverse = nullptr, *table = nullptr;
                    int fullRange = 0, targetRange = 0, brightness = 0, contrast = 0, saturation = 0;
                    sws_getColorspaceDetails(sws, &inverse, &fullRange, &table, &targetRange, &brightness, &contrast,
                                             &saturation);
                    if (frame->color_range != AVCOL_RANGE_UNSPECIFIED)
                        fullRange = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
                    sws_setColorspaceDetails(sws, sws_getCoefficients(frame->colorspace), fullRange, table,
                                             targetRange, brightness, contrast, saturation);
                }
                // A picture of its own, as ours hands on, with rows of whole 64-byte blocks
                // (libswscale's fast path writes 16 pixels at a time); like ours, in the storage
                // of an earlier one that nobody holds any more, when there is one.
                const int stride = (frame->width * 4 + 63) & ~63;
                QImage image;
                for (const QImage& earlier : kept) {
                    if (earlier.isDetached() && earlier.size() == QSize(frame->width, frame->height)) {
                        image = earlier;
                        break;
                    }
                }
                if (image.isNull()) {
                    auto* pixels = static_cast<uchar*>(std::malloc(size_t(stride) * size_t(frame->height)));
                    image = QImage(pixels, frame->width, frame->height, stride, QImage::Format_RGB32, std::free, pixels);
                    if (kept.size() < 3)
                        kept.push_back(image);
                }
                // Not bits(): the kept copy shares the picture, and writing through it must not detach.
                uint8_t* planes[1] = {const_cast<uchar*>(image.constBits())};
                const int strides[1] = {stride};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
                if (!any) {
                    any = true;
                    total.start();
                }
                picture(image);
                if (total.elapsed() >= seconds * 1000)
                    done = true;
            }
        }
        av_packet_unref(packet);
        if (!any && clock.elapsed() > 15000)
            break;
    }
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return any;
}

// The reference on this thread, as the command-line tools do: no hand-over.
Run runInProcess(int seconds)
{
    Run run;
    QElapsedTimer clock;
    clock.start();
    decodeInProcess(seconds, [&](const QImage& image) {
        if (run.firstFrameMs < 0)
            run.firstFrameMs = clock.nsecsElapsed() / 1e6;
        addFrame(&run, image);
    });
    return run;
}

// The reference as a program with a window must run it: decoding on a thread of its own, each
// picture handed to this (the window's) thread through its event loop, as a queued call.
Run runInProcessHandedOver(int seconds)
{
    Run run;
    QEventLoop loop;
    QObject receiver; // goes before run does, with any call still queued for it
    QElapsedTimer clock;
    clock.start();
    std::thread worker([&] {
        decodeInProcess(seconds, [&](const QImage& image) {
            QMetaObject::invokeMethod(
                &receiver,
                [&run, &clock, image] {
                    if (run.firstFrameMs < 0)
                        run.firstFrameMs = clock.nsecsElapsed() / 1e6;
                    addFrame(&run, image);
                },
                Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return run;
}

Run runReader(int reader, int seconds)
{
    if (reader == Lumadesk)
        return runLumadesk(seconds);
    if (reader == InProcess)
        return runInProcess(seconds);
    if (reader == InProcessHandedOver)
        return runInProcessHandedOver(seconds);
    return runFfmpeg(reader, seconds);
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[size_t(std::min<double>(values.size() - 1, p * (values.size() - 1) + 0.5))];
}

void BM_TimeToFirstFrame(benchmark::State& state)
{
    const int reader = int(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        const Run run = runReader(reader, 0);
        if (run.firstFrameMs < 0) {
            state.SkipWithError("no picture");
            return;
        }
        times.push_back(run.firstFrameMs);
        state.SetIterationTime(run.firstFrameMs / 1000.0);
    }
    const double median = percentile(times, 0.5);
    state.counters["median_ms"] = median;
    state.SetLabel(readerName(reader));
    results()[std::string("first frame/") + readerName(reader)] = median;
}

void BM_FrameAge(benchmark::State& state)
{
    const int reader = int(state.range(0));
    for (auto _ : state) {
        const Run run = runReader(reader, g_seconds);
        if (run.ages.empty()) {
            state.SkipWithError("no picture");
            return;
        }
        auto mean = [](const std::vector<double>& v) {
            return v.empty() ? -1.0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
        };
        const double steady = mean(run.steady);
        state.SetIterationTime(steady / 1000.0);
        state.counters["frames"] = double(run.ages.size());
        state.counters["unreadable"] = run.unreadable;
        state.counters["all_mean_ms"] = mean(run.ages);
        state.counters["all_max_ms"] = *std::max_element(run.ages.begin(), run.ages.end());
        state.counters["mean_ms"] = steady;
        state.counters["p50_ms"] = percentile(run.steady, 0.5);
        state.counters["p95_ms"] = percentile(run.steady, 0.95);
        results()[std::string("frame age (steady)/") + readerName(reader)] = steady;
    }
    state.SetLabel(readerName(reader));
}

// Ours and the in-process reference one after the other, pair by pair, so load from other work
// on the machine falls on both alike. Each run's wall time to the first picture and the CPU time
// the whole process spent for it (every thread: ours decodes on its worker). For information, the
// reference runs a third time on a thread started for it, as a program with a window must decode
// off its window's thread (and as ours does): its memory is then as fresh as ours.
struct PairTimes
{
    std::vector<double> wall[3], cpu[3], ratio;
};

PairTimes& pairTimes()
{
    static PairTimes times;
    return times;
}

void BM_FirstFramePairs(benchmark::State& state)
{
    PairTimes& times = pairTimes();
    for (auto _ : state) {
        double wall[3] = {-1, -1, -1};
        for (int side = 0; side < 3; ++side) {
            const double cpuBefore = processCpuMs();
            Run run;
            if (side == 2)
                std::thread([&run] { run = runInProcess(0); }).join();
            else
                run = runReader(side == 0 ? Lumadesk : InProcess, 0);
            const double cpu = processCpuMs() - cpuBefore;
            if (run.firstFrameMs < 0) {
                state.SkipWithError("no picture");
                return;
            }
            wall[side] = run.firstFrameMs;
            times.wall[side].push_back(run.firstFrameMs);
            times.cpu[side].push_back(cpu);
        }
        times.ratio.push_back(wall[0] / wall[1]);
        state.SetIterationTime((wall[0] + wall[1]) / 1000.0);
    }
    const double ours = percentile(times.wall[0], 0.5);
    const double ref = percentile(times.wall[1], 0.5);
    state.counters["ours_ms"] = ours;
    state.counters["ref_ms"] = ref;
    state.counters["pair_ratio"] = percentile(times.ratio, 0.5);
    results()[std::string("first frame/") + readerName(Lumadesk)] = ours;
    results()[std::string("first frame/") + readerName(InProcess)] = ref;
}

// Steady streaming: ours, the in-process reference handing each picture to the main thread as
// ours does, and the same on one thread, by turns (the order rotates), each for the run's seconds;
// the process CPU per picture from the second second on.
constexpr int kSteadySides = 3;
const int kSteadyReaders[kSteadySides] = {Lumadesk, InProcessHandedOver, InProcess};

struct SteadyTimes
{
    std::vector<double> cpu[kSteadySides];
    std::vector<double> ratio[kSteadySides]; // ours / each side, per round
    std::map<std::string, std::vector<double>> ourThreads; // ms per picture, by thread name
    int pictures[kSteadySides] = {0, 0, 0};
};

SteadyTimes& steadyTimes()
{
    static SteadyTimes times;
    return times;
}

void BM_SteadyCpuRounds(benchmark::State& state)
{
    SteadyTimes& times = steadyTimes();
    int round = 0;
    for (auto _ : state) {
        double cpu[kSteadySides] = {-1, -1, -1};
        for (int turn = 0; turn < kSteadySides; ++turn) {
            const int side = (turn + round) % kSteadySides;
            const Run run = runReader(kSteadyReaders[side], g_seconds);
            cpu[side] = run.steadyCpuPerPicture();
            if (cpu[side] <= 0) {
                state.SkipWithError("no steady pictures");
                return;
            }
            times.cpu[side].push_back(cpu[side]);
            times.pictures[side] += run.steadyTo - run.steadyFrom;
            if (side == 0) {
                // The run's end comes a little after its last picture: per picture, roughly.
                for (const auto& entry : run.threadsTo) {
                    const auto from = run.threadsFrom.find(entry.first);
                    const double spent = entry.second - (from == run.threadsFrom.end() ? 0.0 : from->second);
                    times.ourThreads[entry.first].push_back(spent / (run.steadyTo - run.steadyFrom));
                }
            }
        }
        ++round;
        for (int side = 0; side < kSteadySides; ++side)
            times.ratio[side].push_back(cpu[0] / cpu[side]);
        state.SetIterationTime((cpu[0] + cpu[1] + cpu[2]) / 1000.0);
    }
    state.counters["ours_cpu_ms"] = percentile(times.cpu[0], 0.5);
    state.counters["handed_over_cpu_ms"] = percentile(times.cpu[1], 0.5);
    state.counters["one_thread_cpu_ms"] = percentile(times.cpu[2], 0.5);
}

BENCHMARK(BM_FirstFramePairs)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyCpuRounds)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeToFirstFrame)
    ->Arg(FfmpegNobuffer)->Arg(FfmpegLowDelay)->Arg(FfmpegNoProbe)
    ->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAge)
    ->Arg(Lumadesk)->Arg(InProcess)->Arg(FfmpegNobuffer)->Arg(FfmpegLowDelay)->Arg(FfmpegNoProbe)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void printRatios()
{
    std::printf("\n%-70s %10s %8s\n", "measure", "ms", "ratio");
    for (const char* what : {"first frame/", "frame age (steady)/"}) {
        const auto ours = results().find(std::string(what) + readerName(Lumadesk));
        const auto ref = results().find(std::string(what) + readerName(InProcess));
        for (int reader : {Lumadesk, InProcess, FfmpegNobuffer, FfmpegLowDelay, FfmpegNoProbe}) {
            const auto it = results().find(std::string(what) + readerName(reader));
            if (it == results().end())
                continue;
            const double ratio = (ref != results().end() && ref->second > 0) ? it->second / ref->second : 0;
            std::printf("%-70s %10.1f %8.2f\n", it->first.c_str(), it->second, ratio);
        }
        if (ours != results().end() && ref != results().end())
            std::printf("  -> ours / in-process libav = %.2f (goal <= 1.10)\n", ours->second / ref->second);
    }
    auto spread = [](const std::vector<double>& v) {
        const auto range = std::minmax_element(v.begin(), v.end());
        return std::make_pair(*range.first, *range.second);
    };
    const SteadyTimes& steady = steadyTimes();
    if (!steady.cpu[0].empty()) {
        std::printf("\nsteady streaming, process CPU per picture after the first second, %zu rounds by turns:"
                    " median [lowest, highest]\n", steady.cpu[0].size());
        const char* sides[kSteadySides] = {"lumadesk", "libav, handed over", "libav, one thread"};
        for (int side = 0; side < kSteadySides; ++side) {
            const auto cpu = spread(steady.cpu[side]);
            std::printf("  %-20s %6.3f ms [%.3f, %.3f]  (%d pictures)\n", sides[side],
                        percentile(steady.cpu[side], 0.5), cpu.first, cpu.second, steady.pictures[side]);
        }
        std::printf("  ours by thread (median ms per picture):");
        for (const auto& entry : steady.ourThreads) {
            const double median = percentile(entry.second, 0.5);
            if (median >= 0.005)
                std::printf(" %s %.3f", entry.first.c_str(), median);
        }
        std::printf("\n");
        for (int side = 1; side < kSteadySides; ++side) {
            const auto ratio = spread(steady.ratio[side]);
            std::printf("  ours / %s: of the medians %.2f; median of the rounds' ratios %.2f [%.2f, %.2f]%s\n",
                        sides[side], percentile(steady.cpu[0], 0.5) / percentile(steady.cpu[side], 0.5),
                        percentile(steady.ratio[side], 0.5), ratio.first, ratio.second,
                        side == 1 ? " (goal <= 1.10)" : " (for information: no hand-over)");
        }
    }
    const PairTimes& times = pairTimes();
    if (times.ratio.empty())
        return;
    std::printf("\nfirst frame, %zu pairs run one after the other: median [lowest, highest]\n", times.ratio.size());
    const char* names[3] = {"lumadesk", "libav in-process", "same, new thread"};
    for (int side = 0; side < 3; ++side) {
        const auto wall = spread(times.wall[side]);
        const auto cpu = spread(times.cpu[side]);
        std::printf("  %-18s wall %7.1f ms [%.1f, %.1f]   process CPU %6.1f ms [%.1f, %.1f]\n", names[side],
                    percentile(times.wall[side], 0.5), wall.first, wall.second, percentile(times.cpu[side], 0.5),
                    cpu.first, cpu.second);
    }
    const auto ratio = spread(times.ratio);
    std::printf("  ours / reference, wall: median of the pairs' ratios %.2f [%.2f, %.2f]; of the medians %.2f\n",
                percentile(times.ratio, 0.5), ratio.first, ratio.second,
                percentile(times.wall[0], 0.5) / percentile(times.wall[1], 0.5));
    std::printf("  ours / reference, process CPU: %.2f\n",
                percentile(times.cpu[0], 0.5) / percentile(times.cpu[1], 0.5));
    std::printf("  for information, ours / the reference on a new thread: wall %.2f, process CPU %.2f\n",
                percentile(times.wall[0], 0.5) / percentile(times.wall[2], 0.5),
                percentile(times.cpu[0], 0.5) / percentile(times.cpu[2], 0.5));
}

} // namespace

// The worker's log lines would mix with the table.
void dropLog(QtMsgType, const QMessageLogContext&, const QString&)
{
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropLog);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--size" && i + 1 < argc) {
            const QStringList wh = QString(argv[++i]).split('x');
            g_size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else if (arg == "--fps" && i + 1 < argc) {
            g_fps = QString(argv[++i]).toInt();
        } else if (arg == "--seconds" && i + 1 < argc) {
            g_seconds = QString(argv[++i]).toInt();
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    Camera camera;
    if (!camera.start()) {
        std::fprintf(stderr, "bench_rtspstream: the simulated camera did not start\n");
        return 1;
    }
    g_camera = &camera;
    std::printf("stream %dx%d at %d fps, key frame every second\n", g_size.width(), g_size.height(), g_fps);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    benchmark::Shutdown();
    g_camera = nullptr;
    return 0;
}
