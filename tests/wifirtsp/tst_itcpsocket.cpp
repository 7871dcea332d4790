// The control socket thread against the simulated camera (in this process, on loopback) and
// against small raw peers where the fault needs one.

#include "camerasimcontrol.h"
#include "eventwait.h"
#include "ffmpeg/wifirtsp/itcpsocket.h"
#include "logcapture.h"
#include "refusedport.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QtTest>

#include <arpa/inet.h>
#include <memory>
#include <utility>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
const QByteArray kId = hex("1234");
constexpr int kWaitMs = 30000;
// A piece of a message that never completes is handed on after kIncompleteMessageMs: this long
// after the last bytes, anything still to come would have come.
constexpr int kLateMessageWindowMs = ITcpSocket::kIncompleteMessageMs + 500;

// Everything one ITcpSocket reports, recorded on its own thread. A picture reply is answered
// by reading the picture, as the camera clients do.
class Probe : public QObject
{
    Q_OBJECT
public:
    explicit Probe(ITcpSocket* socket) : m_socket(socket)
    {
        m_clock.start();
        connect(socket, &ITcpSocket::sgReceivePacket, this, &Probe::onPacket, Qt::DirectConnection);
        connect(socket, &ITcpSocket::sgDisconnect, this, [this] {
            QMutexLocker l(&m_mutex);
            ++m_disconnects;
        }, Qt::DirectConnection);
        connect(socket, &ITcpSocket::sgError, this, [this](const QString& text) {
            QMutexLocker l(&m_mutex);
            m_errors << text;
        }, Qt::DirectConnection);
    }

    QList<QByteArray> packets() const { QMutexLocker l(&m_mutex); return m_packets; }
    // When each packet came, in ms of now().
    QList<qint64> packetTimes() const { QMutexLocker l(&m_mutex); return m_packetTimes; }
    qint64 now() const { return m_clock.elapsed(); }
    // A picture reply came and its read has begun (the read runs until the picture is whole).
    bool readingPicture() const { QMutexLocker l(&m_mutex); return m_readingPicture; }
    QList<QImage> pictures() const { QMutexLocker l(&m_mutex); return m_pictures; }
    QList<qint64> pictureTimes() const { QMutexLocker l(&m_mutex); return m_pictureTimes; }
    int disconnects() const { QMutexLocker l(&m_mutex); return m_disconnects; }
    QStringList errors() const { QMutexLocker l(&m_mutex); return m_errors; }
    // Replies after the bind.
    QList<QByteArray> replies() const { return packets().mid(1); }

private:
    void onPacket(const QByteArray& bytes)
    {
        const bool picture = bytes.size() >= 9 && bytes.mid(2, 2) == hex("0900");
        {
            QMutexLocker l(&m_mutex);
            m_packets << bytes;
            m_packetTimes << m_clock.elapsed();
            m_readingPicture = picture;
        }
        if (picture) {
            QElapsedTimer t;
            t.start();
            const QImage image = m_socket->readImageData(int(WifiProtocol::pictureSize(bytes)));
            QMutexLocker l(&m_mutex);
            m_readingPicture = false;
            m_pictures << image;
            m_pictureTimes << t.elapsed();
        }
    }

    ITcpSocket* m_socket;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    QList<QByteArray> m_packets;
    QList<qint64> m_packetTimes;
    bool m_readingPicture = false;
    QList<QImage> m_pictures;
    QList<qint64> m_pictureTimes;
    int m_disconnects = 0;
    QStringList m_errors;
};

// A listening socket whose accept queue is full: a further connection attempt hangs.
class HangingListener
{
public:
    HangingListener()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_listen, 0) != 0)
            return;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(m_filler, reinterpret_cast<sockaddr*>(&a), len) != 0)
            m_port = 0;
    }
    ~HangingListener()
    {
        if (m_filler >= 0)
            ::close(m_filler);
        if (m_listen >= 0)
            ::close(m_listen);
    }
    quint16 port() const { return m_port; }

private:
    int m_listen = -1;
    int m_filler = -1;
    quint16 m_port = 0;
};


} // namespace

