// The main window's capture road: Snap by the capture mode, taking a still, building the
// capture job, the picture coming back from the capture-job thread, and the shutter sound.
#include "mainframe.h"

#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>

#include "board/iboard.h"
#include "customui/icaptureframe.h"
#include "customui/icapturemodeframe.h"
#include "customui/imsgbox.h"
#include "customui/itimemsgbox.h"
#include "customui/screengrab.h"
#include "customui/shuttersound.h"
#include "customui/itimercapturecontrolframe.h"
#include "customui/itimercaptureframe.h"
#include "customui/uiscale.h"
#include "icamera.h"
#include "iimagetansformthread.h"
#include "customui/iimglistwidget.h"
#include "ffmpeg/iffmpegapi.h"
#include "mainframe/timelapseseries.h"
#include "platform/wholefile.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

// A lost camera's box comes after the camera's own message (a toast of one second).
constexpr int kTimedLostTellDelayMs = 1500;

} // namespace

void MainFrame::Snap()
{
    const CaptureMode mode = m_pCaptureModeFrame ? m_pCaptureModeFrame->captureMode() : CaptureDefault;
    switch (mode) {
    case CaptureDefault:
        TakePicture(ImageNormal);
        break;
    case CaptureScreen:
        PlayShutterSound();
        SaveWindowPicture();
        break;
    case CapturePartialScreen:
        ShowPartialCapture();
        break;
    case CaptureTiming:
        ShowTimedCapture();
        break;
    case CaptureTimelapse:
        ShowTimelapseBar();
        break;
    case CaptureScreenToClipboard:
        PlayShutterSound();
        CopyDesktopToClipboard();
        break;
    case CaptureBlackWhite:
        TakePicture(ImageBlackWhite);
        break;
    case CaptureGray:
        TakePicture(ImageGray);
        break;
    }
}

void MainFrame::SaveWindowPicture()
{
    const WholeFileResult saved = m_pImgListWidget->saveImage(grab().toImage());
    if (saved.ok())
        qDebug().noquote() << "capture saved: " + saved.path;
    else
        CaptureNotSaved(CapturePurpose::Gallery, saved.path, saved.reason());
}

void MainFrame::CopyDesktopToClipboard()
{
    const QPixmap desktop = grabScreenUnderCursor();
    if (desktop.isNull()) {
        ShowCaptureFailed();
        return;
    }
    QGuiApplication::clipboard()->setPixmap(desktop, QClipboard::Clipboard);
    qDebug().noquote() << QString("desktop on the clipboard: %1x%2").arg(desktop.width()).arg(desktop.height());
    IMsgBox::information(tr("The picture of the screen is on the clipboard."), this);
}

void MainFrame::ShowPartialCapture()
{
    // The selector lies exactly over the picture shown at 100 %.
    m_pBoard->zoomToOriginal();
    const QRectF shown = m_pBoard->backgroundScreenRect();
    const QRect picture(qRound(shown.x()), qRound(shown.y()), qRound(shown.width()), qRound(shown.height()));
    if (!m_pCaptureFrame)
        m_pCaptureFrame = new ICaptureFrame(m_pApp, this);
    m_pCaptureFrame->setFrameGeometry(QRect(mapFromGlobal(picture.topLeft()), picture.size()));
    m_pCaptureFrame->showFrame(true);
}

void MainFrame::CreateTimedCapture()
{
    m_pTimerCaptureFrame = new ITimerCaptureFrame(m_pApp, this);
    m_pTimerCaptureFrame->hide();
}

void MainFrame::ShowTimedCapture()
{
    if (m_pTimerCaptureFrame)
        m_pTimerCaptureFrame->showFrame(true);
}

void MainFrame::TakeTimedShot()
{
    TakePicture(ImageNormal, CapturePurpose::TimedPicture);
}

bool MainFrame::TimedShotsPending() const
{
    return m_timedJobsPending > 0 || (m_networkStill && m_networkStill->purpose == CapturePurpose::TimedPicture);
}

