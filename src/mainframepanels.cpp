// The main window's settings dialog and magnifier.
#include "mainframe.h"

#include "customui/imagnifierframe.h"
#include "customui/isettingframe.h"

void MainFrame::CreatePanels()
{
    m_pSettingFrame = new ISettingFrame(m_pApp, this);
    m_pSettingFrame->hide();
    // The magnifier stays open while the other pop-ups come and go.
    m_pMagnifierFrame = new IMagnifierFrame(m_pApp, this);
    m_pMagnifierFrame->hide();
    addButtonPopup(1, 1, m_pMagnifierFrame, false);
}
