// The recording facade: external recorder control, the in-process recorder and time-lapse series.
#include "ffmpeg/iffmpegapi.h"

#include "ffmpeg/ipicturevynthesisvideo.h"
#include "ffmpeg/partfilerecovery.h"
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "platform/fileerror.h"
#include "service/settingsvalues.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/frame.h>
}

namespace {

// Time the recorder gets at close to finish its file and leave.
constexpr int kRecorderCloseGraceMs = 3000;

} // namespace

// A function-local static: built on the first call and destroyed at program exit, which can be
// after the application object is gone. Callers must not delete the returned pointer.
IFFmpegApi* IFFmpegApi::instance()
{
    static IFFmpegApi api;
    return &api;
}

// Because the slot is queued, m_announceClosed needs no lock: finishRecording appends to it and
// onOutputClosed takes from it in this object's thread, even if the encoder emitted the signal in
// its own.
IFFmpegApi::IFFmpegApi(QObject* parent)
    : QObject(parent)
{
    // Finished in the encoder thread, announced in ours.
    connect(&m_output, &ICAVOutputStream::sgOutputClosed, this, &IFFmpegApi::onOutputClosed, Qt::QueuedConnection);
}

IFFmpegApi::~IFFmpegApi()
{
    // A recording still running: the capture ends before the encoder finishes the file.
    if (m_input.isCapturing())
        m_input.CloseInputStream();
    // The stop request has to come before the wait: waitClosed blocks until no file is open, and a
    // running encoder loop ends only once it is asked to.
    m_output.stopEncode();
    m_output.waitClosed();
    if (!QCoreApplication::instance())
        return;
    // Capture jobs may still hold a copy of the shared sink, so it is cut off from the writer
    // before the writer is deleted.
    if (m_sink)
        m_sink->detach();
    delete m_writer;
    delete m_server;
}

bool IFFmpegApi::initRecorder()
{
    // Calling this again is harmless: the server is made once and the in-process connections are
    // unique. Clearing the flag lets results reach the user again after an earlier closeRecorder.
    m_closing = false;
    if (!g_videoPath.isEmpty()) {
        for (const RecoveredVideo& video : PartFileRecovery::recoverDeadPartFiles(g_videoPath)) {
            if (video.outcome == RecoveredVideo::Recovered)
                m_recoveredFiles << video.path;
        }
    }
    if (!m_externalRecorder)
        return initInProcess();
    if (m_server)
        return true;
    m_server = new ITcpServer();
    connect(m_server, &ITcpServer::recordMessage, this, &IFFmpegApi::relayRecorderMessage, Qt::DirectConnection);
    connect(m_server, &ITcpServer::recordKept, this, &IFFmpegApi::relayRecorderKept, Qt::DirectConnection);
    return true;
}

QStringList IFFmpegApi::takeRecoveredFiles()
{
    QStringList files;
    files.swap(m_recoveredFiles);
    return files;
}

void IFFmpegApi::closeRecorder()
{
    // Set before anything is stopped, so that results arriving during the grace time, or queued
    // until after it, are logged or dropped and not shown.
    m_closing = true;
    if (!m_externalRecorder) {
        closeInProcess();
        return;
    }
    if (!m_server)
        return;
    // Ends only the recorder we started: a connected one is asked to stop and given the grace
    // time to report its file and leave, then it is terminated and at last killed.
    if (m_server->isConnected()) {
        m_server->stopRecordVideo();
        m_server->endRecordProcess(kRecorderCloseGraceMs);
    } else {
        m_server->endRecordProcess(0);
    }
}

void IFFmpegApi::setVideoDeviceName(const QString& name)
{
    if (!m_externalRecorder)
        m_input.setVideoDeviceName(name);
}

void IFFmpegApi::setAudioDeviceName(const QString& name)
{
    if (!m_externalRecorder)
        m_input.setAudioDeviceName(name);
}

QString IFFmpegApi::newFileName(const QString& folder, const QString& extension, const QDateTime& when)
{
    const QString stem = fileInFolder(folder, when.toString("yyyyMMddhhmmss"));
    for (int n = 0;; ++n) {
        const QString name = (n == 0 ? stem : stem + "_" + QString::number(n)) + "." + extension;
        // The disk test alone is not enough, since a recording gets its final name only when it is
        // finished. Two requests within one second give stem.mp4 and stem_1.mp4 even while neither
        // exists. Names are never taken out of the set, so one given to a failed recording is not
        // reused.
        if (!m_givenNames.contains(name) && !QFileInfo::exists(name)) {
            m_givenNames.insert(name);
            return name;
        }
    }
}

