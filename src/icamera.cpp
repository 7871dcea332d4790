#include "icamera.h"

#include <QCameraInfo>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include "service/iconfigureservice.h"
#include "directshow/idirectshowapi.h"
#include "opencv/iopencvthread.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "customui/quitreaper.h"
#include "ffmpeg/wifirtsp/wificontrolendpoint.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

const char* const ICamera::kWifiCameraName = "Pellarin WIFI";

namespace {

constexpr int kProbeWaitMs = 200;
constexpr int kStopPumpMs = 200;

bool colourValuesUnread(const CameraParameterData& data)
{
    const QVariant zero(0.0);
    return data.brightness.currentValue == zero && data.contrast.currentValue == zero
           && data.saturation.currentValue == zero;
}

// Lets the camera manager's back-ends go before the application object does, also when the
// program ends without entering the event loop.
class CameraReleaser : public QObject
{
public:
    explicit CameraReleaser(ICamera* camera) : m_camera(camera) {}
    ~CameraReleaser() override
    {
        if (m_camera)
            m_camera->releaseBackEnds();
    }

private:
    QPointer<ICamera> m_camera;
};

} // namespace

ICamera* ICamera::instance()
{
    static ICamera camera;
    static bool releaserSet = false;
    if (!releaserSet && QCoreApplication::instance()) {
        releaserSet = true;
        // Reaped on the way out of the program, or at the latest with the application object.
        auto* releaser = new CameraReleaser(&camera);
        releaser->setParent(QCoreApplication::instance());
        deleteOnQuit(releaser);
    }
    return &camera;
}

ICamera::ICamera() = default;

ICamera::~ICamera()
{
    releaseBackEnds();
}

void ICamera::releaseBackEnds()
{
    m_bRestart = false;
    delete m_pWifiRtspThread;
    m_pWifiRtspThread = nullptr;
    delete m_pOpencvThread;
    m_pOpencvThread = nullptr;
}

IWifiRtspThread* ICamera::wifiBackEnd() const
{
    return g_isWifiCamera ? m_pWifiRtspThread : nullptr;
}

IOpencvThread* ICamera::usbBackEnd() const
{
    return g_isWifiCamera ? nullptr : m_pOpencvThread;
}

// ---------------------------------------------------------------------------------------------
// Choosing, opening, switching, closing

bool ICamera::initData()
{
    m_cameraParameter = CameraParameterData();
    loadWifiControlPort();
    const QList<ICameraInfo> cameras = cameraList();
    if (!cameras.isEmpty()) {
        g_currentCamera = cameras.first();
        qDebug().noquote() << "current camera: " << g_currentCamera.index << g_currentCamera.name
                           << g_currentCamera.pid << g_currentCamera.vid;
        m_bRestart = false;
        if (!m_pOpencvThread)
            m_pOpencvThread = createOpencvThread();
    } else {
        qDebug().noquote() << "not find camera device.";
        if (!hasValidRtspUrl()) {
            qDebug().noquote() << "not find wifi camera device.";
            return false;
        }
        g_isWifiCamera = true;
        g_currentCamera.index = kWifiCameraIndex;
        g_currentCamera.name = QString::fromLatin1(kWifiCameraName);
        if (!m_pWifiRtspThread)
            m_pWifiRtspThread = createWifiRtspThread();
        qDebug().noquote() << "open wifi device.";
    }
    setResolution(QVariant(IConfigureService::instance()->cameraResolution()));
    return true;
}

bool ICamera::openCamera(const int& index)
{
    if (g_isWifiCamera) {
        if (!m_pWifiRtspThread)
            m_pWifiRtspThread = createWifiRtspThread();
        m_pWifiRtspThread->startRtsp();
        return true;
    }
    if (index == -1) {
        qDebug().noquote() << "camera index == -1.";
        return false;
    }
    if (!m_pOpencvThread)
        m_pOpencvThread = createOpencvThread();
    m_pOpencvThread->startCamera(index);
    return true;
}

bool ICamera::openCameraByDescription(const QString& description)
{
    if (description.isEmpty())
        return false;
    const QList<QCameraInfo> cameras = QCameraInfo::availableCameras();
    for (int i = 0; i < cameras.size(); ++i) {
        if (cameras.at(i).description() == description)
            return openCamera(i);
    }
    return false;
}

void ICamera::stopCamera()
{
    if (m_pOpencvThread)
        m_pOpencvThread->stopCamera();
}

