// The kernel task behind a thread: its id, and waiting until the task is gone. QThread::wait()
// returns before the thread's last clean-up (its thread-local data) has run; code that must
// know a thread has fully ended before the process exits waits for its task as well.
#ifndef PLATFORM_THREADTASK_H
#define PLATFORM_THREADTASK_H

namespace platform {

// The calling thread's task id.
long currentThreadTaskId();
// Waits until the task has ended (true) or the time is up (false); true at once for id 0.
bool waitForThreadTaskEnd(long taskId, int timeoutMs);

} // namespace platform

#endif // PLATFORM_THREADTASK_H
