// The network camera's TCP control channel: the socket and its reconnection, the bind, the
// replies, the parameter setters, the lamp and the full-size stills.

#include "ffmpeg/wifirtsp/wificontrolclient.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include "service/iconfigureservice.h"
#include "service/lograte.h"
#include "opencv/iopencvapi.h"
#include "ffmpeg/wifirtsp/itcpsocket.h"

namespace {

constexpr qint64 kMinuteMs = 60000;

QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// A size as QDebug writes it.
QString sizeText(const QSize& size)
{
    return QStringLiteral("QSize(%1, %2)").arg(size.width()).arg(size.height());
}

// One unsigned byte as an int (0 for a missing byte).
int byteValue(const QByteArray& field)
{
    return field.isEmpty() ? 0 : int(quint8(field.at(0)));
}

// A picture size as the clients keep it: a QSizeF (QVariant does not turn a QSize into one).
QVariant sizeVariant(const QVariant& size)
{
    if (size.userType() == QMetaType::QSize)
        return QVariant(QSizeF(size.toSize()));
    if (size.userType() == QMetaType::QSizeF)
        return size;
    return size.canConvert<QSizeF>() ? QVariant(size.toSizeF()) : size;
}

} // namespace

WifiControlOptions WifiControlOptions::controlOnly()
{
    WifiControlOptions o;
    o.table = WifiProtocol::ResTable::ControlOnly;
    o.bitRate = QByteArray::fromHex("3d060000");
    o.twoByteIndex = false;
    o.syncResolution = false;
    o.exposureAndFocus = false;
    o.bindEndsOnFirstMessage = true;
    o.bindTimeLimitMs = 0;
    o.sizeAsGiven = true;
    o.stills = Stills::Queued;
    o.settled = Settled::Answer;
    o.maxReconnectDelayMs = 10000;
    return o;
}

WifiControlClient::WifiControlClient(QObject* parent) : WifiControlClient(WifiControlOptions::live(), parent) {}

WifiControlClient::WifiControlClient(const WifiControlOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_supportResolutions(WifiProtocol::resolutionTable(options.table))
    , m_backoff(options.maxReconnectDelayMs)
{
    QList<CameraParameterItem*> ranged{&m_cameraParameter.contrast, &m_cameraParameter.saturation,
                                       &m_cameraParameter.brightness};
    if (m_options.exposureAndFocus)
        ranged << &m_cameraParameter.exposure << &m_cameraParameter.focus;
    for (CameraParameterItem* item : ranged) {
        item->minimum = QVariant(0);
        item->maximum = QVariant(100);
    }
    m_pReconnectTimer = new QTimer(this);
    m_pReconnectTimer->setSingleShot(true);
    connect(m_pReconnectTimer, &QTimer::timeout, this, &WifiControlClient::sgReconnectDue);
}

WifiControlClient::~WifiControlClient()
{
    closeChannel();
    delete m_pCaptureTimer;
    m_pCaptureTimer = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Connection

void WifiControlClient::openChannel(const QString& host)
{
    m_pReconnectTimer->stop();
    // The attempts of a run of equal failures leave out their routine lines; the run is logged
    // by the back-off. So do the connections after many that ended within a minute.
    const qint64 now = m_connectionClock.isValid() ? m_connectionClock.elapsed() : 0;
    while (!m_connectionEnds.isEmpty() && now - m_connectionEnds.first() >= kMinuteMs)
        m_connectionEnds.removeFirst();
    const bool quietConnection = m_connectionEnds.size() >= kLoudConnectionsPerMinute;
    if (quietConnection && !m_backoff.inRun())
        LOG_RATE("control connections ending",
                 QStringLiteral("control channel: %1 connections ended within a minute; the routine lines of the "
                                "next ones are left out.")
                     .arg(m_connectionEnds.size()));
    const bool quiet = m_backoff.inRun() || quietConnection;
    ITcpSocket* old = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        old = m_pSocket;
        m_pSocket = nullptr;
        m_clientId.clear();
        m_bWaitBind = true;
        m_bAnswered = false;
        m_bQuietAttempt = quiet;
        m_bQuietConnection = quietConnection;
        m_nPicturesAsked = 0; // a new connection answers its own requests
    }
    dropSocket(old);

    auto* socket = new ITcpSocket(host, WifiProtocol::controlPort());
    socket->setQuietLog(quiet);
    const int generation = ++m_nSocketGeneration;
    m_bStable = false;
    m_bConnected = false;
    // Reports that were already queued when their socket was dropped are ignored.
    connect(socket, &ITcpSocket::sgError, this, [this, generation](const QString& text) {
        bool quietAttempt = false;
        {
            QMutexLocker locker(&m_mutex);
            quietAttempt = m_bQuietAttempt;
        }
        if (generation == m_nSocketGeneration && !quietAttempt)
            reportSocketError(text);
    });
    connect(socket, &ITcpSocket::sgConnected, this, [this, generation] {
        if (generation != m_nSocketGeneration)
            return;
        m_bConnected = true;
        if (m_options.bindTimeLimitMs > 0)
            QTimer::singleShot(m_options.bindTimeLimitMs, this, [this, generation] { bindTimeLimitPassed(generation); });
    });
    connect(socket, &ITcpSocket::sgDisconnect, this, [this, generation] { connectionLost(generation); });
    connect(socket, &QThread::finished, this, [this, generation] { attemptEnded(generation); });
    connect(socket, &ITcpSocket::sgReceivePacket, this, &WifiControlClient::receive, Qt::DirectConnection);
    {
        QMutexLocker locker(&m_mutex);
        m_pSocket = socket;
    }
    socket->start(QThread::InheritPriority);
}

void WifiControlClient::closeChannel()
{
    m_pReconnectTimer->stop();
    ++m_nSocketGeneration;
    ITcpSocket* socket = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        socket = m_pSocket;
        m_pSocket = nullptr;
    }
    dropSocket(socket);
}

