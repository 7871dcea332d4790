#ifndef ICAMERABACKEND_H
#define ICAMERABACKEND_H

// The interface through which the camera manager (ICamera) drives one kind of camera: the life
// of its worker thread, pictures, properties and the operations only the network camera has.
// One implementation per kind: UsbCameraBackEnd and WifiCameraBackEnd, and DShowCameraBackEnd for
// the USB cameras while the graph switch is on.
//
// A back-end owns its worker, made through the camera manager's factory (which connects the
// worker's frames and reports to the manager). Every call comes from the GUI thread. An
// operation that needs a worker while there is none does nothing and returns an empty result
// (null picture, invalid variant, empty list, false, -1).

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QVariant>

#include "devices/icamerainfo.h"
#include "platform/cameraprovider.h"

class ICameraBackEnd
{
public:
    virtual ~ICameraBackEnd() = default;

    // Makes the worker when there is none; does not start it.
    virtual void create() = 0;
    // Makes the worker when there is none and starts it on the camera at this listing index.
    // True means started; the outcome comes later as a report.
    virtual bool open(int index) = 0;
    // At a switch to this kind, before the new camera is handed its size: makes what must
    // hold that size when the camera opens.
    virtual void prepareSize() = 0;
    // The camera stops being the current one.
    virtual void stop() = 0;
    // The camera closes: afterwards there is no worker.
    virtual void close() = 0;
    // Deletes the worker at once, without serving events.
    virtual void release() = 0;

    virtual QImage captureImage(ImageType type) = 0;
    virtual DocumentOutline documentOutline() = 0;
    // Brightness, contrast and saturation as the worker holds them; focus and exposure are
    // not read back (invalid).
    virtual QVariant value(CameraControl control) = 0;
    // Focus and exposure take kCameraAutoValue for automatic.
    virtual void setValue(CameraControl control, const QVariant& value) = 0;
    virtual QVariant resolution() = 0;
    virtual void setResolution(const QVariant& size) = 0;
    virtual QList<QSizeF> supportedResolutions() = 0;
    // Fills the ranges and values of the five properties from the camera.
    virtual void readParameters(CameraParameterData& data) = 0;
    virtual void setPreview(bool on) = 0;
    virtual void setAutoEdge(bool on) = 0;

    // Only the network camera has these; the defaults do nothing.
    // Asks for a full-size still that arrives later; false when none was asked for.
    virtual bool requestStill(ImageType) { return false; }
    virtual void setVideoStreamFilter(ImageType) {}
    virtual void setWifiOption(int) {}
    virtual void nextWifiOption() {}
    // The lamp's new step, or -1.
    virtual int switchLamp() { return -1; }
};

#endif // ICAMERABACKEND_H
