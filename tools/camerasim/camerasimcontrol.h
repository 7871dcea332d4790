#ifndef CAMERASIMCONTROL_H
#define CAMERASIMCONTROL_H

#include "camerasimoptions.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSize>

class QTcpServer;
class QTcpSocket;
class QTimer;

// One thing the control server saw, in the order it saw them.
struct CameraSimEvent
{
    enum Kind {
        Connected,       // a client connected
        Hello,           // the four hello bytes arrived first
        BadHello,        // the first four bytes were not the hello; the connection is closed
        Bound,           // a client id was sent (bytes: the id, or the failure message)
        Request,         // a request with a known header (command 1..10)
        InvalidRequest,  // bytes that do not start a known request; dropped
        Closed,          // the server closed the connection on purpose (misbehaviour)
        Disconnected     // the connection ended
    };
    Kind kind = Connected;
    int connection = 0;     // 1, 2, ... in the order of connection
    QByteArray clientId;    // the id given to this connection (empty before the bind)
    int command = 0;        // Request: 1..10
    QByteArray bytes;       // Request/InvalidRequest: every byte of it; Bound: what was sent
    QByteArray payload;     // Request: the bytes after the eight-byte head
    bool idMatches = false; // Request: bytes 0-1 were this connection's id
    bool answered = false;  // Request: a reply was sent
};

// The simulated camera's control side: a TCP server that speaks the camera's control protocol
// from a camera state of its own. Lives in the thread that creates it; needs an event loop.
class CameraSimControl : public QObject
{
    Q_OBJECT
public:
    explicit CameraSimControl(QObject* parent = nullptr);
    ~CameraSimControl() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 serverPort() const;
    QString errorString() const;

    void setMisbehaviour(const CameraSimMisbehaviour& misbehaviour);
    CameraSimMisbehaviour misbehaviour() const;
    void setFirstClientId(const QByteArray& id);
    // Stills at this size; an empty size follows the current ResIndex.
    void setPictureSize(const QSize& size);
    // Print one line per event on stdout.
    void setEcho(bool echo);

    // Camera state: the 8-byte encoding and quality blocks, the lamps.
    QByteArray encode() const;
    void setEncode(const QByteArray& block);
    QByteArray quality() const;
    void setQuality(const QByteArray& block);
    QByteArray defaultQuality() const;
    void setDefaultQuality(const QByteArray& block);
    // The encoding block's ResIndex, any byte (one outside the table is reported as it is).
    void setResIndex(quint8 index);
    // The last (reserve) byte of both quality blocks.
    void setQualityReserve(quint8 reserve);
    int topLamp() const;
    int wallLamp() const;
    // The picture size of the current ResIndex; 320 x 240 for one outside the table.
    QSize resolution() const;
    // The JPEG the next still sends.
    QByteArray pictureBytes();

    // Sends the broadcast with the current encoding to every bound client.
    void broadcastEncode();
    // Closes every client connection.
    void closeClients();
    int clientCount() const;

    QList<CameraSimEvent> events() const;
    QList<CameraSimEvent> requests() const;
    void clearEvents();

    static QSize sizeOfIndex(int resIndex);
    static QString eventText(const CameraSimEvent& event);

signals:
    void eventAdded(const CameraSimEvent& event);
    // The picture size changed through a CmdSetEncode (for the stream side).
    void resolutionChanged(const QSize& size);

private:
    struct Client;
    void onNewConnection();
    void onReadyRead(Client* client);
    void handleRequests(Client* client, bool takeShort);
    // Calls the handler of the command (one per command; each answers unless noted, and marks
    // the event answered when it did).
    void answer(Client* client, int command, const QByteArray& payload, CameraSimEvent* event);
    void sendReply(Client* client, int command, char state, const QByteArray& body, CameraSimEvent* event);
    void handleAutoFocus(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleTopLamp(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleWallLamp(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleGetLampState(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleSetEncode(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleGetEncode(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleSetQuality(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleGetQuality(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleGetDefaultQuality(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void handleTakePicture(Client* client, const QByteArray& payload, CameraSimEvent* event);
    void send(Client* client, const QByteArray& bytes);
    void writeOut(Client* client, const QByteArray& bytes);
    void flushSplit(Client* client);
    void sendFlood(Client* client);
    void closeClient(Client* client);
    Client* clientOf(const QTcpSocket* socket) const;
    void addEvent(const CameraSimEvent& event);
    QByteArray nextClientId();

    QTcpServer* m_server = nullptr;
    QList<Client*> m_clients;
    QList<CameraSimEvent> m_events;
    CameraSimMisbehaviour m_misbehaviour;
    QByteArray m_nextClientId;
    QSize m_pictureSize;
    bool m_echo = false;
    int m_connectionCount = 0;
    QByteArray m_encode;
    QByteArray m_quality;
    QByteArray m_defaultQuality;
    int m_topLamp = 0;
    int m_wallLamp = 0;
    QHash<quint64, QByteArray> m_pictureCache;
};

Q_DECLARE_METATYPE(CameraSimEvent)

#endif // CAMERASIMCONTROL_H