void WifiControlClient::connectionClosed()
{
    connectionLost(m_nSocketGeneration);
}

void WifiControlClient::connectionLost(int generation)
{
    if (generation != m_nSocketGeneration)
        return;
    bool bound = false;
    bool answered = false;
    {
        QMutexLocker locker(&m_mutex);
        bound = !m_bWaitBind && !m_clientId.isEmpty();
        answered = m_bAnswered;
    }
    if (m_options.settled == WifiControlOptions::Settled::Answer) {
        if (answered) {
            m_backoff.succeeded();
            m_bNoConnectionReported = false;
        }
        channelFailed(answered ? QStringLiteral("connection lost")
                      : bound  ? QStringLiteral("closed before an answer")
                               : QStringLiteral("closed before the bind"));
        return;
    }
    if (!bound)
        channelFailed(QStringLiteral("closed before the bind"));
    else if (!m_bStable)
        channelFailed(QStringLiteral("closed soon after the bind"));
    else
        channelFailed(QStringLiteral("connection lost"));
}

void WifiControlClient::bindTimeLimitPassed(int generation)
{
    if (generation != m_nSocketGeneration)
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_bWaitBind)
            return;
    }
    channelFailed(QStringLiteral("no valid bind within %1 ms").arg(m_options.bindTimeLimitMs));
}

void WifiControlClient::attemptEnded(int generation)
{
    // The thread of a socket that connected ends only when the socket is dropped; one that never
    // connected is not made again.
    if (generation != m_nSocketGeneration || m_bConnected || m_bNoConnectionReported)
        return;
    m_bNoConnectionReported = true;
    emit sgNoConnection();
}

void WifiControlClient::channelFailed(const QString& failure)
{
    ++m_nSocketGeneration;
    ITcpSocket* socket = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        // A bound connection that ended; those that never bound are a run of the back-off.
        if (m_bConnected && !m_bWaitBind && !m_clientId.isEmpty()) {
            if (!m_connectionClock.isValid())
                m_connectionClock.start();
            m_connectionEnds.append(m_connectionClock.elapsed());
        }
        socket = m_pSocket;
        m_pSocket = nullptr;
        m_clientId.clear();
        m_bWaitBind = true;
        m_bAnswered = false;
        // A queued still whose picture did not come is asked for again on the next connection.
        if (m_bPictureInFlight) {
            m_bPictureInFlight = false;
            ++m_nPendingPictures;
        }
        m_nPicturesAsked = 0;
    }
    dropSocket(socket);
    // A pending still survives: it is asked for again after the next bind.
    m_pReconnectTimer->start(m_backoff.failed(failure));
}

