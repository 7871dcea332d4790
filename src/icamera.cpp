/*
 * Gives the GUI one camera object and passes each operation to the back-end that current() picks
 * from g_isWifiCamera and the graph switch. Choosing a camera therefore means setting the globals
 * first and then sizing and opening through current(). Pictures travel the other way: a back-end's
 * thread, made and wired by one of the create functions, emits frames, stills and errors, which
 * come out again as this object's signals. Which kinds of frame the USB thread makes follows from
 * who is connected here, tracked by the connect and disconnect hooks.
 */
#include "icamera.h"

#include <QCameraInfo>
#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QMetaMethod>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

#include "platform/quitreaper.h"
#include "directshow/idirectshowapi.h"
#include "directshow/idshowthread.h"
#include "camera/dshowcamerabackend.h"
#include "camera/networkstill.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "ffmpeg/wifirtsp/iwifisocketthread.h"
#include "ffmpeg/wifirtsp/wificontrolendpoint.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "opencv/iopencvthread.h"
#include "service/iconfigureservice.h"
#include "camera/usbcamerabackend.h"
#include "camera/wificamerabackend.h"

const char* const ICamera::kWifiCameraName = "Pellarin WIFI";

namespace {

constexpr int kProbeWaitMs = 200;

// Zero in all three values is the mark for "not read yet"; one value other than zero is enough to
// count as read. A camera whose real values are all zero is simply asked again on the next call.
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
    // The QPointer turns null if the camera object is destroyed first, so the destructor then has
    // nothing to release.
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

// The static object outlives the application object, while its back-ends must not; the releaser
// bridges the two. A call made before the application exists leaves releaserSet false, so a later
// call still installs the releaser, and only once.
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

ICamera::ICamera()
    : m_pUsbBackEnd(std::make_unique<UsbCameraBackEnd>(*this))
    , m_pDShowBackEnd(std::make_unique<DShowCameraBackEnd>(*this))
    , m_pWifiBackEnd(std::make_unique<WifiCameraBackEnd>(*this))
{
}

// At the end of the program the releaser has usually done this already, so each back-end's
// release() has to bear being called twice.
ICamera::~ICamera()
{
    releaseBackEnds();
}

void ICamera::releaseBackEnds()
{
    m_pWifiBackEnd->release();
    m_pUsbBackEnd->release();
    m_pDShowBackEnd->release();
}

// Worked out anew on every call. A change of g_isWifiCamera redirects the very next operation, so
// anything meant for the old camera has to be done before the flag changes.
ICameraBackEnd* ICamera::current() const
{
    if (g_isWifiCamera)
        return m_pWifiBackEnd.get();
    return usbKind();
}

ICameraBackEnd* ICamera::usbKind() const
{
    if (m_bDirectShow)
        return m_pDShowBackEnd.get();
    return m_pUsbBackEnd.get();
}

IOpencvThread* ICamera::usbThread() const
{
    return m_pUsbBackEnd->thread();
}

IWifiRtspThread* ICamera::wifiThread() const
{
    return m_pWifiBackEnd->thread();
}

IDShowThread* ICamera::dshowThread() const
{
    return m_pDShowBackEnd->thread();
}

// ---------------------------------------------------------------------------------------------
// Choosing, opening, switching, closing

bool ICamera::initData()
{
    m_cameraParameter = CameraParameterData();
    // Comes before the probe in hasValidRtspUrl(), which connects to WifiProtocol::controlPort().
    loadWifiControlPort();
    const QList<ICameraInfo> cameras = cameraList();
    if (!cameras.isEmpty()) {
        g_currentCamera = cameras.first();
        qDebug().noquote() << "current camera: " << g_currentCamera.index << g_currentCamera.name
                           << g_currentCamera.pid << g_currentCamera.vid;
        usbKind()->create();
    } else {
        qDebug().noquote() << "not find camera device.";
        if (!hasValidRtspUrl()) {
            qDebug().noquote() << "not find wifi camera device.";
            return false;
        }
        // The flag has to be set before the size is chosen below, because current() must already
        // answer with the network back-end there.
        g_isWifiCamera = true;
        g_currentCamera.index = kWifiCameraIndex;
        g_currentCamera.name = QString::fromLatin1(kWifiCameraName);
        m_pWifiBackEnd->create();
        qDebug().noquote() << "open wifi device.";
    }
    // A stored size the camera does not offer would only be refused.
    const QSize stored = IConfigureService::instance()->cameraResolution();
    // setResolution() also writes to the settings, so a stored size that had to be replaced is
    // replaced there too. With no sizes listed yet, the stored one passes through unchanged.
    setResolution(QVariant(sizeToOpen(stored, current()->supportedResolutions())));
    return true;
}

bool ICamera::openCamera(const int& index)
{
    return current()->open(index);
}

// The comparison is exact, and of two cameras with the same description the first in Qt's list is
// taken. Its result is final: if that opening returns false, later matches are not tried.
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
    if (m_bDirectShow)
        m_pDShowBackEnd->stopThread();
    else
        m_pUsbBackEnd->stop();
}

