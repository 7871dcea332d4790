#ifndef ENDSIGNALS_H
#define ENDSIGNALS_H

// The ways a recording is ended from outside the control link: SIGTERM, SIGINT, SIGHUP and the
// death of the parent process (delivered as SIGTERM through PR_SET_PDEATHSIG). Each only raises
// a flag that the recording loop reads; SIGPIPE is ignored so a lost link is seen as an error,
// and SIGXFSZ so a file-size limit fails the write (EFBIG) instead of killing the recorder.

#include <atomic>

namespace Kinoscribe {

namespace EndSignals {

// Installs the handlers; call first thing in main.
void install();
// Set once an ending signal has come (or the parent was already gone at install).
const std::atomic<bool>& requested();
// The signal that set the flag (0 for a parent already gone at install).
int which();

} // namespace EndSignals

} // namespace Kinoscribe

#endif // ENDSIGNALS_H