void ICamera::switchCamera(ICameraInfo camera)
{
    if (g_isWifiCamera)
        stopWifiCamera();
    else if (m_pOpencvThread)
        m_pOpencvThread->stopCamera();

    qDebug().noquote() << "switch camera before: " << g_currentCamera.index << g_currentCamera.pid
                       << g_currentCamera.vid << g_currentCamera.name;
    g_currentCamera.index = camera.index;
    g_currentCamera.pid = camera.pid;
    g_currentCamera.vid = camera.vid;
    g_currentCamera.devicePath = camera.devicePath;
    g_currentCamera.name = camera.name;
    g_isWifiCamera = camera.index == kWifiCameraIndex;
    qDebug().noquote() << "switch camera after: " << g_currentCamera.index << g_currentCamera.pid
                       << g_currentCamera.vid << g_currentCamera.name;

    // The ranges and values read so far belong to the previous camera.
    m_cameraParameter = CameraParameterData();
    // A USB thread must exist before the size is handed on, or the camera opens at its own size.
    if (!g_isWifiCamera && !m_pOpencvThread)
        m_pOpencvThread = createOpencvThread();
    setResolution(QVariant(QSize(1920, 1080)));
    openCamera(g_currentCamera.index);
}

void ICamera::stopWifiCamera()
{
    if (!m_pWifiRtspThread)
        return;
    QPointer<IWifiRtspThread> thread(m_pWifiRtspThread);
    thread->setPreview(false);

    // Frames and reports already on their way are delivered before the thread goes.
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kStopPumpMs);
    while (clock.elapsed() < kStopPumpMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);

    emit sgRunCopyImage();
    // Something served during the pump may have released it already.
    if (!thread || m_pWifiRtspThread != thread.data())
        return;
    m_pWifiRtspThread = nullptr;
    delete thread.data();
}

void ICamera::closeCamera()
{
    stopWifiCamera();
    m_bRestart = false;
    delete m_pOpencvThread;
    m_pOpencvThread = nullptr;
}

bool ICamera::releaseWifiCamera()
{
    delete m_pWifiRtspThread;
    m_pWifiRtspThread = nullptr;
    return true;
}

bool ICamera::openWifiCamera()
{
    if (!hasValidRtspUrl()) {
        emit sgError(CameraErrorOpen);
        return false;
    }
    g_isWifiCamera = true;
    g_currentCamera.index = kWifiCameraIndex;
    g_currentCamera.name = QString::fromLatin1(kWifiCameraName);
    m_cameraParameter = CameraParameterData();
    delete m_pWifiRtspThread;
    m_pWifiRtspThread = createWifiRtspThread();
    m_pWifiRtspThread->startRtsp();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pictures and properties

QImage ICamera::captureImage(ImageType type)
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->currentImage(type) : QImage();
    return m_pOpencvThread ? m_pOpencvThread->captureImage(type) : QImage();
}

QVariant ICamera::getContrast()
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->getContrast() : QVariant();
    return m_pOpencvThread ? m_pOpencvThread->getOperate(IOpencvThread::OperateContrast) : QVariant();
}

QVariant ICamera::getSaturation()
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->getSaturation() : QVariant();
    return m_pOpencvThread ? m_pOpencvThread->getOperate(IOpencvThread::OperateSaturation) : QVariant();
}

QVariant ICamera::getBrightness()
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->getBrightness() : QVariant();
    return m_pOpencvThread ? m_pOpencvThread->getOperate(IOpencvThread::OperateBrightness) : QVariant();
}

QVariant ICamera::getResolution()
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->getResolution() : QVariant();
    return m_pOpencvThread ? m_pOpencvThread->getOperate(IOpencvThread::OperateResolution) : QVariant();
}

DocumentOutline ICamera::getDocumentOutline()
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->getDocumentOutline() : DocumentOutline();
    return m_pOpencvThread ? m_pOpencvThread->getDocumentOutline() : DocumentOutline();
}

QList<QSizeF> ICamera::getSupportResolution()
{
    if (g_isWifiCamera)
        return m_pWifiRtspThread ? m_pWifiRtspThread->getSupportResolution() : QList<QSizeF>();
    QList<QSizeF> sizes;
    IDirectShowApi::dxCameraSupportResolution(g_currentCamera.index, sizes);
    return sizes;
}

CameraParameterData ICamera::getCameraParameter()
{
    if (colourValuesUnread(m_cameraParameter)) {
        if (g_isWifiCamera) {
            if (m_pWifiRtspThread)
                m_cameraParameter = m_pWifiRtspThread->getCameraParameter();
        } else {
            IDirectShowApi::dxCameraParameter(g_currentCamera.index, m_cameraParameter);
        }
    }
    return m_cameraParameter;
}

void ICamera::setContrast(const QVariant& value)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setContrast(value);
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateContrast, value);
}

