// The simulated camera's control side: as a program (options, lifetime, misbehaviour) and in
// this process (its camera state, the broadcast, the request log), each time through a raw
// TCP client on loopback that checks the bytes.

#include "camerasimcontrol.h"
#include "eventwait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <signal.h>

Q_DECLARE_METATYPE(QList<int>)

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

const char* const kHeaders[11] = {"", "010002f3fd0c", "020002f9fd06", "030002fafd05", "04000af0f50f",
                                  "05000bf0f40f", "06000bf1f40e", "07000bf2f40d", "08000bf3f40c",
                                  "08000bf4f40b", "09000bf5f40a"};

QByteArray request(const QByteArray& id, int command, const QByteArray& payload = QByteArray())
{
    return id + QByteArray::fromHex(kHeaders[command]) + payload;
}

// A client that writes raw bytes and keeps every read as it came.
class RawClient
{
public:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(30000);
    }
    // Sends the hello and waits for the first message.
    QByteArray bind()
    {
        send(hex("ffffffff"));
        if (!waitFor(1))
            return QByteArray();
        return m_chunks.first();
    }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // Whether nothing more than `total` bytes came in all within `ms` (the peer runs in this
    // thread or another process).
    bool nothingMoreWithin(int ms, int total)
    {
        return EventWait::nothingWithin(ms, [&] {
            collect();
            return all().size() > total;
        });
    }
    bool waitFor(int chunks, int ms = 30000)
    {
        return QTest::qWaitFor([&] {
            collect();
            return m_chunks.size() >= chunks;
        }, ms);
    }
    bool waitForBytes(int bytes, int ms = 30000)
    {
        return QTest::qWaitFor([&] {
            collect();
            return all().size() >= bytes;
        }, ms);
    }
    QList<QByteArray> chunks() const { return m_chunks; }
    QList<qint64> times() const { return m_times; }
    QByteArray all() const
    {
        QByteArray a;
        for (const QByteArray& c : m_chunks)
            a += c;
        return a;
    }
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    void clear()
    {
        m_chunks.clear();
        m_times.clear();
    }

private:
    void collect()
    {
        if (m_socket.bytesAvailable() > 0) {
            m_chunks << m_socket.readAll();
            m_times << m_clock.elapsed();
        }
    }
    QTcpSocket m_socket;
    QList<QByteArray> m_chunks;
    QList<qint64> m_times;
    QElapsedTimer m_clock = [] { QElapsedTimer t; t.start(); return t; }();
};

