// The control-only network camera thread: the control connection and its reconnection, the
// bind, the replies, the quality and size setters, the autofocus and the stills.

#include "ffmpeg/wifirtsp/iwifisocketthread.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

#include "service/settingsvalues.h"
#include "service/lograte.h"
#include "opencv/iopencvapi.h"
#include "ffmpeg/wifirtsp/itcpsocket.h"
#include "ffmpeg/wifirtsp/wificontrolendpoint.h"

namespace {

using WifiProtocol::ResTable;

QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// One unsigned byte as an int (0 for a missing byte).
int byteValue(const QByteArray& field)
{
    return field.isEmpty() ? 0 : int(quint8(field.at(0)));
}

// Bytes 2 and 4 of a reply: its index and its state (empty when the reply is shorter).
QByteArray byteAt(const QByteArray& bytes, int at)
{
    return at < bytes.size() ? bytes.mid(at, 1) : QByteArray();
}

} // namespace

IWifiSocketThread::IWifiSocketThread(QObject* parent)
    : QThread(parent)
    , m_supportResolutions(WifiProtocol::resolutionTable(ResTable::ControlOnly))
{
    CameraParameterItem* colours[] = {&m_cameraParameter.contrast, &m_cameraParameter.saturation,
                                      &m_cameraParameter.brightness};
    for (CameraParameterItem* item : colours) {
        item->minimum = QVariant(0);
        item->maximum = QVariant(100);
    }
    m_pReconnectTimer = new QTimer(this);
    m_pReconnectTimer->setSingleShot(true);
    connect(m_pReconnectTimer, &QTimer::timeout, this, &IWifiSocketThread::initSocket);
    initSocket();
}

IWifiSocketThread::~IWifiSocketThread()
{
    m_pReconnectTimer->stop();
    ++m_nGeneration;
    ITcpSocket* socket = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        socket = m_pSocket;
        m_pSocket = nullptr;
    }
    dropSocket(socket); // waits for the socket's thread
    {
        QMutexLocker locker(&m_mutex);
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
        frame = m_frame.clone();
    }
    return filterImage(type, frame);
}

QVariant IWifiSocketThread::contrast()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter.contrast.currentValue;
}

QVariant IWifiSocketThread::saturation()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter.saturation.currentValue;
}

QVariant IWifiSocketThread::brightness()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter.brightness.currentValue;
}

QVariant IWifiSocketThread::resolution()
{
    QMutexLocker locker(&m_mutex);
    return m_resolution;
}

DocumentOutline IWifiSocketThread::getDocumentOutline()
{
    QMutexLocker locker(&m_mutex);
    return m_documentOutline;
}

CameraParameterData IWifiSocketThread::getCameraParameter()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter;
}

QList<QSizeF> IWifiSocketThread::getSupportResolution()
{
    return m_supportResolutions;
}

// ---------------------------------------------------------------------------------------------
// Control connection

void IWifiSocketThread::initSocket()
{
    m_pReconnectTimer->stop();
    ITcpSocket* old = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        old = m_pSocket;
        m_pSocket = nullptr;
        m_clientId.clear();
        m_bWaitBind = true;
        m_bAnswered = false;
    }
    dropSocket(old);

    auto* socket = new ITcpSocket(wifiControlHost(g_rtspUrl), WifiProtocol::controlPort());
    // The attempts of a run of equal failures leave out their routine lines; the back-off logs
    // the run.
    const bool quiet = m_backoff.inRun();
    socket->setQuietLog(quiet);
    const int generation = ++m_nGeneration;
    m_bConnected = false;
    // Reports of a socket that has been dropped meanwhile are ignored.
    connect(socket, &ITcpSocket::sgError, this, [this, generation, quiet](const QString& text) {
        if (generation == m_nGeneration && !quiet)
            slTcpError(text);
    });
    connect(socket, &ITcpSocket::sgConnected, this, [this, generation] {
        if (generation == m_nGeneration)
            m_bConnected = true;
    });
    connect(socket, &ITcpSocket::sgDisconnect, this, [this, generation] {
        if (generation == m_nGeneration)
            slTcpDisconnect();
    });
    connect(socket, &QThread::finished, this, [this, generation] { connectionFailed(generation); });
    connect(
        socket, &ITcpSocket::sgReceivePacket, this,
        [this, socket](const QByteArray& bytes) {
            if (socket == currentSocket())
                slTcpReceivePacket(bytes);
        },
        Qt::DirectConnection);
    {
        QMutexLocker locker(&m_mutex);
        m_pSocket = socket;
    }
    socket->start(QThread::InheritPriority);
}

