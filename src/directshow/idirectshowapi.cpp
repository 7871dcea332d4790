/*
 * Answers device queries through the current camera provider and copies the results into the
 * program's own records. A device is identified by its position in the provider's listing, so
 * dxCameraInfoList stores that position and bindVideoInputFilter takes it back. The parameter and
 * frame size queries bind the device first and release it on return through the unique_ptr; the
 * name queries only read listings.
 */
#include "directshow/idirectshowapi.h"
#include "directshow/controlitem.h"

#include <QAudioDeviceInfo>
#include <QDebug>
#include <QMap>

#include <algorithm>

#include "platform/activecameraprovider.h"

bool IDirectShowApi::dxCameraInfoList(QList<ICameraInfo>& cameras)
{
    cameras.clear();
    QList<CameraDeviceInfo> devices;
    if (!cameraProvider()->listDevices(devices))
        return false;
    QMap<QString, int> perName;
    for (int n = 0; n < devices.size(); ++n) {
        const CameraDeviceInfo& device = devices.at(n);
        // Skipping without renumbering keeps n equal to the listing position: if device 0 is
        // unreadable, the first record has index 1.
        if (!device.readable)
            continue;
        ICameraInfo info;
        info.index = n;
        // A new map entry starts at 0 and is raised before use, so two devices named "Cam" become
        // "Cam #1" and "Cam #2". A device without a name is still listed, with an empty one.
        if (device.hasName)
            info.name = device.name + QStringLiteral(" #%1").arg(++perName[device.name]);
        info.devicePath = device.devicePath;
        info.vid = device.vid;
        info.pid = device.pid;
        cameras.append(info);
    }
    return true;
}

bool IDirectShowApi::bindVideoInputFilter(int index, std::unique_ptr<ICameraDevice>& filter)
{
    if (index < 0)
        return false;
    const std::shared_ptr<ICameraProvider> provider = cameraProvider();
    QList<CameraDeviceInfo> devices;
    // Lists the devices afresh, so index is checked against those present now, not against an
    // earlier listing. A nameless device is refused here even though dxCameraInfoList includes it.
    if (!provider->listDevices(devices) || index >= devices.size() || !devices.at(index).hasName)
        return false;
    filter = provider->bindDevice(index);
    return filter != nullptr;
}

bool IDirectShowApi::dxCameraParameter(const int& index, CameraParameterData& data)
{
    std::unique_ptr<ICameraDevice> device;
    if (!bindVideoInputFilter(index, device)) {
        qDebug().noquote() << "directshow BindFilter error";
        return false;
    }
    // The two control groups are independent: lacking either one, or having single controls
    // refused, still ends in true. False means only that the device could not be bound.
    if (!device->hasControlGroup(CameraControlGroup::Camera)) {
        qDebug().noquote() << "The device does not support IAMCameraControl";
    } else {
        readControlItem(*device, CameraControl::Focus, "Focus", data.focus);
        readControlItem(*device, CameraControl::Exposure, "Exposure", data.exposure);
    }
    if (!device->hasControlGroup(CameraControlGroup::Picture))
        return true;
    readControlItem(*device, CameraControl::Brightness, "Brightness", data.brightness);
    readControlItem(*device, CameraControl::Contrast, "Contrast", data.contrast);
    readControlItem(*device, CameraControl::Saturation, "Saturation", data.saturation);
    return true;
}

bool IDirectShowApi::dxCameraSupportResolution(const int& index, QList<QSizeF>& sizes)
{
    std::unique_ptr<ICameraDevice> device;
    if (!bindVideoInputFilter(index, device)) {
        qDebug().noquote() << "directshow BindFilter error";
        return false;
    }
    QList<QSize> offered;
    if (!device->frameSizes(offered))
        return false;
    for (const QSize& size : offered) {
        // Checks against the growing list, so repeats within the offer are dropped as well as
        // sizes the caller already had.
        const bool known = std::any_of(sizes.cbegin(), sizes.cend(), [&size](const QSizeF& s) {
            return s.width() == size.width() && s.height() == size.height();
        });
        if (!known)
            sizes.append(QSizeF(size));
    }
    // Stability matters for equal widths: 1920x1080, 640x480, 640x360 becomes 640x480, 640x360,
    // 1920x1080.
    std::stable_sort(sizes.begin(), sizes.end(), [](const QSizeF& a, const QSizeF& b) { return a.width() < b.width(); });
    return true;
}

bool IDirectShowApi::dxCameraDevices(QStringList& names)
{
    QList<CameraDeviceInfo> devices;
    if (!cameraProvider()->listDevices(devices))
        return false;
    for (int n = 0; n < devices.size(); ++n) {
        // Skipped devices leave no gap in names, so a place in that list may differ from the
        // device index.
        if (!devices.at(n).readable || !devices.at(n).hasName)
            continue;
        names.append(devices.at(n).name);
        qDebug().noquote() << "directshow camera info: " << n << devices.at(n).name;
    }
    return true;
}

bool IDirectShowApi::dxMicrophoneDevices(QStringList& names)
{
    const QList<QAudioDeviceInfo> inputs = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    // No microphone counts as failure, whereas dxCameraDevices returns true for an empty listing.
    if (inputs.isEmpty())
        return false;
    for (int n = 0; n < inputs.size(); ++n) {
        names.append(inputs.at(n).deviceName());
        qDebug().noquote() << "directshow microphone info: " << n << inputs.at(n).deviceName();
    }
    return true;
}
