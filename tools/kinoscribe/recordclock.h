#ifndef RECORDCLOCK_H
#define RECORDCLOCK_H

// Time stamps of the recording: frame slots at a constant frame rate, taken from the capture
// clock minus the paused spans. A frame gets the slot nearest to its capture time; a frame that
// falls into a slot already taken is dropped, a slot nobody filled stays a gap (the previous
// frame lasts longer). After a pause the first frame takes the slot right after the last one
// written, so the output continues without the paused time. Plain C++, one thread.

#include <cstdint>

namespace Kinoscribe {

class RecordClock
{
public:
    explicit RecordClock(int frameRate);

    // Frames are dropped while paused; pausing twice or resuming while running changes nothing.
    void pause() { m_paused = true; }
    void resume();
    bool isPaused() const { return m_paused; }

    // The slot (in units of 1 / frame rate) for a frame captured at captureUs (microseconds of
    // the capture clock), or -1 when the frame is to be dropped.
    int64_t slotFor(int64_t captureUs);

    // Slots written so far (the last one + 1); the recording lasts this many frame periods.
    int64_t slotsWritten() const { return m_lastSlot + 1; }

private:
    int64_t usOfSlot(int64_t slot) const;

    int m_frameRate;
    bool m_paused = false;
    bool m_started = false;
    // Set by resume: the next frame closes the paused span.
    bool m_resumed = false;
    // Capture time of slot 0 plus every paused span so far.
    int64_t m_originUs = 0;
    int64_t m_lastSlot = -1;
};

} // namespace Kinoscribe

#endif // RECORDCLOCK_H
