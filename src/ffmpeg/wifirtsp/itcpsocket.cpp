#include "ffmpeg/wifirtsp/itcpsocket.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

#include "service/lograte.h"

const char* const ITcpSocket::kPictureTimeoutText = "Picture read timed out";

ITcpSocket::ITcpSocket(const QString& address, const int& port) : m_port(port), m_address(address) {}

ITcpSocket::~ITcpSocket()
{
    // The worker never blocks for long (the connection attempt runs in the event loop and the
    // picture read waits in short steps), so this returns promptly.
    requestInterruption();
    quit();
    wait();
}

void ITcpSocket::sendMessage(const QByteArray& message)
{
    QMutexLocker locker(&m_sendMutex);
    m_sendList.append(message);
    // A stopped flush timer is started on the worker thread, which owns it.
    if (m_pSendTimer && !m_bSendTimerWanted) {
        m_bSendTimerWanted = true;
        QMetaObject::invokeMethod(m_pSendTimer, QOverload<>::of(&QTimer::start), Qt::QueuedConnection);
    }
}

void ITcpSocket::run()
{
    if (!quietLog())
        qDebug().noquote().nospace() << "ip: " << m_address << " port: " << m_port;

    m_framer.reset();
    m_bConnected = false;
    m_bDisconnectReported = false;

    m_pSocket = new QTcpSocket;
    connect(m_pSocket, SIGNAL(disconnected()), this, SLOT(slDisconnectedSlot()), Qt::DirectConnection);
    connect(m_pSocket, SIGNAL(readyRead()), this, SLOT(slReadMessageSlot()), Qt::DirectConnection);
    connect(m_pSocket, SIGNAL(errorOccurred(QAbstractSocket::SocketError)), this, SLOT(slErrorSlot()),
            Qt::DirectConnection);
    connect(m_pSocket, SIGNAL(connected()), this, SLOT(slConnectedSlot()), Qt::DirectConnection);

    m_pConnectTimer = new QTimer;
    m_pConnectTimer->setSingleShot(true);
    m_pConnectTimer->setInterval(m_connectTimeoutMs);
    connect(m_pConnectTimer, SIGNAL(timeout()), this, SLOT(slConnectTimeoutSlot()), Qt::DirectConnection);

    m_pIncompleteTimer = new QTimer;
    m_pIncompleteTimer->setSingleShot(true);
    m_pIncompleteTimer->setInterval(kIncompleteMessageMs);
    connect(m_pIncompleteTimer, SIGNAL(timeout()), this, SLOT(slIncompleteMessageSlot()), Qt::DirectConnection);

    // The address is numeric only; a host name is never looked up.
    const QHostAddress host(m_address);
    if (host.isNull()) {
        failConnection(QStringLiteral("Invalid address"));
    } else {
        m_pConnectTimer->start();
        m_pSocket->connectToHost(host, quint16(m_port), QIODevice::ReadWrite);
        // The attempt runs in the event loop, so a quit request ends it at once.
        if (!isInterruptionRequested())
            exec();
    }

    const bool wasConnected = m_bConnected;
    delete m_pIncompleteTimer;
    m_pIncompleteTimer = nullptr;
    delete m_pConnectTimer;
    m_pConnectTimer = nullptr;
    QTimer* sendTimer = nullptr;
    {
        QMutexLocker locker(&m_sendMutex);
        std::swap(sendTimer, m_pSendTimer);
        m_bSendTimerWanted = false;
    }
    // A start posted for it is dropped with it.
    delete sendTimer;
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        if (m_pSocket->state() == QAbstractSocket::ConnectedState)
            m_pSocket->disconnectFromHost();
        else
            m_pSocket->abort();
        delete m_pSocket;
        m_pSocket = nullptr;
    }
    if (wasConnected && !quietLog())
        qDebug().noquote() << "socket thread exit.";
}

void ITcpSocket::failConnection(const QString& text)
{
    LOG_RATE("tcp connect server error", "tcp connect server error: " + text);
    if (m_pConnectTimer)
        m_pConnectTimer->stop();
    // The socket may be inside its own signal here: run() frees it once the loop has ended.
    if (m_pSocket)
        m_pSocket->disconnect(this);
    // Nothing was sent; queued messages stay queued until destruction.
    quit();
}

void ITcpSocket::slConnectedSlot()
{
    m_pConnectTimer->stop();
    m_bConnected = true;

    auto* sendTimer = new QTimer;
    sendTimer->setInterval(kSendIntervalMs);
    connect(sendTimer, SIGNAL(timeout()), this, SLOT(slSendMessageToServerSlot()), Qt::DirectConnection);
    if (!quietLog())
        qDebug().noquote() << "connect tcp server successful!";

    // The hello goes out first, ahead of anything queued before the connection.
    {
        QMutexLocker locker(&m_sendMutex);
        m_sendList.prepend(QByteArray::fromHex("ffffffff"));
        m_pSendTimer = sendTimer;
        m_bSendTimerWanted = true;
    }
    sendTimer->start();
    slSendMessageToServerSlot();
    emit sgConnected();
}

