// The main window's side of screen recording: opening the overlay and ending a recording when
// the camera changes.
#include "mainframe.h"

#include "customui/icameratoolbar.h"
#include "customui/ivideorecordframe.h"

void MainFrame::ShowVideoRecordFrame()
{
    if (!m_pVideoRecordFrame)
        m_pVideoRecordFrame = new IVideoRecordFrame(m_pApp, this);
    m_pCameraToolBar->setButtonEnabled(CameraButton::VideoRecording, false);
    m_pVideoRecordFrame->showFrame(true);
}

void MainFrame::StopScreenRecording()
{
    if (m_pVideoRecordFrame && m_pVideoRecordFrame->isActive())
        m_pVideoRecordFrame->stopRecording();
}
