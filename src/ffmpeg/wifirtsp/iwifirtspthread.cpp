#include "ffmpeg/wifirtsp/iwifirtspthread.h"

#include <QMutexLocker>
#include <QTimer>
#include <QUrl>

#include "camera/latestframe.h"
#include "opencv/iopencvapi.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "ffmpeg/wifirtsp/wifistreamdecoder.h"

namespace {

constexpr int kFlushIntervalMs = 240000;
constexpr int kReadyReportMs = 500;

} // namespace

IWifiRtspThread::IWifiRtspThread(QObject* parent)
    : QThread(parent)
    , m_pStream(std::make_unique<WifiStreamDecoder>(this))
    , m_pControl(std::make_unique<WifiControlClient>())
    , m_pFrames(new LatestFrame(this))
    , m_pStillBuffers(std::make_unique<StillBuffers>())
{
    // The pieces' signals leave through this object's, in the thread that emits them.
    connect(m_pStream.get(), &WifiStreamDecoder::sgError, this, &IWifiRtspThread::sgError, Qt::DirectConnection);
    // Frames go through the latest-frame hand-over: a receiver that falls behind gets the newest.
    connect(m_pStream.get(), &WifiStreamDecoder::sgCameraFrame, m_pFrames, &LatestFrame::put, Qt::DirectConnection);
    connect(m_pFrames, &LatestFrame::delivered, this, &IWifiRtspThread::sgCameraFrame);
    connect(m_pControl.get(), &WifiControlClient::sgCaptureImage, this, &IWifiRtspThread::sgCaptureImage,
            Qt::DirectConnection);
    connect(m_pControl.get(), &WifiControlClient::sgChangeResolutionFromOtherApp, this,
            &IWifiRtspThread::sgChangeResolutionFromOtherApp, Qt::DirectConnection);
    connect(m_pControl.get(), &WifiControlClient::sgReconnectDue, this, &IWifiRtspThread::slTcpDisconnect,
            Qt::DirectConnection);
}

IWifiRtspThread::~IWifiRtspThread()
{
    m_pControl->closeChannel(); // waits for the socket's thread
    delete m_pFlushTimer;
    m_pFlushTimer = nullptr;
    m_pStream->markStopped();
    requestInterruption();
    wait();
    // The pieces go with the members: the control client's still timer, and whatever a worker
    // that never ran left of the stream.
}

QString IWifiRtspThread::rtspUrl()
{
    return m_pStream->url();
}

void IWifiRtspThread::setRtspUrl(const QString& url)
{
    m_pStream->setUrl(url);
}

void IWifiRtspThread::startRtsp()
{
    if (!m_pFlushTimer) {
        m_pFlushTimer = new QTimer;
        m_pFlushTimer->setInterval(kFlushIntervalMs);
        m_pFlushTimer->setSingleShot(false);
        connect(m_pFlushTimer, &QTimer::timeout, this, &IWifiRtspThread::slTimeOut);
        m_pFlushTimer->start();
    }
    m_pControl->createCaptureTimer();
    start(QThread::InheritPriority);
}

void IWifiRtspThread::stopRtsp()
{
    if (!m_pStream->markStopped())
        return;
    requestInterruption();
    wait();
}

QImage IWifiRtspThread::currentImage(ImageType type)
{
    const cv::Mat frame = m_pStream->currentFrame();
    if (frame.empty())
        return QImage();
    return filterImage(type, frame);
}

QVariant IWifiRtspThread::getContrast()
{
    return m_pControl->contrast();
}

QVariant IWifiRtspThread::getSaturation()
{
    return m_pControl->saturation();
}

QVariant IWifiRtspThread::getBrightness()
{
    return m_pControl->brightness();
}

QVariant IWifiRtspThread::getResolution()
{
    return m_pControl->resolution();
}

DocumentOutline IWifiRtspThread::getDocumentOutline()
{
    return m_pStream->documentOutline();
}

CameraParameterData IWifiRtspThread::getCameraParameter()
{
    return m_pControl->cameraParameter();
}

QList<QSizeF> IWifiRtspThread::getSupportResolution()
{
    return m_pControl->supportedResolutions();
}

void IWifiRtspThread::setVideoStreamFilter(ImageType type)
{
    QMutexLocker locker(&m_optionMutex);
    m_nStreamFilter = type;
}

void IWifiRtspThread::setWifiOption(int option)
{
    QMutexLocker locker(&m_optionMutex);
    m_nWifiOption = option;
}

void IWifiRtspThread::nextWifiOption()
{
    QMutexLocker locker(&m_optionMutex);
    m_nWifiOption = (m_nWifiOption >= 0 && m_nWifiOption < 2) ? m_nWifiOption + 1 : 0;
}

void IWifiRtspThread::setPreview(const bool& on)
{
    m_pStream->setPreview(on);
}

void IWifiRtspThread::setAutoEdgeFlag(const bool& on)
{
    m_pStream->setAutoEdge(on);
}

