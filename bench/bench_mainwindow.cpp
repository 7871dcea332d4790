// The running main window with a synthetic USB camera: frames painted per second, CPU of the
// whole process, and the delay from a frame's drawing in the camera to its paint by the board's
// picture layer. Beside it the reference: a bare worker thread reads the same synthetic camera,
// converts each frame to a 32-bit QImage (the format QPainter scales fastest; rgb32:0 gives 24-bit
// RGB instead, for comparison), hands it to the GUI thread through the same latest-frame hand-over
// as the program (only the newest frame waits; older ones are dropped), and a plain QWidget of the
// window's size paints it scaled (QPainter::drawImage into the fitted rectangle). Like the camera
// thread, the worker shrinks a frame larger than the painted picture by a whole factor first and
// reuses the pictures that no one holds any more.
//
// Arguments: frame height (1080: 1920x1080, 2160: 3840x2160) and camera fps (0: as fast as the
// camera thread reads). Counters:
//   fps            distinct frames painted per wall second
//   camera_fps     frames the camera drew per wall second (numbers advanced)
//   dropped        frames drawn but never painted, fraction of camera frames
//   cpu_cores      process CPU seconds per wall second (all threads)
//   gui_cpu        GUI thread CPU seconds per wall second (1 = the GUI thread is saturated)
//   cpu_ms_frame   process CPU ms per painted frame
//   faults_frame   page faults per painted frame (fresh memory: a new 4K picture is ~6000)
//   lat_mean/lat_median/lat_p95   ms from the camera drawing a frame to its paint
//
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" build-rel/bench/bench_mainwindow
//
// Results (Release, Xvfb 1920x1080, 8-core machine shared with other builds (load ~7), 3 s per
// case; picture fitted to 1635 x 920; lat in ms):
//                          fps   cpu_cores  cpu_ms_frame  gui_cpu  lat mean/median/p95
//   MainWindow 1080p 30    29.8    0.30       10.2         0.15     5.8 /  5.6 /  8.1
//   MainWindow 4K    30    29.9    0.60       20.1         0.29    11.7 / 11.5 / 16.8
//   MainWindow 1080p  0   163.6    2.35       14.4         0.70     7.0 /  5.6 / 14.6
//   MainWindow 4K     0    72.2    2.35       32.5         0.71    18.6 / 14.7 / 47.1
//   Reference  1080p 30    29.8    0.39       13.1         0.25     9.3 /  8.6 / 12.8
//   Reference  4K    30    29.0    1.18       40.9         0.90    45.8 / 42.6 / 69.1
//   Reference  1080p  0    67.8    2.52       37.2         0.65    18.2 / 16.1 / 31.1
//   Reference  4K     0    19.2    2.97      154.4         0.64    72.3 / 69.5 / 123.1
//   Ref. rgb32 4K    30    30.1    0.53       17.6         0.27    12.3 / 11.2 / 20.1
//   Ref. rgb32 1080p  0   180.1    2.63       14.6         0.68     6.1 /  4.9 / 11.7
//   Ref. rgb32 4K     0    31.7    3.02       95.5         0.34    46.1 / 39.9 / 112.5
// (camera at fps 0: 1080p ~500/s, 4K ~170/s drawn; the rest is dropped, latest frame wins.)
// The reference rows above queued every frame to the GUI thread and converted full 4K frames into
// fresh pictures. With the latest-frame hand-over, the whole-factor shrink and reused pictures
// (December 17, same machine, load ~20):
//                          fps   cpu_cores  cpu_ms_frame  gui_cpu  lat mean/median/p95
//   MainWindow 4K    30    29.8    0.34       11.5         0.13     8.7 /  7.8 / 13.9
//   MainWindow 4K     0    94.3    1.28       13.5         0.43    10.1 /  9.0 / 14.0
//   Ref. rgb32 4K    30    30.2    0.33       10.8         0.12     9.6 /  8.4 / 15.0
//   Ref. rgb32 4K     0   111.4    1.17       10.5         0.38     9.0 /  7.6 / 14.9
//   Reference  4K    30    30.1    0.47       15.5         0.26    14.3 / 13.0 / 21.0
// December 18 (8-core AMD EPYC under KVM, Release, taskset -c 2,3, Xvfb 1920x1080, load 2-6;
// the screen pictures made at their shown size on a worker; ranges over 15-16 runs of ours and
// 4 of the reference, whose rows here are the rgb32 ones; lat in ms):
//                          fps          cpu_ms_frame  gui_cpu  lat median   p95
//   MainWindow 1080p 30    29.8-30.2     7.8-9.2      0.04     5.5-7.0      7.2-7.5
//   MainWindow 4K    30    29.8-30.2    14.3-17.2     0.03     8.7-10.8    10.3-14.4
//   MainWindow 1080p  0   148-188        9.9-12.4     0.2      6.3-7.9      8.2-11.1
//   MainWindow 4K     0    66-97        19.1-28.7     0.1      8.7-15.5    10.4-19.3
//   Ref. rgb32 1080p 30    29.8-30.0     9.4-10.5     0.2      7.8-8.3      9.1-10.7
//   Ref. rgb32 4K    30    30.2-30.3    14.3-18.8     0.2      9.0-12.4    11.2-13.3
//   Ref. rgb32 1080p  0   130-166       10.8-14.0     0.8      6.6-8.6      8.3-10.3
//   Ref. rgb32 4K     0    92-114       13.9-18.0     0.6      8.9-11.9    11.4-15.1
// At a camera's own pace (30) the main window is level with the reference or below it. At fps 0
// its camera thread reads every frame on time (160-190 a second at 4K) and the worker makes a
// picture of those it can, so CPU per painted frame counts reads never shown; the reference
// reads only as fast as it converts.
// Before the picture layer painted 24-bit frames from a 32-bit copy, the main window measured
// 1080p 30: gui_cpu 0.29, 13.7 ms/frame, lat 11.6 ms; 4K 30: gui_cpu 0.72, 31.3 ms/frame,
// lat 25.9 / p95 37.6 ms; ceilings 78 fps (1080p) and 33 fps (4K): QPainter scales a
// Format_RGB888 picture with smooth transformation about 4x slower than a 32-bit one.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <memory>
#include <thread>
#include <vector>

