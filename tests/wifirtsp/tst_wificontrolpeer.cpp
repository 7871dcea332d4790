// The network camera's control client against misbehaving cameras of the test's own (a
// QTcpServer on loopback): one that closes every connection at once, one that answers the hello
// with garbage, one that announces a 4 GB picture, one whose picture comes slowly, one that sends
// replies for another client and random bytes after a valid bind, one that floods the channel,
// and one that floods it with well-formed replies carrying the client's own id.

#include "eventwait.h"
#include "service/iconfigureservice.h"
#include "ffmpeg/wifirtsp/itcpsocket.h"
#include "ffmpeg/wifirtsp/wificontrolclient.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "ffmpeg/wifirtsp/wifireconnectbackoff.h"
#include "logcapture.h"
#include "service/lograte.h"
#include "service/logwriter.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

constexpr int kWaitMs = 30000;

QByteArray randomBytes(QRandomGenerator& rng, int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += char(rng.bounded(256));
    return bytes;
}

QByteArray smallJpeg()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// A camera's control side that misbehaves in one chosen way and records what it receives.
class Peer : public QObject
{
public:
    // BoundFlood: answers as the camera does (a picture at once); the test floods it.
    // CloseAfterAnswer: answers the first request of a connection, then closes it.
    enum Behaviour { AcceptAndClose, GarbageBind, ShortBind, HugePicture, SlowPicture, DamagedReplies, Flood,
                     BoundFlood, CloseAfterAnswer };

    struct Request
    {
        int connection = 0;
        int command = 0;
        QByteArray bytes;
        QByteArray payload;
        bool withId = false; // bytes 0-1 are the id this connection was given
    };

    // The blocks this camera holds.
    const QByteArray encode = hex("113c1e0800200000");
    const QByteArray defaults = hex("8081824001505200");
    const QByteArray current = hex("9088784002646100");

    explicit Peer(Behaviour behaviour) : m_behaviour(behaviour)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &Peer::onNewConnection);
        m_clock.start();
    }
    ~Peer() override { qDeleteAll(m_connections); }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

    QList<qint64> connectTimes() const { return m_connectTimes; }
    QList<Request> requests() const { return m_requests; }
    QList<Request> requestsOf(int command) const
    {
        QList<Request> list;
        for (const Request& r : m_requests) {
            if (r.command == command)
                list << r;
        }
        return list;
    }
    // Bytes that came after the hello on a connection that has no valid id.
    QByteArray unboundBytes() const { return m_unbound; }
    // Bytes that are no request with a known header.
    QByteArray invalidBytes() const { return m_invalid; }

    // Random bytes, unframed, to the last connection.
    void sendNoise(int n)
    {
        if (!m_connections.isEmpty())
            m_connections.last()->socket->write(randomBytes(m_rng, n));
    }

    // One round of a flood to the last connection: well-formed replies that carry another
    // client's id and, every tenth round, 64 KB of random bytes.
    void sendFloodRound()
    {
        if (m_connections.isEmpty())
            return;
        QByteArray out;
        for (int i = 0; i < 200; ++i)
            out += hex("abcd060000") + randomBytes(m_rng, 8);
        if (++m_floodRounds % 10 == 0)
            out += randomBytes(m_rng, 64 * 1024);
        m_connections.last()->socket->write(out);
    }
    // Messages to the last connection, in one write.
    void sendMessages(const QByteArray& bytes)
    {
        if (!m_connections.isEmpty())
            m_connections.last()->socket->write(bytes);
    }
    // The id the last connection was given.
    QByteArray lastId() const { return m_connections.isEmpty() ? QByteArray() : m_connections.last()->id; }
    QRandomGenerator& rng() { return m_rng; }

    // Everything written to the last connection has left this side.
    bool allWritten() const { return m_connections.isEmpty() || m_connections.last()->socket->bytesToWrite() == 0; }

