#include "mainframe.h"

MainFrame::MainFrame(IApplication* app, QWidget* parent)
    : QWidget(parent)
    , m_pApp(app)
{
}