void IWifiSocketThread::dropSocket(ITcpSocket* socket)
{
    if (socket) {
        socket->disconnect(this);
        delete socket; // waits for its thread
    }
}

ITcpSocket* IWifiSocketThread::currentSocket()
{
    QMutexLocker locker(&m_mutex);
    return m_pSocket;
}

void IWifiSocketThread::connectionFailed(int generation)
{
    // The thread of a socket that connected ends only when the socket is dropped.
    if (generation != m_nGeneration || m_bConnected)
        return;
    // No reconnection follows a connection that never came up.
    if (m_bNoConnectionReported)
        return;
    m_bNoConnectionReported = true;
    qDebug().noquote() << "wifi tcp socket error: no connection to the camera.";
    emit sgError(CameraErrorOpen);
}

void IWifiSocketThread::slTcpError(QString text)
{
    // A connection that never comes up is reported once its attempt has ended; errors of a
    // connection that was up are left to the reconnection.
    LogRate::log("wifi tcp socket error", "wifi tcp socket error: " + text);
}

void IWifiSocketThread::slTcpDisconnect()
{
    ITcpSocket* old = nullptr;
    bool bound = false;
    bool answered = false;
    {
        QMutexLocker locker(&m_mutex);
        old = m_pSocket;
        m_pSocket = nullptr;
        bound = !m_bWaitBind && !m_clientId.isEmpty();
        answered = m_bAnswered;
        m_clientId.clear();
        m_bWaitBind = true;
        m_bAnswered = false;
        // A still whose picture did not come is asked for again on the next connection.
        if (m_bPictureInFlight) {
            m_bPictureInFlight = false;
            ++m_nPendingPictures;
        }
    }
    ++m_nGeneration;
    dropSocket(old);
    if (answered) {
        m_backoff.succeeded();
        m_bNoConnectionReported = false;
    }
    const QString failure = answered ? QStringLiteral("connection lost")
                            : bound  ? QStringLiteral("closed before an answer")
                                     : QStringLiteral("closed before the bind");
    m_pReconnectTimer->start(m_backoff.failed(failure));
}

void IWifiSocketThread::slTcpReceivePacket(QByteArray bytes)
{
    Unpacket(bytes);
}

// ---------------------------------------------------------------------------------------------
// Requests

bool IWifiSocketThread::boundLocked() const
{
    return m_pSocket && !m_bWaitBind && !m_clientId.isEmpty();
}

bool IWifiSocketThread::sendRequest(ITcpSocket* socket, int command, const QByteArray& payload)
{
    QByteArray packet;
    {
        QMutexLocker locker(&m_mutex);
        // Without a client id a request would go out as a bare header.
        if (!socket || socket != m_pSocket || !boundLocked())
            return false;
        packet = WifiProtocol::buildPacket(m_clientId, command, payload);
    }
    socket->sendMessage(packet);
    return true;
}

QByteArray IWifiSocketThread::buildPacket(int command, const QVariant& payload)
{
    QByteArray clientId;
    {
        QMutexLocker locker(&m_mutex);
        clientId = m_clientId;
    }
    return WifiProtocol::buildPacket(clientId, command, payload.toByteArray());
}

