// A still of the USB camera as the window takes it (IOpencvThread::captureImage, normal picture,
// on the GUI thread, while the camera thread reads and makes the screen pictures), beside the
// strongest fair reference: the same synthetic camera read by plain OpenCV code into one reused
// cv::Mat, and a QImage wrapping that Mat without a copy (Format_BGR888). The reference does less
// than a still must: its picture is the read buffer itself, so it cannot be handed on while the
// next frame is read, and its colours stay in OpenCV's order. A second reference (ref_rgb) also
// swaps the colours into one reused RGB888 picture, the format the stills have (still not one
// that could be handed on). Each still of ours goes to a capture job on a thread of its own, which
// lets go of it there: "ours" once it has read it, before the next still is taken (the common
// case: stills seconds apart); "ours_busy" only when the next still comes (stills in quick
// succession, the job still writing the one before). For information, net_arrival: a network
// camera's full-size still arriving at the camera manager (ICamera::stillArrived) and handed on;
// its fair reference, handing the picture on as it is, costs nothing measurable.
//
// Per still, on the calling (GUI) thread only: gui_ms its CPU (CLOCK_THREAD_CPUTIME_ID), wall_ms
// the time the call took (ours also waits for the camera thread's read under way), faults its
// minor page faults (RUSAGE_THREAD; a fresh 1080p RGB picture is about 1,500, a 4K one 6,100).
// The camera draws its frames as fast as they are read (fps 0; --fps N paces it), so no one
// waits for a frame's time; its drawing is the read's cost on both sides. At fps 0 the camera
// thread of ours reads without pause beside the still, on the same cores.
//
// Rounds: every case once a round, each round starting with the next case (each side goes first,
// after each other side and last equally often), each after the same warm-up (6 stills taken
// before the timing, so pictures, pools and pages are made). Each case of each round runs in a
// process of its own (--case NAME --height H), as the program takes its stills: the C library's
// heap sets its thresholds by the blocks freed so far, so in a process shared with other cases
// fresh buffers per still may be served from memory another case left behind, and their faults
// vanish from some rounds and not from others. The table at the end gives the medians and ranges
// over the rounds and ours / each reference of the same round; then the load average.
// Run: taskset -c 2,3 build-rel/bench/bench_still [--rounds N (6)] [--stills N (40)] [--height H]
//      [--fps N (0)]
//
// Measured 2026-12-18 on an 8-core AMD EPYC under KVM shared with other builds and tests, Release,
// taskset -c 2,3, fps 0, two processes each of the code before (a fresh cv::Mat read and a fresh
// QImage per still) and after (kept buffers); per still, medians of 6 rounds [range of the rounds]:
//               load      gui_ms                       wall_ms                faults
//   before 1080p 21, 13   103 [85-112], 73 [43-118]     209, 103               3006 in every round
//   after  1080p 20, 7    1.55 [1.32-1.79], 1.45        2.75, 2.06             0
//   before 4K    21, 13   408 [342-484], 221 [178-231]  722, 227               12118 in every round
//   after  4K    20, 7    5.36 [4.77-6.01], 4.66        10.1, 8.2              0
//   ref_wrap / ref_rgb: 1080p 0.54-0.73 / 0.89-1.16 ms, 4K 2.0-2.4 / 3.7-4.4 ms, no faults.
// A page fault cost 18-34 us here, the more the busier the machine. After: ours / ref_rgb 1.54-1.66
// at 1080p and 1.13-1.45 at 4K, ours / ref_wrap 2.3-2.7 (the colour swap into a picture of its
// own); at fps 30, where the camera thread mostly waits, ours / ref_rgb is 1.03 [0.95-1.11] and
// 1.10 [0.99-1.16]: the rest at fps 0 is the camera thread reading beside the still on the same
// two cores. net_arrival: before 0.33-0.46 ms (1080p) and 2.3-2.6 ms (4K, a copy of the picture),
// after 0.01-0.03 ms. Wall time at fps 30: ours 61-63 ms (the read under way, then a frame of its
// own), the references 33 ms (the next frame). When the cases shared one process, the code before
// took its faults in one round of six (glibc then kept the freed memory), 1.4 and 4.6 ms in
// the others; per-process cases show what the program meets (3,005 and 12,118 faults a still).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>
#include <ctime>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/icamerainfo.h"
#include "icamera.h"
#include "medianreporter.h"
#include "opencv/iopencvthread.h"
#include "platform/activecameraprovider.h"
#include "platform/framecapture.h"
#include "service/settingsvalues.h"

