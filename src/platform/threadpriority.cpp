// The calling thread's nice value, through setpriority on its thread id.
#include "platform/threadpriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

id_t threadId()
{
    return id_t(::syscall(SYS_gettid));
}

// The nice value of the thread, or 0 when it cannot be read.
int niceOf(id_t thread)
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    return errno == 0 ? nice : 0;
}

} // namespace

int currentThreadNice()
{
    return niceOf(threadId());
}

int raiseCurrentThreadPriority(int steps)
{
    const id_t thread = threadId();
    const int start = niceOf(thread);
    const int wanted = std::max(-20, start - steps);
    if (wanted >= start)
        return 0;
    // With the privilege to raise priority, the whole way.
    if (::setpriority(PRIO_PROCESS, thread, wanted) == 0)
        return start - wanted;
    // Without it, as far as RLIMIT_NICE allows: down to 20 - its soft limit.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    const int allowed = std::max(wanted, 20 - int(std::min<rlim_t>(limit.rlim_cur, 40)));
    if (allowed >= start || ::setpriority(PRIO_PROCESS, thread, allowed) != 0)
        return 0;
    return start - allowed;
}

int lowerCurrentThreadPriority(int steps)
{
    const id_t thread = threadId();
    errno = 0;
    const int start = ::getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return 0;
    const int target = std::min(19, start + steps);
    if (target <= start || ::setpriority(PRIO_PROCESS, thread, target) != 0)
        return 0;
    return target - start;
}
