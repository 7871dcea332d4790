// The USB camera path on MJPG frames: decode + conversion to QImage + queued emit through
// IOpencvThread, beside a bare cv::VideoCapture read + cv::cvtColor loop on the same file (with
// one OpenCV thread and with its default; the better of the two in each round counts). Frames per
// second (fps) and process CPU per frame (cpu_ms_per_frame) at 1080p and 4K; dropped: frames the
// camera thread handed on that were replaced before this thread took them.
//
// Fair rounds: every case runs once a round for at least --seconds (2) of timing, each round
// starting with the next case (so each side goes first, after each other side and last equally
// often), each side after the same warm-up (30 frames: decoder, pictures and pools made, pages
// touched), OpenCV set to one thread again after every reference run (the camera thread's setting,
// which the reference's default run would otherwise leave behind for the next case). The table at
// the end gives ours / the better reference of the same round, real time per 30 frames.
// Run: taskset -c 2,3 build/bench/bench_usbpath [--rounds N (6)] [--seconds S]
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 25-31), Release, taskset -c 2,3, two processes of 6 rounds:
//   1080p: ratio median 1.12 [0.96, 1.34] and 0.97 [0.83, 1.10]; ours 213-238 ms, the better
//          reference 221-226 ms per 30 frames.
//   4K:    ratio median 1.05 [0.92, 1.24] and 0.97 [0.90, 1.00]; ours 795-897 ms, the better
//          reference 820-878 ms per 30 frames.
// Before the rounds were fair (no warm-up, a fresh decoder timed from its first frame, OpenCV's
// thread count left as the last reference run set it), interleaved runs at 4K were reported far
// below what each side gave alone. The figure that holds here: ours within about 5 % of the
// reference, with single rounds up to 30 % apart on a busy machine; another machine kind may
// differ.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "medianreporter.h"
#include "opencv/iopencvthread.h"
#include "platform/activecameraprovider.h"

namespace {

constexpr int kFramesPerIteration = 30;
constexpr int kClipFrames = 48;

double processCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Two MJPG clips drawn by the synthetic cameras, and a cameras file whose devices play them.
struct Clips
{
    QTemporaryDir dir;
    QString clip1080;
    QString clip2160;
    QString camerasFile;

    Clips()
    {
        const QString drawn = dir.filePath(QStringLiteral("drawn.txt"));
        writeFile(drawn, "[camera]\nname = Bench\nsizes = 1920x1080\nfps = 0\n"
                         "[camera]\nname = Bench\nsizes = 3840x2160\nfps = 0\n");
        qputenv(kTestCamerasVariable, QFile::encodeName(drawn));
        clip1080 = dir.filePath(QStringLiteral("usb1080.avi"));
        clip2160 = dir.filePath(QStringLiteral("usb2160.avi"));
        record(0, clip1080, cv::Size(1920, 1080));
        record(1, clip2160, cv::Size(3840, 2160));
        camerasFile = dir.filePath(QStringLiteral("clips.txt"));
        writeFile(camerasFile, QStringLiteral("[camera]\nname = MJPG 1080p\nsource = %1\nfps = 0\n"
                                              "[camera]\nname = MJPG 4K\nsource = %2\nfps = 0\n")
                                   .arg(clip1080, clip2160)
                                   .toUtf8());
        qputenv(kTestCamerasVariable, QFile::encodeName(camerasFile));
    }

    static void writeFile(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }

    static void record(int device, const QString& path, const cv::Size& size)
    {
        std::unique_ptr<IFrameCapture> capture = cameraProvider()->openCapture(device);
        cv::VideoWriter writer(QFile::encodeName(path).toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                               30, size);
        cv::Mat frame;
        for (int i = 0; i < kClipFrames && capture && capture->read(frame); ++i)
            writer.write(frame);
    }

