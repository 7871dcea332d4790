// The network camera stream worker against the simulated camera: pictures, open failures,
// preview, prompt stops, a change of the stream size, user names and passwords with letters
// outside ASCII, and the stream address kept out of the log.

#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtTest>

#include <memory>

extern "C" {
#include <libavutil/log.h>
}

#include "ffmpeg/wifirtsp/wifistreamdecoder.h"
#include "service/iconfigureservice.h"
#include "platform/rtsplossflags.h"
#include "eventwait.h"
#include "refusedport.h"
#include "wifirtsptestsupport.h"

namespace {

// A stream that opened reports so half a second later, from a timer of the GUI thread: this
// long after the worker ended, a report that should not come would have come.
constexpr int kReadyReportWindowMs = 1500;

} // namespace

class TestIWifiRtspThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newObjectOpensNothing();
    void framesArrive_data();
    void framesArrive();
    void openFailures_data();
    void openFailures();
    void previewOffDropsPictures();
    void heldPicturesStayUnchanged();
    void heldStillsStayUnchanged();
    void stills_data();
    void stills();
    void autoEdgeDrawsOutline();
    void stopReturnsPromptlyWhileSilent_data();
    void stopReturnsPromptlyWhileSilent();
    void streamSizeChange();
    void controlChannelBesideStream();
    void passwordNeverReachesLog();
    void streamPasswords_data();
    void streamPasswords();

private:
    CameraSim m_sim; // shared by the tests that leave the camera as it is
};

void TestIWifiRtspThread::initTestCase()
{
    TestLog::install(true);
    QVERIFY2(QFileInfo::exists(CameraSim::program()), qPrintable(CameraSim::program()));
    QVERIFY2(m_sim.start(), qPrintable(m_sim.output()));
}

void TestIWifiRtspThread::init()
{
    TestLog::clear();
    WifiProtocol::setControlPort(m_sim.controlPort());
    av_set_rtsp_udp_packetloss_state(0);
    av_set_rtsp_udp_decode_state(0);
}

void TestIWifiRtspThread::cleanup()
{
    g_rtspUrl.clear();
}

void TestIWifiRtspThread::newObjectOpensNothing()
{
    auto thread = std::make_unique<IWifiRtspThread>();
    QVERIFY(!thread->isRunning());
    QVERIFY(thread->currentImage(ImageNormal).isNull());
    const QList<QSizeF> sizes = thread->getSupportResolution();
    QCOMPARE(sizes.size(), 11);
    QCOMPARE(sizes.first(), QSizeF(320, 240));
    QCOMPARE(sizes.last(), QSizeF(3264, 2448));
    const CameraParameterData parameters = thread->getCameraParameter();
    for (const CameraParameterItem& item : {parameters.contrast, parameters.saturation, parameters.brightness,
                                            parameters.exposure, parameters.focus}) {
        QCOMPARE(item.minimum, QVariant(0));
        QCOMPARE(item.maximum, QVariant(100));
        QCOMPARE(item.currentValue, QVariant(0.0));
    }
    // Without a control channel the first size asked for is kept, and no still can be asked for.
    QVERIFY(thread->getResolution().isNull());
    thread->setResolution(QSizeF(1920, 1080));
    thread->setResolution(QSizeF(640, 480));
    QCOMPARE(thread->getResolution(), QVariant(QSizeF(1920, 1080)));
    QVERIFY(!thread->setCaptureFalg(ImageNormal));
    QCOMPARE(thread->switchLamp(), -1);

    // Stopped before it ever ran: nothing to wait for, and it is not started again.
    thread->stopRtsp();
    thread->setRtspUrl(m_sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
    QVERIFY(EventWait::nothingWithin(kReadyReportWindowMs,
                                     [&] { return !recorder.frames.isEmpty() || !recorder.errors.isEmpty(); }));
}

void TestIWifiRtspThread::framesArrive_data()
{
    QTest::addColumn<QString>("streamSize");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("640x360") << "640x360" << QSize(640, 360);
    QTest::newRow("1280x720") << "1280x720" << QSize(1280, 720);
}

void TestIWifiRtspThread::framesArrive()
{
    QFETCH(QString, streamSize);
    QFETCH(QSize, expected);
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-size", streamSize}), qPrintable(sim.output()));

    auto thread = std::make_unique<IWifiRtspThread>();
    QVERIFY(thread->currentImage(ImageNormal).isNull());
    thread->setRtspUrl(sim.url());
    QCOMPARE(thread->rtspUrl(), sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();

    QVERIFY2(recorder.waitForFrames(15, 60000), qPrintable(recorder.report()));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.errors, QVector<int>{0}, 60000);
    quint32 previous = 0;
    for (int i = 0; i < recorder.frames.size(); ++i) {
        const ReceivedFrame& frame = recorder.frames[i];
        QCOMPARE(frame.size, expected);
        QCOMPARE(frame.format, QImage::Format_RGB32);
        QVERIFY2(frame.stampValid, qPrintable(QString("frame %1 is damaged").arg(i)));
        if (i > 0)
            QVERIFY2(FrameStamp::ageMs(previous, frame.stamp) > 0, "frames repeat or run backwards");
        previous = frame.stamp;
    }

    const QImage still = thread->currentImage(ImageNormal);
    QCOMPARE(still.size(), expected);
    QCOMPARE(still.format(), QImage::Format_RGB32);
    quint32 stillStamp = 0;
    QVERIFY(FrameStamp::read(still, &stillStamp));
    QVERIFY(thread->currentImage(ImageNone).isNull());
    QVERIFY(thread->currentImage(ImageType(42)).isNull());
    QVERIFY(!TestLog::contains(QStringLiteral("不显示图片")));
    QVERIFY(!TestLog::contains(QStringLiteral("decode error.")));

    thread->stopRtsp();
    QVERIFY(thread->isFinished());
    QVERIFY(TestLog::contains(QStringLiteral("exit rtsp stream")));
    QElapsedTimer again;
    again.start();
    thread->stopRtsp();
    QVERIFY(again.elapsed() < 100);
    QCOMPARE(recorder.errors, QVector<int>{0});
}

void TestIWifiRtspThread::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("ffmpegSays");
    QTest::newRow("wrong password") << "password" << "can't open the rtsp url." << "401";
    QTest::newRow("unknown path") << "path" << "can't open the rtsp url." << "404";
    QTest::newRow("nothing listening") << "closed" << "can't open the rtsp url." << "";
    QTest::newRow("empty address") << "empty" << "wifi rtsp url is null." << "";
}

