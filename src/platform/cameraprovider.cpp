/*
 * Sorts camera properties into their two groups and cuts four-character ids out of device paths.
 */
#include "platform/cameraprovider.h"

CameraControlGroup cameraControlGroup(CameraControl control)
{
    switch (control) {
    case CameraControl::Focus:
    case CameraControl::Exposure:
        return CameraControlGroup::Camera;
    default:
        return CameraControlGroup::Picture;
    }
}

QString idAfterMarker(const QString& path, const QString& marker)
{
    const int at = path.indexOf(marker, 0, Qt::CaseSensitive);
    // With "vid_" found at 3, a path shorter than 3 + 4 + 4 = 11 characters gives an empty id.
    if (at < 0 || at + marker.size() + 4 > path.size())
        return QString();
    return path.mid(at + marker.size(), 4);
}
