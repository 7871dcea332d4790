#ifndef ICAMERA_H
#define ICAMERA_H

#include <QImage>
#include <QList>
#include <QObject>

#include "icamerainfo.h"

// The camera manager: lists the cameras, opens the chosen one and relays its pictures and reports.
class ICamera : public QObject
{
    Q_OBJECT
public:
    static ICamera* instance();

    // Builds the camera list and chooses the current camera (g_currentCamera).
    virtual void initData();
    virtual QList<ICameraInfo> cameraList();
    virtual bool openCamera(int index);
    virtual void closeCamera();

signals:
    void sgError(int code);
    void sgCameraFrame(QImage image);

protected:
    ICamera() = default;
    QList<ICameraInfo> m_cameraList;
};

#endif // ICAMERA_H
