// The segment recorder: screen segments recorded and joined by the system's ffmpeg program.
#include "opencv/irecordvideo.h"

#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// How long a segment may take to complete its file after "q".
constexpr int kSegmentEndMs = 3000;
// How long a start may take to report, and a merge at quit to finish.
constexpr int kStartWaitMs = 30000;
constexpr int kMergeAtQuitMs = 60000;

QString msNow()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

void log(const QString& text)
{
    qDebug().noquote() << text;
}

// Ends a process: "q" first when asked, then the signal when it does not end in time.
void endProcess(QProcess* process, bool quitKey)
{
    // A null pointer or an ended process is a no-op, so callers pass their members without
    // checking them first.
    if (!process || process->state() == QProcess::NotRunning)
        return;
    if (quitKey) {
        // ffmpeg takes "q" on its standard input as the order to finish its file and leave.
        process->write("q");
        process->waitForBytesWritten(1000);
        if (process->waitForFinished(kSegmentEndMs))
            return;
    }
    // Reached without the key, or when "q" brought no end in time. With the key the whole call can
    // block for about seven seconds: 1000 ms for the write and twice kSegmentEndMs.
    process->kill();
    process->waitForFinished(kSegmentEndMs);
}

} // namespace

IRecordVideo* IRecordVideo::instance()
{
    // Built on the first call. The constructor hooks onto the application's aboutToQuit only when
    // the application object exists by then.
    static IRecordVideo recorder(nullptr);
    return &recorder;
}

IRecordVideo::IRecordVideo(QObject* parent)
    : QObject(parent)
{
    m_cacheFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/videocache/";
    if (QDir(m_cacheFolder).exists())
        clearVideoCache();
    else
        QDir().mkpath(m_cacheFolder);
    // ffmpeg would go on recording the screen after the program has ended.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &IRecordVideo::onQuit);
}

IRecordVideo::~IRecordVideo()
{
    // The segment gets its "q" so that its file is completed; the probe and the merge are killed
    // outright. Only the segment process has no parent, which is why it alone is deleted by hand.
    endProcess(m_segmentProcess, true);
    delete m_segmentProcess;
    endProcess(m_probeProcess, false);
    endProcess(m_mergeProcess, false);
    delete m_segmentList;
}

void IRecordVideo::setProcessEnvironment(const QProcessEnvironment& environment)
{
    m_environment = environment;
}

QString IRecordVideo::ffmpegProgram() const
{
    // The PATH searched is that of m_environment, not the program's own. An empty one must be
    // caught here, because findExecutable falls back to the system's PATH when it is given no
    // folders.
    const QStringList paths = m_environment.value("PATH").split(':', Qt::SkipEmptyParts);
    return paths.isEmpty() ? QString() : QStandardPaths::findExecutable("ffmpeg", paths);
}

// Blocks until ffmpeg runs or kStartWaitMs is over. On false the process object still belongs to
// the caller, who has to delete or keep it.
bool IRecordVideo::startFfmpeg(QProcess* process, const QStringList& arguments)
{
    const QString program = ffmpegProgram();
    if (program.isEmpty()) {
        log("ffmpeg not found on PATH: nothing is recorded");
        return false;
    }
    process->setProcessEnvironment(m_environment);
    process->start(program, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(kStartWaitMs)) {
        log("ffmpeg did not start: " + process->errorString());
        return false;
    }
    return true;
}

void IRecordVideo::clearVideoCache()
{
    QDir cache(m_cacheFolder);
    const QStringList files = cache.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : files)
        cache.remove(file);
}

