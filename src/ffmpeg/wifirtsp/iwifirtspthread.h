#ifndef IWIFIRTSPTHREAD_H
#define IWIFIRTSPTHREAD_H

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSizeF>
#include <QString>
#include <QThread>
#include <QVariant>

#include <memory>

#include <opencv2/core.hpp>

#include "devices/icamerainfo.h"
#include "ffmpeg/wifirtsp/wificontrolclient.h"

class LatestFrame;
struct StillBuffers;
class QTimer;
class WifiStreamDecoder;

// Back-end of the network document camera. The worker thread receives the camera's RTSP
// stream (WifiStreamDecoder: decoding, loss handling, frame hand-off) and hands the newest
// picture on through sgCameraFrame, in this object's thread (a LatestFrame hand-over: pictures
// a slow receiver missed are dropped); the camera's TCP control channel (WifiControlClient) comes up
// beside it once the stream is open. This class owns both, starts and stops the worker, and
// passes its operations on to the piece that does them.
//
// Threads: the object and both pieces live in the GUI thread, which calls every operation
// but the worker's own (run, initrtsp, initDecoder, reopenrtsp); the control socket's thread
// reaches the control client directly (see WifiControlClient).
class IWifiRtspThread : public QThread
{
    Q_OBJECT
public:
    explicit IWifiRtspThread(QObject* parent = nullptr);
    ~IWifiRtspThread() override;

    void run() override;
    virtual QString rtspUrl();
    virtual void setRtspUrl(const QString& url);
    virtual void startRtsp();
    virtual void stopRtsp();
    virtual QImage currentImage(ImageType type);
    virtual QVariant getContrast();
    virtual QVariant getSaturation();
    virtual QVariant getBrightness();
    virtual QVariant getResolution();
    virtual DocumentOutline getDocumentOutline();
    virtual CameraParameterData getCameraParameter();
    virtual QList<QSizeF> getSupportResolution();
    virtual void setContrast(const QVariant& value);
    virtual void setSaturation(const QVariant& value);
    virtual void setBrightness(const QVariant& value);
    virtual void setResolution(const QVariant& size);
    virtual void setVideoStreamFilter(ImageType type);
    virtual void setWifiOption(int option);
    virtual void nextWifiOption();
    virtual int switchLamp();
    virtual void setPreview(const bool& on);
    virtual bool setCaptureFalg(ImageType type);
    virtual void setAutoEdgeFlag(const bool& on);
    virtual void setAutoFocusFlag(const QVariant& value);
    virtual void setAutoExposureFlag(const QVariant& value);
    virtual int initrtsp();
    virtual void initDecoder(const int& width, const int& height);
    virtual bool reopenrtsp();

public slots:
    void slTimeOut();
    void slTcpError(QString text);
    virtual void slTcpDisconnect();
    void slTcpReceivePacket(QByteArray bytes);

public:
    virtual void initSocket();
    virtual QByteArray buildPacket(int command, const QVariant& payload);
    virtual QByteArray Unpacket(QByteArray bytes);
    virtual QByteArray resolutionToIndex(const QVariant& size);
    virtual QVariant indexToResolution(const QByteArray& index);
    virtual QImage filterImage(ImageType type, cv::Mat frame);

    // Time a full-size still may take before the null still is delivered (10000 ms).
    static constexpr int kCaptureTimeLimitMs = WifiControlClient::kCaptureTimeLimitMs;
    int captureTimeLimit() const;
    // For tests; takes effect at the next still request.
    void setCaptureTimeLimit(int ms);

signals:
    void sgError(int code);
    void sgCameraFrame(QImage image);
    void sgCaptureImage(QImage image);
    void sgTcpDisconnect();
    void sgFrameLossRate(QString rate);
    void sgChangeResolutionFromOtherApp(QSize size);

private:
    bool stopRequested();

    const std::unique_ptr<WifiStreamDecoder> m_pStream;
    const std::unique_ptr<WifiControlClient> m_pControl;
    // The decoder's pictures on their way into this object's thread: only the newest waits.
    LatestFrame* const m_pFrames;
    QTimer* m_pFlushTimer = nullptr; // GUI thread
    QMutex m_optionMutex;
    // The effects' pictures of the stills, kept between stills; any thread, under the mutex.
    QMutex m_stillMutex;
    const std::unique_ptr<StillBuffers> m_pStillBuffers;
    int m_nStreamFilter = 1; // stored; nothing reads it
    int m_nWifiOption = 0;   // stored; nothing reads it
};

#endif // IWIFIRTSPTHREAD_H