namespace {

int g_stills = 40;
int g_fps = 0;
constexpr int kWarmUpStills = 6;
// Screen pictures served between two stills: the camera thread is back in its loop.
constexpr int kLivesBetween = 2;

double threadCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The cost of one call on this thread.
class CallCost
{
public:
    CallCost() : m_cpu(threadCpuSeconds()), m_faults(threadFaults()) { m_clock.start(); }
    double cpuSeconds() const { return threadCpuSeconds() - m_cpu; }
    double wallSeconds() const { return double(m_clock.nsecsElapsed()) / 1e9; }
    long faults() const { return threadFaults() - m_faults; }

private:
    double m_cpu;
    long m_faults;
    QElapsedTimer m_clock;
};

struct Cameras
{
    QTemporaryDir dir;
    Cameras()
    {
        const QString path = dir.filePath(QStringLiteral("cameras.txt"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[camera]\nname = Still 1080p\nsizes = 1920x1080\nfps = %1\n"
                                   "[camera]\nname = Still 4K\nsizes = 3840x2160\nfps = %1\n")
                        .arg(g_fps)
                        .toUtf8());
        qputenv(kTestCamerasVariable, QFile::encodeName(path));
    }
};

int deviceOf(int height)
{
    return height == 2160 ? 1 : 0;
}

// A capture job on a thread of its own. done: it reads each still and lets go of it at once, as a
// job that has written its still before the next is taken (a still a few seconds after the one
// before); the caller waits (untimed) until it has. busy: it holds each still until the next one
// comes, as a job still writing the one before (stills in quick succession).
class Job
{
public:
    explicit Job(bool busy) : m_busy(busy), m_thread([this] { run(); }) {}
    ~Job()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void hand(const QImage& still)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_next = still;
        }
        m_wake.notify_all();
        if (m_busy)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_next.isNull() && !m_reading; });
    }

private:
    void run()
    {
        QImage held;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_next.isNull(); });
            if (m_stop)
                break;
            QImage next = std::move(m_next);
            m_next = QImage();
            m_reading = true;
            lock.unlock();
            benchmark::DoNotOptimize(next.constBits()[next.sizeInBytes() / 2]);
            if (m_busy)
                held = std::move(next);  // the one before goes here
            else
                next = QImage();
            lock.lock();
            m_reading = false;
            m_wake.notify_all();
        }
    }

    const bool m_busy;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QImage m_next;
    bool m_reading = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The costs of the stills of one run, summed.
struct Tally
{
    double cpu = 0;
    double wall = 0;
    double faults = 0;
    double stills = 0;

    void add(const CallCost& cost)
    {
        cpu += cost.cpuSeconds();
        wall += cost.wallSeconds();
        faults += double(cost.faults());
    }
};

// Per still: GUI-thread CPU ms, wall ms, faults; of the run of this process.
Tally& runTally()
{
    static Tally tally;
    return tally;
}

void report(benchmark::State& state, const Tally& tally)
{
    const double n = std::max(1.0, tally.stills);
    state.counters["gui_ms"] = benchmark::Counter(tally.cpu * 1e3 / n);
    state.counters["faults"] = benchmark::Counter(tally.faults / n);
    runTally() = tally;
}