void IWifiRtspThread::slTimeOut()
{
    m_pStream->requestFlush();
}

bool IWifiRtspThread::stopRequested()
{
    return m_pStream->stopRequested();
}

// ---------------------------------------------------------------------------------------------
// Worker

int IWifiRtspThread::initrtsp()
{
    return m_pStream->open();
}

void IWifiRtspThread::initDecoder(const int& width, const int& height)
{
    m_pStream->initBuffers(width, height);
}

bool IWifiRtspThread::reopenrtsp()
{
    return m_pStream->reopen();
}

void IWifiRtspThread::run()
{
    if (stopRequested())
        return; // a stopped object is not started again
    // OpenCV's own pool would wait for every conversion spinning on other cores.
    cv::setNumThreads(1);
    if (initrtsp() != 0) {
        m_pStream->releaseStream();
        // A stop that broke the opening off is no failure of the camera.
        if (!stopRequested())
            emit sgError(CameraErrorOpen);
        return;
    }
    // The ready report fires in the object's own (GUI) thread, half a second after opening.
    QMetaObject::invokeMethod(
        this, [this] { QTimer::singleShot(kReadyReportMs, this, [this] { emit sgError(CameraErrorNone); }); },
        Qt::QueuedConnection);

    m_pStream->prepare();
    initSocket();
    m_pStream->decodeUntilStopped();
}

// ---------------------------------------------------------------------------------------------
// Stills

QImage IWifiRtspThread::filterImage(ImageType type, cv::Mat frame)
{
    // A plain still shares the decoded frame's pixels, as the live picture does: nothing writes a
    // published frame, the decoder reuses it only once no one holds it, and QImage sees the
    // pixels as read-only, so a writer of the still gets a copy of its own.
    if (type == ImageNormal && frame.type() == CV_8UC4 && !frame.empty())
        return QImage(static_cast<const uchar*>(frame.data), frame.cols, frame.rows, int(frame.step),
                      QImage::Format_RGB32, [](void* held) { delete static_cast<cv::Mat*>(held); },
                      new cv::Mat(frame));
    QMutexLocker locker(&m_stillMutex);
    return IOpencvApi::stillImage(frame, type, IOpencvApi::StillFallback::NullPicture, *m_pStillBuffers);
}

// ---------------------------------------------------------------------------------------------
// Control channel

void IWifiRtspThread::initSocket()
{
    // The socket is created and replaced only on the object's own (GUI) thread, which also
    // runs the setters that use it; the worker's call is passed there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!stopRequested())
                    initSocket();
            },
            Qt::QueuedConnection);
        return;
    }
    connect(this, &IWifiRtspThread::sgTcpDisconnect, this, &IWifiRtspThread::slTcpDisconnect,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    m_pControl->openChannel(QUrl(rtspUrl()).host());
}

void IWifiRtspThread::slTcpError(QString text)
{
    m_pControl->reportSocketError(text);
}

void IWifiRtspThread::slTcpDisconnect()
{
    initSocket();
}

void IWifiRtspThread::slTcpReceivePacket(QByteArray bytes)
{
    Unpacket(bytes);
}

QByteArray IWifiRtspThread::Unpacket(QByteArray bytes)
{
    m_pControl->receive(bytes);
    return bytes;
}

QByteArray IWifiRtspThread::buildPacket(int command, const QVariant& payload)
{
    return m_pControl->buildPacket(command, payload);
}

QByteArray IWifiRtspThread::resolutionToIndex(const QVariant& size)
{
    return WifiProtocol::resolutionToIndex(size);
}

QVariant IWifiRtspThread::indexToResolution(const QByteArray& index)
{
    return QVariant(WifiProtocol::indexToResolution(index));
}

void IWifiRtspThread::setContrast(const QVariant& value)
{
    m_pControl->setContrast(value);
}

void IWifiRtspThread::setSaturation(const QVariant& value)
{
    m_pControl->setSaturation(value);
}

void IWifiRtspThread::setBrightness(const QVariant& value)
{
    m_pControl->setBrightness(value);
}

void IWifiRtspThread::setAutoFocusFlag(const QVariant& value)
{
    m_pControl->setFocus(value);
}

void IWifiRtspThread::setAutoExposureFlag(const QVariant& value)
{
    m_pControl->setExposure(value);
}

void IWifiRtspThread::setResolution(const QVariant& size)
{
    m_pControl->setResolution(size);
}

int IWifiRtspThread::switchLamp()
{
    return m_pControl->switchLamp();
}

bool IWifiRtspThread::setCaptureFalg(ImageType type)
{
    return m_pControl->requestStill(type);
}

int IWifiRtspThread::captureTimeLimit() const
{
    return m_pControl->captureTimeLimit();
}

void IWifiRtspThread::setCaptureTimeLimit(int ms)
{
    m_pControl->setCaptureTimeLimit(ms);
}
