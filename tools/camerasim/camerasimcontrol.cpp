// The simulated camera's control server: its connections, its camera state and one handler
// per command; the bytes of the protocol are in camerasimprotocol.
#include "camerasimcontrol.h"

#include "camerasimprotocol.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace CameraSimProtocol;

namespace {

// How long a request that stops short waits for the rest before it is taken as it is.
constexpr int kShortRequestWaitMs = 200;

} // namespace

// State of one connection, from accept until the queued disconnected() handler, or the server's
// destructor, frees it. The timers are children of the socket and go with it, so the raw pointers
// here must not outlive the socket.
struct CameraSimControl::Client
{
    QTcpSocket* socket = nullptr;
    int connection = 0;
    // Stays empty until a bind succeeds. An empty id keeps the client out of encoding broadcasts
    // and makes its requests parse with an id length of 0.
    QByteArray id;
    bool helloSeen = false;
    // Set once by closeClient(). From then on input is dropped and send(), writeOut() and
    // flushSplit() do nothing, although the object lives until the socket reports its end.
    bool closing = false;
    int requestCount = 0;
    // Bytes received but not yet consumed. It may hold part of a hello or request, or several
    // requests at once.
    QByteArray in;
    QTimer* shortTimer = nullptr;      // a request that stops short is taken as it is after a pause
    // Replies held back by send() while coalesceMs is set; the timer hands them to writeOut() as
    // one block.
    QByteArray coalesced;
    QTimer* coalesceTimer = nullptr;
    // Bytes still to leave in pieces of splitBytes; flushSplit() takes them from the front, so
    // their order is kept.
    QByteArray splitQueue;
    QTimer* splitTimer = nullptr;
    QTimer* floodTimer = nullptr;      // the flood of replies for another client, once bound
};

CameraSimControl::CameraSimControl(QObject* parent)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      m_nextClientId(initialClientId()),
      m_encode(initialEncode()),
      m_quality(initialQuality()),
      m_defaultQuality(initialDefaultQuality())
{
    // Needed for the event type to travel through queued signal connections.
    qRegisterMetaType<CameraSimEvent>();
    connect(m_server, &QTcpServer::newConnection, this, &CameraSimControl::onNewConnection);
}

// Signals to this object are cut before abort(), because aborting can emit disconnected() and the
// handlers must not meet a half-destroyed server. Deleting the socket also deletes the four
// timers, so they are disconnected first and not deleted separately.
CameraSimControl::~CameraSimControl()
{
    for (Client* c : qAsConst(m_clients)) {
        c->socket->disconnect(this);
        c->shortTimer->disconnect(this);
        c->coalesceTimer->disconnect(this);
        c->splitTimer->disconnect(this);
        c->floodTimer->disconnect(this);
        c->socket->abort();
        delete c->socket;
        delete c;
    }
    m_clients.clear();
}

// Port 0 lets the system choose a free port, which serverPort() then returns.
bool CameraSimControl::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