// Puts back the defaults and forgets a list of segments not yet joined, so the next start begins a
// new recording. The sound source is looked up in the background: until the probe has finished,
// m_audioInput keeps its earlier value.
void IRecordVideo::initRecorder()
{
    m_recording = false;
    delete m_segmentList;
    m_segmentList = nullptr;
    m_frameRate = 15;
    m_x = 0;
    m_y = 0;
    m_width = 640;
    m_height = 480;
    m_videoGrabber = "gdigrab";
    m_videoCodec = "libx264";
    m_output = msNow() + ".avi";

    // Sound only when the sound server lists a source.
    if (m_probeProcess) {
        // Waiting for the old probe's end can run its finished handler, which uses m_deviceText
        // and sets m_probeFinished. Both are therefore reset only after this.
        endProcess(m_probeProcess, false);
        delete m_probeProcess;
    }
    m_deviceText.clear();
    m_probeFinished = false;
    m_probeProcess = new QProcess(this);
    m_probeProcess->setProcessChannelMode(QProcess::MergedChannels);
    QProcess* probe = m_probeProcess;
    connect(probe, &QProcess::readyReadStandardOutput, this, [this, probe] {
        QByteArray text = probe->readAllStandardOutput();
        // Each chunk is cut at its first zero byte: "ab\0cd" adds just "ab".
        const int zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        m_deviceText += QString::fromUtf8(text);
    });
    connect(probe, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, [this] {
        takeSourceList(m_deviceText);
        m_probeFinished = true;
    });
    // A process that fails to start emits no finished signal, so the flag is set here and the
    // sound settings stay as they were.
    if (!startFfmpeg(probe, {"-hide_banner", "-sources", "pulse"}))
        m_probeFinished = true;
}

// Only whether there is a source matters, not which one: "* mic" or "  mic" counts, a heading that
// starts in the first column or a line of blanks does not. With a source the server's "default" is
// recorded, without one the empty input makes the argument builders leave sound out.
void IRecordVideo::takeSourceList(const QString& text)
{
    // One source a line, "* " before the default one and "  " before the others.
    bool listed = false;
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    for (QString line : lines) {
        line.remove('\r');
        if ((line.startsWith("* ") || line.startsWith("  ")) && !line.trimmed().isEmpty())
            listed = true;
    }
    if (listed) {
        m_audioInput = "default";
        m_audioCodec = "libmp3lame";
    } else {
        m_audioInput.clear();
        m_audioCodec.clear();
    }
}

// The process has no parent and belongs to the caller. Its error output is read as it arrives,
// which keeps it from piling up in the process's buffer.
QProcess* IRecordVideo::createRecordQProcess()
{
    QProcess* process = new QProcess();
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [](int exitCode, QProcess::ExitStatus) {
                log("成功录制临时视频");
                if (exitCode != 0)
                    log(QString("segment ended with exit code %1").arg(exitCode));
            });
    connect(process, &QProcess::readyReadStandardError, this,
            [process] { qDebug() << process->readAllStandardError(); });
    return process;
}

// Starts a recording, or goes on with a paused one by adding a segment. An existing m_segmentList
// marks the second case, and then folder and region are ignored: all segments of a recording share
// the first one's area.
void IRecordVideo::startRecordVideo(QString folder, QRect region)
{
    if (m_recording)
        return;
    // The previous segment completes its file before the next one starts.
    if (m_segmentProcess && m_segmentProcess->state() != QProcess::NotRunning
        && !m_segmentProcess->waitForFinished(kSegmentEndMs))
        log("previous segment did not end in time");

    const bool first = !m_segmentList;
    if (first) {
        // From here to the merge m_output is the target folder, ending in a slash; mergeVideo then
        // turns it into the path of the joined file.
        m_output = folder.endsWith('/') ? folder : folder + '/';
        m_x = region.left();
        m_y = region.top();
        // QRect's right and bottom edges are inclusive, hence the + 1. Odd sizes grow by one, as
        // video with halved colour planes needs even ones: left 10 and right 650 give 641, then
        // 642.
        m_width = region.right() - region.left() + 1;
        m_height = region.bottom() - region.top() + 1;
        if (m_width % 2)
            ++m_width;
        if (m_height % 2)
            ++m_height;
        // Moved back onto the primary screen, its size kept.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The logical size times the pixel ratio gives device pixels, the unit the region is
            // compared in. On a screen 2400 pixels wide, x 2000 with width 642 would end at 2642,
            // so x becomes 1758.
            const QSize size = screen->geometry().size() * screen->devicePixelRatio();
            if (m_x + m_width > size.width())
                m_x = size.width() - m_width;
            if (m_y + m_height > size.height())
                m_y = size.height() - m_height;
        }
        // A region larger than the screen has just been given a negative start, and one may also
        // come in with the region.
        m_x = qMax(0, m_x);
        m_y = qMax(0, m_y);

        m_segmentList = new QFile(m_cacheFolder + msNow() + ".txt");
        if (!m_segmentList->open(QIODevice::ReadWrite | QIODevice::Text)) {
            log("RecordVideo cache file open error");
            delete m_segmentList;
            m_segmentList = nullptr;
            m_recording = false;
            return;
        }
    }

    const QString segment = msNow() + ".avi";
    // Deleting a QProcess that still runs kills it, which ends a previous segment that outlasted
    // the wait above.
    delete m_segmentProcess;
    m_segmentProcess = createRecordQProcess();
    const QStringList arguments = linuxRecordArguments(segment);
    log(arguments.join(' '));
    // The segment enters the list only after ffmpeg has started. When a resume fails, the list
    // stays, and stopRecordVideo can still join the earlier segments.
    if (!startFfmpeg(m_segmentProcess, arguments)) {
        // Nothing recorded: a first start leaves no recording behind.
        if (first) {
            m_segmentList->remove();
            delete m_segmentList;
            m_segmentList = nullptr;
        }
        m_recording = false;
        return;
    }
    m_recording = true;
    QTextStream stream(m_segmentList);
    // One line in the concat format, such as file '1700000000000.avi'. The bare name is enough
    // because ffmpeg resolves it against the list's own folder, which is also the segments'
    // folder.
    stream << "file" << " '" << segment << "'" << "\n";
    stream.flush();
}