void WifiControlClient::watchBoundConnection(ITcpSocket* socket)
{
    if (socket != m_pSocket)
        return;
    const int generation = m_nSocketGeneration;
    QTimer::singleShot(kStableConnectionMs, this, [this, generation] {
        if (generation != m_nSocketGeneration)
            return;
        m_bStable = true;
        m_bNoConnectionReported = false;
        m_backoff.succeeded();
    });
}

// A quiet connection that stays up a minute logs its routine lines again (its end among them).
void WifiControlClient::watchQuietConnection(ITcpSocket* socket)
{
    if (socket != m_pSocket)
        return;
    const int generation = m_nSocketGeneration;
    QTimer::singleShot(kMinuteMs, this, [this, generation, socket] {
        if (generation != m_nSocketGeneration || socket != m_pSocket)
            return;
        {
            QMutexLocker locker(&m_mutex);
            m_bQuietConnection = false;
        }
        socket->setQuietLog(false);
    });
}

void WifiControlClient::dropSocket(ITcpSocket* socket)
{
    if (socket) {
        socket->disconnect(this);
        delete socket; // waits for its thread
    }
}

ITcpSocket* WifiControlClient::currentSocket()
{
    QMutexLocker locker(&m_mutex);
    return m_pSocket;
}

void WifiControlClient::reportSocketError(const QString& text)
{
    LOG_RATE("wifi tcp socket error", "wifi tcp socket error: " + text);
}

// ---------------------------------------------------------------------------------------------
// Getters

QVariant WifiControlClient::contrast()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter.contrast.currentValue;
}

QVariant WifiControlClient::saturation()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter.saturation.currentValue;
}

QVariant WifiControlClient::brightness()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter.brightness.currentValue;
}

QVariant WifiControlClient::resolution()
{
    QMutexLocker locker(&m_mutex);
    return m_resolution;
}

CameraParameterData WifiControlClient::cameraParameter()
{
    QMutexLocker locker(&m_mutex);
    return m_cameraParameter;
}

QByteArray WifiControlClient::resolutionToIndex(const QVariant& size) const
{
    return WifiProtocol::resolutionToIndex(size, m_options.table);
}

QSizeF WifiControlClient::indexToResolution(const QByteArray& index) const
{
    return WifiProtocol::indexToResolution(index, m_options.table);
}

// ---------------------------------------------------------------------------------------------
// Requests

bool WifiControlClient::boundLocked() const
{
    return m_pSocket && !m_bWaitBind && !m_clientId.isEmpty();
}

void WifiControlClient::sendRequest(ITcpSocket* socket, int command, const QByteArray& payload)
{
    if (!socket)
        return;
    QByteArray packet;
    {
        QMutexLocker locker(&m_mutex);
        // Before a valid bind nothing but the hello goes out; nothing goes to a dropped socket.
        if (socket != m_pSocket || !boundLocked())
            return;
        packet = WifiProtocol::buildPacket(m_clientId, command, payload);
    }
    socket->sendMessage(packet);
}

QByteArray WifiControlClient::buildPacket(int command, const QVariant& payload)
{
    QByteArray clientId;
    {
        QMutexLocker locker(&m_mutex);
        clientId = m_clientId;
    }
    return WifiProtocol::buildPacket(clientId, command, payload.toByteArray());
}

bool WifiControlClient::setQualityValue(QByteArray QualityParameter::*field,
                                        CameraParameterItem CameraParameterData::*item, QualityItem bit,
                                        const QVariant& value)
{
    ITcpSocket* socket = m_pSocket; // the GUI thread is its only writer
    // One byte on the wire: a value outside 0..255 would make the block longer than eight bytes.
    const int v = qBound(0, value.toInt(), 255);
    const QByteArray byte = WifiProtocol::valueToBytes(v);
    QByteArray payload;
    {
        QMutexLocker locker(&m_mutex);
        if (!boundLocked())
            return false;
        (m_cameraParameter.*item).currentValue = v;
        m_nQualityTouched |= bit;
        if (m_quality.antiflash.isEmpty()) {
            // No block yet: the value goes out with the camera's block once it has come.
            m_pendingQuality.*field = byte;
            return true;
        }
        m_quality.*field = byte;
        payload = m_quality.toByteArray();
    }
    sendRequest(socket, CmdSetQuality, payload);
    return true;
}

bool WifiControlClient::setContrast(const QVariant& value)
{
    return setQualityValue(&QualityParameter::contrast, &CameraParameterData::contrast, QualityContrast, value);
}