quint16 CameraSimControl::serverPort() const { return m_server->serverPort(); }
QString CameraSimControl::errorString() const { return m_server->errorString(); }
void CameraSimControl::setMisbehaviour(const CameraSimMisbehaviour& m) { m_misbehaviour = m; }
CameraSimMisbehaviour CameraSimControl::misbehaviour() const { return m_misbehaviour; }
// Sets the id the next successful bind hands out; later ones follow from it. An id that is not two
// bytes long is ignored and the previous one stays.
void CameraSimControl::setFirstClientId(const QByteArray& id)
{
    if (id.size() == 2)
        m_nextClientId = id;
}
void CameraSimControl::setPictureSize(const QSize& size) { m_pictureSize = size; }
void CameraSimControl::setEcho(bool echo) { m_echo = echo; }
QByteArray CameraSimControl::encode() const { return m_encode; }
// A block of any other size is ignored, so the fixed offsets used on m_encode stay within it.
// Unlike a client's set command, this neither broadcasts nor emits resolutionChanged().
void CameraSimControl::setEncode(const QByteArray& block)
{
    if (block.size() == kBlockSize)
        m_encode = block;
}
QByteArray CameraSimControl::quality() const { return m_quality; }
void CameraSimControl::setQuality(const QByteArray& block)
{
    if (block.size() == kBlockSize)
        m_quality = block;
}
QByteArray CameraSimControl::defaultQuality() const { return m_defaultQuality; }
void CameraSimControl::setDefaultQuality(const QByteArray& block)
{
    if (block.size() == kBlockSize)
        m_defaultQuality = block;
}
// The index is not checked against the table, so a test can set an unknown one; resolution() then
// falls back to index 0.
void CameraSimControl::setResIndex(quint8 index) { m_encode[kResIndexAt] = char(index); }
// The reserve is the last byte of a quality block. Both the current and the default block get it,
// so the two get commands report the same value there.
void CameraSimControl::setQualityReserve(quint8 reserve)
{
    m_quality[kBlockSize - 1] = char(reserve);
    m_defaultQuality[kBlockSize - 1] = char(reserve);
}
int CameraSimControl::topLamp() const { return m_topLamp; }
int CameraSimControl::wallLamp() const { return m_wallLamp; }
int CameraSimControl::clientCount() const { return m_clients.size(); }
QList<CameraSimEvent> CameraSimControl::events() const { return m_events; }
void CameraSimControl::clearEvents() { m_events.clear(); }

QList<CameraSimEvent> CameraSimControl::requests() const
{
    QList<CameraSimEvent> list;
    for (const CameraSimEvent& e : m_events) {
        if (e.kind == CameraSimEvent::Request)
            list << e;
    }
    return list;
}

QSize CameraSimControl::sizeOfIndex(int resIndex)
{
    return sizeOfResIndex(resIndex);
}

QSize CameraSimControl::resolution() const
{
    // An index outside the table is 320 x 240, as the clients read it.
    const QSize size = sizeOfIndex(quint8(m_encode.at(kResIndexAt)));
    return size.isEmpty() ? sizeOfIndex(0) : size;
}