void ITcpSocket::slConnectTimeoutSlot()
{
    if (m_bConnected)
        return;
    failConnection(QStringLiteral("Socket operation timed out"));
}

void ITcpSocket::slSendMessageToServerSlot()
{
    QList<QByteArray> batch;
    {
        QMutexLocker locker(&m_sendMutex);
        if (m_sendList.isEmpty()) {
            // Nothing came since the last tick: the timer rests until the next message.
            if (m_pSendTimer)
                m_pSendTimer->stop();
            m_bSendTimerWanted = false;
            return;
        }
        batch.swap(m_sendList);
    }
    // Written outside the lock, so that no socket signal is emitted while it is held; only this
    // thread writes, so the order stays the order of sendMessage.
    for (const QByteArray& message : qAsConst(batch)) {
        qint64 written = -1;
        bool flushed = false;
        if (m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState) {
            written = m_pSocket->write(message);
            flushed = m_pSocket->flush();
        }
        if (!quietLog())
            qDebug().noquote() << (flushed ? "true" : "false")
                               << QStringLiteral("socket send data len:%1").arg(written)
                               << QString::fromLatin1(message.toHex());
    }
}

void ITcpSocket::slReadMessageSlot()
{
    // A picture read in progress gathers the bytes itself.
    if (m_bReadingPicture || !m_pSocket)
        return;
    // In pieces: each message taken leaves the rest of the framer's buffer to move up, so a
    // flood read whole would cost time with the square of its size.
    do {
        m_framer.append(m_pSocket->read(kReadPieceBytes));
        deliverMessages();
    } while (m_pSocket && m_pSocket->bytesAvailable() > 0 && !isInterruptionRequested());
}

void ITcpSocket::deliverMessages()
{
    QByteArray message;
    while (!isInterruptionRequested() && m_framer.next(&message))
        emit sgReceivePacket(message);
    if (m_pIncompleteTimer) {
        if (m_framer.hasPending())
            m_pIncompleteTimer->start();
        else
            m_pIncompleteTimer->stop();
    }
}

void ITcpSocket::slIncompleteMessageSlot()
{
    // The rest of a message never came: hand on what did, as it stands.
    const QByteArray message = m_framer.takeAll();
    if (!message.isEmpty())
        emit sgReceivePacket(message);
    if (m_pSocket && m_pSocket->bytesAvailable() > 0)
        slReadMessageSlot();
}

void ITcpSocket::slDisconnectedSlot()
{
    if (!m_bConnected || m_bDisconnectReported)
        return;
    m_bDisconnectReported = true;
    if (!quietLog())
        qDebug().noquote() << "disconnect from server.";
    emit sgDisconnect();
}

void ITcpSocket::slErrorSlot()
{
    if (!m_pSocket)
        return;
    // A wait of the picture read that ends without bytes is no fault of the connection.
    if (m_bReadingPicture && m_pSocket->error() == QAbstractSocket::SocketTimeoutError)
        return;
    const QString text = m_pSocket->errorString();
    emit sgError(text);
    if (!quietLog())
        qDebug().noquote() << text;
    if (!m_bConnected)
        failConnection(text);
}

QImage ITcpSocket::readImageData(const int& size)
{
    if (QThread::currentThread() != this || !m_pSocket) {
        qDebug().noquote() << "read image data: not on the socket thread.";
        return QImage();
    }
    WifiPictureReader reader;
    if (!reader.begin(m_framer, size)) {
        // Nothing behind such an announcement can be trusted: the reader dropped it.
        LOG_RATE("read image data refused", QStringLiteral("read image data: size %1 refused.").arg(size));
        return QImage();
    }

    m_bReadingPicture = true;
    bool timedOut = false;
    QElapsedTimer silence;
    silence.start();
    while (!reader.complete() && !isInterruptionRequested()) {
        if (m_pSocket->bytesAvailable() <= 0 && !m_pSocket->waitForReadyRead(100)) {
            if (m_pSocket->state() != QAbstractSocket::ConnectedState)
                break;
            if (silence.hasExpired(kPictureSilenceMs)) {
                timedOut = true;
                break;
            }
            continue;
        }
        silence.restart();
        m_framer.append(m_pSocket->readAll());
        reader.pull(m_framer);
    }
    m_bReadingPicture = false;

    if (!reader.complete()) {
        // A picture with bytes missing is a failed picture, not a picture with a grey end.
        LOG_RATE("read image data short", QStringLiteral("read image data: %1 of %2 bytes.").arg(reader.data().size()).arg(size));
        if (timedOut)
            emit sgError(QString::fromLatin1(kPictureTimeoutText));
        return QImage();
    }
    return QImage::fromData(reader.data(), "MJPG");
}

QImage ITcpSocket::readAnnouncedPicture(quint32 announced)
{
    if (announced > quint32(WifiProtocol::kMaxPictureBytes)) {
        LOG_RATE("read image data refused", QStringLiteral("read image data: size %1 refused.").arg(announced));
        // Nothing behind such an announcement can be trusted.
        if (QThread::currentThread() == this)
            m_framer.discard();
        return QImage();
    }
    return readImageData(int(announced));
}