void TestIWifiRtspThread::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, logLine);
    QFETCH(QString, ffmpegSays);

    RefusedPort refused;
    QString url;
    if (kind == "password") {
        url = m_sim.url(m_sim.user, "not-the-password");
    } else if (kind == "path") {
        url = m_sim.url(m_sim.user, m_sim.password, "/stream/other");
    } else if (kind == "closed") {
        QVERIFY(refused.port());
        url = QString("rtsp://cam:pw@127.0.0.1:%1/stream/main").arg(refused.port());
    }

    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(url);
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.errors, QVector<int>{1}, 60000);
    QVERIFY(EventWait::nothingWithin(kReadyReportWindowMs, [&] { return recorder.errors != QVector<int>{1}; }));
    QCOMPARE(recorder.errors, QVector<int>{1});
    QVERIFY(recorder.frames.isEmpty());
    QVERIFY2(TestLog::contains(logLine), qPrintable(TestLog::lines().join('\n')));
    if (kind == "empty") {
        QVERIFY(!TestLog::contains(QStringLiteral("can't open the rtsp url.")));
        QVERIFY(!TestLog::contains(QStringLiteral("ffmpeg: ")));
    }
    if (!ffmpegSays.isEmpty()) {
        bool found = false;
        for (const QString& line : TestLog::lines())
            found = found || (line.startsWith("ffmpeg: ") && line.contains(ffmpegSays));
        QVERIFY2(found, qPrintable(TestLog::lines().join('\n')));
    }
}

void TestIWifiRtspThread::previewOffDropsPictures()
{
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(m_sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));

    thread->setPreview(false);
    const int frozen = recorder.waitUntilQuiet();
    const QImage still = thread->currentImage(ImageNormal);
    QVERIFY(EventWait::nothingWithin(800, [&] { return recorder.frames.size() != frozen; }));
    QCOMPARE(thread->currentImage(ImageNormal), still);
    QVERIFY(!TestLog::contains(QStringLiteral("av_read_frame: ")));

    // Pictures come back, and none of them is made from packets the decoder never saw.
    thread->setPreview(true);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() > frozen + 10, 60000);
    for (int i = frozen; i < recorder.frames.size(); ++i)
        QVERIFY2(recorder.frames[i].stampValid, qPrintable(QString("frame %1 is damaged").arg(i - frozen)));
}