#include "platform/activecameraprovider.h"
#include "platform/framecapture.h"
#include "iapplication.h"
#include "programbench.h"
#include "camera/latestframe.h"
#include "board/iboard.h"
#include "service/iconfigureservice.h"
#include "board/ipixmapitem.h"
#include "mainframe.h"
#include "platform/syntheticcameras.h"

namespace {

constexpr int kWarmUpMs = 500;
constexpr int kMeasureMs = 3000;
constexpr int kFirstFrameTimeoutMs = 20000;

// Width of the camera's frames; the picture painted may be reduced by a whole factor.
int g_cameraWidth = 1920;

double cpuSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}


void serveEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A cameras file with one drawn camera of this size and rate, selected for the process, and the
// stored resolution set to the same size so the window opens it as it is.
void useCamera(int height, int fps)
{
    const QSize size = height == 2160 ? QSize(3840, 2160) : QSize(1920, 1080);
    g_cameraWidth = size.width();
    useSyntheticCamera(QStringLiteral("cameras_%1_%2.txt").arg(height).arg(fps), size, fps);
}

// What the picture layer (or the reference widget) painted during the measured interval.
struct PaintLog
{
    bool measuring = false;
    long long painted = 0;
    int lastNumber = -1;
    int firstNumber = -1;
    long long paints = 0;
    long long framesSeen = 0;  // any paint, also before measuring
    std::vector<double> latencyMs;

    void clear()
    {
        painted = 0;
        lastNumber = -1;
        firstNumber = -1;
        paints = 0;
        latencyMs.clear();
    }

