// The control-only network camera thread against the simulated camera (in this process, on
// loopback): the bytes after the bind, the setters and when they send, the size tables, the
// reply handling, stills with their effect, a failed bind, the reconnection back-off, a camera
// that is not there, a prompt end, and the camera manager's factory.

#include "camerasimcontrol.h"
#include "eventwait.h"
#include "icamera.h"
#include "service/settingsvalues.h"
#include "opencv/iopencvapi.h"
#include "ffmpeg/wifirtsp/iwifisocketthread.h"
#include "logcapture.h"
#include "refusedport.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

const QByteArray kAutoFocus = hex("010002f3fd0c");
const QByteArray kSetEncode = hex("05000bf0f40f");
const QByteArray kGetEncode = hex("06000bf1f40e");
const QByteArray kSetQuality = hex("07000bf2f40d");
const QByteArray kGetQuality = hex("08000bf3f40c");
const QByteArray kGetDefaultQuality = hex("08000bf4f40b");
const QByteArray kTakePicture = hex("09000bf5f40a");

// The simulated camera's blocks in these tests.
const QByteArray kCameraEncode = hex("023c1e0500200000");
const QByteArray kCameraDefaults = hex("8182834001515200");
const QByteArray kCameraCurrent = hex("1020304005606100");

// Queued messages go out at the next flush, one every ITcpSocket::kSendIntervalMs (50 ms): this
// long after, a request that should not go out would have gone.
constexpr int kRequestWindowMs = 500;

// What the thread reports, as the GUI thread receives it.
class Reports : public QObject
{
public:
    explicit Reports(IWifiSocketThread* thread)
    {
        connect(thread, &IWifiSocketThread::sgError, this, [this](int code) { errors << code; });
        connect(thread, &IWifiSocketThread::sgCaptureImage, this, [this](const QImage& image) { stills << image; });
    }
    QList<int> errors;
    QList<QImage> stills;
};

// Whether every pixel has red = green = blue.
bool isGrey(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                return false;
        }
    }
    return true;
}

} // namespace

class TestIWifiSocketThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpBytes_data();
    void startUpBytes();
    void settersBeforeTheReplies();
    void settersAfterTheBlocks_data();
    void settersAfterTheBlocks();
    void resolutionAndFocusRequests();
    void everyByteValueAccepted_data();
    void everyByteValueAccepted();
    void indexTables_data();
    void indexTables();
    void buildPacket_data();
    void buildPacket();
    void replyHandling_data();
    void replyHandling();
    void filterImage_data();
    void filterImage();
    void stills_data();
    void stills();
    void pictureAskedBeforeTheBind();
    void shortPicture();
    void bindFailure();
    void reconnectionBackOff();
    void noCamera();
    void destroyStarted();
    void factory();

private:
    void makeThread();
    // The defaults and then the current values have come.
    void waitReady();
    QList<QByteArray> requestBytes(int connection = 0) const;
    bool waitRequests(int count, int timeoutMs = 10000) const;
    int eventCount(CameraSimEvent::Kind kind) const;
    QString logText() const { return m_log->lines().join(QLatin1Char('\n')); }
    bool logHas(const QString& part) const
    {
        for (const QString& line : m_log->lines()) {
            if (line.contains(part))
                return true;
        }
        return false;
    }

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<CameraSimControl> m_sim;
    std::unique_ptr<IWifiSocketThread> m_thread;
    std::unique_ptr<Reports> m_reports;
    const QByteArray m_id = hex("1234");
};

void TestIWifiSocketThread::init()
{
    m_log = std::make_unique<LogCapture>();
    m_sim = std::make_unique<CameraSimControl>();
    QVERIFY(m_sim->listen(QHostAddress::LocalHost, 0));
    m_sim->setPictureSize(QSize(800, 600));
    m_sim->setEncode(kCameraEncode);
    m_sim->setDefaultQuality(kCameraDefaults);
    m_sim->setQuality(kCameraCurrent);
    WifiProtocol::setControlPort(m_sim->serverPort());
    g_rtspUrl = QStringLiteral("rtsp://admin:admin@127.0.0.1/stream/main");
}