// lumadesk-camerasim on free ports; stopped with SIGTERM.
class SimProcess
{
public:
    ~SimProcess() { stop(); }
    bool start(const QStringList& extra)
    {
        const QString program = qEnvironmentVariable("LUMADESK_BIN_DIR") + QStringLiteral("/lumadesk-camerasim");
        m_process.setProgram(program);
        // Free ports for both sides, so that tests can run side by side.
        m_process.setArguments(QStringList{QStringLiteral("--control-port"), QStringLiteral("0"),
                                           QStringLiteral("--rtsp-port"), QStringLiteral("0"),
                                           QStringLiteral("--lifetime"), QStringLiteral("60")} + extra);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression ready(QStringLiteral("control listening on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            m_process.waitForReadyRead(100);
            m_out += QString::fromLocal8Bit(m_process.readAllStandardOutput());
            const QRegularExpressionMatch m = ready.match(m_out);
            if (m.hasMatch()) {
                m_port = quint16(m.captured(1).toUInt());
                return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    QString output()
    {
        m_out += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        return m_out;
    }
    quint16 port() const { return m_port; }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_out;
    quint16 m_port = 0;
};

} // namespace

class TestCameraSim : public QObject
{
    Q_OBJECT

private slots:
    void programAnswersAndLogs();
    void programBadOptions_data();
    void programBadOptions();
    void programStops_data();
    void programStops();
    void programMisbehaves_data();
    void programMisbehaves();

    void state_data();
    void state();
    void broadcast();
    void pictureFollowsResIndex();
    void requestBeforeHelloClosed();
    void shortPayloadFramed();
};

void TestCameraSim::programAnswersAndLogs()
{
    SimProcess sim;
    QVERIFY(sim.start({}));
    RawClient client;
    QVERIFY(client.connectTo(sim.port()));
    QCOMPARE(client.bind(), hex("1234"));
    client.clear();
    client.send(request(hex("1234"), 6) + request(hex("1234"), 9));
    QVERIFY(client.waitForBytes(26));
    QCOMPARE(client.all(), hex("1234060000023c1e0800200000") + hex("12340800008080804001505000"));
    // One line per received request, with its bytes, for tests that check what a client sent.
    QTRY_VERIFY(sim.output().contains(QStringLiteral("request 1 cmd=6 id=1234 123406000bf1f40e")));
    QVERIFY(sim.output().contains(QStringLiteral("request 1 cmd=9 id=1234 123408000bf4f40b")));
    QVERIFY(sim.output().contains(QStringLiteral("hello 1")));
}

void TestCameraSim::programBadOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("port not a number") << QStringList{"--control-port", "abc"};
    QTest::newRow("port too large") << QStringList{"--rtsp-port", "70000"};
    QTest::newRow("host name as address") << QStringList{"--address", "localhost"};
    QTest::newRow("command 11") << QStringList{"--no-answer", "11"};
    QTest::newRow("client id of 3 digits") << QStringList{"--first-client-id", "123"};
    QTest::newRow("picture size") << QStringList{"--picture-size", "640"};
    QTest::newRow("unknown option") << QStringList{"--frobnicate"};
    QTest::newRow("stray argument") << QStringList{"extra"};
    QTest::newRow("ResIndex of three digits") << QStringList{"--res-index", "100"};
    QTest::newRow("reserve byte not hex") << QStringList{"--quality-reserve", "zz"};
    QTest::newRow("authentication method") << QStringList{"--auth", "ntlm"};
}

void TestCameraSim::programBadOptions()
{
    QFETCH(QStringList, args);
    QProcess p;
    p.start(qEnvironmentVariable("LUMADESK_BIN_DIR") + QStringLiteral("/lumadesk-camerasim"), args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().startsWith("lumadesk-camerasim: "));
}

// It stops by itself when its lifetime is over, and at once on SIGTERM.
void TestCameraSim::programStops_data()
{
    QTest::addColumn<bool>("byLifetime");
    QTest::newRow("lifetime") << true;
    QTest::newRow("SIGTERM") << false;
}

void TestCameraSim::programStops()
{
    QFETCH(bool, byLifetime);
    SimProcess sim;
    // A lifetime long enough for the bind below on a busy machine.
    QVERIFY(sim.start(byLifetime ? QStringList{"--lifetime", "3"} : QStringList{}));
    RawClient client;
    QVERIFY(client.connectTo(sim.port()));
    QCOMPARE(client.bind(), hex("1234"));
    QElapsedTimer t;
    t.start();
    if (!byLifetime)
        ::kill(pid_t(sim.process().processId()), SIGTERM);
    // Well before the minute it would otherwise run (and a busy machine may take its time).
    // (The bind ran the event loop: an end that came meanwhile is known already.)
    QVERIFY(sim.process().state() == QProcess::NotRunning || sim.process().waitForFinished(30000));
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process().exitCode(), 0);
    QVERIFY(sim.output().contains(byLifetime ? QStringLiteral("lifetime over") : QStringLiteral("stopping")));
    QTRY_VERIFY_WITH_TIMEOUT(client.closed(), 30000);
}

// Misbehaviour chosen on the command line, seen byte for byte by a raw client.
void TestCameraSim::programMisbehaves_data()
{
    QTest::addColumn<QStringList>("args");
    // Sent after the bind, each once the camera has taken the one before and its answer, if it
    // gave one at once, has come in.
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QByteArray>("expected"); // everything received, the first message included
    QTest::addColumn<int>("minChunks");
    QTest::addColumn<int>("maxChunks");
    QTest::addColumn<bool>("closed");

    const QByteArray id = hex("1234");
    QTest::newRow("as it should") << QStringList{} << QList<int>{1, 4} << id + hex("1234010000123404000000") << 3
                                  << 3 << false;
    QTest::newRow("failed bind") << QStringList{"--bind-fail"} << QList<int>{} << hex("ee0000") << 1 << 1 << false;
    QTest::newRow("no answer to the hello") << QStringList{"--no-answer", "hello"} << QList<int>{} << QByteArray()
                                            << 0 << 0 << false;
    QTest::newRow("no answer to 6 and 9") << QStringList{"--no-answer", "6,9"} << QList<int>{6, 9, 1}
                                          << id + hex("1234010000") << 2 << 2 << false;
    QTest::newRow("no answer at all") << QStringList{"--no-answer", "all"} << QList<int>{1, 4, 6, 10} << id << 1
                                      << 1 << false;
    QTest::newRow("closed at the second request") << QStringList{"--close-after", "2"} << QList<int>{1, 4, 6}
                                                  << id + hex("1234010000") << 2 << 2 << true;
    QTest::newRow("replies coalesced") << QStringList{"--coalesce", "300"} << QList<int>{1, 4}
                                       << id + hex("1234010000123404000000") << 2 << 2 << false;
    QTest::newRow("replies split") << QStringList{"--split", "2", "--split-delay", "15"} << QList<int>{6}
                                   << id + hex("1234060000023c1e0800200000") << 4 << 8 << false;
    QTest::newRow("first client id 0f0f") << QStringList{"--first-client-id", "0f0f"} << QList<int>{1}
                                          << hex("0f0f") + hex("0f0f010000") << 2 << 2 << false;
    QTest::newRow("reserve byte 47") << QStringList{"--quality-reserve", "47"} << QList<int>{8, 9}
                                     << id + hex("12340800009088784001646447") + hex("12340800008080804001505047")
                                     << 3 << 3 << false;
    QTest::newRow("ResIndex ff") << QStringList{"--res-index", "ff"} << QList<int>{6}
                                 << id + hex("1234060000023c1eff00200000") << 2 << 2 << false;
    QTest::newRow("picture size announced wrongly")
        << QStringList{"--picture-announce", "1000", "--picture-bytes", "0"} << QList<int>{10}
        << id + hex("1234090000e8030000") << 2 << 2 << false;
}

void TestCameraSim::programMisbehaves()
{
    QFETCH(QStringList, args);
    QFETCH(QList<int>, commands);
    QFETCH(QByteArray, expected);
    QFETCH(int, minChunks);
    QFETCH(int, maxChunks);
    QFETCH(bool, closed);

    SimProcess sim;
    QVERIFY(sim.start(args));
    RawClient client;
    QVERIFY(client.connectTo(sim.port()));
    client.send(hex("ffffffff"));
    // Generous waits: a loaded machine (sanitizers, parallel tests) answers late.
    if (expected.isEmpty())
        QVERIFY(client.nothingMoreWithin(3000, 0)); // no answer to the hello
    else
        QVERIFY(client.waitFor(1));
    const QByteArray id = client.all().size() == 2 ? client.all() : QByteArray();
    // The lines of the requests the camera has taken in, and whether it has closed the connection.
    const auto requestLines = [&sim] {
        static const QRegularExpression request(QStringLiteral("^(request|invalid-request) .*$"),
                                                QRegularExpression::MultilineOption);
        QStringList lines;
        for (auto it = request.globalMatch(sim.output()); it.hasNext();)
            lines << it.next().captured(0);
        return lines;
    };
    const auto closedByCamera = [&sim] {
        return sim.output().contains(QRegularExpression(QStringLiteral("^closed "), QRegularExpression::MultilineOption));
    };
    // Replies held back on purpose come later, together.
    const bool heldBack = args.contains(QStringLiteral("--coalesce"));
    for (int i = 0; i < commands.size(); ++i) {
        const int before = client.all().size();
        client.send(request(id, commands.at(i)));
        QVERIFY2(QTest::qWaitFor([&] { return requestLines().size() > i || closedByCamera(); }, 30000),
                 qPrintable(sim.output()));
        const QStringList lines = requestLines();
        const bool answered = lines.size() > i && lines.at(i).startsWith(QStringLiteral("request "))
            && !lines.at(i).endsWith(QStringLiteral(" unanswered"));
        if (answered && !heldBack && !closedByCamera())
            QVERIFY2(client.waitForBytes(before + 1), qPrintable(sim.output()));
    }
    QVERIFY(client.waitForBytes(expected.size()));
    QVERIFY(client.nothingMoreWithin(600, expected.size()));
    QCOMPARE(client.all().toHex(), expected.toHex());
    QVERIFY2(client.chunks().size() >= minChunks && client.chunks().size() <= maxChunks,
             qPrintable(QString::number(client.chunks().size())));
    if (closed)
        QTRY_VERIFY_WITH_TIMEOUT(client.closed(), 30000);
    QCOMPARE(client.closed(), closed);
}

// The camera state behind the replies: what is set is what is read back; a bad payload gets
// state 01 and changes nothing.
void TestCameraSim::state_data()
{
    QTest::addColumn<QByteArray>("set");      // request after the id
    QTest::addColumn<QByteArray>("setReply"); // reply after the id
    QTest::addColumn<int>("get");
    QTest::addColumn<QByteArray>("getReply");

    QTest::newRow("top lamp on") << hex("020002f9fd06") + hex("01") << hex("020000") << 4 << hex("04000001");
    QTest::newRow("top lamp 05 refused") << hex("020002f9fd06") + hex("05") << hex("020001") << 4
                                         << hex("04000000");
    QTest::newRow("wall lamp 04 refused") << hex("030002fafd05") + hex("04") << hex("030001") << 4
                                          << hex("04000000");
    QTest::newRow("quality") << hex("07000bf2f40d") + hex("1122334455667788") << hex("070000") << 8
                             << hex("080000") + hex("1122334455667788");
    QTest::newRow("quality does not touch the defaults") << hex("07000bf2f40d") + hex("1122334455667788")
                                                         << hex("070000") << 9
                                                         << hex("080000") + hex("8080804001505000");
    QTest::newRow("encoding with a bit rate") << hex("05000bf0f40f") + hex("01021e0200001000") << hex("050000")
                                              << 6 << hex("060000") + hex("01021e0200001000");
    QTest::newRow("encoding keeps the bit rate on ffffffff")
        << hex("05000bf0f40f") + hex("01021e09ffffffff") << hex("050000") << 6
        << hex("060000") + hex("01021e0900200000");
    QTest::newRow("ResIndex 0b refused") << hex("05000bf0f40f") + hex("01021e0bffffffff") << hex("050001") << 6
                                         << hex("060000") + hex("023c1e0800200000");
}

void TestCameraSim::state()
{
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, setReply);
    QFETCH(int, get);
    QFETCH(QByteArray, getReply);