    void onPaint(const QImage& image)
    {
        const auto now = std::chrono::steady_clock::now();
        int number = -1;
        // The picture may be shown smaller than the camera's (a 4K camera on a 1080p board).
        if (image.width() <= 0 || !syntheticFrameCode(image, &number, nullptr, double(g_cameraWidth) / image.width()))
            return;
        ++framesSeen;
        if (!measuring)
            return;
        ++paints;
        if (number == lastNumber)
            return;  // the same frame painted again
        lastNumber = number;
        if (firstNumber < 0)
            firstNumber = number;
        ++painted;
        if (const auto made = syntheticFrameTime(number))
            latencyMs.push_back(std::chrono::duration<double, std::milli>(now - *made).count());
    }
};

PaintLog& paintLog()
{
    static PaintLog log;
    return log;
}

bool waitForFirstPaint()
{
    QElapsedTimer timer;
    timer.start();
    while (paintLog().framesSeen == 0 && timer.elapsed() < kFirstFrameTimeoutMs)
        serveEventsFor(20);
    return paintLog().framesSeen > 0;
}

// Serves events for the measured interval and reports the counters.
void measure(benchmark::State& state)
{
    serveEventsFor(kWarmUpMs);
    PaintLog& log = paintLog();
    log.clear();
    log.measuring = true;
    QElapsedTimer wall;
    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double guiStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const long faultsStart = minorFaults();
    wall.start();
    for (auto _ : state)
        serveEventsFor(kMeasureMs);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const double gui = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiStart;
    const double faults = double(minorFaults() - faultsStart);
    log.measuring = false;

    const double painted = double(log.painted);
    const double made = log.firstNumber >= 0 ? double(log.lastNumber - log.firstNumber + 1) : 0.0;
    state.counters["fps"] = painted / seconds;
    state.counters["camera_fps"] = made / seconds;
    state.counters["dropped"] = made > 0 ? 1.0 - painted / made : 0.0;
    state.counters["cpu_cores"] = cpu / seconds;
    state.counters["gui_cpu"] = gui / seconds;
    state.counters["cpu_ms_frame"] = painted > 0 ? cpu * 1000.0 / painted : 0.0;
    // New memory touched per frame: a fresh 4K picture costs about 6000 faults.
    state.counters["faults_frame"] = painted > 0 ? faults / painted : 0.0;
    std::vector<double> lat = log.latencyMs;
    if (!lat.empty()) {
        std::sort(lat.begin(), lat.end());
        double sum = 0;
        for (double v : lat)
            sum += v;
        state.counters["lat_mean"] = sum / double(lat.size());
        state.counters["lat_median"] = lat[lat.size() / 2];
        state.counters["lat_p95"] = lat[std::min(lat.size() - 1, lat.size() * 95 / 100)];
    }
}

// The size the window fits the picture into (as the main window lays out its board).
QSize pictureTarget()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1040);
    const int h = int(avail.height() - 40 * g_scale - 100 * g_scale);
    const int w = int(avail.width() - 200 * g_scale - 60 * g_scale);
    return QSize(int(w - 20 * g_scale), int(h - 20 * g_scale));
}

void BM_MainWindow(benchmark::State& state)
{
    useCamera(int(state.range(0)), int(state.range(1)));
    paintLog() = PaintLog();
    IPixmapItem::setPaintObserver([](const QImage& image) { paintLog().onPaint(image); });
    auto frame = std::make_unique<MainFrame>(qobject_cast<IApplication*>(qApp));
    frame->InitBoardGeometry();
    if (!waitForFirstPaint()) {
        state.SkipWithError("no frame painted");
        for (auto _ : state) {
        }
    } else {
        measure(state);
        if (auto* picture = dynamic_cast<IPixmapItem*>(frame->m_pBoard->backgroundItem()))
            state.counters["picture_w"] = picture->boundingRect().width();
    }
    IPixmapItem::setPaintObserver(nullptr);
    frame->close();
    frame.reset();
    serveEventsFor(200);
}

