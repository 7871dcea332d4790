// The main window's side of screen recording: opening the overlay, ending a recording when
// the camera changes, telling the user of a recording that failed, and of the videos recovered
// at start.
#include "mainframe.h"

#include "customui/boxlines.h"
#include "customui/icameratoolbar.h"
#include "customui/imsgbox.h"
#include "customui/itimelapseframe.h"
#include "customui/itimercapturecontrolframe.h"
#include "customui/itimercaptureframe.h"
#include "customui/ivideorecordframe.h"
#include "ffmpeg/iffmpegapi.h"

#include <QDebug>

void MainFrame::ShowVideoRecordFrame()
{
    if (!m_pVideoRecordFrame) {
        m_pVideoRecordFrame = new IVideoRecordFrame(m_pApp, this);
        // The time-lapse bar and its countdown, and the timed-capture bar, windows above the
        // overlay, would cover the region's presets and the recording's time panel.
        connect(m_pVideoRecordFrame, &IVideoRecordFrame::sgRegionOpen, this, [this](bool open) {
            if (m_pTimelapseFrame)
                m_pTimelapseFrame->stepAside(open);
            if (m_pTimerCaptureFrame)
                m_pTimerCaptureFrame->progressBar()->stepAside(open);
        });
    }
    m_pCameraToolBar->setButtonEnabled(CameraButton::VideoRecording, false);
    m_pVideoRecordFrame->showFrame(true);
}

void MainFrame::StopScreenRecording()
{
    if (m_pVideoRecordFrame && m_pVideoRecordFrame->isActive())
        m_pVideoRecordFrame->stopRecording();
}

void MainFrame::ShowRecordError(const QString& text)
{
    // At close the recorder's end is no news for the user.
    if (IFFmpegApi::instance()->isClosing())
        return;
    qDebug().noquote() << "recording message shown:" << QString(text).replace('\n', ' ');
    IMsgBox::information(text, this);
}

void MainFrame::TellRecoveredVideos()
{
    const QStringList files = IFFmpegApi::instance()->takeRecoveredFiles();
    if (files.isEmpty())
        return;
    const QString text = tr("These videos were not finished when the program ended. What was written of them is "
                            "saved:\n%1")
                             .arg(BoxLines::listedFiles(files, QStringList()));
    qDebug().noquote() << "recovered videos shown:" << files.join(", ");
    IMsgBox::information(text, isVisible() ? this : nullptr);
}
