// How the program starts itself again after a language change: detached (its own way), or, when
// the process that started it runs it in a loop (the run command), by ending with the exit code
// that process named in LUMADESK_RESTART_EXIT_CODE, so that this process starts it again.
#ifndef PLATFORM_RESTARTREQUEST_H
#define PLATFORM_RESTARTREQUEST_H

#include <QString>

namespace platform {

extern const char* const kRestartExitCodeVariable;

// The exit code that asks the caller to start the program again: digits only, 1 to 125 (the
// codes a shell does not give meanings of its own); 0 for any other value or none.
int restartExitCodeFrom(const QString& value);

// restartExitCodeFrom of the variable in this process's environment.
int restartExitCode();

} // namespace platform

#endif // PLATFORM_RESTARTREQUEST_H
