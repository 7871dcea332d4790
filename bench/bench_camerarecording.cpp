// A 4K camera at 60 fps shown live, alone and beside a screen recording, on the cores the whole
// run is given (taskset: the X server, this process and the recorder share them). The figure
// that matters is how punctually the camera's frames are read: a read that comes more than a
// frame period after its frame was due loses that frame (a real camera drops it), so the goal is
// no late read with the camera alone and at most 1 in 1000 while a recording runs.
//
// Ours: the main window with a synthetic USB camera (the same camera thread as a real one) of
// 3840 x 2160 at 60 fps, and for the recording the program's own path (the control server
// starting the recorder Kinoscribe on the whole 1920 x 1080 screen at 20 fps).
// The reference: the same synthetic camera read by a plain loop on a thread of its own (read,
// shrink to the painted size: halved exactly, the rest bilinear; convert to 32 bits; hand the
// newest over), a plain window that paints it unscaled, and for the recording the ffmpeg command line grabbing the same screen with
// the recorder's encoder settings (x11grab, libx264 superfast, 20 fps, MP4), at default priority,
// as a user would run the two side by side.
//
// Per run: frames read per second, late reads (count, per 1000 reads, the worst delay), distinct
// pictures painted per second and pictures the screen skipped, the share of the given cores left
// idle (from /proc/stat), and for a recording the pictures its file holds per second of it.
//
// The four cases run in rounds, each round starting with the next case, so each side meets the
// same load from the machine's other work; the end gives each case's median and range.
//
// Run: taskset -c 6,7 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_camerarecording
//          [--rounds N (5)] [--seconds S (30)] [--cases ours,ref,ours+rec,ref+rec]
// (the recorder is build/bin/Kinoscribe/Kinoscribe; ffprobe and ffmpeg from the system). As root,
// run it through `setpriv --bounding-set=-sys_nice --inh-caps=-sys_nice` to see what a normal
// user gets: without that privilege (and with RLIMIT_NICE 0) the camera thread cannot raise its
// priority.
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM, taskset -c 6,7, Release, the
// recorder at the program's priority less two steps and its encoder without a nice of its own;
// the other six cores running builds, tests and other benchmarks. Five rounds of 30 s each; per
// case the range over the rounds:
// Without the privilege to raise priorities (setpriv as above), load average 7 rising to 20:
//                 read fps      late reads (per 1000)   shown fps   recording fps
//   ours          59.97-60.02   0-1 (0-0.56)            59.9        -
//   reference     58.66-59.97   1-38 (0.55-21)          58.7-60.0   -
//   ours + rec    59.94-60.03   0-1 (0-0.56)            46.4-54.6   20.0
//   ref + rec     53.78-57.84   56-152 (32-95)          53.8-57.8   20.0
// (one late read alone in one round of five, 26 ms late, at load 19.)
// As root (the camera thread raised three steps), load average 3 rising to 7:
//   ours          60.00-60.04   0                       59.2-60.0   -
//   reference     58.73-59.95   1-34 (0.55-19)          58.7-59.9   -
//   ours + rec    59.99-60.01   0                       48.3-55.2   20.0
//   ref + rec     55.29-57.47   61-112 (35-68)          55.3-57.4   20.0
// Earlier the same day, with the recorder's encoder five nice steps down inside the recorder and
// the bench's session at autogroup nice -10, no privilege, load 24 falling to 9: ours 0 late in
// all five rounds, ours + rec 0-2 late (0-1.1), recording 18.2-20.0 fps.
// An earlier run of the same cases at load 27-36 (the screen pictures' worker then holding three
// frame buffers, 25 MB more): ours 0-1 late (0-0.55), ours + rec 0-2 late (0-1.1), recording
// 19.88-20.00 fps; the reference 9-69 late alone (4.9-40), 63-265 while recording (36-186).
// With the privilege (root), three rounds at load 27: ours 0-1 late (0-0.55), ours + rec 0 late,
// recording 19.94-20.00 fps.
// The program before its camera thread only read (it shrank and converted each picture itself,
// the window scaled it again, the recorder ran at the program's priority), five rounds at load
// 27-36: ours 57.2-59.7 fps read, 9-69 late (5.0-40); ours + rec 50.1-56.7 fps read, 80-225 late
// (47-150), recording 19.94-20.00 fps.
// Tried and left: the recorder five nice steps down with the screen pictures' worker two: 0-9
// late reads while recording but the recording fell to 10.9-19.6 fps on the full cores.
// The screen skips pictures while recording (up to 42 % in a busy stretch): its worker yields
// to the reads and the recording when the cores are full. Another machine kind (or an idle
// machine, where the cores have room) will give other shares; the late reads left here are
// waits behind other sessions' work on the same cores.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#include "board/iboard.h"
#include "board/ipixmapitem.h"
#include "camera/latestframe.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "iapplication.h"
#include "mainframe.h"
#include "medianreporter.h"
#include "platform/activecameraprovider.h"
#include "platform/framecapture.h"
#include "platform/syntheticcameras.h"
#include "programbench.h"
#include "service/settingsvalues.h"

