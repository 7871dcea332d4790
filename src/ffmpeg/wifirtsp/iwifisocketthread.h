#ifndef IWIFISOCKETTHREAD_H
#define IWIFISOCKETTHREAD_H

// Not used by the program; kept as the control-only network camera. Exercised by tst_iwifisocketthread.
// Back-end of the network document camera that works over the control channel alone: no video
// stream. It keeps the camera's encoding and quality blocks, sends quality and size changes and
// the one-shot autofocus, and takes full-size stills, which come over the control connection as
// JPEG bytes. Its worker thread only reports "opened" and waits for its end.
//
// The control channel is the shared control client (WifiControlClient, with
// WifiControlOptions::controlOnly()), connected at construction to the control endpoint of the
// stream address (wificontrolendpoint.h). Nothing goes out before the camera has bound this
// client: a still asked for earlier is sent once it has. Stills are asked for one at a time, since
// a picture's bytes follow its reply with nothing between. Quality and size changes made after
// the bind but before the camera's blocks came are kept and sent with the full block once it is
// filled. A connection the camera closes is made again after a back-off (0.5 s doubling to 10 s,
// back to the start once a bound connection was answered); sgError(1) only when no connection
// could be made at all.
//
// Threads: the object lives in its creator's (GUI) thread, which alone calls the setters,
// initSocket and the destructor. The control socket's thread handles the replies and emits
// sgCaptureImage from there (see WifiControlClient). m_mutex guards the flags and the frame.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSizeF>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>

#include <memory>

#include <opencv2/core.hpp>

#include "devices/icamerainfo.h"
#include "ffmpeg/wifirtsp/wificontrolclient.h"

class ITcpSocket;
class QTimer;

class IWifiSocketThread : public QThread
{
    Q_OBJECT
public:
    // Step of the worker's wait; the destructor wakes it at once.
    static constexpr int kWaitStepMs = 300;
    // Longest pause before the control connection is made again.
    static constexpr int kMaxReconnectDelayMs = 10000;

    // Connects to the camera's control port at once; the worker thread is not started.
    explicit IWifiSocketThread(QObject* parent = nullptr);
    // Drops the control connection, ends the worker and waits for it (it wakes at once).
    ~IWifiSocketThread() override;

    void run() override;
    virtual QString rtspUrl();
    virtual void setRtspUrl(const QString& url);
    virtual void startRtsp();
    // Always a null picture: nothing fills the frame.
    virtual QImage currentImage(ImageType type);
    virtual QVariant contrast();
    virtual QVariant saturation();
    virtual QVariant brightness();
    virtual QVariant resolution();
    virtual DocumentOutline getDocumentOutline();
    virtual CameraParameterData getCameraParameter();
    virtual QList<QSizeF> getSupportResolution();
    // Nothing without a bound connection; the value is not even stored then.
    virtual void setContrast(const QVariant& value);
    virtual void setSaturation(const QVariant& value);
    virtual void setBrightness(const QVariant& value);
    // The first size is stored in any case; later ones only with a bound connection.
    virtual void setResolution(const QVariant& size);
    virtual void setPreview(const bool& on);
    // The effect applies to every picture that comes from now on. The requests go out one at a
    // time, each once the picture before it has come (its bytes follow its reply), and not
    // before the camera has bound this client.
    virtual void setCaptureFalg(ImageType type);
    virtual void setAutoEdgeFlag(const bool& on);
    virtual void autoFocus();
    // Drops the present control connection, if any, and makes a new one.
    virtual void initSocket();
    // For 1..10 the client id, the command's header and, for 2, 3, 5 and 7, the payload;
    // any other number gives the payload alone.
    virtual QByteArray buildPacket(int command, const QVariant& payload);
    // Handles one message of the camera (the bind reply, a reply); returns it unchanged.
    virtual QByteArray Unpacket(QByteArray bytes);
    // This class's size table: 0A stands for 3264 x 2440.
    virtual QByteArray resolutionToIndex(const QVariant& size);
    virtual QVariant indexToResolution(const QByteArray& index);
    // 2 grey, 3 black and white, 4 sharpen, 5 sketch, 6 emboss; any other value leaves the
    // picture as it is. An empty frame gives a null picture.
    virtual QImage filterImage(ImageType type, cv::Mat frame);

signals:
    void sgError(int code);
    void sgCameraFrame(QImage image);
    void sgCaptureImage(QImage image);

public slots:
    void slTcpError(QString text);
    // The camera closed the connection: it is dropped and made again after the back-off.
    void slTcpDisconnect();
    void slTcpReceivePacket(QByteArray bytes);

private:
    QMutex m_mutex;
    QWaitCondition m_wake;                 // wakes the worker for its end
    bool m_bPreview = true;                // stored; nothing reads it
    bool m_bStop = false;
    bool m_bAutoEdge = false;              // stored; nothing reads it
    cv::Mat m_frame;                       // nothing fills it
    DocumentOutline m_documentOutline;
    // The control channel (owner's thread), with this thread's differences as its options.
    std::unique_ptr<WifiControlClient> m_pControl;
};

#endif // IWIFISOCKETTHREAD_H
