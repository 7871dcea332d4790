// The camera manager against synthetic USB cameras and the simulated network camera: the
// choice at start, opening, switching in every direction, a camera lost while running,
// closing, the property cache, the forwarders and the reachability probe.
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

#include "icamera.h"
#include "platform/activecameraprovider.h"
#include "service/iconfigureservice.h"
#include "directshow/idirectshowapi.h"
#include "opencv/iopencvthread.h"
#include "platform/syntheticcameras.h"
#include "ffmpeg/wifirtsp/wificontrolendpoint.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "eventwait.h"
#include "refusedport.h"
#include "wifirtsptestsupport.h"

namespace {

// A closed camera's thread is gone: this long after, a frame or report that should not come
// would have come.
constexpr int kClosedWindowMs = 500;

// Listing positions: 0 Desk A, 1 Desk B, 2 Flaky, 3 Picky.
const char* const kCameras = R"(
[camera]
name = Desk A
path = /dev/v4l/by-id/usb-Desk_A_vid_046d_pid_0825-video-index0
sizes = 1920x1080 1280x720
size = 1280x720
fps = 30
brightness = -64 64 0
contrast = 0 95 32
saturation = 0 100 64
focus = 0 1023 68
exposure = 3 2047 250

[camera]
name = Desk B
sizes = 1920x1080 640x480
size = 640x480
fps = 30
brightness = 0 255 128
contrast = 0 255 140
saturation = 0 255 128

[camera]
name = Flaky
sizes = 320x240
fps = 60
lost_after = 12

[camera]
name = Picky
sizes = 1920x1080 640x480
size = 640x480
refuse = 1920x1080
fps = 30
)";

const QSize kSimStreamSize(640, 360);

// Reads like a pointer to a back-end's thread: looks the thread up anew at every use.
template <typename Thread>
struct ThreadView
{
    std::function<Thread*()> thread;
    operator Thread*() const { return thread(); }
    Thread* operator->() const { return thread(); }
};

// A camera manager of its own per test; the program has one for its whole life.
class TestCamera : public ICamera
{
public:
    TestCamera() = default;
    ThreadView<IOpencvThread> m_pOpencvThread{[this] { return usbThread(); }};
    ThreadView<IWifiRtspThread> m_pWifiRtspThread{[this] { return wifiThread(); }};
};

// What the camera manager relayed, in arrival order. Synthetic frames carry their device's
// position; the network camera's frames have none (-1).
class Relay : public QObject
{
public:
    struct Event
    {
        bool frame = false;
        int code = -1;   // report code
        int device = -1; // frame: listing position, -1 for the network camera
        int number = -1;
        QSize size;
    };

    explicit Relay(ICamera* camera)
    {
        connect(camera, &ICamera::sgCameraFrame, this, [this](const QImage& image) {
            Event e;
            e.frame = true;
            e.size = image.size();
            // The USB thread hands on RGB888 pictures, the network thread RGB32 ones.
            if (image.format() != QImage::Format_RGB888 || !syntheticFrameCode(image, &e.number, &e.device))
                e.device = e.number = -1;
            events.append(e);
        });
        connect(camera, &ICamera::sgError, this, [this](int code) {
            Event e;
            e.code = code;
            events.append(e);
        });
    }

    int framesFrom(int device, const QSize& size = QSize()) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.frame && e.device == device && (!size.isValid() || e.size == size) ? 1 : 0;
        return n;
    }
    int reports(int code) const
    {
        int n = 0;
        for (const Event& e : events)
            n += !e.frame && e.code == code ? 1 : 0;
        return n;
    }
    // After the first frame of this device, a frame of another device came.
    bool otherFramesAfterFirstOf(int device) const
    {
        bool seen = false;
        for (const Event& e : events) {
            if (!e.frame)
                continue;
            if (e.device == device)
                seen = true;
            else if (seen)
                return true;
        }
        return false;
    }
    void clear() { events.clear(); }

    QVector<Event> events;
};

QSize storedResolution()
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return QSize(settings.value("cameraresolution/width", -1).toInt(),
                 settings.value("cameraresolution/height", -1).toInt());
}

