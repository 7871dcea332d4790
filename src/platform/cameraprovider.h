#ifndef CAMERAPROVIDER_H
#define CAMERAPROVIDER_H

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

#include "platform/framecapture.h"

// The five camera properties the program shows.
enum class CameraControl { Brightness, Contrast, Saturation, Focus, Exposure };

// The two groups the properties come in: picture (brightness, contrast, saturation) and
// camera (focus, exposure).
enum class CameraControlGroup { Picture, Camera };

CameraControlGroup cameraControlGroup(CameraControl control);

// Range of one property in the device's units.
struct CameraControlRange
{
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int defaultValue = 0;
};

// One video-input device of the listing. Devices that cannot be queried keep their place in
// the listing (readable false, texts empty).
struct CameraDeviceInfo
{
    bool readable = false;
    bool hasName = false;
    QString name;        // the device's own name (no numbering)
    QString devicePath;  // stable path shown to the user
    QString node;        // what the capture opens
    QString vid;         // four lower-case hex digits, or empty
    QString pid;
};

// A device bound for queries (no stream is opened).
class ICameraDevice
{
public:
    virtual ~ICameraDevice() = default;
    virtual bool hasControlGroup(CameraControlGroup group) const = 0;
    virtual bool controlRange(CameraControl control, CameraControlRange& range) const = 0;
    virtual bool controlValue(CameraControl control, int& value) const = 0;
    // Frame sizes in the order the device offers them, per format; sizes repeat when
    // several formats offer them. False when the formats cannot be enumerated.
    virtual bool frameSizes(QList<QSize>& sizes) const = 0;
};

// Where video-input devices come from: V4L2, or the synthetic cameras of a test file.
class ICameraProvider
{
public:
    virtual ~ICameraProvider() = default;
    // Every video-input device in a stable order; the position is the device index.
    // False when the devices cannot be listed or there are none.
    virtual bool listDevices(QList<CameraDeviceInfo>& devices) = 0;
    // The device at this index, or null (no device there, or it cannot be queried).
    virtual std::unique_ptr<ICameraDevice> bindDevice(int index) = 0;
    // Opens the device at this index for frames; null when there is none. The result may be
    // closed (isOpened false) when the device refuses to open.
    virtual std::unique_ptr<IFrameCapture> openCapture(int index) = 0;
};

// "vid_xxxx" / "pid_xxxx" style ids from a device path: the four characters after the first
// marker (case-sensitive), or empty when the marker is missing or too close to the end.
QString idAfterMarker(const QString& path, const QString& marker);

#endif // CAMERAPROVIDER_H
