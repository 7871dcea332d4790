#ifndef CONTROLLINK_H
#define CONTROLLINK_H

// The recorder's side of the control link: a TCP connection to the program's control server on
// 127.0.0.1, framed payloads out (status codes) and in (commands). Blocking sends with a time
// limit, non-blocking reads polled by the recording loop. One thread.

#include "ffmpeg/wifirtsp/kinoscribeframing.h"

#include <QByteArray>
#include <QList>

#include <atomic>

namespace Kinoscribe {

class ControlLink
{
public:
    ControlLink() = default;
    ~ControlLink();
    ControlLink(const ControlLink&) = delete;
    ControlLink& operator=(const ControlLink&) = delete;

    // Tries to connect every 100 ms until timeoutMs has passed or giveUp is set.
    bool connectTo(int port, int timeoutMs, const std::atomic<bool>& giveUp);
    bool isOpen() const { return m_fd >= 0; }

    // Sends one framed payload; false (and the link closed) when it cannot be sent.
    bool send(const QByteArray& payload);
    // Payloads that have arrived, without waiting; closes the link when the server has gone.
    QList<QByteArray> poll();
    // Lets written bytes go out, then closes.
    void close();

private:
    int m_fd = -1;
    KinoscribeFraming::FrameReader m_reader;
};

} // namespace Kinoscribe

#endif // CONTROLLINK_H
