// The control link over a loopback TCP socket.
#include "controllink.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Kinoscribe {

// Keeps one framed TCP connection to a local server, with the descriptor as its whole state:
// negative means closed. Connecting retries until a deadline; afterwards sending and polling both
// close the link themselves on failure, so callers notice a loss through isOpen().
ControlLink::~ControlLink()
{
    close();
}

bool ControlLink::connectTo(int port, int timeoutMs, const std::atomic<bool>& giveUp)
{
    // Also refuses port 0, which parseOptions stores for an unusable setting.
    if (port <= 0 || port > 65535)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Each attempt takes a new socket, as one whose connect failed cannot portably be used
        // again.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // A server that stops reading must not hold the recorder: sends give up after 1 s.
            timeval limit {1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            m_fd = fd;
            return true;
        }
        ::close(fd);
        // Checked after the attempt, so even a zero timeout tries once.
        if (giveUp || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool ControlLink::send(const QByteArray& payload)
{
    if (m_fd < 0)
        return false;
    const QByteArray frame = KinoscribeFraming::packMessage(payload);
    qsizetype sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = ::send(m_fd, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A time-out ends here too. Part of the frame may have gone out, and another frame after
        // it would be misread, so the link cannot be kept.
        if (n <= 0) {
            close();
            return false;
        }
        sent += n;
    }
    return true;
}

QList<QByteArray> ControlLink::poll()
{
    QList<QByteArray> payloads;
    char buffer[4096];
    while (m_fd >= 0) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            // One read may hold part of a frame or several frames; the reader is a member, so it
            // lives on between polls.
            payloads.append(m_reader.feed(QByteArray(buffer, int(n))));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // Reached at end of stream or on a real error. Closing ends the loop, and payloads already
        // read are still returned.
        close();
    }
    return payloads;
}

void ControlLink::close()
{
    // Makes repeated calls harmless, such as the destructor's after a failed send.
    if (m_fd < 0)
        return;
    ::shutdown(m_fd, SHUT_WR);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace Kinoscribe
