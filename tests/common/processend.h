// Waiting for a child process to end when the event loop may have run since it was started or
// told to end: QProcess has then often seen the end already, and waitForFinished on a process
// that has ended says false.
#pragma once

#include <QProcess>

// Whether the process has ended: already, or within `ms`.
inline bool processEnds(QProcess& process, int ms)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(ms);
}