    CameraSimControl sim;
    QVERIFY(sim.listen(QHostAddress::LocalHost, 0));
    RawClient client;
    QVERIFY(client.connectTo(sim.serverPort()));
    const QByteArray id = client.bind();
    QCOMPARE(id, hex("1234"));
    client.clear();
    client.send(id + set);
    QVERIFY(client.waitForBytes(2 + setReply.size()));
    QCOMPARE(client.all().toHex(), (id + setReply).toHex());
    client.clear();
    client.send(request(id, get));
    QVERIFY(client.waitForBytes(2 + getReply.size()));
    QCOMPARE(client.all().toHex(), (id + getReply).toHex());
}

// A change of the encoding goes to every other bound client as the broadcast; the stream side
// hears of a new picture size.
void TestCameraSim::broadcast()
{
    CameraSimControl sim;
    QVERIFY(sim.listen(QHostAddress::LocalHost, 0));
    QSignalSpy sizes(&sim, &CameraSimControl::resolutionChanged);
    RawClient a, b;
    QVERIFY(a.connectTo(sim.serverPort()));
    QVERIFY(b.connectTo(sim.serverPort()));
    const QByteArray idA = a.bind();
    const QByteArray idB = b.bind();
    QCOMPARE(idA, hex("1234"));
    QCOMPARE(idB, hex("1235"));
    a.clear();
    b.clear();

    a.send(request(idA, 5, hex("02031e0affffffff")));
    QVERIFY(a.waitForBytes(5));
    QVERIFY(b.waitForBytes(13));
    QVERIFY(a.nothingMoreWithin(300, 5)); // the broadcast goes to the others only
    QCOMPARE(a.all(), idA + hex("050000"));
    QCOMPARE(b.all(), hex("0f0f100000") + hex("02031e0a00200000"));
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first().first().toSize(), QSize(3264, 2448));

    // Setting the same size again is broadcast too, but is no new size for the stream.
    a.clear();
    b.clear();
    a.send(request(idA, 5, hex("02031e0affffffff")));
    QVERIFY(a.waitForBytes(5));
    QVERIFY(b.waitForBytes(13));
    QCOMPARE(sizes.size(), 1);

    a.clear();
    b.clear();
    sim.broadcastEncode();
    QVERIFY(a.waitForBytes(13));
    QVERIFY(b.waitForBytes(13));
    QCOMPARE(a.all(), b.all());
    QCOMPARE(a.all(), hex("0f0f100000") + hex("02031e0a00200000"));
}

