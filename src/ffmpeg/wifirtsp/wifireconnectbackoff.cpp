// Reconnection delays and the log of failed attempts of the network camera's control channel.

#include "ffmpeg/wifirtsp/wifireconnectbackoff.h"

#include "service/lograte.h"

#include <QDebug>
#include <QtGlobal>

int WifiReconnectBackoff::failed(const QString& failure)
{
    const int delay = m_delayMs;
    m_delayMs = qMin(m_delayMs * 2, m_maxDelayMs);
    if (m_count > 0 && failure == m_failure) {
        ++m_count;
        return delay;
    }
    endRun();
    m_failure = failure;
    m_count = 1;
    // A camera that keeps closing good connections starts a new run each time: rate-limited.
    LOG_RATE("control channel failure",
             QStringLiteral("control channel: %1; next attempt in %2 ms.").arg(failure).arg(delay));
    return delay;
}

void WifiReconnectBackoff::succeeded()
{
    endRun();
    m_delayMs = kFirstDelayMs;
}

void WifiReconnectBackoff::endRun()
{
    if (m_count > 1)
        qDebug().noquote() << QStringLiteral("control channel: %1, %2 times in a row.").arg(m_failure).arg(m_count);
    m_failure.clear();
    m_count = 0;
}