namespace {

constexpr int kCameraWidth = 3840;
constexpr int kCameraHeight = 2160;
constexpr int kCameraFps = 60;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kRecordFps = 20;
constexpr int kWarmUpMs = 2000;
constexpr int kStartLimitMs = 30000;
const QString kDevicePath = QStringLiteral("synthetic:0");

void serveEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Predicate>
bool serveEventsUntil(int limitMs, Predicate done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        serveEventsFor(20);
    return done();
}

// Busy and idle jiffies of the CPUs this process may run on.
struct CpuTimes
{
    unsigned long long idle = 0;
    unsigned long long total = 0;
};

CpuTimes cpuTimes()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    CpuTimes times;
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return times;
    for (const QByteArray& line : stat.readAll().split('\n')) {
        if (!line.startsWith("cpu") || line.startsWith("cpu "))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        const int cpu = fields.value(0).mid(3).toInt();
        if (fields.size() < 9 || !CPU_ISSET(cpu, &allowed))
            continue;
        unsigned long long sum = 0;
        for (int i = 1; i < 9; ++i)
            sum += fields[i].toULongLong();
        times.idle += fields[4].toULongLong() + fields[5].toULongLong();  // idle + iowait
        times.total += sum;
    }
    return times;
}

// The frame number a synthetic frame carries in its corner, read from a picture shrunk by
// `scale` (any factor, not only whole ones).
bool frameNumber(const QImage& image, double scale, int* number)
{
    if (image.isNull() || image.width() < int(270 * scale) || image.height() < int(12 * scale))
        return false;
    quint32 bits = 0;
    for (int i = 0; i < 32; ++i)
        bits = (bits << 1) | (qGray(image.pixel(int((8 + i * 8) * scale), int(8 * scale))) > 127 ? 1u : 0u);
    *number = int(bits >> 8);
    return true;
}

// Distinct camera frames painted while measuring.
struct PaintCount
{
    bool measuring = false;
    long long seen = 0;
    long long painted = 0;
    int last = -1;

    void onPaint(const QImage& image)
    {
        int number = -1;
        const double scale = double(image.width()) / kCameraWidth;
        if (!frameNumber(image, scale, &number))
            return;
        ++seen;
        if (!measuring || number == last)
            return;
        last = number;
        ++painted;
    }
};

PaintCount& paints()
{
    static PaintCount count;
    return count;
}

// The size the main window fits the camera picture into, as it lays out its board.
QSize pictureTarget()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, kScreenWidth, kScreenHeight);
    const int h = int(avail.height() - 40 * g_scale - 100 * g_scale);
    const int w = int(avail.width() - 200 * g_scale - 60 * g_scale);
    return QSize(int(w - 20 * g_scale), int(h - 20 * g_scale));
}

QString recorderProgram()
{
    return QCoreApplication::applicationDirPath() + "/../bin/Kinoscribe/Kinoscribe";
}

// Pictures per second of video in a file, by ffprobe; 0 when it holds none.
double videoFps(const QString& path, double* frames)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                              "stream=nb_read_packets:format=duration", "-of", "json", path});
    ffprobe.waitForFinished(60000);
    const QJsonObject root = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    const double seconds = root.value("format").toObject().value("duration").toString().toDouble();
    const QJsonArray streams = root.value("streams").toArray();
    *frames = streams.isEmpty() ? 0 : streams.first().toObject().value("nb_read_packets").toString().toDouble();
    return seconds > 0 ? *frames / seconds : 0.0;
}

// One side showing the camera, and its recording when asked.
class Side
{
public:
    virtual ~Side() = default;
    virtual bool start() = 0;
    virtual bool startRecording(const QString& path) = 0;
    // Ends the recording; the path of its file, empty on failure.
    virtual QString stopRecording() = 0;
};