// The reference window: the latest frame painted scaled into the fitted rectangle.
class ReferenceWidget : public QWidget
{
public:
    QImage frame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(105, 105, 105));
        if (frame.isNull())
            return;
        QRect target(QPoint(0, 0), frame.size().scaled(pictureTarget(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame);
        paintLog().onPaint(frame);
    }
};

void BM_Reference(benchmark::State& state)
{
    useCamera(int(state.range(0)), int(state.range(1)));
    paintLog() = PaintLog();
    ReferenceWidget widget;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        widget.setGeometry(screen->availableGeometry());
    widget.showMaximized();

    // 24-bit RGB as the camera thread delivers it, or 32-bit, which QPainter scales fastest.
    const bool rgb32 = state.range(2) != 0;
    std::shared_ptr<IFrameCapture> capture(cameraProvider()->openCapture(0));
    // The same hand-over as the camera threads': only the newest frame waits for the GUI thread,
    // so a slow paint drops frames instead of queueing them.
    LatestFrame latest;
    QObject::connect(&latest, &LatestFrame::delivered, &widget, [&widget](const QImage& image) {
        widget.frame = image;
        widget.update();
    });
    // At its best the worker also shrinks a frame larger than the painted picture by a whole
    // factor (each pixel the mean of a block), and fills pictures no one holds any more.
    const QSize painted = pictureTarget();
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        cv::Mat mat;
        cv::Mat reduced;
        std::vector<QImage> pool;
        while (!stop && capture->read(mat)) {
            int factor = 1;
            while (mat.cols / (factor + 1) >= painted.width() && mat.rows / (factor + 1) >= painted.height())
                ++factor;
            const cv::Mat* source = &mat;
            if (factor > 1) {
                cv::resize(mat, reduced, cv::Size(mat.cols / factor, mat.rows / factor), 0, 0, cv::INTER_AREA);
                source = &reduced;
            }
            const QImage::Format format = rgb32 ? QImage::Format_RGB32 : QImage::Format_RGB888;
            QImage* image = nullptr;
            for (QImage& kept : pool) {
                // Only the pool holds it: writing needs no copy and no receiver sees it change.
                if (kept.isDetached() && kept.width() == source->cols && kept.height() == source->rows) {
                    image = &kept;
                    break;
                }
            }
            if (!image) {
                if (pool.size() >= 4)
                    pool.erase(pool.begin());
                pool.emplace_back(source->cols, source->rows, format);
                image = &pool.back();
            }
            cv::Mat target(image->height(), image->width(), rgb32 ? CV_8UC4 : CV_8UC3, image->bits(),
                           size_t(image->bytesPerLine()));
            cv::cvtColor(*source, target, rgb32 ? cv::COLOR_BGR2BGRA : cv::COLOR_BGR2RGB);
            latest.put(*image);
        }
    });
    if (!waitForFirstPaint()) {
        state.SkipWithError("no frame painted");
        for (auto _ : state) {
        }
    } else {
        measure(state);
    }
    stop = true;
    capture->interrupt();
    worker.join();
    capture->release();
    QCoreApplication::removePostedEvents(&widget);
    QCoreApplication::removePostedEvents(&latest);
    latest.clear();
    serveEventsFor(100);
}

void cases(benchmark::internal::Benchmark* b)
{
    b->Args({1080, 30})->Args({2160, 30})->Args({1080, 0})->Args({2160, 0});
    b->ArgNames({"height", "fps"})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void referenceCases(benchmark::internal::Benchmark* b)
{
    b->Args({1080, 30, 1})->Args({2160, 30, 1})->Args({1080, 0, 1})->Args({2160, 0, 1});
    b->Args({2160, 30, 0});
    b->ArgNames({"height", "fps", "rgb32"})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MainWindow)->Apply(cases);
BENCHMARK(BM_Reference)->Apply(referenceCases);

} // namespace

int main(int argc, char** argv)
{
    return runProgramBenchmarks(QStringLiteral("LumadeskBenchMainWindow"), argc, argv);
}
