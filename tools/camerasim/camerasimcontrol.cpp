#include "camerasimcontrol.h"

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

namespace {

// Bytes 2-7 of every request, by command number 1..10.
const char* const kHeaders[10] = {
    "010002f3fd0c", "020002f9fd06", "030002fafd05", "04000af0f50f", "05000bf0f40f",
    "06000bf1f40e", "07000bf2f40d", "08000bf3f40c", "08000bf4f40b", "09000bf5f40a",
};

const QByteArray& header(int command)
{
    static const QList<QByteArray> headers = [] {
        QList<QByteArray> list;
        for (const char* text : kHeaders)
            list << QByteArray::fromHex(text);
        return list;
    }();
    return headers.at(command - 1);
}

int payloadLength(int command)
{
    switch (command) {
    case 2:
    case 3:
        return 1;
    case 5:
    case 7:
        return 8;
    default:
        return 0;
    }
}

// The command whose header starts at data[offset], or 0. With a short tail, *prefix tells
// whether the bytes there could still grow into a header.
int commandAt(const QByteArray& data, int offset, bool* prefix = nullptr)
{
    if (prefix)
        *prefix = false;
    const int available = data.size() - offset;
    if (available <= 0) {
        if (prefix)
            *prefix = true;
        return 0;
    }
    for (int c = 1; c <= 10; ++c) {
        const QByteArray& h = header(c);
        if (available >= h.size()) {
            if (data.mid(offset, h.size()) == h)
                return c;
        } else if (prefix && h.startsWith(data.mid(offset))) {
            *prefix = true;
        }
    }
    return 0;
}

const QSize kResIndexSizes[] = {
    {320, 240}, {480, 272}, {640, 480}, {800, 600}, {1024, 768}, {1280, 720},
    {1280, 960}, {1600, 1200}, {1920, 1080}, {2592, 1944}, {3264, 2448},
};
constexpr int kResIndexCount = int(sizeof(kResIndexSizes) / sizeof(kResIndexSizes[0]));

const QByteArray kHello = QByteArray::fromHex("ffffffff");
const QByteArray kBroadcastHead = QByteArray::fromHex("0f0f1000");
constexpr int kShortRequestWaitMs = 200;

QByteArray littleEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

struct CameraSimControl::Client
{
    QTcpSocket* socket = nullptr;
    int connection = 0;
    QByteArray id;
    bool helloSeen = false;
    bool closing = false;
    int requestCount = 0;
    QByteArray in;
    QTimer* shortTimer = nullptr;      // a request that stops short is taken as it is after a pause
    QByteArray coalesced;
    QTimer* coalesceTimer = nullptr;
    QByteArray splitQueue;
    QTimer* splitTimer = nullptr;
};

CameraSimControl::CameraSimControl(QObject* parent)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      m_nextClientId(QByteArray::fromHex("1234")),
      m_encode(QByteArray::fromHex("023c1e0800200000")),
      m_quality(QByteArray::fromHex("9088784001646400")),
      m_defaultQuality(QByteArray::fromHex("8080804001505000"))
{
    qRegisterMetaType<CameraSimEvent>();
    connect(m_server, &QTcpServer::newConnection, this, &CameraSimControl::onNewConnection);
}

CameraSimControl::~CameraSimControl()
{
    for (Client* c : qAsConst(m_clients)) {
        c->socket->disconnect(this);
        c->shortTimer->disconnect(this);
        c->coalesceTimer->disconnect(this);
        c->splitTimer->disconnect(this);
        c->socket->abort();
        delete c->socket;
        delete c;
    }
    m_clients.clear();
}

bool CameraSimControl::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

quint16 CameraSimControl::serverPort() const { return m_server->serverPort(); }
QString CameraSimControl::errorString() const { return m_server->errorString(); }
void CameraSimControl::setMisbehaviour(const CameraSimMisbehaviour& m) { m_misbehaviour = m; }
CameraSimMisbehaviour CameraSimControl::misbehaviour() const { return m_misbehaviour; }
void CameraSimControl::setFirstClientId(const QByteArray& id)
{
    if (id.size() == 2)
        m_nextClientId = id;
}
void CameraSimControl::setPictureSize(const QSize& size) { m_pictureSize = size; }
void CameraSimControl::setEcho(bool echo) { m_echo = echo; }
QByteArray CameraSimControl::encode() const { return m_encode; }
void CameraSimControl::setEncode(const QByteArray& block)
{
    if (block.size() == 8)
        m_encode = block;
}
QByteArray CameraSimControl::quality() const { return m_quality; }
void CameraSimControl::setQuality(const QByteArray& block)
{
    if (block.size() == 8)
        m_quality = block;
}
QByteArray CameraSimControl::defaultQuality() const { return m_defaultQuality; }
void CameraSimControl::setDefaultQuality(const QByteArray& block)
{
    if (block.size() == 8)
        m_defaultQuality = block;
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
    if (resIndex < 0 || resIndex >= kResIndexCount)
        return QSize();
    return kResIndexSizes[resIndex];
}

QSize CameraSimControl::resolution() const
{
    return sizeOfIndex(quint8(m_encode.at(3)));
}

QByteArray CameraSimControl::pictureBytes()
{
    QSize size = m_pictureSize.isEmpty() ? resolution() : m_pictureSize;
    if (size.isEmpty())
        size = QSize(320, 240);
    const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
    auto it = m_pictureCache.constFind(key);
    if (it != m_pictureCache.constEnd())
        return it.value();

    // A light sheet on a dark desk, with a few ruled lines: enough for a decoder and the eye.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(58, 46, 38));
    {
        QPainter p(&image);
        const QRect page(size.width() / 6, size.height() / 8, size.width() * 2 / 3, size.height() * 3 / 4);
        QLinearGradient g(page.topLeft(), page.bottomRight());
        g.setColorAt(0, QColor(250, 248, 240));
        g.setColorAt(1, QColor(225, 222, 212));
        p.fillRect(page, g);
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

CameraSimControl::Client* CameraSimControl::clientOf(const QTcpSocket* socket) const
{
    for (Client* c : m_clients) {
        if (c->socket == socket)
            return c;
    }
    return nullptr;
}

QByteArray CameraSimControl::nextClientId()
{
    QByteArray id = m_nextClientId;
    quint16 v = quint16((quint8(id.at(0)) << 8) | quint8(id.at(1)));
    do {
        ++v;
    } while (v == 0x0F0F);
    m_nextClientId = QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF));
    return id;
}

void CameraSimControl::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* client = new Client;
        client->socket = socket;
        client->connection = ++m_connectionCount;
        client->shortTimer = new QTimer(socket);
        client->shortTimer->setSingleShot(true);
        client->coalesceTimer = new QTimer(socket);
        client->coalesceTimer->setSingleShot(true);
        client->splitTimer = new QTimer(socket);
        client->splitTimer->setSingleShot(true);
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
                const QByteArray bytes = c->coalesced;
                c->coalesced.clear();
                writeOut(c, bytes);
            }
        });
        connect(client->splitTimer, &QTimer::timeout, this, [this, socket] {
            if (Client* c = clientOf(socket))
                flushSplit(c);
        });
        // Queued: the socket may report the end from inside a call that still uses the client.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            Client* c = clientOf(socket);
            if (!c)
                return;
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
    client->shortTimer->stop();

    if (!client->helloSeen) {
        const int n = qMin(client->in.size(), kHello.size());
        if (client->in.left(n) != kHello.left(n)) {
            CameraSimEvent e;
            e.kind = CameraSimEvent::BadHello;
            e.connection = client->connection;
            e.bytes = client->in;
            addEvent(e);
            closeClient(client);
            return;
        }
        if (n < kHello.size())
            return;
        client->in.remove(0, kHello.size());
        client->helloSeen = true;
        CameraSimEvent hello;
        hello.kind = CameraSimEvent::Hello;
        hello.connection = client->connection;
        addEvent(hello);

        if (!m_misbehaviour.silentCommands.contains(kSilentHello)) {
            CameraSimEvent bound;
            bound.kind = CameraSimEvent::Bound;
            bound.connection = client->connection;
            if (m_misbehaviour.bindFail) {
                bound.bytes = QByteArray::fromHex("ee0000");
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
    while (!client->in.isEmpty() && !client->closing) {
        const QByteArray& in = client->in;
        const int idLength = client->id.size();
        bool prefix = false;
        const int command = commandAt(in, idLength, &prefix);
        if (command == 0) {
            if (prefix && !takeShort) {
                client->shortTimer->start(kShortRequestWaitMs);
                return;
            }
            CameraSimEvent e;
            e.kind = CameraSimEvent::InvalidRequest;
            e.connection = client->connection;
            e.clientId = client->id;
            e.bytes = in;
            client->in.clear();
            addEvent(e);
            return;
        }
        const int head = idLength + 6;
        int length = head + payloadLength(command);
        // A payload may stop short (a block the client has not filled yet): the request then ends
        // where the next one begins, or, when nothing follows, after a pause.
        bool cut = false;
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
            length = in.size();
        }

        CameraSimEvent e;
        e.kind = CameraSimEvent::Request;
        e.connection = client->connection;
        e.clientId = client->id;
        e.command = command;
        e.bytes = in.left(length);
        e.payload = e.bytes.mid(head);
        e.idMatches = e.bytes.left(idLength) == client->id;
        client->in.remove(0, length);
        ++client->requestCount;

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
        if (!m_misbehaviour.silentCommands.contains(command))
            answer(client, command, e.bytes, e.payload, &e);
        addEvent(e);
    }
}

void CameraSimControl::answer(Client* client, int command, const QByteArray& request, const QByteArray& payload,
                              CameraSimEvent* event)
{
    Q_UNUSED(request);
    // Reply index: the first two header bytes of the request.
    QByteArray reply = client->id + header(command).left(2);
    char state = 0;
    QByteArray body;
    switch (command) {
    case 1: // autofocus
        break;
    case 2: // top lamp
        if (payload.size() == 1 && quint8(payload.at(0)) <= 1)
            m_topLamp = quint8(payload.at(0));
        else
            state = 1;
        break;
    case 3: // wall lamp
        if (payload.size() == 1 && quint8(payload.at(0)) <= 3)
            m_wallLamp = quint8(payload.at(0));
        else
            state = 1;
        break;
    case 4: // lamp state
        body = QByteArray(1, char(m_topLamp));
        break;
    case 5: { // set encoding
        if (payload.size() != 8 || quint8(payload.at(3)) >= kResIndexCount) {
            state = 1;
            break;
        }
        const QSize before = resolution();
        QByteArray block = payload;
        if (block.mid(4) == QByteArray(4, char(0xFF)))
            block.replace(4, 4, m_encode.mid(4)); // FF FF FF FF keeps the bit rate
        m_encode = block;
        reply += char(state);
        send(client, reply);
        event->answered = true;
        const QByteArray broadcast = kBroadcastHead + char(0) + m_encode;
        for (Client* other : qAsConst(m_clients)) {
            if (other != client && !other->id.isEmpty() && !other->closing)
                send(other, broadcast);
        }
        if (resolution() != before)
            emit resolutionChanged(resolution());
        return;
    }
    case 6:
        body = m_encode;
        break;
    case 7:
        if (payload.size() == 8)
            m_quality = payload;
        else
            state = 1;
        break;
    case 8:
        body = m_quality;
        break;
    case 9:
        body = m_defaultQuality;
        break;
    case 10: {
        const QByteArray jpeg = pictureBytes();
        const qint64 announced =
            m_misbehaviour.pictureAnnounce >= 0 ? m_misbehaviour.pictureAnnounce : qint64(jpeg.size());
        QByteArray picture = jpeg;
        if (m_misbehaviour.pictureBytes >= 0)
            picture.truncate(int(qMin<qint64>(m_misbehaviour.pictureBytes, jpeg.size())));
        reply += char(state) + littleEndian32(quint32(announced));
        event->answered = true;
        if (m_misbehaviour.pictureDelayMs > 0) {
            send(client, reply);
            QTcpSocket* socket = client->socket;
            QTimer::singleShot(m_misbehaviour.pictureDelayMs, socket, [this, socket, picture] {
                if (Client* c = clientOf(socket))
                    send(c, picture);
            });
        } else {
            send(client, reply + picture);
        }
        return;
    }
    default:
        return;
    }
    reply += char(state);
    reply += body;
    send(client, reply);
    event->answered = true;
}

void CameraSimControl::send(Client* client, const QByteArray& bytes)
{
    if (client->closing || bytes.isEmpty())
        return;
    if (m_misbehaviour.coalesceMs > 0) {
        client->coalesced.append(bytes);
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
    const int n = qMax(1, m_misbehaviour.splitBytes);
    client->socket->write(client->splitQueue.left(n));
    client->socket->flush();
    client->splitQueue.remove(0, qMin(n, client->splitQueue.size()));
    if (!client->splitQueue.isEmpty())
        client->splitTimer->start(m_misbehaviour.splitDelayMs);
}

void CameraSimControl::closeClient(Client* client)
{
    client->closing = true;
    client->in.clear();
    client->shortTimer->stop();
    client->coalesceTimer->stop();
    client->splitTimer->stop();
    // The disconnected() handler removes and frees the client.
    client->socket->disconnectFromHost();
}

void CameraSimControl::broadcastEncode()
{
    const QByteArray broadcast = kBroadcastHead + char(0) + m_encode;
    for (Client* c : qAsConst(m_clients)) {
        if (!c->id.isEmpty() && !c->closing)
            send(c, broadcast);
    }
}

void CameraSimControl::closeClients()
{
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
    static const char* const names[] = {"connected", "hello", "bad-hello", "bound", "request",
                                        "invalid-request", "closed", "disconnected"};
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(names[e.kind])).arg(e.connection);
    switch (e.kind) {
    case CameraSimEvent::Request:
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
    m_events << event;
    if (m_echo) {
        const QByteArray line = eventText(event).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }
    emit eventAdded(event);
}
