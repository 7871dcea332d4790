#ifndef THREADPRIORITY_H
#define THREADPRIORITY_H

// The scheduling precedence of the calling thread (its nice value on Linux), for threads whose
// work must come on time (a camera's reads) and those whose work may wait (pictures for the
// screen, encoding). Each call acts on the calling thread only; threads it starts afterwards
// inherit its value.

// Lowers the calling thread's nice value by `steps` (higher precedence), as far as the process
// is permitted (the RLIMIT_NICE limit, or the privilege to raise priority): partly, or not at
// all for a normal user without such a limit. Returns the steps gained.
int raiseCurrentThreadPriority(int steps);

// Raises the calling thread's nice value by `steps` (lower precedence), up to 19; always
// permitted. Returns the steps taken. Async-signal-safe, so a forked child may call it before it
// runs its program.
int lowerCurrentThreadPriority(int steps);

// The calling thread's nice value.
int currentThreadNice();

#endif // THREADPRIORITY_H
