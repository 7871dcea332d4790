// Task ids from gettid(2); a task has ended once /proc/self/task/<id> is gone.
#include "platform/threadtask.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace platform {

long currentThreadTaskId()
{
    return long(::syscall(SYS_gettid));
}

// Polls about once a millisecond. An id the kernel has since given to a new thread of this process
// counts as still running.
bool waitForThreadTaskEnd(long taskId, int timeoutMs)
{
    if (taskId <= 0)
        return true;
    const std::string path = "/proc/self/task/" + std::to_string(taskId);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    struct stat info;
    // The task is checked before the clock, so a timeout of 0 still makes one check.
    while (::stat(path.c_str(), &info) == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace platform