private:
    struct Connection
    {
        QTcpSocket* socket = nullptr;
        int number = 0;
        QByteArray in;
        bool helloSeen = false;
        QByteArray id;
        ~Connection() { delete socket; }
    };

    void onNewConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            m_connectTimes << m_clock.elapsed();
            if (m_behaviour == AcceptAndClose) {
                socket->close();
                socket->deleteLater();
                continue;
            }
            auto* c = new Connection;
            c->socket = socket;
            c->number = m_connectTimes.size();
            m_connections << c;
            connect(socket, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
        }
    }

    void onReadyRead(Connection* c)
    {
        c->in += c->socket->readAll();
        if (!c->helloSeen) {
            if (c->in.size() < 4)
                return;
            QVERIFY(c->in.startsWith(WifiProtocol::helloMessage()));
            c->in.remove(0, 4);
            c->helloSeen = true;
            answerHello(c);
        }
        if (c->id.isEmpty()) {
            m_unbound += c->in;
            c->in.clear();
            return;
        }
        while (c->in.size() >= 8) {
            int command = 0;
            for (int n = CmdAutoFocus; n <= CmdTakePicture && !command; ++n) {
                if (c->in.mid(2, 6) == WifiProtocol::commandHeader(n))
                    command = n;
            }
            if (!command) {
                m_invalid += c->in;
                c->in.clear();
                return;
            }
            const int length = 8 + (WifiProtocol::commandTakesPayload(command)
                                         ? WifiProtocol::commandPayloadLength(command) : 0);
            if (c->in.size() < length)
                return;
            Request r;
            r.connection = c->number;
            r.command = command;
            r.bytes = c->in.left(length);
            r.payload = r.bytes.mid(8);
            r.withId = r.bytes.left(2) == c->id;
            c->in.remove(0, length);
            m_requests << r;
            answer(c, r);
        }
    }

    void answerHello(Connection* c)
    {
        // The garbage answers go to the first connection only; the next one is bound.
        if (m_behaviour == GarbageBind && c->number == 1) {
            c->socket->write(hex("a5") + randomBytes(m_rng, 6));
            return;
        }
        if (m_behaviour == ShortBind && c->number == 1) {
            c->socket->write(hex("12"));
            return;
        }
        c->id = QByteArray(1, char(0x12)) + char(0x30 + c->number);
        c->socket->write(c->id);
    }

public:
    // A picture reply with its picture.
    static QByteArray pictureReply(const QByteArray& id)
    {
        const QByteArray jpeg = smallJpeg();
        QByteArray size;
        for (int i = 0, n = jpeg.size(); i < 4; ++i, n >>= 8)
            size += char(n & 0xff);
        return id + WifiProtocol::replyIndexOf(CmdTakePicture) + char(0) + size + jpeg;
    }

private:
    QByteArray reply(const Connection* c, int command, const QByteArray& body = QByteArray()) const
    {
        return c->id + WifiProtocol::replyIndexOf(command) + char(0) + body;
    }

    void answer(Connection* c, const Request& r)
    {
        const bool damaged = m_behaviour == DamagedReplies;
        QByteArray out;
        switch (r.command) {
        case CmdGetEncode:
            if (damaged) {
                // Another client's reply.
                out += hex("abcd") + WifiProtocol::replyIndexOf(CmdGetEncode) + char(0) + randomBytes(m_rng, 8);
            }
            out += reply(c, CmdGetEncode, encode);
            break;
        case CmdGetDefaultQuality:
        case CmdGetQuality:
            if (damaged) // another client's reply
                out += hex("abcd") + WifiProtocol::replyIndexOf(r.command) + char(0) + randomBytes(m_rng, 8);
            out += reply(c, r.command, r.command == CmdGetQuality ? current : defaults);
            break;
        case CmdTakePicture:
            if (m_behaviour == HugePicture) {
                out = reply(c, r.command, hex("ffffffff"));
            } else if (m_behaviour == SlowPicture) {
                const QByteArray jpeg = smallJpeg();
                QByteArray size;
                for (int i = 0, n = jpeg.size(); i < 4; ++i, n >>= 8)
                    size += char(n & 0xff);
                out = reply(c, r.command, size) + jpeg.left(jpeg.size() / 2);
                QTcpSocket* socket = c->socket;
                QTimer::singleShot(1200, socket, [socket, jpeg] { socket->write(jpeg.mid(jpeg.size() / 2)); });
            } else if (m_behaviour == BoundFlood) {
                out = pictureReply(c->id);
            }
            break;
        default:
            out = reply(c, r.command);
            break;
        }
        c->socket->write(out);
        if (m_behaviour == CloseAfterAnswer)
            c->socket->disconnectFromHost();
    }

    Behaviour m_behaviour;
    QTcpServer m_server;
    QList<Connection*> m_connections;
    QList<qint64> m_connectTimes;
    QList<Request> m_requests;
    QByteArray m_unbound;
    QByteArray m_invalid;
    QElapsedTimer m_clock;
    QRandomGenerator m_rng{20261215};
    int m_floodRounds = 0;
};

