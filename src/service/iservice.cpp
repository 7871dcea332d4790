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
    m_mainFrame = app ? app->mainFrame() : nullptr;
    m_board = m_mainFrame ? m_mainFrame->m_pBoard : nullptr;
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