bool WifiControlClient::setSaturation(const QVariant& value)
{
    return setQualityValue(&QualityParameter::saturation, &CameraParameterData::saturation, QualitySaturation,
                           value);
}

bool WifiControlClient::setBrightness(const QVariant& value)
{
    return setQualityValue(&QualityParameter::brightness, &CameraParameterData::brightness, QualityBrightness,
                           value);
}

bool WifiControlClient::autoFocus()
{
    ITcpSocket* socket = m_pSocket;
    bool ready = false;
    {
        QMutexLocker locker(&m_mutex);
        ready = boundLocked();
    }
    if (ready)
        sendRequest(socket, CmdAutoFocus);
    return ready;
}

bool WifiControlClient::setFocus(const QVariant& value)
{
    if (value.toInt() == kCameraAutoValue)
        return autoFocus();
    if (!setQualityValue(&QualityParameter::focus, &CameraParameterData::focus, QualityFocus, value))
        return false;
    qDebug().noquote() << "focus-->" << value.toInt();
    return true;
}

bool WifiControlClient::setExposure(const QVariant& value)
{
    if (value.toInt() == kCameraAutoValue)
        return false; // the network camera has no automatic exposure
    if (!setQualityValue(&QualityParameter::exposure, &CameraParameterData::exposure, QualityExposure, value))
        return false;
    qDebug().noquote() << "exposure-->" << value.toInt();
    return true;
}

bool WifiControlClient::setResolution(const QVariant& size)
{
    const QVariant asked = m_options.sizeAsGiven ? size : sizeVariant(size);
    ITcpSocket* socket = m_pSocket;
    bool send = false;
    bool taken = false;
    QByteArray payload;
    {
        QMutexLocker locker(&m_mutex);
        if (m_resolution.isNull())
            m_resolution = asked;
        if (boundLocked()) {
            taken = true;
            m_resolution = asked;
            if (m_encode.BitRate.isEmpty()) {
                // No template yet: it takes this size when the camera's encoding comes, and
                // goes out then.
                m_bEncodePending = true;
            } else {
                m_encode.ResIndex = resolutionToIndex(asked);
                payload = m_encode.toByteArray();
                send = true;
            }
        }
    }
    if (send)
        sendRequest(socket, CmdSetEncode, payload);
    return taken;
}

int WifiControlClient::switchLamp()
{
    ITcpSocket* socket = m_pSocket;
    if (!socket)
        return -1;
    int from = 0;
    int to = 0;
    {
        QMutexLocker locker(&m_mutex);
        if (!boundLocked())
            return -1; // nothing but the hello before the bind
        from = m_nLampStep;
        to = (from >= 0 && from < 4) ? from + 1 : 0;
        m_nLampStep = to;
    }
    switch (from) {
    case 0:
        sendRequest(socket, CmdTopLamp, QByteArray::fromHex("01"));
        break;
    case 1:
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("01"));
        break;
    case 2:
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("02"));
        break;
    case 3:
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("03"));
        break;
    default:
        sendRequest(socket, CmdTopLamp, QByteArray::fromHex("00"));
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("00"));
        break;
    }
    return to;
}

bool WifiControlClient::requestStill(ImageType type)
{
    ITcpSocket* socket = m_pSocket;
    if (m_options.stills == WifiControlOptions::Stills::Queued) {
        bool bound = false;
        {
            QMutexLocker locker(&m_mutex);
            m_captureType = type;
            ++m_nPendingPictures;
            bound = boundLocked();
        }
        if (!bound)
            qDebug().noquote() << "picture request kept until the camera binds.";
        sendNextPicture(socket);
        return true;
    }
    {
        QMutexLocker locker(&m_mutex);
        if (m_bCapturePending) {
            locker.unlock();
            qDebug().noquote() << "上次拍照还未结束，不处理。。。";
            return false;
        }
        m_captureType = type;
        if (!boundLocked())
            return false;
        m_bCapturePending = true;
        m_bStillAwaited = true;
        m_nStillRetries = 0;
    }
    qDebug().noquote() << "tcp socket take image request.";
    sendRequest(socket, CmdTakePicture);

    createCaptureTimer();
    m_pCaptureTimer->stop();
    m_pCaptureTimer->start(m_nCaptureTimeLimitMs);
    return true;
}

void WifiControlClient::sendNextPicture(ITcpSocket* socket)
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
        ++m_nPicturesAsked;
        m_bPictureInFlight = true;
        m_pictureClock.start();
        packet = WifiProtocol::buildPacket(m_clientId, CmdTakePicture);
    }
    socket->sendMessage(packet);
}