void TestIWifiSocketThread::cleanup()
{
    m_reports.reset();
    m_thread.reset(); // drops the connection first
    m_sim.reset();
    m_log.reset();
    WifiProtocol::setControlPort(WifiProtocol::kControlPort);
}

void TestIWifiSocketThread::makeThread()
{
    // The simulated camera runs on this thread: it answers only once this test waits, so calls
    // made right after construction come before the bind.
    m_thread = std::make_unique<IWifiSocketThread>();
    m_reports = std::make_unique<Reports>(m_thread.get());
}

void TestIWifiSocketThread::waitReady()
{
    QTRY_VERIFY2_WITH_TIMEOUT(m_log->countStartingWith(QStringLiteral("获取摄像头当前参数: ")) == 1,
                              qPrintable(logText()), 10000);
}

QList<QByteArray> TestIWifiSocketThread::requestBytes(int connection) const
{
    QList<QByteArray> list;
    for (const CameraSimEvent& e : m_sim->requests()) {
        if (connection == 0 || e.connection == connection)
            list << e.bytes;
    }
    return list;
}

bool TestIWifiSocketThread::waitRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return requestBytes().size() >= count; }, timeoutMs);
}

int TestIWifiSocketThread::eventCount(CameraSimEvent::Kind kind) const
{
    int n = 0;
    for (const CameraSimEvent& e : m_sim->events())
        n += e.kind == kind ? 1 : 0;
    return n;
}

// After the hello and the bind: the encoding and the defaults, then the current values; the
// replies come one message each, also when the camera writes them in one piece.
void TestIWifiSocketThread::startUpBytes_data()
{
    QTest::addColumn<int>("coalesceMs");
    QTest::newRow("one write per reply") << 0;
    QTest::newRow("replies in one write") << 300;
}

void TestIWifiSocketThread::startUpBytes()
{
    QFETCH(int, coalesceMs);
    CameraSimMisbehaviour m;
    m.coalesceMs = coalesceMs;
    m_sim->setMisbehaviour(m);
    makeThread();
    waitReady();

    QStringList wire;
    for (const CameraSimEvent& e : m_sim->events()) {
        if (e.kind == CameraSimEvent::Hello)
            wire << QStringLiteral("hello");
        else if (e.kind == CameraSimEvent::Request || e.kind == CameraSimEvent::InvalidRequest)
            wire << QString::fromLatin1(e.bytes.toHex());
    }
    QCOMPARE(wire, (QStringList{"hello", QString::fromLatin1((m_id + kGetEncode).toHex()),
                                QString::fromLatin1((m_id + kGetDefaultQuality).toHex()),
                                QString::fromLatin1((m_id + kGetQuality).toHex())}));
    QVERIFY(logHas(QStringLiteral("bind port success: 1234")));

    const CameraParameterData p = m_thread->getCameraParameter();
    QCOMPARE(p.brightness.defaultValue, QVariant(0x81));
    QCOMPARE(p.saturation.defaultValue, QVariant(0x82));
    QCOMPARE(p.contrast.defaultValue, QVariant(0x83));
    QCOMPARE(p.brightness.currentValue, QVariant(0x10));
    QCOMPARE(p.saturation.currentValue, QVariant(0x20));
    QCOMPARE(p.contrast.currentValue, QVariant(0x30));
    QCOMPARE(p.contrast.minimum, QVariant(0));
    QCOMPARE(p.contrast.maximum, QVariant(100));
    QCOMPARE(p.exposure.maximum, QVariant(0.0));
    QCOMPARE(p.focus.currentValue, QVariant(0.0));
    QCOMPARE(m_thread->contrast(), QVariant(0x30));
    QCOMPARE(m_thread->saturation(), QVariant(0x20));
    QCOMPARE(m_thread->brightness(), QVariant(0x10));

    const QList<QSizeF> sizes = m_thread->getSupportResolution();
    QCOMPARE(sizes.size(), 11);
    QCOMPARE(sizes.first(), QSizeF(320, 240));
    QCOMPARE(sizes.at(8), QSizeF(1920, 1080));
    QCOMPARE(sizes.last(), QSizeF(3264, 2440));
    QVERIFY(m_thread->currentImage(ImageNormal).isNull());

    // A third quality reply changes nothing and asks for nothing.
    m_thread->Unpacket(m_id + hex("080000") + hex("0101010101010101"));
    QCOMPARE(m_thread->contrast(), QVariant(0x30));
    QVERIFY(EventWait::nothingWithin(kRequestWindowMs, [&] { return requestBytes().size() != 3; }));
}

