#ifndef REFUSEDPORT_H
#define REFUSEDPORT_H

// A loopback TCP port that refuses connections for as long as this object lives: the port is
// bound (without address reuse) but never listened on, so a connection to it is refused and
// nothing else, another test or a program started later, can take it meanwhile. Use it where a
// test needs an address at which no peer answers; a port picked and closed again can be taken.

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class RefusedPort
{
public:
    // Port 0: any free one. A given port that another socket holds is left to it (port() is 0).
    explicit RefusedPort(quint16 wanted = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(wanted);
        socklen_t length = sizeof(address);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusedPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    // The port; 0 when none could be bound.
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

#endif // REFUSEDPORT_H
