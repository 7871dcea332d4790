// A child process started below the program's precedence.
#include "platform/lowpriorityprocess.h"

#include "platform/threadpriority.h"

LowPriorityProcess::LowPriorityProcess(int niceSteps, QObject* parent) : QProcess(parent), m_niceSteps(niceSteps) {}

void LowPriorityProcess::setupChildProcess()
{
    lowerCurrentThreadPriority(m_niceSteps);
}