// The worker converts into storage of earlier pictures once nobody holds them: a picture kept by
// its receiver (every third here, the others let go) must never change under it.
void TestIWifiRtspThread::heldPicturesStayUnchanged()
{
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(m_sim.url());
    FrameRecorder recorder(thread.get());
    QVector<QImage> held, copies;
    int seen = 0;
    connect(thread.get(), &IWifiRtspThread::sgCameraFrame, this, [&](const QImage& image) {
        if (seen++ % 3 == 0 && held.size() < 8) {
            held << image;
            copies << image.copy();
        }
    });
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(24 + 30, 120000), qPrintable(recorder.report()));
    thread->stopRtsp();
    QCOMPARE(held.size(), 8);
    for (int i = 0; i < held.size(); ++i)
        QVERIFY2(held[i] == copies[i], qPrintable(QString("held picture %1 changed").arg(i)));
}

void TestIWifiRtspThread::stills_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("normal") << int(ImageNormal) << QImage::Format_RGB32;
    QTest::newRow("gray") << int(ImageGray) << QImage::Format_Indexed8;
    QTest::newRow("black and white") << int(ImageBlackWhite) << QImage::Format_Indexed8;
    QTest::newRow("sharpen") << int(ImageSharpen) << QImage::Format_Indexed8;
    QTest::newRow("sketch") << int(ImageSketch) << QImage::Format_Indexed8;
    QTest::newRow("emboss") << int(ImageEmboss) << QImage::Format_Indexed8;
    QTest::newRow("none") << int(ImageNone) << QImage::Format_Invalid;
    QTest::newRow("unknown") << 7 << QImage::Format_Invalid;
}

void TestIWifiRtspThread::stills()
{
    QFETCH(int, type);
    QFETCH(QImage::Format, format);
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(m_sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
    thread->setPreview(false); // Freeze: the current frame stays
    recorder.waitUntilQuiet();

    const QImage before = thread->currentImage(ImageNormal);
    const QImage still = thread->currentImage(ImageType(type));
    QCOMPARE(still.format(), format);
    if (format != QImage::Format_Invalid) {
        QCOMPARE(still.size(), QSize(640, 360));
        if (format == QImage::Format_Indexed8) {
            QCOMPARE(still.colorCount(), 256);
            QCOMPARE(still.color(200), qRgb(200, 200, 200));
        }
    }
    // The effect works on a copy: the frame itself, which later stills use, is unchanged.
    QCOMPARE(thread->currentImage(ImageNormal), before);
    // A plain still is the decoded frame itself, no copy of it.
    QCOMPARE(thread->currentImage(ImageNormal).constBits(), before.constBits());
}

// Stills share the decoded frames, or pictures kept between stills: one that is held while the
// stream goes on and more stills are taken must never change under its holder.
void TestIWifiRtspThread::heldStillsStayUnchanged()
{
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(m_sim.url());
    FrameRecorder recorder(thread.get());
    QVector<QImage> held, copies;
    int seen = 0;
    connect(thread.get(), &IWifiRtspThread::sgCameraFrame, this, [&](const QImage&) {
        const ImageType type = seen % 2 ? ImageGray : ImageNormal;
        const QImage still = thread->currentImage(type);
        if (seen++ % 5 == 0 && held.size() < 8 && !still.isNull()) {
            held << still;
            copies << still.copy();
        }
    });
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(40 + 30, 120000), qPrintable(recorder.report()));
    thread->stopRtsp();
    QCOMPARE(held.size(), 8);
    for (int i = 0; i < held.size(); ++i)
        QVERIFY2(held[i] == copies[i], qPrintable(QString("held still %1 changed").arg(i)));
}