void BM_Ours(benchmark::State& state, bool busy)
{
    const int height = int(state.range(0));
    IOpencvThread thread;
    thread.setFullFrames(false);
    thread.setLiveFrames(true);
    thread.setLiveSize(QSize(1635, 920));
    int lives = 0;
    bool opened = false;
    QObject receiver;
    QObject::connect(&thread, &IOpencvThread::sgLiveFrame, &receiver, [&](const QImage&) { ++lives; });
    QObject::connect(&thread, &IOpencvThread::sgError, &receiver, [&](int code) { opened = opened || code == 0; });
    thread.startCamera(deviceOf(height));
    const auto serveLives = [&] {
        const int target = lives + kLivesBetween;
        while (lives < target || !opened)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    Job job(busy);
    for (int i = 0; i < kWarmUpStills; ++i) {
        serveLives();
        job.hand(thread.captureImage(ImageNormal));
    }
    Tally tally;
    for (auto _ : state) {
        serveLives();
        QImage still;
        {
            const CallCost cost;
            still = thread.captureImage(ImageNormal);
            tally.add(cost);
            state.SetIterationTime(cost.wallSeconds());
        }
        if (still.size() != QSize(height * 16 / 9, height)) {
            state.SkipWithError("no still");
            break;
        }
        job.hand(still);
        ++tally.stills;
    }
    thread.stopCamera();
    QCoreApplication::processEvents();
    report(state, tally);
}

// rgb: the colours swapped into one reused RGB888 picture; else the read buffer wrapped as it is.
void BM_Reference(benchmark::State& state, bool rgb)
{
    const int height = int(state.range(0));
    cv::setNumThreads(1);  // as the camera thread sets it
    std::unique_ptr<IFrameCapture> capture = cameraProvider()->openCapture(deviceOf(height));
    if (!capture || !capture->isOpened()) {
        state.SkipWithError("camera does not open");
        return;
    }
    cv::Mat frame;
    QImage picture;
    const auto still = [&]() -> QImage {
        if (!capture->read(frame))
            return QImage();
        if (!rgb)
            return QImage(frame.data, frame.cols, frame.rows, int(frame.step), QImage::Format_BGR888);
        if (picture.size() != QSize(frame.cols, frame.rows))
            picture = QImage(frame.cols, frame.rows, QImage::Format_RGB888);
        cv::Mat target(picture.height(), picture.width(), CV_8UC3, picture.bits(), size_t(picture.bytesPerLine()));
        cv::cvtColor(frame, target, cv::COLOR_BGR2RGB);
        return picture;
    };
    for (int i = 0; i < kWarmUpStills; ++i)
        benchmark::DoNotOptimize(still().constBits());
    Tally tally;
    for (auto _ : state) {
        const CallCost cost;
        const QImage image = still();
        tally.add(cost);
        state.SetIterationTime(cost.wallSeconds());
        if (image.size() != QSize(height * 16 / 9, height)) {
            state.SkipWithError("no still");
            break;
        }
        benchmark::DoNotOptimize(image.constBits()[image.sizeInBytes() / 2]);
        ++tally.stills;
    }
    capture->release();
    report(state, tally);
}

// A network camera's full-size still arriving at the camera manager (ICamera::stillArrived, on
// the GUI thread) and handed on to a capture job. The still is made on a thread of its own, as
// the camera's thread makes it. The fair reference is to hand the picture on as it is: nothing
// to measure beyond a reference count.
void BM_NetworkArrival(benchmark::State& state)
{
    const int height = int(state.range(0));
    const QSize size(height * 16 / 9, height);
    g_cameraResolution = size;  // the size asked for: the still is taken as it is
    ICamera* camera = ICamera::instance();
    QImage arrived;
    QObject receiver;
    QObject::connect(camera, &ICamera::sgCaptureImage, &receiver, [&](const QImage& still) { arrived = still; });
    Job job(false);
    const auto incoming = [&] {
        QImage still;
        std::thread([&] {
            still = QImage(size, QImage::Format_RGB32);
            still.fill(QColor(20, 90, 160));
        }).join();
        return still;
    };
    for (int i = 0; i < kWarmUpStills; ++i) {
        camera->stillArrived(incoming());
        job.hand(std::exchange(arrived, QImage()));
    }
    Tally tally;
    for (auto _ : state) {
        QImage still = incoming();
        {
            const CallCost cost;
            camera->stillArrived(still);
            tally.add(cost);
            state.SetIterationTime(cost.wallSeconds());
        }
        still = QImage();
        if (arrived.size() != size) {
            state.SkipWithError("no still");
            break;
        }
        job.hand(std::exchange(arrived, QImage()));
        ++tally.stills;
    }
    report(state, tally);
}

std::string loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    return f.readLine().trimmed().toStdString();
}

} // namespace

