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
// line says otherwise), and the end prints the ratio of the median CPU times.
// Measured December 17 (Release, taskset -c 2,3 of the 8-core machine, load average 9-17), ten
// runs each in two batches, alternating with the build before the board stopped blitting a kept
// background under the picture and converting the picture before drawing it; ratio range (median):
//   strokes   before                          now
//   0         1.65-2.02 (1.85; 7.8-9.5 ms)    0.93-1.22 (1.05; 3.0-3.5 ms against 2.7-3.6 ms)
//   100       1.46-1.73 (1.58)                1.00-1.16 (1.09; 4.5-5.9 ms against 4.5-5.4 ms)
//   1000      1.50-1.98 (1.77; 12.8-15.3 ms)  1.25-1.69 (1.38; 7.3-9.5 ms against 5.4-7.5 ms)
//   (medians of the two batches at 1000: 1.41 and 1.36)
// (The "before" reference also filled its whole canvas with grey under the picture.) What
// remains at 1000 strokes is per item: the view finds and prepares every stroke item for each
// frame, and the layer checks each one against what it shows.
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