// Sizes are compared by area, not side by side. Asked for 1920 x 1080 (2,073,600 pixels) with 3264
// x 2448, 1600 x 1200 and 1280 x 720 offered, it picks 1600 x 1200 (1,920,000), although that is
// taller than 1080. Asked for 640 x 480 with only 1280 x 720 and 1920 x 1080 offered, nothing fits
// below, and the smallest, 1280 x 720, is taken.
QSize ICamera::sizeToOpen(const QSize& asked, const QList<QSizeF>& offered)
{
    // A camera that lists nothing (not known before it opens) is asked for the size as it is.
    if (offered.isEmpty() || !asked.isValid())
        return asked;
    for (const QSizeF& size : offered)
        if (size.toSize() == asked)
            return asked;
    // The largest offered size not above the asked one's area, else the smallest offered.
    const qint64 askedArea = qint64(asked.width()) * asked.height();
    QSize below, smallest;
    for (const QSizeF& listed : offered) {
        const QSize size = listed.toSize();
        // One factor is widened before multiplying, so the product is made in 64 bits and cannot
        // overflow an int.
        const qint64 area = qint64(size.width()) * size.height();
        if (size.isEmpty())
            continue;
        // The strict comparison keeps the first listed of two sizes with equal area; the list
        // needs no particular order.
        if (area <= askedArea && (below.isEmpty() || area > qint64(below.width()) * below.height()))
            below = size;
        if (smallest.isEmpty() || area < qint64(smallest.width()) * smallest.height())
            smallest = size;
    }
    const QSize chosen = below.isEmpty() ? smallest : below;
    // Reached when every listed size was empty: such a list says no more than an empty one.
    if (chosen.isEmpty())
        return asked;
    qDebug().noquote() << QString("camera offers no %1x%2: opening at %3x%4")
                              .arg(asked.width())
                              .arg(asked.height())
                              .arg(chosen.width())
                              .arg(chosen.height());
    return chosen;
}

void ICamera::switchCamera(ICameraInfo camera)
{
    switchCamera(camera, QSize(1920, 1080));
}

void ICamera::switchCamera(ICameraInfo camera, const QSize& resolution)
{
    // Must come before the globals change: current() still means the old camera's back-end here,
    // and after the change it could be the new one's, leaving the old camera running.
    current()->stop();

    qDebug().noquote() << "switch camera before: " << g_currentCamera.index << g_currentCamera.pid
                       << g_currentCamera.vid << g_currentCamera.name;
    g_currentCamera.index = camera.index;
    g_currentCamera.pid = camera.pid;
    g_currentCamera.vid = camera.vid;
    g_currentCamera.devicePath = camera.devicePath;
    g_currentCamera.name = camera.name;
    // From here on current() answers for the new camera, so the size and opening calls below reach
    // its back-end.
    g_isWifiCamera = camera.index == kWifiCameraIndex;
    qDebug().noquote() << "switch camera after: " << g_currentCamera.index << g_currentCamera.pid
                       << g_currentCamera.vid << g_currentCamera.name;

    // The ranges and values read so far belong to the previous camera.
    m_cameraParameter = CameraParameterData();
    current()->prepareSize();
    setResolution(QVariant(sizeToOpen(resolution, current()->supportedResolutions())));
    openCamera(g_currentCamera.index);
}

