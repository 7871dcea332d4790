#ifndef ITCPSOCKET_H
#define ITCPSOCKET_H

#include "ffmpeg/wifirtsp/wifiprotocol.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

class QTcpSocket;
class QTimer;

// The network camera's control connection on a thread of its own. Connects to the camera, sends
// the hello first, then every queued message in order every 50 ms, and hands each message the
// camera sends to its owner (cut from the byte stream by their known lengths). The 50 ms flush
// timer runs while messages come and stops at the first tick that finds none, so an idle
// connection does not wake its thread. Delete it to drop the connection; build a new one to
// reconnect.
class ITcpSocket : public QThread
{
    Q_OBJECT
public:
    ITcpSocket(const QString& address, const int& port);
    ~ITcpSocket() override;

    // Queues the bytes for the next flush; callable from any thread.
    virtual void sendMessage(const QByteArray& message);
    // Reads the picture announced by a picture reply: exactly size bytes, starting with those
    // that already arrived, until the count is met or the camera stays silent for 4000 ms; the
    // bytes behind the picture stay for the next messages. A picture that stays short is a null
    // picture. Only on this thread, from a handler of sgReceivePacket connected directly. A size
    // above WifiProtocol::kMaxPictureBytes (or negative) is refused: a null picture at once.
    // Waits without bytes are no errors; the silence limit is reported once through sgError.
    virtual QImage readImageData(const int& size);
    // readImageData for the size a picture reply announced (unsigned 32-bit): a size above
    // WifiProtocol::kMaxPictureBytes is refused with the announced value in the log.
    QImage readAnnouncedPicture(quint32 announced);

    // Leaves out the routine log lines of the connection (address, connected, each send, socket
    // errors, disconnect, exit), for an owner that reports a run of failed attempts itself.
    // Callable from any thread, before or after start().
    void setQuietLog(bool quiet) { m_bQuietLog.store(quiet); }
    bool quietLog() const { return m_bQuietLog.load(); }

    // Time the connection attempt may take (settable before start(), for tests).
    static constexpr int kConnectTimeoutMs = 30000;
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    static constexpr int kSendIntervalMs = 50;
    static constexpr int kPictureSilenceMs = 4000;
    // Text of sgError when a picture read gives up after kPictureSilenceMs without bytes.
    static const char* const kPictureTimeoutText;
    // A message that stays incomplete this long is handed on as it stands.
    static constexpr int kIncompleteMessageMs = 500;
    // Bytes taken from the connection at a time to cut into messages.
    static constexpr int kReadPieceBytes = 16 * 1024;

signals:
    void sgError(QString text);
    void sgDisconnect();
    // The connection is up and the hello is on its way.
    void sgConnected();
    // One message from the camera: the bind reply, a reply or the broadcast.
    void sgReceivePacket(QByteArray bytes);

protected:
    void run() override;

private slots:
    void slReadMessageSlot();
    void slDisconnectedSlot();
    void slSendMessageToServerSlot();
    void slErrorSlot();
    void slConnectedSlot();
    void slConnectTimeoutSlot();
    void slIncompleteMessageSlot();

private:
    void deliverMessages();
    void failConnection(const QString& text);

    QTcpSocket* m_pSocket = nullptr;
    QTimer* m_pSendTimer = nullptr; // made and deleted by the worker; the pointer under m_sendMutex
    QMutex m_sendMutex;
    QList<QByteArray> m_sendList;   // under m_sendMutex
    bool m_bSendTimerWanted = false; // under m_sendMutex: the flush timer runs or its start is posted
    int m_port = 0;
    QString m_address;
    std::atomic<bool> m_bQuietLog{false};

    // Worker-thread state.
    QTimer* m_pConnectTimer = nullptr;
    int m_connectTimeoutMs = kConnectTimeoutMs;
    QTimer* m_pIncompleteTimer = nullptr;
    WifiReplyFramer m_framer;
    bool m_bConnected = false;
    bool m_bDisconnectReported = false;
    bool m_bReadingPicture = false;
};

#endif // ITCPSOCKET_H
