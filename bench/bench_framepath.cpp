// Per-frame cost of the camera frame path (Mat to QImage, document-outline finder) and the
// cost of one capture job (compose, turn, write JPEG), each beside the plain OpenCV calls
// that do the same work on the same pictures. Ends with a table of ratios.
// Run: taskset -c 2,3 build/bench/bench_framepath
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 25-36), Release, taskset -c 2,3, five processes of 5 interleaved
// repetitions; ranges of the medians, ms (ratio ours / reference):
//                                      1080p                         4K
//   Mat->QImage BGR       ours 0.30-0.52, ratio 0.99-1.43    ours 3.3-5.3, ratio 0.82-0.96
//   Mat->QImage BGRA      ours 0.42-0.89, ratio 0.85-1.27    ours 5.0-8.0, ratio 0.85-1.15
//   QImage->Mat RGB888    ours 0.29-0.43, ratio 0.85-1.03    ours 3.4-5.2, ratio 0.64-1.09
//   outline finder        6.2-8.0 (0.19-0.24 of a 30 fps interval)  29-44 (0.88-1.33 of it)
//   frame path            6.5-7.6 (0.19-0.23)                 31-39 (0.93-1.18)
//   capture job           ours 25-32, ratio 0.75-1.38         ours 97-127, ratio 1.04-1.18
// Under a fraction of a millisecond the spread is the machine's, not the code's; the capture job
// has its own bench (bench_capturejob) with CPU time, steadier than this wall time.

#include "medianreporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "iapplication.h"
#include "service/iconfigureservice.h"
#include "iimagetansformthread.h"
#include "opencv/iopencvapi.h"

