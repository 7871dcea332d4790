// The network camera's control client against the simulated camera (in this process, on
// loopback), byte by byte: the start-up requests, the quality and size setters, the lamp cycle,
// full-size stills, the other-client broadcast and reconnection.

#include "camerasimcontrol.h"
#include "eventwait.h"
#include "service/iconfigureservice.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "logcapture.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

constexpr int kWaitMs = 30000;
// Requests go out at the next flush (every 50 ms) and reports come through the event loop: this
// long after, one that should not come would have come.
constexpr int kQuietWindowMs = 500;

// What the thread hands on to the camera manager, as the GUI thread receives it.
class Signals : public QObject
{
public:
    explicit Signals(IWifiRtspThread* thread)
    {
        connect(thread, &IWifiRtspThread::sgCaptureImage, this, [this](const QImage& image) {
            stills << image;
            stillTimes << clock.elapsed();
        });
        connect(thread, &IWifiRtspThread::sgChangeResolutionFromOtherApp, this, [this](const QSize& size) {
            sizes << size;
            // The value is already set when the signal comes.
            resolutionAtSignal << g_cameraResolution;
        });
        clock.start();
    }
    QList<QImage> stills;
    QList<qint64> stillTimes;
    QList<QSize> sizes;
    QList<QSize> resolutionAtSignal;
    QElapsedTimer clock;
};

const QByteArray kGetEncode = hex("06000bf1f40e");
const QByteArray kGetDefaultQuality = hex("08000bf4f40b");
const QByteArray kGetQuality = hex("08000bf3f40c");
const QByteArray kSetQuality = hex("07000bf2f40d");
const QByteArray kSetEncode = hex("05000bf0f40f");
const QByteArray kTakePicture = hex("09000bf5f40a");

} // namespace

class TestIWifiRtspControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpRequests_data();
    void startUpRequests();
    void bindFailure();
    void qualitySetters_data();
    void qualitySetters();
    void settersBeforeTheBlocksCome();
    void startUpFollowsCameraSize();
    void resolutionChange_data();
    void resolutionChange();
    void everyByteValueAccepted_data();
    void everyByteValueAccepted();
    void lampCycle();
    void stillWithReply_data();
    void stillWithReply();
    void stillTimeLimit_data();
    void stillTimeLimit();
    void incompleteStillAskedAgain();
    void broadcast_data();
    void broadcast();
    void repliesForOthersIgnored();
    void reconnect_data();
    void reconnect();

private:
    // A thread whose control channel is up with the start-up requests answered.
    void startChannel(bool waitReady = true);
    QList<QByteArray> requestBytes(int connection = 0) const;
    // Waits until a connection (0: any) has sent this many requests.
    bool waitRequests(int count, int connection = 0, int timeoutMs = 30000) const;
    QByteArray id() const { return m_id; }

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<CameraSimControl> m_sim;
    std::unique_ptr<IWifiRtspThread> m_thread;
    std::unique_ptr<Signals> m_signals;
    QByteArray m_id = hex("1234");
};

void TestIWifiRtspControl::init()
{
    m_log = std::make_unique<LogCapture>();
    m_sim = std::make_unique<CameraSimControl>();
    QVERIFY(m_sim->listen(QHostAddress::LocalHost, 0));
    m_sim->setPictureSize(QSize(800, 600));
    WifiProtocol::setControlPort(m_sim->serverPort());
    g_rtspUrl = QStringLiteral("rtsp://admin:admin@127.0.0.1/stream/main");
    g_cameraResolution = QSize(1920, 1080);
    m_id = hex("1234");
    m_thread = std::make_unique<IWifiRtspThread>();
    m_signals = std::make_unique<Signals>(m_thread.get());
}

void TestIWifiRtspControl::cleanup()
{
    m_signals.reset();
    m_thread.reset(); // drops the connection first
    m_sim.reset();
    m_log.reset();
    WifiProtocol::setControlPort(WifiProtocol::kControlPort);
}

void TestIWifiRtspControl::startChannel(bool waitReady)
{
    m_thread->initSocket();
    if (!waitReady)
        return;
    // Ready: the defaults and then the current values have come.
    QTRY_VERIFY_WITH_TIMEOUT(m_log->countStartingWith(QStringLiteral("获取摄像头当前参数: ")) == 1, 30000);
}