class OurSide : public Side
{
public:
    bool start() override
    {
        IPixmapItem::setPaintObserver([](const QImage& image) { paints().onPaint(image); });
        m_frame = std::make_unique<MainFrame>(qobject_cast<IApplication*>(qApp));
        m_frame->InitBoardGeometry();
        return serveEventsUntil(kStartLimitMs, [] { return paints().seen > 0; });
    }

    bool startRecording(const QString& path) override
    {
        IFFmpegApi* api = IFFmpegApi::instance();
        ITcpServer* server = api->controlServer();
        if (!server)
            return false;
        server->setProgramPath(recorderProgram());
        m_started = m_ended = false;
        QObject::connect(server, &ITcpServer::recordMessage, &m_context, [this](int code) {
            if (code == RecordingStarted)
                m_started = true;
            else if (code == RecordingWritten || code == RecordingFailed || code == RecordingLost)
                m_ended = true;
        });
        // The external recorder's start answers false; its outcome comes as a message.
        api->startRecord(QFileInfo(path).absolutePath(), QRect(0, 0, kScreenWidth, kScreenHeight));
        return serveEventsUntil(kStartLimitMs, [this] { return m_started || m_ended; }) && m_started;
    }

    QString stopRecording() override
    {
        IFFmpegApi* api = IFFmpegApi::instance();
        const QString file = api->fileName();
        api->stopRecord();
        serveEventsUntil(kStartLimitMs, [this] { return m_ended; });
        QObject::disconnect(api->controlServer(), nullptr, &m_context, nullptr);
        return m_ended ? file : QString();
    }

    ~OurSide() override
    {
        IPixmapItem::setPaintObserver(nullptr);
        if (m_frame) {
            m_frame->close();
            m_frame.reset();
        }
        serveEventsFor(300);
    }

private:
    std::unique_ptr<MainFrame> m_frame;
    QObject m_context;
    bool m_started = false;
    bool m_ended = false;
};

// The reference window: the newest picture painted as it comes, unscaled, where the main window
// shows its picture.
class ReferenceWidget : public QWidget
{
public:
    QImage frame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(105, 105, 105));
        if (frame.isNull())
            return;
        QRect target(QPoint(0, 0), frame.size());
        target.moveCenter(rect().center());
        painter.drawImage(target.topLeft(), frame);
        paints().onPaint(frame);
    }
};

