// Cost of one frame of the board: a new camera picture arrives and the 1080p board repaints with
// 0, 100 or 1000 pencil strokes on it. The strokes are drawn through the pencil tool, as a user
// makes them (each with its clip area). The frames are 24-bit RGB pictures made from a BGR
// matrix the way the USB camera thread makes them. The reference paints the same picture with a
// bare QPainter onto an image of the same size (the grey only where the picture leaves it bare),
// and over it the same polylines with the same pens, stroked once into a cached layer (as the
// board caches each stroke), not per frame.
// The goal: a frame at 1000 strokes within one 30 fps interval (33 ms), and within 1.5 x the
// reference's CPU time. The board keeps its finished strokes in one layer of the viewport, so a
// frame draws the picture, that layer and what changed.
// CPU time is the whole process's (every thread: OpenCV's and Qt's workers too), and both sides
// run OpenCV on one thread, as the program does.
// The machine is shared: each side runs 5 repetitions in random interleaving (unless the command
// line says otherwise), and the end prints the ratio of the median CPU times, against a plain
// window painting the same picture and layer ("widget") and against the bare painter ("bare").
// Run: taskset -c 2,3 build/bench/bench_board --benchmark_filter='BM_BoardFrame|BM_Reference'
// Measured 2026-12-18 on an 8-core AMD EPYC (AVX2) under KVM, Release, taskset -c 2,3, the other
// cores running builds and tests (load average 2.1-5.4); ten processes, ratio range (median):
//   strokes   ours           vs widget             vs bare
//   0         0.69-1.13 ms   0.57-1.19 (1.04)      0.82-1.30 (1.04)
//   100       1.44-1.89 ms   0.65-1.15 (1.03)      0.69-1.14 (1.03)
//   1000      2.40-3.72 ms   1.11-1.56 (1.35)      1.20-1.52 (1.38)
// (goal: 1.2 at 0 strokes, 1.5 at 1000; the highest ratios came from single busy processes.)
// The same bench on the build before the picture was copied pixel for pixel whenever it lands
// one to one, the fill left out under all of it and the stroke layer's per-item checks cut,
// five processes alternating with five of the above: 1.32-1.46 (1.32) at 1000 strokes and
// 1.07-1.24 (1.12) at 0 against the widget; level within the noise on this machine, whose Qt
// took its fast paths before too. Another machine kind measured 1.9 at 1000 strokes and 2.4-2.8
// at 0 with that build; the figures above may not hold there as closely.
// Earlier (December 17, before the board stopped blitting a kept background under the picture
// and converting the picture before drawing it): 1.85 at 0 strokes, 1.77 at 1000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/iboard.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/model/imodemanager.h"
#include "board/path/ipencilpathelement.h"
#include "board/ipixmapitem.h"
#include "board/islide.h"
#include "opencv/iopencvapi.h"
#include "medianreporter.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

void lumadeskInitResources();

namespace {

const QSize kBoardSize(1920, 1080);
const int kPointsPerStroke = 30;

struct Stroke
{
    QVector<QPointF> points;
    QColor color;
};

// Handwriting-like strokes: short wandering polylines spread over the picture.
std::vector<Stroke> makeStrokes(int count)
{
    std::vector<Stroke> strokes;
    quint32 seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(range));
    };
    const QColor palette[] = {Qt::black, Qt::red, QColor(0, 176, 78), QColor(0, 108, 185),
                              QColor(112, 48, 160)};
    for (int i = 0; i < count; ++i) {
        Stroke stroke;
        QPointF p(100 + next(kBoardSize.width() - 200), 100 + next(kBoardSize.height() - 200));
        for (int k = 0; k < kPointsPerStroke; ++k) {
            stroke.points << p;
            p += QPointF(next(13) - 6, next(13) - 6);
        }
        stroke.color = palette[i % 5];
        strokes.push_back(stroke);
    }
    return strokes;
}

QImage makeCameraFrame(int shade)
{
    cv::Mat bgr(kBoardSize.height(), kBoardSize.width(), CV_8UC3, cv::Scalar(shade, shade, shade));
    for (int x = 0; x < bgr.cols; x += 64)
        cv::line(bgr, cv::Point(x, 0), cv::Point(x, bgr.rows - 1), cv::Scalar(64, 64, 64), 3);
    return IOpencvApi::cvMat2Image(bgr);  // 24-bit RGB, as the camera thread hands it over
}

// The camera frames, two in turn: made once, so that every side reads the same memory.
const QImage& cameraFrame(int i)
{
    static const QImage frames[2] = {makeCameraFrame(180), makeCameraFrame(190)};
    return frames[i % 2];
}

// The board as the main window sets it up, with strokes drawn through the pencil tool.
struct BoardSetup
{
    QWidget window;
    IBoard* board = nullptr;
    ISlide* page = nullptr;
    IPixmapItem* picture = nullptr;