// Before the bind a setter does nothing (the first size is kept all the same). After the bind
// but before the camera's blocks came, nothing goes out; the values go out as whole blocks once
// the blocks are there.
void TestIWifiSocketThread::settersBeforeTheReplies()
{
    CameraSimMisbehaviour m;
    m.silentCommands = {CmdGetEncode, CmdGetDefaultQuality}; // the blocks come from this test
    m_sim->setMisbehaviour(m);
    makeThread();

    m_thread->setContrast(50);
    m_thread->setResolution(QSize(1280, 720));
    QCOMPARE(m_thread->contrast(), QVariant(0.0));
    QCOMPARE(m_thread->resolution(), QVariant(QSize(1280, 720)));

    QVERIFY(waitRequests(2));
    m_thread->setContrast(70);
    m_thread->setBrightness(20);
    m_thread->setResolution(QSize(1920, 1080));
    QCOMPARE(m_thread->contrast(), QVariant(70));
    QCOMPARE(m_thread->resolution(), QVariant(QSize(1920, 1080)));
    QVERIFY(EventWait::nothingWithin(kRequestWindowMs, [&] { return requestBytes().size() != 2; }));
    QCOMPARE(requestBytes(), (QList<QByteArray>{m_id + kGetEncode, m_id + kGetDefaultQuality}));

    m_thread->Unpacket(m_id + hex("060000") + kCameraEncode);
    m_thread->Unpacket(m_id + hex("080000") + kCameraDefaults);
    QVERIFY(waitRequests(5));
    QCOMPARE(requestBytes().mid(2), (QList<QByteArray>{m_id + kSetEncode + hex("023c1e083d060000"),
                                                      m_id + kSetQuality + hex("1482464001515200"),
                                                      m_id + kGetQuality}));
    QCOMPARE(m_sim->resolution(), QSize(1920, 1080));
    QCOMPARE(m_sim->quality(), hex("1482464001515200"));

    // The current values the camera sends then do not overwrite what was set.
    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("brightness: 14 saturation: 82 contrast: 46")), 10000);
    const CameraParameterData p = m_thread->getCameraParameter();
    QCOMPARE(p.contrast.currentValue, QVariant(70));
    QCOMPARE(p.brightness.currentValue, QVariant(20));
    QCOMPARE(p.contrast.defaultValue, QVariant(0x83));
}

// Each setter sends the whole quality block (the camera's defaults as the block) with its own
// byte changed.
void TestIWifiSocketThread::settersAfterTheBlocks_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("stored");
    QTest::newRow("contrast") << "contrast" << 42 << hex("81822a4001515200") << 42;
    QTest::newRow("saturation") << "saturation" << 0 << hex("8100834001515200") << 0;
    QTest::newRow("brightness") << "brightness" << 100 << hex("6482834001515200") << 100;
    // One byte on the wire, whatever the caller passes.
    QTest::newRow("contrast above a byte") << "contrast" << 300 << hex("8182ff4001515200") << 255;
    QTest::newRow("brightness below zero") << "brightness" << -5 << hex("0082834001515200") << 0;
}