bool IFFmpegApi::startRecord(const QString& folder, const QRect& region)
{
    // A missing video folder is made again, as the photo folder is; one that cannot be made
    // fails the file's opening, which gives the system's reason.
    if (const int err = makeFolders(folder))
        qDebug().noquote() << "video folder cannot be made:" << folder << qt_error_string(err);
    if (!m_externalRecorder)
        return startInProcess(folder, region);
    if (!m_server)
        return false;
    // Stored before the request goes out, because reportNotSaved names this file when the recorder
    // fails.
    m_fileName = newFileName(folder, g_videoFormat, QDateTime::currentDateTime());
    m_server->startRecordVideo(m_fileName, region);
    // With the external recorder the result is false even after the request was sent; the outcome
    // comes later as recordMessage or sgRecordError.
    return false;
}

bool IFFmpegApi::stopRecord()
{
    if (!m_externalRecorder)
        return stopInProcess();
    if (!m_server)
        return false;
    return m_server->stopRecordVideo();
}

bool IFFmpegApi::pauseRecord(const bool& paused)
{
    if (!m_externalRecorder) {
        m_input.PauseInputStream(paused);
        return true;
    }
    if (!m_server)
        return false;
    return m_server->pauseRecordVideo(paused);
}

bool IFFmpegApi::ffmpegcmdGetDeviceInfo()
{
    if (m_externalRecorder)
        return true;
    // The microphone by its Windows name, else the first input device, else none.
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    QString audio;
    for (const QAudioDeviceInfo& device : devices) {
        if (device.deviceName().contains(QStringLiteral("麦克风"))) {
            audio = device.deviceName();
            break;
        }
    }
    const QString video = QStringLiteral("desktop");
    if (audio.isEmpty() && !devices.isEmpty())
        audio = devices.first().deviceName();
    qDebug() << "windows record device:" << video << audio;
    // startInProcess reads these two fields back as the video and audio device names, so they
    // carry the choice from here to the next recording.
    g_currentCamera.reserved1 = video;
    g_currentCamera.reserved2 = audio;
    return true;
}

bool IFFmpegApi::isExternalRecorder()
{
    return m_externalRecorder;
}

bool IFFmpegApi::startTimelapseVideo(const QString& folder, const QSize& size, const int& fps)
{
    if (m_sink)
        m_sink->detach();
    // Nothing here tells the old writer to stop; that is the part of stopTimelapseVideo. This only
    // waits for its thread to end, since a QThread must not be deleted while it runs.
    if (m_writer) {
        m_writer->wait();
        delete m_writer;
        m_writer = nullptr;
    }
    const QString file = newFileName(folder, "mp4", QDateTime::currentDateTime());
    m_writer = new IPictureVynthesisVideo();
    m_writer->setParameters(file, size.width(), size.height(), fps);
    m_sink = std::make_shared<TimelapseFrameSink>(m_writer);
    // Connected before the thread starts, so that an early failure is not missed. Being direct, it
    // sends sgTimelapseFailed on in the writer thread.
    connect(m_writer, &IPictureVynthesisVideo::sgFailed, this, &IFFmpegApi::sgTimelapseFailed, Qt::DirectConnection);
    m_writer->start(QThread::InheritPriority);
    return true;
}

QString IFFmpegApi::stopTimelapseVideo(int& seconds)
{
    // No capture job reaches the writer once it is told to stop.
    if (m_sink)
        m_sink->detach();
    if (!m_writer) {
        seconds = 0;
        return QString();
    }
    // The writer is kept after the stop; the next startTimelapseVideo or the destructor waits for
    // it or deletes it.
    return m_writer->stop(seconds);
}

void IFFmpegApi::addTimelapseImage(const QImage& image)
{
    if (m_sink)
        m_sink->takeFrame(image);
}