void ICamera::stopWifiCamera()
{
    m_pWifiBackEnd->stop();
}

// Closes all three kinds, not just the current one, since a thread of another kind can remain from
// an earlier switch.
void ICamera::closeCamera()
{
    m_pWifiBackEnd->close();
    m_pUsbBackEnd->close();
    m_pDShowBackEnd->close();
}

bool ICamera::releaseWifiCamera()
{
    m_pWifiBackEnd->release();
    return true;
}

// A failed probe changes nothing but emitting the error: the current camera and its back-end stay
// as they are. On success only the network back-end is restarted; a USB thread that is running is
// not stopped here. True means that the control port answered, whatever open() returns.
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
    // A fresh thread, also when one exists.
    m_pWifiBackEnd->release();
    m_pWifiBackEnd->open(kWifiCameraIndex);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pictures and properties

QImage ICamera::captureImage(ImageType type)
{
    return current()->captureImage(type);
}

QVariant ICamera::getContrast()
{
    return current()->value(CameraControl::Contrast);
}

QVariant ICamera::getSaturation()
{
    return current()->value(CameraControl::Saturation);
}

QVariant ICamera::getBrightness()
{
    return current()->value(CameraControl::Brightness);
}

QVariant ICamera::getResolution()
{
    return current()->resolution();
}

DocumentOutline ICamera::getDocumentOutline()
{
    return current()->documentOutline();
}

QList<QSizeF> ICamera::getSupportResolution()
{
    return current()->supportedResolutions();
}

// Works on a kept copy that switching cameras empties, which makes the next call read from the new
// camera. The setters below go straight to the back-end and leave this copy alone.
CameraParameterData ICamera::getCameraParameter()
{
    if (colourValuesUnread(m_cameraParameter))
        current()->readParameters(m_cameraParameter);
    return m_cameraParameter;
}

void ICamera::setContrast(const QVariant& value)
{
    current()->setValue(CameraControl::Contrast, value);
}

void ICamera::setSaturation(const QVariant& value)
{
    current()->setValue(CameraControl::Saturation, value);
}

void ICamera::setBrightness(const QVariant& value)
{
    current()->setValue(CameraControl::Brightness, value);
}

void ICamera::setResolution(const QVariant& size)
{
    // Saved before the new size is stored, while the global still holds the old one. Going from
    // 1920 x 1080 to 1280 x 720 leaves 1920 x 1080 here; every call overwrites it, so only one
    // step back is remembered.
    m_previousResolution = g_cameraResolution;
    IConfigureService::instance()->setCameraResolution(size.toSize());
    current()->setResolution(size);
}

void ICamera::setPreview(const bool& on)
{
    current()->setPreview(on);
}

void ICamera::setAutoEdgeFlag(const bool& on)
{
    current()->setAutoEdge(on);
}

void ICamera::setFocus(const int& value)
{
    current()->setValue(CameraControl::Focus, QVariant(value));
}

void ICamera::setExposure(const int& value)
{
    current()->setValue(CameraControl::Exposure, QVariant(value));
}

// ---------------------------------------------------------------------------------------------
// Network camera only

bool ICamera::captureImageAsync(ImageType type)
{
    // The return value only concerns the request. The picture comes later through stillArrived(),
    // and may then be a null one.
    return current()->requestStill(type);
}

void ICamera::setVideoStreamFilter(ImageType type)
{
    current()->setVideoStreamFilter(type);
}

void ICamera::setWifiOption(int option)
{
    current()->setWifiOption(option);
}