void TestIWifiSocketThread::settersAfterTheBlocks()
{
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(QByteArray, block);
    QFETCH(int, stored);
    makeThread();
    waitReady();

    QVariant now;
    if (setter == "contrast") {
        m_thread->setContrast(value);
        now = m_thread->contrast();
    } else if (setter == "saturation") {
        m_thread->setSaturation(value);
        now = m_thread->saturation();
    } else {
        m_thread->setBrightness(value);
        now = m_thread->brightness();
    }
    QCOMPARE(now, QVariant(stored));
    QVERIFY(waitRequests(4));
    QCOMPARE(requestBytes().at(3), m_id + kSetQuality + block);
    QCOMPARE(m_sim->quality(), block);
}

void TestIWifiSocketThread::resolutionAndFocusRequests()
{
    makeThread();
    waitReady();
    m_thread->setResolution(QSize(1920, 1080));
    m_thread->autoFocus();
    QVERIFY(waitRequests(5));
    // RateCtrl and IDR as the camera gave them, FrameRate 1E, ResIndex 08, the own bit rate.
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{m_id + kSetEncode + hex("023c1e083d060000"),
                                                      m_id + kAutoFocus}));
    QCOMPARE(m_sim->resolution(), QSize(1920, 1080));
    QCOMPARE(m_thread->resolution(), QVariant(QSize(1920, 1080)));
    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("autofocus state: 00")), 10000);
    QVERIFY(logHas(QStringLiteral("image encod state: 00")));
}

// Any reserve byte and any ResIndex a camera reports: the blocks are taken and go back to the
// camera with the camera's own bytes in them.
void TestIWifiSocketThread::everyByteValueAccepted_data()
{
    QTest::addColumn<QByteArray>("reserve");
    QTest::addColumn<QByteArray>("resIndex");
    QTest::newRow("reserve 47, ResIndex 0b") << hex("47") << hex("0b");
    QTest::newRow("reserve ff, ResIndex ff") << hex("ff") << hex("ff");
}

void TestIWifiSocketThread::everyByteValueAccepted()
{
    QFETCH(QByteArray, reserve);
    QFETCH(QByteArray, resIndex);
    m_sim->setEncode(hex("07221e") + resIndex + hex("00200000"));
    m_sim->setDefaultQuality(hex("81828340015152") + reserve);
    makeThread();
    waitReady();
    m_thread->setContrast(42);
    m_thread->setResolution(QSize(1920, 1080));
    QVERIFY(waitRequests(5));
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{m_id + kSetQuality + hex("81822a40015152") + reserve,
                                                      m_id + kSetEncode + hex("07221e083d060000")}));
}

// This thread's size table: 0A is 3264 x 2440 both ways.
void TestIWifiSocketThread::indexTables_data()
{
    QTest::addColumn<bool>("toIndex");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QByteArray>("index");
    QTest::newRow("3264 x 2448 -> 00") << true << QVariant(QSizeF(3264, 2448)) << hex("00");
    QTest::newRow("3264 x 2440 -> 0A") << true << QVariant(QSize(3264, 2440)) << hex("0a");
    QTest::newRow("1920 x 1080 -> 08") << true << QVariant(QSize(1920, 1080)) << hex("08");
    QTest::newRow("480 x 272 -> 01") << true << QVariant(QSizeF(480, 272)) << hex("01");
    QTest::newRow("1024 x 600 -> 00") << true << QVariant(QSize(1024, 600)) << hex("00");
    QTest::newRow("no size -> 00") << true << QVariant() << hex("00");
    QTest::newRow("0A -> 3264 x 2440") << false << QVariant(QSizeF(3264, 2440)) << hex("0a");
    QTest::newRow("07 -> 1600 x 1200") << false << QVariant(QSizeF(1600, 1200)) << hex("07");
    QTest::newRow("0B -> 320 x 240") << false << QVariant(QSizeF(320, 240)) << hex("0b");
    QTest::newRow("empty -> 320 x 240") << false << QVariant(QSizeF(320, 240)) << QByteArray();
    QTest::newRow("two bytes -> 320 x 240") << false << QVariant(QSizeF(320, 240)) << hex("0800");
}