QList<QByteArray> TestIWifiRtspControl::requestBytes(int connection) const
{
    QList<QByteArray> list;
    for (const CameraSimEvent& e : m_sim->requests()) {
        if (connection == 0 || e.connection == connection)
            list << e.bytes;
    }
    return list;
}

bool TestIWifiRtspControl::waitRequests(int count, int connection, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return requestBytes(connection).size() >= count; }, timeoutMs);
}

// After the bind: the encoding and the defaults are asked for, then the current values; every
// request carries the id the camera gave.
void TestIWifiRtspControl::startUpRequests_data()
{
    QTest::addColumn<QByteArray>("clientId");
    QTest::newRow("id 12 34") << hex("1234");
    QTest::newRow("id a0 0f") << hex("a00f");
}

void TestIWifiRtspControl::startUpRequests()
{
    QFETCH(QByteArray, clientId);
    m_sim->setFirstClientId(clientId);
    m_sim->setDefaultQuality(hex("8182834401515200"));
    m_sim->setQuality(hex("1020304005606100"));
    startChannel();

    QCOMPARE(requestBytes(), (QList<QByteArray>{clientId + kGetEncode, clientId + kGetDefaultQuality,
                                                clientId + kGetQuality}));
    QVERIFY(m_log->contains("bind port success: " + QString::fromLatin1(clientId.toHex())));

    const CameraParameterData p = m_thread->getCameraParameter();
    QCOMPARE(p.brightness.defaultValue, QVariant(0x81));
    QCOMPARE(p.saturation.defaultValue, QVariant(0x82));
    QCOMPARE(p.contrast.defaultValue, QVariant(0x83));
    QCOMPARE(p.exposure.defaultValue, QVariant(0x51));
    QCOMPARE(p.focus.defaultValue, QVariant(0x52));
    QCOMPARE(p.brightness.currentValue, QVariant(0x10));
    QCOMPARE(p.saturation.currentValue, QVariant(0x20));
    QCOMPARE(p.contrast.currentValue, QVariant(0x30));
    QCOMPARE(p.exposure.currentValue, QVariant(0x60));
    QCOMPARE(p.focus.currentValue, QVariant(0x61));
    QCOMPARE(p.contrast.maximum, QVariant(100)); // the ranges stay the camera's fixed ones
    QCOMPARE(m_thread->getContrast(), QVariant(0x30));

    // A third quality reply (here an answer to a direct request) changes nothing.
    m_sim->setQuality(hex("0101010101010101"));
    m_thread->Unpacket(clientId + hex("080000") + m_sim->quality());
    QCOMPARE(m_thread->getCameraParameter().contrast.currentValue, QVariant(0x30));
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return requestBytes().size() != 3; }));
}

void TestIWifiRtspControl::bindFailure()
{
    CameraSimMisbehaviour m;
    m.bindFail = true;
    m_sim->setMisbehaviour(m);
    startChannel(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("bind port error.")), 30000);
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return !requestBytes().isEmpty(); }));
    QVERIFY(!m_log->contains(QStringLiteral("bind port success: ")));
}

// Each setter sends the whole quality block (the camera's defaults) with its own byte changed.
void TestIWifiRtspControl::qualitySetters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("request"); // after the client id; empty: nothing is sent
    QTest::addColumn<QString>("logLine");
    // The camera's defaults: 80 80 80 40 01 50 50 00.
    QTest::newRow("contrast") << "contrast" << 200 << (kSetQuality + hex("8080c84001505000")) << "";
    QTest::newRow("saturation") << "saturation" << 0 << (kSetQuality + hex("8000804001505000")) << "";
    QTest::newRow("brightness") << "brightness" << 255 << (kSetQuality + hex("ff80804001505000")) << "";
    QTest::newRow("focus") << "focus" << 33 << (kSetQuality + hex("8080804001502100")) << "focus--> 33";
    QTest::newRow("exposure") << "exposure" << 7 << (kSetQuality + hex("8080804001075000")) << "exposure--> 7";
    QTest::newRow("autofocus") << "focus" << -999 << hex("010002f3fd0c") << "";
    QTest::newRow("automatic exposure: none") << "exposure" << -999 << QByteArray() << "";
    // One byte on the wire, whatever the caller passes.
    QTest::newRow("contrast above a byte") << "contrast" << 300 << (kSetQuality + hex("8080ff4001505000")) << "";
    QTest::newRow("brightness below zero") << "brightness" << -5 << (kSetQuality + hex("0080804001505000")) << "";
}

