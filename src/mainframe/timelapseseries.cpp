// The time-lapse series: its start, its frames, its end and the outcome told once.
#include "mainframe/timelapseseries.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/ipicturevynthesisvideo.h"

namespace {

// Frames per second of every time-lapse video.
constexpr int kVideoFps = 30;
// Time the writer gets at close to encode what it holds and give the file its name.
constexpr int kWriterCloseWaitMs = 20000;
// Frames in a row without a picture that end a series.
constexpr int kFailuresToStop = 5;
// A lost camera's outcome comes after the camera's own message.
constexpr int kCameraLostTellDelayMs = 1500;

} // namespace

TimelapseSeries::TimelapseSeries(IFFmpegApi* api, QObject* parent)
    : QObject(parent)
    , m_api(api)
{
    // Sent from the writer thread: queued, so that it is weighed in the state it finds here.
    connect(m_api, &IFFmpegApi::sgTimelapseFailed, this, &TimelapseSeries::writeFailed, Qt::QueuedConnection);
}

bool TimelapseSeries::start(const QString& folder, const QSize& videoSize, int intervalSeconds)
{
    if (m_state == State::Running)
        return false;
    if (videoSize.isEmpty()) {
        qDebug().noquote() << "time-lapse not started: no camera picture";
        tell(tr("The camera is not available, or it is caused by power failure, poor contact and being pulled out. "
                "Please check the equipment."),
             0, false);
        return false;
    }
    // The last series' writer goes when the next one opens: its outcome is told first.
    if (m_state == State::Finishing)
        conclude();

    ++m_number;
    m_shots = 0;
    m_failures = 0;
    m_tellOutcome = false;
    m_tellDelayMs = 0;
    m_api->startTimelapseVideo(folder, videoSize, kVideoFps);
    m_writer = m_api->timelapseWriter();
    if (m_writer) {
        // Connected before any stop: a writer ends only once stopped, or failed (which the stop
        // finds in the writer).
        connect(m_writer, &QThread::finished, this, [this, series = m_number] { writerFinished(series); },
                Qt::QueuedConnection);
    }
    m_state = State::Running;
    qDebug().noquote() << QString("time-lapse started: %1x%2, every %3 s")
                              .arg(videoSize.width())
                              .arg(videoSize.height())
                              .arg(intervalSeconds);
    return true;
}

void TimelapseSeries::stop(End end)
{
    // The close waits also for a series the user stopped just before: its file is not lost.
    if (end == End::Close && m_state == State::Finishing) {
        finishAtClose();
        return;
    }
    if (m_state != State::Running)
        return;
    m_state = State::Finishing;
    emit sgEnded();

    int seconds = 0;
    const QString file = m_api->stopTimelapseVideo(seconds);
    // The writer's count is the video's: a frame it took whose notice is still on its way counts.
    if (m_writer)
        m_shots = qMax(m_shots, m_writer->acceptedFrames());
    if (!file.isEmpty())
        qDebug().noquote() << "video times: " + QString::number(seconds) + " " + file;
    qDebug().noquote() << QString("time-lapse stopped after %1 shots").arg(m_shots);

    // A failure is told at every end but the close; the outcome otherwise as the end asks.
    m_tellOutcome = end == End::ByUser || end == End::CameraLost || end == End::FramesFailed
                    || end == End::WriteFailed || (end == End::ModeChange && m_shots > 0);
    m_tellDelayMs = end == End::CameraLost ? kCameraLostTellDelayMs : 0;

    if (end == End::Close) {
        finishAtClose();
        return;
    }
    if (!file.isEmpty() && m_writer)
        return;  // finishing: the writer's end tells
    if (m_writer && !m_writer->failureReason().isEmpty()) {
        // The file could not be opened or written: told with the reason now.
        conclude();
        return;
    }
    // No picture reached the file: nothing to wait for.
    m_state = State::Told;
    qDebug().noquote() << "time-lapse video not written";
    if (m_tellOutcome)
        tell(m_shots == 0 ? tr("No picture was taken, no video is saved.") : tr("The video could not be saved."),
             m_tellDelayMs, m_shots != 0);
}