void TestIWifiSocketThread::indexTables()
{
    QFETCH(bool, toIndex);
    QFETCH(QVariant, size);
    QFETCH(QByteArray, index);
    makeThread();
    if (toIndex)
        QCOMPARE(m_thread->resolutionToIndex(size), index);
    else
        QCOMPARE(m_thread->indexToResolution(index), size);
}

void TestIWifiSocketThread::buildPacket_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("autofocus: no payload") << 1 << hex("01") << (m_id + kAutoFocus);
    QTest::newRow("top lamp on") << 2 << hex("01") << (m_id + hex("020002f9fd0601"));
    QTest::newRow("set quality") << 7 << kCameraDefaults << (m_id + kSetQuality + kCameraDefaults);
    QTest::newRow("picture") << 10 << QByteArray() << (m_id + kTakePicture);
    QTest::newRow("11: payload alone") << 11 << hex("abcd") << hex("abcd");
    QTest::newRow("0: payload alone") << 0 << hex("01") << hex("01");
}

void TestIWifiSocketThread::buildPacket()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, packet);
    makeThread();
    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("bind port success: ")), 10000);
    QCOMPARE(m_thread->buildPacket(command, payload), packet);
}

// Replies that are only logged, and messages that are not for this client: the log line, no
// request, no change of the values.
void TestIWifiSocketThread::replyHandling_data()
{
    QTest::addColumn<QByteArray>("arrival");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("autofocus") << (m_id + hex("010000")) << QStringList{"autofocus state: 00"};
    QTest::newRow("top lamp") << (m_id + hex("020001")) << QStringList{"top lamp state: 01"};
    QTest::newRow("wall lamp") << (m_id + hex("030002")) << QStringList{"wall lamp state: 02"};
    QTest::newRow("lamp state") << (m_id + hex("04000001")) << QStringList{"lamp state: 00", "top lamp: 01"};
    QTest::newRow("encoding set") << (m_id + hex("050001")) << QStringList{"image encod state: 01"};
    QTest::newRow("quality set") << (m_id + hex("070003")) << QStringList{"image quality state: 03"};
    QTest::newRow("later encode reply")
        << (m_id + hex("0600000708090a0b0c0d0e"))
        << QStringList{"RateCtrl: 07 IDR: 08 FrameRate: 09 ResIndex: 0a BitRate: 0b0c0d0e"};
    QTest::newRow("later quality reply")
        << (m_id + hex("0800000102030405060708"))
        << QStringList{"brightness: 01 saturation: 02 contrast: 03 definition: 04 antiflash: 05 reserve1: 06 "
                       "reserve2: 07 reserve3: 08"};
    QTest::newRow("unknown index") << (m_id + hex("0c0000"))
                                   << QStringList{"invalid tcp packet. cmdindex: 0c 12340c0000"};
    QTest::newRow("another client") << hex("4321010000") << QStringList{"invalid tcp packet. clientid: 4321 4321010000"};
    QTest::newRow("broadcast") << (hex("0f0f100000") + hex("023c1e0a3d060000"))
                               << QStringList{"invalid tcp packet. clientid: 0f0f"};
}

void TestIWifiSocketThread::replyHandling()
{
    QFETCH(QByteArray, arrival);
    QFETCH(QStringList, lines);
    makeThread();
    waitReady();
    const CameraParameterData before = m_thread->getCameraParameter();
    m_log->clear();

    QCOMPARE(m_thread->Unpacket(arrival), arrival);
    for (const QString& line : lines)
        QVERIFY2(logHas(line), qPrintable(line + "\n--\n" + logText()));
    const CameraParameterData after = m_thread->getCameraParameter();
    QCOMPARE(after.contrast.currentValue, before.contrast.currentValue);
    QCOMPARE(after.brightness.defaultValue, before.brightness.defaultValue);
    QVERIFY(EventWait::nothingWithin(kRequestWindowMs, [&] { return requestBytes().size() != 3; }));
}

