#ifndef LIVEPICTUREMAKER_H
#define LIVEPICTUREMAKER_H

// The pictures for the screen, made on a worker thread of their own from a camera's frames: each
// frame is shrunk to the size its picture is shown at and turned into 32 bits, and goes into a
// latest-frame hand-over, so the GUI thread paints it as it is, unscaled. The camera's thread
// only hands its frame buffer over and takes a free one back (no copy), so its reads come on
// time; the worker runs a few nice steps below it, so a busy machine skips screen pictures
// rather than delaying reads. The worker lets go of a frame as soon as it has shrunk it; a frame
// that comes while the worker still reads the one before, or has one waiting, is skipped
// (counted) and stays with the camera's thread: two frame buffers in all.
//
// put() is for one camera thread; setShownSize() and skipped() for any thread; start() and
// stop() for the owner's thread, put() only between them.

#include <QImage>
#include <QSize>

#include <opencv2/core.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "camera/picturepool.h"

class LatestFrame;

class LivePictureMaker
{
public:
    explicit LivePictureMaker(LatestFrame* out);
    ~LivePictureMaker();
    LivePictureMaker(const LivePictureMaker&) = delete;
    LivePictureMaker& operator=(const LivePictureMaker&) = delete;

    // Starts the worker; nothing when it runs.
    void start();
    // Ends the worker and waits for it; the frame waiting is forgotten.
    void stop();

    // Hands the frame over when the worker can take it: `frame` then holds a buffer that nobody
    // uses, to read the next frame into (its contents are undefined). Otherwise the frame is
    // skipped for the screen and `frame` keeps it.
    void put(cv::Mat& frame);

    // The size the picture is shown at on screen, in device pixels; empty: unknown (full size).
    void setShownSize(const QSize& size);
    // Frames not handed over because the worker could not take them, since construction.
    quint64 skipped() const;

    // The size of the picture made for a frame shown at `shown`: the frame's own size when the
    // shown size is unknown or not smaller, else the shown size kept to the frame's shape, where
    // possible one whose logical size is the frame's.
    static QSize pictureSize(const QSize& frame, const QSize& shown);
    // The picture's pixel ratio: its logical size (its size divided by the ratio, rounded) is
    // the frame's, so it stands for the whole frame wherever a size is fitted from it.
    static qreal pixelRatio(const QSize& frame, const QSize& picture);

private:
    void run();
    // Makes the picture of m_working, letting go of it (releaseFrame) as soon as it is shrunk.
    QImage makePicture(const cv::Mat& frame, const QSize& shown);
    void releaseFrame();

    LatestFrame* m_out;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_worker;
    bool m_stop = false;         // under m_mutex
    bool m_waiting = false;      // under m_mutex: m_working holds a frame not yet taken
    bool m_busy = false;         // under m_mutex: the worker is still reading m_working
    QSize m_shown;               // under m_mutex
    quint64 m_skipped = 0;       // under m_mutex
    // The frame for the worker: swapped in by put() while the worker is neither busy nor has
    // one waiting, else the worker's alone.
    cv::Mat m_working;
    // Worker only.
    cv::Mat m_reduced;
    cv::Mat m_scaled;
    PicturePool m_pool;
};

#endif // LIVEPICTUREMAKER_H