void TestIWifiRtspThread::autoEdgeDrawsOutline()
{
    auto redPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                n += (qRed(line[x]) > 200 && qGreen(line[x]) < 60 && qBlue(line[x]) < 60) ? 1 : 0;
        }
        return n;
    };

    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(m_sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
    QCOMPARE(redPixels(recorder.lastImage), 0);
    QVERIFY(thread->getDocumentOutline().corners.isEmpty());

    // Frames decoded before the flag can still be on their way: wait for the first outlined one.
    thread->setAutoEdgeFlag(true);
    QTRY_VERIFY_WITH_TIMEOUT(redPixels(recorder.lastImage) > 500, 60000);
    const int shown = recorder.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() >= shown + 3, 60000);
    QVERIFY(redPixels(recorder.lastImage) > 500);
    QVERIFY(redPixels(thread->currentImage(ImageNormal)) > 500);

    // The simulated page: 0.78 of the picture's height, A4 proportions, in the middle.
    const DocumentOutline outline = thread->getDocumentOutline();
    QCOMPARE(outline.corners.size(), 4);
    const QVector<QPointF> box{outline.corners[0], outline.corners[1], outline.corners[3], outline.corners[2]};
    double area = 0;
    for (int i = 0; i < 4; ++i)
        area += box[i].x() * box[(i + 1) % 4].y() - box[(i + 1) % 4].x() * box[i].y();
    area = qAbs(area) / 2;
    const double pageArea = (360 * 0.78) * (360 * 0.78 / 1.414);
    QVERIFY2(area > pageArea * 0.8 && area < pageArea * 1.25, qPrintable(QString::number(area)));
    const QPointF centre = (box[0] + box[1] + box[2] + box[3]) / 4;
    QVERIFY2((centre - QPointF(320, 180)).manhattanLength() < 30, qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));

    // Off again: pictures come without the outline, the last outline found stays.
    thread->setAutoEdgeFlag(false);
    QTRY_COMPARE_WITH_TIMEOUT(redPixels(recorder.lastImage), 0, 60000);
    const int plain = recorder.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() >= plain + 3, 60000);
    QCOMPARE(redPixels(recorder.lastImage), 0);
    QCOMPARE(thread->getDocumentOutline().corners.size(), 4);
}

void TestIWifiRtspThread::stopReturnsPromptlyWhileSilent_data()
{
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<bool>("byDestructor");
    QTest::newRow("opening, stopRtsp") << false << false;
    QTest::newRow("opening, destructor") << false << true;
    QTest::newRow("streaming, stopRtsp") << true << false;
    QTest::newRow("streaming, destructor") << true << true;
}

void TestIWifiRtspThread::stopReturnsPromptlyWhileSilent()
{
    QFETCH(bool, streaming);
    QFETCH(bool, byDestructor);

    // FFmpeg gives up on a silent camera after 30 s here, so a stop that returns within seconds
    // broke the wait off, however busy the machine.
    const int usualTimeoutMs = WifiStreamDecoder::networkTimeoutMs();
    WifiStreamDecoder::setNetworkTimeoutMs(30000);
    const auto restoreTimeout =
        qScopeGuard([usualTimeoutMs] { WifiStreamDecoder::setNetworkTimeoutMs(usualTimeoutMs); });

    // A camera that takes the connection and never answers, or one that froze mid-stream.
    QTcpServer silent;
    CameraSim sim;
    QString url;
    if (streaming) {
        QVERIFY2(sim.start(), qPrintable(sim.output()));
        url = sim.url();
    } else {
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        url = QString("rtsp://cam:pw@127.0.0.1:%1/stream/main").arg(silent.serverPort());
    }

    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(url);
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    // The stop comes while the worker waits for the camera: its request sent, or the pictures
    // already on their way taken in.
    QTcpSocket* opening = nullptr;
    if (streaming) {
        QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
        sim.pause();
        recorder.waitUntilQuiet(300);
    } else {
        QVERIFY(silent.waitForNewConnection(30000));
        opening = silent.nextPendingConnection();
        QVERIFY(opening);
        QTRY_VERIFY_WITH_TIMEOUT(opening->bytesAvailable() > 0, 30000);
    }

    QElapsedTimer clock;
    clock.start();
    if (byDestructor)
        thread.reset();
    else
        thread->stopRtsp();
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 10000, qPrintable(QString("stop took %1 ms").arg(elapsed)));
    if (thread)
        QVERIFY(thread->isFinished());
    // The worker has ended: what it reported is queued here already.
    QCoreApplication::sendPostedEvents();
    QVERIFY2(!recorder.errors.contains(1), "a stop was reported as a camera failure");
}

// Asks the simulated camera, over its control channel, for another picture size.
static bool requestCameraSize(quint16 controlPort, quint8 resIndex)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, controlPort);
    if (!socket.waitForConnected(3000))
        return false;
    socket.write(QByteArray::fromHex("ffffffff"));
    QByteArray id;
    while (id.size() < 2 && socket.waitForReadyRead(3000))
        id += socket.readAll();
    if (id.size() != 2)
        return false;
    QByteArray request = id + QByteArray::fromHex("05000bf0f40f") + QByteArray::fromHex("023c1e");
    request += char(resIndex);
    request += QByteArray::fromHex("ffffffff");
    socket.write(request);
    socket.waitForBytesWritten(3000);
    QByteArray reply;
    while (reply.size() < 5 && socket.waitForReadyRead(3000))
        reply += socket.readAll();
    return reply.size() >= 5 && reply.mid(2, 2) == QByteArray::fromHex("0500");
}

