// The main window's time-lapse control: the bar's requests (a frame, start, stop, pause,
// resume), the buttons locked while a series runs, the end of a series on a change of mode or
// camera, a lost camera or the close, and telling the user whether the video was written.
#include "mainframe.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <memory>

#include "board/iboard.h"
#include "customui/icameratoolbar.h"
#include "customui/ipixrateframe.h"
#include "customui/irighttoolbar.h"
#include "customui/imsgbox.h"
#include "customui/itimelapseframe.h"
#include "customui/itimemsgbox.h"
#include "customui/uiscale.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/ipicturevynthesisvideo.h"
#include "icamera.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

// Time the writer gets at close to encode what it holds and give the file its name.
constexpr int kWriterCloseWaitMs = 20000;
// Frames in a row without a picture that end a series.
constexpr int kTimelapseFailuresToStop = 5;

} // namespace

void MainFrame::CreateTimelapseBar()
{
    m_pTimelapseFrame = new ITimelapseFrame(m_pApp, this);
    m_pTimelapseFrame->hide();
    QPointer<ICameraToolBar> cameraBar(m_pCameraToolBar);
    m_pTimelapseFrame->setAnchor([cameraBar] { return cameraBar ? cameraBar->buttonPos(CameraButton::Snap) : QPoint(); });
    connect(m_pTimelapseFrame, &ITimelapseFrame::sgCaptureImage, this,
            [this](OperateType type) { slTimelapseOperate(int(type)); }, Qt::DirectConnection);
    connect(IFFmpegApi::instance(), &IFFmpegApi::sgTimelapseFailed, this, &MainFrame::TimelapseWriteFailed,
            Qt::QueuedConnection);
}

void MainFrame::ShowTimelapseBar()
{
    if (m_pTimelapseFrame)
        m_pTimelapseFrame->showFrame(true);
}

bool MainFrame::IsTimelapseRunning() const
{
    return m_pTimelapseFrame && m_pTimelapseFrame->isTimelapseRunning();
}

void MainFrame::slTimelapseOperate(int type)
{
    switch (type) {
    case OperateShot:
        TakeTimelapseShot();
        break;
    case OperateStart:
        StartTimelapseSeries();
        break;
    case OperateStop:
        StopTimelapseSeries(TimelapseEndByUser);
        break;
    case OperatePause:
        m_pTimelapseFrame->pauseTimelapse();
        qDebug().noquote() << "time-lapse paused";
        break;
    case OperateResume:
        m_pTimelapseFrame->resumeTimelapse();
        qDebug().noquote() << "time-lapse resumed";
        break;
    default:
        break;
    }
}

void MainFrame::StartTimelapseSeries()
{
    if (IsTimelapseRunning())
        return;
    // No live picture (the camera is lost or not delivering yet): no series, no empty video.
    const QImage live = ICamera::instance()->captureImage(ImageNormal);
    if (live.isNull()) {
        qDebug().noquote() << "time-lapse not started: no camera picture";
        ShowTimelapseOutcome(tr("The camera is not available, or it is caused by power failure, poor contact and "
                                "being pulled out. Please check the equipment."),
                             0);
        return;
    }
    if (g_isWifiCamera && g_cameraResolution.width() > 1920) {
        // The network camera sends its stills itself above 1920 pixels: too slow for a series.
        if (m_pPixRateFrame)
            m_pPixRateFrame->setCurrentResolution(QSizeF(1920, 1080), false);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenWidth = screen ? screen->geometry().width() : 1920;
        ITimeMsgBox::instance()->showTimedText(tr("Current resolution: 1920*1080"), 1000,
                                               QPoint(int(screenWidth - 460 * g_scale), int(25 * g_scale)));
    }
    // The last series' writer goes when the next one opens: its outcome is told first.
    if (m_timelapseReport) {
        if (IPictureVynthesisVideo* last = IFFmpegApi::instance()->timelapseWriter())
            last->wait();
        const std::function<void()> report = m_timelapseReport;
        report();
    }
    m_pCameraToolBar->setButtonEnabled(CameraButton::Resolution, false);
    m_pRightToolBar->setButtonEnabled(RightButton::Rotate, false);
    m_pTimelapseFrame->startTimelapse();
    m_timelapseShots = 0;
    m_timelapseFailures = 0;

    QSize size = g_cameraResolution;
    // A USB camera may run at another size than the one asked for: its pictures' size counts.
    if (!g_isWifiCamera) {
        const QSize actual = live.size();
        if (actual != size) {
            qDebug().noquote() << QString("camera runs at %1x%2").arg(actual.width()).arg(actual.height());
            size = actual;
        }
    }
    const int angle = m_pBoard->rotationAngle();
    if (angle == 90 || angle == 270)
        size.transpose();
    IFFmpegApi::instance()->startTimelapseVideo(IConfigureService::instance()->videoPath(), size, 30);
    qDebug().noquote() << QString("time-lapse started: %1x%2, every %3 s")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(m_pTimelapseFrame->intervalSeconds());
}