    const QString& clip(int height) const { return height == 2160 ? clip2160 : clip1080; }
};

Clips& clips()
{
    static Clips instance;
    return instance;
}

void reportPerFrame(benchmark::State& state, double frames, double cpuSeconds)
{
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(frames > 0 ? cpuSeconds * 1000.0 / frames : 0.0);
}

// Frames of the camera thread, received in this thread as the GUI thread receives them.
class FrameSink : public QObject
{
public:
    explicit FrameSink(IOpencvThread* thread)
    {
        connect(thread, &IOpencvThread::sgCameraFrame, this, [this](const QImage& image) {
            ++frames;
            benchmark::DoNotOptimize(image.constBits());
        });
    }
    long long frames = 0;
};

// Frames each side handles before its timing starts: the decoder, the pictures and the pools made,
// the pages touched.
constexpr int kWarmUpFrames = 30;

void BM_UsbPath(benchmark::State& state)
{
    const int height = int(state.range(0));
    clips();
    IOpencvThread thread;
    FrameSink sink(&thread);
    thread.startCamera(height == 2160 ? 1 : 0);
    while (sink.frames < kWarmUpFrames)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    const long long first = sink.frames;
    const quint64 droppedBefore = thread.droppedFrames();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        const long long target = sink.frames + kFramesPerIteration;
        while (sink.frames < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double cpu = processCpuSeconds() - cpuStart;
    const long long frames = sink.frames - first;
    state.counters["dropped"] = benchmark::Counter(double(thread.droppedFrames() - droppedBefore));
    thread.stopCamera();
    QCoreApplication::processEvents();
    reportPerFrame(state, double(frames), cpu);
}

// Second argument: OpenCV's thread count for the conversion, 0 its default. The setting is the
// whole process's, and the camera thread sets one thread, so it is set here for every run; on a
// busy machine one thread can be the faster of the two, so both run and the better one counts.
void BM_BareCapture(benchmark::State& state)
{
    const int height = int(state.range(0));
    cv::setNumThreads(state.range(1) > 0 ? int(state.range(1)) : -1);
    cv::VideoCapture capture(QFile::encodeName(clips().clip(height)).toStdString());
    cv::Mat frame;
    cv::Mat rgb;
    const auto next = [&] {
        if (!capture.read(frame)) {
            capture.set(cv::CAP_PROP_POS_FRAMES, 0);
            capture.read(frame);
        }
        cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
        benchmark::DoNotOptimize(rgb.data);
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        next();
    long long frames = 0;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            next();
            ++frames;
        }
    }
    reportPerFrame(state, double(frames), processCpuSeconds() - cpuStart);
    cv::setNumThreads(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 6;
    double minTime = 2.0;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            minTime = std::max(0.1, std::atof(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    clips();

    struct Case
    {
        std::string name;
        void (*function)(benchmark::State&);
        int height;
        int threads;
    };
    std::vector<Case> cases;
    for (int height : {1080, 2160}) {
        cases.push_back({"ours/" + std::to_string(height), BM_UsbPath, height, 0});
        cases.push_back({"ref_1thread/" + std::to_string(height), BM_BareCapture, height, 1});
        cases.push_back({"ref_default/" + std::to_string(height), BM_BareCapture, height, 0});
    }
    // Rounds of all cases; each round starts with the next case, so every side goes first, after
    // each other side and last equally often, and neighbouring runs share the machine's load.
    for (int round = 1; round <= rounds; ++round) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case& c = cases[(k + size_t(round - 1)) % cases.size()];
            auto* b = benchmark::RegisterBenchmark((c.name + "/round:" + std::to_string(round)).c_str(), c.function);
            if (c.function == BM_UsbPath)
                b->Arg(c.height);
            else
                b->Args({c.height, c.threads});
            b->MinTime(minTime)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
        }
    }
    RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nReal time per %d frames over %d rounds, ours / the better reference of the same round\n",
                kFramesPerIteration, rounds);
    for (int height : {1080, 2160}) {
        const std::string h = std::to_string(height);
        const std::vector<double>& ours = roundTimes()["ours/" + h].real;
        const std::vector<double>& one = roundTimes()["ref_1thread/" + h].real;
        const std::vector<double>& all = roundTimes()["ref_default/" + h].real;
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.size() && i < one.size() && i < all.size(); ++i)
            ratios.push_back(ours[i] / std::min(one[i], all[i]));
        if (ratios.empty())
            continue;
        const auto range = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("%5sp: ours %.0f ms, reference %.0f ms (1 thread) / %.0f ms (default); ratio median %.2f "
                    "[%.2f, %.2f]\n",
                    h.c_str(), medianOf(ours) * 1e3, medianOf(one) * 1e3, medianOf(all) * 1e3, medianOf(ratios),
                    *range.first, *range.second);
    }
    return 0;
}
