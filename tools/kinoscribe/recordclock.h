#ifndef RECORDCLOCK_H
#define RECORDCLOCK_H

// Time stamps of the recording: frame slots at a constant frame rate on the capture clock, with
// the paused spans cut out. Slot n is due at the start of its period; a picture captured within
// a slot's period takes that slot, so a capture up to a whole period late keeps its slot. One
// captured later than that takes the slot of its own period, and the slots it passed over stay
// without a picture of their own (the writer repeats the picture before them). A picture from a
// period whose slot is already taken is dropped. After a pause the first picture takes the slot
// right after the last one, so the output goes on without the paused time. Plain C++, one
// thread (the caller's lock).

#include <cstdint>

namespace Kinoscribe {

class RecordClock
{
public:
    explicit RecordClock(int frameRate);

    // Pictures are dropped while paused; pausing twice or resuming while running changes nothing.
    void pause() { m_paused = true; }
    void resume();
    bool isPaused() const { return m_paused; }

    // When the next slot is due, in microseconds of the capture clock; kNow when a picture may be
    // taken at once (before the first one and right after a resume).
    static constexpr int64_t kNow = INT64_MIN;
    int64_t nextDueUs() const;

    // The slot (in units of 1 / frame rate) for a picture captured at captureUs, or -1 when it is
    // to be dropped.
    int64_t slotFor(int64_t captureUs);

    // Slots passed so far (the last one + 1); the recording lasts this many frame periods.
    int64_t slotsWritten() const { return m_lastSlot + 1; }

private:
    int64_t usOfSlot(int64_t slot) const;

    int m_frameRate;
    bool m_paused = false;
    bool m_started = false;
    // Set by resume: the next picture closes the paused span.
    bool m_resumed = false;
    // Capture time of slot 0 plus every paused span so far.
    int64_t m_originUs = 0;
    int64_t m_lastSlot = -1;
};

} // namespace Kinoscribe

#endif // RECORDCLOCK_H
