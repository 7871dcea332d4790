// The USB cameras' back-end of the camera manager.
#include "camera/usbcamerabackend.h"

#include <QDebug>

#include "directshow/idirectshowapi.h"
#include "icamera.h"
#include "opencv/iopencvthread.h"
#include "service/settingsvalues.h"

namespace {

// Routes the camera manager's calls to one worker, which create() makes on first need and
// release() deletes. Stills, picture settings and switches go through that worker; without one,
// reads give an empty result and writes do nothing. Frame sizes and parameter ranges come from the
// device listing instead, looked up by the index in g_currentCamera, so they depend on that global
// and not on the index open() was given.
IOpencvThread::OperateType operateOf(CameraControl control)
{
    switch (control) {
    case CameraControl::Brightness:
        return IOpencvThread::OperateBrightness;
    case CameraControl::Contrast:
        return IOpencvThread::OperateContrast;
    case CameraControl::Saturation:
        return IOpencvThread::OperateSaturation;
    case CameraControl::Focus:
        return IOpencvThread::OperateFocus;
    case CameraControl::Exposure:
        return IOpencvThread::OperateExposure;
    }
    // Reached only by a value outside the cases above; with no default label, a compiler can warn
    // when a control is added and not mapped.
    return IOpencvThread::OperateNone;
}

} // namespace

UsbCameraBackEnd::UsbCameraBackEnd(ICamera& camera) : m_camera(camera) {}

UsbCameraBackEnd::~UsbCameraBackEnd()
{
    release();
}

void UsbCameraBackEnd::create()
{
    if (!m_thread)
        m_thread = m_camera.createOpencvThread();
}

bool UsbCameraBackEnd::open(int index)
{
    if (index == -1) {
        qDebug().noquote() << "camera index == -1.";
        return false;
    }
    // Keeps a worker left by stop() or made by prepareSize(), so what was set on it beforehand is
    // not lost with a new object.
    create();
    m_thread->startCamera(index);
    return true;
}

void UsbCameraBackEnd::prepareSize()
{
    create();
}

void UsbCameraBackEnd::stop()
{
    if (m_thread)
        m_thread->stopCamera();
}

void UsbCameraBackEnd::close()
{
    release();
}

void UsbCameraBackEnd::release()
{
    delete m_thread;
    // Lets release() run again, as the destructor does after close(), and lets create() make a new
    // worker.
    m_thread = nullptr;
}

QImage UsbCameraBackEnd::captureImage(ImageType type)
{
    return m_thread ? m_thread->captureImage(type) : QImage();
}

DocumentOutline UsbCameraBackEnd::documentOutline()
{
    return m_thread ? m_thread->getDocumentOutline() : DocumentOutline();
}

QVariant UsbCameraBackEnd::value(CameraControl control)
{
    switch (control) {
    case CameraControl::Brightness:
    case CameraControl::Contrast:
    case CameraControl::Saturation:
        return m_thread ? m_thread->getOperate(operateOf(control)) : QVariant();
    // These two can be set but not read back: the result is an invalid QVariant even with a
    // worker.
    case CameraControl::Focus:
    case CameraControl::Exposure:
        break;
    }
    return QVariant();
}

void UsbCameraBackEnd::setValue(CameraControl control, const QVariant& value)
{
    if (m_thread)
        m_thread->setOperate(operateOf(control), value);
}

QVariant UsbCameraBackEnd::resolution()
{
    return m_thread ? m_thread->getOperate(IOpencvThread::OperateResolution) : QVariant();
}

void UsbCameraBackEnd::setResolution(const QVariant& size)
{
    if (m_thread)
        m_thread->setOperate(IOpencvThread::OperateResolution, size);
}

QList<QSizeF> UsbCameraBackEnd::supportedResolutions()
{
    QList<QSizeF> sizes;
    IDirectShowApi::dxCameraSupportResolution(g_currentCamera.index, sizes);
    return sizes;
}

void UsbCameraBackEnd::readParameters(CameraParameterData& data)
{
    IDirectShowApi::dxCameraParameter(g_currentCamera.index, data);
}

void UsbCameraBackEnd::setPreview(bool on)
{
    if (m_thread)
        m_thread->setOperate(IOpencvThread::OperatePreview, QVariant(on));
}

void UsbCameraBackEnd::setAutoEdge(bool on)
{
    if (m_thread)
        m_thread->setOperate(IOpencvThread::OperateAutoEdge, QVariant(on));
}