// Bytes of the log files the log writer wrote (today's, and tomorrow's after midnight).
qint64 logFileBytes()
{
    qint64 n = 0;
    const QDir folder = QFileInfo(logFilePath(QDate::currentDate())).dir();
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("log_*.txt")}, QDir::Files))
        n += file.size();
    return n;
}

// One round of a flood of well-formed replies with the client's own id: as many as fit in
// about 2.6 KB (a few pictures), of the kind the row names.
QByteArray floodRound(Peer& peer, const QString& kind, const QByteArray& id)
{
    QByteArray out;
    QRandomGenerator& rng = peer.rng();
    const int count = kind == QLatin1String("pictures not asked for") ? 4 : 200;
    for (int i = 0; i < count; ++i) {
        const bool odd = i % 2;
        if (kind == QLatin1String("encoding replies")) {
            out += id + hex("060000113c1e0800200000");
        } else if (kind == QLatin1String("encoding replies, sizes alternating")) {
            out += id + (odd ? hex("060000113c1e0300200000") : hex("060000113c1e0800200000"));
        } else if (kind == QLatin1String("encoding set states alternating")) {
            out += id + (odd ? hex("050001") : hex("050000"));
        } else if (kind == QLatin1String("4 GB picture claims")) {
            out += id + hex("090000ffffffff");
        } else if (kind == QLatin1String("quality replies")) {
            out += id + hex("0800009088784002646100");
        } else if (kind == QLatin1String("quality values alternating")) {
            out += id + (odd ? hex("0800001020304002646100") : hex("0800009088784002646100"));
        } else if (kind == QLatin1String("quality set states")) {
            out += id + hex("070000");
        } else if (kind == QLatin1String("lamp, focus and autofocus states")) {
            out += id + hex("010000") + id + hex("020001") + id + hex("030002") + id + hex("04000001");
        } else if (kind == QLatin1String("lamp and autofocus states alternating")) {
            out += id + (odd ? hex("010001") : hex("010000")) + id + (odd ? hex("04000100") : hex("04000001"))
                   + id + (odd ? hex("030003") : hex("030000"));
        } else if (kind == QLatin1String("broadcast sizes alternating")) {
            out += hex("0f0f100000") + (odd ? hex("053c1e0300200000") : hex("053c1e0a00200000"));
        } else if (kind == QLatin1String("pictures not asked for")) {
            out += Peer::pictureReply(id);
        } else if (kind == QLatin1String("random commands")) {
            // Any index, known or not, with random bytes of the reply's length; an unknown one
            // takes what follows it in the same arrival.
            const QByteArray index(1, char(rng.bounded(1, 0x12)));
            const int length = WifiProtocol::messageLength(index + char(0));
            out += id + index + char(0) + randomBytes(rng, length > 0 ? length - 4 : 8);
        }
    }
    return out;
}

int logBytes(const LogCapture& log)
{
    int n = 0;
    for (const QString& line : log.lines())
        n += line.toUtf8().size() + 1;
    return n;
}

} // namespace

Q_DECLARE_METATYPE(Peer::Behaviour)

class TestWifiControlPeer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initTestCase();
    void misbehavingPeer_data();
    void misbehavingPeer();
    void replyFlood_data();
    void replyFlood();
    void endingConnections();
    void backoffDelays();