void IFFmpegApi::relayRecorderMessage(int code, QString info)
{
    // A result at close would open a box that stalls the close.
    if (m_closing) {
        qDebug().noquote() << "recorder message while closing:" << code << info;
        return;
    }
    // This branch does not return: a failure code that lies in the range tested below also goes
    // out as recordMessage, besides the text for the user.
    if (code == RecordingFailed || code == RecordingLost) {
        // A system reason at the end of the recorder's words is said as every writer says it.
        const QString reason = info.isEmpty() ? tr("The recorder gave no reason.") : reportedFileError(info);
        // The recorder's own words are passed on only where reportedFileError changed them, so the
        // log does not print the same sentence twice.
        reportNotSaved(reason, reason == info || info.isEmpty() ? QString() : info);
    }
    if (code == RecordingWritten)
        emit sgRecordVideo(info);
    else if (code >= RecordingStarted && code <= RecorderDisconnected)
        emit recordMessage(code);
}

void IFFmpegApi::relayRecorderKept(QString file, qint64 keptMs, QString reason)
{
    const QString words = reason.isEmpty() ? tr("The recorder gave no reason.") : reportedFileError(reason);
    // Logged before the closing test, so a recording kept in part at close still leaves a trace.
    // If the reason X was reworded to Y, the line ends in "Y (X)", otherwise just in X.
    qDebug().noquote() << QString("screen recording kept in part: %1, %2 ms, reason: %3%4")
                              .arg(file)
                              .arg(keptMs)
                              .arg(words, words == reason || reason.isEmpty() ? QString() : " (" + reason + ")");
    if (m_closing)
        return;
    emit sgRecordVideoKept(file, keptMs, words);
}

void IFFmpegApi::reportStartTimeout(int waitedMs)
{
    if (m_closing)
        return;
    // Rounded up to whole seconds and never below one: 3000 ms gives 3, 3001 ms gives (3001 + 999)
    // / 1000 = 4, and 0 gives 1.
    const int seconds = qMax(1, (waitedMs + 999) / 1000);
    reportNotSaved(tr("The recorder did not report the start within %1 seconds.").arg(seconds), QString());
}

void IFFmpegApi::reportNotSaved(const QString& reason, const QString& recorderWords)
{
    const QString words = recorderWords.isEmpty() ? QString() : " (" + recorderWords + ")";
    qDebug().noquote() << "screen recording not saved:" << m_fileName << "reason:" << reason + words;
    emit sgRecordError(notSavedText(m_fileName, reason));
}

QString IFFmpegApi::notSavedText(const QString& file, const QString& reason)
{
    return tr("The screen recording was not saved.\nFile: %1\nReason: %2")
        .arg(QDir::toNativeSeparators(file), reason);
}

QString IFFmpegApi::keptText(qint64 keptMs, const QString& reason)
{
    return tr("The screen recording is saved, but not whole.\nLength: %1\nThe rest could not be written: %2")
        .arg(lengthText(keptMs), reason);
}

