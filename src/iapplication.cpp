#include "iapplication.h"

double g_scale = 1.0;
double g_scaleX = 1.0;
double g_scaleY = 1.0;

void lumadeskInitResources();

IApplication::IApplication(const QString&, int& argc, char** argv)
    : QApplication(argc, argv)
{
    lumadeskInitResources();
}

MainFrame* IApplication::mainFrame()
{
    return m_mainFrame;
}
