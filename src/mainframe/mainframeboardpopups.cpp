// The main window's part in the board tool bar's pop-ups: making them and handing them the
// stored settings at start.
#include "mainframe.h"

#include "customui/iboardtoolbar.h"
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
    addButtonPopup(BoardBar, BoardButton::Eraser, m_pEraseFrame, true);
    addButtonPopup(BoardBar, BoardButton::Color, m_pColorFrame, true);
    addButtonPopup(BoardBar, BoardButton::Shape, m_pFigureFrame, true);
    addButtonPopup(BoardBar, BoardButton::Thickness, m_pThicknessFrame, true);
    addButtonPopup(BoardBar, BoardButton::Transparency, m_pTransparentFrame, true);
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
