// The main window's capture road: Snap by the capture mode, taking a still, building the
// capture job, the picture coming back from the capture-job thread, and the shutter sound.
#include "mainframe.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QStringList>

#include "board/iboard.h"
#include "board/islide.h"
#include "customui/icaptureframe.h"
#include "customui/icapturemodeframe.h"
#include "customui/imsgbox.h"
#include "customui/itimemsgbox.h"
#include "customui/screengrab.h"
#include "customui/shuttersound.h"
#include "customui/itimercaptureframe.h"
#include "customui/uiscale.h"
#include "icamera.h"
#include "iimagetansformthread.h"
#include "customui/iimglistwidget.h"
#include "camera/networkstill.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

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
    const QStringList before = m_pImgListWidget->selectedFiles(false);
    m_pImgListWidget->saveImage(grab().toImage());
    const QStringList after = m_pImgListWidget->selectedFiles(false);
    if (after.size() > before.size())
        qDebug().noquote() << "capture saved: " + after.last();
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
    IMsgBox::information(tr("Succeed!"), this);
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
    m_timedShot = true;
    TakePicture(ImageNormal);
    m_timedShot = false;
}

bool MainFrame::TimedShotsPending() const
{
    return m_galleryJobsTimed.contains(true) || (m_networkStillPending && m_networkStillTimed);
}

bool MainFrame::takeGalleryJob()
{
    return m_galleryJobsTimed.isEmpty() ? false : m_galleryJobsTimed.takeFirst();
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
    m_timelapseShot = true;
    TakePicture(ImageNormal);
}

void MainFrame::EndTimelapseShots()
{
    if (m_networkStillPending && m_networkStillForSeries)
        m_dropNetworkStill = true;
    m_timelapseShot = false;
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

void MainFrame::TakePicture(int imageType)
{
    ICamera* camera = ICamera::instance();
    if (g_isWifiCamera && g_cameraResolution.width() > 1920) {
        // Above 1920 pixels the network camera sends the still itself, one at a time.
        const bool seriesShot = m_timelapseShot;
        if (!camera->captureImageAsync(ImageType(imageType))) {
            // Refused: no picture comes for this request; the mark is the one of the still
            // already on its way, if any.
            m_timelapseShot = m_networkStillPending && m_networkStillForSeries && !m_dropNetworkStill;
            ITimeMsgBox::instance()->showTimedText(tr("Saving, please wait!"), 1000, QPoint(-1000, -1000));
            if (seriesShot)
                TimelapseShotFailed();
            return;
        }
        m_networkStillPending = true;
        m_networkStillForSeries = m_timelapseShot;
        m_networkStillTimed = m_timedShot;
        m_dropNetworkStill = false;
        return;
    }
    HandleCapturedImage(camera->captureImage(ImageType(imageType)));
}

void MainFrame::HandleNetworkStill(const QImage& still)
{
    m_networkStillPending = false;
    m_timelapseShot = m_networkStillForSeries && !m_dropNetworkStill;
    m_networkStillForSeries = false;
    const bool timed = m_networkStillTimed;
    m_networkStillTimed = false;
    if (m_dropNetworkStill) {
        m_dropNetworkStill = false;
        qDebug().noquote() << "network still of an ended series dropped";
        return;
    }
    // The camera's picture is rendered over at its own size: only a size the camera has.
    const QImage checked =
        checkedNetworkStill(still, ICamera::instance()->getSupportResolution(), g_cameraResolution);
    if (checked.isNull()) {
        if (!still.isNull())
            qDebug().noquote() << QString("network still of %1x%2 refused").arg(still.width()).arg(still.height());
        if (m_timelapseShot)
            TimelapseShotFailed();
        m_timelapseShot = false;
        ShowCaptureFailed();
        return;
    }
    m_timedShot = timed;
    HandleCapturedImage(checked.size() == still.size() ? checked.copy() : checked);
    m_timedShot = false;
}

void MainFrame::ShowCaptureFailed()
{
    ITimeMsgBox::instance()->showTimedText(tr("Capture failed, please try again."), 1000, QPoint(-1000, -1000));
}

void MainFrame::HandleCapturedImage(const QImage& still)
{
    // A still after the close finds no thread. A still that did not come leaves no frame
    // marked, or the next Snap would be taken as the series' frame.
    if (still.isNull() || !m_pImageTansformThread) {
        if (m_timelapseShot)
            TimelapseShotFailed();
        m_timelapseShot = false;
        return;
    }
    const QSize target(int(g_boardViewSize.width() - 20 * g_scale), int(g_boardViewSize.height() - 20 * g_scale));
    const QSize display = still.size().scaled(target, Qt::KeepAspectRatio);
    if (display.isEmpty()) {
        if (m_timelapseShot)
            TimelapseShotFailed();
        m_timelapseShot = false;
        return;
    }
    const CaptureMode mode = m_pCaptureModeFrame ? m_pCaptureModeFrame->captureMode() : CaptureDefault;

    CaptureTask task;
    task.image = still;
    task.scaleX = 1.0 / (double(display.width()) / still.width());
    task.scaleY = 1.0 / (double(display.height()) / still.height());
    task.rotation = m_pBoard->rotationAngle();
    if (ISlide* slide = m_pBoard->currentSlide())
        task.items = slide->elements();
    task.savePath = m_timelapseShot ? QString("") : IConfigureService::instance()->photoPath();
    if (mode == CapturePartialScreen)
        task.cropRect = PartialCaptureRect(task.scaleX, task.scaleY);
    if (m_autoEdge && !m_timelapseShot && mode != CapturePartialScreen) {
        const DocumentOutline outline = ICamera::instance()->getDocumentOutline();
        task.edgeAngle = outline.angle;
        task.edgeCorners = outline.corners;
    }
    task.overlay = m_pBoard->renderBoardImage(task.scaleX, task.scaleY);
    m_pImageTansformThread->addTask(task);
    if (!task.savePath.isEmpty())
        m_galleryJobsTimed.append(m_timedShot);
    m_timelapseShot = false;
}

void MainFrame::PlayShutterSound()
{
    if (g_photoSound)
        playShutterSound();
}

void MainFrame::slCaputerImage(QImage image, QString path)
{
    if (path.isEmpty()) {
        // A series' frame: the whole picture, for the video.
        TimelapseFrameArrived(image);
        return;
    }
    // Only a picture that was written counts for a timed capture.
    if (takeGalleryJob() && m_pTimerCaptureFrame)
        m_pTimerCaptureFrame->pictureSaved();
    PlayShutterSound();
    m_pImgListWidget->addImage(image, path);
    qDebug().noquote() << "capture saved: " + path;
}
