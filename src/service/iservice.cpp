#include "iservice.h"

#include "iapplication.h"
#include "mainframe.h"

IService::IService(QObject* parent)
    : QObject(parent)
{
}

bool IService::init(IApplication* app)
{
    m_application = app;
    if (app)
        m_mainFrame = app->mainFrame();
    if (m_mainFrame)
        m_board = m_mainFrame->m_pBoard;
    return true;
}

IApplication* IService::application()
{
    return m_application;
}

MainFrame* IService::mainFrame()
{
    return m_mainFrame;
}

IBoard* IService::board()
{
    return m_board;
}
