// A 4K camera at 30 fps whose receiver in the GUI thread is slow: each picture it takes keeps
// the GUI thread busy for a paint of 1/15 s, so it takes at most 15 pictures a second. The USB
// camera thread (synthetic camera, same thread code as a real one) hands its full-size frames
// over; the program measures, over the run (60 s unless --seconds N):
//   - resident memory once a second (flat means frames are not piling up), and the peak;
//   - capture-to-paint: from the camera drawing a frame to the receiver taking it (the start
//     of its paint), in frame intervals (goal: under 2);
//   - pictures taken per second and frames skipped (drawn but never taken).
// Not a Google Benchmark case: one long run, a table at the end.
//
// Run: build/bench/bench_latestframe [--seconds N] [--paint-fps N] [--height 2160|1080]
// No reference runs beside it: the goal is the frame interval, and flat memory.
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 24-28), Release, taskset -c 2,3, five runs of --seconds 20:
//   pictures taken 14.7-15.3 a second (of 15 the receiver can paint), half the frames skipped;
//   capture-to-paint median 9.8-26.8 ms (0.29-0.80 intervals), p95 38.5-40.4 ms (1.16-1.21),
//   max 43.7-70.6 ms (1.31-2.12);
//   resident 162 MB as the measuring starts, 209.5-209.8 MB from the fifth second to the end
//   (flat: no frames pile up), the whole run's peak 209.4-209.7 MB.
// The times follow the machine's load and kind; the flat memory should hold on any machine.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "opencv/iopencvthread.h"
#include "platform/activecameraprovider.h"
#include "platform/syntheticscene.h"

namespace {

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(double(v.size() - 1), p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 60;
    int paintFps = 15;
    int height = 2160;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--seconds")
            seconds = args[i + 1].toInt();
        else if (args[i] == "--paint-fps")
            paintFps = args[i + 1].toInt();
        else if (args[i] == "--height")
            height = args[i + 1].toInt();
    }
    const int width = height * 16 / 9;
    const int cameraFps = 30;
    const double interval = 1000.0 / cameraFps;

    QTemporaryDir dir;
    const QString cameras = dir.filePath(QStringLiteral("cameras.txt"));
    {
        QFile f(cameras);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[camera]\nname = Bench 4K\nsizes = %1x%2\nfps = %3\n")
                    .arg(width)
                    .arg(height)
                    .arg(cameraFps)
                    .toUtf8());
    }
    qputenv(kTestCamerasVariable, QFile::encodeName(cameras));

    IOpencvThread thread;
    std::vector<double> latency;  // ms
    std::vector<long> rssKb;
    long long taken = 0;
    int firstNumber = -1;
    int lastNumber = -1;
    bool measuring = false;
    const int paintMs = 1000 / paintFps;
    QObject receiver;
    QObject::connect(&thread, &IOpencvThread::sgCameraFrame, &receiver, [&](const QImage& image) {
        const auto now = std::chrono::steady_clock::now();
        int number = -1;
        if (!syntheticFrameCode(image, &number) || !measuring)
            return;
        if (firstNumber < 0)
            firstNumber = number;
        lastNumber = number;
        ++taken;
        if (const auto made = syntheticFrameTime(number))
            latency.push_back(std::chrono::duration<double, std::milli>(now - *made).count());
        // The slow paint.
        QThread::msleep(paintMs);
    });

    thread.startCamera(0);
    // The first two seconds (opening, first frames) are left out of the steady figures.
    QTimer::singleShot(2000, &app, [&] {
        measuring = true;
        rssKb.push_back(statusKb("VmRSS:"));
    });
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        if (measuring)
            rssKb.push_back(statusKb("VmRSS:"));
    });
    sampler.start(1000);
    QTimer::singleShot(2000 + seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    thread.stopCamera();

    const double p50 = percentile(latency, 0.5);
    const double p95 = percentile(latency, 0.95);
    const double worst = latency.empty() ? -1 : *std::max_element(latency.begin(), latency.end());
    const long drawn = firstNumber >= 0 ? lastNumber - firstNumber + 1 : 0;
    std::printf("camera %dx%d at %d fps, receiver painting at most %d pictures/s, %d s\n", width, height,
                cameraFps, paintFps, seconds);
    std::printf("%-34s %10s\n", "measure", "value");
    std::printf("%-34s %10.1f\n", "pictures taken per second", double(taken) / seconds);
    std::printf("%-34s %10ld\n", "frames drawn (numbers advanced)", drawn);
    std::printf("%-34s %10.2f\n", "frames skipped, fraction", drawn > 0 ? 1.0 - double(taken) / double(drawn) : 0.0);
    std::printf("%-34s %10.1f ms %6.2f intervals\n", "capture-to-paint median", p50, p50 / interval);
    std::printf("%-34s %10.1f ms %6.2f intervals\n", "capture-to-paint p95", p95, p95 / interval);
    std::printf("%-34s %10.1f ms %6.2f intervals\n", "capture-to-paint max", worst, worst / interval);
    if (!rssKb.empty()) {
        std::printf("%-34s %10.1f MB\n", "resident at start of measuring", rssKb.front() / 1024.0);
        std::printf("%-34s %10.1f MB\n", "resident at end", rssKb.back() / 1024.0);
        std::printf("%-34s %10.1f MB\n", "resident max while measuring",
                    *std::max_element(rssKb.begin(), rssKb.end()) / 1024.0);
    }
    std::printf("%-34s %10.1f MB\n", "peak resident (whole run)", statusKb("VmHWM:") / 1024.0);
    std::printf("resident every 5 s (MB):");
    for (size_t i = 0; i < rssKb.size(); i += 5)
        std::printf(" %.0f", rssKb[i] / 1024.0);
    std::printf("\n");
    return 0;
}
