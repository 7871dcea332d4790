// The main window's part in the board tool bar's pop-ups: making them and handing them the
// stored settings at start.
#include "mainframe.h"

#include "customui/icolorframe.h"
#include "customui/ieraseframe.h"
#include "customui/ifigureframe.h"
#include "customui/ithicknessframe.h"
#include "customui/itransparentframe.h"
#include "service/iconfigureservice.h"

void MainFrame::CreateBoardPopups()
{
    m_pEraseFrame = new IEraseFrame(m_pApp, this);
    m_pEraseFrame->hide();
    m_pColorFrame = new IColorFrame(m_pApp, this);
    m_pColorFrame->hide();
    m_pFigureFrame = new IFigureFrame(m_pApp, this);
    m_pFigureFrame->hide();
    m_pThicknessFrame = new IThicknessFrame(m_pApp, this);
    m_pThicknessFrame->hide();
    m_pTransparentFrame = new ITransparentFrame(m_pApp, this);
    m_pTransparentFrame->hide();
    // In the switching rule's hiding order among the other bars' pop-ups.
    addButtonPopup(2, 7, m_pEraseFrame, true);
    addButtonPopup(2, 3, m_pColorFrame, true);
    addButtonPopup(2, 6, m_pFigureFrame, true);
    addButtonPopup(2, 2, m_pThicknessFrame, true);
    addButtonPopup(2, 4, m_pTransparentFrame, true);
}

void MainFrame::InitBoardPopups()
{
    IConfigureService* settings = IConfigureService::instance();
    // Colour and thickness are stored and reach the board at once.
    m_pColorFrame->setCurrentColor(settings->pencilColor());
    m_pThicknessFrame->setCurrentThickness(settings->pencilThickness());
    m_pTransparentFrame->setCurrentTransparent(settings->pencilTransparent());
    m_pEraseFrame->setCurrentEraseSize(settings->eraseSize());
    // Transparency and eraser size reach the board when their pop-ups hide; they start hidden.
    m_pTransparentFrame->showFrame(false);
    m_pEraseFrame->showFrame(false);
}
