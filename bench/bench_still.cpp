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
// The camera draws its frames as fast as they are read (fps 0), so no one waits for a frame's
// time; its drawing is the read's cost on both sides.
//
// Rounds: every case once a round, each round starting with the next case (each side goes first,
// after each other side and last equally often), each after the same warm-up (stills taken before
// the timing, so pictures, pools and pages are made). The table at the end gives the medians over
// the rounds and ours / each reference of the same round. The load average is printed at the end.
// Each height runs in a process of its own (the C library's heap adapts its thresholds to the
// largest block freed so far, so 4K stills before would hide the faults of 1080p ones).
// Run: taskset -c 2,3 build-rel/bench/bench_still [--rounds N (6)] [--stills N (40)] [--height H]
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
            f.write("[camera]\nname = Still 1080p\nsizes = 1920x1080\nfps = 0\n"
                    "[camera]\nname = Still 4K\nsizes = 3840x2160\nfps = 0\n");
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

void report(benchmark::State& state, double cpu, double faults, double stills)
{
    state.counters["gui_ms"] = benchmark::Counter(stills > 0 ? cpu * 1e3 / stills : 0.0);
    state.counters["faults"] = benchmark::Counter(stills > 0 ? faults / stills : 0.0);
}

// Per case ("ours/1080"), the GUI-thread CPU and faults per still of every round.
struct RoundCosts
{
    std::vector<double> cpuMs;
    std::vector<double> faults;
};
std::map<std::string, RoundCosts>& roundCosts()
{
    static std::map<std::string, RoundCosts> costs;
    return costs;
}

void BM_Ours(benchmark::State& state, const std::string& name, bool busy)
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
    double cpu = 0;
    double faults = 0;
    double stills = 0;
    for (auto _ : state) {
        serveLives();
        QImage still;
        {
            const CallCost cost;
            still = thread.captureImage(ImageNormal);
            cpu += cost.cpuSeconds();
            faults += double(cost.faults());
            state.SetIterationTime(cost.wallSeconds());
        }
        if (still.size() != QSize(height * 16 / 9, height)) {
            state.SkipWithError("no still");
            break;
        }
        job.hand(still);
        ++stills;
    }
    thread.stopCamera();
    QCoreApplication::processEvents();
    report(state, cpu, faults, stills);
    roundCosts()[name].cpuMs.push_back(stills > 0 ? cpu * 1e3 / stills : 0);
    roundCosts()[name].faults.push_back(stills > 0 ? faults / stills : 0);
}

// rgb: the colours swapped into one reused RGB888 picture; else the read buffer wrapped as it is.
void BM_Reference(benchmark::State& state, const std::string& name, bool rgb)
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
    double cpu = 0;
    double faults = 0;
    double stills = 0;
    for (auto _ : state) {
        const CallCost cost;
        const QImage image = still();
        cpu += cost.cpuSeconds();
        faults += double(cost.faults());
        state.SetIterationTime(cost.wallSeconds());
        if (image.size() != QSize(height * 16 / 9, height)) {
            state.SkipWithError("no still");
            break;
        }
        benchmark::DoNotOptimize(image.constBits()[image.sizeInBytes() / 2]);
        ++stills;
    }
    capture->release();
    report(state, cpu, faults, stills);
    roundCosts()[name].cpuMs.push_back(stills > 0 ? cpu * 1e3 / stills : 0);
    roundCosts()[name].faults.push_back(stills > 0 ? faults / stills : 0);
}

// A network camera's full-size still arriving at the camera manager (ICamera::stillArrived, on
// the GUI thread) and handed on to a capture job. The still is made on a thread of its own, as
// the camera's thread makes it. The fair reference is to hand the picture on as it is: nothing
// to measure beyond a reference count.
void BM_NetworkArrival(benchmark::State& state, const std::string& name)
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
    double cpu = 0;
    double faults = 0;
    double stills = 0;
    for (auto _ : state) {
        QImage still = incoming();
        {
            const CallCost cost;
            camera->stillArrived(still);
            cpu += cost.cpuSeconds();
            faults += double(cost.faults());
            state.SetIterationTime(cost.wallSeconds());
        }
        still = QImage();
        if (arrived.size() != size) {
            state.SkipWithError("no still");
            break;
        }
        job.hand(std::exchange(arrived, QImage()));
        ++stills;
    }
    report(state, cpu, faults, stills);
    roundCosts()[name].cpuMs.push_back(stills > 0 ? cpu * 1e3 / stills : 0);
    roundCosts()[name].faults.push_back(stills > 0 ? faults / stills : 0);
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