private:
    // Opens the channel as the camera's owner does, reopening it whenever a reconnection is due.
    void openChannel(const WifiControlOptions& options = WifiControlOptions::live());
    bool waitReady(int timeoutMs = 30000);

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<Peer> m_peer;
    std::unique_ptr<WifiControlClient> m_client;
    QList<QImage> m_stills;
    int m_socketErrors = 0;
    QTemporaryDir m_dataHome;
    QtMessageHandler m_previousHandler = nullptr;
    bool m_logFile = false; // the log writer takes the lines too
};

void TestWifiControlPeer::initTestCase()
{
    // The log writer's files go to a folder of the test's own.
    QVERIFY(m_dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

void TestWifiControlPeer::init()
{
    m_log = std::make_unique<LogCapture>();
    m_stills.clear();
    m_socketErrors = 0;
    g_cameraResolution = QSize(1920, 1080);
}

void TestWifiControlPeer::cleanup()
{
    m_client.reset();
    m_peer.reset();
    m_log.reset();
    if (m_logFile) {
        qInstallMessageHandler(m_previousHandler);
        m_logFile = false;
    }
    LogRate::reset();
    WifiProtocol::setControlPort(WifiProtocol::kControlPort);
}

void TestWifiControlPeer::openChannel(const WifiControlOptions& options)
{
    QVERIFY(m_peer->listen());
    WifiProtocol::setControlPort(m_peer->port());
    m_client = std::make_unique<WifiControlClient>(options);
    m_client->createCaptureTimer();
    WifiControlClient* client = m_client.get();
    connect(client, &WifiControlClient::sgReconnectDue, client, [client] { client->openChannel("127.0.0.1"); });
    connect(client, &WifiControlClient::sgCaptureImage, this, [this](const QImage& image) { m_stills << image; });
    client->openChannel("127.0.0.1");
}

bool TestWifiControlPeer::waitReady(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_log->countStartingWith(QStringLiteral("获取摄像头当前参数: ")) > 0; },
                           timeoutMs);
}

// Waits until the log has not grown for longer than a piece of a message is held, so that what
// the peer sent has all been dealt with.
static bool logSettles(const LogCapture& log)
{
    int seen = -1;
    return EventWait::settles(ITcpSocket::kIncompleteMessageMs + 200, kWaitMs, [&] {
        const int now = log.lines().size();
        return std::exchange(seen, now) == now;
    });
}

void TestWifiControlPeer::misbehavingPeer_data()
{
    QTest::addColumn<Peer::Behaviour>("behaviour");
    QTest::newRow("accepts and closes at once") << Peer::AcceptAndClose;
    QTest::newRow("answers the hello with garbage") << Peer::GarbageBind;
    QTest::newRow("answers the hello with one byte") << Peer::ShortBind;
    QTest::newRow("announces a 4 GB picture") << Peer::HugePicture;
    QTest::newRow("sends the picture slowly") << Peer::SlowPicture;
    QTest::newRow("other clients' replies and random bytes after the bind") << Peer::DamagedReplies;
    QTest::newRow("floods the channel") << Peer::Flood;
}

