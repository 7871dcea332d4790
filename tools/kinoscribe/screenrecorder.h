#ifndef SCREENRECORDER_H
#define SCREENRECORDER_H

// One recording: FFmpeg's x11grab reads a region of the X screen at each slot of a constant frame
// rate, swscale turns each picture into planar YUV 4:2:0 right before libx264 encodes it into the
// chosen container. Time stamps come from RecordClock (capture clock minus paused spans); a slot the
// capture missed (late by more than a period, or no free picture while the encoder is behind)
// gets the picture before it again while the encoder keeps up, else the picture before lasts
// longer. Owns every FFmpeg object of the recording.
//
// The file always plays as far as it has come: an MP4 or MOV is fragmented (its description
// first, then a fragment with its pictures at each look at the output, once a second), and the
// end of the last whole fragment, tag or chunk is noted there. A recording whose file fails
// is cut back to that point and kept under its final name (see finish).
//
// Threads: the capture thread (started by open, ended by finish or discard) owns the input once
// open has given it the go; it sleeps until each slot is due, grabs the picture into a free
// packet, stamps it and queues it. The caller's thread converts and encodes queued pictures
// (step), writes the file and calls every public function. The mutex guards the clock, the queue,
// the free packets, the capture's go and stop, its counts and its error.

#include "kinoscribeoptions.h"
#include "recordclock.h"

#include "platform/ffmpegowners.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVFrame;
struct AVStream;
struct xcb_connection_t;

namespace Kinoscribe {

// A connection to the X server that tells the screen's size. Kept open while the capture opens:
// an X server that is left with no client resets, and a capture that connects during the reset
// fails.
class ScreenProbe
{
public:
    explicit ScreenProbe(const std::string& display);
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    bool isValid() const { return m_width > 0 && m_height > 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    xcb_connection_t* m_connection = nullptr;
    int m_width = 0;
    int m_height = 0;
};

class ScreenRecorder
{
public:
    explicit ScreenRecorder(int frameRate = kFrameRate);
    ~ScreenRecorder();
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // Opens the capture of the (fitted) region and the output file, written under a hidden
    // temporary name beside the path until finish; on failure nothing is left open and no file
    // remains. error() says why.
    bool open(const std::string& display, const Region& region, const std::string& path,
              const std::string& container);

    enum class Step { Dropped, Written, Failed };
    // Waits for the next captured picture (at most one frame period) and encodes it.
    Step step();
    // Pictures captured while paused are dropped.
    void pause();
    void resume();

    // At least one picture reached the file.
    bool hasFrames() const { return m_framesWritten > 0; }
    long long framesWritten() const { return m_framesWritten; }
    long long slots();
    // What became of the slots: captured, skipped, passed by late captures; the frames written
    // and how many of them repeat the picture before.
    std::string slotReport();

    enum class Outcome { Written, Kept, Lost };
    // Flushes the encoder, writes the trailer and moves the complete file to the path given to
    // open (never over a file that exists): Written, a playable file. When the file failed on the
    // way, it is cut back to the end of its last whole part, noted once a second, and moved
    // there all the same: Kept, with keptMs of video and error() the failure. Lost when not a
    // picture was kept (or the file could not be kept); the temporary file is then removed.
    Outcome finish();
    // Milliseconds of video in the kept file.
    long long keptMs() const;
    // Closes everything and removes the temporary file.
    void discard();

    const std::string& error() const { return m_error; }
    // The file's path: the one given to open, or once it is written under a name of its own, that
    // name (the given one with "_1", "_2", ... when it was taken meanwhile).
    const std::string& path() const { return m_path; }

private:
    bool fail(const std::string& what, int code = 0);
    bool openInput(const std::string& display, const Region& region);
    bool openOutput(const std::string& path, const std::string& container, const Region& region);
    bool warmUp();
    bool encode(AVFrame* frame);
    bool encodeInTurn(AVPacket* grab, bool repeatMissed);
    void convert(const AVPacket* grab, AVFrame* picture);
    bool repeatLastUntil(int64_t slot);
    bool checkOutput();
    // The bytes written so far go to the file; where they end is noted as whole. 0 or the
    // failure.
    int flushOutput();
    bool keepPart();
    void captureLoop();
    void stopCapture();
    void release();
    bool publish();

    RecordClock m_clock;
    int m_frameRate;
    // The final path and the temporary one written until finish.
    std::string m_path;
    std::string m_tempPath;
    std::string m_container;
    std::string m_error;
    bool m_fileCreated = false;
    long long m_framesWritten = 0;
    // The file or its disk refused bytes.
    bool m_outputFailed = false;
    int64_t m_lastOutputCheckUs = 0;
    // An MP4 written in fragments.
    bool m_fragmented = false;
    // The slot after the last picture handed to the file; and, at the last flush, where the
    // file's whole part ended and the slot after its last picture.
    int64_t m_endSlot = 0;
    int64_t m_keptBytes = 0;
    int64_t m_keptEndSlot = 0;

    AvOutputContextPtr m_output;
    AvCodecContextPtr m_encoder;
    // Owned by m_output.
    AVStream* m_stream = nullptr;
    AvPacketPtr m_encoded;

    // The input is the capture thread's while it runs; its format, row length and height are set
    // by open.
    AvInputContextPtr m_input;
    int m_inputFormat = -1;
    int m_inputStride = 0;
    int m_height = 0;

    std::thread m_captureThread;
    std::atomic<bool> m_stopCapture {false};
    std::mutex m_mutex;
    std::condition_variable m_queued;
    // Wakes the capture: the go (given once the encoder is open and the warm-up done), a pause
    // or resume, the stop.
    std::condition_variable m_captureWake;
    bool m_captureGo = false;
    // Every packet the capture grabs into; the queue and the free list point into them. Grabbed
    // pictures (their pixels in the grab's shared memory) wait for the encoder in the queue,
    // oldest first, each stamped with its slot; a capture that finds no free packet skips its
    // slot (the encoder is behind).
    std::vector<AvPacketPtr> m_grabs;
    std::deque<AVPacket*> m_queue;
    std::vector<AVPacket*> m_freeGrabs;
    bool m_captureFailed = false;
    std::string m_captureError;
    // Slots that got a captured picture, and those skipped for want of a free picture.
    long long m_captures = 0;
    long long m_slotsSkipped = 0;
    size_t m_deepestQueue = 0;
    int m_grabCount = 0;

    // Encoder only: the colour conversion; the picture converted into next, and the last one
    // encoded (kept for the slots missed after it) with its slot.
    SwsContextPtr m_scaler;
    AvFramePtr m_picture;
    AvFramePtr m_otherPicture;
    int64_t m_lastSlot = -1;
    long long m_repeated = 0;
};

} // namespace Kinoscribe

#endif // SCREENRECORDER_H