namespace {

struct Resolution
{
    const char* name;
    int width;
    int height;
};

const Resolution kResolutions[] = {{"1080p", 1920, 1080}, {"4K", 3840, 2160}};

// A light page, turned a little, on a dark desk, with some texture so the encoders work.
cv::Mat desk(int width, int height, int channels)
{
    cv::Mat frame(height, width, CV_MAKETYPE(CV_8U, channels), cv::Scalar(45, 40, 35, 255));
    cv::Mat noise(height, width, frame.type());
    cv::RNG rng(7);
    rng.fill(noise, cv::RNG::NORMAL, 0, 6);
    frame += noise;
    const cv::RotatedRect page(cv::Point2f(width / 2.f, height / 2.f),
                               cv::Size2f(width * 0.6f, height * 0.7f), -8.f);
    cv::Point2f corners[4];
    page.points(corners);
    std::vector<cv::Point> polygon;
    for (const auto& c : corners)
        polygon.emplace_back(cvRound(c.x), cvRound(c.y));
    cv::fillConvexPoly(frame, polygon, cv::Scalar(225, 228, 230, 255));
    for (int y = height / 4; y < height * 3 / 4; y += height / 40)
        cv::line(frame, {width / 3, y}, {width * 2 / 3, y}, cv::Scalar(60, 60, 60, 255), 3);
    return frame;
}

void matToImageBgr(benchmark::State& state, Resolution r)
{
    cv::Mat frame = desk(r.width, r.height, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(IOpencvApi::cvMat2Image(frame));
}

void refCvtColorBgr(benchmark::State& state, Resolution r)
{
    const cv::Mat frame = desk(r.width, r.height, 3);
    for (auto _ : state) {
        cv::Mat rgb;
        cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
        benchmark::DoNotOptimize(rgb.data);
    }
}

void matToImageBgra(benchmark::State& state, Resolution r)
{
    cv::Mat frame = desk(r.width, r.height, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(IOpencvApi::cvMat2Image(frame));
}

void refCloneBgra(benchmark::State& state, Resolution r)
{
    const cv::Mat frame = desk(r.width, r.height, 4);
    for (auto _ : state) {
        cv::Mat copy = frame.clone();
        benchmark::DoNotOptimize(copy.data);
    }
}

void imageToMatRgb888(benchmark::State& state, Resolution r)
{
    cv::Mat frame = desk(r.width, r.height, 3);
    const QImage picture = IOpencvApi::cvMat2Image(frame);
    for (auto _ : state)
        benchmark::DoNotOptimize(IOpencvApi::image2CvMat(picture).data);
}

void refCvtColorRgb(benchmark::State& state, Resolution r)
{
    cv::Mat frame = desk(r.width, r.height, 3);
    const QImage picture = IOpencvApi::cvMat2Image(frame);
    const cv::Mat view(picture.height(), picture.width(), CV_8UC3, const_cast<uchar*>(picture.constBits()),
                       size_t(picture.bytesPerLine()));
    for (auto _ : state) {
        cv::Mat bgr;
        cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
        benchmark::DoNotOptimize(bgr.data);
    }
}

// The finder draws into its frame: each round starts from a clean copy (not timed).
void outlineFinder(benchmark::State& state, Resolution r)
{
    const cv::Mat clean = desk(r.width, r.height, 3);
    cv::Mat frame;
    for (auto _ : state) {
        state.PauseTiming();
        clean.copyTo(frame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(IOpencvApi::findDocumentOutline(frame));
    }
}

// A live frame with automatic edging on: outline, then the picture for the board.
void framePath(benchmark::State& state, Resolution r)
{
    const cv::Mat clean = desk(r.width, r.height, 3);
    cv::Mat frame;
    for (auto _ : state) {
        state.PauseTiming();
        clean.copyTo(frame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(IOpencvApi::findDocumentOutline(frame));
        benchmark::DoNotOptimize(IOpencvApi::cvMat2Image(frame));
    }
}

void captureJob(benchmark::State& state, Resolution r)
{
    g_scale = 1.0;
    g_photoFormat = QStringLiteral("jpeg");
    QTemporaryDir dir;
    cv::Mat frame = desk(r.width, r.height, 3);
    CaptureTask task;
    task.image = IOpencvApi::cvMat2Image(frame);
    task.overlay = QImage(task.image.size(), QImage::Format_ARGB32_Premultiplied);
    task.overlay.fill(Qt::transparent);
    {
        QPainter painter(&task.overlay);
        painter.setPen(QPen(Qt::red, 6));
        painter.drawEllipse(QRect(r.width / 4, r.height / 4, r.width / 2, r.height / 2));
    }
    task.rotation = 90;
    task.savePath = dir.path() + "/";

    IImageTansformThread thread(nullptr);
    QString written;
    QObject::connect(&thread, &IImageTansformThread::sgCaptureImage, &thread,
                     [&written](const QImage&, const QString& path) { written = path; }, Qt::DirectConnection);
    for (auto _ : state) {
        thread.addTask(task);
        thread.processTask();
        state.PauseTiming();
        if (written.isEmpty())
            state.SkipWithError("capture job wrote no file");
        QFile::remove(written);
        written.clear();
        state.ResumeTiming();
    }
}

void refRotateImwrite(benchmark::State& state, Resolution r)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/reference.jpeg").toStdString();
    const cv::Mat frame = desk(r.width, r.height, 3);
    const std::vector<int> params{cv::IMWRITE_JPEG_QUALITY, 100};
    for (auto _ : state) {
        cv::Mat turned;
        cv::rotate(frame, turned, cv::ROTATE_90_CLOCKWISE);
        if (!cv::imwrite(path, turned, params))
            state.SkipWithError("imwrite failed");
    }
}

struct Pair
{
    const char* label;
    std::string ours;
    std::string reference;  // empty: compare with one frame interval at 30 fps
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The repetitions of all cases in random interleaving, so load from other work falls on
    // both sides of a pair alike.
    InterleavedArguments args(argc, argv);
    benchmark::Initialize(args.count(), args.values());
    // One OpenCV thread: both sides of each pair do the same single-threaded work, so other
    // load on the machine skews them alike, and the finder's time is an upper bound.
    cv::setNumThreads(1);

    std::vector<Pair> pairs;
    for (const Resolution& r : kResolutions) {
        const std::string n = r.name;
        // Several repetitions and their median: the machine may be busy with other work.
        auto add = [&](const std::string& name, void (*fn)(benchmark::State&, Resolution), int iterations = 0) {
            auto* b = benchmark::RegisterBenchmark((name + "/" + n).c_str(), fn, r);
            b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
            if (iterations)
                b->Iterations(iterations);
        };
        add("ours/cvMat2Image_bgr", matToImageBgr);
        add("ref/cvtColor_bgr2rgb", refCvtColorBgr);
        add("ours/cvMat2Image_bgra", matToImageBgra);
        add("ref/clone_bgra", refCloneBgra);
        add("ours/image2CvMat_rgb888", imageToMatRgb888);
        add("ref/cvtColor_rgb2bgr", refCvtColorRgb);
        add("ours/findDocumentOutline", outlineFinder);
        add("ours/framePath_outline_and_image", framePath);
        add("ours/captureJob_compose_turn_jpeg", captureJob, 10);
        add("ref/rotate_imwrite_jpeg", refRotateImwrite, 10);

        pairs.push_back({"Mat->QImage BGR", "ours/cvMat2Image_bgr/" + n, "ref/cvtColor_bgr2rgb/" + n});
        pairs.push_back({"Mat->QImage BGRA", "ours/cvMat2Image_bgra/" + n, "ref/clone_bgra/" + n});
        pairs.push_back({"QImage->Mat RGB888", "ours/image2CvMat_rgb888/" + n, "ref/cvtColor_rgb2bgr/" + n});
        pairs.push_back({"Outline finder", "ours/findDocumentOutline/" + n, ""});
        pairs.push_back({"Frame path (outline + image)", "ours/framePath_outline_and_image/" + n, ""});
        pairs.push_back({"Capture job (compose+turn+JPEG)", "ours/captureJob_compose_turn_jpeg/" + n,
                         "ref/rotate_imwrite_jpeg/" + n});
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double frameInterval = 1000.0 / 30.0;
    std::printf("\nMedians of 5 repetitions\n%-34s %-6s %12s %14s %8s\n", "work", "size", "ours (ms)", "reference (ms)", "ratio");
    for (const Pair& p : pairs) {
        const auto ours = benchMedians().find(p.ours);
        const auto ref = benchMedians().find(p.reference);
        if (ours == benchMedians().end() || (!p.reference.empty() && ref == benchMedians().end()))
            continue;
        const double oursMs = ours->second * 1000.0;
        const double reference = p.reference.empty() ? frameInterval : ref->second * 1000.0;
        const std::string size = p.ours.substr(p.ours.rfind('/') + 1);
        std::printf("%-34s %-6s %12.2f %14.2f %8.2f%s\n", p.label, size.c_str(), oursMs, reference,
                    oursMs / reference, p.reference.empty() ? "  (of one 30 fps frame interval)" : "");
    }
    return 0;
}