void MainFrame::StopTimelapseSeries(TimelapseEnd end)
{
    if (!IsTimelapseRunning())
        return;
    m_pTimelapseFrame->stopTimelapse();
    // A still of the series still on its way is not part of the video.
    EndTimelapseShots();

    IFFmpegApi* api = IFFmpegApi::instance();
    QPointer<IPictureVynthesisVideo> writer = api->timelapseWriter();
    // The user hears of the video after a stop from the bar, a change of mode (only when
    // pictures were taken) and a lost camera (after the camera's own message).
    const bool tell = end == TimelapseEndByUser || end == TimelapseEndCameraLost || end == TimelapseEndFramesFailed
                      || end == TimelapseEndWriteFailed
                      || (end == TimelapseEndModeChange && (m_timelapseShots > 0 || (writer && writer->acceptedFrames() > 0)));
    const int delayMs = end == TimelapseEndCameraLost ? 1500 : 0;
    // The outcome is known once the writer has finished the file; listen before it may finish.
    auto reported = std::make_shared<bool>(false);
    auto report = [this, writer, reported, tell, delayMs] {
        if (*reported)
            return;
        *reported = true;
        m_timelapseReport = nullptr;
        const bool written = writer && !writer->writtenFile().isEmpty() && writer->writtenFrames() > 0;
        const QString failure = writer ? writer->failureReason() : QString();
        if (written) {
            qDebug().noquote() << "time-lapse video written: " + writer->writtenFile();
        } else {
            qDebug().noquote() << "time-lapse video not written" + (failure.isEmpty() ? QString() : ", " + failure);
        }
        if (!written && !failure.isEmpty())
            ShowTimelapseOutcome(TimelapseFailureText(writer->plannedFile(), failure), delayMs, true);
        else if (tell)
            ShowTimelapseOutcome(written ? tr("Video is saved.") : tr("The video could not be saved."), delayMs,
                                 !written);
    };
    QMetaObject::Connection finished;
    if (writer)
        finished = connect(writer, &QThread::finished, this, report, Qt::QueuedConnection);

    int seconds = 0;
    const QString file = api->stopTimelapseVideo(seconds);
    // The writer's count is the video's: a frame it took whose notice was still queued when the
    // series stopped counts too.
    if (writer)
        m_timelapseShots = qMax(m_timelapseShots, writer->acceptedFrames());
    if (!file.isEmpty())
        qDebug().noquote() << "video times: " + QString::number(seconds) + " " + file;
    qDebug().noquote() << QString("time-lapse stopped after %1 shots").arg(m_timelapseShots);

    m_pCameraToolBar->setButtonEnabled(CameraButton::Resolution, true);
    m_pRightToolBar->setButtonEnabled(RightButton::Rotate, true);

    if (end == TimelapseEndClose) {
        // The program closes: the file gets its name before the process ends.
        disconnect(finished);
        *reported = true;
        if (writer && !file.isEmpty()) {
            if (!writer->wait(kWriterCloseWaitMs))
                qCritical().noquote() << "time-lapse writer did not finish in time";
            else if (!writer->writtenFile().isEmpty())
                qDebug().noquote() << "time-lapse video written: " + writer->writtenFile();
        }
        return;
    }
    if (file.isEmpty() && writer && !writer->failureReason().isEmpty()) {
        // The file could not be opened or written: told with the reason now, whatever the end.
        disconnect(finished);
        report();
        return;
    }
    if (file.isEmpty()) {
        // Nothing to wait for: no picture reached the file.
        disconnect(finished);
        *reported = true;
        qDebug().noquote() << "time-lapse video not written";
        if (tell)
            ShowTimelapseOutcome(m_timelapseShots == 0 ? tr("No picture was taken, no video is saved.")
                                                       : tr("The video could not be saved."),
                                 delayMs, m_timelapseShots != 0);
        return;
    }
    if (!writer || writer->isFinished())
        report();
    else
        m_timelapseReport = report;
}