void IWifiSocketThread::setQualityValue(QByteArray QualityParameter::*field,
                                        CameraParameterItem CameraParameterData::*item, const QVariant& value)
{
    // One byte on the wire: a value outside 0..255 would make the block longer than eight bytes.
    const int v = qBound(0, value.toInt(), 255);
    const QByteArray byte = WifiProtocol::valueToBytes(v);
    ITcpSocket* socket = nullptr;
    QByteArray payload;
    {
        QMutexLocker locker(&m_mutex);
        if (!boundLocked())
            return;
        socket = m_pSocket;
        (m_cameraParameter.*item).currentValue = v;
        if (m_quality.antiflash.isEmpty()) {
            // The camera's block has not come: the byte goes out with it.
            m_pendingQuality.*field = byte;
            return;
        }
        m_quality.*field = byte;
        payload = m_quality.toByteArray();
    }
    sendRequest(socket, CmdSetQuality, payload);
}

void IWifiSocketThread::setContrast(const QVariant& value)
{
    setQualityValue(&QualityParameter::contrast, &CameraParameterData::contrast, value);
}

void IWifiSocketThread::setSaturation(const QVariant& value)
{
    setQualityValue(&QualityParameter::saturation, &CameraParameterData::saturation, value);
}

void IWifiSocketThread::setBrightness(const QVariant& value)
{
    setQualityValue(&QualityParameter::brightness, &CameraParameterData::brightness, value);
}

void IWifiSocketThread::setResolution(const QVariant& size)
{
    ITcpSocket* socket = nullptr;
    QByteArray payload;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_resolution.isValid())
            m_resolution = size;
        if (!boundLocked())
            return;
        socket = m_pSocket;
        m_resolution = size;
        if (m_encode.BitRate.isEmpty()) {
            // The camera's encoding has not come: the block takes this size when it does.
            m_bEncodePending = true;
            return;
        }
        m_encode.ResIndex = WifiProtocol::resolutionToIndex(size, ResTable::ControlOnly);
        payload = m_encode.toByteArray();
    }
    sendRequest(socket, CmdSetEncode, payload);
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
    bool bound = false;
    {
        QMutexLocker locker(&m_mutex);
        m_captureType = type;
        ++m_nPendingPictures;
        bound = boundLocked();
    }
    if (!bound)
        qDebug().noquote() << "picture request kept until the camera binds.";
    sendNextPicture(currentSocket());
}

void IWifiSocketThread::sendNextPicture(ITcpSocket* socket)
{
    QByteArray packet;
    {
        QMutexLocker locker(&m_mutex);
        if (!socket || socket != m_pSocket || !boundLocked() || m_nPendingPictures <= 0)
            return;
        // One picture at a time: its bytes follow its reply, and nothing may come between.
        if (m_bPictureInFlight && !m_pictureClock.hasExpired(kPictureWaitMs))
            return;
        --m_nPendingPictures;
        m_bPictureInFlight = true;
        m_pictureClock.start();
        packet = WifiProtocol::buildPacket(m_clientId, CmdTakePicture);
    }
    socket->sendMessage(packet);
}

void IWifiSocketThread::autoFocus()
{
    sendRequest(currentSocket(), CmdAutoFocus);
}

// ---------------------------------------------------------------------------------------------
// Replies

QByteArray IWifiSocketThread::Unpacket(QByteArray bytes)
{
    ITcpSocket* socket = nullptr;
    bool bind = false;
    QByteArray clientId;
    {
        QMutexLocker locker(&m_mutex);
        socket = m_pSocket;
        bind = m_bWaitBind;
        m_bWaitBind = false;
        clientId = m_clientId;
    }
    if (bind) {
        handleBind(socket, bytes);
        return bytes;
    }

    const QByteArray id = bytes.left(2);
    if (id != clientId || clientId.isEmpty()) {
        LogRate::log("invalid tcp packet. clientid",
                     "invalid tcp packet. clientid: " + hexText(id) + " " + LogRate::excerpt(bytes));
        return bytes;
    }
    {
        QMutexLocker locker(&m_mutex);
        if (socket && socket == m_pSocket)
            m_bAnswered = true;
    }
    const QByteArray index = byteAt(bytes, 2);
    const QByteArray state = byteAt(bytes, 4);
    switch (byteValue(index)) {
    case 0x01:
        qDebug().noquote() << "autofocus state: " + hexText(state);
        break;
    case 0x02:
        qDebug().noquote() << "top lamp state: " + hexText(state);
        break;
    case 0x03:
        qDebug().noquote() << "wall lamp state: " + hexText(state);
        break;
    case 0x04:
        qDebug().noquote() << "lamp state: " + hexText(state);
        qDebug().noquote() << "top lamp: " + hexText(byteAt(bytes, 5));
        break;
    case 0x05:
        qDebug().noquote() << "image encod state: " + hexText(state);
        break;
    case 0x06:
        handleEncodeReply(socket, bytes);
        break;
    case 0x07:
        qDebug().noquote() << "image quality state: " + hexText(state);
        break;
    case 0x08:
        handleQualityReply(socket, bytes);
        break;
    case 0x09:
        handlePictureReply(socket, bytes);
        break;
    default:
        LogRate::log("invalid tcp packet. cmdindex",
                     "invalid tcp packet. cmdindex: " + hexText(index) + " " + LogRate::excerpt(bytes));
        break;
    }
    return bytes;
}