void TestIWifiRtspControl::qualitySetters()
{
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(QByteArray, request);
    QFETCH(QString, logLine);
    startChannel();
    const int before = requestBytes().size();

    if (setter == "contrast")
        m_thread->setContrast(value);
    else if (setter == "saturation")
        m_thread->setSaturation(value);
    else if (setter == "brightness")
        m_thread->setBrightness(value);
    else if (setter == "focus")
        m_thread->setAutoFocusFlag(value);
    else
        m_thread->setAutoExposureFlag(value);
    // A marker behind it shows what went out in between.
    m_thread->setAutoFocusFlag(-999);
    const int sent = before + (request.isEmpty() ? 1 : 2);
    QVERIFY(waitRequests(sent));
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return requestBytes().size() != sent; }));

    QList<QByteArray> expected;
    if (!request.isEmpty())
        expected << id() + request;
    expected << id() + hex("010002f3fd0c");
    QCOMPARE(requestBytes().mid(before), expected);
    if (request.startsWith(kSetQuality))
        QCOMPARE(m_sim->quality(), request.mid(6));
    if (!logLine.isEmpty())
        QVERIFY2(m_log->contains(logLine), qPrintable(m_log->lines().join('\n')));
}

// Values set after the bind but before the camera's blocks came are kept and sent once the
// blocks are there, as whole blocks; the current values read afterwards keep them.
void TestIWifiRtspControl::settersBeforeTheBlocksCome()
{
    CameraSimMisbehaviour m;
    m.coalesceMs = 600; // the replies come late, in one piece
    m_sim->setMisbehaviour(m);
    m_thread->setResolution(QSizeF(1920, 1080)); // the stored size, before the connection
    startChannel(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_log->countStartingWith(QStringLiteral("bind port success: ")) == 1, 30000);

    // As the camera manager does it: the setting first, then the thread.
    g_cameraResolution = QSize(1280, 720);
    m_thread->setResolution(QSizeF(1280, 720));
    m_thread->setContrast(200);
    m_thread->setAutoFocusFlag(17);
    QVERIFY(waitRequests(5));
    QTRY_VERIFY_WITH_TIMEOUT(m_log->countStartingWith(QStringLiteral("获取摄像头当前参数: ")) == 1, 30000);
    QCOMPARE(requestBytes(), (QList<QByteArray>{id() + kGetEncode, id() + kGetDefaultQuality,
                                                id() + kSetEncode + hex("023c1e05ffffffff"),
                                                id() + kSetQuality + hex("8080c84001501100"),
                                                id() + kGetQuality}));
    QCOMPARE(m_sim->resolution(), QSize(1280, 720));
    QCOMPARE(m_sim->quality(), hex("8080c84001501100"));
    // Nothing more went out before the late replies had come: in the log, each block is sent
    // after the reply it builds on was read.
    const QStringList lines = m_log->lines();
    const auto firstLine = [&lines](const QString& part) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(part))
                return i;
        }
        return -1;
    };
    const int encodeCame = firstLine(QStringLiteral("RateCtrl: "));
    const int defaultsCame = firstLine(QStringLiteral("brightness: "));
    const int encodeSent = firstLine(QString::fromLatin1((id() + kSetEncode).toHex()));
    const int qualitySent = firstLine(QString::fromLatin1((id() + kSetQuality).toHex()));
    QVERIFY2(encodeCame >= 0 && encodeSent > encodeCame, qPrintable(lines.join('\n')));
    QVERIFY2(defaultsCame >= 0 && qualitySent > defaultsCame, qPrintable(lines.join('\n')));

    // The size asked for wins over the one the camera had: no change is reported.
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] {
        return g_cameraResolution != QSize(1280, 720) || !m_signals->sizes.isEmpty();
    }));
    const CameraParameterData p = m_thread->getCameraParameter();
    QCOMPARE(p.contrast.currentValue, QVariant(200));
    QCOMPARE(p.focus.currentValue, QVariant(17));
    QCOMPARE(p.brightness.currentValue, QVariant(0x80));
    QCOMPARE(p.exposure.currentValue, QVariant(0x50));
    QCOMPARE(p.contrast.defaultValue, QVariant(0x80));
}