// Draws the picture once for each size and keeps the JPEG in the cache, so repeated take-picture
// commands return identical bytes. A size set with setPictureSize() wins over the one from the
// encoding block.
QByteArray CameraSimControl::pictureBytes()
{
    QSize size = m_pictureSize.isEmpty() ? resolution() : m_pictureSize;
    if (size.isEmpty())
        size = QSize(320, 240);
    // Width goes into the upper 32 bits and height into the lower, so 640 x 480 and 480 x 640 get
    // different keys.
    const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
    auto it = m_pictureCache.constFind(key);
    if (it != m_pictureCache.constEnd())
        return it.value();

    // A light sheet on a dark desk, with a few ruled lines: enough for a decoder and the eye.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(58, 46, 38));
    {
        QPainter p(&image);
        // All measures scale with the picture. At 320 x 240 the page is 213 x 180 at (53, 30), the
        // step is 180 / 24 = 7, and the ruled lines run from y = 44 to y = 198, 23 in all.
        const QRect page(size.width() / 6, size.height() / 8, size.width() * 2 / 3, size.height() * 3 / 4);
        QLinearGradient g(page.topLeft(), page.bottomRight());
        g.setColorAt(0, QColor(250, 248, 240));
        g.setColorAt(1, QColor(225, 222, 212));
        p.fillRect(page, g);
        // The division gives 0 below a height of 300, so the pen is held at one pixel or more.
        p.setPen(QPen(QColor(70, 90, 160), qMax(1, size.height() / 300)));
        const int step = qMax(4, page.height() / 24);
        for (int y = page.top() + 2 * step; y < page.bottom() - step; y += step)
            p.drawLine(page.left() + step, y, page.right() - step, y);
        p.fillRect(QRect(page.left() + step, page.top() + step / 2, page.width() / 3, step), QColor(200, 40, 40));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(85);
    writer.write(image);
    m_pictureCache.insert(key, jpeg);
    return jpeg;
}

// Compares pointers only and never dereferences the socket, so a handler can ask about a socket
// whose client has already been removed and gets null.
CameraSimControl::Client* CameraSimControl::clientOf(const QTcpSocket* socket) const
{
    for (Client* c : m_clients) {
        if (c->socket == socket)
            return c;
    }
    return nullptr;
}

// Hands out the stored id and advances it. It is called only for a successful bind, so failed or
// silent binds use up no id.
QByteArray CameraSimControl::nextClientId()
{
    const QByteArray id = m_nextClientId;
    m_nextClientId = followingClientId(id);
    return id;
}

void CameraSimControl::onNewConnection()
{
    // One newConnection() signal can stand for several waiting connections, so the queue is
    // emptied here.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* client = new Client;
        client->socket = socket;
        client->connection = ++m_connectionCount;
        // With the socket as parent, the timers cannot fire after the socket is deleted.
        client->shortTimer = new QTimer(socket);
        client->shortTimer->setSingleShot(true);
        client->coalesceTimer = new QTimer(socket);
        client->coalesceTimer->setSingleShot(true);
        client->splitTimer = new QTimer(socket);
        client->splitTimer->setSingleShot(true);
        client->floodTimer = new QTimer(socket);
        client->floodTimer->setInterval(10);
        m_clients << client;

        // Every handler finds its client through the socket, so that nothing runs on a client
        // that is gone.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Client* c = clientOf(socket))
                onReadyRead(c);
        });
        connect(client->shortTimer, &QTimer::timeout, this, [this, socket] {
            if (Client* c = clientOf(socket))
                handleRequests(c, true);
        });
        connect(client->coalesceTimer, &QTimer::timeout, this, [this, socket] {
            if (Client* c = clientOf(socket)) {
                // The buffer is copied and cleared before writing, so replies sent from now on
                // start a new block with its own delay.
                const QByteArray bytes = c->coalesced;
                c->coalesced.clear();
                writeOut(c, bytes);
            }
        });
        connect(client->splitTimer, &QTimer::timeout, this, [this, socket] {
            if (Client* c = clientOf(socket))
                flushSplit(c);
        });
        connect(client->floodTimer, &QTimer::timeout, this, [this, socket] {
            if (Client* c = clientOf(socket))
                sendFlood(c);
        });
        // Queued: the socket may report the end from inside a call that still uses the client.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            Client* c = clientOf(socket);
            if (!c)
                return;
            // The event is filled while the client still exists, but reported only after the
            // client is off the list and freed, so listeners of eventAdded() already see the
            // reduced clientCount().
            CameraSimEvent e;
            e.kind = CameraSimEvent::Disconnected;
            e.connection = c->connection;
            e.clientId = c->id;
            m_clients.removeOne(c);
            socket->disconnect(this);
            socket->deleteLater();
            delete c;
            addEvent(e);
        }, Qt::QueuedConnection);

        CameraSimEvent e;
        e.kind = CameraSimEvent::Connected;
        e.connection = client->connection;
        addEvent(e);
    }
}

void CameraSimControl::onReadyRead(Client* client)
{
    client->in.append(client->socket->readAll());
    if (client->closing) {
        client->in.clear();
        return;
    }
    // New bytes restart the pause: handleRequests() starts the timer again if the request is still
    // short.
    client->shortTimer->stop();

    if (!client->helloSeen) {
        const QByteArray helloBytes = hello();
        // Only the part received so far is compared. If three bytes have come, they must equal the
        // first three of the hello; a mismatch closes the connection at once, while a match waits
        // for more without a time limit.
        const int n = qMin(client->in.size(), helloBytes.size());
        if (client->in.left(n) != helloBytes.left(n)) {
            CameraSimEvent e;
            e.kind = CameraSimEvent::BadHello;
            e.connection = client->connection;
            e.bytes = client->in;
            addEvent(e);
            closeClient(client);
            return;
        }
        if (n < helloBytes.size())
            return;
        // Only the hello is removed. Requests that arrived in the same packet stay in the buffer
        // and are handled at the end of this call.
        client->in.remove(0, helloBytes.size());
        client->helloSeen = true;
        CameraSimEvent helloEvent;
        helloEvent.kind = CameraSimEvent::Hello;
        helloEvent.connection = client->connection;
        addEvent(helloEvent);

        // With a silent hello no bind is sent or recorded, and the id stays empty; a failed bind
        // is sent and recorded but leaves the id empty too.
        if (!m_misbehaviour.silentCommands.contains(kSilentHello)) {
            CameraSimEvent bound;
            bound.kind = CameraSimEvent::Bound;
            bound.connection = client->connection;
            if (m_misbehaviour.bindFail) {
                bound.bytes = bindFailure();
            } else {
                client->id = nextClientId();
                bound.bytes = client->id;
                bound.clientId = client->id;
            }
            send(client, bound.bytes);
            addEvent(bound);
        }
    }
    handleRequests(client, false);
}