// Asks the segment to end without waiting for it; the next start or stop does the waiting. The
// list stays open, and that is what makes the recording resumable.
void IRecordVideo::pauseRecordVideo()
{
    if (!m_recording)
        return;
    if (m_segmentProcess) {
        m_segmentProcess->write("q");
        m_segmentProcess->waitForBytesWritten(1000);
    }
    m_recording = false;
}

// Works on a running and on a paused recording, whose last segment may still be completing its
// file. If the segment does not end in time, the list and m_recording stay untouched and nothing
// is joined, so a later call can try again.
void IRecordVideo::stopRecordVideo()
{
    if (!m_recording && !m_segmentList)
        return;
    const QProcess::ProcessState state = m_segmentProcess ? m_segmentProcess->state() : QProcess::NotRunning;
    qDebug() << state;
    if (state != QProcess::NotRunning) {
        m_segmentProcess->write("q");
        m_segmentProcess->waitForBytesWritten(1000);
        if (!m_segmentProcess->waitForFinished(kSegmentEndMs)) {
            qDebug() << m_segmentProcess->error();
            log("waitForFinished error");
            return;
        }
    }
    m_recording = false;
    mergeVideo();
}

// "-c copy" joins the segments without encoding them again, which relies on their having the same
// format. "-safe 0" lifts concat's limits on file names.
QStringList IRecordVideo::mergeArguments(const QString& listFile, const QString& output)
{
    // "-xerror": a segment that cannot be read fails the merge (ffmpeg would end well without it).
    return {"-xerror", "-f", "concat", "-safe", "0", "-i", listFile, "-c", "copy", output};
}

void IRecordVideo::mergeVideo()
{
    if (!m_segmentList)
        return;
    const QString folder = m_output;
    const QString stem = msNow();
    // Written under a hidden name; the joined file takes its name once ffmpeg reported success.
    const QString temp = QString("%1.%2.%3.part.avi").arg(folder, stem).arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    // ffmpeg asks before it overwrites a file, and its input is closed below, so the name must be
    // free.
    QFile::remove(temp);
    m_output = folder + stem + ".avi";
    const QStringList arguments = mergeArguments(m_segmentList->fileName(), temp);
    // Closed before ffmpeg reads it. Clearing the pointer lets a new recording start while this
    // one is still being joined; the list file itself stays in the cache folder.
    m_segmentList->close();
    delete m_segmentList;
    m_segmentList = nullptr;

    QProcess* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // The handler keeps its own copies of the names, since a new recording may change m_output
    // before the merge ends.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process, temp, folder, stem](int exitCode, QProcess::ExitStatus status) {
                // A later merge may already have taken the member's place; its pointer must not be
                // cleared.
                if (m_mergeProcess == process)
                    m_mergeProcess = nullptr;
                // Not a plain delete: this runs inside a signal of that same process.
                process->deleteLater();
                const QByteArray output = process->readAll();
                // A crash, an error code and an empty result all count as failure; a file that
                // does not exist has size 0 too.
                if (status != QProcess::NormalExit || exitCode != 0 || QFileInfo(temp).size() <= 0) {
                    log(QString("merge failed (exit code %1): %2").arg(exitCode).arg(QString::fromUtf8(output)));
                    QFile::remove(temp);
                    return;
                }
                const WholeFileResult result = publishWholeFile(temp, folder, stem, ".avi");
                if (!result.ok()) {
                    log("merge failed: " + result.error);
                    return;
                }
                m_output = result.path;
                log("成功合成视频" + result.path);
                emit sgRecordVideo(result.path);
            });
    if (!startFfmpeg(process, arguments)) {
        delete process;
        return;
    }
    // ffmpeg asks nothing: a question would read the end of its input.
    process->closeWriteChannel();
    m_mergeProcess = process;
}

