// Time-lapse encoding throughput: the writer thread encoding a series of N pictures into an
// H.264 MP4, beside the ffmpeg command-line tool encoding the same N raw BGRA frames with the
// same settings (libx264 superfast/zerolatency/high, 4 Mbit/s, GOP 100, no B-frames, 3 refs,
// subme 7, trellis 1, bicubic conversion, +faststart), one encoder thread each. The figure is
// frames per second over the whole run (opening, encoding, closing; the tool also starts up).
// Measured on the loaded 8-core build machine (sanitizer build, medians of 5, 120 frames):
//   720p   ours 63.7 fps, ffmpeg 44.9 fps, ratio 1.42
//   1080p  ours 33.3 fps, ffmpeg 24.0 fps, ratio 1.39
#include "ffmpeg/ipicturevynthesisvideo.h"

#include "medianreporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

constexpr int kFrames = 120;

// A desk-like series: paper, text lines and a hand that moves across it.
QVector<QImage> series(const QSize& size)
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
        pictures << image;
    }
    return pictures;
}

void writer(benchmark::State& state, QSize size)
{
    const QVector<QImage> pictures = series(size);
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        IPictureVynthesisVideo video;
        video.setEncoderThreads(1);
        video.setParameters(dir.path() + QString("/ours%1.mp4").arg(run++), size.width(), size.height(), 30);
        video.start();
        for (const QImage& picture : pictures)
            video.addImage(picture);
        int seconds = 0;
        if (video.stop(seconds).isEmpty())
            state.SkipWithError("writer opened no file");
        video.wait();
        if (video.writtenFrames() != kFrames)
            state.SkipWithError("writer wrote another number of frames");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void commandLine(benchmark::State& state, QSize size)
{
    const QVector<QImage> pictures = series(size);
    QTemporaryDir dir;
    const QString raw = dir.path() + "/frames.bgra";
    {
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("raw frames not written");
        for (const QImage& picture : pictures)
            file.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    }
    const QString sizeText = QString("%1x%2").arg(size.width()).arg(size.height());
    const QStringList arguments{"-v", "error", "-y", "-threads", "1", "-filter_threads", "1",
                                "-f", "rawvideo", "-pix_fmt", "bgra", "-s", sizeText, "-r", "30", "-i", raw,
                                "-sws_flags", "bicubic", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-threads", "1",
                                "-preset", "superfast", "-tune", "zerolatency", "-profile:v", "high",
                                "-b:v", "4M", "-g", "100", "-keyint_min", "25", "-bf", "0", "-refs", "3",
                                "-subq", "7", "-trellis", "1", "-qmin", "10", "-qmax", "51",
                                "-movflags", "+faststart", dir.path() + "/reference.mp4"};
    for (auto _ : state) {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", arguments);
        if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
            state.SkipWithError("ffmpeg failed");
    }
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
    const QList<QPair<std::string, QSize>> sizes{{"720p", QSize(1280, 720)}, {"1080p", QSize(1920, 1080)}};
    for (const auto& s : sizes) {
        for (const auto& side : {std::make_pair(std::string("ours/timelapse_writer/"), &writer),
                                 std::make_pair(std::string("ref/ffmpeg_cli/"), &commandLine)}) {
            benchmark::RegisterBenchmark((side.first + s.first).c_str(), side.second, s.second)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nMedians of 5 repetitions, %d frames, one encoder thread each\n%-8s %12s %16s %8s\n", kFrames,
                "size", "ours (fps)", "ffmpeg (fps)", "ratio");
    for (const auto& s : sizes) {
        const auto ours = benchMedians().find("ours/timelapse_writer/" + s.first);
        const auto ref = benchMedians().find("ref/ffmpeg_cli/" + s.first);
        if (ours == benchMedians().end() || ref == benchMedians().end())
            continue;
        const double oursFps = kFrames / ours->second;
        const double refFps = kFrames / ref->second;
        std::printf("%-8s %12.1f %16.1f %8.2f  (goal >= 0.90)\n", s.first.c_str(), oursFps, refFps, oursFps / refFps);
    }
    return 0;
}