// takeShort: called by the short-request timer; what is left then is taken as it stands.
void CameraSimControl::handleRequests(Client* client, bool takeShort)
{
    // One read can hold several requests, so the loop takes them one by one. closeClient() ends it
    // through the closing flag.
    while (!client->in.isEmpty() && !client->closing) {
        const QByteArray& in = client->in;
        const int idLength = client->id.size();
        bool prefix = false;
        const int command = commandAt(in, idLength, &prefix);
        if (command == 0) {
            // The bytes may be the start of a command, so the rest gets kShortRequestWaitMs to
            // arrive. When the timer calls back with takeShort set, the same bytes count as
            // invalid.
            if (prefix && !takeShort) {
                client->shortTimer->start(kShortRequestWaitMs);
                return;
            }
            // Without a known command there is no length to skip by, so the whole buffer is
            // recorded and dropped, including anything behind the bad bytes.
            CameraSimEvent e;
            e.kind = CameraSimEvent::InvalidRequest;
            e.connection = client->connection;
            e.clientId = client->id;
            e.bytes = in;
            client->in.clear();
            addEvent(e);
            return;
        }
        // The head is the id plus six bytes: with a two-byte id it is 8, and a command with a
        // one-byte payload is 9 bytes long.
        const int head = idLength + 6;
        int length = head + payloadLength(command);
        // A payload may stop short (a block the client has not filled yet): the request then ends
        // where the next one begins, or, when nothing follows, after a pause.
        bool cut = false;
        // Looks inside the expected payload for this client's id followed by a known command. If
        // one starts at offset 20 of a request expected to be 40 bytes long, the first request is
        // cut to 20 bytes and the next pass begins with the second. Payload bytes that happen to
        // look like a request head would cut it as well.
        for (int at = head; at < qMin(length, in.size()); ++at) {
            if (in.mid(at, idLength) == client->id && commandAt(in, at + idLength) != 0) {
                length = at;
                cut = true;
                break;
            }
        }
        if (!cut && in.size() < length) {
            if (!takeShort) {
                client->shortTimer->start(kShortRequestWaitMs);
                return;
            }
            // The pause is over and nothing follows, so the request ends with the bytes at hand;
            // its handler sees the short payload.
            length = in.size();
        }

        CameraSimEvent e;
        e.kind = CameraSimEvent::Request;
        e.connection = client->connection;
        e.clientId = client->id;
        e.command = command;
        // The bytes are copied out before the buffer is shortened, because `in` refers to that
        // same buffer.
        e.bytes = in.left(length);
        e.payload = e.bytes.mid(head);
        e.idMatches = e.bytes.left(idLength) == client->id;
        client->in.remove(0, length);
        ++client->requestCount;

        // The request that reaches the limit is recorded but not answered: with a limit of 3, the
        // third one appears as unanswered, followed by the closed event.
        if (m_misbehaviour.closeAfterRequests > 0 && client->requestCount >= m_misbehaviour.closeAfterRequests) {
            addEvent(e);
            CameraSimEvent closed;
            closed.kind = CameraSimEvent::Closed;
            closed.connection = client->connection;
            closed.clientId = client->id;
            addEvent(closed);
            closeClient(client);
            return;
        }
        // A silent command is still recorded, with answered left false. Otherwise the handler runs
        // before addEvent(), so that the stored copy carries the answered flag.
        if (!m_misbehaviour.silentCommands.contains(command))
            answer(client, command, e.payload, &e);
        addEvent(e);
        // The flood starts once the client has shown, with its id, that it took the bind.
        if (m_misbehaviour.floodPerTick > 0 && e.idMatches && !client->floodTimer->isActive())
            client->floodTimer->start();
    }
}