void TimelapseSeries::frameArrived(bool taken, int series)
{
    // A frame of an ended series is not part of this one; what it gave the video was counted
    // at its stop.
    if (m_state != State::Running || series != m_number) {
        qDebug().noquote() << "time-lapse frame after the series dropped";
        return;
    }
    if (!taken) {
        shotFailed();
        return;
    }
    ++m_shots;
    m_failures = 0;
    qDebug().noquote() << QString("time-lapse frame %1").arg(m_shots);
    emit sgFrameTaken(m_shots);
}

void TimelapseSeries::shotFailed()
{
    if (m_state != State::Running)
        return;
    qDebug().noquote() << "time-lapse frame failed";
    if (++m_failures >= kFailuresToStop) {
        qDebug().noquote() << QString("time-lapse ends: %1 frames failed in a row").arg(m_failures);
        stop(End::FramesFailed);
        return;
    }
    emit sgFrameSkipped();
}

void TimelapseSeries::writeFailed(const QString& file, const QString& reason)
{
    // Only the running series' writer; a finishing one tells its failure when it ends.
    if (m_state != State::Running || !m_writer || file != m_writer->plannedFile())
        return;
    qCritical().noquote() << QStringLiteral("time-lapse ends, the video cannot be written: %1: %2").arg(file, reason);
    stop(End::WriteFailed);
}

void TimelapseSeries::writerFinished(int series)
{
    if (series != m_number || m_state != State::Finishing)
        return;
    conclude();
}

void TimelapseSeries::finishAtClose()
{
    // The program closes: the file gets its name before the process ends; nothing is told.
    m_state = State::Told;
    if (!m_writer)
        return;
    if (!m_writer->wait(kWriterCloseWaitMs))
        qCritical().noquote() << "time-lapse writer did not finish in time";
    else if (!m_writer->writtenFile().isEmpty())
        qDebug().noquote() << "time-lapse video written: " + m_writer->writtenFile();
    else if (!m_writer->failureReason().isEmpty())
        qDebug().noquote() << "time-lapse video not written, " + m_writer->failureReason();
}

void TimelapseSeries::conclude()
{
    m_state = State::Told;
    IPictureVynthesisVideo* writer = m_writer;
    // Also when it has announced its end: the results are read once its thread is gone.
    if (writer)
        writer->wait();
    const bool written = writer && !writer->writtenFile().isEmpty() && writer->writtenFrames() > 0;
    const QString failure = writer ? writer->failureReason() : QString();
    if (written)
        qDebug().noquote() << "time-lapse video written: " + writer->writtenFile();
    else
        qDebug().noquote() << "time-lapse video not written" + (failure.isEmpty() ? QString() : ", " + failure);
    if (written && !failure.isEmpty()) {
        // Cut short: the file keeps the pictures written before the failure.
        qDebug().noquote() << QString("time-lapse video keeps %1 of %2 pictures")
                                  .arg(writer->writtenFrames())
                                  .arg(writer->acceptedFrames());
        tell(tr("The video is saved, but not whole: %1\nPictures in it: %2 of %3. The rest could not be written: %4")
                 .arg(QDir::toNativeSeparators(writer->writtenFile()), QString::number(writer->writtenFrames()),
                      QString::number(qMax(writer->acceptedFrames(), writer->writtenFrames())), failure),
             m_tellDelayMs, true);
    } else if (!failure.isEmpty()) {
        tell(failureText(writer->plannedFile(), failure), m_tellDelayMs, true);
    } else if (m_tellOutcome) {
        tell(written ? tr("Video is saved: %1").arg(QDir::toNativeSeparators(writer->writtenFile()))
                     : tr("The video could not be saved."),
             m_tellDelayMs, !written);
    }
}

void TimelapseSeries::tell(const QString& text, int delayMs, bool failed)
{
    qDebug().noquote() << "time-lapse message: " + text;
    if (delayMs <= 0)
        emit sgTell(text, failed);
    else
        QTimer::singleShot(delayMs, this, [this, text, failed] { emit sgTell(text, failed); });
}

QString TimelapseSeries::failureText(const QString& file, const QString& reason) const
{
    return tr("The video could not be saved: %1\n%2").arg(QDir::toNativeSeparators(file), reason);
}
