// Process existence through kill(2) with no signal.
#include "platform/processalive.h"

#include <cerrno>
#include <signal.h>

namespace platform {

bool processExists(long long pid)
{
    if (pid <= 0)
        return false;
    // EPERM: it exists but belongs to someone else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace platform
