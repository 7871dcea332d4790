#ifndef IWIFIRTSPTHREAD_H
#define IWIFIRTSPTHREAD_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSizeF>
#include <QString>
#include <QThread>
#include <QVariant>

#include <opencv2/core.hpp>

#include "icamerainfo.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class ITcpSocket;
class QTimer;

// Back-end of the network document camera. The worker thread receives the camera's RTSP
// stream over UDP, decodes it, converts every picture to RGB32 and hands it on through
// sgCameraFrame; lost packets and damaged pictures are held back until the next key frame.
// The same object carries the camera's TCP control channel.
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
    static constexpr int kCaptureTimeLimitMs = 10000;
    int captureTimeLimit() const { return m_nCaptureTimeLimitMs; }
    // For tests; takes effect at the next still request.
    void setCaptureTimeLimit(int ms) { m_nCaptureTimeLimitMs = ms; }

signals:
    void sgError(int code);
    void sgCameraFrame(QImage image);
    void sgCaptureImage(QImage image);
    void sgTcpDisconnect();
    void sgFrameLossRate(QString rate);
    void sgChangeResolutionFromOtherApp(QSize size);

private slots:
    void slCaptureTimeOut();

private:
    // Which of the five properties a value belongs to (bits of m_nQualityTouched).
    enum QualityItem { QualityBrightness = 1, QualitySaturation = 2, QualityContrast = 4, QualityExposure = 8,
                       QualityFocus = 16 };
    enum class ResolutionSource { StartUp, OtherClient };

    // The socket the control channel uses now (read under m_settingsMutex off the GUI thread).
    ITcpSocket* currentSocket();
    void sendRequest(ITcpSocket* socket, int command, const QByteArray& payload = QByteArray());
    // Sets one quality byte and its current value; false when the channel is not ready for it.
    bool setQualityValue(QByteArray QualityParameter::*field, CameraParameterItem CameraParameterData::*item,
                         QualityItem bit, const QVariant& value);
    void handleBind(const QByteArray& message);
    void handleEncodeReply(const QByteArray& message);
    void handleQualityReply(const QByteArray& message);
    void handlePictureReply(const QByteArray& message);
    void handleBroadcast(const QByteArray& message);
    // Hands a size the camera reported to the GUI thread, which alone writes g_cameraResolution.
    void queueResolutionSync(const QSize& size, ResolutionSource source);
    void syncResolution(const QSize& size, ResolutionSource source);
    // The still time-limit timer, made once on the GUI thread.
    void createCaptureTimer();

    // One step of the worker's loop; false once the worker must end.
    bool loopStep(AVFrame* decoded);
    // Decodes the packet in m_pPacket and shows what it gives, with the loss check.
    void decodePacket(AVFrame* decoded, bool keyPacket);
    // Converts a decoded picture and hands it on; false when it was dropped.
    bool showPicture(AVFrame* decoded);
    bool stopRequested();
    void readSettings(bool* preview, bool* autoEdge);
    void flushInput();
    void releaseBuffers();
    void releaseStream();
    void requestStop();
    static int interruptCallback(void* opaque);

    QMutex m_settingsMutex;
    QMutex m_frameMutex;
    bool m_bPreview = true;
    bool m_bStop = false;
    bool m_bAutoEdge = false;
    cv::Mat m_frame;
    QImage m_image;
    ImageType m_captureType = ImageNone;
    QTimer* m_pFlushTimer = nullptr;
    QTimer* m_pCaptureTimer = nullptr;
    QElapsedTimer m_readErrorClock;
    bool m_bCapturePending = false;
    bool m_bFlushRequest = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nVideoStream = -1;
    AVCodecContext* m_pCodecCtx = nullptr;
    AVFormatContext* m_pFormatCtx = nullptr;
    SwsContext* m_pSwsCtx = nullptr;
    uint8_t* m_pRgbBuffer = nullptr;
    AVFrame* m_pRgbFrame = nullptr;
    AVPacket* m_pPacket = nullptr;
    bool m_bWaitBind = false;
    QByteArray m_clientId;
    ITcpSocket* m_pSocket = nullptr;
    QVariant m_resolution;
    DocumentOutline m_outline;
    CameraParameterData m_cameraParameter;
    QList<QSizeF> m_supportResolutions;
    EncodeParameter m_encode;
    QualityParameter m_quality;
    int m_nStreamFilter = 1;
    int m_nWifiOption = 0;
    int m_nLampStep = 0;

    // Control channel state beyond the table above, under m_settingsMutex.
    QualityParameter m_pendingQuality; // values set before the block was filled, sent once it is
    bool m_bEncodePending = false;     // a size asked for before the template was filled
    bool m_bAwaitCurrentQuality = false; // the next quality reply holds the current values
    int m_nQualityTouched = 0;         // values set since the current values were asked for
    int m_nSocketGeneration = 0;       // tells a dropped socket's late reports apart (GUI thread)
    int m_nCaptureTimeLimitMs = kCaptureTimeLimitMs;

    // Worker-only state beyond the table above.
    int m_nSwsFormat = -1;          // pixel format the scaler was made for
    bool m_bPacketsSkipped = false; // packets went by undecoded while preview was off
};

#endif // IWIFIRTSPTHREAD_H
