// The network camera's back-end of the camera manager.
#include "camera/wificamerabackend.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "icamera.h"

namespace {

// Drives one network stream worker for the camera manager; calls that find no worker return empty
// values or do nothing. The delicate path is stop(): it serves events while the worker still
// exists, so other code can call back into this object before the deletion. release(), which the
// destructor uses, deletes at once, without that wait or the copy signal. Either way the next
// open() builds a new worker, and this class keeps no settings to hand on to it.
constexpr int kStopPumpMs = 200;

} // namespace

WifiCameraBackEnd::WifiCameraBackEnd(ICamera& camera) : m_camera(camera) {}

WifiCameraBackEnd::~WifiCameraBackEnd()
{
    release();
}

void WifiCameraBackEnd::create()
{
    if (!m_thread)
        m_thread = m_camera.createWifiRtspThread();
}

bool WifiCameraBackEnd::open(int)
{
    create();
    m_thread->startRtsp();
    // Says only that the start was asked for; whether the stream comes up is not checked here.
    return true;
}

void WifiCameraBackEnd::prepareSize() {}

void WifiCameraBackEnd::stop()
{
    if (!m_thread)
        return;
    // Turns null by itself if the worker is deleted while events are served, which a plain copy of
    // the pointer would not show.
    QPointer<IWifiRtspThread> thread(m_thread);
    thread->setPreview(false);

    // Frames and reports already on their way are delivered before the thread goes.
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kStopPumpMs);
    // The time is tested only between passes: one begun at 190 ms may use its own 100 ms, so the
    // wait can end near 290 ms, or later after a slow handler.
    while (clock.elapsed() < kStopPumpMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);

    // Sent before the check below, so a directly connected slot that releases the worker is
    // covered by it too.
    emit m_camera.sgRunCopyImage();
    // Something served during the pump may have released it already.
    if (!thread || m_thread != thread.data())
        return;
    // Cleared first, so a call that comes back here during the deletion does not find a worker
    // half destroyed.
    m_thread = nullptr;
    delete thread.data();
}

void WifiCameraBackEnd::close()
{
    stop();
}

void WifiCameraBackEnd::release()
{
    delete m_thread;
    m_thread = nullptr;
}

QImage WifiCameraBackEnd::captureImage(ImageType type)
{
    return m_thread ? m_thread->currentImage(type) : QImage();
}

DocumentOutline WifiCameraBackEnd::documentOutline()
{
    return m_thread ? m_thread->getDocumentOutline() : DocumentOutline();
}

QVariant WifiCameraBackEnd::value(CameraControl control)
{
    if (!m_thread)
        return QVariant();
    switch (control) {
    case CameraControl::Brightness:
        return m_thread->getBrightness();
    case CameraControl::Contrast:
        return m_thread->getContrast();
    case CameraControl::Saturation:
        return m_thread->getSaturation();
    case CameraControl::Focus:
    case CameraControl::Exposure:
        break;
    }
    return QVariant();
}

void WifiCameraBackEnd::setValue(CameraControl control, const QVariant& value)
{
    if (!m_thread)
        return;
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
    // Focus and exposure set the worker's automatic-mode flags, not levels, and value() returns an
    // invalid QVariant for both.
    case CameraControl::Focus:
        m_thread->setAutoFocusFlag(value);
        break;
    case CameraControl::Exposure:
        m_thread->setAutoExposureFlag(value);
        break;
    }
}

QVariant WifiCameraBackEnd::resolution()
{
    return m_thread ? m_thread->getResolution() : QVariant();
}

void WifiCameraBackEnd::setResolution(const QVariant& size)
{
    if (m_thread)
        m_thread->setResolution(size);
}

QList<QSizeF> WifiCameraBackEnd::supportedResolutions()
{
    return m_thread ? m_thread->getSupportResolution() : QList<QSizeF>();
}

void WifiCameraBackEnd::readParameters(CameraParameterData& data)
{
    // Replaces the whole structure; without a worker the caller's data stays as it was.
    if (m_thread)
        data = m_thread->getCameraParameter();
}

void WifiCameraBackEnd::setPreview(bool on)
{
    if (m_thread)
        m_thread->setPreview(on);
}

void WifiCameraBackEnd::setAutoEdge(bool on)
{
    if (m_thread)
        m_thread->setAutoEdgeFlag(on);
}

bool WifiCameraBackEnd::requestStill(ImageType type)
{
    return m_thread ? m_thread->setCaptureFalg(type) : false;
}

void WifiCameraBackEnd::setVideoStreamFilter(ImageType type)
{
    if (m_thread)
        m_thread->setVideoStreamFilter(type);
    qDebug().noquote() << "video stream filter: " << int(type);
}

void WifiCameraBackEnd::setWifiOption(int option)
{
    if (m_thread)
        m_thread->setWifiOption(option);
}

void WifiCameraBackEnd::nextWifiOption()
{
    if (m_thread)
        m_thread->nextWifiOption();
}

int WifiCameraBackEnd::switchLamp()
{
    // Without a worker the answer is -1.
    return m_thread ? m_thread->switchLamp() : -1;
}