// The camera's own size wins at start: the stored one only fills the template.
void TestIWifiRtspControl::startUpFollowsCameraSize()
{
    m_sim->setEncode(hex("023c1e0a00200000")); // 3264 x 2448
    m_thread->setResolution(QSizeF(1920, 1080));
    startChannel();
    QTRY_COMPARE(m_signals->sizes, QList<QSize>{QSize(3264, 2448)});
    QCOMPARE(m_signals->resolutionAtSignal, QList<QSize>{QSize(3264, 2448)});
    QCOMPARE(g_cameraResolution, QSize(3264, 2448));
    QVERIFY(m_log->countStartingWith(QStringLiteral("start app sync resolution: ")) == 1);
    QCOMPARE(requestBytes().size(), 3); // no SetEncode
    QCOMPARE(m_sim->resolution(), QSize(3264, 2448));

    // The template holds the size asked for before the connection.
    m_sim->clearEvents();
    m_thread->setResolution(QSizeF(640, 480));
    QVERIFY(waitRequests(1));
    QCOMPARE(requestBytes().first(), id() + kSetEncode + hex("023c1e02ffffffff"));
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return m_signals->sizes.size() != 1; }));
}

void TestIWifiRtspControl::resolutionChange_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QByteArray>("resIndex");
    QTest::addColumn<QSize>("cameraSize");
    QTest::newRow("3264 x 2448") << QVariant(QSizeF(3264, 2448)) << hex("0a") << QSize(3264, 2448);
    QTest::newRow("QSize 1280 x 720") << QVariant(QSize(1280, 720)) << hex("05") << QSize(1280, 720);
    QTest::newRow("1024 x 600, not in the table") << QVariant(QSizeF(1024, 600)) << hex("00") << QSize(320, 240);
}

void TestIWifiRtspControl::resolutionChange()
{
    QFETCH(QVariant, size);
    QFETCH(QByteArray, resIndex);
    QFETCH(QSize, cameraSize);
    m_sim->setEncode(hex("07221e0800200000"));
    startChannel();

    m_thread->setResolution(size);
    QVERIFY(waitRequests(4));
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return requestBytes().size() != 4; }));
    // RateCtrl and IDR as the camera reported them, 30 frames a second, the bit rate kept.
    QCOMPARE(requestBytes().mid(3), QList<QByteArray>{id() + kSetEncode + hex("07221e") + resIndex + hex("ffffffff")});
    QCOMPARE(m_sim->resolution(), cameraSize);
    QCOMPARE(m_sim->encode().mid(4), hex("00200000"));
    QCOMPARE(m_thread->getResolution().toSizeF(), size.toSizeF());
    // The setting is the camera manager's business.
    QCOMPARE(g_cameraResolution, QSize(1920, 1080));
    QVERIFY(m_signals->sizes.isEmpty());
}

// Any reserve byte and any ResIndex a camera reports: the blocks are taken, an unknown index
// reads as 320 x 240, and the changes reach the camera with the camera's own bytes in them.
void TestIWifiRtspControl::everyByteValueAccepted_data()
{
    QTest::addColumn<QByteArray>("reserve");
    QTest::addColumn<QByteArray>("resIndex");
    QTest::addColumn<QSize>("startSize");
    const QList<QByteArray> reserves{hex("00"), hex("47"), hex("ff")};
    const QList<QPair<QByteArray, QSize>> indexes{
        {hex("08"), QSize(1920, 1080)}, {hex("0b"), QSize(320, 240)}, {hex("ff"), QSize(320, 240)}};
    for (const QByteArray& reserve : reserves) {
        for (const auto& index : indexes) {
            QTest::addRow("reserve %s, ResIndex %s", reserve.toHex().constData(), index.first.toHex().constData())
                << reserve << index.first << index.second;
        }
    }
}