class TestITcpSocket : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helloGoesFirst();
    void requestsAndReplies_data();
    void requestsAndReplies();
    void picture_data();
    void picture();
    void pictureShortTimesOut();
    void pictureSizeRefused_data();
    void pictureSizeRefused();
    void truncatedReplyHandedOn();
    void disconnectReportedOnceAndWritesRefused();
    void connectFailures_data();
    void connectFailures();
    void connectTimeout();
    void destroyIsPrompt_data();
    void destroyIsPrompt();
    void randomBytesFromThePeer();

private:
    std::unique_ptr<ITcpSocket> startSocket(quint16 port, const QString& address = QStringLiteral("127.0.0.1"));
    bool waitBound(Probe& probe);

    std::unique_ptr<CameraSimControl> m_sim;
    std::unique_ptr<LogCapture> m_log;
};

void TestITcpSocket::init()
{
    m_log = std::make_unique<LogCapture>();
    m_sim = std::make_unique<CameraSimControl>();
    QVERIFY(m_sim->listen(QHostAddress::LocalHost, 0));
    m_sim->setPictureSize(QSize(640, 480));
}

void TestITcpSocket::cleanup()
{
    m_sim.reset();
    m_log.reset();
}

std::unique_ptr<ITcpSocket> TestITcpSocket::startSocket(quint16 port, const QString& address)
{
    auto socket = std::make_unique<ITcpSocket>(address, int(port));
    return socket;
}

bool TestITcpSocket::waitBound(Probe& probe)
{
    return QTest::qWaitFor([&] { return !probe.packets().isEmpty(); }, 30000) && probe.packets().first() == kId;
}

// A message queued before the connection is up goes out behind the hello, so the bind works.
void TestITcpSocket::helloGoesFirst()
{
    auto socket = startSocket(m_sim->serverPort());
    Probe probe(socket.get());
    const QByteArray early = WifiProtocol::buildPacket(kId, CmdGetEncode);
    socket->sendMessage(early);
    socket->start(QThread::InheritPriority);

    QVERIFY(waitBound(probe));
    QTRY_COMPARE(probe.replies().size(), 1);
    QCOMPARE(probe.replies().first(), kId + hex("060000") + m_sim->encode());

    const QList<CameraSimEvent> events = m_sim->events();
    QVERIFY(events.size() >= 4);
    QCOMPARE(events.at(0).kind, CameraSimEvent::Connected);
    QCOMPARE(events.at(1).kind, CameraSimEvent::Hello);
    QCOMPARE(events.at(2).kind, CameraSimEvent::Bound);
    QCOMPARE(events.at(3).kind, CameraSimEvent::Request);
    QCOMPARE(events.at(3).bytes, early);
    QVERIFY(m_log->contains(QStringLiteral("connect tcp server successful!")));
    QVERIFY(m_log->contains(QStringLiteral("true socket send data len:4 ffffffff")));
}

// Every request reaches the camera byte for byte and in order; every reply comes back as one
// message, however the camera's writes were cut or joined on the way.
void TestITcpSocket::requestsAndReplies_data()
{
    QTest::addColumn<int>("coalesceMs");
    QTest::addColumn<int>("splitBytes");
    QTest::newRow("one write per reply") << 0 << 0;
    QTest::newRow("replies coalesced") << 150 << 0;
    QTest::newRow("replies split in 3-byte pieces") << 0 << 3;
    QTest::newRow("replies split byte by byte") << 0 << 1;
    QTest::newRow("coalesced, then split in 7-byte pieces") << 120 << 7;
}

