// Signal handlers that only raise the end flag.
#include "endsignals.h"

#include <csignal>
#include <initializer_list>
#include <sys/prctl.h>
#include <unistd.h>

namespace Kinoscribe {

namespace EndSignals {

namespace {

std::atomic<bool> g_requested {false};
std::atomic<int> g_signal {0};

void onSignal(int signal)
{
    g_signal.store(signal);
    g_requested.store(true);
}

} // namespace

void install()
{
    static_assert(std::atomic<bool>::is_always_lock_free, "flag must be safe in a signal handler");
    const pid_t parent = getppid();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call returns early, so the loop sees the flag soon.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have gone before the request was made.
    if (getppid() != parent)
        g_requested.store(true);
}

const std::atomic<bool>& requested()
{
    return g_requested;
}

int which()
{
    return g_signal.load();
}

} // namespace EndSignals

} // namespace Kinoscribe