void TestIWifiRtspControl::everyByteValueAccepted()
{
    QFETCH(QByteArray, reserve);
    QFETCH(QByteArray, resIndex);
    QFETCH(QSize, startSize);
    m_sim->setEncode(hex("07221e") + resIndex + hex("00200000"));
    m_sim->setDefaultQuality(hex("80808040015050") + reserve);
    m_sim->setQuality(hex("10203040056061") + reserve);
    startChannel();
    QCOMPARE(m_thread->getCameraParameter().contrast.currentValue, QVariant(0x30));
    QTRY_COMPARE(g_cameraResolution, startSize);

    m_thread->setContrast(200);
    m_thread->setResolution(QSizeF(640, 480));
    QVERIFY(waitRequests(5));
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{id() + kSetQuality + hex("8080c840015050") + reserve,
                                                       id() + kSetEncode + hex("07221e02ffffffff")}));
    QCOMPARE(m_sim->resolution(), QSize(640, 480));
}

void TestIWifiRtspControl::lampCycle()
{
    startChannel();
    const QByteArray top = id() + hex("020002f9fd06");
    const QByteArray wall = id() + hex("030002fafd05");
    const QList<int> steps{1, 2, 3, 4, 0};
    const QList<QPair<int, int>> lamps{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 0}};
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(m_thread->switchLamp(), steps[i]);
        QTRY_COMPARE(m_sim->topLamp(), lamps[i].first);
        QTRY_COMPARE(m_sim->wallLamp(), lamps[i].second);
    }
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{top + hex("01"), wall + hex("01"), wall + hex("02"),
                                                       wall + hex("03"), top + hex("00"), wall + hex("00")}));
    QTRY_VERIFY(m_log->contains(QStringLiteral("top lamp state: 00")));
    QVERIFY(m_log->contains(QStringLiteral("wall lamp state: 00")));
}

// The JPEG comes in the same write as its reply, as it does on a LAN; the still is handed on
// at once, with its effect, at the camera's full size.
void TestIWifiRtspControl::stillWithReply_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("normal") << int(ImageNormal) << QImage::Format_RGB32;
    QTest::newRow("gray") << int(ImageGray) << QImage::Format_Indexed8;
    QTest::newRow("black and white") << int(ImageBlackWhite) << QImage::Format_Indexed8;
}

void TestIWifiRtspControl::stillWithReply()
{
    QFETCH(int, type);
    QFETCH(QImage::Format, format);
    m_sim->setPictureSize(QSize(1600, 1200));
    startChannel();

    m_signals->clock.restart();
    QVERIFY(m_thread->setCaptureFalg(ImageType(type)));
    QVERIFY(!m_thread->setCaptureFalg(ImageNormal)); // one at a time
    QVERIFY(m_log->contains(QStringLiteral("上次拍照还未结束，不处理。。。")));
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->stills.size(), 1, 30000);
    // Well before the 4 s the picture read would wait for bytes that already came.
    QVERIFY2(m_signals->stillTimes.first() < 3500, qPrintable(QString::number(m_signals->stillTimes.first())));

    const QImage still = m_signals->stills.first();
    QCOMPARE(still.size(), QSize(1600, 1200));
    QCOMPARE(still.format(), format);
    // The simulated sheet is light (left of its ruled lines), the desk dark in the corner.
    QVERIFY(qGray(still.pixel(275, 600)) > 180);
    QVERIFY(qGray(still.pixel(5, 5)) < 80);
    QCOMPARE(requestBytes().mid(3), QList<QByteArray>{id() + kTakePicture});
    QVERIFY(m_log->contains(QStringLiteral("tcp socket take image request.")));
    QVERIFY(m_log->countStartingWith(QStringLiteral("picture state: 00")) == 1);

    // The next still is taken; no null still follows when the time limit would have passed.
    QVERIFY(m_thread->setCaptureFalg(ImageType(type)));
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->stills.size(), 2, 30000);
    QVERIFY(!m_signals->stills.last().isNull());
}

// No picture in time: a null still at the time limit; a picture that comes later still follows.
void TestIWifiRtspControl::stillTimeLimit_data()
{
    QTest::addColumn<bool>("late");
    QTest::newRow("never comes") << false;
    QTest::newRow("comes after the limit") << true;
}

