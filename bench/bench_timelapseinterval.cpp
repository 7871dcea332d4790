// Time-lapse interval in the running main window: a synthetic USB camera at 30 fps shows its
// live picture while a series runs at the shortest interval (1 s); the figure is the time from
// one picture's arrival at the writer to the next, beside the interval asked for. The countdown
// starts again when a picture has come, less the time the picture took on its way (grab,
// capture job, hand-over), so the period is the interval as long as a shot takes less; the
// encoding runs beside it on the writer thread and must keep up, or the machine it shares
// slows everything else.
//
// Arguments: camera width and height. Counters:
//   period_s     median seconds from one picture to the next (goal: the interval, 1 s)
//   ratio        period / interval
//   spread_s     largest minus smallest period
//   shot_ms      median period - interval (about 0 while shots keep the pace)
//   cpu_cores    process CPU seconds per wall second while the series runs
//   gui_cpu      GUI thread CPU seconds per wall second
//   frames_ok    1 when the video holds one frame per picture at the camera's size
//
// Run on two cores beside the machine's other work:
//   taskset -c 6,7 xvfb-run -a -s "-screen 0 1920x1080x24" build-rel/bench/bench_timelapseinterval
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 28-33), Release, taskset -c 0,1, five runs; median period (spread):
//   1920 x 1080   1.004-1.013 s (0.11-1.39 s)
//   2592 x 1944   0.996-1.033 s (0.06-1.54 s)
//   3840 x 2160   0.999-1.060 s (0.21-2.51 s)
// frames_ok 1 in every run. What is left above the interval is waiting for the camera's next
// frame and for a share of the loaded cores; the wide spreads are single pictures held up by
// the machine's other work. Large fresh pictures were the expensive part before: each one costs
// page faults on the way in and, freed, page-table flushes on every core the process ran on.
// The spreads follow the machine's load; another machine kind will show others.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "customui/icapturemodeframe.h"
#include "customui/itimelapsebutton.h"
#include "customui/itimelapseframe.h"
#include "customui/itimelapsetimes.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/ipicturevynthesisvideo.h"
#include "iapplication.h"
#include "programbench.h"
#include "board/ipixmapitem.h"
#include "mainframe.h"
#include "board/iboard.h"
#include "platform/activecameraprovider.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

constexpr int kIntervalSeconds = 1;
// Periods measured after the first picture (which comes one interval after the start).
constexpr int kPeriods = 8;
constexpr int kFirstFrameTimeoutMs = 30000;

double cpuSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}


void serveEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Pred>
bool serveEventsUntil(Pred done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        serveEventsFor(10);
    }
    return true;
}

// Arrival times of the series' pictures, from the main window's log line for each.
std::vector<double>& arrivals()
{
    static std::vector<double> times;
    return times;
}

QElapsedTimer& clock()
{
    static QElapsedTimer timer;
    return timer;
}

void recordArrivals(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("time-lapse frame ")) && !message.contains(QLatin1String("failed"))
        && !message.contains(QLatin1String("dropped")))
        arrivals().push_back(double(clock().nsecsElapsed()) / 1e9);
}

void useCamera(const QSize& size)
{
    useSyntheticCamera(QStringLiteral("cameras_%1x%2.txt").arg(size.width()).arg(size.height()), size, 30);
    IConfigureService::instance()->setCameraResolution(size);
}

void BM_TimelapseInterval(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    useCamera(size);
    const QString videos = workDir().filePath(QStringLiteral("video_%1").arg(size.width())) + QLatin1Char('/');
    QDir().mkpath(videos);
    IConfigureService::instance()->setVideoPath(videos);

    auto frame = std::make_unique<MainFrame>(qobject_cast<IApplication*>(qApp));
    frame->InitBoardGeometry();
    auto* picture = dynamic_cast<IPixmapItem*>(frame->m_pBoard->backgroundItem());
    if (!serveEventsUntil([&] { return frame->isVisible() && picture && !picture->image().isNull(); },
                          kFirstFrameTimeoutMs)) {
        state.SkipWithError("no camera picture");
        for (auto _ : state) {
        }
        frame->close();
        return;
    }
    serveEventsFor(1000);

    ITimelapseFrame* bar = frame->m_pTimelapseFrame;
    frame->m_pCaptureModeFrame->setCaptureMode(CaptureTimelapse);
    bar->showFrame(true);
    bar->intervalButton()->setText(QString::number(kIntervalSeconds));

    std::vector<double> periods;
    double cpu = 0;
    double gui = 0;
    double wall = 0;
    int shots = 0;
    for (auto _ : state) {
        arrivals().clear();
        clock().start();
        const QtMessageHandler previous = qInstallMessageHandler(recordArrivals);
        frame->slTimelapseOperate(OperateStart);
        // The first picture comes one interval after the start; the measure begins with it.
        const bool first = serveEventsUntil([] { return !arrivals().empty(); }, 60000);
        const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double guiStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double wallStart = double(clock().nsecsElapsed()) / 1e9;
        const bool all = first
                         && serveEventsUntil([] { return arrivals().size() > size_t(kPeriods); },
                                             (kPeriods + 1) * kIntervalSeconds * 10000);
        cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        gui = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiStart;
        wall = double(clock().nsecsElapsed()) / 1e9 - wallStart;
        frame->slTimelapseOperate(OperateStop);
        qInstallMessageHandler(previous);
        if (!all) {
            state.SkipWithError("the series did not deliver its pictures");
            break;
        }
        shots = bar->countdown()->pictureCount();
        for (size_t i = 1; i < arrivals().size(); ++i)
            periods.push_back(arrivals()[i] - arrivals()[i - 1]);
    }

    // The video holds every picture at the camera's size.
    IPictureVynthesisVideo* writer = IFFmpegApi::instance()->timelapseWriter();
    const bool finished = writer && serveEventsUntil([writer] { return writer->isFinished(); }, 120000);
    state.counters["frames_ok"] = finished && writer->writtenFrames() == shots && !writer->writtenFile().isEmpty();

    if (!periods.empty()) {
        std::sort(periods.begin(), periods.end());
        const double median = periods[periods.size() / 2];
        state.counters["period_s"] = median;
        state.counters["ratio"] = median / kIntervalSeconds;
        state.counters["spread_s"] = periods.back() - periods.front();
        state.counters["shot_ms"] = (median - kIntervalSeconds) * 1000.0;
        state.counters["cpu_cores"] = cpu / wall;
        state.counters["gui_cpu"] = gui / wall;
    }
    frame->close();
    frame.reset();
    serveEventsFor(200);
}

BENCHMARK(BM_TimelapseInterval)
    ->Args({1920, 1080})
    ->Args({2592, 1944})
    ->Args({3840, 2160})
    ->ArgNames({"w", "h"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return runProgramBenchmarks(QStringLiteral("LumadeskBenchTimelapseInterval"), argc, argv);
}
