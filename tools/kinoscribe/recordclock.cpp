// Constant-rate slots from the capture clock, with paused spans cut out.
#include "recordclock.h"

namespace Kinoscribe {

RecordClock::RecordClock(int frameRate)
    : m_frameRate(frameRate > 0 ? frameRate : 1)
{
}

void RecordClock::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_resumed = m_started;
}

// The first microsecond of the slot's period (rounded up, so that it lies inside the period).
int64_t RecordClock::usOfSlot(int64_t slot) const
{
    return (slot * 1000000 + m_frameRate - 1) / m_frameRate;
}

int64_t RecordClock::nextDueUs() const
{
    if (!m_started || m_resumed)
        return kNow;
    return m_originUs + usOfSlot(m_lastSlot + 1);
}

int64_t RecordClock::slotFor(int64_t captureUs)
{
    if (m_paused)
        return -1;
    if (!m_started) {
        m_started = true;
        m_originUs = captureUs;
        m_lastSlot = 0;
        return 0;
    }
    if (m_resumed) {
        m_resumed = false;
        m_originUs = captureUs - usOfSlot(m_lastSlot + 1);
        return ++m_lastSlot;
    }
    const int64_t elapsed = captureUs - m_originUs;
    if (elapsed < 0)
        return -1;
    const int64_t slot = elapsed * m_frameRate / 1000000;
    if (slot <= m_lastSlot)
        return -1;
    m_lastSlot = slot;
    return slot;
}

} // namespace Kinoscribe
