// The screen recorder Kinoscribe recording the whole 1920 x 1080 screen at 20 fps, beside the
// reference: the ffmpeg command-line tool grabbing the same display (x11grab, same region, 20 fps,
// mouse drawn) into libx264 with the same encoder settings (the option strings in the two programs
// are the same) and the same container (MP4). While either runs, a full-screen window of this
// program repaints a moving picture 20 times a second, so the encoder has real work; its painting
// is this process's CPU, not the recorder's.
//
// What is counted: the process CPU (user + system, all threads, from the program's start to its
// end, via the children's rusage) per captured picture written. Frames are counted in the written
// file with ffprobe; the pictures repeated into slots the capture missed are taken off: ffmpeg's
// "dup" count, and ours from the recorder's log ("finished: ... of them repeated R", printed under
// its row with what became of its slots). The reference runs two ways: as ffmpeg runs by default
// (constant rate: it duplicates the last picture into every slot without a new one) and with
// -fps_mode passthrough (only captured pictures). The headline is against whichever of the two
// spends less CPU per captured picture over all rounds: the strongest fair reference. ffmpeg is
// stopped as a user stops it ("q") kRecordSeconds after its first progress line, Kinoscribe by
// its stop command kRecordSeconds after its first frame.
//
// Interleaving: the runs go in rounds of one run of each side; the order within a round goes
// through every order in turn, so each side goes first, second and last equally often, and
// neighbouring runs share the load. The ratio of ours to a reference is taken within each round,
// and the summary gives the median of those ratios with its interquartile range and a bootstrap
// 95 % interval of the median; the median ratio clear of the noise is the one whose interval lies
// on one side of the goal. "slots filled": runs whose file has a picture in every 20 fps slot of
// its length; "by captures": every one of them a captured picture, none repeated.
//
// Per run: slots (the file's length at 20 fps), frames (in the file), repeated, captured, fps of
// the file, cpu ms per captured picture, cores (CPU seconds per wall second), load (the machine's
// load average as the run started). Each run lasts kRecordSeconds of recording plus its program's
// start and end.
//
// Run (one line): KINOSCRIBE_BENCH_CORES=4,5 flock /work/bench.lock taskset -c 0-3 xvfb-run -a
//          -s "-screen 0 1920x1080x24" build/bench/bench_kinoscribe [rounds, default 12]
// KINOSCRIBE_BENCH_CORES pins the recorder and the reference (not Xvfb, not the painting) to those
// cores with taskset. KINOSCRIBE_BENCH_PROGRAM names another recorder binary to measure;
// KINOSCRIBE_BENCH_BEFORE adds an earlier recorder binary as a fourth side (a before and after).
//
// Measured December 18 on the shared machine (lscpu: AMD EPYC, 8 CPUs, one thread per core, a
// virtual machine), Release, recorders on cores 4,5, Xvfb and the painting on 0-3; other
// developers' builds and tests ran meanwhile on every core. "before" is the recorder as it was
// (x11grab's own pacing, the nearest slot, the encoding threads nice +5, conversion on the capture
// thread, a second of converted pictures queued). CPU per captured picture, ms: median [IQR]
// (range); ours / ffmpeg: median of the round ratios [IQR], bootstrap 95 % interval.
//   load 2.5-10, 8 rounds: ours 48.2 [47.3-48.9] (46.2-50.2), ffmpeg captured only 47.8 [47.6-48.5]
//     (47.5-51.3, the strongest), constant rate 48.9, before 48.1. Ours / captured only 1.004
//     [0.978-1.029], 0.970-1.031; / constant rate 0.986 [0.979-1.009]; / before 1.007. Every side
//     filled every slot of every run (154-172 slots) with captured pictures (ffmpeg's constant
//     rate repeated 1-2 in 6 runs); ours repeated none.
//   load 14-25, 12 spinning shells on all cores besides the other work, 5 rounds: no side gets the
//     core a 1080p recording at 20 fps needs (cores 0.17-0.61), so none fills every slot with
//     captured pictures. Ours captured 86-115 pictures in 156-168 slots (11.4 fps median, the
//     capture thread at its slots, the encoder behind: 38-70 slots skipped, 3-22 passed by late
//     captures), ffmpeg captured only 50-95 (8.9 fps), before 55-76 (7.5 fps); ffmpeg's constant
//     rate fills every slot with 115-149 copies a run (6-45 captured, 113-565 ms per captured
//     picture). Ours 45.4 [44.8-45.7] (44.6-46.0), captured only 44.0 [43.7-45.7] (41.5-47.0):
//     1.037 [0.993-1.054], 0.954-1.074.
//   load 23-31, 16 spinning shells on the cores besides 4,5 and the other work, 5 rounds: the same
//     picture; ours captured 79-132 (12.1 fps), captured only 40-74 (7.0 fps), before 57-86
//     (8.2 fps). Ours 47.5 [47.1-48.1], captured only 47.0 [46.0-47.6]: 0.998 [0.981-1.023],
//     0.944-1.149.
//   MP4 in fragments (one cut a second, so that a full disk or a kill keeps what was written),
//     load 6.6-14.5, 8 rounds, "before" the recorder writing one MP4 at the end: ours 42.6
//     [41.9-46.2] (40.9-51.4), before 41.6 [40.6-45.9] (38.6-53.3), captured only 42.8 [42.0-43.7];
//     ours / before 1.020 [0.975-1.075], 0.964-1.086 (no cost the noise shows); / captured only
//     1.022 [1.002-1.129], 0.996-1.144.
//   Where the recorders get the core they need, every slot is filled (load 2.5-10 above); the
//   starved figures depend on this machine's scheduler and load and may not reproduce elsewhere.
//   The x264 option strings the two write into their files are the same.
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
#include <cmath>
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
    // Captured pictures in the file: frames less the repeated ones.
    double captured = 0;
    // 20 fps slots of the file's length.
    double periods = 0;
    double fps = 0;
    double cpuMsPerPicture = 0;
    double cores = 0;
    std::string error;
    // The recorder's own account of its slots, from its log.
    std::string slotReport;
};