void TestIWifiRtspThread::streamSizeChange()
{
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-size", "640x480"}), qPrintable(sim.output()));
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(5, 60000), qPrintable(recorder.report()));

    QVERIFY(requestCameraSize(sim.controlPort(), 0x03)); // 800 x 600
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.last().size == QSize(800, 600), 60000);
    const int firstNew = [&] {
        for (int i = 0; i < recorder.frames.size(); ++i) {
            if (recorder.frames[i].size == QSize(800, 600))
                return i;
        }
        return -1;
    }();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.size() >= firstNew + 10, 60000);

    for (int i = 0; i < recorder.frames.size(); ++i) {
        const ReceivedFrame& frame = recorder.frames[i];
        QCOMPARE(frame.size, i < firstNew ? QSize(640, 480) : QSize(800, 600));
        QVERIFY2(frame.stampValid, qPrintable(QString("frame %1 of %2 is damaged").arg(i).arg(frame.size.width())));
    }
    QVERIFY(TestLog::contains(QStringLiteral("rtsp resolution change before size: ")));
    QVERIFY(TestLog::contains(QStringLiteral("rtsp resolution change after size: ")));
    QCOMPARE(thread->currentImage(ImageNormal).size(), QSize(800, 600));
}

// Once the stream is open the control channel comes up on the same camera: it reads the
// parameters, follows the camera's size, takes full-size stills and changes the stream's size.
void TestIWifiRtspThread::controlChannelBesideStream()
{
    CameraSim sim;
    QVERIFY2(sim.start({"--stream-size", "640x480"}), qPrintable(sim.output()));
    g_cameraResolution = QSize(640, 480);
    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url());
    FrameRecorder recorder(thread.get());
    QList<QSize> sizes;
    QList<QImage> stills;
    connect(thread.get(), &IWifiRtspThread::sgChangeResolutionFromOtherApp, this,
            [&sizes](const QSize& size) { sizes << size; });
    connect(thread.get(), &IWifiRtspThread::sgCaptureImage, this, [&stills](const QImage& image) { stills << image; });
    thread->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));

    // The simulated camera's blocks: defaults 80 80 80 .. 50 50, current 90 88 78 .. 64 64.
    QTRY_COMPARE_WITH_TIMEOUT(thread->getCameraParameter().focus.currentValue, QVariant(0x64), 60000);
    const CameraParameterData p = thread->getCameraParameter();
    QCOMPARE(p.contrast.defaultValue, QVariant(0x80));
    QCOMPARE(p.contrast.currentValue, QVariant(0x78));
    QCOMPARE(thread->getBrightness(), QVariant(0x90));
    // Its encoding says 1920 x 1080: the setting follows, once.
    QCOMPARE(sizes, QList<QSize>{QSize(1920, 1080)});
    QCOMPARE(g_cameraResolution, QSize(1920, 1080));

    QVERIFY(thread->setCaptureFalg(ImageGray));
    QTRY_COMPARE_WITH_TIMEOUT(stills.size(), 1, 60000);
    QCOMPARE(stills.first().size(), QSize(1920, 1080));
    QCOMPARE(stills.first().format(), QImage::Format_Indexed8);

    // A size asked for over the control channel reaches the stream.
    g_cameraResolution = QSize(800, 600);
    thread->setResolution(QSizeF(800, 600));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames.last().size == QSize(800, 600), 60000);
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(TestLog::count(QStringLiteral("bind port success: ")), 1);
}