// The control port as the program takes it: from the settings.
void setStoredControlPort(int port)
{
    {
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.setValue(kWifiControlPortKey, port);
    }
    loadWifiControlPort();
}

// A loopback port that refuses connections for the whole run: nothing can take it meanwhile.
quint16 closedPort()
{
    static RefusedPort refused;
    return refused.port();
}

ICameraInfo listed(int position)
{
    const QList<ICameraInfo> cameras = ICamera::instance()->cameraList();
    for (const ICameraInfo& camera : cameras) {
        if (camera.index == position)
            return camera;
    }
    return ICameraInfo();
}

ICameraInfo wifiCamera()
{
    ICameraInfo camera;
    camera.index = kWifiCameraIndex;
    camera.name = QString::fromLatin1(ICamera::kWifiCameraName);
    return camera;
}

} // namespace

class TestICamera : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_camerasFile;
    QString m_emptyFile;
    CameraSim m_sim;
    bool m_simRunning = false;

    void useCameras(const QString& file) { qputenv(kTestCamerasVariable, QFile::encodeName(file)); }

    // The simulated network camera as the stored stream address and control port.
    void pointAtSimulator()
    {
        QVERIFY2(m_simRunning, "the simulated camera did not start");
        g_rtspUrl = m_sim.url();
        setStoredControlPort(m_sim.controlPort());
    }