// Runs this program once per height, each in a process of its own, passing the arguments on.
int runEachHeight(int argc, char** argv)
{
    const std::string loadBefore = loadAverage();
    int status = 0;
    for (const char* height : {"1080", "2160"}) {
        std::string command = "'" + std::string(argv[0]) + "' --height " + height;
        for (int i = 1; i < argc; ++i)
            command += " '" + std::string(argv[i]) + "'";
        std::fflush(stdout);
        status |= std::system(command.c_str());
    }
    std::printf("\nload average: before %s, after %s\n", loadBefore.c_str(), loadAverage().c_str());
    return status == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 6;
    int height = 0;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--stills") == 0 && i + 1 < argc)
            g_stills = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc)
            height = std::atoi(argv[++i]) == 2160 ? 2160 : 1080;
        else
            rest.push_back(argv[i]);
    }
    // The C library's heap sets its thresholds by the largest block freed so far: 4K stills
    // before would hide the page faults of 1080p ones. One height per process, as the program
    // runs one camera size.
    if (height == 0)
        return runEachHeight(argc, argv);

    QCoreApplication app(argc, argv);
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    const Cameras cameras;
    const std::string loadBefore = loadAverage();

    struct Case
    {
        std::string name;
        int kind;  // 0 ours, 1 ours with a busy job, 2 ref_wrap, 3 ref_rgb, 4 network arrival
    };
    const std::string h = std::to_string(height);
    const std::vector<Case> cases = {
        {"ours/" + h, 0}, {"ours_busy/" + h, 1}, {"ref_wrap/" + h, 2}, {"ref_rgb/" + h, 3}, {"net_arrival/" + h, 4}};
    for (int round = 1; round <= rounds; ++round) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case c = cases[(k + size_t(round - 1)) % cases.size()];
            const std::string name = c.name + "/round:" + std::to_string(round);
            benchmark::internal::Benchmark* b = nullptr;
            if (c.kind <= 1)
                b = benchmark::RegisterBenchmark(name.c_str(), BM_Ours, c.name, c.kind == 1);
            else if (c.kind <= 3)
                b = benchmark::RegisterBenchmark(name.c_str(), BM_Reference, c.name, c.kind == 3);
            else
                b = benchmark::RegisterBenchmark(name.c_str(), BM_NetworkArrival, c.name);
            b->Arg(height)->Iterations(g_stills)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%sp, per still on the calling thread, median [lowest-highest] over %d rounds of %d stills\n",
                h.c_str(), rounds, g_stills);
    std::printf("%-17s %-24s %-24s %s\n", "case", "gui_ms", "wall_ms", "faults");
    for (const Case& c : cases) {
        const RoundCosts& costs = roundCosts()[c.name];
        std::vector<double> wall;
        for (double seconds : roundTimes()[c.name].real)
            wall.push_back(seconds * 1e3);
        std::printf("%-17s %-24s %-24s %s\n", c.name.c_str(), rangeText(costs.cpuMs, "%.2f").c_str(),
                    rangeText(wall, "%.2f").c_str(), rangeText(costs.faults, "%.0f").c_str());
    }
    for (const char* side : {"ours/", "ours_busy/"}) {
        for (const char* ref : {"ref_wrap/", "ref_rgb/"}) {
            const std::vector<double>& ours = roundCosts()[side + h].cpuMs;
            const std::vector<double>& other = roundCosts()[ref + h].cpuMs;
            std::vector<double> ratios;
            for (size_t i = 0; i < ours.size() && i < other.size(); ++i)
                ratios.push_back(other[i] > 0 ? ours[i] / other[i] : 0);
            std::printf("GUI-thread CPU %s / %s (same round): %s\n",
                        std::string(side).substr(0, std::strlen(side) - 1).c_str(),
                        std::string(ref).substr(0, std::strlen(ref) - 1).c_str(), rangeText(ratios, "%.2f").c_str());
        }
    }
    std::printf("load average: before %s, after %s\n", loadBefore.c_str(), loadAverage().c_str());
    return 0;
}