void CameraSimControl::answer(Client* client, int command, const QByteArray& payload, CameraSimEvent* event)
{
    switch (command) {
    case CmdAutoFocus:
        handleAutoFocus(client, payload, event);
        break;
    case CmdTopLamp:
        handleTopLamp(client, payload, event);
        break;
    case CmdWallLamp:
        handleWallLamp(client, payload, event);
        break;
    case CmdGetLampState:
        handleGetLampState(client, payload, event);
        break;
    case CmdSetEncode:
        handleSetEncode(client, payload, event);
        break;
    case CmdGetEncode:
        handleGetEncode(client, payload, event);
        break;
    case CmdSetQuality:
        handleSetQuality(client, payload, event);
        break;
    case CmdGetQuality:
        handleGetQuality(client, payload, event);
        break;
    case CmdGetDefaultQuality:
        handleGetDefaultQuality(client, payload, event);
        break;
    case CmdTakePicture:
        handleTakePicture(client, payload, event);
        break;
    default:
        break;
    }
}

void CameraSimControl::sendReply(Client* client, int command, char state, const QByteArray& body,
                                 CameraSimEvent* event)
{
    // A refusal counts as an answer too: the flag says that a reply was issued, not that the
    // command succeeded.
    send(client, reply(client->id, command, state, body));
    event->answered = true;
}

void CameraSimControl::handleAutoFocus(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    Q_UNUSED(payload);
    sendReply(client, CmdAutoFocus, kStateOk, QByteArray(), event);
}

void CameraSimControl::handleTopLamp(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    char state = kStateOk;
    // The size is tested first, so at(0) is not read from an empty payload. A refused value leaves
    // the lamp as it was.
    if (payload.size() == 1 && quint8(payload.at(0)) <= kTopLampMax)
        m_topLamp = quint8(payload.at(0));
    else
        state = kStateBadPayload;
    sendReply(client, CmdTopLamp, state, QByteArray(), event);
}

void CameraSimControl::handleWallLamp(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    char state = kStateOk;
    if (payload.size() == 1 && quint8(payload.at(0)) <= kWallLampMax)
        m_wallLamp = quint8(payload.at(0));
    else
        state = kStateBadPayload;
    sendReply(client, CmdWallLamp, state, QByteArray(), event);
}

void CameraSimControl::handleGetLampState(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    Q_UNUSED(payload);
    sendReply(client, CmdGetLampState, kStateOk, QByteArray(1, char(m_topLamp)), event);
}

// A new encoding is answered, then broadcast to the other bound clients.
void CameraSimControl::handleSetEncode(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    // The size test comes first because it makes the read at kResIndexAt valid. A refused block
    // changes nothing and is not broadcast.
    if (payload.size() != kBlockSize || quint8(payload.at(kResIndexAt)) >= resIndexCount()) {
        sendReply(client, CmdSetEncode, kStateBadPayload, QByteArray(), event);
        return;
    }
    const QSize before = resolution();
    QByteArray block = payload;
    // For such a block everything from kBitRateAt to the end is taken from the current encoding,
    // so this must happen before m_encode is overwritten.
    if (keepsBitRate(block))
        block.replace(kBitRateAt, kBlockSize - kBitRateAt, m_encode.mid(kBitRateAt));
    m_encode = block;
    sendReply(client, CmdSetEncode, kStateOk, QByteArray(), event);
    // Built from the stored block, so the other clients learn the bit rate actually in force and
    // not the bytes the sender put there.
    const QByteArray broadcast = encodeBroadcast(m_encode);
    for (Client* other : qAsConst(m_clients)) {
        if (other != client && !other->id.isEmpty() && !other->closing)
            send(other, broadcast);
    }
    // Compares sizes and not indices, so a change of bit rate alone emits nothing. Directly
    // connected slots run before the request's own event is recorded.
    if (resolution() != before)
        emit resolutionChanged(resolution());
}

void CameraSimControl::handleGetEncode(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    Q_UNUSED(payload);
    sendReply(client, CmdGetEncode, kStateOk, m_encode, event);
}