void ICamera::setSaturation(const QVariant& value)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setSaturation(value);
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateSaturation, value);
}

void ICamera::setBrightness(const QVariant& value)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setBrightness(value);
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateBrightness, value);
}

void ICamera::setResolution(const QVariant& size)
{
    m_previousResolution = g_cameraResolution;
    IConfigureService::instance()->setCameraResolution(size.toSize());
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setResolution(size);
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateResolution, size);
}

void ICamera::setPreview(const bool& on)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setPreview(on);
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperatePreview, QVariant(on));
}

void ICamera::setAutoEdgeFlag(const bool& on)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setAutoEdgeFlag(on);
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateAutoEdge, QVariant(on));
}

void ICamera::setFocus(const int& value)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setAutoFocusFlag(QVariant(value));
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateFocus, QVariant(value));
}

void ICamera::setExposure(const int& value)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setAutoExposureFlag(QVariant(value));
    else if (IOpencvThread* usb = usbBackEnd())
        usb->setOperate(IOpencvThread::OperateExposure, QVariant(value));
}

// ---------------------------------------------------------------------------------------------
// Network camera only

bool ICamera::captureImageAsync(ImageType type)
{
    IWifiRtspThread* wifi = wifiBackEnd();
    return wifi ? wifi->setCaptureFalg(type) : false;
}

void ICamera::setVideoStreamFilter(ImageType type)
{
    if (!g_isWifiCamera)
        return;
    if (m_pWifiRtspThread)
        m_pWifiRtspThread->setVideoStreamFilter(type);
    qDebug().noquote() << "video stream filter: " << int(type);
}

void ICamera::setWifiOption(int option)
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->setWifiOption(option);
}

void ICamera::nextWifiOption()
{
    if (IWifiRtspThread* wifi = wifiBackEnd())
        wifi->nextWifiOption();
}

int ICamera::switchLamp()
{
    IWifiRtspThread* wifi = wifiBackEnd();
    return wifi ? wifi->switchLamp() : -1;
}

// ---------------------------------------------------------------------------------------------
// Listing and back-ends

QList<ICameraInfo> ICamera::cameraList()
{
    QList<ICameraInfo> cameras;
    IDirectShowApi::dxCameraInfoList(cameras);
    return cameras;
}

bool ICamera::hasValidRtspUrl()
{
    if (g_rtspUrl.isEmpty()) {
        qDebug().noquote() << "wifi rtsp url is null.";
        return false;
    }
    // Numeric addresses only: a name lookup could hold the GUI thread far longer than the wait.
    const QHostAddress host(wifiControlHost(g_rtspUrl));
    if (host.isNull()) {
        qDebug().noquote() << "tcp connect server error: " << "no numeric host in the stream address";
        return false;
    }
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, quint16(WifiProtocol::controlPort()), QIODevice::ReadWrite);
    if (socket->waitForConnected(kProbeWaitMs)) {
        socket->close();
        return true;
    }
    qDebug().noquote() << "tcp connect server error: " << socket->errorString();
    socket->abort();
    return false;
}

IOpencvThread* ICamera::createOpencvThread()
{
    auto* thread = new IOpencvThread(nullptr);
    connect(thread, &IOpencvThread::sgCameraFrame, this, &ICamera::sgCameraFrame, Qt::AutoConnection);
    connect(thread, &QThread::finished, this, &ICamera::slFinished, Qt::AutoConnection);
    connect(thread, &IOpencvThread::sgError, this, &ICamera::slError, Qt::AutoConnection);
    return thread;
}

IWifiRtspThread* ICamera::createWifiRtspThread()
{
    auto* thread = new IWifiRtspThread(nullptr);
    connect(thread, &IWifiRtspThread::sgCameraFrame, this, &ICamera::sgCameraFrame, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgCaptureImage, this, &ICamera::sgCaptureImage, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgError, this, &ICamera::slError, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgChangeResolutionFromOtherApp, this,
            &ICamera::sgChangeResolutionFromOtherApp, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgFrameLossRate, this, &ICamera::sgFrameLossRate, Qt::AutoConnection);
    return thread;
}

void ICamera::slError(int code)
{
    qDebug().noquote() << QStringLiteral("camera report: %1").arg(code);
    emit sgError(code);
}

void ICamera::slFinished()
{
    if (m_bRestart && m_pOpencvThread) {
        const int index = m_pOpencvThread->getOperate(IOpencvThread::OperateCameraIndex).toInt();
        m_pOpencvThread->startCamera(index);
        m_bRestart = false;
    }
    qDebug().noquote() << "opencv camera thread exit finished!";
}