void WifiControlClient::createCaptureTimer()
{
    if (m_pCaptureTimer)
        return;
    m_pCaptureTimer = new QTimer;
    m_pCaptureTimer->setSingleShot(true);
    m_pCaptureTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may end 5 % early
    m_pCaptureTimer->setInterval(m_nCaptureTimeLimitMs);
    connect(m_pCaptureTimer, &QTimer::timeout, this, &WifiControlClient::slCaptureTimeOut);
}

void WifiControlClient::slCaptureTimeOut()
{
    bool pending = false;
    {
        QMutexLocker locker(&m_mutex);
        pending = m_bCapturePending;
        m_bCapturePending = false;
    }
    qDebug().noquote() << "10秒定时器---------------->" << (pending ? "true" : "false");
    if (!pending)
        return;
    qDebug().noquote() << "一次拍照失败，提示!" << "false";
    emit sgCaptureImage(QImage());
}

// ---------------------------------------------------------------------------------------------
// Replies

void WifiControlClient::receive(const QByteArray& bytes)
{
    // Replies of a connection that has been dropped meanwhile are not this channel's any more.
    auto* from = qobject_cast<ITcpSocket*>(QThread::currentThread());
    if (from && from != currentSocket())
        return;

    bool bind = false;
    QByteArray clientId;
    {
        QMutexLocker locker(&m_mutex);
        bind = m_bWaitBind;
        if (bind && m_options.bindEndsOnFirstMessage)
            m_bWaitBind = false;
        clientId = m_clientId;
    }
    if (bind) {
        handleBind(from, bytes);
        return;
    }

    QByteArray index;
    QByteArray state;
    int code = 0;
    if (m_options.twoByteIndex) {
        const WifiProtocol::Reply reply = WifiProtocol::parseReply(bytes, clientId);
        if (reply.kind == WifiProtocol::Reply::Broadcast) {
            handleBroadcast(bytes);
            return;
        }
        if (reply.kind == WifiProtocol::Reply::Invalid) {
            LOG_RATE("invalid tcp packet. clientid",
                     "invalid tcp packet. clientid: " + hexText(reply.clientId) + " " + LogRate::excerpt(bytes));
            return;
        }
        index = reply.index;
        state = reply.state;
        code = reply.knownIndex ? quint8(reply.index.at(0)) : 0;
    } else {
        // Byte 2 alone tells the reply; the broadcast is a message for another client.
        const QByteArray id = bytes.left(2);
        if (clientId.isEmpty() || id != clientId) {
            LOG_RATE("invalid tcp packet. clientid",
                     "invalid tcp packet. clientid: " + hexText(id) + " " + LogRate::excerpt(bytes));
            return;
        }
        index = bytes.mid(2, 1);
        state = bytes.mid(4, 1);
        code = byteValue(index);
    }
    {
        QMutexLocker locker(&m_mutex);
        if (m_pSocket && (!from || from == m_pSocket))
            m_bAnswered = true;
    }

    // A camera may send replies without end: each state is logged when it differs from the
    // last one logged.
    const QString stateText = hexText(state);
    switch (code) {
    case 0x01:
        LOG_CHANGE(m_replyLog, "autofocus state", "autofocus state: " + stateText);
        break;
    case 0x02:
        LOG_CHANGE(m_replyLog, "top lamp state", "top lamp state: " + stateText);
        break;
    case 0x03:
        LOG_CHANGE(m_replyLog, "wall lamp state", "wall lamp state: " + stateText);
        break;
    case 0x04:
        LOG_CHANGE(m_replyLog, "lamp state", "lamp state: " + stateText);
        LOG_CHANGE(m_replyLog, "top lamp", "top lamp: " + hexText(bytes.mid(5, 1)));
        break;
    case 0x05:
        LOG_CHANGE(m_replyLog, "encoding set state", "image encod state: " + stateText);
        break;
    case 0x06:
        handleEncodeReply(bytes);
        break;
    case 0x07:
        LOG_CHANGE(m_replyLog, "quality set state", "image quality state: " + stateText);
        break;
    case 0x08:
        handleQualityReply(bytes);
        break;
    case 0x09:
        handlePictureReply(from, bytes);
        break;
    default:
        LOG_RATE("invalid tcp packet. cmdindex",
                 "invalid tcp packet. cmdindex: " + hexText(index) + " " + LogRate::excerpt(bytes));
        break;
    }
}

