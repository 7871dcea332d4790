// The graph back-end of the camera manager.
#include "camera/dshowcamerabackend.h"

#include <QDebug>

#include "directshow/idshowthread.h"
#include "icamera.h"
#include "service/settingsvalues.h"

// Forwards the camera manager's calls to a single worker, which create obtains from the manager
// and release deletes. Only create, open, prepareSize and stop lead to a new worker; the property
// calls never make one and fall through while m_thread is null. Settings live in the worker alone,
// so they go when it is deleted.
DShowCameraBackEnd::DShowCameraBackEnd(ICamera& camera) : m_camera(camera) {}

DShowCameraBackEnd::~DShowCameraBackEnd()
{
    release();
}

void DShowCameraBackEnd::create()
{
    if (!m_thread)
        m_thread = m_camera.createDShowThread();
}

// The index serves only to turn away -1. The camera that starts is the one in g_currentCamera,
// which must be set before this call.
bool DShowCameraBackEnd::open(int index)
{
    if (index == -1) {
        qDebug().noquote() << "camera index == -1.";
        return false;
    }
    // Keeps a worker that prepareSize already made, along with the size handed to it since.
    create();
    m_thread->startCamera(g_currentCamera.devicePath);
    return true;
}

void DShowCameraBackEnd::prepareSize()
{
    create();
}

// The release has to come first, because create keeps an existing worker. Pointers taken from
// thread() before this call are dangling afterwards.
void DShowCameraBackEnd::stop()
{
    if (!m_thread)
        return;
    release();
    create();
}

void DShowCameraBackEnd::stopThread()
{
    if (m_thread)
        m_thread->stopCamera();
}

void DShowCameraBackEnd::close()
{
    release();
}

// May run twice, as when close is followed by the destructor, since deleting null does nothing.
// The reset to null is what lets create make the next worker.
void DShowCameraBackEnd::release()
{
    delete m_thread;
    m_thread = nullptr;
}

QImage DShowCameraBackEnd::captureImage(ImageType type)
{
    return m_thread ? m_thread->captureImage(type) : QImage();
}

DocumentOutline DShowCameraBackEnd::documentOutline()
{
    return m_thread ? m_thread->getDocumentOutline() : DocumentOutline();
}

QVariant DShowCameraBackEnd::value(CameraControl control)
{
    if (!m_thread)
        return QVariant();
    const CameraParameterData data = m_thread->getCameraParameter();
    switch (control) {
    case CameraControl::Brightness:
        return data.brightness.currentValue;
    case CameraControl::Contrast:
        return data.contrast.currentValue;
    case CameraControl::Saturation:
        return data.saturation.currentValue;
    case CameraControl::Focus:
    case CameraControl::Exposure:
        break;
    }
    return QVariant();
}

void DShowCameraBackEnd::setValue(CameraControl control, const QVariant& value)
{
    if (!m_thread)
        return;
    // Matters to focus and exposure only; for the other three a value equal to kCameraAutoValue is
    // passed on like any number.
    const bool automatic = value.toInt() == kCameraAutoValue;
    switch (control) {
    case CameraControl::Brightness:
        m_thread->setBrightness(value);
        break;
    case CameraControl::Contrast:
        m_thread->setContrast(value);
        break;
    case CameraControl::Saturation:
        m_thread->setSaturation(value);
        break;
    case CameraControl::Focus:
        if (automatic)
            m_thread->setFocusAuto();
        else
            m_thread->setFocus(value);
        break;
    case CameraControl::Exposure:
        if (automatic)
            m_thread->setExposureAuto();
        else
            m_thread->setExposure(value);
        break;
    }
}

QVariant DShowCameraBackEnd::resolution()
{
    return m_thread ? QVariant(m_thread->resolution()) : QVariant();
}

void DShowCameraBackEnd::setResolution(const QVariant& size)
{
    if (m_thread)
        m_thread->setResolution(size);
}

QList<QSizeF> DShowCameraBackEnd::supportedResolutions()
{
    return m_thread ? m_thread->getSupportResolution() : QList<QSizeF>();
}

// Without a worker the caller's data stays as it was, with no sign of it, so fill in defaults
// beforehand.
void DShowCameraBackEnd::readParameters(CameraParameterData& data)
{
    if (m_thread)
        data = m_thread->getCameraParameter();
}

// Not remembered here: without a worker the switch is lost, and a worker made later does not
// receive it from this class. The same holds for setAutoEdge.
void DShowCameraBackEnd::setPreview(bool on)
{
    if (m_thread)
        m_thread->setPreview(on);
}

void DShowCameraBackEnd::setAutoEdge(bool on)
{
    if (m_thread)
        m_thread->setAutoEdgeFlag(on);
}
