// The camera manager's graph back-end: with the switch on, the USB cameras go through the graph
// camera thread (on the fake graph): the device path reaches it, -999 turns focus and exposure
// automatic, a switch replaces the thread by an unstarted one, closing deletes it. With the
// switch off no graph thread is ever made.
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "dshowtestcamera.h"
#include "eventwait.h"
#include "logcapture.h"
#include "opencv/iopencvthread.h"
#include "platform/activecameraprovider.h"
#include "refusedport.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

// The listing the manager sees: positions 0 and 1, with the paths the fake graph lists.
const char* const kCameras = R"(
[camera]
name = Desk A
path = /fake/desk-a
sizes = 1920x1080 640x480 320x240
size = 320x240
fps = 30

[camera]
name = Desk B
path = /fake/desk-b
sizes = 1920x1080 640x480 320x240
size = 320x240
fps = 30
)";

// Records what the camera manager emits. The tests build it after the camera and before the first
// open, so no early report is missed, and it is destroyed before the camera at the end of the
// scope.
class Relay : public QObject
{
public:
    explicit Relay(ICamera* camera)
    {
        connect(camera, &ICamera::sgCameraFrame, this, [this](const QImage& image) { frames << image.size(); });
        connect(camera, &ICamera::sgLiveFrame, this, [this](const QImage& image) { liveFrames << image.size(); });
        connect(camera, &ICamera::sgError, this, [this](int code) { reports << code; });
    }
    // Counts exact size matches. The stream keeps running while a test looks, so callers ask for
    // "at least n" and not for a fixed number.
    int framesOf(const QSize& size) const { return int(std::count(frames.begin(), frames.end(), size)); }

    QList<QSize> frames;
    QList<QSize> liveFrames;
    QList<int> reports;
};

// Searches by the index field, not by place in the list. With no match it returns a default
// ICameraInfo, so a test should check a field, as openHandsTheDevicePath() does with devicePath.
ICameraInfo listed(int position)
{
    const QList<ICameraInfo> cameras = ICamera::instance()->cameraList();
    for (const ICameraInfo& camera : cameras) {
        if (camera.index == position)
            return camera;
    }
    return ICameraInfo();
}

} // namespace

class TestICameraDShow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Shared with the camera under test. The test's own reference lets it read events and counters
    // after closeCamera() has deleted the graph thread.
    std::shared_ptr<FakeGraphState> m_state;
    std::unique_ptr<LogCapture> m_log;

    // Locked because the graph thread may add a call at the same moment, and returned by value for
    // the same reason. With no call recorded it answers value -1 and not automatic, so a
    // comparison fails cleanly instead of reading the end of an empty list.
    FakeControlCall lastCall()
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->controlCalls.isEmpty() ? FakeControlCall{CameraControl::Brightness, -1, false}
                                               : m_state->controlCalls.last();
    }