void TestWifiControlPeer::misbehavingPeer()
{
    QFETCH(Peer::Behaviour, behaviour);
    m_peer = std::make_unique<Peer>(behaviour);
    openChannel();
    WifiControlClient* client = m_client.get();

    switch (behaviour) {
    case Peer::AcceptAndClose: {
        // Five attempts: at 0, 0.5, 1.5, 3.5 and 7.5 s. The peer closes each one as it takes it,
        // and the pause before the next starts after that, so each gap holds the whole pause
        // however busy the machine.
        QTRY_VERIFY_WITH_TIMEOUT(m_peer->connectTimes().size() >= 5, 60000);
        const QList<qint64> times = m_peer->connectTimes().mid(0, 5);
        for (int i = 1; i < times.size(); ++i) {
            // A coarse timer may fire up to 5 % early.
            const qint64 least = (qint64(WifiReconnectBackoff::kFirstDelayMs) << (i - 1)) * 19 / 20;
            QVERIFY2(times[i] - times[i - 1] >= least,
                     qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(times[i] - times[i - 1])));
        }
        // The run of failures is logged once, not per attempt.
        QCOMPARE(m_log->count(QStringLiteral("control channel: closed before the bind; next attempt in 500 ms.")), 1);
        QCOMPARE(m_log->countStartingWith(QStringLiteral("control channel: ")), 1);
        QVERIFY(m_log->countStartingWith(QStringLiteral("ip: ")) <= 1);
        QVERIFY2(logBytes(*m_log) < 2048, qPrintable(m_log->lines().join('\n')));
        QVERIFY(!client->setContrast(10));
        QVERIFY(!client->requestStill(ImageNormal));
        QCOMPARE(client->switchLamp(), -1);
        break;
    }
    case Peer::GarbageBind:
    case Peer::ShortBind: {
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("bind port error.")), kWaitMs);
        // Still waiting for a valid bind: nothing is taken, nothing but the hello goes out.
        QVERIFY(!client->setContrast(10));
        QVERIFY(!client->setFocus(kCameraAutoValue));
        QVERIFY(!client->setExposure(40));
        QVERIFY(!client->setResolution(QSizeF(640, 480)));
        QVERIFY(!client->requestStill(ImageNormal));
        QCOMPARE(client->switchLamp(), -1);
        QVERIFY(!m_log->contains(QStringLiteral("bind port success: ")));

        // No valid bind in time: a new connection, which the camera now binds.
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("bind port success: 1232")),
                                 WifiControlClient::kBindTimeLimitMs + kWaitMs);
        QVERIFY(m_log->contains(QStringLiteral("control channel: no valid bind within 5000 ms; next attempt in 500 ms.")));
        QCOMPARE(m_peer->connectTimes().size(), 2);
        QVERIFY(waitReady());
        QVERIFY(client->setContrast(200));
        QTRY_COMPARE(m_peer->requestsOf(CmdSetQuality).size(), 1);
        QCOMPARE(m_peer->requestsOf(CmdSetQuality).first().payload, hex("8081c84001505200"));

        QVERIFY(m_peer->unboundBytes().isEmpty());
        QVERIFY(m_peer->invalidBytes().isEmpty());
        for (const Peer::Request& r : m_peer->requests()) {
            QVERIFY(r.withId);
            QCOMPARE(r.connection, 2);
        }
        break;
    }
    case Peer::HugePicture: {
        QVERIFY(waitReady());
        client->setCaptureTimeLimit(4000);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client->requestStill(ImageNormal));
        QTRY_COMPARE_WITH_TIMEOUT(m_stills.size(), 1, kWaitMs);
        QVERIFY(m_stills.first().isNull());
        QVERIFY(m_peer->requestsOf(CmdTakePicture).size() <= 1 + WifiControlClient::kStillRetries);
        QCOMPARE(m_log->count(QStringLiteral("一次拍照失败，提示! false")), 1);
        QVERIFY(m_log->contains(QStringLiteral("read image data: size 4294967295 refused.")));
        QVERIFY(m_log->countStartingWith(QStringLiteral("read image data: size ")) <= 1 + WifiControlClient::kStillRetries);

        // Until well past the time limit: no second null still, the limit was stopped with the
        // failure.
        QVERIFY(EventWait::nothingWithin(int(qMax<qint64>(0, 4000 + 1000 - clock.elapsed())), [&] {
            return m_stills.size() != 1 || m_log->contains(QStringLiteral("10秒定时器----------------> true"));
        }));
        QVERIFY(m_peer->requestsOf(CmdTakePicture).size() <= 1 + WifiControlClient::kStillRetries);

        // The same connection goes on: its next reply is read as one.
        QCOMPARE(m_peer->connectTimes().size(), 1);
        QVERIFY(!m_log->contains(QStringLiteral("wifi tcp socket error: ")));
        QVERIFY(client->setContrast(5));
        QTRY_VERIFY(m_log->contains(QStringLiteral("image quality state: 00")));
        QVERIFY(client->requestStill(ImageNormal));
        break;
    }
    case Peer::SlowPicture: {
        QVERIFY(waitReady());
        QVERIFY(client->requestStill(ImageNormal));
        QTRY_COMPARE_WITH_TIMEOUT(m_stills.size(), 1, kWaitMs);
        QCOMPARE(m_stills.first().size(), QSize(64, 48));
        QCOMPARE(m_peer->requestsOf(CmdTakePicture).size(), 1);
        // The waits for the rest of the picture are no socket errors.
        QVERIFY2(!m_log->contains(QStringLiteral("wifi tcp socket error: Socket operation timed out")),
                 qPrintable(m_log->lines().join('\n')));
        QCOMPARE(m_log->countStartingWith(QStringLiteral("wifi tcp socket error: ")), 0);
        QCOMPARE(m_log->count(QStringLiteral("Socket operation timed out")), 0);
        break;
    }
    case Peer::DamagedReplies: {
        QVERIFY(waitReady());
        QCOMPARE(m_log->countStartingWith(QStringLiteral("invalid tcp packet. clientid: abcd ")), 3);
        const CameraParameterData p = client->cameraParameter();
        QCOMPARE(p.brightness.defaultValue, QVariant(0x80));
        QCOMPARE(p.contrast.defaultValue, QVariant(0x82));
        QCOMPARE(p.focus.defaultValue, QVariant(0x52));
        QCOMPARE(p.brightness.currentValue, QVariant(0x90));
        QCOMPARE(p.focus.currentValue, QVariant(0x61));
        QCOMPARE(g_cameraResolution, QSize(1920, 1080));

        // Random bytes on the connection change none of the blocks.
        m_peer->sendNoise(4000);
        QTRY_VERIFY(m_log->countStartingWith(QStringLiteral("invalid tcp packet. ")) >= 2);
        QVERIFY(logSettles(*m_log));

        QVERIFY(client->setContrast(200));
        QVERIFY(client->setResolution(QSizeF(640, 480)));
        QTRY_COMPARE(m_peer->requestsOf(CmdSetQuality).size(), 1);
        QTRY_COMPARE(m_peer->requestsOf(CmdSetEncode).size(), 1);
        // The camera's own blocks with the user's byte: nothing of the damaged replies.
        QCOMPARE(m_peer->requestsOf(CmdSetQuality).first().payload, hex("8081c84001505200"));
        QCOMPARE(m_peer->requestsOf(CmdSetEncode).first().payload, hex("113c1e02ffffffff"));
        for (const Peer::Request& r : m_peer->requests())
            QVERIFY(r.withId);
        break;
    }
    case Peer::Flood: {
        QVERIFY(waitReady());
        // A short window, so that the flood spans several.
        LogRate::reset(500);
        const int before = logBytes(*m_log);
        const QString countLine = QStringLiteral("invalid tcp packet. clientid: \\d+ similar lines left out");
        const auto counted = [this, &countLine] {
            return !m_log->lines().filter(QRegularExpression(countLine)).isEmpty();
        };
        QElapsedTimer clock;
        clock.start();
        int rounds = 0;
        // As long as the windows it must span, whatever the machine's speed; a round goes once
        // the one before has left.
        while ((clock.elapsed() < 2000 || !counted()) && clock.elapsed() < 20000) {
            m_peer->sendFloodRound();
            ++rounds;
            QVERIFY(QTest::qWaitFor([this] { return m_peer->allWritten(); }, kWaitMs));
        }
        QVERIFY2(counted(), qPrintable(m_log->lines().join('\n')));
        // About 2.6 KB of replies each round, 2 MB/s on a fast machine; a few lines a window.
        const qint64 windows = clock.elapsed() / 500 + 2;
        QVERIFY2(logBytes(*m_log) - before < windows * 3000,
                 qPrintable(QStringLiteral("%1 bytes of log in %2 rounds").arg(logBytes(*m_log) - before).arg(rounds)));
        for (const QString& line : m_log->lines())
            QVERIFY2(line.size() <= 400, qPrintable(line.left(120)));

        // The channel still serves the user.
        QVERIFY(logSettles(*m_log));
        QVERIFY(client->setContrast(200));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->requestsOf(CmdSetQuality).size(), 1, 30000);
        QCOMPARE(m_peer->requestsOf(CmdSetQuality).first().payload, hex("8081c84001505200"));
        break;
    }
    case Peer::BoundFlood:
        QFAIL("a behaviour of replyFlood");
    }
}

