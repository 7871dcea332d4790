#include "icamera.h"

#include "iconfigureservice.h"

ICamera* ICamera::instance()
{
    static ICamera camera;
    return &camera;
}

void ICamera::initData()
{
    m_cameraList.clear();
    g_currentCamera = ICameraInfo();
}

QList<ICameraInfo> ICamera::cameraList()
{
    return m_cameraList;
}

bool ICamera::openCamera(int)
{
    // No capture back-end yet: nothing can be opened.
    return false;
}

void ICamera::closeCamera()
{
}