void WifiControlClient::handleBind(ITcpSocket* from, const QByteArray& message)
{
    if (!WifiProtocol::isBindReply(message)) {
        // Nothing goes out without an id: either the wait goes on until its time limit, or this
        // connection stays without one.
        bool quiet = false;
        {
            QMutexLocker locker(&m_mutex);
            quiet = m_bQuietAttempt;
        }
        if (!quiet)
            LOG_RATE("bind port error", QStringLiteral("bind port error."));
        return;
    }
    bool pending = false;
    bool quietConnection = false;
    {
        QMutexLocker locker(&m_mutex);
        // A connection dropped meanwhile is not bound any more.
        if (from && from != m_pSocket)
            return;
        m_clientId = message;
        m_bWaitBind = false;
        m_bQuietAttempt = false;
        quietConnection = m_bQuietConnection;
        pending = m_options.stills == WifiControlOptions::Stills::Single && m_bCapturePending;
    }
    if (from) {
        from->setQuietLog(quietConnection);
        if (m_options.settled == WifiControlOptions::Settled::StableConnection)
            QMetaObject::invokeMethod(
                this, [this, from] { watchBoundConnection(from); }, Qt::QueuedConnection);
        if (quietConnection)
            QMetaObject::invokeMethod(
                this, [this, from] { watchQuietConnection(from); }, Qt::QueuedConnection);
    }
    if (!quietConnection)
        qDebug().noquote() << "bind port success: " + hexText(message);

    ITcpSocket* socket = currentSocket();
    if (pending) {
        qDebug().noquote() << "拍照超时：重连成功，发送拍照命令!";
        sendRequest(socket, CmdTakePicture);
        return;
    }
    sendRequest(socket, CmdGetEncode);
    sendRequest(socket, CmdGetDefaultQuality);
    // A queued still asked for before the bind goes out now.
    if (m_options.stills == WifiControlOptions::Stills::Queued)
        sendNextPicture(socket);
}

void WifiControlClient::handleEncodeReply(const QByteArray& message)
{
    EncodeParameter reported;
    // RateCtrl and IDR go back to the camera with every size request: a block cut short says
    // nothing to rely on. An unknown ResIndex reads as 320 x 240.
    if (!WifiProtocol::readEncodeBlock(message, &reported)) {
        LOG_RATE("encoding reply ignored", "encoding reply ignored: " + LogRate::excerpt(message));
        return;
    }
    LOG_CHANGE(m_replyLog, "encoding state", "image encod state: " + hexText(message.mid(4, 1)));
    LOG_CHANGE(m_replyLog, "encoding block",
               "RateCtrl: " + hexText(reported.RateCtrl) + " IDR: " + hexText(reported.IDR)
                   + " FrameRate: " + hexText(reported.FrameRate) + " ResIndex: " + hexText(reported.ResIndex)
                   + " BitRate: " + hexText(reported.BitRate));

    bool sendEncode = false;
    QByteArray payload;
    QSize size = indexToResolution(reported.ResIndex).toSize();
    {
        QMutexLocker locker(&m_mutex);
        // The template is filled once, from the first valid reply.
        if (m_encode.BitRate.isEmpty()) {
            m_encode.RateCtrl = reported.RateCtrl;
            m_encode.IDR = reported.IDR;
            m_encode.FrameRate = QByteArray::fromHex("1e");
            m_encode.ResIndex = resolutionToIndex(m_resolution);
            m_encode.BitRate = m_options.bitRate;
            if (m_bEncodePending) {
                // A size asked for while the template was empty goes out now, and is the size
                // the camera will have.
                m_bEncodePending = false;
                sendEncode = true;
                payload = m_encode.toByteArray();
                size = indexToResolution(m_encode.ResIndex).toSize();
            }
        }
    }
    if (m_options.syncResolution)
        queueResolutionSync(size, ResolutionSource::StartUp);
    if (sendEncode)
        sendRequest(currentSocket(), CmdSetEncode, payload);
}

