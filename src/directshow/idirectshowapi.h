#ifndef IDIRECTSHOWAPI_H
#define IDIRECTSHOWAPI_H

#include <QList>
#include <QSizeF>
#include <QStringList>

#include <memory>

#include "platform/cameraprovider.h"
#include "devices/icamerainfo.h"

// What the camera manager needs to know about the USB cameras before and beside opening
// them: the video-input devices, the ranges and values of their five properties, and the
// frame sizes they offer. Stateless; opens no stream. The devices come from V4L2, or from
// the synthetic cameras file named by LUMADESK_TEST_CAMERAS.
class IDirectShowApi
{
public:
    // Replaces the list with one record per readable device; index is the device's position
    // in the listing (unreadable devices keep their position, so indexes may have gaps), name
    // the device name numbered per name ("X #1", "X #2"). False when nothing can be listed.
    static bool dxCameraInfoList(QList<ICameraInfo>& cameras);

    // Fills the five items the device has; items it lacks keep what they held.
    static bool dxCameraParameter(const int& index, CameraParameterData& data);

    // Appends the device's frame sizes that the list does not hold yet, then sorts the list
    // by width (sizes of equal width keep their order).
    static bool dxCameraSupportResolution(const int& index, QList<QSizeF>& sizes);

    // Names of the video-input devices, appended.
    static bool dxCameraDevices(QStringList& names);

    // Names of the audio-input devices, appended.
    static bool dxMicrophoneDevices(QStringList& names);

    // The named device at this listing position, bound for queries.
    static bool bindVideoInputFilter(int index, std::unique_ptr<ICameraDevice>& filter);
};

#endif // IDIRECTSHOWAPI_H