// A camera that sends well-formed replies with the client's own id as fast as it can, each kind
// for several windows of the log's rate limit (shortened to a second): the log file grows by a
// few lines a window at most, whatever the replies hold; no still is handed on that was not asked
// for; the connection stays and serves the user.
void TestWifiControlPeer::replyFlood_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("queuedStills"); // the control-only camera's client
    for (const char* kind : {"encoding replies", "encoding replies, sizes alternating", "encoding set states alternating",
                             "4 GB picture claims", "quality replies", "quality values alternating",
                             "quality set states", "lamp, focus and autofocus states",
                             "lamp and autofocus states alternating", "broadcast sizes alternating",
                             "pictures not asked for", "random commands"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << false;
    QTest::newRow("pictures not asked for, queued stills") << "pictures not asked for" << true;
}

void TestWifiControlPeer::replyFlood()
{
    QFETCH(QString, kind);
    QFETCH(bool, queuedStills);
    constexpr int kWindowMs = 1000;
    constexpr int kFloodWindows = 3;
    // A line of the log file is about 200 bytes, 350 with an excerpt of the message. Each value's
    // first line once, then a few lines a window of each kind of line a flood can cause (three at
    // most here): five and the count of those left out.
    constexpr qint64 kFirstLinesBytes = 4096;
    constexpr qint64 kWindowBytes = 5120;

    m_log.reset();
    m_previousHandler = qInstallMessageHandler(logMessageHandler);
    m_logFile = true;
    m_log = std::make_unique<LogCapture>();
    m_peer = std::make_unique<Peer>(Peer::BoundFlood);
    openChannel(queuedStills ? WifiControlOptions::controlOnly() : WifiControlOptions::live());
    WifiControlClient* client = m_client.get();
    QVERIFY(waitReady());
    QVERIFY(logSettles(*m_log));
    QCOMPARE(m_peer->connectTimes().size(), 1);
    const QByteArray id = m_peer->lastId();
    const CameraParameterData parameters = client->cameraParameter();

    LogRate::reset(kWindowMs);
    const qint64 before = logFileBytes();
    QVERIFY(before > 0);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    // A round goes once the one before has left.
    while (clock.elapsed() < kFloodWindows * kWindowMs) {
        m_peer->sendMessages(floodRound(*m_peer, kind, id));
        ++rounds;
        QVERIFY(QTest::qWaitFor([this] { return m_peer->allWritten(); }, kWaitMs));
    }
    // The picture of a still asked for now follows every byte of the flood, so a whole still tells
    // that the client has read it all. A refused picture claim of the flood drops what came with
    // it, and a pending still answered by claims fails: such a still is asked for again.
    int asked = 0;
    QElapsedTimer stillClock;
    stillClock.start();
    while (stillClock.elapsed() < 60000 && (m_stills.isEmpty() || m_stills.last().isNull())) {
        const int before = m_stills.size();
        QVERIFY(client->requestStill(ImageNormal));
        ++asked;
        QVERIFY2(QTest::qWaitFor([&] { return m_stills.size() > before; }, kWaitMs),
                 qPrintable(m_log->lines().mid(0, 40).join('\n')));
    }
    QVERIFY(!m_stills.last().isNull());
    QCOMPARE(m_stills.last().size(), QSize(64, 48));
    // Lines logged late (a count line at a window's end) are counted too.
    qint64 seen = -1;
    QVERIFY(EventWait::settles(kWindowMs + 500, kWaitMs, [&] {
        const qint64 now = logFileBytes();
        return std::exchange(seen, now) == now;
    }));
    const qint64 grown = logFileBytes() - before;
    const qint64 windows = clock.elapsed() / kWindowMs + 1;
    QVERIFY2(grown <= kFirstLinesBytes + windows * kWindowBytes,
             qPrintable(QStringLiteral("%1 bytes of log in %2 windows, %3 rounds; the first lines:\n%4")
                            .arg(grown)
                            .arg(windows)
                            .arg(rounds)
                            .arg(m_log->lines().mid(0, 30).join('\n'))));

    // A still for each request, none that was not asked for.
    QVERIFY2(EventWait::nothingWithin(500, [&] { return m_stills.size() > asked; }),
             qPrintable(QStringLiteral("%1 stills for %2 requests").arg(m_stills.size()).arg(asked)));

    // The same connection serves the user with the camera's own blocks.
    QCOMPARE(m_peer->connectTimes().size(), 1);
    QCOMPARE(client->cameraParameter().brightness.defaultValue, parameters.brightness.defaultValue);
    QVERIFY(client->setContrast(200));
    QTRY_COMPARE_WITH_TIMEOUT(m_peer->requestsOf(CmdSetQuality).size(), 1, kWaitMs);
    QCOMPARE(m_peer->requestsOf(CmdSetQuality).first().payload, hex("8081c84001505200"));
}

// A camera that answers the first request of each connection and then closes it: the
// control-only client takes each as settled and comes back after the first pause, about twice a
// second. After a few such connections the next ones leave out their routine lines, so the log
// grows by a few lines a minute however long it goes on.
void TestWifiControlPeer::endingConnections()
{
    constexpr int kConnections = 15;
    m_log.reset();
    m_previousHandler = qInstallMessageHandler(logMessageHandler);
    m_logFile = true;
    m_log = std::make_unique<LogCapture>();
    const qint64 before = logFileBytes();
    m_peer = std::make_unique<Peer>(Peer::CloseAfterAnswer);
    openChannel(WifiControlOptions::controlOnly());
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->connectTimes().size() >= kConnections, 120000);
    m_client.reset();
    const int loud = WifiControlClient::kLoudConnectionsPerMinute;
    // Every connection was answered: the pauses did not grow.
    QVERIFY2(m_peer->requestsOf(CmdGetEncode).size() >= kConnections - 1,
             qPrintable(QString::number(m_peer->requestsOf(CmdGetEncode).size())));
    const QString text = m_log->lines().join('\n');
    QVERIFY2(m_log->count(QStringLiteral("connect tcp server successful!")) <= loud + 1, qPrintable(text));
    QVERIFY2(m_log->countStartingWith(QStringLiteral("bind port success: ")) <= loud + 1, qPrintable(text));
    QVERIFY2(m_log->count(QStringLiteral("disconnect from server.")) <= loud + 1, qPrintable(text));
    QVERIFY2(m_log->countStartingWith(QStringLiteral("control channel: connection lost; next attempt in "))
                 <= LogRate::kLinesPerWindow,
             qPrintable(text));
    QVERIFY(m_log->countStartingWith(QStringLiteral("control channel: ")) > 0);
    // The loud connections' lines, and a few lines of each kind the rest may cause.
    const qint64 grown = logFileBytes() - before;
    QVERIFY2(grown <= 8192, qPrintable(QStringLiteral("%1 bytes for %2 connections:\n%3")
                                           .arg(grown)
                                           .arg(m_peer->connectTimes().size())
                                           .arg(text)));
}

