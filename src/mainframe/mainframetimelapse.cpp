// The main window's time-lapse control: the bar's requests (a frame, start, stop, pause,
// resume) handed to the series, the buttons locked while a series runs, and the end of a series
// on a change of mode or camera.
#include "mainframe.h"

#include <QDebug>
#include <QPointer>

#include "board/iboard.h"
#include "customui/icameratoolbar.h"
#include "customui/ipixrateframe.h"
#include "customui/irighttoolbar.h"
#include "customui/imsgbox.h"
#include "customui/itimelapseframe.h"
#include "customui/itimemsgbox.h"
#include "customui/pointerscreen.h"
#include "customui/uiscale.h"
#include "ffmpeg/iffmpegapi.h"
#include "icamera.h"
#include "mainframe/timelapseseries.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

// Long enough to read the video's path.
constexpr int kTimelapseToastMs = 3000;

} // namespace

void MainFrame::CreateTimelapseBar()
{
    m_pTimelapseFrame = new ITimelapseFrame(m_pApp, this);
    m_pTimelapseFrame->hide();
    QPointer<ICameraToolBar> cameraBar(m_pCameraToolBar);
    m_pTimelapseFrame->setAnchor([cameraBar] { return cameraBar ? cameraBar->buttonPos(CameraButton::Snap) : QPoint(); });
    connect(m_pTimelapseFrame, &ITimelapseFrame::sgCaptureImage, this,
            [this](OperateType type) { slTimelapseOperate(int(type)); }, Qt::DirectConnection);

    m_pTimelapseSeries = new TimelapseSeries(IFFmpegApi::instance(), this);
    connect(m_pTimelapseSeries, &TimelapseSeries::sgFrameTaken, m_pTimelapseFrame, &ITimelapseFrame::nextShot);
    connect(m_pTimelapseSeries, &TimelapseSeries::sgFrameSkipped, m_pTimelapseFrame, &ITimelapseFrame::skipShot);
    connect(m_pTimelapseSeries, &TimelapseSeries::sgEnded, this, [this] {
        m_pTimelapseFrame->stopTimelapse();
        // A still of the series still on its way is not part of the video.
        EndTimelapseShots();
        m_pCameraToolBar->setButtonEnabled(CameraButton::Resolution, true);
        m_pRightToolBar->setButtonEnabled(RightButton::Rotate, true);
    });
    // A failure stays until the user has read it; a success is a toast.
    connect(m_pTimelapseSeries, &TimelapseSeries::sgTell, this, [this](const QString& text, bool failed) {
        if (failed)
            IMsgBox::information(text, this);
        else
            ITimeMsgBox::instance()->showTimedText(text, kTimelapseToastMs, kToastCentred);
    });
}

void MainFrame::ShowTimelapseBar()
{
    if (m_pTimelapseFrame)
        m_pTimelapseFrame->showFrame(true);
}

bool MainFrame::IsTimelapseRunning() const
{
    return m_pTimelapseSeries && m_pTimelapseSeries->isRunning();
}

void MainFrame::slTimelapseOperate(int type)
{
    switch (type) {
    case OperateShot:
        TakeTimelapseShot();
        break;
    case OperateStart:
        StartTimelapse();
        break;
    case OperateStop:
        m_pTimelapseSeries->stop(TimelapseSeries::End::ByUser);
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

void MainFrame::StartTimelapse()
{
    if (IsTimelapseRunning())
        return;
    // No live picture (the camera is lost or not delivering yet): the series refuses to start.
    const QImage live = ICamera::instance()->captureImage(ImageNormal);
    if (!live.isNull() && g_isWifiCamera && g_cameraResolution.width() > 1920) {
        // The network camera sends its stills itself above 1920 pixels: too slow for a series.
        if (m_pPixRateFrame)
            m_pPixRateFrame->setCurrentResolution(QSizeF(1920, 1080), false);
        ITimeMsgBox::instance()->showTimedText(tr("Current resolution: 1920*1080"), 1000,
                                               QPoint(int(primaryScreenSize().width() - 460 * g_scale),
                                                      int(25 * g_scale)));
    }
    if (!m_pTimelapseSeries->start(IConfigureService::instance()->videoPath(), TimelapseVideoSize(live),
                                   m_pTimelapseFrame->intervalSeconds()))
        return;
    m_pCameraToolBar->setButtonEnabled(CameraButton::Resolution, false);
    m_pRightToolBar->setButtonEnabled(RightButton::Rotate, false);
    m_pTimelapseFrame->startTimelapse();
}

QSize MainFrame::TimelapseVideoSize(const QImage& live) const
{
    if (live.isNull())
        return QSize();
    QSize size = g_cameraResolution;
    // A USB camera may run at another size than the one asked for: its pictures' size counts.
    if (!g_isWifiCamera && live.size() != size) {
        qDebug().noquote() << QString("camera runs at %1x%2").arg(live.width()).arg(live.height());
        size = live.size();
    }
    const int angle = m_pBoard->rotationAngle();
    if (angle == 90 || angle == 270)
        size.transpose();
    return size;
}

void MainFrame::EndTimelapseOnModeChange(CaptureMode mode)
{
    if (mode == CaptureTimelapse || !m_pTimelapseFrame
        || (!m_pTimelapseFrame->isShown() && !m_pTimelapseFrame->isTimelapseRunning()))
        return;
    m_pTimelapseSeries->stop(TimelapseSeries::End::ModeChange);
    m_pTimelapseFrame->showFrame(false);
}

void MainFrame::EndTimelapseOnCameraChange()
{
    if (!m_pTimelapseFrame)
        return;
    m_pTimelapseSeries->stop(TimelapseSeries::End::CameraChange);
    if (m_pTimelapseFrame->isShown()) {
        m_pTimelapseFrame->showFrame(false);
        m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
    }
}
