#ifndef V4L2DEVICES_H
#define V4L2DEVICES_H

#include <QString>
#include <QStringList>

#include "platform/cameraprovider.h"

// Video-input devices of V4L2: the /dev/video* nodes that can capture video, in the order
// of their node numbers (a UVC camera's metadata node is left out). Names come from
// VIDIOC_QUERYCAP, the shown path is the /dev/v4l/by-id link (else by-path, else the node),
// USB ids from sysfs. Frames come through OpenCV's V4L2 back-end with MJPG requested.
class V4l2CameraProvider : public ICameraProvider
{
public:
    explicit V4l2CameraProvider(const QString& devDir = QStringLiteral("/dev"),
                                const QString& sysDir = QStringLiteral("/sys/class/video4linux"));

    bool listDevices(QList<CameraDeviceInfo>& devices) override;
    std::unique_ptr<ICameraDevice> bindDevice(int index) override;
    std::unique_ptr<IFrameCapture> openCapture(int index) override;

private:
    QString m_devDir;
    QString m_sysDir;
};

// "videoN" nodes of a /dev folder, sorted by N (video2 before video10).
QStringList v4l2VideoNodes(const QString& devDir);

// The link under <devDir>/v4l/by-id (else by-path) that leads to the node; the node itself
// when there is none.
QString v4l2StablePath(const QString& node, const QString& devDir);

// USB vendor and product ids of a video4linux class entry (<sysDir>/videoN): read from the
// first folder at or above its "device" link that holds idVendor and idProduct.
bool v4l2UsbIds(const QString& classEntry, QString* vid, QString* pid);

// The USB camera's reading of an open V4L2 node: the property's control id (0 for none),
// whether the node has a group of properties, a property's range and value, and the frame
// sizes of every format in the order offered (sizes repeat when several formats offer them;
// false when the formats cannot be enumerated).
quint32 v4l2ControlId(CameraControl control);
bool v4l2HasControlGroup(int fd, CameraControlGroup group);
bool v4l2ControlRange(int fd, CameraControl control, CameraControlRange& range);
bool v4l2ControlValue(int fd, CameraControl control, int& value);
bool v4l2FrameSizes(int fd, QList<QSize>& sizes);

// ioctl() again after an interruption by a signal.
int v4l2Ioctl(int fd, unsigned long request, void* arg);

// Time in seconds a V4L2 read waits for a frame before it fails (OpenCV's select time-out).
constexpr int kV4l2ReadTimeoutSeconds = 2;

#endif // V4L2DEVICES_H