void TestIWifiRtspThread::passwordNeverReachesLog()
{
    // FFmpeg at its most talkative: the requests it sends carry the credentials.
    const int level = av_log_get_level();
    av_log_set_level(AV_LOG_DEBUG);

    auto good = std::make_unique<IWifiRtspThread>();
    good->setRtspUrl(m_sim.url());
    FrameRecorder recorder(good.get());
    good->startRtsp();
    QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
    good.reset();

    auto bad = std::make_unique<IWifiRtspThread>();
    bad->setRtspUrl(m_sim.url(m_sim.user, m_sim.password + "x"));
    bad->startRtsp();
    QTRY_VERIFY_WITH_TIMEOUT(bad->isFinished(), 60000);
    bad.reset();
    av_log_set_level(level);

    QFile log(logFilePath(QDate::currentDate()));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY(text.contains(QStringLiteral("ffmpeg: "))); // FFmpeg's errors do reach the log
    QVERIFY(text.contains(QStringLiteral("401")));
    const QString pair = m_sim.user + ":" + m_sim.password;
    for (const QString& secret : {m_sim.password, pair, QString::fromLatin1(pair.toUtf8().toBase64())})
        QVERIFY2(!text.contains(secret), qPrintable("the log holds " + secret));
}

// The user name and password as the user wrote them in the stream address reach the camera as
// UTF-8 (a percent-encoded one as the same bytes), with basic and with digest authentication; a
// refused one is told plainly in the log, and no form of either password is ever in it.
void TestIWifiRtspThread::streamPasswords_data()
{
    QTest::addColumn<QString>("auth");
    QTest::addColumn<QString>("user");         // the camera's
    QTest::addColumn<QString>("password");     // the camera's
    QTest::addColumn<QString>("urlUser");      // as written in the stream address
    QTest::addColumn<QString>("urlPassword");
    QTest::addColumn<bool>("opens");
    const QString latin = QString::fromUtf8("pässwü");
    const QString han = QString::fromUtf8("密码");
    const QString turkish = QString::fromUtf8("şifreğ");
    QTest::newRow("ASCII") << "basic" << "cam" << "pw-7c1e" << "cam" << "pw-7c1e" << true;
    QTest::newRow("Latin-1 letters") << "basic" << "cam" << latin << "cam" << latin << true;
    QTest::newRow("Latin-1 letters, digest") << "digest" << "cam" << latin << "cam" << latin << true;
    QTest::newRow("letters beyond Latin-1") << "basic" << "cam" << han << "cam" << han << true;
    QTest::newRow("letters beyond Latin-1, digest") << "digest" << "cam" << turkish << "cam" << turkish << true;
    QTest::newRow("user name beyond ASCII") << "basic" << QString::fromUtf8("kamera-ç") << "pw-7c1e"
                                            << QString::fromUtf8("kamera-ç") << "pw-7c1e" << true;
    QTest::newRow("percent-encoded") << "basic" << "cam" << latin << "cam" << "p%C3%A4ssw%C3%BC" << true;
    QTest::newRow("percent-encoded, digest") << "digest" << "cam" << han << "cam" << "%E5%AF%86%E7%A0%81" << true;
    QTest::newRow("wrong password") << "basic" << "cam" << latin << "cam" << QString::fromUtf8("pässwö") << false;
    QTest::newRow("wrong password, digest") << "digest" << "cam" << han << "cam" << QString::fromUtf8("密马") << false;
}

void TestIWifiRtspThread::streamPasswords()
{
    QFETCH(QString, auth);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, urlUser);
    QFETCH(QString, urlPassword);
    QFETCH(bool, opens);
    CameraSim sim;
    sim.user = user;
    sim.password = password;
    QVERIFY2(sim.start({"--auth", auth}), qPrintable(sim.output()));

    auto thread = std::make_unique<IWifiRtspThread>();
    thread->setRtspUrl(sim.url(urlUser, urlPassword));
    FrameRecorder recorder(thread.get());
    thread->startRtsp();
    const QString refused = QStringLiteral("the camera refused the user name or password of the stream address (401).");
    if (opens) {
        QVERIFY2(recorder.waitForFrames(3, 60000), qPrintable(recorder.report()));
        QVERIFY(!TestLog::contains(refused));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.errors, QVector<int>{1}, 60000);
        QVERIFY(recorder.frames.isEmpty());
        QVERIFY2(TestLog::count(refused) == 1, qPrintable(TestLog::lines().join('\n')));
    }
    thread.reset();

    QFile log(logFilePath(QDate::currentDate()));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
    const QString text = QString::fromUtf8(log.readAll());
    for (const QString& secret : {password, urlPassword, QString::fromLatin1(QUrl::toPercentEncoding(password)),
                                  QUrl::fromPercentEncoding(urlPassword.toUtf8())})
        QVERIFY2(!text.contains(secret), qPrintable("the log holds a password: " + secret));
}

QTEST_MAIN(TestIWifiRtspThread)
#include "tst_iwifirtspthread.moc"
