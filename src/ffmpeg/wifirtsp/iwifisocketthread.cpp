// The control-only network camera thread: the worker that only waits, the flags, and the control
// channel's operations handed to the shared control client.

#include "ffmpeg/wifirtsp/iwifisocketthread.h"

#include <QDebug>
#include <QMutexLocker>

#include "service/settingsvalues.h"
#include "opencv/iopencvapi.h"
#include "ffmpeg/wifirtsp/wificontrolendpoint.h"

// Runs a network camera through its control connection alone. The constructor builds the shared
// control client, wires its signals and connects at once; a lost connection comes back through
// sgReconnectDue into initSocket, which reads the stream address afresh. Camera values and
// incoming packets pass straight to that client, which calls back into filterImage for the effect
// on a still. The worker is separate from this: once startRtsp starts it, it reports success and
// then sleeps on m_wake until the destructor sets m_bStop.
IWifiSocketThread::IWifiSocketThread(QObject* parent) : QThread(parent)
{
    WifiControlOptions options = WifiControlOptions::controlOnly();
    options.maxReconnectDelayMs = kMaxReconnectDelayMs;
    options.filter = [this](ImageType type, cv::Mat frame) { return filterImage(type, frame); };
    m_pControl = std::make_unique<WifiControlClient>(options);
    connect(m_pControl.get(), &WifiControlClient::sgCaptureImage, this, &IWifiSocketThread::sgCaptureImage,
            Qt::DirectConnection);
    // No connection type is given, so a signal raised in another thread is queued and initSocket
    // runs in the object's own thread, which needs an event loop for it.
    connect(m_pControl.get(), &WifiControlClient::sgReconnectDue, this, &IWifiSocketThread::initSocket);
    connect(m_pControl.get(), &WifiControlClient::sgNoConnection, this, [this] {
        qDebug().noquote() << "wifi tcp socket error: no connection to the camera.";
        emit sgError(CameraErrorOpen);
    });
    // Comes after the connections, so that no signal of the first attempt is missed. Inside a
    // constructor the virtual call reaches this class's version, not an override.
    initSocket();
}

IWifiSocketThread::~IWifiSocketThread()
{
    // Goes first because the client's filter and its direct signal connection lead back into this
    // object, whose members must still exist while the socket's thread runs.
    m_pControl->closeChannel(); // waits for the socket's thread
    {
        QMutexLocker locker(&m_mutex);
        // Set under the mutex the worker tests it with, so the wake cannot fall between its test
        // and its wait and go unnoticed.
        m_bStop = true;
        m_wake.wakeAll();
    }
    wait();
}

void IWifiSocketThread::run()
{
    emit sgError(CameraErrorNone);
    QMutexLocker locker(&m_mutex);
    while (!m_bStop) {
        // Frees the mutex while it sleeps, so the flag setters are not held up, and holds it again
        // on return, after a wake or 300 ms.
        m_wake.wait(&m_mutex, kWaitStepMs);
        if (m_bStop)
            break;
        locker.unlock();
        qDebug().noquote() << "-----msleep(300)-----";
        locker.relock();
    }
    locker.unlock();
    qDebug().noquote() << "exit rtsp stream.";
}

QString IWifiSocketThread::rtspUrl()
{
    return g_rtspUrl;
}

void IWifiSocketThread::setRtspUrl(const QString& url)
{
    // Leaves the present connection alone; the new address counts from the next initSocket, also
    // one after a back-off.
    g_rtspUrl = url;
}

void IWifiSocketThread::startRtsp()
{
    start(QThread::InheritPriority);
}

QImage IWifiSocketThread::currentImage(ImageType type)
{
    cv::Mat frame;
    {
        QMutexLocker locker(&m_mutex);
        if (m_frame.empty())
            return QImage();
        // Copies the pixels, as plain assignment would share them, so the effect can run without
        // the mutex.
        frame = m_frame.clone();
    }
    return filterImage(type, frame);
}

QVariant IWifiSocketThread::contrast()
{
    return m_pControl->contrast();
}

QVariant IWifiSocketThread::saturation()
{
    return m_pControl->saturation();
}

QVariant IWifiSocketThread::brightness()
{
    return m_pControl->brightness();
}

QVariant IWifiSocketThread::resolution()
{
    return m_pControl->resolution();
}

DocumentOutline IWifiSocketThread::getDocumentOutline()
{
    QMutexLocker locker(&m_mutex);
    return m_documentOutline;
}

CameraParameterData IWifiSocketThread::getCameraParameter()
{
    return m_pControl->cameraParameter();
}

QList<QSizeF> IWifiSocketThread::getSupportResolution()
{
    return m_pControl->supportedResolutions();
}

void IWifiSocketThread::initSocket()
{
    m_pControl->openChannel(wifiControlHost(g_rtspUrl));
}

void IWifiSocketThread::slTcpError(QString text)
{
    // A connection that never comes up is reported once its attempt has ended; errors of a
    // connection that was up are left to the reconnection.
    m_pControl->reportSocketError(text);
}

void IWifiSocketThread::slTcpDisconnect()
{
    m_pControl->connectionClosed();
}

void IWifiSocketThread::slTcpReceivePacket(QByteArray bytes)
{
    Unpacket(bytes);
}

QByteArray IWifiSocketThread::buildPacket(int command, const QVariant& payload)
{
    return m_pControl->buildPacket(command, payload);
}

QByteArray IWifiSocketThread::Unpacket(QByteArray bytes)
{
    m_pControl->receive(bytes);
    return bytes;
}

void IWifiSocketThread::setContrast(const QVariant& value)
{
    m_pControl->setContrast(value);
}

void IWifiSocketThread::setSaturation(const QVariant& value)
{
    m_pControl->setSaturation(value);
}

void IWifiSocketThread::setBrightness(const QVariant& value)
{
    m_pControl->setBrightness(value);
}

void IWifiSocketThread::setResolution(const QVariant& size)
{
    m_pControl->setResolution(size);
}

void IWifiSocketThread::setPreview(const bool& on)
{
    QMutexLocker locker(&m_mutex);
    m_bPreview = on;
}

void IWifiSocketThread::setAutoEdgeFlag(const bool& on)
{
    QMutexLocker locker(&m_mutex);
    m_bAutoEdge = on;
}

void IWifiSocketThread::setCaptureFalg(ImageType type)
{
    m_pControl->requestStill(type);
}

void IWifiSocketThread::autoFocus()
{
    m_pControl->autoFocus();
}

// ---------------------------------------------------------------------------------------------
// Size table and effects

QByteArray IWifiSocketThread::resolutionToIndex(const QVariant& size)
{
    return m_pControl->resolutionToIndex(size);
}

QVariant IWifiSocketThread::indexToResolution(const QByteArray& index)
{
    return QVariant(m_pControl->indexToResolution(index));
}

// Takes no lock: it works on its argument and locals and touches no member, whichever thread calls
// it.
QImage IWifiSocketThread::filterImage(ImageType type, cv::Mat frame)
{
    if (frame.empty())
        return QImage();
    cv::Mat result;
    switch (type) {
    case ImageGray:
        result = IOpencvApi::grayMat(frame);
        break;
    case ImageBlackWhite:
        result = IOpencvApi::blackWhiteMat(frame);
        break;
    case ImageSharpen:
        result = IOpencvApi::sharpenMat(frame);
        break;
    case ImageSketch:
        result = IOpencvApi::sketchMat(frame);
        break;
    case ImageEmboss:
        result = IOpencvApi::embossMat(frame);
        break;
    default:
        result = frame;
        break;
    }
    return IOpencvApi::cvMat2Image(result);
}
