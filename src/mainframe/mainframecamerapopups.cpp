// The main window's camera pop-ups: making them and refreshing them when a camera is ready.
#include "mainframe.h"

#include "customui/icameraframe.h"
#include "customui/icameratoolbar.h"
#include "customui/ifocusframe.h"
#include "customui/iparameterframe.h"
#include "customui/ipixrateframe.h"

// The frames must exist before addButtonPopup is given their pointers, so making comes first and
// registering second.
void MainFrame::CreateCameraPopups()
{
    // Qt shows a child widget together with its parent unless it was explicitly hidden, hence a
    // hide() straight after each construction.
    m_pFocusFrame = new IFocusFrame(m_pApp, this);
    m_pFocusFrame->hide();
    m_pCameraFrame = new ICameraFrame(m_pApp, this);
    m_pCameraFrame->hide();
    m_pPixRateFrame = new IPixRateFrame(m_pApp, this);
    m_pPixRateFrame->hide();
    m_pParameterFrame = new IParameterFrame(m_pApp, this);
    m_pParameterFrame->hide();
    // In the switching rule's hiding order.
    addButtonPopup(CameraBar, CameraButton::FocusExposure, m_pFocusFrame, true);
    // True lets the switching rule close the pop-up; CreatePanels passes false for the magnifier,
    // which stays open.
    addButtonPopup(CameraBar, CameraButton::Camera, m_pCameraFrame, true);
    addButtonPopup(CameraBar, CameraButton::Resolution, m_pPixRateFrame, true);
    addButtonPopup(CameraBar, CameraButton::ColorAdjusting, m_pParameterFrame, true);
}

// Call only after CreateCameraPopups, since the pointers are used unchecked. m_pCameraFrame is not
// refreshed here.
void MainFrame::RefreshCameraPopups()
{
    m_pParameterFrame->initDefaultValues();
    m_pPixRateFrame->refreshResolutions();
    m_pFocusFrame->initDefaultValues();
}
