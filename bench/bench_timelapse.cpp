// Time-lapse encoding cost: the writer thread encoding a series of N pictures into an H.264 MP4,
// beside the ffmpeg command-line tool encoding the same N frames, fed from memory through a
// pipe, with the writer's own settings (libx264 superfast/zerolatency/high, 4 Mbit/s, GOP 100,
// keyint_min 25, no B-frames, 3 refs, subme 7, trellis 1, qmin 10, qmax 51, bicubic conversion
// to 4:2:0, +faststart), one encoder thread each. The pictures come in two layouts: 32-bit
// (blue, green, red, alpha in memory; the tool reads "bgra") and 24-bit RGB, the layout the
// capture road hands the writer (the tool reads "rgb24").
//
// The figure is CPU time per series: for ours the whole process (the thread that hands the
// pictures over and the writer), for the tool its own CPU alone (what it costs us to fill the
// pipe, feed_s, is left out, in its favour: it reads the pictures from memory for the tool,
// while ours reads them itself). Wall time is shown beside it.
//
// Measured (Release, two cores of an 8-core machine at load ~40, CPU seconds per 120 frames,
// median of 5 (standard deviation); ratio = tool / ours, above 1 when ours costs less):
//                      before                               after
//   1080p 32-bit       4.52 (0.94) / 3.78 (0.65) = 0.84     3.20 (1.20) / 4.09 (0.51) = 1.28
//   1080p 24-bit       4.70 (0.28) / -                      3.48 (0.50) / 3.83 (0.32) = 1.10
//   2592x1944 24-bit   -                                    6.26 (0.69) / 7.96 (1.24) = 1.27
// The 32-bit path did not change: its two runs differ by the load alone. The 24-bit pictures
// (those of the capture road) lost the 32-bit copy the writer made of each. Filling the pipe
// cost us another 0.75-0.97 s per series beside the tool.
// December 17, two cores of a machine with a two-core test run on two others, the repetitions
// interleaved (--benchmark_enable_random_interleaving=true): 1080p 32-bit 2.99 / 2.32 = 1.29,
// 1080p 24-bit 3.33 / 2.19 = 1.52.
#include "ffmpeg/ipicturevynthesisvideo.h"

#include "medianreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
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

void writer(benchmark::State& state, Case c)
{
    const QVector<QImage> pictures = series(c.size, c.format);
    QTemporaryDir dir;
    int run = 0;
    double wall = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = processCpuSeconds();
        IPictureVynthesisVideo video;
        video.setEncoderThreads(1);
        video.setParameters(dir.path() + QString("/ours%1.mp4").arg(run++), c.size.width(), c.size.height(), 30);
        video.start();
        for (const QImage& picture : pictures)
            video.addImage(picture);
        int seconds = 0;
        if (video.stop(seconds).isEmpty())
            state.SkipWithError("writer opened no file");
        video.wait();
        state.SetIterationTime(processCpuSeconds() - cpu);
        wall = double(timer.nsecsElapsed()) / 1e9;
        if (video.writtenFrames() != kFrames)
            state.SkipWithError("writer wrote another number of frames");
    }
    state.counters["wall_s"] = wall;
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
    benchmark::Initialize(&argc, argv);
    const QList<QPair<std::string, Case>> cases{
        {"720p/rgb32", {QSize(1280, 720), QImage::Format_RGB32}},
        {"1080p/rgb32", {QSize(1920, 1080), QImage::Format_RGB32}},
        {"1080p/rgb24", {QSize(1920, 1080), QImage::Format_RGB888}},
        {"2592x1944/rgb24", {QSize(2592, 1944), QImage::Format_RGB888}}};
    for (const auto& c : cases) {
        for (const auto& side : {std::make_pair(std::string("ours/timelapse_writer/"), &writer),
                                 std::make_pair(std::string("ref/ffmpeg_cli/"), &commandLine)}) {
            benchmark::RegisterBenchmark((side.first + c.first).c_str(), side.second, c.second)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nCPU seconds per series of %d frames, medians of 5, one encoder thread each\n"
                "%-16s %10s %10s %18s\n", kFrames, "case", "ours (s)", "ffmpeg (s)", "ratio ref/ours");
    for (const auto& c : cases) {
        const auto ours = benchMedians().find("ours/timelapse_writer/" + c.first);
        const auto ref = benchMedians().find("ref/ffmpeg_cli/" + c.first);
        if (ours == benchMedians().end() || ref == benchMedians().end())
            continue;
        std::printf("%-16s %10.2f %10.2f %18.2f  (goal >= 0.90)\n", c.first.c_str(), ours->second, ref->second,
                    ref->second / ours->second);
    }
    return 0;
}