// The effects: none, plain and values outside the table leave the picture as it is.
void TestIWifiSocketThread::filterImage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("none") << int(ImageNone) << true;
    QTest::newRow("plain") << int(ImageNormal) << true;
    QTest::newRow("out of range") << 7 << true;
    QTest::newRow("negative") << -1 << true;
    QTest::newRow("grey") << int(ImageGray) << false;
    QTest::newRow("black and white") << int(ImageBlackWhite) << false;
    QTest::newRow("emboss") << int(ImageEmboss) << false;
}

void TestIWifiSocketThread::filterImage()
{
    QFETCH(int, type);
    QFETCH(bool, unchanged);
    makeThread();

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    {
        QPainter p(&picture);
        p.fillRect(QRect(10, 10, 30, 20), QColor(20, 160, 90));
    }
    const cv::Mat frame = IOpencvApi::image2CvMat(picture);
    const QImage result = m_thread->filterImage(ImageType(type), frame);
    QVERIFY(!result.isNull());
    QCOMPARE(result.size(), picture.size());
    QCOMPARE(result.convertToFormat(QImage::Format_RGB32) == picture, unchanged);
    if (type == ImageGray || type == ImageBlackWhite)
        QVERIFY(isGrey(result));

    QVERIFY(m_thread->filterImage(ImageType(type), cv::Mat()).isNull());
}

// Two requests before the first reply: two pictures, both with the effect of the later call.
void TestIWifiSocketThread::stills_data()
{
    QTest::addColumn<int>("pictureDelayMs");
    QTest::addColumn<int>("coalesceMs");
    QTest::newRow("picture with its reply") << 0 << 0;
    QTest::newRow("picture after its reply") << 400 << 0;
    QTest::newRow("replies in one write") << 0 << 300;
}

void TestIWifiSocketThread::stills()
{
    QFETCH(int, pictureDelayMs);
    QFETCH(int, coalesceMs);
    CameraSimMisbehaviour m;
    m.pictureDelayMs = pictureDelayMs;
    m.coalesceMs = coalesceMs;
    m_sim->setMisbehaviour(m);
    makeThread();
    waitReady();

    m_thread->setCaptureFalg(ImageNormal);
    m_thread->setCaptureFalg(ImageGray);
    QTRY_VERIFY2_WITH_TIMEOUT(m_reports->stills.size() == 2, qPrintable(logText()), 20000);
    QCOMPARE(requestBytes().mid(3), (QList<QByteArray>{m_id + kTakePicture, m_id + kTakePicture}));
    for (const QImage& still : qAsConst(m_reports->stills)) {
        QCOMPARE(still.size(), QSize(800, 600));
        QVERIFY(isGrey(still));
    }
    QVERIFY(logHas(QStringLiteral("picture state: 00 data size: ")));

    // The camera's picture itself has colour.
    m_thread->setCaptureFalg(ImageNormal);
    QTRY_VERIFY_WITH_TIMEOUT(m_reports->stills.size() == 3, 20000);
    QCOMPARE(m_reports->stills.last().size(), QSize(800, 600));
    QVERIFY(!isGrey(m_reports->stills.last()));
    QVERIFY(!m_reports->errors.contains(CameraErrorOpen));
}

// A still asked for before the bind goes out once the camera has bound this client, with its id.
void TestIWifiSocketThread::pictureAskedBeforeTheBind()
{
    makeThread();
    m_thread->setCaptureFalg(ImageGray);
    QTRY_VERIFY2_WITH_TIMEOUT(m_reports->stills.size() == 1, qPrintable(logText()), 20000);
    QVERIFY(isGrey(m_reports->stills.first()));
    QCOMPARE(requestBytes().mid(0, 3),
             (QList<QByteArray>{m_id + kGetEncode, m_id + kGetDefaultQuality, m_id + kTakePicture}));
    QCOMPARE(eventCount(CameraSimEvent::InvalidRequest), 0);
    QCOMPARE(m_sim->requests().first().connection, 1);
}

