/*
 * Fills a service's pointers in init() through one resolver shared by the process; setting it
 * later leaves services already initialised unchanged.
 */
#include "service/iservice.h"

namespace {

IService::ContextResolver& contextResolver()
{
    // Local static, so it is ready even for a call made during static initialisation.
    static IService::ContextResolver resolver = nullptr;
    return resolver;
}

} // namespace

IService::IService(QObject* parent)
    : QObject(parent)
{
}

void IService::setContextResolver(ContextResolver resolver)
{
    contextResolver() = resolver;
}

bool IService::init(IApplication* app)
{
    // With a null app or no resolver the context is empty: main window and board become null, yet
    // init() returns true.
    const ServiceContext context = app && contextResolver() ? contextResolver()(app) : ServiceContext();
    m_application = app;
    m_applicationObject = context.application;
    m_mainFrame = context.mainFrame;
    m_board = context.board;
    return true;
}

IApplication* IService::application()
{
    return m_application;
}

QObject* IService::applicationObject() const
{
    return m_applicationObject;
}

MainFrame* IService::mainFrame()
{
    return m_mainFrame;
}

IBoard* IService::board()
{
    return m_board;
}