void CameraSimControl::handleSetQuality(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    char state = kStateOk;
    // Only the current quality changes; the default block stays as the reference that
    // handleGetDefaultQuality() returns.
    if (payload.size() == kBlockSize)
        m_quality = payload;
    else
        state = kStateBadPayload;
    sendReply(client, CmdSetQuality, state, QByteArray(), event);
}

void CameraSimControl::handleGetQuality(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    Q_UNUSED(payload);
    sendReply(client, CmdGetQuality, kStateOk, m_quality, event);
}

void CameraSimControl::handleGetDefaultQuality(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    Q_UNUSED(payload);
    sendReply(client, CmdGetDefaultQuality, kStateOk, m_defaultQuality, event);
}

// The JPEG follows the reply, in the same write unless a misbehaviour delays it; the announced
// length and the bytes sent may be made wrong on purpose.
void CameraSimControl::handleTakePicture(Client* client, const QByteArray& payload, CameraSimEvent* event)
{
    Q_UNUSED(payload);
    const QByteArray jpeg = pictureBytes();
    // A negative setting means the true length, so 0 is a real value and announces an empty
    // picture.
    const qint64 announced =
        m_misbehaviour.pictureAnnounce >= 0 ? m_misbehaviour.pictureAnnounce : qint64(jpeg.size());
    QByteArray picture = jpeg;
    // The bytes sent can only be shortened, independently of the announced length. A setting of
    // 100 sends the first 100 bytes while the reply may still announce the full size; a setting
    // above the JPEG's size sends it whole.
    if (m_misbehaviour.pictureBytes >= 0)
        picture.truncate(int(qMin<qint64>(m_misbehaviour.pictureBytes, jpeg.size())));
    const QByteArray head = pictureReply(client->id, kStateOk, quint32(announced));
    event->answered = true;
    if (m_misbehaviour.pictureDelayMs > 0) {
        send(client, head);
        QTcpSocket* socket = client->socket;
        // The socket is the timer's context, so the call is dropped if the socket is deleted
        // during the delay; clientOf() covers the time between the client's removal and that
        // deletion.
        QTimer::singleShot(m_misbehaviour.pictureDelayMs, socket, [this, socket, picture] {
            if (Client* c = clientOf(socket))
                send(c, picture);
        });
    } else {
        send(client, head + picture);
    }
}

// First stage of the output path: replies, broadcasts and pictures enter here, may be gathered,
// then go to writeOut(), which may split them.
void CameraSimControl::send(Client* client, const QByteArray& bytes)
{
    if (client->closing || bytes.isEmpty())
        return;
    if (m_misbehaviour.coalesceMs > 0) {
        client->coalesced.append(bytes);
        // The timer is not restarted by later bytes, which bounds the delay. With coalesceMs at
        // 50, replies issued at 0 and 30 ms leave together at about 50 ms.
        if (!client->coalesceTimer->isActive())
            client->coalesceTimer->start(m_misbehaviour.coalesceMs);
        return;
    }
    writeOut(client, bytes);
}

void CameraSimControl::writeOut(Client* client, const QByteArray& bytes)
{
    if (client->closing || bytes.isEmpty())
        return;
    if (m_misbehaviour.splitBytes > 0) {
        client->splitQueue.append(bytes);
        // The first piece leaves at once. If the timer is running, the new bytes just join the
        // queue behind those still waiting.
        if (!client->splitTimer->isActive())
            flushSplit(client);
        return;
    }
    client->socket->write(bytes);
}

void CameraSimControl::flushSplit(Client* client)
{
    if (client->closing || client->splitQueue.isEmpty())
        return;
    // With splitBytes at 4, ten queued bytes leave as 4, 4 and 2, splitDelayMs apart. The lower
    // bound of 1 keeps the queue draining if the setting drops to 0 while bytes are waiting.
    const int n = qMax(1, m_misbehaviour.splitBytes);
    client->socket->write(client->splitQueue.left(n));
    // Pushes the piece out now, so that it is not gathered with the next one in the socket's own
    // write buffer.
    client->socket->flush();
    client->splitQueue.remove(0, qMin(n, client->splitQueue.size()));
    if (!client->splitQueue.isEmpty())
        client->splitTimer->start(m_misbehaviour.splitDelayMs);
}