void MainFrame::EndTimedCaptureOnCameraLost()
{
    if (!m_pTimerCaptureFrame || !m_pTimerCaptureFrame->isRunning())
        return;
    const ITimerCaptureControlFrame* bar = m_pTimerCaptureFrame->progressBar();
    m_timedLost = TimedSeriesLost{bar->count(), bar->total(), false};
    m_pTimerCaptureFrame->stopCapture();
    qDebug().noquote() << QStringLiteral("timed capture: ended, the camera gives no picture (%1 of %2 pictures)")
                              .arg(m_timedLost->saved)
                              .arg(m_timedLost->total);
    // The box comes after the camera's own message, as the time-lapse's does.
    QTimer::singleShot(kTimedLostTellDelayMs, this, [this] {
        if (!m_timedLost)
            return;
        m_timedLost->waited = true;
        TellTimedCaptureLost();
    });
}

void MainFrame::TellTimedCaptureLost()
{
    // The pictures taken before the loss are written (or told as not written) first.
    if (!m_timedLost || !m_timedLost->waited || m_timedJobsPending > 0)
        return;
    const TimedSeriesLost lost = *m_timedLost;
    m_timedLost.reset();
    const QString text = tr("The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please "
                            "check that it is connected.")
                             .arg(lost.saved)
                             .arg(lost.total);
    qDebug().noquote() << "timed capture message: " + text;
    IMsgBox::information(text, this);
}

QRect MainFrame::PartialCaptureRect(double scaleX, double scaleY)
{
    // The stored selection is in the selector's coordinates; the board maps it to the scene,
    // whose origin is the picture's top-left at one unit per shown pixel.
    if (!m_pCaptureFrame || g_freeCaptureRect.isEmpty())
        return QRect();
    const QPoint p = m_pBoard->mapFromGlobal(m_pCaptureFrame->mapToGlobal(g_freeCaptureRect.topLeft()));
    const QRect view(p, g_freeCaptureRect.size());
    const QRectF scene = m_pBoard->mapToScene(view).boundingRect();
    const QRect r(qRound(scene.x()), qRound(scene.y()), qRound(scene.width()), qRound(scene.height()));
    const QRect crop(int(r.x() * scaleX), int(r.y() * scaleY), int(r.width() * scaleX), int(r.height() * scaleY));
    qDebug().noquote() << QStringLiteral("partial capture crop: %1,%2 %3x%4")
                              .arg(crop.x())
                              .arg(crop.y())
                              .arg(crop.width())
                              .arg(crop.height());
    return crop;
}

void MainFrame::TakeTimelapseShot()
{
    TakePicture(ImageNormal, CapturePurpose::TimelapseFrame);
}

void MainFrame::EndTimelapseShots()
{
    if (m_networkStill && m_networkStill->purpose == CapturePurpose::TimelapseFrame)
        m_networkStill->dropped = true;
}

void MainFrame::slCaptureModeChanged(CaptureMode mode)
{
    qDebug().noquote() << "capture mode: " + QString::number(int(mode));
    // Leaving the time-lapse mode ends a series and hides the bar.
    if (mode != CaptureTimelapse) {
        EndTimelapseOnModeChange(mode);
        EndTimelapseShots();
    }
}

void MainFrame::TakePicture(int imageType, CapturePurpose purpose)
{
    ICamera* camera = ICamera::instance();
    if (g_isWifiCamera && g_cameraResolution.width() > 1920) {
        // Above 1920 pixels the network camera sends the still itself, one at a time.
        if (!camera->captureImageAsync(ImageType(imageType))) {
            // Refused: no picture comes for this request; the one on its way stays as it is.
            ITimeMsgBox::instance()->showTimedText(tr("Saving, please wait!"), 1000, kToastCentred);
            if (purpose == CapturePurpose::TimelapseFrame)
                m_pTimelapseSeries->shotFailed();
            return;
        }
        m_networkStill = NetworkStillRequest{purpose, false};
        return;
    }
    HandleCapturedImage(camera->captureImage(ImageType(imageType)), purpose);
}

void MainFrame::HandleNetworkStill(const QImage& still)
{
    const NetworkStillRequest request = m_networkStill.value_or(NetworkStillRequest());
    m_networkStill.reset();
    if (request.dropped) {
        qDebug().noquote() << "network still of an ended series dropped";
        return;
    }
    // The camera checked the still's size: a refused one comes as a null picture.
    if (still.isNull()) {
        if (request.purpose == CapturePurpose::TimelapseFrame)
            m_pTimelapseSeries->shotFailed();
        ShowCaptureFailed();
        return;
    }
    HandleCapturedImage(still, request.purpose);
}