void ICamera::nextWifiOption()
{
    current()->nextWifiOption();
}

int ICamera::switchLamp()
{
    return current()->switchLamp();
}

// ---------------------------------------------------------------------------------------------
// Listing and back-ends

QList<ICameraInfo> ICamera::cameraList()
{
    QList<ICameraInfo> cameras;
    IDirectShowApi::dxCameraInfoList(cameras);
    return cameras;
}

// Blocks the calling thread until the port answers or the wait runs out, so it suits a single
// decision and not repeated polling. The cheap checks of the address come first and return without
// touching the network.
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
    // Drops the attempt at once; after a timeout the socket may still be connecting.
    socket->abort();
    return false;
}

// The thread object has no parent, so whoever called this must delete it. It emits from its own
// thread while this object lives in the GUI thread, so the automatic connections queue its signals
// there.
IOpencvThread* ICamera::createOpencvThread()
{
    auto* thread = new IOpencvThread(nullptr);
    connect(thread, &IOpencvThread::sgCameraFrame, this, &ICamera::sgCameraFrame, Qt::AutoConnection);
    connect(thread, &IOpencvThread::sgLiveFrame, this, &ICamera::sgLiveFrame, Qt::AutoConnection);
    // Receivers may have connected before this thread existed, when connectNotify() had no thread
    // to tell. Their wishes and the live size are therefore handed over here, or the new thread
    // would not learn of them.
    thread->setFullFrames(isSignalConnected(QMetaMethod::fromSignal(&ICamera::sgCameraFrame)));
    thread->setLiveFrames(isSignalConnected(QMetaMethod::fromSignal(&ICamera::sgLiveFrame)));
    thread->setLiveSize(m_liveSize);
    connect(thread, &QThread::finished, this, &ICamera::slFinished, Qt::AutoConnection);
    connect(thread, &IOpencvThread::sgError, this, &ICamera::slError, Qt::AutoConnection);
    return thread;
}

// One signal feeds both relays, so frame receivers of either kind are served without the wishes
// that the USB thread needs. The caller owns the thread.
IDShowThread* ICamera::createDShowThread()
{
    auto* thread = new IDShowThread(nullptr);
    connect(thread, &IDShowThread::sgCameraFrame, this, &ICamera::sgCameraFrame, Qt::AutoConnection);
    // Decoded frames are 32-bit: the same pictures go to the screen.
    connect(thread, &IDShowThread::sgCameraFrame, this, &ICamera::sgLiveFrame, Qt::AutoConnection);
    connect(thread, &IDShowThread::sgError, this, &ICamera::slError, Qt::AutoConnection);
    return thread;
}

IWifiRtspThread* ICamera::createWifiRtspThread()
{
    auto* thread = new IWifiRtspThread(nullptr);
    connect(thread, &IWifiRtspThread::sgCameraFrame, this, &ICamera::sgCameraFrame, Qt::AutoConnection);
    // The network camera's frames are 32-bit already: the same pictures go to the screen.
    connect(thread, &IWifiRtspThread::sgCameraFrame, this, &ICamera::sgLiveFrame, Qt::AutoConnection);
    // Stills go through a slot and not straight to the signal, because their size has to be
    // checked before anyone gets them.
    connect(thread, &IWifiRtspThread::sgCaptureImage, this, &ICamera::stillArrived, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgError, this, &ICamera::slError, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgChangeResolutionFromOtherApp, this,
            &ICamera::sgChangeResolutionFromOtherApp, Qt::AutoConnection);
    connect(thread, &IWifiRtspThread::sgFrameLossRate, this, &ICamera::sgFrameLossRate, Qt::AutoConnection);
    return thread;
}

IWifiSocketThread* ICamera::createWifiSocketThread()
{
    auto* thread = new IWifiSocketThread(nullptr);
    connect(thread, &IWifiSocketThread::sgCameraFrame, this, &ICamera::sgCameraFrame, Qt::AutoConnection);
    connect(thread, &IWifiSocketThread::sgCaptureImage, this, &ICamera::stillArrived, Qt::AutoConnection);
    connect(thread, &IWifiSocketThread::sgError, this, &ICamera::slError, Qt::AutoConnection);
    return thread;
}