private slots:
    void initTestCase()
    {
        TestLog::install(false);
        QVERIFY(m_dir.isValid());
        m_camerasFile = m_dir.filePath("cameras.txt");
        m_emptyFile = m_dir.filePath("none.txt");
        QFile cameras(m_camerasFile);
        QVERIFY(cameras.open(QIODevice::WriteOnly));
        cameras.write(kCameras);
        cameras.close();
        QFile empty(m_emptyFile);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.write("# no cameras\n");
        empty.close();
        m_simRunning = m_sim.start();
    }

    void cleanupTestCase() { m_sim.stop(); }

    void init()
    {
        TestLog::clear();
        g_currentCamera = ICameraInfo();
        g_isWifiCamera = false;
        g_rtspUrl = QStringLiteral("rtsp://admin:admin@127.0.0.1/stream/main");
        QFile::remove(settingsFilePath());
        IConfigureService::instance()->readConfigure();
        setStoredControlPort(closedPort());
        useCameras(m_camerasFile);
    }

    // -----------------------------------------------------------------------------------------
    // The choice at start, then opening the chosen camera.

    void startChoice_data()
    {
        QTest::addColumn<bool>("usbCameras");
        QTest::addColumn<bool>("networkCamera");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("wifi");
        QTest::newRow("usb first, network also there") << true << true << true << 0 << "Desk A #1" << false;
        QTest::newRow("usb only") << true << false << true << 0 << "Desk A #1" << false;
        QTest::newRow("network when no usb") << false << true << true << kWifiCameraIndex << "Pellarin WIFI" << true;
        QTest::newRow("neither") << false << false << false << -1 << "" << false;
    }

    void startChoice()
    {
        QFETCH(bool, usbCameras);
        QFETCH(bool, networkCamera);
        QFETCH(bool, chosen);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(bool, wifi);

        useCameras(usbCameras ? m_camerasFile : m_emptyFile);
        // A stored size that differs from the start value shows whether it was handed on; the
        // file goes again, so that a write shows.
        {
            QSettings settings(settingsFilePath(), QSettings::IniFormat);
            settings.setValue("cameraresolution/width", 1280);
            settings.setValue("cameraresolution/height", 720);
        }
        IConfigureService::instance()->readConfigure();
        QFile::remove(settingsFilePath());
        if (networkCamera)
            pointAtSimulator();
        else
            setStoredControlPort(closedPort());

        TestCamera camera;
        Relay relay(&camera);
        QCOMPARE(camera.initData(), chosen);
        QCOMPARE(g_currentCamera.index, index);
        QCOMPARE(g_currentCamera.name, name);
        QCOMPARE(g_isWifiCamera, wifi);

        if (!chosen) {
            QVERIFY(!camera.m_pOpencvThread && !camera.m_pWifiRtspThread);
            QCOMPARE(storedResolution(), QSize(-1, -1)); // the resolution was not handed on
            QVERIFY(TestLog::contains("not find wifi camera device."));
            QVERIFY(!camera.openCamera(g_currentCamera.index));
            QVERIFY(TestLog::contains("camera index == -1."));
            return;
        }
        // Created, not started, and holding the stored size.
        QCOMPARE(storedResolution(), QSize(1280, 720));
        if (wifi) {
            QVERIFY(camera.m_pWifiRtspThread && !camera.m_pWifiRtspThread->isRunning());
            QVERIFY(!camera.m_pOpencvThread);
            QCOMPARE(camera.getResolution().toSize(), QSize(1280, 720));
        } else {
            QVERIFY(camera.m_pOpencvThread && !camera.m_pOpencvThread->isRunning());
            QVERIFY(!camera.m_pWifiRtspThread);
            QCOMPARE(camera.getResolution().toSizeF(), QSizeF(1280, 720));
            QCOMPARE(g_currentCamera.devicePath, listed(0).devicePath);
            QCOMPARE(g_currentCamera.vid, QStringLiteral("046d"));
        }
        QVERIFY(relay.events.isEmpty());

        QVERIFY(camera.openCamera(g_currentCamera.index));
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports(CameraErrorNone) == 1, 60000); // a busy machine starts a stream slowly
        const int device = wifi ? -1 : 0;
        const QSize size = wifi ? kSimStreamSize : QSize(1280, 720);
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(device, size) >= 5, 15000);
        QVERIFY(TestLog::contains(QStringLiteral("camera report: 0")));
        camera.closeCamera();
        QVERIFY(!camera.m_pOpencvThread && !camera.m_pWifiRtspThread);
    }

    void openWithoutCurrentCamera_data()
    {
        QTest::addColumn<bool>("wifiFlag");
        QTest::newRow("network flag set") << true;
        QTest::newRow("no flag") << false;
    }

    void openWithoutCurrentCamera()
    {
        QFETCH(bool, wifiFlag);
        TestCamera camera;
        g_isWifiCamera = wifiFlag;
        if (wifiFlag)
            pointAtSimulator();
        QCOMPARE(camera.openCamera(-1), wifiFlag);
        QCOMPARE(TestLog::contains("camera index == -1."), !wifiFlag);
        QCOMPARE(camera.m_pWifiRtspThread != nullptr, wifiFlag);
        QVERIFY(!camera.m_pOpencvThread);
        camera.closeCamera();
    }

    // -----------------------------------------------------------------------------------------
    // Switching: network at start (no USB thread yet) -> USB A -> USB B -> network -> USB A.

    void switching()
    {
        pointAtSimulator();
        useCameras(m_emptyFile);
        TestCamera camera;
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(g_isWifiCamera);
        QVERIFY(camera.openCamera(g_currentCamera.index));
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(-1, kSimStreamSize) >= 3, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports(CameraErrorNone) == 1, 30000);
        QCOMPARE(camera.getCameraParameter().contrast.maximum, QVariant(100));

        // The devices appear; the recording facade keeps its names in the current record.
        useCameras(m_camerasFile);
        g_currentCamera.reserved1 = QStringLiteral("desktop");
        g_currentCamera.reserved2 = QStringLiteral("Mic");

        struct Step
        {
            int position;
            QSize openSize;   // frames after the switch: 1920 x 1080 whatever the device's own size
            int contrastMax;
        };
        const Step steps[] = {{0, QSize(1920, 1080), 95},
                              {1, QSize(1920, 1080), 255},
                              {kWifiCameraIndex, kSimStreamSize, 100},
                              {0, QSize(1920, 1080), 95}};
        for (const Step& step : steps) {
            const bool toWifi = step.position == kWifiCameraIndex;
            const ICameraInfo target = toWifi ? wifiCamera() : listed(step.position);
            const QString what = QStringLiteral("to %1").arg(target.name);
            IConfigureService::instance()->setCameraResolution(QSize(640, 480));
            relay.clear();

            camera.switchCamera(target);

            QCOMPARE(g_currentCamera.index, step.position);
            QCOMPARE(g_currentCamera.name, target.name);
            QCOMPARE(g_currentCamera.devicePath, target.devicePath);
            QCOMPARE(g_isWifiCamera, toWifi);
            QCOMPARE(g_currentCamera.reserved1, QStringLiteral("desktop"));
            QCOMPARE(g_currentCamera.reserved2, QStringLiteral("Mic"));
            QVERIFY2(storedResolution() == QSize(1920, 1080), qPrintable(what));
            QCOMPARE(g_cameraResolution, QSize(1920, 1080));
            QCOMPARE(camera.m_pWifiRtspThread != nullptr, toWifi);

            const int device = toWifi ? -1 : step.position;
            QTRY_VERIFY2_WITH_TIMEOUT(relay.framesFrom(device, step.openSize) >= 5, qPrintable(what), 15000);
            QTRY_VERIFY2_WITH_TIMEOUT(relay.reports(CameraErrorNone) == 1, qPrintable(what), 30000);
            QVERIFY2(!relay.otherFramesAfterFirstOf(device), qPrintable(what));
            QVERIFY2(camera.getCameraParameter().contrast.maximum == QVariant(step.contrastMax), qPrintable(what));
        }
        QVERIFY(TestLog::contains("switch camera before: "));
        QVERIFY(TestLog::contains("switch camera after: "));

        // Closed: the camera's thread is gone with what it had sent on its way; nothing more
        // arrives, every forwarder answers empty.
        camera.closeCamera();
        QCoreApplication::sendPostedEvents();
        relay.clear();
        QVERIFY(EventWait::nothingWithin(kClosedWindowMs, [&] { return !relay.events.isEmpty(); }));
        QVERIFY(camera.captureImage(ImageNormal).isNull());
        QVERIFY(!camera.getContrast().isValid());
        QVERIFY(!camera.getResolution().isValid());
    }

    // -----------------------------------------------------------------------------------------
    // A camera lost while running: report 3, the thread ends and stays; another camera opens.

    void cameraLostWhileRunning()
    {
        TestCamera camera;
        Relay relay(&camera);
        QVERIFY(camera.initData());
        camera.switchCamera(listed(2));
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports(CameraErrorRead) == 1, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(TestLog::contains("opencv camera thread exit finished!"), 30000);
        QVERIFY(camera.m_pOpencvThread);
        QVERIFY(!camera.m_pOpencvThread->isRunning());
        // Report 0 after the first frame, frames in order, then 3 as the last word.
        QCOMPARE(relay.reports(CameraErrorNone), 1);
        QVERIFY(relay.framesFrom(2) >= 1);
        QVERIFY(!relay.events.last().frame);
        QCOMPARE(relay.events.last().code, int(CameraErrorRead));
        QVERIFY(camera.captureImage(ImageNormal).isNull());

        relay.clear();
        camera.switchCamera(listed(1));
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(1, QSize(1920, 1080)) >= 3, 15000);
        camera.closeCamera();
    }

    // A full-size still of the network camera is on its way when the camera goes: nothing
    // arrives afterwards, nothing is left behind, and a switch brings the next camera up.
    void closeWhileStillPending_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<bool>("switchToUsb");
        QTest::newRow("never answered, close") << QStringList{"--no-answer", "10"} << false;
        QTest::newRow("picture on its way, close") << QStringList{"--picture-delay", "400"} << false;
        QTest::newRow("picture on its way, switch") << QStringList{"--picture-delay", "400"} << true;
    }

    void closeWhileStillPending()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(bool, switchToUsb);
        CameraSim sim;
        QVERIFY(sim.start(simOptions));
        g_rtspUrl = sim.url();
        setStoredControlPort(sim.controlPort());

        TestCamera camera;
        Relay relay(&camera);
        QSignalSpy stills(&camera, &ICamera::sgCaptureImage);
        camera.switchCamera(wifiCamera());
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports(CameraErrorNone) == 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(TestLog::contains("bind port success: "), 30000);
        QVERIFY(camera.captureImageAsync(ImageNormal));

        if (switchToUsb)
            camera.switchCamera(listed(1));
        else
            camera.closeCamera();
        QVERIFY(!camera.m_pWifiRtspThread);
        QCoreApplication::sendPostedEvents();
        const int delivered = stills.count();
        // Longer than the picture of the rows takes to come.
        QVERIFY(EventWait::nothingWithin(1000, [&] { return stills.count() != delivered; }));
        if (switchToUsb) {
            QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(1) >= 3, 15000);
            QVERIFY(!camera.captureImageAsync(ImageNormal));
            QVERIFY(!camera.captureImage(ImageNormal).isNull());
        }
        camera.closeCamera();
    }

    // A stored size the camera does not offer is not asked for: the camera opens at one it has.
    void sizeToOpen_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QList<QSizeF>>("offered");
        QTest::addColumn<QSize>("opened");
        const QList<QSizeF> desk{QSizeF(1920, 1080), QSizeF(1280, 720), QSizeF(640, 480)};
        QTest::newRow("offered") << QSize(1280, 720) << desk << QSize(1280, 720);
        QTest::newRow("nothing listed") << QSize(1920, 1080) << QList<QSizeF>() << QSize(1920, 1080);
        QTest::newRow("the largest below") << QSize(1600, 900) << desk << QSize(1280, 720);
        QTest::newRow("only larger ones") << QSize(320, 240) << desk << QSize(640, 480);
        QTest::newRow("a clip's own size") << QSize(1920, 1080) << QList<QSizeF>{QSizeF(640, 360)} << QSize(640, 360);
        QTest::newRow("an empty listing") << QSize(1920, 1080) << QList<QSizeF>{QSizeF()} << QSize(1920, 1080);
    }

    void sizeToOpen()
    {
        QFETCH(QSize, asked);
        QFETCH(QList<QSizeF>, offered);
        QFETCH(QSize, opened);
        QCOMPARE(ICamera::sizeToOpen(asked, offered), opened);
    }

    // The camera that offers only 320 x 240 opens at it, with no refusal, and that size is kept.
    void opensAtAnOfferedSize()
    {
        TestCamera camera;
        Relay relay(&camera);
        QVERIFY(camera.initData());
        camera.switchCamera(listed(2), QSize(1920, 1080));
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(2) >= 1, 15000);
        QCOMPARE(relay.reports(CameraErrorResolution), 0);
        QCOMPARE(g_cameraResolution, QSize(320, 240));
        camera.closeCamera();
    }

    // Reports and frames keep the order in which the camera thread emitted them.
    void reportOrder()
    {
        TestCamera camera;
        Relay relay(&camera);
        QVERIFY(camera.initData());
        camera.switchCamera(listed(3)); // refuses 1920 x 1080
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(3) >= 10, 15000);
        camera.closeCamera();
        QCoreApplication::sendPostedEvents(); // what the thread sent before it ended

        QVERIFY(!relay.events.first().frame);
        QCOMPARE(relay.events.first().code, int(CameraErrorResolution));
        int lastNumber = -1;
        int readyAt = -1;
        for (int i = 1; i < relay.events.size(); ++i) {
            const Relay::Event& e = relay.events[i];
            if (e.frame) {
                QVERIFY2(e.number > lastNumber, qPrintable(QString::number(e.number)));
                lastNumber = e.number;
                QCOMPARE(e.size, QSize(640, 480));
            } else {
                QCOMPARE(e.code, int(CameraErrorNone));
                QVERIFY(readyAt < 0);
                readyAt = i;
            }
        }
        QVERIFY(readyAt >= 2); // after the first frame
    }

    // -----------------------------------------------------------------------------------------
    // Properties of a USB camera: the setters reach the device, stills and outline come back.

    void usbForwarders_data()
    {
        QTest::addColumn<int>("property");
        QTest::addColumn<int>("value");
        QTest::newRow("brightness") << int(CameraControl::Brightness) << -20;
        QTest::newRow("contrast") << int(CameraControl::Contrast) << 77;
        QTest::newRow("saturation") << int(CameraControl::Saturation) << 12;
        QTest::newRow("focus") << int(CameraControl::Focus) << 300;
        QTest::newRow("exposure") << int(CameraControl::Exposure) << 900;
    }

    void usbForwarders()
    {
        QFETCH(int, property);
        QFETCH(int, value);
        TestCamera camera;
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(camera.openCamera(0));
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports(CameraErrorNone) == 1, 60000);

        const CameraParameterData before = camera.getCameraParameter();
        QVariant readBack;
        switch (CameraControl(property)) {
        case CameraControl::Brightness:
            camera.setBrightness(value);
            readBack = camera.getBrightness();
            break;
        case CameraControl::Contrast:
            camera.setContrast(value);
            readBack = camera.getContrast();
            break;
        case CameraControl::Saturation:
            camera.setSaturation(value);
            readBack = camera.getSaturation();
            break;
        case CameraControl::Focus:
            camera.setFocus(value);
            break;
        case CameraControl::Exposure:
            camera.setExposure(value);
            break;
        }
        if (readBack.isValid())
            QCOMPARE(readBack.toInt(), value);

        // The device itself holds the value now.
        std::unique_ptr<ICameraDevice> device;
        QVERIFY(IDirectShowApi::bindVideoInputFilter(0, device));
        int current = 0;
        QVERIFY(device->controlValue(CameraControl(property), current));
        QCOMPARE(current, value);

        // The cache keeps what was read first.
        const CameraParameterData after = camera.getCameraParameter();
        QCOMPARE(after.contrast.currentValue, before.contrast.currentValue);
        QCOMPARE(before.contrast.maximum, QVariant(95));

        const QImage still = camera.captureImage(ImageGray);
        QCOMPARE(still.size(), QSize(1920, 1080));
        QVERIFY(still.isGrayscale());
        QVERIFY(camera.getSupportResolution().contains(QSizeF(1280, 720)));
        QVERIFY(!camera.captureImageAsync(ImageNormal));
        QCOMPARE(camera.switchLamp(), -1);
        camera.closeCamera();
    }

    void freezeAndAutoEdge()
    {
        TestCamera camera;
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(camera.openCamera(0));
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(0) >= 3, 15000);
        camera.setAutoEdgeFlag(true);
        QTRY_VERIFY_WITH_TIMEOUT(camera.getDocumentOutline().corners.size() == 4, 30000);

        camera.setPreview(false);
        // The freeze takes effect after the frame in hand; on a loaded machine that frame can
        // take a while (and live frames can pause for a moment): no frame for a second. Then no
        // frame comes at all.
        int seen = -1;
        QVERIFY(EventWait::settles(1000, 60000, [&] {
            const int now = relay.framesFrom(0);
            return std::exchange(seen, now) == now;
        }));
        relay.clear();
        QVERIFY(EventWait::nothingWithin(500, [&] { return relay.framesFrom(0) != 0; }));
        QVERIFY(!camera.captureImage(ImageNormal).isNull()); // stills still work while frozen
        camera.setPreview(true);
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesFrom(0) >= 3, 30000);
        camera.closeCamera();
    }

    // -----------------------------------------------------------------------------------------
    // The network camera's own operations and the probe.

    void networkOnlyOperations()
    {
        TestCamera camera;
        // Without the flag: nothing happens, nothing is logged.
        camera.setVideoStreamFilter(ImageGray);
        QVERIFY(!TestLog::contains("video stream filter: "));
        QVERIFY(!camera.captureImageAsync(ImageNormal));
        // With the flag but no thread: only the log line.
        g_isWifiCamera = true;
        camera.setVideoStreamFilter(ImageGray);
        QVERIFY(TestLog::contains("video stream filter: "));
        QVERIFY(!camera.captureImageAsync(ImageNormal));
        QCOMPARE(camera.switchLamp(), -1);
        QVERIFY(camera.getSupportResolution().isEmpty());
        QCOMPARE(camera.getCameraParameter().contrast.maximum, QVariant(0.0));

        pointAtSimulator();
        QVERIFY(camera.openCamera(kWifiCameraIndex));
        QCOMPARE(camera.getSupportResolution().size(), 11);
        QCOMPARE(camera.getCameraParameter().contrast.maximum, QVariant(100));
        camera.closeCamera();
    }

    void probe_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("answers") << "rtsp://u:p@127.0.0.1:8554/stream/main" << true << true << "";
        QTest::newRow("closed port") << "rtsp://u:p@127.0.0.1/stream/main" << false << false
                                     << "tcp connect server error: ";
        QTest::newRow("empty address") << "" << true << false << "wifi rtsp url is null.";
        QTest::newRow("host name is not looked up") << "rtsp://u:p@localhost/stream/main" << true << false
                                                    << "tcp connect server error: ";
        QTest::newRow("no host") << "rtsp:///stream/main" << true << false << "tcp connect server error: ";
    }

    void probe()
    {
        QFETCH(QString, url);
        QFETCH(bool, listening);
        QFETCH(bool, reachable);
        QFETCH(QString, logLine);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        setStoredControlPort(listening ? server.serverPort() : closedPort());
        g_rtspUrl = url;
        TestCamera camera;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(camera.hasValidRtspUrl(), reachable);
        QVERIFY(clock.elapsed() < 1000);
        if (!logLine.isEmpty())
            QVERIFY(TestLog::contains(logLine));
        // The probe sends nothing.
        if (reachable) {
            QVERIFY(server.waitForNewConnection(1000));
            QTcpSocket* peer = server.nextPendingConnection();
            QVERIFY(peer);
            QVERIFY(!peer->waitForReadyRead(100));
            QCOMPARE(peer->bytesAvailable(), qint64(0));
        }
    }

    void controlEndpoint_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QVariant>("storedPort"); // invalid: no setting
        QTest::addColumn<int>("port");
        QTest::newRow("no setting keeps the port") << "rtsp://admin:admin@192.168.1.1/stream/main" << "192.168.1.1"
                                                   << QVariant() << 4711;
        QTest::newRow("rtsp port is not the control port") << "rtsp://a:b@10.0.0.2:8554/stream/main" << "10.0.0.2"
                                                           << QVariant(5324) << 5324;
        QTest::newRow("stored port") << "rtsp://127.0.0.1/stream/main" << "127.0.0.1" << QVariant(15324) << 15324;
        QTest::newRow("ipv6") << "rtsp://u:p@[::1]:8554/stream/main" << "::1" << QVariant(15324) << 15324;
        QTest::newRow("port out of range") << "rtsp://127.0.0.1/x" << "127.0.0.1" << QVariant(70000) << 5324;
        QTest::newRow("text") << "rtsp://127.0.0.1/x" << "127.0.0.1" << QVariant("abc") << 5324;
        QTest::newRow("no address") << "not a url" << "" << QVariant() << 4711;
    }

    void controlEndpoint()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(QVariant, storedPort);
        QFETCH(int, port);
        {
            QSettings settings(settingsFilePath(), QSettings::IniFormat);
            if (storedPort.isValid())
                settings.setValue(kWifiControlPortKey, storedPort);
            else
                settings.remove(kWifiControlPortKey);
        }
        WifiProtocol::setControlPort(4711);
        loadWifiControlPort();
        QCOMPARE(wifiControlHost(url), host);
        QCOMPARE(WifiProtocol::controlPort(), port);
    }

    void openWifiCamera_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("camera answers") << true;
        QTest::newRow("no camera") << false;
    }

    void openWifiCamera()
    {
        QFETCH(bool, answers);
        if (answers)
            pointAtSimulator();
        TestCamera camera;
        Relay relay(&camera);
        QCOMPARE(camera.openWifiCamera(), answers);
        QCOMPARE(g_isWifiCamera, answers);
        QCOMPARE(g_currentCamera.index, answers ? kWifiCameraIndex : -1);
        if (answers) {
            QTRY_VERIFY_WITH_TIMEOUT(relay.reports(CameraErrorNone) == 1, 60000);
            QVERIFY(camera.releaseWifiCamera());
            QVERIFY(!camera.m_pWifiRtspThread);
        } else {
            QCOMPARE(relay.reports(CameraErrorOpen), 1);
            QVERIFY(!camera.m_pWifiRtspThread);
        }
    }

    void describedCameraUnknown()
    {
        TestCamera camera;
        QVERIFY(!camera.openCameraByDescription(QString()));
        QVERIFY(!camera.openCameraByDescription(QStringLiteral("No Such Camera 4711")));
        QVERIFY(!camera.m_pOpencvThread);
    }
};

QTEST_MAIN(TestICamera)
#include "tst_icamera.moc"