void MainFrame::ShowCaptureFailed()
{
    ITimeMsgBox::instance()->showTimedText(tr("Capture failed, please try again."), 1000, kToastCentred);
}

void MainFrame::HandleCapturedImage(const QImage& still, CapturePurpose purpose)
{
    const bool seriesFrame = purpose == CapturePurpose::TimelapseFrame;
    // A still after the close finds no thread.
    if (still.isNull() || !m_pImageTansformThread) {
        if (seriesFrame)
            m_pTimelapseSeries->shotFailed();
        // A timed series whose camera gives no picture (lost before its report) ends here.
        if (purpose == CapturePurpose::TimedPicture && still.isNull())
            EndTimedCaptureOnCameraLost();
        return;
    }
    const QSize target(int(g_boardViewSize.width() - 20 * g_scale), int(g_boardViewSize.height() - 20 * g_scale));
    const QSize display = still.size().scaled(target, Qt::KeepAspectRatio);
    if (display.isEmpty()) {
        if (seriesFrame)
            m_pTimelapseSeries->shotFailed();
        return;
    }
    const CaptureMode mode = m_pCaptureModeFrame ? m_pCaptureModeFrame->captureMode() : CaptureDefault;

    CaptureTask task;
    task.image = still;
    task.scaleX = 1.0 / (double(display.width()) / still.width());
    task.scaleY = 1.0 / (double(display.height()) / still.height());
    task.rotation = m_pBoard->rotationAngle();
    task.purpose = purpose;
    if (seriesFrame) {
        task.frameSink = IFFmpegApi::instance()->timelapseSink();
        task.timelapseSeries = m_pTimelapseSeries->number();
    } else {
        task.savePath = IConfigureService::instance()->photoPath();
    }
    if (mode == CapturePartialScreen)
        task.cropRect = PartialCaptureRect(task.scaleX, task.scaleY);
    if (m_autoEdge && !seriesFrame && mode != CapturePartialScreen) {
        const DocumentOutline outline = ICamera::instance()->getDocumentOutline();
        task.edgeAngle = outline.angle;
        task.edgeCorners = outline.corners;
    }
    // Nothing drawn: no camera-sized transparent layer to allocate and blend.
    if (m_pBoard->hasDrawingOverPicture())
        task.overlay = m_pBoard->renderBoardImage(task.scaleX, task.scaleY);
    m_pImageTansformThread->addTask(task);
    if (purpose == CapturePurpose::TimedPicture)
        ++m_timedJobsPending;
}

void MainFrame::PlayShutterSound()
{
    if (g_photoSound)
        playShutterSound();
}

void MainFrame::slCaputerImage(QImage image, QString path, CapturePurpose purpose)
{
    // Only a picture that was written counts for a timed capture.
    if (purpose == CapturePurpose::TimedPicture) {
        m_timedJobsPending = qMax(0, m_timedJobsPending - 1);
        if (m_pTimerCaptureFrame)
            m_pTimerCaptureFrame->pictureSaved();
        if (m_timedLost)
            ++m_timedLost->saved;
    }
    PlayShutterSound();
    m_pImgListWidget->addImage(image, path);
    qDebug().noquote() << "capture saved: " + path;
    if (purpose == CapturePurpose::TimedPicture)
        TellTimedCaptureLost();
}

void MainFrame::CaptureNotSaved(CapturePurpose purpose, const QString& target, const QString& reason)
{
    qCritical().noquote() << QStringLiteral("capture not saved: %1: %2").arg(target, reason);
    if (purpose == CapturePurpose::TimedPicture) {
        m_timedJobsPending = qMax(0, m_timedJobsPending - 1);
        // The rest of the series would fail the same way: it ends here. A picture of a series
        // already stopped (by the user or an earlier failure) is still told, once a box is free.
        if (m_pTimerCaptureFrame && m_pTimerCaptureFrame->isRunning()) {
            m_pTimerCaptureFrame->stopCapture();
            qDebug().noquote() << "timed capture: ended, a picture could not be saved";
        }
    }
    if (!m_captureFailureShown) {
        m_captureFailureShown = true;
        IMsgBox::information(
            tr("The picture could not be saved in %1\n%2").arg(QDir::toNativeSeparators(target), reason), this);
        m_captureFailureShown = false;
    }
    if (purpose == CapturePurpose::TimedPicture)
        TellTimedCaptureLost();
}