// A picture that stays short is a null picture; the channel goes on working.
void TestIWifiSocketThread::shortPicture()
{
    CameraSimMisbehaviour m;
    m.pictureBytes = 200;
    m_sim->setMisbehaviour(m);
    makeThread();
    waitReady();

    m_thread->setCaptureFalg(ImageGray);
    QTRY_VERIFY2_WITH_TIMEOUT(m_reports->stills.size() == 1, qPrintable(logText()), 30000);
    QVERIFY(m_reports->stills.first().isNull());

    m_sim->setMisbehaviour(CameraSimMisbehaviour());
    m_thread->setCaptureFalg(ImageNormal);
    QTRY_VERIFY2_WITH_TIMEOUT(m_reports->stills.size() == 2, qPrintable(logText()), 20000);
    QCOMPARE(m_reports->stills.last().size(), QSize(800, 600));
    QVERIFY(!m_reports->errors.contains(CameraErrorOpen));
}

// After a failed bind nothing goes out: no request without a client id.
void TestIWifiSocketThread::bindFailure()
{
    CameraSimMisbehaviour m;
    m.bindFail = true;
    m_sim->setMisbehaviour(m);
    makeThread();
    m_thread->setCaptureFalg(ImageGray); // before the bind

    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("bind port error.")), 10000);
    m_thread->setCaptureFalg(ImageNormal);
    m_thread->setContrast(10);
    m_thread->setResolution(QSize(640, 480));
    m_thread->autoFocus();
    QCOMPARE(m_thread->contrast(), QVariant(0.0));
    QVERIFY(EventWait::nothingWithin(kRequestWindowMs, [&] {
        return eventCount(CameraSimEvent::Request) != 0 || eventCount(CameraSimEvent::InvalidRequest) != 0;
    }));

    QCOMPARE(eventCount(CameraSimEvent::Hello), 1);
    QCOMPARE(eventCount(CameraSimEvent::Request), 0);
    QCOMPARE(eventCount(CameraSimEvent::InvalidRequest), 0);
    QVERIFY(!logHas(QStringLiteral("bind port success: ")));
    QVERIFY(m_reports->stills.isEmpty());
    QVERIFY(m_reports->errors.isEmpty());
}

// A camera that binds and then closes at the first request: the connection is made again after
// growing pauses, without a report; once a bound connection has been answered, the pauses start
// over.
void TestIWifiSocketThread::reconnectionBackOff()
{
    CameraSimMisbehaviour m;
    m.closeAfterRequests = 1;
    m_sim->setMisbehaviour(m);
    // When the camera took each connection: the pause before the next starts only after the
    // camera closed this one, so each gap holds the whole pause, however busy the machine.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> connectedAt;
    const QMetaObject::Connection watch =
        connect(m_sim.get(), &CameraSimControl::eventAdded, this, [&](const CameraSimEvent& event) {
            if (event.kind == CameraSimEvent::Connected)
                connectedAt << clock.elapsed();
        });
    const auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
    makeThread();

    // Pauses of 0.5, 1 and 2 s (a timer may fire 5 % early).
    QTRY_VERIFY_WITH_TIMEOUT(connectedAt.size() >= 4, 60000);
    int pause = 500;
    for (int i = 1; i < 4; ++i, pause *= 2) {
        const qint64 gap = connectedAt.at(i) - connectedAt.at(i - 1);
        QVERIFY2(gap >= pause * 9 / 10, qPrintable(QStringLiteral("pause %1: %2 ms").arg(i).arg(gap)));
    }
    QVERIFY(!m_reports->errors.contains(CameraErrorOpen));
    // The run of equal failures is logged once.
    QCOMPARE(m_log->countStartingWith(QStringLiteral("control channel: closed before an answer; next attempt in ")),
             1);

    // The camera behaves again: the next connection is answered.
    m_sim->setMisbehaviour(CameraSimMisbehaviour());
    m_log->clear();
    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("获取摄像头当前参数: ")) || logHas(QStringLiteral("image encod state: ")),
                             20000);
    const int answered = eventCount(CameraSimEvent::Connected);

    // A drop now is followed by a new connection after the first pause again.
    m_sim->closeClients();
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    QTRY_VERIFY_WITH_TIMEOUT(eventCount(CameraSimEvent::Connected) == answered + 1, 20000);
    QVERIFY2(sinceDrop.elapsed() < 4000, qPrintable(QString::number(sinceDrop.elapsed())));
    QVERIFY(!m_reports->errors.contains(CameraErrorOpen));
}