class ReferenceSide : public Side
{
public:
    bool start() override
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_widget.setGeometry(screen->availableGeometry());
        m_widget.showMaximized();
        QObject::connect(&m_latest, &LatestFrame::delivered, &m_widget, [this](const QImage& image) {
            m_widget.frame = image;
            m_widget.update();
        });
        m_capture = std::shared_ptr<IFrameCapture>(cameraProvider()->openCapture(0));
        if (!m_capture || !m_capture->isOpened())
            return false;
        const QSize shown = QSize(kCameraWidth, kCameraHeight).scaled(pictureTarget(), Qt::KeepAspectRatio);
        m_worker = std::thread([this, shown] {
            cv::setNumThreads(1);
            cv::Mat frame;
            cv::Mat reduced;
            std::vector<QImage> pool;
            // At its best: halved exactly (each pixel the mean of a block), the rest bilinear;
            // OpenCV's area filter for the whole way takes ten times as long.
            const int factor = std::max(1, std::min(kCameraWidth / shown.width(), kCameraHeight / shown.height()));
            cv::Mat halved;
            while (!m_stop && m_capture->read(frame)) {
                const cv::Mat* source = &frame;
                if (factor > 1) {
                    cv::resize(frame, halved, cv::Size(kCameraWidth / factor, kCameraHeight / factor), 0, 0,
                               cv::INTER_AREA);
                    source = &halved;
                }
                cv::resize(*source, reduced, cv::Size(shown.width(), shown.height()), 0, 0, cv::INTER_LINEAR);
                QImage* image = nullptr;
                for (QImage& kept : pool) {
                    if (kept.isDetached()) {
                        image = &kept;
                        break;
                    }
                }
                if (!image) {
                    if (pool.size() >= 3)
                        pool.erase(pool.begin());
                    pool.emplace_back(shown, QImage::Format_RGB32);
                    image = &pool.back();
                }
                cv::Mat target(image->height(), image->width(), CV_8UC4, image->bits(), size_t(image->bytesPerLine()));
                cv::cvtColor(reduced, target, cv::COLOR_BGR2BGRA);
                m_latest.put(*image);
            }
        });
        return serveEventsUntil(kStartLimitMs, [] { return paints().seen > 0; });
    }

    bool startRecording(const QString& path) override
    {
        m_path = path;
        // The same capture and encoder settings as the recorder's, until told to stop ("q").
        const QString bitRate = QString::number(kScreenWidth * kScreenHeight);
        const QStringList arguments{
            "-v", "error", "-y", "-f", "x11grab", "-framerate", QString::number(kRecordFps), "-video_size",
            QString("%1x%2").arg(kScreenWidth).arg(kScreenHeight), "-draw_mouse", "1", "-i",
            qEnvironmentVariable("DISPLAY") + "+0,0", "-c:v", "libx264", "-preset", "superfast", "-tune",
            "zerolatency", "-profile:v", "main", "-b:v", bitRate, "-g", "100", "-keyint_min", "25", "-bf", "0",
            "-b_qfactor", "1", "-qmin", "10", "-qmax", "51", "-refs", "3", "-subq", "7", "-trellis", "1",
            "-weightp", "2", "-mixed-refs", "1", "-pix_fmt", "yuv420p", "-fps_mode", "passthrough", path};
        m_ffmpeg.start("ffmpeg", arguments);
        if (!m_ffmpeg.waitForStarted(kStartLimitMs))
            return false;
        // Started when the file has its header.
        return serveEventsUntil(kStartLimitMs, [path] { return QFileInfo(path).size() > 0; });
    }

    QString stopRecording() override
    {
        m_ffmpeg.write("q");
        m_ffmpeg.closeWriteChannel();
        if (!serveEventsUntil(kStartLimitMs, [this] { return m_ffmpeg.state() == QProcess::NotRunning; })) {
            m_ffmpeg.kill();
            m_ffmpeg.waitForFinished(10000);
            return QString();
        }
        return m_ffmpeg.exitCode() == 0 ? m_path : QString();
    }

    ~ReferenceSide() override
    {
        m_stop = true;
        if (m_capture)
            m_capture->interrupt();
        if (m_worker.joinable())
            m_worker.join();
        if (m_capture)
            m_capture->release();
        QCoreApplication::removePostedEvents(&m_widget);
        QCoreApplication::removePostedEvents(&m_latest);
        m_latest.clear();
        m_widget.hide();
        serveEventsFor(300);
    }

private:
    ReferenceWidget m_widget;
    LatestFrame m_latest;
    std::shared_ptr<IFrameCapture> m_capture;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    QProcess m_ffmpeg;
    QString m_path;
};

struct Figures
{
    double readFps = 0;
    double late = 0;
    double latePerThousand = 0;
    double worstLateMs = 0;
    double paintedFps = 0;
    double skippedFraction = 0;
    double idle = 0;
    double recordFps = 0;
    std::string error;
};

Figures runCase(bool ours, bool recording, int seconds, int round)
{
    Figures figures;
    paints() = PaintCount();
    std::unique_ptr<Side> side;
    if (ours)
        side = std::make_unique<OurSide>();
    else
        side = std::make_unique<ReferenceSide>();
    if (!side->start()) {
        figures.error = "no picture shown";
        return figures;
    }
    const QString path = workDir().filePath(QStringLiteral("video%1%2/rec.mp4").arg(ours ? "ours" : "ref").arg(round));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (recording && !side->startRecording(path)) {
        figures.error = "the recording did not start";
        side->stopRecording();
        return figures;
    }
    serveEventsFor(kWarmUpMs);
    resetSyntheticReadTiming();
    paints().measuring = true;
    const CpuTimes before = cpuTimes();
    QElapsedTimer wall;
    wall.start();
    serveEventsFor(seconds * 1000);
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const CpuTimes after = cpuTimes();
    paints().measuring = false;
    const SyntheticReadTiming timing = syntheticReadTiming(kDevicePath);

    figures.readFps = double(timing.reads) / elapsed;
    figures.late = double(timing.late);
    figures.latePerThousand = timing.reads > 0 ? 1000.0 * double(timing.late) / double(timing.reads) : 0;
    figures.worstLateMs = timing.worstLateMs;
    figures.paintedFps = double(paints().painted) / elapsed;
    figures.skippedFraction = timing.reads > 0 ? 1.0 - double(paints().painted) / double(timing.reads) : 0;
    const double total = double(after.total - before.total);
    figures.idle = total > 0 ? double(after.idle - before.idle) / total : 0;
    if (recording) {
        const QString file = side->stopRecording();
        double frames = 0;
        figures.recordFps = file.isEmpty() ? 0 : videoFps(file, &frames);
        if (file.isEmpty())
            figures.error = "the recording was not written";
    }
    return figures;
}

} // namespace