void WifiControlClient::handleQualityReply(const QByteArray& message)
{
    QualityParameter q;
    // The first block goes back to the camera with every quality request: a block cut short is
    // neither the defaults nor the current values. Every byte may hold any value.
    if (!WifiProtocol::readQualityBlock(message, &q)) {
        LOG_RATE("quality reply ignored", "quality reply ignored: " + LogRate::excerpt(message));
        return;
    }
    const bool five = m_options.exposureAndFocus;
    LOG_CHANGE(m_replyLog, "quality state", "image quality state: " + hexText(message.mid(4, 1)));
    LOG_CHANGE(m_replyLog, "quality block",
               "brightness: " + hexText(q.brightness) + " saturation: " + hexText(q.saturation)
                   + " contrast: " + hexText(q.contrast) + " definition: " + hexText(q.definition)
                   + " antiflash: " + hexText(q.antiflash) + (five ? " exposure: " : " reserve1: ")
                   + hexText(q.exposure) + (five ? " focus: " : " reserve2: ") + hexText(q.focus)
                   + (five ? " reserve: " : " reserve3: ") + hexText(q.reserve));

    const struct
    {
        CameraParameterItem CameraParameterData::*item;
        int bit;
        int value;
    } items[] = {{&CameraParameterData::brightness, QualityBrightness, byteValue(q.brightness)},
                 {&CameraParameterData::saturation, QualitySaturation, byteValue(q.saturation)},
                 {&CameraParameterData::contrast, QualityContrast, byteValue(q.contrast)},
                 {&CameraParameterData::exposure, QualityExposure, byteValue(q.exposure)},
                 {&CameraParameterData::focus, QualityFocus, byteValue(q.focus)}};
    const int itemCount = five ? 5 : 3;

    enum { Nothing, Defaults, Current } taken = Nothing;
    bool sendPending = false;
    QByteArray payload;
    {
        QMutexLocker locker(&m_mutex);
        if (m_quality.antiflash.isEmpty()) {
            // The first reply holds the camera's defaults.
            m_quality = q;
            QByteArray QualityParameter::*fields[] = {
                &QualityParameter::brightness, &QualityParameter::saturation, &QualityParameter::contrast,
                &QualityParameter::definition, &QualityParameter::antiflash,  &QualityParameter::exposure,
                &QualityParameter::focus,      &QualityParameter::reserve};
            for (QByteArray QualityParameter::*field : fields) {
                if (!(m_pendingQuality.*field).isEmpty()) {
                    m_quality.*field = m_pendingQuality.*field;
                    sendPending = true;
                }
            }
            m_pendingQuality = QualityParameter();
            payload = m_quality.toByteArray();
            for (int i = 0; i < itemCount; ++i)
                (m_cameraParameter.*items[i].item).defaultValue = items[i].value;
            m_bAwaitCurrentQuality = true;
            m_nQualityTouched = 0;
            taken = Defaults;
        } else if (m_bAwaitCurrentQuality) {
            // The next one holds the current values; a value the user set meanwhile stays.
            m_bAwaitCurrentQuality = false;
            for (int i = 0; i < itemCount; ++i) {
                if (!(m_nQualityTouched & items[i].bit))
                    (m_cameraParameter.*items[i].item).currentValue = items[i].value;
            }
            taken = Current;
        }
    }
    if (taken == Nothing)
        return;

    {
        QDebug line = qDebug().noquote();
        line << (taken == Defaults ? "获取摄像头默认参数: " : "获取摄像头当前参数: ") + hexText(message);
        for (int i = 0; i < itemCount; ++i)
            line << items[i].value;
    }
    if (taken == Defaults) {
        ITcpSocket* socket = currentSocket();
        // Values set while the block was still empty go out first, so that the current values
        // that come back already hold them.
        if (sendPending)
            sendRequest(socket, CmdSetQuality, payload);
        sendRequest(socket, CmdGetQuality);
    }
}

QImage WifiControlClient::stillOf(const QImage& picture, ImageType type) const
{
    if (picture.isNull())
        return QImage();
    // The effects work on four channels, whatever the JPEG held (a grey JPEG decodes to one).
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    cv::Mat frame = IOpencvApi::image2CvMat(rgb);
    if (m_options.filter)
        return m_options.filter(type, frame);
    return IOpencvApi::stillImage(frame, type, IOpencvApi::StillFallback::NullPicture);
}