// No camera listening: report 1 once, and no other report.
void TestIWifiSocketThread::noCamera()
{
    RefusedPort refused;
    QVERIFY(refused.port() != 0);
    WifiProtocol::setControlPort(refused.port());
    makeThread();
    m_thread->setCaptureFalg(ImageGray);
    m_thread->setContrast(10);

    QTRY_VERIFY_WITH_TIMEOUT(!m_reports->errors.isEmpty(), 20000);
    // Over the next attempts (0.5 and 1 s apart) no second report.
    QVERIFY(EventWait::nothingWithin(2000, [&] { return m_reports->errors.size() != 1; }));
    QCOMPARE(m_reports->errors, QList<int>{CameraErrorOpen});
    QVERIFY(m_reports->stills.isEmpty());
}

// The worker reports "opened" at once and ends promptly when the object goes.
void TestIWifiSocketThread::destroyStarted()
{
    makeThread();
    waitReady();
    m_thread->startRtsp();
    QTRY_COMPARE_WITH_TIMEOUT(m_reports->errors, QList<int>{CameraErrorNone}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("-----msleep(300)-----")), 10000);

    QElapsedTimer clock;
    clock.start();
    m_reports.reset();
    m_thread.reset();
    QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(logHas(QStringLiteral("exit rtsp stream.")));
}

// The camera manager's factory: a thread without a parent, not started, whose reports and stills
// reach the manager's signals.
void TestIWifiSocketThread::factory()
{
    ICamera* camera = ICamera::instance();
    QSignalSpy errors(camera, &ICamera::sgError);
    QSignalSpy stills(camera, &ICamera::sgCaptureImage);
    std::unique_ptr<IWifiSocketThread> thread(camera->createWifiSocketThread());
    QVERIFY(thread);
    QVERIFY(!thread->parent());
    QVERIFY(!thread->isRunning());

    thread->startRtsp();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    QCOMPARE(errors.first().first().toInt(), int(CameraErrorNone));
    QTRY_VERIFY_WITH_TIMEOUT(logHas(QStringLiteral("获取摄像头当前参数: ")), 10000);

    // The manager checks each still against the size asked for before it hands it on.
    const QSize asked = g_cameraResolution;
    const auto restore = qScopeGuard([asked] { g_cameraResolution = asked; });
    g_cameraResolution = QSize(800, 600);
    thread->setCaptureFalg(ImageGray);
    QTRY_COMPARE_WITH_TIMEOUT(stills.count(), 1, 20000);
    const QImage still = stills.first().first().value<QImage>();
    QCOMPARE(still.size(), QSize(800, 600));
    QVERIFY(isGrey(still));
    // Far below the size asked for: refused, handed on as no picture.
    g_cameraResolution = QSize(8000, 6000);
    thread->setCaptureFalg(ImageNormal);
    QTRY_COMPARE_WITH_TIMEOUT(stills.count(), 2, 20000);
    QVERIFY(stills.at(1).first().value<QImage>().isNull());
    QVERIFY(logHas(QStringLiteral("network still of 800x600 refused")));
    thread.reset();
    QCoreApplication::sendPostedEvents(); // what the thread reported on its way out
    QCOMPARE(errors.count(), 1);
}

QTEST_MAIN(TestIWifiSocketThread)
#include "tst_iwifisocketthread.moc"