void TestIWifiRtspControl::stillTimeLimit()
{
    QFETCH(bool, late);
    CameraSimMisbehaviour m;
    if (late)
        m.pictureDelayMs = 2500;
    else
        m.silentCommands = {CmdTakePicture};
    m_sim->setMisbehaviour(m);
    QCOMPARE(m_thread->captureTimeLimit(), 10000);
    m_thread->setCaptureTimeLimit(1500);
    startChannel();

    m_signals->clock.restart();
    QVERIFY(m_thread->setCaptureFalg(ImageNormal));
    QVERIFY(!m_thread->setCaptureFalg(ImageNormal)); // pending until the picture or the limit
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->stills.size(), 1, kWaitMs);
    QVERIFY(m_signals->stills.first().isNull());
    QVERIFY2(m_signals->stillTimes.first() >= 1450, qPrintable(QString::number(m_signals->stillTimes.first())));
    QVERIFY(m_log->contains(QStringLiteral("10秒定时器----------------> true")));
    QVERIFY(m_log->contains(QStringLiteral("一次拍照失败，提示! false")));

    if (late) {
        QTRY_COMPARE_WITH_TIMEOUT(m_signals->stills.size(), 2, kWaitMs);
        QCOMPARE(m_signals->stills.last().size(), QSize(800, 600));
    }
    // The next request is taken again.
    QVERIFY(m_thread->setCaptureFalg(ImageNormal));
    QVERIFY(waitRequests(5));
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{id() + kTakePicture, id() + kTakePicture}));
}

// A picture whose bytes stop short is asked for again while the still is pending.
void TestIWifiRtspControl::incompleteStillAskedAgain()
{
    CameraSimMisbehaviour m;
    m.pictureAnnounce = 1000000; // more than the JPEG holds
    m_sim->setMisbehaviour(m);
    // Only the first picture stops short.
    connect(m_sim.get(), &CameraSimControl::eventAdded, this, [this](const CameraSimEvent& e) {
        if (e.kind == CameraSimEvent::Request && e.command == CmdTakePicture)
            m_sim->setMisbehaviour(CameraSimMisbehaviour());
    });
    startChannel();

    QVERIFY(m_thread->setCaptureFalg(ImageNormal));
    QVERIFY(waitRequests(4));
    // The picture read gives up after 4 s of silence.
    QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("拍照超时：TCP接收数据包不全，重新发送拍照命令!")), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->stills.size(), 1, kWaitMs);
    QCOMPARE(m_signals->stills.first().size(), QSize(800, 600));
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{id() + kTakePicture, id() + kTakePicture}));
}

// Another client changed the size: the setting follows and the change is reported once; the
// template keeps what this client read.
void TestIWifiRtspControl::broadcast_data()
{
    QTest::addColumn<QByteArray>("encode");
    QTest::addColumn<QSize>("expected"); // invalid: ignored
    QTest::newRow("800 x 600") << hex("053c1e0300200000") << QSize(800, 600);
    QTest::newRow("the size already set") << hex("053c1e0800200000") << QSize();
    QTest::newRow("index outside the table") << hex("053c1e0b00200000") << QSize(320, 240);
    QTest::newRow("index ff") << hex("053c1eff00200000") << QSize(320, 240);
}

void TestIWifiRtspControl::broadcast()
{
    QFETCH(QByteArray, encode);
    QFETCH(QSize, expected);
    startChannel();
    // The camera's 1920 x 1080 is the setting already.
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return !m_signals->sizes.isEmpty(); }));

    m_sim->setEncode(encode);
    m_sim->broadcastEncode();
    if (expected.isValid()) {
        QTRY_COMPARE(m_signals->sizes, QList<QSize>{expected});
        QCOMPARE(m_signals->resolutionAtSignal, QList<QSize>{expected});
        QVERIFY(m_log->contains(QStringLiteral("other app chaneg resolution:  QSize(1920, 1080) QSize(%1, %2)")
                                    .arg(expected.width())
                                    .arg(expected.height())));
    } else {
        QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return !m_signals->sizes.isEmpty(); }));
    }
    QCOMPARE(g_cameraResolution, expected.isValid() ? expected : QSize(1920, 1080));

    m_thread->setResolution(QSizeF(640, 480));
    QVERIFY(waitRequests(4));
    QCOMPARE(requestBytes().at(3), id() + kSetEncode + hex("023c1e02ffffffff"));
}