void TestITcpSocket::requestsAndReplies()
{
    QFETCH(int, coalesceMs);
    QFETCH(int, splitBytes);
    CameraSimMisbehaviour m;
    m.coalesceMs = coalesceMs;
    m.splitBytes = splitBytes;
    m.splitDelayMs = 2;
    m_sim->setMisbehaviour(m);

    auto socket = startSocket(m_sim->serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QVERIFY(waitBound(probe));

    const QByteArray encode = hex("02031e05ffffffff");
    const QByteArray quality = hex("0102030405060708");
    const QList<QByteArray> requests = {
        WifiProtocol::buildPacket(kId, CmdAutoFocus),
        WifiProtocol::buildPacket(kId, CmdTopLamp, hex("01")),
        WifiProtocol::buildPacket(kId, CmdWallLamp, hex("02")),
        WifiProtocol::buildPacket(kId, CmdGetLampState),
        WifiProtocol::buildPacket(kId, CmdSetEncode, encode),
        WifiProtocol::buildPacket(kId, CmdGetEncode),
        WifiProtocol::buildPacket(kId, CmdSetQuality, quality),
        WifiProtocol::buildPacket(kId, CmdGetQuality),
        WifiProtocol::buildPacket(kId, CmdGetDefaultQuality),
    };
    const QByteArray bitRate = m_sim->encode().mid(4);
    const QList<QByteArray> replies = {
        kId + hex("010000"),
        kId + hex("020000"),
        kId + hex("030000"),
        kId + hex("04000001"),
        kId + hex("050000"),
        kId + hex("060000") + encode.left(4) + bitRate, // FF FF FF FF keeps the bit rate
        kId + hex("070000"),
        kId + hex("080000") + quality,
        kId + hex("080000") + m_sim->defaultQuality(),
    };
    for (const QByteArray& r : requests)
        socket->sendMessage(r);

    QTRY_COMPARE_WITH_TIMEOUT(probe.replies().size(), replies.size(), kWaitMs);
    QCOMPARE(probe.replies(), replies);
    QList<QByteArray> received;
    for (const CameraSimEvent& e : m_sim->requests())
        received << e.bytes;
    QCOMPARE(received, requests);
    QCOMPARE(m_sim->topLamp(), 1);
    QCOMPARE(m_sim->wallLamp(), 2);
    QCOMPARE(m_sim->resolution(), QSize(1280, 720));
    // Nothing incomplete is left to be handed on later.
    QVERIFY(EventWait::nothingWithin(kLateMessageWindowMs,
                                     [&] { return probe.packets().size() != replies.size() + 1; }));
}

// The picture is read by its announced length, wherever its bytes came: with the reply, after
// it, in pieces; a reply behind the picture is not swallowed.
void TestITcpSocket::picture_data()
{
    QTest::addColumn<int>("pictureDelayMs");
    QTest::addColumn<int>("splitBytes");
    QTest::addColumn<int>("coalesceMs");
    QTest::addColumn<bool>("replyBehind");
    QTest::newRow("picture in the same write") << 0 << 0 << 0 << false;
    QTest::newRow("picture in a later write") << 300 << 0 << 0 << false;
    QTest::newRow("picture in pieces") << 0 << 1500 << 0 << false;
    QTest::newRow("reply behind the picture, one write") << 0 << 0 << 150 << true;
    QTest::newRow("reply behind the picture, pieces") << 0 << 999 << 150 << true;
}

void TestITcpSocket::picture()
{
    QFETCH(int, pictureDelayMs);
    QFETCH(int, splitBytes);
    QFETCH(int, coalesceMs);
    QFETCH(bool, replyBehind);
    CameraSimMisbehaviour m;
    m.pictureDelayMs = pictureDelayMs;
    m.splitBytes = splitBytes;
    m.splitDelayMs = 2;
    m.coalesceMs = coalesceMs;
    m_sim->setMisbehaviour(m);
    const QImage expected = QImage::fromData(m_sim->pictureBytes(), "JPG");
    QVERIFY(!expected.isNull());

    auto socket = startSocket(m_sim->serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QVERIFY(waitBound(probe));

    socket->sendMessage(WifiProtocol::buildPacket(kId, CmdTakePicture));
    if (replyBehind)
        socket->sendMessage(WifiProtocol::buildPacket(kId, CmdGetLampState));
    QTRY_COMPARE_WITH_TIMEOUT(probe.pictures().size(), 1, kWaitMs);
    const QImage picture = probe.pictures().first();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(640, 480));
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    // Ended by the count, not by the 4000 ms of silence.
    QVERIFY2(probe.pictureTimes().first() < ITcpSocket::kPictureSilenceMs,
             qPrintable(QString::number(probe.pictureTimes().first())));

    const quint32 jpegSize = quint32(m_sim->pictureBytes().size());
    QCOMPARE(probe.replies().first().left(5), kId + hex("090000"));
    QCOMPARE(WifiProtocol::pictureSize(probe.replies().first()), jpegSize);
    if (replyBehind) {
        QTRY_COMPARE_WITH_TIMEOUT(probe.replies().size(), 2, kWaitMs);
        QCOMPARE(probe.replies().at(1), kId + hex("04000000"));
    }
    const int expectedReplies = replyBehind ? 2 : 1;
    QVERIFY(EventWait::nothingWithin(kLateMessageWindowMs,
                                     [&] { return probe.replies().size() != expectedReplies; }));
}

// Picture bytes that never all come: after 4000 ms of silence the read gives up with a null
// picture, and the channel goes on.
void TestITcpSocket::pictureShortTimesOut()
{
    CameraSimMisbehaviour m;
    m.pictureBytes = 1000;
    m_sim->setMisbehaviour(m);

    auto socket = startSocket(m_sim->serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QVERIFY(waitBound(probe));
    socket->sendMessage(WifiProtocol::buildPacket(kId, CmdTakePicture));
    QTRY_COMPARE_WITH_TIMEOUT(probe.pictures().size(), 1, kWaitMs);
    QVERIFY(probe.pictures().first().isNull());
    QVERIFY(probe.pictureTimes().first() >= ITcpSocket::kPictureSilenceMs - 100);

    m_sim->setMisbehaviour(CameraSimMisbehaviour());
    socket->sendMessage(WifiProtocol::buildPacket(kId, CmdGetLampState));
    QTRY_COMPARE(probe.replies().size(), 2);
    QCOMPARE(probe.replies().last(), kId + hex("04000000"));
}

// An absurd announced size is refused at once; nothing of that size is allocated, and the
// channel recovers for the next reply.
void TestITcpSocket::pictureSizeRefused_data()
{
    QTest::addColumn<qint64>("announced");
    QTest::newRow("4 GiB - 1") << qint64(0xFFFFFFFF);
    QTest::newRow("2 GiB") << qint64(0x80000000);
    QTest::newRow("just above the cap") << qint64(WifiProtocol::kMaxPictureBytes) + 1;
}

void TestITcpSocket::pictureSizeRefused()
{
    QFETCH(qint64, announced);
    CameraSimMisbehaviour m;
    m.pictureAnnounce = announced;
    m_sim->setMisbehaviour(m);
    m_sim->setPictureSize(QSize(64, 48));

    auto socket = startSocket(m_sim->serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QVERIFY(waitBound(probe));
    socket->sendMessage(WifiProtocol::buildPacket(kId, CmdTakePicture));
    QTRY_COMPARE_WITH_TIMEOUT(probe.pictures().size(), 1, kWaitMs);
    QVERIFY(probe.pictures().first().isNull());
    // At once: not after the silence that ends a read.
    QVERIFY2(probe.pictureTimes().first() < ITcpSocket::kPictureSilenceMs / 2,
             qPrintable(QString::number(probe.pictureTimes().first())));

    // The picture's bytes, dropped or handed on as pieces, are all dealt with before the next
    // request: the channel stays quiet for longer than a piece is held.
    int seen = -1;
    QVERIFY(EventWait::settles(kLateMessageWindowMs, kWaitMs, [&] {
        const int now = probe.packets().size();
        return std::exchange(seen, now) == now;
    }));
    socket->sendMessage(WifiProtocol::buildPacket(kId, CmdGetLampState));
    QTRY_VERIFY(!probe.packets().isEmpty() && probe.packets().last() == kId + hex("04000000"));
}

// A reply whose end never comes is handed on as it stands after a pause (a short message),
// not held forever or glued to the next one.
void TestITcpSocket::truncatedReplyHandedOn()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto socket = startSocket(server.serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QTRY_VERIFY(server.hasPendingConnections());
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QTRY_COMPARE(peer->bytesAvailable(), qint64(4));
    QCOMPARE(peer->readAll(), hex("ffffffff"));

    peer->write(kId);
    peer->flush();
    QVERIFY(waitBound(probe));
    const qint64 writtenAt = probe.now();
    peer->write(hex("1234060000020304")); // an encoding reply cut short
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(probe.packets().size(), 2, kWaitMs);
    QCOMPARE(probe.packets().at(1), hex("1234060000020304"));
    // Held back while it may still be completed: handed on no sooner than the pause after its
    // bytes came, which was after they were written (a timer may fire 5 % early).
    const qint64 heldMs = probe.packetTimes().at(1) - writtenAt;
    QVERIFY2(heldMs >= ITcpSocket::kIncompleteMessageMs * 9 / 10, qPrintable(QString::number(heldMs)));

    peer->write(hex("1234010000"));
    peer->flush();
    QTRY_COMPARE(probe.packets().size(), 3);
    QCOMPARE(probe.packets().at(2), hex("1234010000"));
}

// The camera closes the connection: one sgDisconnect; later messages are dropped at each flush
// with the failed count in the log.
void TestITcpSocket::disconnectReportedOnceAndWritesRefused()
{
    auto socket = startSocket(m_sim->serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QVERIFY(waitBound(probe));

    m_sim->closeClients();
    QTRY_COMPARE(probe.disconnects(), 1);
    QVERIFY(m_log->contains(QStringLiteral("disconnect from server.")));

    socket->sendMessage(hex("123404000af0f50f"));
    socket->sendMessage(hex("123401000200"));
    QTRY_VERIFY(m_log->contains(QStringLiteral("false socket send data len:-1 123401000200")));
    QVERIFY(m_log->contains(QStringLiteral("false socket send data len:-1 123404000af0f50f")));
    socket->sendMessage(hex("123404000af0f50f"));
    QTRY_COMPARE(m_log->count(QStringLiteral("false socket send data len:-1 123404000af0f50f")), 2);
    // A few flushes more (one each kSendIntervalMs) report nothing again.
    QVERIFY(EventWait::nothingWithin(10 * ITcpSocket::kSendIntervalMs, [&] {
        return probe.disconnects() != 1 || m_log->count(QStringLiteral("disconnect from server.")) != 1;
    }));
    QVERIFY(socket->isRunning()); // the loop runs on until the owner deletes the object
}

void TestITcpSocket::connectFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("refusedPort");
    QTest::newRow("connection refused") << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("host name is not looked up") << QStringLiteral("localhost") << false;
    QTest::newRow("empty address") << QString() << false;
}

// A failed attempt logs "tcp connect server error: ", ends the thread, never reports a
// disconnection and sends nothing.
void TestITcpSocket::connectFailures()
{
    QFETCH(QString, address);
    QFETCH(bool, refusedPort);
    RefusedPort refused;
    const quint16 port = refusedPort ? refused.port() : m_sim->serverPort();
    auto socket = startSocket(port, address);
    Probe probe(socket.get());
    socket->sendMessage(hex("123406000bf1f40e"));
    socket->start(QThread::InheritPriority);
    QTRY_VERIFY_WITH_TIMEOUT(socket->isFinished(), kWaitMs);
    QCOMPARE(m_log->countStartingWith(QStringLiteral("tcp connect server error: ")), 1);
    QVERIFY(!m_log->contains(QStringLiteral("connect tcp server successful!")));
    QCOMPARE(probe.disconnects(), 0);
    if (refusedPort)
        QCOMPARE(probe.errors().size(), 1);
    QCOMPARE(m_sim->events().size(), 0);
    QCOMPARE(m_log->countStartingWith(QStringLiteral("true socket send")), 0);
}

void TestITcpSocket::connectTimeout()
{
    HangingListener hanging;
    QVERIFY(hanging.port() != 0);
    auto socket = startSocket(hanging.port());
    socket->setConnectTimeout(300);
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QTRY_VERIFY_WITH_TIMEOUT(socket->isFinished(), kWaitMs);
    QVERIFY(m_log->contains(QStringLiteral("tcp connect server error: Socket operation timed out")));
    QCOMPARE(probe.disconnects(), 0);
}

// Deleting the object never blocks its owner: while connecting, while connected, and while
// a picture read waits for bytes.
void TestITcpSocket::destroyIsPrompt_data()
{
    QTest::addColumn<QString>("stage");
    QTest::newRow("connecting") << QStringLiteral("connecting");
    QTest::newRow("connected") << QStringLiteral("connected");
    QTest::newRow("reading a picture") << QStringLiteral("picture");
}

void TestITcpSocket::destroyIsPrompt()
{
    QFETCH(QString, stage);
    HangingListener hanging;
    QVERIFY(hanging.port() != 0);
    if (stage == QLatin1String("picture")) {
        CameraSimMisbehaviour m;
        m.pictureBytes = 100;
        m_sim->setMisbehaviour(m);
    }
    const quint16 port = stage == QLatin1String("connecting") ? hanging.port() : m_sim->serverPort();
    auto socket = startSocket(port);
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    if (stage == QLatin1String("connecting")) {
        // The worker has begun; its attempt cannot succeed.
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("ip: 127.0.0.1 port: %1").arg(port)), kWaitMs);
        QVERIFY(!m_log->contains(QStringLiteral("connect tcp server successful!")));
    } else {
        QVERIFY(waitBound(probe));
    }
    if (stage == QLatin1String("picture")) {
        socket->sendMessage(WifiProtocol::buildPacket(kId, CmdTakePicture));
        QTRY_VERIFY_WITH_TIMEOUT(probe.readingPicture(), kWaitMs); // 100 of its bytes ever come
    }

    // Well short of what the waits it breaks off would last (the connection attempt's 30 s, a
    // picture's 4 s of silence).
    QElapsedTimer t;
    t.start();
    socket.reset();
    QVERIFY2(t.elapsed() < ITcpSocket::kPictureSilenceMs / 2, qPrintable(QString::number(t.elapsed())));
    if (stage != QLatin1String("connecting")) {
        QVERIFY(m_log->contains(QStringLiteral("socket thread exit.")));
        QTRY_COMPARE(m_sim->clientCount(), 0);
    }
}

// A peer that sends random runs of bytes (some shaped like replies, picture replies with random
// sizes among them) never crashes the thread; it stays up and is still deleted promptly.
void TestITcpSocket::randomBytesFromThePeer()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto socket = startSocket(server.serverPort());
    Probe probe(socket.get());
    socket->start(QThread::InheritPriority);
    QTRY_VERIFY(server.hasPendingConnections());
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());

    QRandomGenerator rng(424242);
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    while (clock.elapsed() < 1200) {
        QByteArray chunk;
        const int kind = int(rng.bounded(4));
        if (kind == 0) {
            chunk = kId + QByteArray(1, char(rng.bounded(1, 11))) + QByteArray(1, '\0') + char(rng.bounded(2));
        } else if (kind == 1) {
            quint32 size = rng.bounded(3) == 0 ? rng.generate() : rng.bounded(64u);
            chunk = kId + hex("090000");
            for (int i = 0; i < 4; ++i, size >>= 8)
                chunk += char(size & 0xFF);
        }
        const int noise = int(rng.bounded(kind >= 2 ? 64 : 8));
        for (int i = 0; i < noise; ++i)
            chunk += char(rng.bounded(256));
        peer->write(chunk);
        peer->flush();
        sent += chunk.size();
        // Gaps of random length between the writes, so that they come in reads of every size.
        QTest::qWait(int(rng.bounded(3)));
    }
    QVERIFY(sent > 1000);
    QTRY_VERIFY(probe.packets().size() > 10);
    QVERIFY(socket->isRunning());

    QElapsedTimer t;
    t.start();
    socket.reset();
    QVERIFY2(t.elapsed() < ITcpSocket::kPictureSilenceMs / 2, qPrintable(QString::number(t.elapsed())));
}

QTEST_GUILESS_MAIN(TestITcpSocket)
#include "tst_itcpsocket.moc"