// The program's log lines stay out of the table.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    const QString home = workDir().path();
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(var, QFile::encodeName(home + QLatin1Char('/') + QLatin1String(var)));
    int rounds = 5;
    int seconds = 30;
    QStringList wanted{"ours", "ref", "ours+rec", "ref+rec"};
    for (int i = 1; i + 1 < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--rounds")
            rounds = std::max(1, atoi(argv[++i]));
        else if (arg == "--seconds")
            seconds = std::max(1, atoi(argv[++i]));
        else if (arg == "--cases")
            wanted = QString::fromLocal8Bit(argv[++i]).split(',');
    }
    IApplication app(QStringLiteral("LumadeskBenchCameraRecording"), argc, argv);
    useSyntheticCamera(QStringLiteral("cameras.txt"), QSize(kCameraWidth, kCameraHeight), kCameraFps);
    {
        // The recordings go to the bench's own folder.
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        ini.setValue("path/video", workDir().filePath(QStringLiteral("videos")));
        ini.sync();
        QDir().mkpath(workDir().filePath(QStringLiteral("videos")));
    }
    struct Case
    {
        QString name;
        bool ours;
        bool recording;
    };
    std::vector<Case> cases;
    for (const Case& c : {Case{"ours", true, false}, Case{"ref", false, false}, Case{"ours+rec", true, true},
                          Case{"ref+rec", false, true}}) {
        if (wanted.contains(c.name))
            cases.push_back(c);
    }
    std::map<QString, std::vector<Figures>> results;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::printf("camera %dx%d at %d fps, %d s a run; cores given: %d\n", kCameraWidth, kCameraHeight, kCameraFps,
                seconds, CPU_COUNT(&allowed));
    std::printf("%-9s %5s %8s %6s %8s %9s %8s %8s %6s %7s\n", "case", "round", "read_fps", "late", "late/1k",
                "worst_ms", "shown", "skipped", "idle", "rec_fps");
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case& c = cases[(k + size_t(round)) % cases.size()];
            const Figures f = runCase(c.ours, c.recording, seconds, round);
            if (!f.error.empty()) {
                std::printf("%-9s %5d   error: %s\n", qPrintable(c.name), round + 1, f.error.c_str());
                continue;
            }
            results[c.name].push_back(f);
            std::printf("%-9s %5d %8.1f %6.0f %8.2f %9.1f %8.1f %8.3f %6.2f %7.1f\n", qPrintable(c.name), round + 1,
                        f.readFps, f.late, f.latePerThousand, f.worstLateMs, f.paintedFps, f.skippedFraction, f.idle,
                        f.recordFps);
            std::fflush(stdout);
        }
    }
    std::printf("\nmedian [lowest, highest] over the rounds\n");
    for (const Case& c : cases) {
        const std::vector<Figures>& runs = results[c.name];
        if (runs.empty())
            continue;
        const auto row = [&runs](const char* what, double Figures::*field) {
            std::vector<double> v;
            for (const Figures& f : runs)
                v.push_back(f.*field);
            std::printf("  %-22s %9.2f [%.2f, %.2f]\n", what, medianOf(v), *std::min_element(v.begin(), v.end()),
                        *std::max_element(v.begin(), v.end()));
        };
        std::printf("%s (%zu runs)\n", qPrintable(c.name), runs.size());
        row("frames read per s", &Figures::readFps);
        row("late reads", &Figures::late);
        row("late reads per 1000", &Figures::latePerThousand);
        row("worst late, ms", &Figures::worstLateMs);
        row("pictures shown per s", &Figures::paintedFps);
        row("skipped by the screen", &Figures::skippedFraction);
        row("cores idle", &Figures::idle);
        if (c.recording)
            row("recording fps", &Figures::recordFps);
    }
    return 0;
}