namespace {

const char* const kCases[] = {"ours", "ours_busy", "ref_wrap", "ref_rgb", "net_arrival"};
constexpr int kCaseCount = int(sizeof kCases / sizeof kCases[0]);

std::string rangeText(const std::vector<double>& values, const char* format)
{
    if (values.empty())
        return "-";
    const auto range = std::minmax_element(values.begin(), values.end());
    char text[96];
    const std::string f = std::string(format) + " [" + format + "-" + format + "]";
    std::snprintf(text, sizeof text, f.c_str(), medianOf(values), *range.first, *range.second);
    return text;
}

// One case in this process: its benchmark, then "RESULT gui_ms wall_ms faults" per still.
int runCase(int argc, char** argv, const std::string& name, int height)
{
    QCoreApplication app(argc, argv);
    int count = 1;
    benchmark::Initialize(&count, argv);
    const Cameras cameras;
    benchmark::internal::Benchmark* b = nullptr;
    const std::string& title = name;
    if (name == "ours" || name == "ours_busy")
        b = benchmark::RegisterBenchmark(title.c_str(), BM_Ours, name == "ours_busy");
    else if (name == "ref_wrap" || name == "ref_rgb")
        b = benchmark::RegisterBenchmark(title.c_str(), BM_Reference, name == "ref_rgb");
    else if (name == "net_arrival")
        b = benchmark::RegisterBenchmark(title.c_str(), BM_NetworkArrival);
    else
        return 2;
    b->Arg(height)->Iterations(g_stills)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Tally& t = runTally();
    if (t.stills <= 0)
        return 1;
    std::printf("RESULT %.4f %.4f %.1f\n", t.cpu * 1e3 / t.stills, t.wall * 1e3 / t.stills, t.faults / t.stills);
    return 0;
}

struct CaseCosts
{
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    std::vector<double> faults;
};

} // namespace

int main(int argc, char** argv)
{
    int rounds = 6;
    int onlyHeight = 0;
    std::string caseName;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--stills") == 0 && i + 1 < argc)
            g_stills = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc)
            onlyHeight = std::atoi(argv[++i]) == 2160 ? 2160 : 1080;
        else if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc)
            caseName = argv[++i];
        else if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc)
            g_fps = std::max(0, std::atoi(argv[++i]));
    }
    if (!caseName.empty())
        return runCase(argc, argv, caseName, onlyHeight ? onlyHeight : 1080);

    const std::string loadBefore = loadAverage();
    std::vector<int> heights = {1080, 2160};
    if (onlyHeight)
        heights = {onlyHeight};
    for (int height : heights) {
        const std::string h = std::to_string(height);
        std::map<std::string, CaseCosts> costs;
        for (int round = 1; round <= rounds; ++round) {
            for (int k = 0; k < kCaseCount; ++k) {
                const std::string name = kCases[(k + round - 1) % kCaseCount];
                const std::string command = "'" + std::string(argv[0]) + "' --case " + name + " --height " + h +
                                            " --stills " + std::to_string(g_stills) + " --fps " + std::to_string(g_fps) +
                                            " 2>/dev/null";
                FILE* child = popen(command.c_str(), "r");
                if (!child)
                    return 1;
                char line[512];
                bool got = false;
                while (std::fgets(line, sizeof line, child)) {
                    double cpu = 0;
                    double wall = 0;
                    double faults = 0;
                    if (std::sscanf(line, "RESULT %lf %lf %lf", &cpu, &wall, &faults) == 3) {
                        costs[name].cpuMs.push_back(cpu);
                        costs[name].wallMs.push_back(wall);
                        costs[name].faults.push_back(faults);
                        got = true;
                    } else if (std::strstr(line, "manual_time")) {
                        std::printf("round %d: %s", round, line);
                    }
                }
                pclose(child);
                if (!got)
                    std::printf("round %d: %s/%s gave no result\n", round, name.c_str(), h.c_str());
                std::fflush(stdout);
            }
        }

        std::printf("\n%sp, per still on the calling thread, median [lowest-highest] over %d rounds of %d stills, "
                    "each case in a process of its own\n",
                    h.c_str(), rounds, g_stills);
        std::printf("%-12s %-24s %-24s %s\n", "case", "gui_ms", "wall_ms", "faults");
        for (const char* name : kCases) {
            const CaseCosts& c = costs[name];
            std::printf("%-12s %-24s %-24s %s\n", name, rangeText(c.cpuMs, "%.2f").c_str(),
                        rangeText(c.wallMs, "%.2f").c_str(), rangeText(c.faults, "%.0f").c_str());
        }
        for (const char* side : {"ours", "ours_busy"}) {
            for (const char* ref : {"ref_wrap", "ref_rgb"}) {
                const std::vector<double>& ours = costs[side].cpuMs;
                const std::vector<double>& other = costs[ref].cpuMs;
                std::vector<double> ratios;
                for (size_t i = 0; i < ours.size() && i < other.size(); ++i)
                    ratios.push_back(other[i] > 0 ? ours[i] / other[i] : 0);
                std::printf("GUI-thread CPU %s / %s (same round): %s\n", side, ref,
                            rangeText(ratios, "%.2f").c_str());
            }
        }
    }
    std::printf("load average: before %s, after %s\n", loadBefore.c_str(), loadAverage().c_str());
    return 0;
}