// A still has the size of the current ResIndex and exactly the announced number of bytes.
void TestCameraSim::pictureFollowsResIndex()
{
    CameraSimControl sim;
    QVERIFY(sim.listen(QHostAddress::LocalHost, 0));
    RawClient client;
    QVERIFY(client.connectTo(sim.serverPort()));
    const QByteArray id = client.bind();
    client.clear();
    client.send(request(id, 5, hex("02031e02ffffffff")) + request(id, 10));
    QVERIFY(client.waitForBytes(5 + 9));
    const QByteArray all = client.all();
    QCOMPARE(all.left(5), id + hex("050000"));
    QCOMPARE(all.mid(5, 5), id + hex("090000"));
    const QByteArray sizeBytes = all.mid(10, 4);
    const quint32 size = quint8(sizeBytes[0]) | quint8(sizeBytes[1]) << 8 | quint8(sizeBytes[2]) << 16 |
                         quint32(quint8(sizeBytes[3])) << 24;
    QVERIFY(client.waitForBytes(14 + int(size)));
    QVERIFY(client.nothingMoreWithin(300, 14 + int(size)));
    QCOMPARE(client.all().size(), 14 + int(size));
    const QImage picture = QImage::fromData(client.all().mid(14), "JPG");
    QCOMPARE(picture.size(), QSize(640, 480));
}