void ICamera::stillArrived(const QImage& still)
{
    // Whoever takes the still renders over it at its own size: only a size the camera has.
    const QImage checked = checkedNetworkStill(still, getSupportResolution(), g_cameraResolution);
    // A null or refused still is passed on as a null picture, so each arriving still gives exactly
    // one sgCaptureImage and a receiver waiting for it gets an answer. Only a refused size is
    // logged.
    if (checked.isNull()) {
        if (!still.isNull())
            qDebug().noquote() << QString("network still of %1x%2 refused").arg(still.width()).arg(still.height());
        emit sgCaptureImage(QImage());
        return;
    }
    // Handed on as it is: the camera's thread made it for this still alone and keeps nothing of
    // it, and a copy would cost the GUI thread a fresh picture of the full size.
    emit sgCaptureImage(checked);
}

void ICamera::setLiveSize(const QSize& size)
{
    // Kept even when no USB thread exists; createOpencvThread() hands it to the next one.
    m_liveSize = size;
    updateFrameWishes();
}

// Qt calls these two with its own lock held, so they must not ask QObject anything
// (isSignalConnected would wait for that lock for ever). A new receiver turns its kind of frame
// on at once; after receivers leave, the wishes are worked out again, once, from the event loop.
void ICamera::connectNotify(const QMetaMethod& signal)
{
    // The back-end pointer is tested first because usbThread() goes through it. With no thread
    // nothing is lost, since createOpencvThread() works out the wishes itself.
    IOpencvThread* thread = m_pUsbBackEnd ? usbThread() : nullptr;
    if (!thread)
        return;
    if (signal == QMetaMethod::fromSignal(&ICamera::sgCameraFrame))
        thread->setFullFrames(true);
    else if (signal == QMetaMethod::fromSignal(&ICamera::sgLiveFrame))
        thread->setLiveFrames(true);
}

void ICamera::disconnectNotify(const QMetaMethod& signal)
{
    // An invalid method: a disconnection of everything.
    if (signal.isValid() && signal != QMetaMethod::fromSignal(&ICamera::sgCameraFrame)
        && signal != QMetaMethod::fromSignal(&ICamera::sgLiveFrame))
        return;
    // Whoever finds the flag already set leaves the work to the update that is posted: ten
    // disconnections in a row give one update. The flag is atomic because Qt runs this hook in the
    // thread that disconnects.
    if (m_wishesQueued.exchange(true))
        return;
    // Queued, so that it runs after Qt has let go of its lock. With this object as context, Qt
    // drops the call if the object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update and not after it, so a disconnection that comes while the
            // wishes are being worked out posts a new update and is not missed.
            m_wishesQueued = false;
            updateFrameWishes();
        },
        Qt::QueuedConnection);
}

// The one place that can turn a kind of frame off on a running thread; connectNotify() only turns
// them on. It asks QObject about connections, so it must not be called from either of the two
// hooks directly.
void ICamera::updateFrameWishes()
{
    IOpencvThread* thread = m_pUsbBackEnd ? usbThread() : nullptr;
    if (!thread)
        return;
    thread->setFullFrames(isSignalConnected(QMetaMethod::fromSignal(&ICamera::sgCameraFrame)));
    thread->setLiveFrames(isSignalConnected(QMetaMethod::fromSignal(&ICamera::sgLiveFrame)));
    thread->setLiveSize(m_liveSize);
}

// Passes the code on unchanged, for all kinds of camera thread; reports that are not failures,
// such as a successful opening, come this way too.
void ICamera::slError(int code)
{
    qDebug().noquote() << QStringLiteral("camera report: %1").arg(code);
    emit sgError(code);
}

void ICamera::slFinished()
{
    qDebug().noquote() << "opencv camera thread exit finished!";
}
