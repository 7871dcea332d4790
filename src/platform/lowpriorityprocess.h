#ifndef LOWPRIORITYPROCESS_H
#define LOWPRIORITYPROCESS_H

// A child process that runs below the program's own precedence: its nice value is raised by a
// given number of steps before its program starts, so all its threads inherit it. For helpers
// whose work may wait (a recorder's encoder) beside threads that must come on time (a camera's
// reads). Raising a child's nice value needs no privilege. Used like a QProcess, in its thread.

#include <QProcess>

class LowPriorityProcess : public QProcess
{
    Q_OBJECT
public:
    explicit LowPriorityProcess(int niceSteps, QObject* parent = nullptr);

protected:
    // In the child, between fork and exec.
    void setupChildProcess() override;

private:
    int m_niceSteps;
};

#endif // LOWPRIORITYPROCESS_H