RunFigures figuresOf(double cpu, double wall, const QString& path, int repeated)
{
    RunFigures figures;
    const VideoLength length = probe(path);
    if (length.seconds <= 0 || length.frames <= 0) {
        figures.error = "no video written";
        return figures;
    }
    figures.frames = length.frames;
    figures.repeated = repeated;
    figures.captured = length.frames - repeated;
    figures.periods = std::round(length.seconds * kFps);
    figures.fps = length.frames / length.seconds;
    figures.cpuMsPerPicture = cpu * 1000 / std::max(1.0, figures.captured);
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

// An earlier recorder to run beside, round by round; empty for none.
QString earlierProgram()
{
    return qEnvironmentVariable("KINOSCRIBE_BENCH_BEFORE");
}

// The recorder's account of its slots, its log line "finished: ... N frames written, of them
// repeated R"; empty when the line is missing (an older recorder).
QByteArray recorderSlotReport(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = log.readAll();
    const int at = text.lastIndexOf("finished: ");
    return at < 0 ? QByteArray() : text.mid(at + 10).split('\n').value(0);
}

// The pictures repeated into slots the capture missed, from the recorder's account; 0 without it.
int repeatedIn(const QByteArray& report)
{
    const QByteArray key("of them repeated ");
    const int at = report.lastIndexOf(key);
    if (at < 0)
        return 0;
    int end = at + key.size();
    while (end < report.size() && report.at(end) >= '0' && report.at(end) <= '9')
        ++end;
    return report.mid(at + key.size(), end - at - key.size()).toInt();
}

// Kinoscribe under a control server of the bench's own: started, "2" awaited, stopped after
// kRecordSeconds with the stop command, exit awaited.
RunFigures runKinoscribe(const QString& program)
{
    RunFigures failed;
    const QString path = workDir().filePath("kinoscribe.mp4");
    QFile::remove(path);
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QProcess recorder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KINOSCRIBE_PORT", QString::number(server.serverPort()));
    // The log beside the file names the pictures repeated into missed slots.
    env.insert("KINOSCRIBE_LOG", "1");
    QFile::remove(path + ".log");
    recorder.setProcessEnvironment(env);
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    startPinned(recorder, program,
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
    const QByteArray report = recorderSlotReport(path + ".log");
    RunFigures figures = figuresOf(childrenCpuSeconds() - cpuBefore, wallSeconds, path, repeatedIn(report));
    figures.slotReport = report.toStdString();
    return figures;
}

// The ffmpeg command line with the same capture and encoder settings, stopped as a user stops it
// ("q") kRecordSeconds after its first progress line, as Kinoscribe is stopped kRecordSeconds
// after its first frame; passthrough keeps only the captured pictures instead of filling the
// constant rate with copies. (An output time limit would cut the file after ffmpeg had counted
// copies it then did not write, so its count of copies would not match the file.)
RunFigures runFfmpeg(bool passthrough)
{
    RunFigures failed;
    const QString path = workDir().filePath("reference.mp4");
    QFile::remove(path);
    const QString bitRate = QString::number(kWidth * kHeight);
    QStringList arguments {"-v", "error", "-stats", "-y", "-f", "x11grab", "-framerate",
                           QString::number(kFps), "-video_size", QString("%1x%2").arg(kWidth).arg(kHeight),
                           "-draw_mouse", "1", "-i", display() + "+0,0", "-c:v", "libx264", "-preset",
                           "superfast", "-tune", "zerolatency", "-profile:v", "main", "-b:v", bitRate, "-g",
                           "100", "-keyint_min", "25", "-bf", "0", "-b_qfactor", "1", "-qmin", "10", "-qmax",
                           "51", "-refs", "3", "-subq", "7", "-trellis", "1", "-weightp", "2", "-mixed-refs",
                           "1", "-pix_fmt", "yuv420p"};
    if (passthrough)
        arguments << "-fps_mode" << "passthrough";
    arguments << path;
    QProcess ffmpeg;
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    startPinned(ffmpeg, "ffmpeg", arguments);
    QByteArray stats;
    QElapsedTimer waiting;
    waiting.start();
    while (ffmpeg.state() != QProcess::NotRunning && !stats.contains("frame=") && waiting.elapsed() < 20000) {
        runEvents(20);
        stats += ffmpeg.readAllStandardError();
    }
    runEvents(kRecordSeconds * 1000);
    ffmpeg.write("q");
    while (ffmpeg.state() != QProcess::NotRunning)
        runEvents(50);
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    stats += ffmpeg.readAllStandardError();
    if (ffmpeg.exitCode() != 0) {
        failed.error = stats.right(300).toStdString();
        return failed;
    }
    return figuresOf(childrenCpuSeconds() - cpuBefore, wallSeconds, path, repeatedFrames(stats));
}

enum Side { Ours, Passthrough, ConstantRate, Before, kSides };
const char* const kSideNames[kSides] = {"Kinoscribe", "ffmpeg, captured frames only", "ffmpeg, constant rate",
                                        "Kinoscribe before"};

// The sides that run: the earlier recorder only when named.
std::vector<int> activeSides()
{
    std::vector<int> sides {Ours, Passthrough, ConstantRate};
    if (!earlierProgram().isEmpty())
        sides.push_back(Before);
    return sides;
}

RunFigures runSide(int side)
{
    if (side == Ours)
        return runKinoscribe(recorderProgram());
    if (side == Before)
        return runKinoscribe(earlierProgram());
    return runFfmpeg(side == Passthrough);
}

// The machine's load average over the last minute.
double loadAverage()
{
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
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
    for (int side : activeSides()) {
        if (!round.sides[side].error.empty())
            return false;
    }
    return true;
}

// Each side's figures over the rounds, and ours against each reference round by round.
void printSummary(const std::vector<Round>& rounds)
{
    printf("\n%-30s %4s %16s %26s %16s %6s %12s %12s\n", "side", "runs", "fps median", "cpu ms/picture median [IQR]",
           "range", "cores", "slots filled", "by captures");
    std::array<double, kSides> cpuMedian {};
    for (int side : activeSides()) {
        std::vector<double> cpu, fps, cores;
        // Runs whose file has a picture in every 20 fps slot (one short of the rounded length
        // allowed), and those where each of them is a captured one.
        int filled = 0;
        int byCaptures = 0;
        for (const Round& round : rounds) {
            if (!complete(round))
                continue;
            const RunFigures& figures = round.sides[side];
            cpu.push_back(figures.cpuMsPerPicture);
            fps.push_back(figures.fps);
            cores.push_back(figures.cores);
            filled += figures.frames >= figures.periods - 1 ? 1 : 0;
            byCaptures += figures.captured >= figures.periods - 1 ? 1 : 0;
        }
        cpuMedian[side] = median(cpu);
        printf("%-30s %4zu %16.1f %12.1f [%5.1f-%5.1f] %7.1f-%5.1f %6.2f %7d of %zu %7d of %zu\n", kSideNames[side],
               cpu.size(), median(fps), median(cpu), quantile(cpu, 0.25), quantile(cpu, 0.75), quantile(cpu, 0),
               quantile(cpu, 1), median(cores), filled, cpu.size(), byCaptures, cpu.size());
    }
    const int strongest = cpuMedian[Passthrough] <= cpuMedian[ConstantRate] ? Passthrough : ConstantRate;
    std::vector<int> references {Passthrough, ConstantRate};
    if (!earlierProgram().isEmpty())
        references.push_back(Before);
    for (int reference : references) {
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
    // Every order of the sides, in turn.
    std::vector<int> order = activeSides();
    std::vector<Round> rounds;
    printf("%5s %-30s %6s %7s %8s %8s %6s %14s %6s %5s\n", "round", "side", "slots", "frames", "repeated",
           "captured", "fps", "cpu ms/picture", "cores", "load");
    for (int r = 0; r < roundCount; ++r) {
        Round round;
        for (int side : order) {
            const double load = loadAverage();
            round.sides[side] = runSide(side);
            const RunFigures& figures = round.sides[side];
            if (!figures.error.empty())
                printf("%5d %-30s failed: %s\n", r + 1, kSideNames[side], figures.error.c_str());
            else
                printf("%5d %-30s %6.0f %7.0f %8.0f %8.0f %6.1f %14.1f %6.2f %5.1f\n", r + 1, kSideNames[side],
                       figures.periods, figures.frames, figures.repeated, figures.captured, figures.fps,
                       figures.cpuMsPerPicture, figures.cores, load);
            if (!figures.slotReport.empty())
                printf("%5s %s\n", "", figures.slotReport.c_str());
            fflush(stdout);
        }
        rounds.push_back(round);
        std::next_permutation(order.begin(), order.end());
    }
    printSummary(rounds);
    return 0;
}