// Joins what was recorded if the segment ends on "q"; otherwise the list is dropped without a
// merge. A merge under way is not waited for.
void IRecordVideo::releaseRecorder()
{
    stopRecordVideo();
    // A segment that did not end on "q" is ended here.
    endProcess(m_segmentProcess, false);
    m_recording = false;
    delete m_segmentList;
    m_segmentList = nullptr;
    delete m_segmentProcess;
    m_segmentProcess = nullptr;
}

void IRecordVideo::onQuit()
{
    // The recording in progress is ended and joined; nothing is left running.
    stopRecordVideo();
    // The finished handler runs within this wait, so the joined file gets its final name before
    // the program ends. A merge that takes longer than kMergeAtQuitMs is killed.
    if (m_mergeProcess && !m_mergeProcess->waitForFinished(kMergeAtQuitMs))
        endProcess(m_mergeProcess, false);
    endProcess(m_segmentProcess, false);
    endProcess(m_probeProcess, false);
}

// ffmpeg applies options to the next input or output named after them, so size and offsets must
// stand before "-i desktop", and the codec settings before the output file.
QStringList IRecordVideo::windowsRecordArguments(const QString& segment)
{
    QStringList arguments;
    arguments << "-video_size" << QString("%1x%2").arg(m_width).arg(m_height);
    arguments << "-offset_x" << QString::number(m_x) << "-offset_y" << QString::number(m_y);
    arguments << "-f" << m_videoGrabber << "-i" << "desktop";
    if (!m_audioInput.isEmpty())
        arguments << "-f" << "dshow" << "-i" << m_audioInput << "-acodec" << m_audioCodec;
    arguments << "-pix_fmt" << "yuv420p" << "-vcodec" << m_videoCodec << "-framerate" << QString::number(m_frameRate);
    arguments << "-q" << "10" << "-ar" << "44100" << "-ac" << "2";
    arguments << "-tune" << "zerolatency" << "-preset" << "ultrafast" << "-bufsize" << "1024M";
    arguments << "-f" << "avi" << m_cacheFolder + segment;
    return arguments;
}

// An area of 642x480 at 1758,0 and 15 frames a second becomes "-f x11grab -s 642x480 -r 15 -i
// :0.0+1758,0" on display :0.0. The output format follows from the segment's .avi ending.
QStringList IRecordVideo::linuxRecordArguments(const QString& segment)
{
    QStringList arguments;
    if (!m_audioInput.isEmpty())
        arguments << "-f" << "pulse" << "-ac" << "1" << "-i" << m_audioInput;
    QString display = m_environment.value("DISPLAY");
    if (display.isEmpty())
        display = ":0.0";
    arguments << "-f" << "x11grab" << "-s" << QString("%1x%2").arg(m_width).arg(m_height) << "-r"
              << QString::number(m_frameRate) << "-i" << QString("%1+%2,%3").arg(display).arg(m_x).arg(m_y);
    arguments << m_cacheFolder + segment;
    return arguments;
}

// The area is cut out by the crop filter, in the order width, height, x, y, since the input
// arguments carry no size or offset.
QStringList IRecordVideo::macRecordArguments(const QString& segment)
{
    return {"-f", "avfoundation", "-i", m_videoGrabber + ":" + m_audioInput, "-vcodec", "libx264", "-preset",
            "ultrafast", "-acodec", "libmp3lame", "-ar", "44100", "-f", "flv", "-vf",
            QString("crop=%1:%2:%3:%4").arg(m_width).arg(m_height).arg(m_x).arg(m_y), m_cacheFolder + segment};
}
