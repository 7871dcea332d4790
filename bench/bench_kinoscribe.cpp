// The screen recorder Kinoscribe recording the whole 1920 x 1080 screen at 20 fps, beside the
// reference: the ffmpeg command-line tool grabbing the same display with x11grab at the same rate
// into libx264 with the same encoder settings as the recorder. While either runs, a full-screen
// window of this program repaints a moving picture 20 times a second, so the encoder has real work;
// its painting is this process's CPU, not the recorder's.
//
// The comparison is CPU per captured picture written, at the delivered frame rate: frames are
// counted in the written file with ffprobe, and the pictures ffmpeg repeated to fill its constant
// rate (its "dup" count) are taken off its frames. The reference runs twice: as ffmpeg runs by
// default (constant rate: it duplicates the last picture into slots the capture missed, cheap
// frames) and with -fps_mode passthrough (only captured pictures, as Kinoscribe writes). The
// headline ratio is against whichever reference spends less CPU per captured picture. The
// repetitions of the three runs are interleaved at random, so that all see the same load.
//
// Counters:
//   frames        frames in the written video (ffprobe, counted packets)
//   repeated      frames that repeat the picture before (ffmpeg's dup count; none for ours)
//   cpu_ms_pic    recorder CPU milliseconds per captured picture written (frames - repeated)
//   fps           frames per second of recorded video
//   cpu_ms_frame  recorder CPU milliseconds (user + system, all threads) per delivered frame
//   cores         recorder CPU seconds per wall second
//   recorded_s    length of the written video
// Both runs include their program's start and end; a run lasts kRecordSeconds.
//
// Run (one line): KINOSCRIBE_BENCH_CORES=6,7 taskset -c 2-5 xvfb-run -a -s "-screen 0 1920x1080x24"
//          build-rel/bench/bench_kinoscribe
// KINOSCRIBE_BENCH_CORES pins the recorder and the reference (not Xvfb, not the painting) to those
// cores with taskset. After the runs the median and range of each figure and the ratios are printed.
//
// Measured on the shared 8-core machine (load 14-20), cores 6,7, 5 runs each, median [range]:
//   before (three pictures, cold start): Kinoscribe 15.3 [13.8-16.6] fps, 68.1 [67.7-71.2] ms/frame;
//     ffmpeg constant rate 20.0 fps, 44.5 [44.3-46.9] ms/frame; captured only 13.2 [3.1-17.6] fps.
//     Ours / reference: 1.53 CPU per delivered frame, 0.77 delivered fps.
//   after, two runs: Kinoscribe 19.3 [18.6-19.7] and 20.0 [18.0-20.0] fps, 58.8 [52.7-63.4] and
//     59.1 [52.0-64.2] ms/frame; ffmpeg constant rate 20.0 fps, 49.1 and 50.2 ms/frame, captured
//     only 14.1 and 18.6 fps. Ours / reference: 1.20 and 1.18 CPU per delivered frame, 0.96 and
//     1.00 delivered fps. The CPU figures vary by about 10 % between runs.
//   December 17, a quieter machine (a two-core test run on two other cores), the runs interleaved,
//   CPU per captured picture: Kinoscribe 20.0 fps, 52.5 [48.4-56.0] ms; ffmpeg captured only 20.0
//   fps, 47.9 [46.6-51.2] ms; constant rate 52.1 [45.9-52.4] ms. Ours / reference 1.09; in a run
//   before the interleaving 51.8 against 51.3 (captured only) and 46.8 (constant rate, per frame).
//   Both encode with the same x264 settings (the option strings in the two files are the same);
//   libx264 is over 80 % of either's CPU. Later that day, the machine otherwise idle, two runs:
//   Kinoscribe 40.7 and 42.5 ms, ffmpeg captured only 43.0 and 40.0 ms: ours / reference 0.95
//   and 1.06, 20.0 fps on both sides.
#include "ffmpeg/wifirtsp/kinoscribeframing.h"
#include "medianreporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace {

constexpr int kRecordSeconds = 8;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFps = 20;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A full-screen picture that moves: colour bands and blocks scrolled a little every paint.
class MovingPicture : public QWidget
{
public:
    MovingPicture()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
        , m_pattern(kWidth * 2, kHeight, QImage::Format_RGB32)
    {
        QPainter painter(&m_pattern);
        for (int x = 0; x < m_pattern.width(); x += 16)
            painter.fillRect(x, 0, 16, kHeight, QColor::fromHsv((x / 4) % 360, 160, 220));
        quint32 seed = 12345;
        for (int i = 0; i < 4000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int x = int(seed % quint32(m_pattern.width()));
            const int y = int((seed >> 8) % quint32(kHeight));
            painter.fillRect(x, y, 24, 24, QColor::fromRgb(seed & 0xffffff));
        }
        painter.setPen(Qt::black);
        painter.setFont(QFont("Liberation Sans", 28));
        for (int y = 40; y < kHeight; y += 60)
            painter.drawText(20, y, QString("Kinoscribe bench line %1 ").repeated(8).arg(y));
        setGeometry(0, 0, kWidth, kHeight);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_offset = (m_offset + 7) % kWidth;
            update();
        });
        m_timer.start(1000 / kFps);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_pattern, m_offset, 0, kWidth, kHeight);
    }