private slots:
    // Written once for the whole run. The file is closed before its name goes into the
    // environment, so whoever reads it finds the full listing.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString file = m_dir.filePath("cameras.txt");
        QFile cameras(file);
        QVERIFY(cameras.open(QIODevice::WriteOnly));
        cameras.write(kCameras);
        cameras.close();
        qputenv(kTestCamerasVariable, QFile::encodeName(file));
    }

    // Puts the process-wide state back before each test. The settings file goes first, so
    // readConfigure() cannot bring back a size stored by the test before; 640 x 480 is set after
    // the read, which might otherwise replace it.
    void init()
    {
        g_currentCamera = ICameraInfo();
        g_isWifiCamera = false;
        static RefusedPort refused;
        g_rtspUrl = QStringLiteral("rtsp://127.0.0.1:%1/stream/main").arg(refused.port());
        QFile::remove(settingsFilePath());
        IConfigureService::instance()->readConfigure();
        IConfigureService::instance()->setCameraResolution(QSize(640, 480));
        // A new state per test: event and graph counts start at zero, so the tests can compare
        // with absolute numbers.
        m_state = std::make_shared<FakeGraphState>();
        m_state->paths = QStringList{"/fake/desk-a", "/fake/desk-b"};
        m_state->intervalMs = 40;  // large frames decode slowly under the sanitizers
        m_log = std::make_unique<LogCapture>();
    }

    // Dropped here and not left to the next init(), where the new capture would be built before
    // the old one is destroyed and the two would overlap.
    void cleanup() { m_log.reset(); }

    // -----------------------------------------------------------------------------------------

    void switchOffMakesNoGraphThread()
    {
        DShowTestCamera camera(m_state);
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(camera.opencvThread());
        QVERIFY(camera.openCamera(g_currentCamera.index));
        // contains() accepts other reports before the good one; the graph tests below compare the
        // full list instead.
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports.contains(CameraErrorNone), 60000);
        camera.setFocus(kCameraAutoValue);
        camera.switchCamera(listed(1));
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports.count(CameraErrorNone) == 2, 60000);
        camera.stopCamera();
        camera.closeCamera();
        // The counter is checked besides the pointer: a thread made during the switch and deleted
        // by the close would leave the pointer null all the same.
        QCOMPARE(camera.graphThreadsMade(), 0);
        QVERIFY(!camera.graphThread());
        QCOMPARE(m_state->graphs(), 0);
    }

    void initDataMakesUnstartedGraphThread()
    {
        DShowTestCamera camera(m_state);
        camera.setDirectShow(true);
        QVERIFY(camera.initData());
        QCOMPARE(camera.graphThreadsMade(), 1);
        QVERIFY(camera.graphThread());
        QVERIFY(!camera.graphThread()->hasWorker());
        QVERIFY(!camera.opencvThread());
        // It holds the stored size for its first open.
        QCOMPARE(camera.getResolution(), QVariant(QSizeF(640, 480)));
        QCOMPARE(m_state->graphs(), 0);
        camera.closeCamera();
    }

    // Uses the second camera on purpose: an open that fell back to the first entry would show up
    // as desk-a in the event list.
    void openHandsTheDevicePath()
    {
        DShowTestCamera camera(m_state);
        camera.setDirectShow(true);
        Relay relay(&camera);
        QVERIFY(camera.initData());
        g_currentCamera = listed(1);
        QCOMPARE(g_currentCamera.devicePath, QStringLiteral("/fake/desk-b"));
        QVERIFY(camera.openCamera(g_currentCamera.index));
        QTRY_COMPARE_WITH_TIMEOUT(relay.reports, QList<int>{CameraErrorNone}, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesOf(QSize(640, 480)) >= 3, 60000);
        QVERIFY(relay.liveFrames.contains(QSize(640, 480)));
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-b 640x480 -> opened")), 1);
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-a")), 0);
        QVERIFY(m_log->contains(QStringLiteral("camera report: 0")));

        // Without a current camera nothing starts.
        QVERIFY(!camera.openCamera(-1));
        QVERIFY(m_log->contains(QStringLiteral("camera index == -1.")));
        camera.closeCamera();
    }

    // lastCall() is read straight after each setter, with no wait, so a setter has to reach the
    // fake graph before it returns. The good report is awaited first, because the graph must be
    // open by then.
    void forwarding()
    {
        DShowTestCamera camera(m_state);
        camera.setDirectShow(true);
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(camera.openCamera(g_currentCamera.index));
        QTRY_COMPARE_WITH_TIMEOUT(relay.reports, QList<int>{CameraErrorNone}, 60000);

        // -999: the automatic setters; other values: the manual ones.
        camera.setFocus(kCameraAutoValue);
        QCOMPARE(int(lastCall().control), int(CameraControl::Focus));
        QVERIFY(lastCall().automatic);
        camera.setFocus(50);
        QCOMPARE(lastCall().value, 50);
        QVERIFY(!lastCall().automatic);
        camera.setExposure(kCameraAutoValue);
        QCOMPARE(int(lastCall().control), int(CameraControl::Exposure));
        QVERIFY(lastCall().automatic);
        camera.setExposure(400);
        QCOMPARE(lastCall().value, 400);
        QVERIFY(!lastCall().automatic);
        camera.setContrast(QVariant(7));
        QCOMPARE(int(lastCall().control), int(CameraControl::Contrast));
        QCOMPARE(lastCall().value, 7);

        // Values, ranges and sizes as the thread read them.
        QCOMPARE(camera.getContrast(), QVariant(40));
        QCOMPARE(camera.getBrightness(), QVariant(5));
        QCOMPARE(camera.getCameraParameter().focus.maximum, QVariant(1023));
        QCOMPARE(camera.getSupportResolution(), (QList<QSizeF>{QSizeF(320, 240), QSizeF(640, 480)}));
        // Polled, since the picture is null until a frame has been taken in.
        QTRY_VERIFY_WITH_TIMEOUT(!camera.captureImage(ImageNormal).isNull(), 60000);

        // A new size: one close and reopen.
        camera.setResolution(QVariant(QSize(320, 240)));
        QTRY_COMPARE_WITH_TIMEOUT(relay.reports, (QList<int>{CameraErrorNone, CameraErrorNone}), 60000);
        QCOMPARE(camera.getResolution(), QVariant(QSizeF(320, 240)));
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesOf(QSize(320, 240)) >= 3, 60000);

        // The manager's stop ends the run and keeps the thread.
        camera.stopCamera();
        QVERIFY(camera.graphThread());
        QVERIFY(!camera.graphThread()->hasWorker());
        camera.closeCamera();
    }

    void switchMakesNewUnstartedThread()
    {
        DShowTestCamera camera(m_state);
        camera.setDirectShow(true);
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(camera.openCamera(g_currentCamera.index));
        QTRY_COMPARE_WITH_TIMEOUT(relay.reports, QList<int>{CameraErrorNone}, 60000);
        // A QPointer turns null when its object is destroyed. Tested right after switchCamera(),
        // it shows that the old thread is deleted before the call returns, not later from the
        // event loop.
        QPointer<IDShowThread> first(camera.graphThread());

        // To the network camera: the graph thread is replaced by a new one that does not run.
        ICameraInfo network;
        network.index = kWifiCameraIndex;
        network.name = QString::fromLatin1(ICamera::kWifiCameraName);
        camera.switchCamera(network);
        QVERIFY(first.isNull());
        QCOMPARE(camera.graphThreadsMade(), 2);
        QVERIFY(camera.graphThread());
        QVERIFY(!camera.graphThread()->hasWorker());
        QCOMPARE(m_state->countEvents(QStringLiteral("close")), 1);

        // Back to a USB camera: that thread opens it.
        QPointer<IDShowThread> second(camera.graphThread());
        // Without this the report of the first open would satisfy the wait below at once.
        relay.reports.clear();
        camera.switchCamera(listed(1));
        QVERIFY(!g_isWifiCamera);
        QTRY_VERIFY_WITH_TIMEOUT(relay.reports.contains(CameraErrorNone), 60000);
        // The replacement made for the network camera never ran, so it is used as it is and the
        // count stays at 2.
        QVERIFY(!second.isNull());
        QCOMPARE(camera.graphThreadsMade(), 2);
        // After a switch the open asks for 1920x1080, not for the 640 x 480 that init() stored.
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-b 1920x1080")), 1);

        // USB to USB: again a new thread, which opens the chosen camera.
        camera.switchCamera(listed(0));
        QVERIFY(second.isNull());
        QCOMPARE(camera.graphThreadsMade(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(m_state->countEvents(QStringLiteral("open /fake/desk-a 1920x1080")), 1, 60000);
        camera.closeCamera();
    }

    void closeDeletesTheThread()
    {
        DShowTestCamera camera(m_state);
        camera.setDirectShow(true);
        Relay relay(&camera);
        QVERIFY(camera.initData());
        QVERIFY(camera.openCamera(g_currentCamera.index));
        // Two frames make sure that the stream is running when the close comes.
        QTRY_VERIFY_WITH_TIMEOUT(relay.framesOf(QSize(640, 480)) >= 2, 60000);
        QPointer<IDShowThread> thread(camera.graphThread());
        camera.closeCamera();
        QVERIFY(thread.isNull());
        QVERIFY(!camera.graphThread());
        QCOMPARE(m_state->eventList().last(), QStringLiteral("close"));
        // What the thread sent before it went has come; nothing more arrives, the forwarders
        // answer empty.
        QCoreApplication::sendPostedEvents();
        // Counted after the queued signals are delivered, or a late one would look like a new
        // frame. At one frame per 40 ms, a thread still alive would send about twelve in the 500
        // ms.
        const int frames = relay.frames.size();
        QVERIFY(EventWait::nothingWithin(500, [&] { return relay.frames.size() != frames; }));
        QVERIFY(camera.captureImage(ImageNormal).isNull());
        QVERIFY(!camera.getResolution().isValid());
        QVERIFY(camera.getSupportResolution().isEmpty());
    }
};

QTEST_MAIN(TestICameraDShow)
#include "tst_icameradshow.moc"