    explicit BoardSetup(int strokes)
    {
        window.resize(kBoardSize);
        board = new IBoard(nullptr, &window);
        board->setFixedSize(kBoardSize);
        board->setSceneRect(-1073741824.0, -1073741824.0, 2147483647.0, 2147483647.0);
        page = new ISlide(&window);
        board->appendSlide(page, true);
        picture = new IPixmapItem(QSizeF(kBoardSize));
        board->setBackgroundItem(picture);
        board->setDisplaySize(QSizeF(kBoardSize));
        board->setSourceSize(QSizeF(kBoardSize));
        board->setBackgroundImage(cameraFrame(0));
        window.show();
        QApplication::processEvents();
        board->centerOnBackground();

        board->setMode(KT_IBOARD_ENUM::ModePencil);
        IModeManager* tools = board->modeManager();
        const QMouseEvent press(QEvent::MouseButtonPress, QPointF(), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        const QMouseEvent move(QEvent::MouseMove, QPointF(), Qt::NoButton, Qt::LeftButton,
                               Qt::NoModifier);
        const QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier);
        for (const Stroke& stroke : makeStrokes(strokes)) {
            board->boardState()->setInkColor(stroke.color);
            auto at = [this](const QPointF& scenePoint) {
                return QPointF(board->mapFromScene(scenePoint));
            };
            IDeviceInput down(at(stroke.points.first()), &press, 175);
            tools->devicePress(&down);
            for (int i = 1; i < stroke.points.size() - 1; ++i) {
                IDeviceInput step(at(stroke.points.at(i)), &move, 175);
                tools->deviceMove(&step);
            }
            IDeviceInput up(at(stroke.points.last()), &release, 175);
            tools->deviceRelease(&up);
        }
        board->setMode(KT_IBOARD_ENUM::ModeSelector);
        QApplication::processEvents();
    }
};

void BM_BoardFrame(benchmark::State& state)
{
    BoardSetup setup(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        setup.board->setBackgroundImage(cameraFrame(++i));
        setup.board->viewport()->repaint();
    }
    state.counters["strokes"] = double(setup.page->elements().size());
}
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The strokes of a reference, stroked once into a layer of the board's size.
QImage strokeLayer(const std::vector<Stroke>& strokes)
{
    QImage layer(kBoardSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke& stroke : strokes) {
        painter.setPen(QPen(QBrush(stroke.color), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(stroke.points.constData(), stroke.points.size());
    }
    return layer;
}

// What a reference paints for a frame: the grey only where the picture leaves the canvas bare
// (here nowhere), the picture and the layer of strokes over it.
void paintReferenceFrame(QPainter* painter, const QRect& canvas, const QImage& frame, const QImage* layer)
{
    const QRect pictureRect(QPoint(0, 0), kBoardSize);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const QRect& bare : QRegion(canvas) - QRegion(pictureRect))
        painter->fillRect(bare, QColor(105, 105, 105));
    painter->drawImage(QRectF(pictureRect), frame);
    if (layer)
        painter->drawImage(0, 0, *layer);
}

void BM_ReferenceBarePainter(benchmark::State& state)
{
    const std::vector<Stroke> strokes = makeStrokes(int(state.range(0)));
    const QImage layer = strokeLayer(strokes);
    QImage canvas(kBoardSize, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        QPainter painter(&canvas);
        paintReferenceFrame(&painter, canvas.rect(), cameraFrame(++i), strokes.empty() ? nullptr : &layer);
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_ReferenceBarePainter)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// A plain window of the board's size that paints the same picture and layer on the screen.
class ReferenceWindow : public QWidget
{
public:
    QImage frame;
    const QImage* layer = nullptr;

    ReferenceWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(kBoardSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintReferenceFrame(&painter, rect(), frame, layer);
    }
};

void BM_ReferenceWidget(benchmark::State& state)
{
    const std::vector<Stroke> strokes = makeStrokes(int(state.range(0)));
    const QImage layer = strokeLayer(strokes);
    ReferenceWindow window;
    window.frame = cameraFrame(0);
    window.layer = strokes.empty() ? nullptr : &layer;
    window.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        window.frame = cameraFrame(++i);
        window.repaint();
    }
}
BENCHMARK(BM_ReferenceWidget)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The annotation layer of a capture at camera resolution.
void BM_RenderBoardImage(benchmark::State& state)
{
    BoardSetup setup(int(state.range(0)));
    for (auto _ : state) {
        const QImage layer = setup.board->renderBoardImage(1, 1);
        benchmark::DoNotOptimize(layer.constBits());
    }
}
BENCHMARK(BM_RenderBoardImage)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lumadeskInitResources();
    // The program's camera threads set OpenCV to one thread before the first picture.
    cv::setNumThreads(1);
    // Five repetitions unless the command line gives another number.
    runInterleaved(argc, argv, {"--benchmark_repetitions=5"});

    std::printf("\nMedian process CPU time per frame (ms), OpenCV on one thread\n%-8s %8s %8s %8s %8s %8s %6s\n",
                "strokes", "ours", "widget", "ratio", "bare", "ratio", "goal");
    const auto& medians = benchCpuMedians();
    for (const char* strokes : {"0", "100", "1000"}) {
        const auto ours = medians.find(std::string("BM_BoardFrame/") + strokes);
        if (ours == medians.end())
            continue;
        std::printf("%-8s %8.2f", strokes, ours->second * 1e3);
        for (const char* reference : {"BM_ReferenceWidget/", "BM_ReferenceBarePainter/"}) {
            const auto ref = medians.find(std::string(reference) + strokes);
            if (ref == medians.end())
                std::printf(" %8s %8s", "-", "-");
            else
                std::printf(" %8.2f %8.2f", ref->second * 1e3, ours->second / ref->second);
        }
        const std::string count(strokes);
        std::printf(" %6s\n", count == "0" ? "1.20" : count == "1000" ? "1.50" : "");
    }
    return 0;
}
