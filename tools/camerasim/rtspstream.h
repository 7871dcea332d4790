#ifndef RTSPSTREAM_H
#define RTSPSTREAM_H

#include <QSize>
#include <QString>

#include <memory>

// Settings of the simulated camera's video stream.
struct RtspStreamSettings
{
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 8554;          // 0: any free port
    QString path = QStringLiteral("/stream/main");
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("admin");
    // Digest authentication in place of basic.
    bool digest = false;
    QSize frameSize = QSize(1920, 1080);
    int fps = 25;
    int keyInterval = 25;         // frames from one key frame to the next
    int lossPercent = 0;          // RTP packets dropped on purpose, in percent
    // An H.264 elementary stream (Annex B) whose access units are served in a loop, at the frame
    // rate, in place of the drawn page; empty: the page. It must start with a key picture.
    QString sourceFile;
};

// The simulated camera's RTSP server: H.264 (x264, RTP payload type 96) over UDP at one path,
// with basic or digest authentication, showing a page lying on a desk, or the pictures of a file as they
// are encoded there. Every client gets a stream of its own that starts with a key frame. The server runs on a thread of its own (a GLib main loop),
// so the caller needs no event loop for it.
class RtspStream
{
public:
    explicit RtspStream(const RtspStreamSettings& settings);
    ~RtspStream();
    RtspStream(const RtspStream&) = delete;
    RtspStream& operator=(const RtspStream&) = delete;

    // Starts listening; false with a message when the server cannot start.
    bool start(QString* error);
    // Closes every client and stops the server; also done by the destructor.
    void stop();

    // The port the server listens on (after start).
    quint16 port() const;
    // The stream's address without credentials, e.g. "rtsp://127.0.0.1:8554/stream/main".
    QString url() const;

    // Changes the picture size of every stream from its next frame on (any thread).
    void setFrameSize(const QSize& size);
    QSize frameSize() const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

#endif // RTSPSTREAM_H