private:
    QImage m_pattern;
    QTimer m_timer;
    int m_offset = 0;
};

// The program on the cores of KINOSCRIBE_BENCH_CORES, when set.
void startPinned(QProcess& process, const QString& program, const QStringList& arguments)
{
    const QString cores = qEnvironmentVariable("KINOSCRIBE_BENCH_CORES");
    if (cores.isEmpty())
        process.start(program, arguments);
    else
        process.start("taskset", QStringList {"-c", cores, program} + arguments);
}

// Every run's figures under its benchmark's name, for the summary after the runs.
struct RunFigures
{
    double frames = 0;
    double fps = 0;
    double cpuMsPerFrame = 0;
    double cpuMsPerPicture = 0;
    double cores = 0;
};

std::map<std::string, std::vector<RunFigures>>& allRuns()
{
    static std::map<std::string, std::vector<RunFigures>> runs;
    return runs;
}

double childrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
}

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct VideoLength
{
    double seconds = 0;
    double frames = 0;
};

VideoLength probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                              "stream=nb_read_packets:format=duration", "-of", "json", path});
    ffprobe.waitForFinished(60000);
    const QJsonObject root = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    VideoLength length;
    length.seconds = root.value("format").toObject().value("duration").toString().toDouble();
    const auto streams = root.value("streams").toArray();
    if (!streams.isEmpty())
        length.frames = streams.first().toObject().value("nb_read_packets").toString().toDouble();
    return length;
}

// ffmpeg's count of repeated frames, from the last progress line of its -stats output.
int repeatedFrames(const QByteArray& stats)
{
    const int at = stats.lastIndexOf("dup=");
    if (at < 0)
        return 0;
    int end = at + 4;
    while (end < stats.size() && stats.at(end) >= '0' && stats.at(end) <= '9')
        ++end;
    return stats.mid(at + 4, end - at - 4).toInt();
}

void report(benchmark::State& state, const std::string& name, double cpu, double wall, const QString& path,
            int repeated = 0)
{
    const VideoLength length = probe(path);
    if (length.seconds <= 0) {
        state.SkipWithError("no video written");
        return;
    }
    if (length.frames <= 0) {
        state.SkipWithError("no frame written");
        return;
    }
    RunFigures figures;
    figures.frames = length.frames;
    figures.fps = length.frames / length.seconds;
    figures.cpuMsPerFrame = cpu * 1000 / length.frames;
    figures.cpuMsPerPicture = cpu * 1000 / std::max(1.0, length.frames - repeated);
    figures.cores = cpu / wall;
    allRuns()[name].push_back(figures);
    state.SetIterationTime(wall);
    state.counters["frames"] = figures.frames;
    state.counters["fps"] = figures.fps;
    state.counters["cpu_ms_frame"] = figures.cpuMsPerFrame;
    state.counters["repeated"] = repeated;
    state.counters["cpu_ms_pic"] = figures.cpuMsPerPicture;
    state.counters["cores"] = figures.cores;
    state.counters["recorded_s"] = length.seconds;
}

struct Spread
{
    double median = 0;
    double low = 0;
    double high = 0;
};

Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    spread.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.low = values.front();
    spread.high = values.back();
    return spread;
}

// Median and range of each benchmark's figures, and ours against the strongest reference.
void printSummary()
{
    std::map<std::string, Spread> cpuPerFrame;
    std::map<std::string, Spread> fps;
    printf("\n%-30s %4s %20s %20s %22s %6s\n", "run", "runs", "fps median [range]", "cpu ms/frame [range]",
           "cpu ms/picture [range]", "cores");
    for (const auto& entry : allRuns()) {
        std::vector<double> cpu, perFrame, rate, cores;
        for (const RunFigures& run : entry.second) {
            cpu.push_back(run.cpuMsPerPicture);
            perFrame.push_back(run.cpuMsPerFrame);
            rate.push_back(run.fps);
            cores.push_back(run.cores);
        }
        cpuPerFrame[entry.first] = spreadOf(cpu);
        fps[entry.first] = spreadOf(rate);
        const Spread& c = cpuPerFrame[entry.first];
        const Spread& f = fps[entry.first];
        const Spread frame = spreadOf(perFrame);
        printf("%-30s %4zu %5.1f [%5.1f-%5.1f] %5.1f [%5.1f-%5.1f] %7.1f [%5.1f-%5.1f] %6.2f\n",
               entry.first.c_str(), entry.second.size(), f.median, f.low, f.high, frame.median, frame.low,
               frame.high, c.median, c.low, c.high, spreadOf(cores).median);
    }
    std::string ours, reference;
    for (const auto& entry : cpuPerFrame) {
        if (entry.first == "Kinoscribe")
            ours = entry.first;
        else if (reference.empty() || entry.second.median < cpuPerFrame[reference].median)
            reference = entry.first;
    }
    if (ours.empty() || reference.empty())
        return;
    printf("strongest reference (least CPU per captured picture written): %s\n", reference.c_str());
    printf("ours / reference: cpu per captured picture %.2f, delivered fps %.2f\n",
           cpuPerFrame[ours].median / cpuPerFrame[reference].median, fps[ours].median / fps[reference].median);
}

