#ifndef USBCAMERABACKEND_H
#define USBCAMERABACKEND_H

// The USB cameras behind the camera manager: an IOpencvThread for frames, stills and property
// changes, and the device listing (IDirectShowApi) for property ranges and frame sizes.
// The worker stays, stopped, while another camera is current; it goes when the camera closes.

#include "camera/icamerabackend.h"

class ICamera;
class IOpencvThread;

class UsbCameraBackEnd : public ICameraBackEnd
{
public:
    explicit UsbCameraBackEnd(ICamera& camera);
    ~UsbCameraBackEnd() override;

    UsbCameraBackEnd(const UsbCameraBackEnd&) = delete;
    UsbCameraBackEnd& operator=(const UsbCameraBackEnd&) = delete;

    // The worker, or null.
    IOpencvThread* thread() const { return m_thread; }

    void create() override;
    // False, with a log line, for index -1.
    bool open(int index) override;
    // The worker must exist before the size is handed on, or the camera opens at its own size.
    void prepareSize() override;
    // Stops the worker and keeps it.
    void stop() override;
    void close() override;
    void release() override;

    QImage captureImage(ImageType type) override;
    DocumentOutline documentOutline() override;
    QVariant value(CameraControl control) override;
    void setValue(CameraControl control, const QVariant& value) override;
    QVariant resolution() override;
    void setResolution(const QVariant& size) override;
    // The current camera's frame sizes, from the device listing (no worker needed).
    QList<QSizeF> supportedResolutions() override;
    // From the device listing (no worker needed); items the device lacks keep what they held.
    void readParameters(CameraParameterData& data) override;
    void setPreview(bool on) override;
    void setAutoEdge(bool on) override;

private:
    ICamera& m_camera;
    IOpencvThread* m_thread = nullptr;
};

#endif // USBCAMERABACKEND_H
