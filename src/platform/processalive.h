// Whether a process of a given id still exists (a temporary file named after a process is left
// over once that process is gone).
#ifndef PLATFORM_PROCESSALIVE_H
#define PLATFORM_PROCESSALIVE_H

namespace platform {

// True while a process of that id exists, whoever owns it; false for ids <= 0.
bool processExists(long long pid);

} // namespace platform

#endif // PLATFORM_PROCESSALIVE_H