// The delays double up to their cap and start over after a connection that stayed up; a run of
// equal failures is written when it starts and, with its count, when it ends.
void TestWifiControlPeer::backoffDelays()
{
    WifiReconnectBackoff backoff;
    QList<int> delays;
    for (int i = 0; i < 9; ++i)
        delays << backoff.failed(QStringLiteral("closed before the bind"));
    QCOMPARE(delays, (QList<int>{500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    QCOMPARE(m_log->countStartingWith(QStringLiteral("control channel: ")), 1);

    QCOMPARE(backoff.failed(QStringLiteral("no valid bind within 5000 ms")), 30000);
    QVERIFY(m_log->contains(QStringLiteral("control channel: closed before the bind, 9 times in a row.")));
    QVERIFY(m_log->contains(QStringLiteral("control channel: no valid bind within 5000 ms; next attempt in 30000 ms.")));

    backoff.succeeded();
    QVERIFY(!backoff.inRun());
    QCOMPARE(backoff.failed(QStringLiteral("connection lost")), 500);
    QCOMPARE(m_log->countStartingWith(QStringLiteral("control channel: ")), 4);
    // A run of one is not summed up.
    QVERIFY(!m_log->contains(QStringLiteral("control channel: no valid bind within 5000 ms, 1 times in a row.")));
}

QTEST_MAIN(TestWifiControlPeer)
#include "tst_wificontrolpeer.moc"
