// The main window's settings dialog, magnifier and split-screen view.
#include "mainframe.h"

#include "customui/icameratoolbar.h"
#include "customui/imageview.h"
#include "customui/imagnifierframe.h"
#include "customui/irighttoolbar.h"
#include "customui/isettingframe.h"
#include "customui/iimglistwidget.h"

void MainFrame::CreatePanels()
{
    m_pSettingFrame = new ISettingFrame(m_pApp, this);
    m_pSettingFrame->hide();
    // The magnifier stays open while the other pop-ups come and go.
    m_pMagnifierFrame = new IMagnifierFrame(m_pApp, this);
    m_pMagnifierFrame->hide();
    addButtonPopup(RightBar, RightButton::Magnifier, m_pMagnifierFrame, false);
    // The split-screen view shows the gallery's last selected picture beside the live one.
    m_pImageView = new ImageView(m_pApp, this);
    m_pImageView->hide();
    QPointer<IImgListWidget> gallery(m_pImgListWidget);
    m_pImageView->setPictureSource([gallery] { return gallery ? gallery->selectedFiles(true) : QStringList(); });
    addButtonPopup(CameraBar, CameraButton::SplitScreen, m_pImageView, false);
}
