// The USB camera path on MJPG frames: decode + conversion to QImage + queued emit through
// IOpencvThread, beside a bare cv::VideoCapture read + cv::cvtColor loop on the same file.
// Frames per second (fps) and process CPU per frame (cpu_ms_per_frame) at 1080p and 4K; dropped:
// frames the camera thread handed on that were replaced before this thread took them.
//
// Measured 2026-12-17 on the shared 8-core build machine, each process on taskset -c 4,5, Release,
// ours and the reference alternated, each figure the best of 6 repetitions of a process
// (--benchmark_repetitions=6 --benchmark_min_time=1; the reference the better of its two thread
// settings), real time per 30 frames, ours / reference:
//   1080p, load 5.3-5.6, 5 pairs: 350 / 341 ms median, ratios 0.93 1.23 1.01 1.03 0.97 (median 1.01);
//     before the synthetic camera stopped its expired timed wait per frame: ratios 0.88 1.28 1.15
//     1.06 0.91 (median 1.06).
//   1080p, load 10-13, 6 pairs: ratios 1.11 0.85 1.02 1.04 1.34 1.05 (median 1.04); before: 1.07
//     0.87 1.17 1.35 1.75 1.17 (median 1.17).
//   4K, load 5.6: ratios 0.99 0.93.
// One process to the next varies by 10-20 % on that machine, so single pairs say little.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <ctime>
#include <memory>

#include "platform/activecameraprovider.h"
#include "opencv/iopencvthread.h"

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

void BM_UsbPath(benchmark::State& state)
{
    const int height = int(state.range(0));
    clips();
    IOpencvThread thread;
    FrameSink sink(&thread);
    thread.startCamera(height == 2160 ? 1 : 0);
    while (sink.frames == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    const long long first = sink.frames;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        const long long target = sink.frames + kFramesPerIteration;
        while (sink.frames < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double cpu = processCpuSeconds() - cpuStart;
    const long long frames = sink.frames - first;
    state.counters["dropped"] = benchmark::Counter(double(thread.droppedFrames()));
    thread.stopCamera();
    QCoreApplication::processEvents();
    reportPerFrame(state, double(frames), cpu);
}

// Second argument: OpenCV's thread count for the conversion, 0 its default. The setting is the
// whole process's, and the camera thread sets one thread, so it is made explicit here; on a busy
// machine one thread can be the faster of the two, so both run and the better one counts.
void BM_BareCapture(benchmark::State& state)
{
    const int height = int(state.range(0));
    cv::setNumThreads(state.range(1) > 0 ? int(state.range(1)) : -1);
    cv::VideoCapture capture(QFile::encodeName(clips().clip(height)).toStdString());
    cv::Mat frame;
    cv::Mat rgb;
    long long frames = 0;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            if (!capture.read(frame)) {
                capture.set(cv::CAP_PROP_POS_FRAMES, 0);
                capture.read(frame);
            }
            cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
            benchmark::DoNotOptimize(rgb.data);
            ++frames;
        }
    }
    reportPerFrame(state, double(frames), processCpuSeconds() - cpuStart);
}

BENCHMARK(BM_UsbPath)->Arg(1080)->Arg(2160)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCapture)->Args({1080, 0})->Args({1080, 1})->Args({2160, 0})->Args({2160, 1})->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
