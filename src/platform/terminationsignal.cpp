/*
 * Carries SIGTERM and SIGINT out of an asynchronous handler through a socket pair: onSignal writes
 * the signal number to g_pipe[1], a notifier watches g_pipe[0], and readSignals emits sgTerminate
 * for each byte it reads. The pair and the instance are process-wide, so install sets them up
 * together with the handlers and the destructor undoes all of it.
 */
#include "terminationsignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
TerminationSignal* g_instance = nullptr;

void onSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Non-blocking: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignal* TerminationSignal::install(QObject* parent)
{
    if (g_instance)
        return g_instance;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return nullptr;
    // The pair must exist by now, as the constructor watches g_pipe[0]. The handlers follow last,
    // so a signal finds the pipe ready.
    g_instance = new TerminationSignal(parent);
    struct sigaction action = {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return g_instance;
}

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    m_pNotifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TerminationSignal::readSignals);
}

TerminationSignal::~TerminationSignal()
{
    // Back to the default: a signal now ends the process at once.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // The notifier goes before its descriptor is closed, so it never watches a dead number.
    delete m_pNotifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_instance = nullptr;
}

void TerminationSignal::readSignals()
{
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit sgTerminate(int(byte));
}