QString display()
{
    return qEnvironmentVariable("DISPLAY");
}

// Kinoscribe under a control server of the bench's own: started, "2" awaited, stopped after
// kRecordSeconds with the stop command, exit awaited.
void BM_Kinoscribe(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../bin/Kinoscribe/Kinoscribe";
    if (!QFile::exists(program)) {
        state.SkipWithError("Kinoscribe not built");
        return;
    }
    for (auto _ : state) {
        const QString path = workDir().filePath("kinoscribe.mp4");
        QFile::remove(path);
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QProcess recorder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KINOSCRIBE_PORT", QString::number(server.serverPort()));
        recorder.setProcessEnvironment(env);
        const double cpuBefore = childrenCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        startPinned(recorder, program, {path, "0", "0", QString::number(kWidth), QString::number(kHeight), "1"});
        if (!server.waitForNewConnection(20000)) {
            state.SkipWithError("no connection");
            return;
        }
        QTcpSocket* link = server.nextPendingConnection();
        KinoscribeFraming::FrameReader reader;
        QList<QByteArray> payloads;
        QElapsedTimer waiting;
        waiting.start();
        while (!payloads.contains("2") && waiting.elapsed() < 20000) {
            link->waitForReadyRead(50);
            payloads += reader.feed(link->readAll());
        }
        if (!payloads.contains("2")) {
            state.SkipWithError("recording did not start");
            return;
        }
        runEvents(kRecordSeconds * 1000);
        link->write(KinoscribeFraming::packMessage("1"));
        link->flush();
        recorder.waitForFinished(30000);
        const double wallSeconds = wall.nsecsElapsed() / 1e9;
        report(state, "Kinoscribe", childrenCpuSeconds() - cpuBefore, wallSeconds, path);
    }
}

// The ffmpeg command line with the same capture and encoder settings, for the same time; argument 1
// keeps only the captured pictures instead of filling the constant rate with copies.
void BM_FfmpegReference(benchmark::State& state)
{
    const bool passthrough = state.range(0) == 1;
    for (auto _ : state) {
        const QString path = workDir().filePath("reference.mp4");
        QFile::remove(path);
        const QString bitRate = QString::number(kWidth * kHeight);
        QStringList arguments {"-nostdin", "-v", "error", "-stats", "-y", "-f", "x11grab", "-framerate",
                                     QString::number(kFps), "-video_size",
                                     QString("%1x%2").arg(kWidth).arg(kHeight), "-draw_mouse", "1", "-i",
                                     display() + "+0,0", "-c:v", "libx264", "-preset", "superfast", "-tune",
                                     "zerolatency", "-profile:v", "main", "-b:v", bitRate, "-g", "100",
                                     "-keyint_min", "25", "-bf", "0", "-b_qfactor", "1", "-qmin", "10", "-qmax",
                                     "51", "-refs", "3", "-subq", "7", "-trellis", "1", "-weightp", "2",
                                     "-mixed-refs", "1", "-pix_fmt", "yuv420p", "-t",
                                     QString::number(kRecordSeconds)};
        if (passthrough)
            arguments << "-fps_mode" << "passthrough";
        arguments << path;
        QProcess ffmpeg;
        const double cpuBefore = childrenCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        startPinned(ffmpeg, "ffmpeg", arguments);
        while (ffmpeg.state() != QProcess::NotRunning)
            runEvents(50);
        const double wallSeconds = wall.nsecsElapsed() / 1e9;
        if (ffmpeg.exitCode() != 0) {
            state.SkipWithError(ffmpeg.readAllStandardError().constData());
            return;
        }
        report(state, passthrough ? "ffmpeg, captured frames only" : "ffmpeg, constant rate",
               childrenCpuSeconds() - cpuBefore, wallSeconds, path, repeatedFrames(ffmpeg.readAllStandardError()));
    }
}

BENCHMARK(BM_Kinoscribe)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FfmpegReference)
    ->ArgName("passthrough")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        fprintf(stderr, "needs an X display of 1920x1080, e.g. under xvfb-run\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen != QSize(kWidth, kHeight)) {
        fprintf(stderr, "the screen is %dx%d, not %dx%d\n", screen.width(), screen.height(), kWidth, kHeight);
        return 1;
    }
    MovingPicture picture;
    picture.show();
    runEvents(500);
    // The three runs' repetitions in random order, unless the command line says otherwise.
    InterleavedArguments args(argc, argv);
    benchmark::Initialize(args.count(), args.values());
    if (benchmark::ReportUnrecognizedArguments(*args.count(), args.values()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