void IWifiSocketThread::handleBind(ITcpSocket* socket, const QByteArray& bytes)
{
    if (!WifiProtocol::isBindReply(bytes)) {
        // Nothing goes out on this connection: it has no client id.
        LogRate::log("bind port error", QStringLiteral("bind port error."));
        return;
    }
    {
        QMutexLocker locker(&m_mutex);
        m_clientId = bytes;
    }
    qDebug().noquote() << "bind port success: " + hexText(bytes);
    sendRequest(socket, CmdGetEncode);
    sendRequest(socket, CmdGetDefaultQuality);
    // A still asked for before the bind goes out now.
    sendNextPicture(socket);
}

void IWifiSocketThread::handleEncodeReply(ITcpSocket* socket, const QByteArray& bytes)
{
    const EncodeParameter reported = EncodeParameter::fromBytes(bytes, WifiProtocol::kReplyHeadLength);
    qDebug().noquote() << "image encod state: " + hexText(byteAt(bytes, 4));
    qDebug().noquote() << "RateCtrl: " + hexText(reported.RateCtrl) << "IDR: " + hexText(reported.IDR)
                       << "FrameRate: " + hexText(reported.FrameRate) << "ResIndex: " + hexText(reported.ResIndex)
                       << "BitRate: " + hexText(reported.BitRate);
    // A reply cut short would leave holes in every later size request.
    if (bytes.size() < WifiProtocol::kReplyHeadLength + 8)
        return;

    QByteArray payload;
    {
        QMutexLocker locker(&m_mutex);
        // The block is filled once, from the first encode reply of this object.
        if (!m_encode.BitRate.isEmpty())
            return;
        m_encode.RateCtrl = reported.RateCtrl;
        m_encode.IDR = reported.IDR;
        m_encode.FrameRate = QByteArray::fromHex("1e");
        m_encode.ResIndex = WifiProtocol::resolutionToIndex(m_resolution, ResTable::ControlOnly);
        m_encode.BitRate = QByteArray::fromHex("3d060000");
        if (m_bEncodePending) {
            // A size set while the block was empty goes out with the whole block now.
            m_bEncodePending = false;
            payload = m_encode.toByteArray();
        }
    }
    if (!payload.isEmpty())
        sendRequest(socket, CmdSetEncode, payload);
}

