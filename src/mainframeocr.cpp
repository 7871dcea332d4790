// The main window's OCR dialog, entered for the camera bar's OCR button.
#include "mainframe.h"

#include "ocr/iocrframe.h"

void MainFrame::CreateOcrFrame()
{
    m_pOcrFrame = new IOcrFrame(m_pApp, this);
    m_pOcrFrame->hide();
    addButtonPopup(3, 13, m_pOcrFrame, false);
}
