// The screen recorder Kinoscribe recording the whole 1920 x 1080 screen at 20 fps, beside the
// reference: the ffmpeg command-line tool grabbing the same display (x11grab, same region, 20 fps,
// mouse drawn) into libx264 with the same encoder settings (the option strings in the two programs
// are the same) and the same container (MP4). While either runs, a full-screen window of this
// program repaints a moving picture 20 times a second, so the encoder has real work; its painting
// is this process's CPU, not the recorder's.
//
// What is counted: the process CPU (user + system, all threads, from the program's start to its
// end, via the children's rusage) per captured picture written. Frames are counted in the written
// file with ffprobe; the pictures ffmpeg repeated to fill its constant rate (its "dup" count) are
// taken off its frames. The reference runs two ways: as ffmpeg runs by default (constant rate: it
// duplicates the last picture into slots the capture missed, cheap frames) and with -fps_mode
// passthrough (only captured pictures, as Kinoscribe writes). The headline is against whichever
// of the two spends less CPU per captured picture over all rounds: the strongest fair reference.
//
// Interleaving: the runs go in rounds of three (ours and the two references); the order within a
// round goes through all six orders in turn, so each side goes first, second and third equally
// often, and neighbouring runs share the load. The ratio of ours to a reference is taken within
// each round, and the summary gives the median of those ratios with its interquartile range and a
// bootstrap 95 % interval of the median; the median ratio clear of the noise is the one whose
// interval lies on one side of the goal.
//
// Per run: frames (in the file), repeated (ffmpeg's dup count; none for ours), cpu ms per captured
// picture, fps of the recorded video, cores (CPU seconds per wall second). Each run lasts
// kRecordSeconds of recording plus its program's start and end.
//
// Run (one line): KINOSCRIBE_BENCH_CORES=6,7 flock /work/bench.lock taskset -c 2-5 xvfb-run -a
//          -s "-screen 0 1920x1080x24" build-rel/bench/bench_kinoscribe [rounds, default 12]
// KINOSCRIBE_BENCH_CORES pins the recorder and the reference (not Xvfb, not the painting) to those
// cores with taskset. KINOSCRIBE_BENCH_PROGRAM names another recorder binary to measure (an older
// build, for a before and after).
//
// Measured December 17 on the shared 8-core machine, Release, cores 6,7 for the recorders (other
// developers' builds reached them at times), 2-5 for Xvfb and the painting. Ours / ffmpeg, CPU per
// captured picture: median of the round ratios [IQR], bootstrap 95 % interval of the median; the
// load is the machine's load average while the rounds ran.
//   before (every queued picture zeroed at the start, 24.5 k page faults a run; the encoder at
//   the capture's priority, so under load a capture late by half a period lost its slot, 151 of
//   161 slots filled in one run):
//     load 10-15, 12 rounds: 1.106 [1.003-1.124], 0.994-1.138 against captured frames only (the
//       strongest, 49.5 ms; ours 55.3 ms); 1.041 against constant rate.
//     load 4-5, 12 rounds: 1.013 [0.987-1.037], 0.987-1.040 captured only; 1.007 constant rate.
//   after (only the pictures in turn touched, 11.5-13 k page faults; the encoding threads nice +5
//   below the capture, every slot filled in the runs logged):
//     load 4-10, 16 rounds: 0.990 [0.972-1.001], 0.974-1.001 captured only; 0.973 [0.912-1.018],
//       0.916-1.017 constant rate (the strongest by 0.1 ms, 48.0 ms; ours 45.2 ms).
//     load 3-4, 12 rounds: 0.986 [0.977-1.004], 0.976-1.004 captured only (the strongest, 45.8 ms;
//       ours 45.6 ms); 0.997 constant rate.
//   Both write 20.0 fps. The x264 option strings the two write into their files are the same.
#include "ffmpeg/wifirtsp/kinoscribeframing.h"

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
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace {

constexpr int kRecordSeconds = 8;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFps = 20;
constexpr int kDefaultRounds = 12;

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

// One run's figures; error is empty when the run wrote a video.
struct RunFigures
{
    double frames = 0;
    double repeated = 0;
    double fps = 0;
    double cpuMsPerPicture = 0;
    double cores = 0;
    std::string error;
};

RunFigures figuresOf(double cpu, double wall, const QString& path, int repeated = 0)
{
    RunFigures figures;
    const VideoLength length = probe(path);
    if (length.seconds <= 0 || length.frames <= 0) {
        figures.error = "no video written";
        return figures;
    }
    figures.frames = length.frames;
    figures.repeated = repeated;
    figures.fps = length.frames / length.seconds;
    figures.cpuMsPerPicture = cpu * 1000 / std::max(1.0, length.frames - repeated);
    figures.cores = cpu / wall;
    return figures;
}

QString display()
{
    return qEnvironmentVariable("DISPLAY");
}

QString recorderProgram()
{
    const QString given = qEnvironmentVariable("KINOSCRIBE_BENCH_PROGRAM");
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin/Kinoscribe/Kinoscribe" : given;
}

// Kinoscribe under a control server of the bench's own: started, "2" awaited, stopped after
// kRecordSeconds with the stop command, exit awaited.
RunFigures runKinoscribe()
{
    RunFigures failed;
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
    startPinned(recorder, recorderProgram(),
                {path, "0", "0", QString::number(kWidth), QString::number(kHeight), "1"});
    if (!server.waitForNewConnection(20000)) {
        recorder.kill();
        recorder.waitForFinished(30000);
        failed.error = "no connection";
        return failed;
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
        recorder.kill();
        recorder.waitForFinished(30000);
        failed.error = "recording did not start";
        return failed;
    }
    runEvents(kRecordSeconds * 1000);
    link->write(KinoscribeFraming::packMessage("1"));
    link->flush();
    recorder.waitForFinished(30000);
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    return figuresOf(childrenCpuSeconds() - cpuBefore, wallSeconds, path);
}

// The ffmpeg command line with the same capture and encoder settings, for the same time;
// passthrough keeps only the captured pictures instead of filling the constant rate with copies.
RunFigures runFfmpeg(bool passthrough)
{
    RunFigures failed;
    const QString path = workDir().filePath("reference.mp4");
    QFile::remove(path);
    const QString bitRate = QString::number(kWidth * kHeight);
    QStringList arguments {"-nostdin", "-v", "error", "-stats", "-y", "-f", "x11grab", "-framerate",
                           QString::number(kFps), "-video_size", QString("%1x%2").arg(kWidth).arg(kHeight),
                           "-draw_mouse", "1", "-i", display() + "+0,0", "-c:v", "libx264", "-preset",
                           "superfast", "-tune", "zerolatency", "-profile:v", "main", "-b:v", bitRate, "-g",
                           "100", "-keyint_min", "25", "-bf", "0", "-b_qfactor", "1", "-qmin", "10", "-qmax",
                           "51", "-refs", "3", "-subq", "7", "-trellis", "1", "-weightp", "2", "-mixed-refs",
                           "1", "-pix_fmt", "yuv420p", "-t", QString::number(kRecordSeconds)};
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
    const QByteArray stats = ffmpeg.readAllStandardError();
    if (ffmpeg.exitCode() != 0) {
        failed.error = stats.right(300).toStdString();
        return failed;
    }
    return figuresOf(childrenCpuSeconds() - cpuBefore, wallSeconds, path, repeatedFrames(stats));
}

enum Side { Ours, Passthrough, ConstantRate, kSides };
const char* const kSideNames[kSides] = {"Kinoscribe", "ffmpeg, captured frames only", "ffmpeg, constant rate"};

RunFigures runSide(int side)
{
    if (side == Ours)
        return runKinoscribe();
    return runFfmpeg(side == Passthrough);
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

double median(const std::vector<double>& values)
{
    return quantile(values, 0.5);
}

// A bootstrap 95 % interval of the median: the medians of 4000 resamples.
std::pair<double, double> bootstrapMedian(const std::vector<double>& values)
{
    if (values.size() < 2)
        return {median(values), median(values)};
    std::mt19937 random(20261217);
    std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
    std::vector<double> medians;
    std::vector<double> resample(values.size());
    for (int i = 0; i < 4000; ++i) {
        for (double& value : resample)
            value = values[pick(random)];
        medians.push_back(median(resample));
    }
    return {quantile(medians, 0.025), quantile(medians, 0.975)};
}

struct Round
{
    std::array<RunFigures, kSides> sides;
};

bool complete(const Round& round)
{
    for (const RunFigures& figures : round.sides) {
        if (!figures.error.empty())
            return false;
    }
    return true;
}

// Each side's figures over the rounds, and ours against each reference round by round.
void printSummary(const std::vector<Round>& rounds)
{
    printf("\n%-30s %4s %16s %26s %16s %6s\n", "side", "runs", "fps median", "cpu ms/picture median [IQR]",
           "range", "cores");
    std::array<double, kSides> cpuMedian {};
    for (int side = 0; side < kSides; ++side) {
        std::vector<double> cpu, fps, cores;
        for (const Round& round : rounds) {
            if (!complete(round))
                continue;
            cpu.push_back(round.sides[side].cpuMsPerPicture);
            fps.push_back(round.sides[side].fps);
            cores.push_back(round.sides[side].cores);
        }
        cpuMedian[side] = median(cpu);
        printf("%-30s %4zu %16.1f %12.1f [%5.1f-%5.1f] %7.1f-%5.1f %6.2f\n", kSideNames[side], cpu.size(),
               median(fps), median(cpu), quantile(cpu, 0.25), quantile(cpu, 0.75), quantile(cpu, 0),
               quantile(cpu, 1), median(cores));
    }
    const int strongest = cpuMedian[Passthrough] <= cpuMedian[ConstantRate] ? Passthrough : ConstantRate;
    for (int reference : {Passthrough, ConstantRate}) {
        std::vector<double> ratios, fpsRatios;
        for (const Round& round : rounds) {
            if (!complete(round))
                continue;
            ratios.push_back(round.sides[Ours].cpuMsPerPicture / round.sides[reference].cpuMsPerPicture);
            fpsRatios.push_back(round.sides[Ours].fps / round.sides[reference].fps);
        }
        const auto interval = bootstrapMedian(ratios);
        printf("%s ours / %s: cpu per captured picture, median of %zu round ratios %.3f, IQR %.3f-%.3f, "
               "bootstrap 95%% %.3f-%.3f; ratio of medians %.3f; delivered fps %.2f\n",
               reference == strongest ? "HEADLINE" : "        ", kSideNames[reference], ratios.size(),
               median(ratios), quantile(ratios, 0.25), quantile(ratios, 0.75), interval.first, interval.second,
               cpuMedian[Ours] / cpuMedian[reference], median(fpsRatios));
    }
    printf("strongest reference (least CPU per captured picture written): %s\n", kSideNames[strongest]);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        fprintf(stderr, "needs an X display of 1920x1080, e.g. under xvfb-run\n");
        return 1;
    }
    const int roundCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen != QSize(kWidth, kHeight)) {
        fprintf(stderr, "the screen is %dx%d, not %dx%d\n", screen.width(), screen.height(), kWidth, kHeight);
        return 1;
    }
    if (!QFile::exists(recorderProgram())) {
        fprintf(stderr, "no recorder at %s\n", qPrintable(recorderProgram()));
        return 1;
    }
    MovingPicture picture;
    picture.show();
    runEvents(500);
    // The six orders of the three sides, in turn.
    std::array<int, kSides> order {Ours, Passthrough, ConstantRate};
    std::vector<Round> rounds;
    printf("%5s %-30s %7s %8s %6s %14s %6s\n", "round", "side", "frames", "repeated", "fps", "cpu ms/picture",
           "cores");
    for (int r = 0; r < roundCount; ++r) {
        Round round;
        for (int side : order) {
            round.sides[side] = runSide(side);
            const RunFigures& figures = round.sides[side];
            if (!figures.error.empty())
                printf("%5d %-30s failed: %s\n", r + 1, kSideNames[side], figures.error.c_str());
            else
                printf("%5d %-30s %7.0f %8.0f %6.1f %14.1f %6.2f\n", r + 1, kSideNames[side], figures.frames,
                       figures.repeated, figures.fps, figures.cpuMsPerPicture, figures.cores);
            fflush(stdout);
        }
        rounds.push_back(round);
        std::next_permutation(order.begin(), order.end());
    }
    printSummary(rounds);
    return 0;
}
