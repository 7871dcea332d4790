#ifndef WIFISTREAMDECODER_H
#define WIFISTREAMDECODER_H

// The video side of the network camera: opens the camera's RTSP stream over UDP with FFmpeg,
// reads and decodes its packets, holds pictures back after lost packets or damaged data until
// the next clean key packet, converts each picture shown (libswscale, in the colours the stream
// is tagged with) to a four-channel frame of its own and hands it on through sgCameraFrame; the
// last frame and outline stay for stills. A frame's storage is used again for a later picture
// only once nobody else holds it.
//
// Threads: the object lives in its owner's (GUI) thread; the worker (the QThread given at
// construction) runs open, prepare, decodeUntilStopped and everything they call, and alone
// touches the FFmpeg objects and buffers. The flags and the stream address are read and written
// under m_settingsMutex from any thread, the frame and outline under m_frameMutex; the two are
// never held together, and no signal is emitted while either is held.

#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>

#include <opencv2/core.hpp>

#include <future>
#include <vector>

#include "devices/icamerainfo.h"
#include "platform/ffmpegowners.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class QThread;

class WifiStreamDecoder : public QObject
{
    Q_OBJECT
public:
    // The worker is the thread that runs the decoding; its interruption breaks off any blocking
    // network call, and a failed reopen asks it to end.
    explicit WifiStreamDecoder(QThread* worker);
    ~WifiStreamDecoder() override;

    // The stream address: the program-wide setting g_rtspUrl, read each time the stream opens.
    QString url();
    void setUrl(const QString& url);

    void setPreview(bool on);
    void setAutoEdge(bool on);
    // Asks for the input's buffered data to be dropped at the next key packet.
    void requestFlush();
    // Sets the stop flag, which is never cleared again; false when it was set already.
    bool markStopped();
    bool stopRequested();

    // The last frame shown (empty before the first) and the outline found on it.
    cv::Mat currentFrame();
    DocumentOutline documentOutline();

    // Worker only. Opens the stream: 0 on success, -1 on failure (logged).
    int open();
    // Worker only. Readies the conversion for the size (nothing for an empty size) and lets go of
    // the storage kept for the old one; each picture is converted into storage of its own.
    void initBuffers(int width, int height);
    // Worker only. Closes the stream and opens it again; false when it does not open.
    bool reopen();
    // Worker only. After a good open: buffers at the stream's size, loss flags cleared.
    void prepare();
    // Worker only. Reads, decodes and shows pictures until the stop flag is set, then releases
    // the stream.
    void decodeUntilStopped();
    // Frees every FFmpeg object and buffer (the worker's, or anybody's once it has ended).
    void releaseStream();

    // How long FFmpeg waits for a silent camera before a network call fails (2000 ms); for streams
    // opened from then on. Tests lengthen it to tell a stop that breaks the wait off from the time-out.
    static void setNetworkTimeoutMs(int ms);
    static int networkTimeoutMs();

signals:
    void sgError(int code);
    void sgCameraFrame(QImage image);

private:
    // One step of the worker's loop; false once the worker must end.
    bool loopStep(AVFrame* decoded);
    // Decodes the packet in m_pPacket and shows what it gives, with the loss check.
    void decodePacket(AVFrame* decoded, bool keyPacket);
    // Converts a decoded picture and hands it on; false when it was dropped.
    bool showPicture(AVFrame* decoded);
    // The scaler for pictures of this format at the current size, in these colours (AVColorSpace,
    // AVColorRange); false when it cannot be made.
    bool readyScaler(int format, int colorspace, int range);
    // Storage for the first picture at the size the stream announces, when it does, made ready
    // on a thread of its own.
    void prepareFirstFrame();
    // Storage for the next picture: a kept one that nobody holds any more, else new storage,
    // kept while fewer than kKeptFrames are. Empty when the memory is not there.
    cv::Mat takeStorage();
    void readSettings(bool* preview, bool* autoEdge);
    void flushInput();
    void releaseBuffers();
    void requestStop();
    bool interrupted() const;
    static int interruptCallback(void* opaque);

    QThread* const m_pWorker;

    QMutex m_settingsMutex;
    bool m_bPreview = true;
    bool m_bStop = false;
    bool m_bAutoEdge = false;
    bool m_bFlushRequest = false;

    QMutex m_frameMutex;
    cv::Mat m_frame;
    DocumentOutline m_outline;

    // Worker only.
    QImage m_image;                 // the last picture handed on
    std::future<cv::Mat> m_firstFrame; // storage made ready for the first picture, until it is taken
    std::vector<cv::Mat> m_keptFrames; // storage of earlier pictures, reused once nobody holds it
    QElapsedTimer m_readErrorClock; // runs from the first of a run of failed reads
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nVideoStream = -1;
    AvCodecContextPtr m_pCodecCtx;
    AvInputContextPtr m_pFormatCtx;
    SwsContextPtr m_pSwsCtx;
    AvPacketPtr m_pPacket;
    int m_nSwsFormat = -1;          // pixel format the scaler was made for
    int m_nSwsColorspace = -1;      // and the colour space and range it was told
    int m_nSwsRange = -1;
    bool m_bPacketsSkipped = false; // packets went by undecoded while preview was off
};

#endif // WIFISTREAMDECODER_H