void MainFrame::ShowTimelapseOutcome(const QString& text, int delayMs, bool failed)
{
    qDebug().noquote() << "time-lapse message: " + text;
    // A failure stays until the user has read it; a success is a toast.
    auto show = [this, text, failed] {
        if (failed)
            IMsgBox::information(text, this);
        else
            ITimeMsgBox::instance()->showTimedText(text, 1000, kToastCentred);
    };
    if (delayMs <= 0)
        show();
    else
        QTimer::singleShot(delayMs, this, show);
}

QString MainFrame::TimelapseFailureText(const QString& file, const QString& reason) const
{
    return tr("The video could not be saved: %1\n%2").arg(QDir::toNativeSeparators(file), reason);
}

void MainFrame::TimelapseFrameArrived(bool taken)
{
    // A frame that comes after its series ended is not part of the video.
    if (!IsTimelapseRunning()) {
        qDebug().noquote() << "time-lapse frame after the series dropped";
        return;
    }
    if (!taken) {
        TimelapseShotFailed();
        return;
    }
    ++m_timelapseShots;
    m_timelapseFailures = 0;
    qDebug().noquote() << QString("time-lapse frame %1").arg(m_timelapseShots);
    m_pTimelapseFrame->nextShot();
}

void MainFrame::TimelapseWriteFailed(const QString& file, const QString& reason)
{
    // Only the running series' writer: an earlier one tells its end through its own report.
    IPictureVynthesisVideo* writer = IFFmpegApi::instance()->timelapseWriter();
    if (!IsTimelapseRunning() || !writer || writer->failureReason().isEmpty())
        return;
    qCritical().noquote() << QStringLiteral("time-lapse ends: the video cannot be written, %1: %2").arg(reason, file);
    StopTimelapseSeries(TimelapseEndWriteFailed);
}

void MainFrame::TimelapseShotFailed()
{
    if (!IsTimelapseRunning())
        return;
    qDebug().noquote() << "time-lapse frame failed";
    // A camera that keeps giving no picture ends the series, told once.
    if (++m_timelapseFailures >= kTimelapseFailuresToStop) {
        qDebug().noquote() << QString("time-lapse ends: %1 frames failed in a row").arg(m_timelapseFailures);
        StopTimelapseSeries(TimelapseEndFramesFailed);
        return;
    }
    // The countdown goes on: the next interval begins, the failed shot is not counted.
    m_pTimelapseFrame->skipShot();
}

void MainFrame::EndTimelapseOnModeChange(CaptureMode mode)
{
    if (mode == CaptureTimelapse || !m_pTimelapseFrame
        || (!m_pTimelapseFrame->isVisible() && !m_pTimelapseFrame->isTimelapseRunning()))
        return;
    StopTimelapseSeries(TimelapseEndModeChange);
    m_pTimelapseFrame->showFrame(false);
}

void MainFrame::EndTimelapseOnCameraChange()
{
    if (!m_pTimelapseFrame)
        return;
    StopTimelapseSeries(TimelapseEndCameraChange);
    if (m_pTimelapseFrame->isVisible()) {
        m_pTimelapseFrame->showFrame(false);
        m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
    }
}
