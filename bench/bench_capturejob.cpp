// One capture job (the still with a drawing over part of it, a quarter turn, written as a
// JPEG of quality 100 with its thumbnail) beside the bare reference doing the same work on the
// same picture: cv::rotate and cv::imwrite of the picture as OpenCV holds it (3 channels).
// OpenCV is held to one thread, as the capture-job thread runs one job at a time.
// Arguments: picture height (1080: 1920x1080, 2160: 3840x2160).
// The machine is shared: each side runs 5 repetitions in random interleaving (unless the command
// line says otherwise), and the end prints the ratio of the median CPU times (goal <= 1.2).
// Run: taskset -c 2,3 build/bench/bench_capturejob
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 30-36), Release, taskset -c 2,3, five processes:
//   1080: ours 21.1-23.7 ms, the reference 22.1-23.6 ms CPU per job, ratio 0.94-1.01
//   4K:   ours 87.2-95.8 ms, the reference 94.4-102.7 ms, ratio 0.92-0.96
// The times follow the CPU kind; the ratios, both sides encoding with the same library, should
// hold elsewhere.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "iimagetansformthread.h"
#include "medianreporter.h"
#include "service/settingsvalues.h"

namespace {

QSize sizeOf(int height)
{
    return QSize(height * 16 / 9, height);
}

// A page on a desk, with text and some sensor noise: a picture that compresses like a
// camera's. 24-bit RGB, as the camera threads hand over their stills.
QImage cameraStill(const QSize& size)
{
    QImage image(size, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient desk(0, 0, size.width(), size.height());
    desk.setColorAt(0, QColor(90, 70, 50));
    desk.setColorAt(1, QColor(60, 45, 30));
    painter.fillRect(image.rect(), desk);
    const QRect page(size.width() / 6, size.height() / 10, size.width() * 2 / 3, size.height() * 8 / 10);
    painter.fillRect(page, QColor(236, 234, 228));
    QFont font;
    font.setPixelSize(qMax(10, size.height() / 60));
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    for (int y = page.top() + font.pixelSize() * 2; y < page.bottom() - font.pixelSize(); y += font.pixelSize() * 2)
        painter.drawText(page.left() + font.pixelSize(), y,
                         QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 — lumadesk"));
    painter.end();
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = uchar(qBound(0, int(row[x]) + int((seed >> 28) & 7) - 3, 255));
        }
    }
    return image;
}

// Transparent but for a few strokes over the middle of the picture.
QImage drawing(const QSize& size)
{
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 30, 30), size.height() / 200.0 + 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal y = size.height() * (0.35 + 0.02 * i);
        painter.drawLine(QPointF(size.width() * 0.3, y), QPointF(size.width() * 0.6, y + size.height() * 0.05));
    }
    return layer;
}

void BM_CaptureJob(benchmark::State& state)
{
    const QSize size = sizeOf(int(state.range(0)));
    QTemporaryDir dir;
    g_photoFormat = QStringLiteral("jpeg");
    IImageTansformThread thread(nullptr);
    CaptureTask task;
    task.image = cameraStill(size);
    task.overlay = drawing(size);
    task.rotation = 90;
    task.savePath = dir.path() + QLatin1Char('/');
    qint64 bytes = 0;
    for (auto _ : state) {
        thread.addTask(task);
        thread.processTask();
        state.PauseTiming();
        QDir folder(dir.path());
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
            bytes = file.size();
            QFile::remove(file.filePath());
        }
        state.ResumeTiming();
    }
    state.counters["file_kb"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_CaptureJob)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ReferenceRotateImwrite(benchmark::State& state)
{
    const QSize size = sizeOf(int(state.range(0)));
    QTemporaryDir dir;
    const QImage still = cameraStill(size);
    cv::Mat rgb(still.height(), still.width(), CV_8UC3, const_cast<uchar*>(still.constBits()),
                size_t(still.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("ref.jpeg")).toStdString();
    const std::vector<int> params{cv::IMWRITE_JPEG_QUALITY, 100};
    cv::Mat turned;
    for (auto _ : state) {
        cv::rotate(bgr, turned, cv::ROTATE_90_CLOCKWISE);
        cv::imwrite(path, turned, params);
        state.PauseTiming();
        turned.release();  // a fresh picture per job, as ours makes
        state.ResumeTiming();
    }
    state.counters["file_kb"] = double(QFileInfo(QString::fromStdString(path)).size()) / 1024.0;
}
BENCHMARK(BM_ReferenceRotateImwrite)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    cv::setNumThreads(1);
    runInterleaved(argc, argv);

    std::printf("\nMedian CPU time per job (ms)\n%-8s %10s %10s %8s\n", "height", "ours", "reference", "ratio");
    for (const char* height : {"1080", "2160"}) {
        const auto ours = benchCpuMedians().find(std::string("BM_CaptureJob/") + height);
        const auto ref = benchCpuMedians().find(std::string("BM_ReferenceRotateImwrite/") + height);
        if (ours == benchCpuMedians().end() || ref == benchCpuMedians().end())
            continue;
        std::printf("%-8s %10.1f %10.1f %8.2f  (goal <= 1.20)\n", height, ours->second * 1e3, ref->second * 1e3,
                    ours->second / ref->second);
    }
    return 0;
}