// The hello must come first: anything else and the camera drops the connection.
void TestCameraSim::requestBeforeHelloClosed()
{
    CameraSimControl sim;
    QVERIFY(sim.listen(QHostAddress::LocalHost, 0));
    RawClient client;
    QVERIFY(client.connectTo(sim.serverPort()));
    client.send(request(hex("1234"), 6) + hex("ffffffff"));
    QTRY_VERIFY_WITH_TIMEOUT(client.closed(), 30000);
    // Whatever came before the end has been read with it.
    QVERIFY(client.nothingMoreWithin(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(sim.events().size() >= 3, 30000);
    const QList<CameraSimEvent> events = sim.events();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.at(1).kind, CameraSimEvent::BadHello);
    QCOMPARE(events.at(2).kind, CameraSimEvent::Disconnected);
}

// A request whose payload stops short (a block the client has not filled yet) ends where the
// next request begins, or after a pause; the log keeps every request's bytes as they came.
void TestCameraSim::shortPayloadFramed()
{
    CameraSimControl sim;
    QVERIFY(sim.listen(QHostAddress::LocalHost, 0));
    RawClient client;
    QVERIFY(client.connectTo(sim.serverPort()));
    const QByteArray id = client.bind();
    client.clear();
    const QByteArray shortEncode = request(id, 5, hex("08"));
    client.send(shortEncode + request(id, 4) + request(hex("4321"), 1) + request(id, 7, hex("40")));
    QVERIFY(client.waitForBytes(5 + 6 + 5 + 5));
    QCOMPARE(client.all().toHex(),
             (id + hex("050001") + id + hex("04000000") + id + hex("010000") + id + hex("070001")).toHex());

    const QList<CameraSimEvent> requests = sim.requests();
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests.at(0).bytes, shortEncode);
    QCOMPARE(requests.at(0).payload, hex("08"));
    QCOMPARE(requests.at(1).command, 4);
    QVERIFY(requests.at(1).idMatches);
    QCOMPARE(requests.at(2).command, 1);
    QVERIFY(!requests.at(2).idMatches);
    QCOMPARE(requests.at(3).payload, hex("40"));
}

QTEST_GUILESS_MAIN(TestCameraSim)
#include "tst_camerasim.moc"
