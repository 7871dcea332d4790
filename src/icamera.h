#ifndef ICAMERA_H
#define ICAMERA_H

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

#include "devices/icamerainfo.h"

class DShowCameraBackEnd;
class ICameraBackEnd;
class IDShowThread;
class IOpencvThread;
class IWifiRtspThread;
class IWifiSocketThread;
class UsbCameraBackEnd;
class WifiCameraBackEnd;

// The one object through which the program uses a camera: lists the cameras, keeps the current
// one (g_currentCamera, g_isWifiCamera), opens it through the back-end of its kind
// (UsbCameraBackEnd with an IOpencvThread, WifiCameraBackEnd with an IWifiRtspThread; with the
// graph switch on, DShowCameraBackEnd with an IDShowThread for the USB cameras), relays
// the back-end threads' frames, stills and reports into the GUI thread as its own signals, and
// reads and sets the camera properties.
//
// Every call comes from the GUI thread. An operation whose back-end thread does not exist does
// nothing and returns an empty result (null picture, invalid variant, empty list, false, -1).
class ICamera : public QObject
{
    Q_OBJECT
public:
    // Display name and index of the network camera.
    static const char* const kWifiCameraName;

    static ICamera* instance();
    ~ICamera() override;

    // Chooses the current camera at start: the first USB camera, else the network camera when
    // its control port answers. Creates (does not start) the back-end and hands it the stored
    // resolution. False when there is no camera at all.
    virtual bool initData();
    // Stops and releases every back-end.
    virtual void closeCamera();
    virtual bool openCameraByDescription(const QString& description);
    // Starts the back-end of the current camera; true means started, the real outcome comes
    // later through sgError (0 open, 1 failed, 2 size refused).
    virtual bool openCamera(const int& index);
    // Stops the USB camera's thread (kept for the next opening), whichever camera is current
    // (with the graph switch on: the graph thread's run).
    virtual void stopCamera();
    // Stops the current camera, makes this one current (the stored resolution goes back to
    // 1920 x 1080) and opens it.
    virtual void switchCamera(ICameraInfo camera);
    // The same with the given size stored and asked for (a restart of the same device keeps
    // the user's resolution).
    virtual void switchCamera(ICameraInfo camera, const QSize& resolution);
    virtual bool releaseWifiCamera();
    virtual bool openWifiCamera();
    virtual QImage captureImage(ImageType type);
    virtual QVariant getContrast();
    virtual QVariant getSaturation();
    virtual QVariant getBrightness();
    virtual QVariant getResolution();
    virtual DocumentOutline getDocumentOutline();
    virtual QList<QSizeF> getSupportResolution();
    // Ranges and values of the five properties, read from the camera once per camera.
    virtual CameraParameterData getCameraParameter();
    virtual void setContrast(const QVariant& value);
    virtual void setSaturation(const QVariant& value);
    virtual void setBrightness(const QVariant& value);
    // Stores the size in the settings, then hands it to the back-end.
    virtual void setResolution(const QVariant& size);
    // The stored resolution before the last setResolution; invalid when there was none.
    QSize previousResolution() const { return m_previousResolution; }
    virtual void setPreview(const bool& on);
    // Network camera only: asks for a full-size still, which arrives through sgCaptureImage.
    virtual bool captureImageAsync(ImageType type);
    virtual void setVideoStreamFilter(ImageType type);
    virtual void setWifiOption(int option);
    virtual void nextWifiOption();
    virtual int switchLamp();
    virtual void setAutoEdgeFlag(const bool& on);
    // -999: automatic.
    virtual void setFocus(const int& value);
    virtual void setExposure(const int& value);
    // The USB cameras, listed anew on every call; the network camera is not among them.
    virtual QList<ICameraInfo> cameraList();
    // Whether the network camera's control port answers within 200 ms.
    virtual bool hasValidRtspUrl();
    virtual IOpencvThread* createOpencvThread();
    // The graph camera thread, connected like the others and not started; used for the USB
    // cameras while the graph switch is on.
    virtual IDShowThread* createDShowThread();
    virtual IWifiRtspThread* createWifiRtspThread();
    // The control-only network camera thread (no stream), connected like the others and not
    // started; the caller owns it. No back-end uses it yet.
    virtual IWifiSocketThread* createWifiSocketThread();
    virtual void stopWifiCamera();

    // Deletes the back-ends at once, without serving events: for the end of the program.
    void releaseBackEnds();

    // The size the live picture is shown at on screen, handed to the USB camera's thread so
    // that it reduces large frames for the screen.
    void setLiveSize(const QSize& size);

    // The size to open a camera at: the asked one when the camera offers it (or lists no sizes),
    // else the largest offered one not above it, else the smallest offered.
    static QSize sizeToOpen(const QSize& asked, const QList<QSizeF>& offered);

    // Where the network camera threads' stills arrive: checked, then handed on through
    // sgCaptureImage.
    void stillArrived(const QImage& still);

signals:
    void sgRunCopyImage();
    // Every frame at full size (USB: 24-bit RGB). Made only while something is connected.
    void sgCameraFrame(QImage image);
    // The frame for the screen (32-bit, large frames reduced towards the live size). Made only
    // while something is connected.
    void sgLiveFrame(QImage image);
    // A full-size still of the network camera, checked against the camera's sizes (scaled to the
    // size asked for when near it); a null picture when its size is refused.
    void sgCaptureImage(QImage image);
    void sgError(int code);
    void sgDestroy();
    void sgChangeResolution(QVariant size);
    void sgFrameLossRate(QString rate);
    void sgChangeResolutionFromOtherApp(QSize size);

public slots:
    void slError(int code);
    void slFinished();

protected:
    ICamera();

    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    // Tells the USB thread which pictures anyone here receives, and the live size.
    void updateFrameWishes();

    // The back-end of the current camera's kind. g_isWifiCamera says which kind is current;
    // this class sets it when it chooses a camera, and others may too.
    ICameraBackEnd* current() const;
    // The back-end of the USB cameras: the graph one while the switch is on.
    ICameraBackEnd* usbKind() const;

    // The back-ends' threads, or null.
    IOpencvThread* usbThread() const;
    IWifiRtspThread* wifiThread() const;
    IDShowThread* dshowThread() const;

    std::unique_ptr<UsbCameraBackEnd> m_pUsbBackEnd;
    std::unique_ptr<DShowCameraBackEnd> m_pDShowBackEnd;
    // The graph switch: USB cameras through IDShowThread. Off; nothing in the program turns it on.
    bool m_bDirectShow = false;
    std::unique_ptr<WifiCameraBackEnd> m_pWifiBackEnd;
    CameraParameterData m_cameraParameter;
    QSize m_previousResolution;
    QSize m_liveSize;
    std::atomic<bool> m_wishesQueued{false};  // an update of the frame wishes is posted
    // The control-only network camera thread; nothing stores one here.
    IWifiSocketThread* m_pWifiSocketThread = nullptr;
};

#endif // ICAMERA_H