QString IFFmpegApi::lengthText(qint64 ms)
{
    // Rounded to the nearest second, with negative lengths taken as zero: 64499 ms gives 0:01:04
    // and 64500 ms gives 0:01:05. Hours are not wrapped at 24.
    const qint64 seconds = (qMax<qint64>(0, ms) + 500) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool IFFmpegApi::initInProcess()
{
    ffmpegcmdGetDeviceInfo();
    m_input.initAudioInput();
    // Direct, so frames are handled in the capture threads and the encoding loop runs in the
    // thread that emits sgAVEncode; queued, that loop would block the GUI thread. Unique, so a
    // second initRecorder does not deliver each frame twice.
    const auto direct = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
    connect(&m_input, &ICAVInputStream::sgWriteVideoFrame, this, &IFFmpegApi::slWriteVideoFrame, direct);
    connect(&m_input, &ICAVInputStream::sgWriteAudioFrame, this, &IFFmpegApi::slWriteAudioFrame, direct);
    connect(&m_input, &ICAVInputStream::sgAVEncode, this, &IFFmpegApi::slAVEncode, direct);
    // Queued, unlike the others: the handler closes the capture, which must not happen inside the
    // capture thread that raised the error.
    connect(&m_input, &ICAVInputStream::sgAVError, this, &IFFmpegApi::onCaptureError,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return true;
}

void IFFmpegApi::closeInProcess()
{
    // stopInProcess asks for the announcement, but onOutputClosed finds m_closing set and stays
    // silent.
    if (m_input.isCapturing())
        stopInProcess();
    m_input.destroyAudioInput();
    // The file is complete before the program goes on closing.
    m_output.waitClosed();
}

bool IFFmpegApi::startInProcess(const QString& folder, const QRect& region)
{
    // A running recording keeps its name: the stop announces that file.
    if (m_input.isCapturing())
        return false;
    setVideoDeviceName(g_currentCamera.reserved1);
    setAudioDeviceName(g_currentCamera.reserved2);
    m_fileName = newFileName(folder, g_videoFormat, QDateTime::currentDateTime());

    if (!m_input.OpenInputStream(region)) {
        m_input.CloseInputStream();
        emit sgRecordError(tr("Failed to open acquisition device"));
        return false;
    }
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int pixelFormat = 0;
    // The bit rate is one bit per second for each pixel of the picture: 1920 x 1080 gives 2073600.
    // A group of 100 pictures lasts 5 seconds at 20 frames per second. Both branches set the
    // parameters, so nothing of an earlier recording is left over.
    if (m_input.getVideoInfo(width, height, frameRate, pixelFormat))
        m_output.setVideoCodecParameters(AV_CODEC_ID_H264, frameRate, width * height, 100, width, height, 0);
    else
        m_output.setVideoCodecParameters(0, frameRate, 0, 0, 0, 0, 0);
    int sampleFormat = 0;
    int sampleRate = 0;
    int channels = 0;
    if (m_input.getAudioInfo(sampleFormat, sampleRate, channels))
        m_output.setAudioCodecParameters(AV_CODEC_ID_AAC, sampleRate, channels, 64000);
    else
        m_output.setAudioCodecParameters(0, 0, 0, 0);

    // The output is opened before the capture starts, so the first frame already finds its
    // encoder.
    if (!m_output.openOutputStream(m_fileName)) {
        // The devices opened above are closed again on every failure.
        m_input.CloseInputStream();
        emit sgRecordError(tr("Initialization output failed"));
        return false;
    }
    // The file is open by now, so it has to be finished as well; its path is not announced.
    if (!m_input.StartCapture()) {
        m_input.CloseInputStream();
        finishRecording(false);
        return false;
    }
    return true;
}

bool IFFmpegApi::stopInProcess()
{
    // A second stop finds no capture and adds no entry to m_announceClosed. Closing the capture
    // first means that no frame arrives after the stop request.
    if (m_input.isCapturing()) {
        m_input.CloseInputStream();
        finishRecording(true);
    }
    return true;
}

// The capture is closed: the encoder encodes what is left and finishes the file in its thread
// (or here, when its loop never ran); onOutputClosed follows.
void IFFmpegApi::finishRecording(bool announce)
{
    // Each entry has to be met by one sgOutputClosed. A surplus entry would shift the flags, and
    // later files would be announced or hidden by the wrong one.
    m_announceClosed.append(announce);
    m_output.stopEncode();
}

void IFFmpegApi::onOutputClosed(const QString& path)
{
    // Files finish in the order they were handed over: with the entries false, true the first
    // closes silently and the second is announced. An empty path means nothing was written.
    const bool announce = !m_announceClosed.isEmpty() && m_announceClosed.takeFirst();
    if (announce && !path.isEmpty() && !m_closing)
        emit sgRecordVideo(path);
}

void IFFmpegApi::onCaptureError()
{
    // The error was queued, so the user may have stopped the recording in the meantime; then there
    // is nothing left to end.
    if (!m_input.isCapturing())
        return;
    m_input.CloseInputStream();
    finishRecording(false);
    emit recordMessage(4);
}

void IFFmpegApi::slWriteVideoFrame(AVFrame* pframe, qlonglong lTimeStamp)
{
    m_output.write_video_frame(pframe, lTimeStamp);
}

void IFFmpegApi::slWriteAudioFrame(AVFrame* pframe, qlonglong lTimeStamp)
{
    m_output.write_audio_frame(pframe, lTimeStamp);
}

// Does not return until the encoding loop has ended, so it occupies the emitting thread for the
// whole recording.
void IFFmpegApi::slAVEncode()
{
    m_output.startEncode();
}