void IWifiSocketThread::handleQualityReply(ITcpSocket* socket, const QByteArray& bytes)
{
    const QualityParameter q = QualityParameter::fromBytes(bytes, WifiProtocol::kReplyHeadLength);
    qDebug().noquote() << "image quality state: " + hexText(byteAt(bytes, 4));
    qDebug().noquote() << "brightness: " + hexText(q.brightness) << "saturation: " + hexText(q.saturation)
                       << "contrast: " + hexText(q.contrast) << "definition: " + hexText(q.definition)
                       << "antiflash: " + hexText(q.antiflash) << "reserve1: " + hexText(q.exposure)
                       << "reserve2: " + hexText(q.focus) << "reserve3: " + hexText(q.reserve);
    // A reply cut short would leave holes in every later quality request.
    if (bytes.size() < WifiProtocol::kReplyHeadLength + 8)
        return;

    const int brightness = byteValue(q.brightness);
    const int saturation = byteValue(q.saturation);
    const int contrast = byteValue(q.contrast);
    enum { Nothing, Defaults, Current } taken = Nothing;
    QByteArray pendingPayload;
    {
        QMutexLocker locker(&m_mutex);
        if (m_quality.antiflash.isEmpty()) {
            // The first quality reply of this object: the camera's defaults.
            m_quality = q;
            bool pending = false;
            QByteArray QualityParameter::*fields[] = {
                &QualityParameter::brightness, &QualityParameter::saturation, &QualityParameter::contrast,
                &QualityParameter::definition, &QualityParameter::antiflash,  &QualityParameter::exposure,
                &QualityParameter::focus,      &QualityParameter::reserve};
            for (QByteArray QualityParameter::*field : fields) {
                if (!(m_pendingQuality.*field).isEmpty()) {
                    m_quality.*field = m_pendingQuality.*field;
                    pending = true;
                }
            }
            m_pendingQuality = QualityParameter();
            if (pending)
                pendingPayload = m_quality.toByteArray();
            m_cameraParameter.brightness.defaultValue = brightness;
            m_cameraParameter.saturation.defaultValue = saturation;
            m_cameraParameter.contrast.defaultValue = contrast;
            taken = Defaults;
        } else if (m_cameraParameter.brightness.currentValue.toInt() == 0
                   && m_cameraParameter.contrast.currentValue.toInt() == 0
                   && m_cameraParameter.saturation.currentValue.toInt() == 0) {
            m_cameraParameter.brightness.currentValue = brightness;
            m_cameraParameter.saturation.currentValue = saturation;
            m_cameraParameter.contrast.currentValue = contrast;
            taken = Current;
        }
    }

    if (taken == Defaults) {
        qDebug().noquote() << "获取摄像头默认参数: " + hexText(bytes) << brightness << saturation << contrast;
        // Values set while the block was empty go out first, so that the current values that
        // come back already hold them.
        if (!pendingPayload.isEmpty())
            sendRequest(socket, CmdSetQuality, pendingPayload);
        sendRequest(socket, CmdGetQuality);
    } else if (taken == Current) {
        qDebug().noquote() << "获取摄像头当前参数: " + hexText(bytes) << brightness << saturation << contrast;
    }
}

void IWifiSocketThread::handlePictureReply(ITcpSocket* socket, const QByteArray& bytes)
{
    const quint32 size = WifiProtocol::pictureSize(bytes);
    qDebug().noquote() << "picture state: " + hexText(byteAt(bytes, 4)) << "data size: " + QString::number(size);
    // The picture follows on the socket's own thread; a size beyond any picture's is refused.
    QImage picture;
    if (socket)
        picture = socket->readAnnouncedPicture(size);
    ImageType type = ImageNormal;
    {
        QMutexLocker locker(&m_mutex);
        type = m_captureType;
    }
    // The effects work on four channels, whatever the JPEG held (a grey JPEG decodes to one).
    QImage rgb;
    cv::Mat frame;
    if (!picture.isNull()) {
        rgb = picture.convertToFormat(QImage::Format_RGB32);
        frame = IOpencvApi::image2CvMat(rgb);
    }
    emit sgCaptureImage(filterImage(type, frame));

    {
        QMutexLocker locker(&m_mutex);
        m_bPictureInFlight = false;
    }
    sendNextPicture(socket);
}

// ---------------------------------------------------------------------------------------------
// Size table and effects

QByteArray IWifiSocketThread::resolutionToIndex(const QVariant& size)
{
    return WifiProtocol::resolutionToIndex(size, ResTable::ControlOnly);
}

QVariant IWifiSocketThread::indexToResolution(const QByteArray& index)
{
    return QVariant(WifiProtocol::indexToResolution(index, ResTable::ControlOnly));
}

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
