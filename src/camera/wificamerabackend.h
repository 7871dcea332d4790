#ifndef WIFICAMERABACKEND_H
#define WIFICAMERABACKEND_H

// The network camera behind the camera manager: an IWifiRtspThread for the stream, the
// properties, the sizes and the camera's own operations (full-size stills, stream filter,
// Wi-Fi option, lamp). The worker goes whenever the camera stops being current.

#include "camera/icamerabackend.h"

class ICamera;
class IWifiRtspThread;

class WifiCameraBackEnd : public ICameraBackEnd
{
public:
    explicit WifiCameraBackEnd(ICamera& camera);
    ~WifiCameraBackEnd() override;

    WifiCameraBackEnd(const WifiCameraBackEnd&) = delete;
    WifiCameraBackEnd& operator=(const WifiCameraBackEnd&) = delete;

    // The worker, or null.
    IWifiRtspThread* thread() const { return m_thread; }

    void create() override;
    // The index is not used: there is one network camera.
    bool open(int index) override;
    // Nothing: the worker made when the camera opens takes the stored size.
    void prepareSize() override;
    // Turns preview off, serves the GUI thread's events for a moment (frames and reports
    // already on their way are delivered), lets the manager's receivers keep a copy of the
    // last frame (ICamera::sgRunCopyImage), then deletes the worker.
    void stop() override;
    // As stop().
    void close() override;
    void release() override;

    QImage captureImage(ImageType type) override;
    DocumentOutline documentOutline() override;
    QVariant value(CameraControl control) override;
    void setValue(CameraControl control, const QVariant& value) override;
    QVariant resolution() override;
    void setResolution(const QVariant& size) override;
    QList<QSizeF> supportedResolutions() override;
    void readParameters(CameraParameterData& data) override;
    void setPreview(bool on) override;
    void setAutoEdge(bool on) override;

    bool requestStill(ImageType type) override;
    // Logs the filter also while there is no worker.
    void setVideoStreamFilter(ImageType type) override;
    void setWifiOption(int option) override;
    void nextWifiOption() override;
    int switchLamp() override;

private:
    ICamera& m_camera;
    IWifiRtspThread* m_thread = nullptr;
};

#endif // WIFICAMERABACKEND_H