void TestIWifiRtspControl::repliesForOthersIgnored()
{
    startChannel();
    const CameraParameterData before = m_thread->getCameraParameter();
    m_thread->Unpacket(hex("4321080000") + hex("0101010101010101"));
    m_thread->Unpacket(id() + hex("0b0000"));
    m_thread->Unpacket(id() + hex("100000") + hex("023c1e0300200000")); // the broadcast index with our id
    QVERIFY(m_log->contains(QStringLiteral("invalid tcp packet. clientid: 4321 43210800000101010101010101")));
    QVERIFY(m_log->contains("invalid tcp packet. cmdindex: 0b00 " + QString::fromLatin1((id() + hex("0b0000")).toHex())));
    QVERIFY(m_log->countStartingWith(QStringLiteral("invalid tcp packet. cmdindex: 1000 ")) == 1);
    QCOMPARE(m_thread->getCameraParameter().contrast.currentValue, before.contrast.currentValue);
    QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return !m_signals->sizes.isEmpty(); }));
}

// The camera closes the connection: a new one, a new bind with a new id. A pending still is
// asked for alone on it; otherwise the encoding is read again, but not the blocks.
void TestIWifiRtspControl::reconnect_data()
{
    QTest::addColumn<bool>("stillPending");
    QTest::newRow("still pending") << true;
    QTest::newRow("nothing pending") << false;
}

void TestIWifiRtspControl::reconnect()
{
    QFETCH(bool, stillPending);
    m_thread->setCaptureTimeLimit(8000);
    startChannel();
    const CameraParameterData before = m_thread->getCameraParameter();

    if (stillPending) {
        // The camera drops the connection when the picture request arrives, without answering.
        connect(m_sim.get(), &CameraSimControl::eventAdded, this, [this](const CameraSimEvent& e) {
            if (e.kind == CameraSimEvent::Request && e.command == CmdTakePicture && e.connection == 1) {
                QMetaObject::invokeMethod(m_sim.get(), [this] {
                    m_sim->setMisbehaviour(CameraSimMisbehaviour());
                    m_sim->closeClients();
                }, Qt::QueuedConnection);
            }
        });
        CameraSimMisbehaviour m;
        m.silentCommands = {CmdTakePicture};
        m_sim->setMisbehaviour(m);
        QVERIFY(m_thread->setCaptureFalg(ImageGray));
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("disconnect from server.")), 30000);
    } else {
        m_sim->closeClients();
    }

    QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("bind port success: 1235")), 30000);
    const QByteArray newId = hex("1235");
    if (stillPending) {
        QTRY_COMPARE_WITH_TIMEOUT(m_signals->stills.size(), 1, 30000);
        QCOMPARE(m_signals->stills.first().format(), QImage::Format_Indexed8);
        QVERIFY(m_log->contains(QStringLiteral("拍照超时：重连成功，发送拍照命令!")));
        QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return requestBytes(2).size() != 1; }));
        QCOMPARE(requestBytes(2), QList<QByteArray>{newId + kTakePicture});
    } else {
        QVERIFY(waitRequests(2, 2));
        QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return requestBytes(2).size() != 2; }));
        QCOMPARE(requestBytes(2), (QList<QByteArray>{newId + kGetEncode, newId + kGetDefaultQuality}));
    }
    const CameraParameterData after = m_thread->getCameraParameter();
    QCOMPARE(after.contrast.currentValue, before.contrast.currentValue);
    QCOMPARE(after.contrast.defaultValue, before.contrast.defaultValue);

    // The new id on every request, with the block read on the first connection.
    const int sent = requestBytes(2).size();
    m_thread->setContrast(1);
    QVERIFY(waitRequests(sent + 1, 2));
    QCOMPARE(requestBytes(2).last(), newId + kSetQuality + hex("8080014001505000"));
    QCOMPARE(m_log->countStartingWith(QStringLiteral("bind port success: ")), 2);
    QTRY_COMPARE(m_sim->clientCount(), 1);
}

QTEST_MAIN(TestIWifiRtspControl)
#include "tst_iwifirtspcontrol.moc"