void WifiControlClient::handlePictureReply(ITcpSocket* from, const QByteArray& message)
{
    const quint32 announced = WifiProtocol::pictureSize(message);
    LOG_CHANGE(m_replyLog, "picture state",
               "picture state: " + hexText(message.mid(4, 1)) + " data size: " + QString::number(announced));
    ITcpSocket* socket = from ? from : currentSocket();
    QImage picture;
    // The socket refuses a size beyond any picture's and drops what follows it.
    if (socket)
        picture = socket->readAnnouncedPicture(announced);

    if (m_options.stills == WifiControlOptions::Stills::Queued) {
        ImageType type = ImageNormal;
        {
            QMutexLocker locker(&m_mutex);
            // Only a picture asked for is a still: the receiver saves what it gets.
            if (m_nPicturesAsked <= 0) {
                locker.unlock();
                LOG_RATE("picture not asked for", QStringLiteral("picture reply not asked for: dropped."));
                return;
            }
            --m_nPicturesAsked;
            type = m_captureType;
        }
        // Every reply to a request is handed on, a failed picture as a null one.
        emit sgCaptureImage(stillOf(picture, type));
        {
            QMutexLocker locker(&m_mutex);
            m_bPictureInFlight = false;
        }
        sendNextPicture(socket);
        return;
    }

    if (!picture.isNull()) {
        ImageType type = ImageNone;
        {
            QMutexLocker locker(&m_mutex);
            // Only a picture asked for is a still (one that comes after the time limit too): the
            // receiver saves what it gets.
            if (!m_bStillAwaited) {
                locker.unlock();
                LOG_RATE("picture not asked for", QStringLiteral("picture reply not asked for: dropped."));
                return;
            }
            m_bStillAwaited = false;
            m_bCapturePending = false;
            type = m_captureType;
        }
        emit sgCaptureImage(stillOf(picture, type));
        return;
    }

    bool pending = false;
    bool retry = false;
    {
        QMutexLocker locker(&m_mutex);
        pending = m_bCapturePending;
        if (pending && m_nStillRetries < kStillRetries) {
            ++m_nStillRetries;
            retry = true;
        }
    }
    if (!pending)
        return;
    // Asked for again a few times, after a pause each; then the still has failed.
    if (retry) {
        QMetaObject::invokeMethod(
            this,
            [this, socket] {
                QTimer::singleShot(kStillRetryPauseMs, this, [this, socket] { retryStill(socket); });
            },
            Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(this, [this] { failStill(); }, Qt::QueuedConnection);
    }
}

void WifiControlClient::retryStill(ITcpSocket* socket)
{
    // A new connection asks for the pending still itself once it is bound.
    if (!socket || socket != m_pSocket)
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_bCapturePending || m_bWaitBind)
            return;
    }
    sendRequest(socket, CmdTakePicture);
    qDebug().noquote() << "拍照超时：TCP接收数据包不全，重新发送拍照命令!";
}

void WifiControlClient::failStill()
{
    {
        QMutexLocker locker(&m_mutex);
        if (!m_bCapturePending)
            return;
        m_bCapturePending = false;
    }
    if (m_pCaptureTimer)
        m_pCaptureTimer->stop();
    qDebug().noquote() << "一次拍照失败，提示!" << "false";
    emit sgCaptureImage(QImage());
}

void WifiControlClient::handleBroadcast(const QByteArray& message)
{
    QSize size;
    // An index outside the table reads as 320 x 240; a broadcast without its index says nothing.
    if (!WifiProtocol::readBroadcastSize(message, &size)) {
        LOG_RATE("broadcast without index", QStringLiteral("broadcast without resolution index"));
        return;
    }
    if (m_options.syncResolution)
        queueResolutionSync(size, ResolutionSource::OtherClient);
}

void WifiControlClient::queueResolutionSync(const QSize& size, ResolutionSource source)
{
    QMetaObject::invokeMethod(
        this, [this, size, source] { syncResolution(size, source); }, Qt::QueuedConnection);
}

void WifiControlClient::syncResolution(const QSize& size, ResolutionSource source)
{
    if (size == g_cameraResolution)
        return;
    // The camera may report sizes without end, changing every time.
    if (source == ResolutionSource::StartUp) {
        g_cameraResolution = size;
        emit sgChangeResolutionFromOtherApp(size);
        LOG_CHANGE(m_replyLog, "start size", "start app sync resolution:  " + sizeText(size));
    } else {
        LOG_CHANGE(m_replyLog, "other client's size",
                   "other app chaneg resolution:  " + sizeText(g_cameraResolution) + " " + sizeText(size));
        g_cameraResolution = size;
        emit sgChangeResolutionFromOtherApp(size);
    }
}