// Bytes held for coalescing or splitting are lost, while those already written to the socket are
// still sent before it closes. The client remains valid for the caller, since its removal is
// queued.
void CameraSimControl::closeClient(Client* client)
{
    client->closing = true;
    client->in.clear();
    client->shortTimer->stop();
    client->coalesceTimer->stop();
    client->splitTimer->stop();
    client->floodTimer->stop();
    // The disconnected() handler removes and frees the client.
    client->socket->disconnectFromHost();
}

void CameraSimControl::sendFlood(Client* client)
{
    // Well-formed encoding replies, but for another client: never this one's id, nor the
    // broadcast's.
    QByteArray other = client->id;
    // An exclusive or with a non-zero value always changes the byte, for example 0x01 to 0x5b, so
    // the result differs from the client's own id. The second change below leaves this byte alone
    // and keeps that true.
    other[0] = char(quint8(other.at(0)) ^ 0x5a);
    if (other == QByteArray::fromHex("0f0f"))
        other[1] = char(quint8(other.at(1)) ^ 0x01);
    const QByteArray reply = other + QByteArray::fromHex("060000") + m_encode;
    // A client that reads too slowly makes the unsent bytes pile up; above 1 MiB this tick is
    // skipped, which keeps memory bounded.
    if (client->closing || client->socket->bytesToWrite() > 1024 * 1024)
        return;
    // Goes straight to the socket, so coalesceMs and splitBytes do not shape the flood.
    client->socket->write(reply.repeated(m_misbehaviour.floodPerTick));
}

// Sends the current block to each bound, open client, with no one left out as the sender; after
// setEncode() or setResIndex() this is how clients hear of the change.
void CameraSimControl::broadcastEncode()
{
    const QByteArray broadcast = encodeBroadcast(m_encode);
    for (Client* c : qAsConst(m_clients)) {
        if (!c->id.isEmpty() && !c->closing)
            send(c, broadcast);
    }
}

void CameraSimControl::closeClients()
{
    // Works on a copy of the list, because addEvent() runs listeners' code in the middle of the
    // loop.
    const QList<Client*> clients = m_clients;
    for (Client* c : clients) {
        if (c->closing)
            continue;
        CameraSimEvent closed;
        closed.kind = CameraSimEvent::Closed;
        closed.connection = c->connection;
        closed.clientId = c->id;
        addEvent(closed);
        closeClient(c);
    }
}

QString CameraSimControl::eventText(const CameraSimEvent& e)
{
    // Indexed by the event kind, so the order must match the enum, and a new kind needs a name
    // here.
    static const char* const names[] = {"connected", "hello", "bad-hello", "bound", "request",
                                        "invalid-request", "closed", "disconnected"};
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(names[e.kind])).arg(e.connection);
    switch (e.kind) {
    case CameraSimEvent::Request:
        // An empty id prints as nothing after "id=", and the raw bytes are in hex. A bound event
        // for connection 2 with the id bytes 01 02 reads "bound 2 0102".
        text += QStringLiteral(" cmd=%1 id=%2 %3%4")
                    .arg(e.command)
                    .arg(QString::fromLatin1(e.clientId.toHex()))
                    .arg(QString::fromLatin1(e.bytes.toHex()))
                    .arg(e.answered ? QString() : QStringLiteral(" unanswered"));
        break;
    case CameraSimEvent::Bound:
    case CameraSimEvent::BadHello:
    case CameraSimEvent::InvalidRequest:
        text += QLatin1Char(' ') + QString::fromLatin1(e.bytes.toHex());
        break;
    default:
        break;
    }
    return text;
}

void CameraSimControl::addEvent(const CameraSimEvent& event)
{
    // Stored before the signal goes out, so a listener that calls events() finds the new event
    // already in the list.
    m_events << event;
    if (m_echo) {
        const QByteArray line = eventText(event).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        // Output to a pipe is normally buffered in blocks; the flush lets a process reading it see
        // each event as it happens.
        std::fflush(stdout);
    }
    emit eventAdded(event);
}
