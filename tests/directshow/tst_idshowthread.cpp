// The graph camera thread on the fake capture graph: search, open, reports, frames, sizes,
// properties, resolution changes, stills, its end; and on V4L2 where the machine has a camera.
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

#include "directshow/idshowthread.h"
#include "eventwait.h"
#include "fakecapturegraph.h"
#include "logcapture.h"
#include "platform/v4l2capturegraph.h"
#include "platform/v4l2devices.h"

namespace {

// A new FakeGraphState already lists this path: goodOpen opens it without any setup, and emptyList
// has to clear the paths to make it disappear.
const char* const kPath = "/fake/desk-cam";
// Reports and frames come through the event loop: this long after, one that should not come
// would have come.
constexpr int kQuietWindowMs = 500;

// Frames and reports of one thread, in arrival order (queued into the test's thread).
class Recorder : public QObject
{
public:
    // An entry is either a frame, with its image and code left at -1, or a report, with its code
    // and a null image. Both kinds share one list because some tests depend on which came first.
    struct Event
    {
        bool frame = false;
        int code = -1;
        QImage image;
    };

    // The recorder is the context object of both connections. It lives in the test's thread, so
    // signals from the worker are queued to it and the list needs no lock. It also means that
    // nothing arrives unless the event loop runs, and that destroying the recorder cuts the
    // connections.
    explicit Recorder(IDShowThread* thread)
    {
        connect(thread, &IDShowThread::sgCameraFrame, this, [this](const QImage& image) {
            Event e;
            e.frame = true;
            e.image = image;
            events.append(e);
        });
        connect(thread, &IDShowThread::sgError, this, [this](int code) {
            Event e;
            e.code = code;
            events.append(e);
        });
    }

    // The default QSize() is invalid and counts frames of any size; a valid size counts exact
    // matches only.
    int frames(const QSize& size = QSize()) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.frame && (!size.isValid() || e.image.size() == size) ? 1 : 0;
        return n;
    }
    // Tests compare the whole list, so an extra, missing or misplaced report fails them.
    QList<int> reports() const
    {
        QList<int> codes;
        for (const Event& e : events) {
            if (!e.frame)
                codes << e.code;
        }
        return codes;
    }
    // Every report sets the count back to zero. For report, 640x480, 640x480, report, 640x480 the
    // result is 1. After a size change this proves that the frames belong to the latest opening;
    // frames of another size are passed over without a reset.
    int framesAfterLastReport(const QSize& size) const
    {
        int n = 0;
        for (const Event& e : events) {
            if (!e.frame)
                n = 0;
            else if (e.image.size() == size)
                ++n;
        }
        return n;
    }

    QVector<Event> events;
};

// Frames travel as JPEG, which does not keep colours exactly, so each channel may be off by up to
// the tolerance: 204 still matches 200, 205 does not.
bool near(const QColor& a, const QColor& b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Each test row gets its own graph state, log capture, camera thread and recorder from init(). The
// test sets up the state, then starts the thread, whose worker searches the path, opens a graph
// made by the factory and sends reports and frames. The recorder collects them while the test
// waits in its event loop, so results are polled with a generous limit instead of being read
// straight after a call. What the device was asked to do is read from the state, and what the
// thread said from the log.
class tst_IDShowThread : public QObject
{
    Q_OBJECT

private:
    // Shared between the test and the graphs of the factory, so its event list can still be read
    // after the thread has been destroyed. Settings are made before the start where possible;
    // lists that change during a run are accessed under its mutex.
    std::shared_ptr<FakeGraphState> m_state;
    std::unique_ptr<IDShowThread> m_thread;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<LogCapture> m_log;

    // The factory is set and the recorder connected before anything starts, so the first graph is
    // already the fake one and the first report cannot be missed.
    void makeThread()
    {
        m_thread = std::make_unique<IDShowThread>();
        m_thread->setGraphFactory(fakeGraphFactory(m_state));
        m_recorder = std::make_unique<Recorder>(m_thread.get());
    }
    // Started at this size and running: report 0 and a few frames.
    void startRunning(const QSize& size)
    {
        // setResolution returns true as long as no camera runs, when the size is just stored for
        // the next open; resolutionWhileRunning shows the false of a running one.
        QVERIFY(m_thread->setResolution(QVariant(QSizeF(size))));
        m_thread->startCamera(QString::fromLatin1(kPath));
        // The list must be exactly one 0. After a failed open or a refused size it never matches,
        // and the wait ends in a failure.
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorNone}, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->frames(size) >= 3, 30000);
    }

private slots:
    void init()
    {
        // The state comes before makeThread(), which hands it to the factory.
        m_state = std::make_shared<FakeGraphState>();
        m_log = std::make_unique<LogCapture>();
        makeThread();
    }

    void cleanup()
    {
        // The thread goes first: its destruction ends the worker, so the recorder and the log
        // capture are removed when nothing uses them any more.
        m_thread.reset();
        m_recorder.reset();
        m_log.reset();
    }

    // -----------------------------------------------------------------------------------------
    // Search and open

    void unknownPath()
    {
        m_thread->startCamera(QStringLiteral("/fake/elsewhere"));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorOpen}, 30000);
        // Logged right after the report.
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("not find device: /fake/elsewhere")), 30000);
        // The worker ends by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!m_thread->hasWorker(), 30000);
        // The search already failed, so the graph was never asked to open anything.
        QCOMPARE(m_state->countEvents(QStringLiteral("open")), 0);
    }

    // An empty device list gives the same report as an unknown path but takes another way: no "not
    // find device" line, and the worker stays until stopCamera().
    void emptyList()
    {
        m_state->paths.clear();
        m_thread->startCamera(QString::fromLatin1(kPath));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorOpen}, 30000);
        QVERIFY(!m_log->contains(QStringLiteral("not find device: /fake/desk-cam")));
        // It waits, idle, until it is stopped.
        QVERIFY(m_thread->hasWorker());
        m_thread->stopCamera();
        QVERIFY(!m_thread->hasWorker());
    }

    // The whole normal run: open, report 0, frames, values read at the open, stop, and silence
    // afterwards. The later tests check departures from this sequence.
    void goodOpen()
    {
        m_state->colour = QColor(30, 160, 220);
        m_thread->startCamera(QString::fromLatin1(kPath));
        // With five frames in, a second report sent at the start would also have arrived, so the
        // exact comparison on the next line means something.
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->frames() >= 5, 30000);
        QCOMPARE(m_recorder->reports(), QList<int>{CameraErrorNone});
        QVERIFY(m_log->contains(QStringLiteral("dshow open camera: /fake/desk-cam")));
        // Opened at the size asked for (800 x 600 at construction), in MJPG.
        QCOMPARE(m_state->eventList().first(), QStringLiteral("open /fake/desk-cam 800x600 -> opened"));
        QCOMPARE(m_thread->resolution(), QSizeF(800, 600));
        for (const Recorder::Event& e : qAsConst(m_recorder->events)) {
            if (!e.frame)
                continue;
            QCOMPARE(e.image.size(), QSize(800, 600));
            QVERIFY(e.image.format() == QImage::Format_RGB32);
            // The centre pixel must have the device's colour; red and blue swapped in the
            // conversion would turn (30, 160, 220) into (220, 160, 30) and fail.
            QVERIFY2(near(e.image.pixelColor(400, 300), QColor(30, 160, 220)),
                     qPrintable(e.image.pixelColor(400, 300).name()));
        }
        // The ranges and values were read at the open.
        const CameraParameterData data = m_thread->getCameraParameter();
        // The device's current values differ from its defaults (contrast 40 against 32, focus 100
        // against 68), so a mix-up of the two fields shows.
        QCOMPARE(data.contrast.maximum, QVariant(95));
        QCOMPARE(data.contrast.currentValue, QVariant(40));
        QCOMPARE(data.focus.minimum, QVariant(0));
        QCOMPARE(data.focus.currentValue, QVariant(100));
        QCOMPARE(data.exposure.defaultValue, QVariant(250));
        QVERIFY(m_log->contains(QStringLiteral("Focus---> Min: 0 Max: 1023 Default: 68 Cur: 100")));

        // stopCamera() returns after the worker has ended, so the checks below need no waiting.
        m_thread->stopCamera();
        QVERIFY(!m_thread->hasWorker());
        QCOMPARE(m_state->eventList().last(), QStringLiteral("close"));
        QVERIFY(m_log->contains(QStringLiteral("exit direct show thread.")));
        // Nothing is emitted after the stop (what was emitted before arrives first).
        QCoreApplication::processEvents();
        // Counted after the queue has been drained; anything above this number was sent after the
        // stop.
        const int seen = m_recorder->events.size();
        QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return m_recorder->events.size() != seen; }));
        // The last frame stays for stills.
        QVERIFY(!m_thread->captureImage(ImageNormal).isNull());
    }

    // Both ways an open can fail end in the same report. The log column is empty where no
    // particular line is expected.
    void openFailures_data()
    {
        QTest::addColumn<bool>("failOpen");
        QTest::addColumn<bool>("failRun");
        QTest::addColumn<QString>("log");
        QTest::newRow("open refused") << true << false << "OpenDevice failed";
        QTest::newRow("run refused") << false << true << "";
    }

    void openFailures()
    {
        QFETCH(bool, failOpen);
        QFETCH(bool, failRun);
        QFETCH(QString, log);
        // The flags are set before the start, since the worker may reach the open at any moment
        // after it.
        m_state->failOpen = failOpen;
        m_state->failRun = failRun;
        m_thread->startCamera(QString::fromLatin1(kPath));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorOpen}, 30000);
        if (!log.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(log), 30000);  // logged right after the report
        // No 0 after the 1, and no frame.
        QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] {
            // The condition describes what must not happen: a second report or any frame within
            // the window.
            return m_recorder->reports() != QList<int>{CameraErrorOpen} || m_recorder->frames() != 0;
        }));
        // After a failed open the worker stays, as with an empty list; an unknown path ends it.
        QVERIFY(m_thread->hasWorker());
    }

    // A sample that does not decode gives no frame: neither the one before nor a null one.
    void undecodableSamples_data()
    {
        QTest::addColumn<int>("good");
        QTest::newRow("none decodes") << 0;
        QTest::newRow("only the first decodes") << 1;
    }

    void undecodableSamples()
    {
        QFETCH(int, good);
        // This many samples decode, counted from the first; the rest are broken. With 1, a thread
        // that repeated its last good picture would send more than one frame.
        m_state->goodSamples = good;
        m_thread->startCamera(QString::fromLatin1(kPath));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorNone}, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->frames() >= good, 30000);
        // This counts samples the graph has delivered, which can be ahead of those the worker has
        // handled. That is why a marker call follows.
        QTRY_VERIFY_WITH_TIMEOUT(m_state->samples() >= 12, 30000);
        // The worker handles the samples in the order they came: a call queued behind them runs
        // once it has reached the later ones.
        const auto reached = std::make_shared<std::atomic<bool>>(false);
        // The flag is owned by the call as well as by the test, so it stays valid even if the wait
        // fails and the test returns before the call has run.
        QMetaObject::invokeMethod(m_thread.get(), [reached] { *reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(*reached, 30000);
        m_thread->stopCamera();  // every queued sample has been handled or dropped
        QCoreApplication::sendPostedEvents(); // the frames it sent before it ended
        QCOMPARE(m_recorder->frames(), good);
        // A broken sample does not wipe the last good frame: one good sample is enough for a
        // still, none gives a null image.
        QCOMPARE(m_thread->captureImage(ImageNormal).isNull(), good == 0);
    }

    // -----------------------------------------------------------------------------------------
    // What the open reads: property groups and sizes

    void noCameraControls()
    {
        m_state->cameraControls = false;
        startRunning(QSize(320, 240));
        QVERIFY(m_log->contains(QStringLiteral("The device does not support IAMCameraControl")));
        const CameraParameterData data = m_thread->getCameraParameter();
        for (const CameraParameterItem* item : {&data.focus, &data.exposure}) {
            // The items of the missing group hold 0.0 as doubles, while the picture group below
            // has the device's own values.
            QCOMPARE(item->minimum, QVariant(0.0));
            QCOMPARE(item->maximum, QVariant(0.0));
            QCOMPARE(item->defaultValue, QVariant(0.0));
            QCOMPARE(item->currentValue, QVariant(0.0));
        }
        QCOMPARE(data.brightness.minimum, QVariant(-64));
        QCOMPARE(data.saturation.currentValue, QVariant(70));
        // Setting them is refused.
        QVERIFY(m_thread->setFocus(QVariant(10)));
        QVERIFY(m_thread->setExposureAuto());
        QVERIFY(!m_thread->setBrightness(QVariant(10)));
    }

    void sizesOnceSortedByWidth()
    {
        // Eight offers give six sizes. The repeated 640x480 and 1280x720 are dropped, and equal
        // widths keep the order of the offer: 640x480 before 640x360, and 1920x1200 before
        // 1920x1080.
        m_state->offeredSizes = {QSize(1280, 720),  QSize(640, 480),   QSize(1920, 1200), QSize(320, 240),
                                 QSize(640, 480),   QSize(1920, 1080), QSize(640, 360),   QSize(1280, 720)};
        startRunning(QSize(320, 240));
        const QList<QSizeF> expected = {QSizeF(320, 240),  QSizeF(640, 480),   QSizeF(640, 360),
                                        QSizeF(1280, 720), QSizeF(1920, 1200), QSizeF(1920, 1080)};
        QCOMPARE(m_thread->getSupportResolution(), expected);
    }

    // -----------------------------------------------------------------------------------------
    // Resolution

    void resolutionBeforeStart()
    {
        QVERIFY(m_thread->setResolution(QVariant(QSizeF(640, 480))));
        QCOMPARE(m_thread->resolution(), QSizeF(640, 480));
        // Before the start the size is just remembered; no graph is created for it.
        QCOMPARE(m_state->graphs(), 0);
        startRunning(QSize(640, 480));
        // One open means that the stored size is used at once, not after a first open at the
        // default 800x600.
        QCOMPARE(m_state->countEvents(QStringLiteral("open")), 1);
    }

    void resolutionWhileRunning()
    {
        startRunning(QSize(320, 240));
        // The false does not mean failure: the call returns before the change is done, and the
        // worker closes and reopens the device. The test therefore waits for frames of the new
        // size behind the newest report.
        QVERIFY(!m_thread->setResolution(QVariant(QSizeF(640, 480))));
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->framesAfterLastReport(QSize(640, 480)) >= 3, 30000);
        QCOMPARE(m_recorder->reports(), (QList<int>{CameraErrorNone, CameraErrorNone}));
        // One close and one reopen at the new size.
        QCOMPARE(m_state->eventList(),
                 (QStringList{"open /fake/desk-cam 320x240 -> opened", "run", "stop", "close",
                              "open /fake/desk-cam 640x480 -> opened", "run"}));
        QCOMPARE(m_thread->resolution(), QSizeF(640, 480));
        QVERIFY(m_thread->hasWorker());
    }

    // A size asked for while the device is opening is not lost: the camera opens again at it.
    void resolutionDuringOpen()
    {
        auto asked = std::make_shared<std::atomic<bool>>(false);
        // The hook runs at every successful open, including the reopen it causes itself. The
        // exchange lets the first run through and stops the later ones, so exactly one change is
        // asked for.
        m_state->onOpened = [this, asked] {
            if (!asked->exchange(true))
                m_thread->setResolution(QVariant(QSizeF(640, 480)));
        };
        QVERIFY(m_thread->setResolution(QVariant(QSizeF(320, 240))));
        m_thread->startCamera(QString::fromLatin1(kPath));
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->framesAfterLastReport(QSize(640, 480)) >= 3, 30000);
        // One open at each size: the first is completed, and the request made during it leads to
        // one reopen, not to a loop.
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-cam 320x240 -> opened")), 1);
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-cam 640x480 -> opened")), 1);
        QCOMPARE(m_thread->resolution(), QSizeF(640, 480));
        // The worker is stopped before the hook is cleared, so it cannot be calling the function
        // while it is replaced.
        m_thread->stopCamera();
        m_state->onOpened = nullptr;
    }

    // What follows a refusal depends on the history: a size that has worked is used again, and
    // without one the device's own size is taken.
    void refusedResolution_data()
    {
        QTest::addColumn<bool>("whileRunning");
        QTest::newRow("while running: back to the last good size") << true;
        QTest::newRow("at the first open: the device's own size") << false;
    }

    void refusedResolution()
    {
        QFETCH(bool, whileRunning);
        // The open at this size answers "refused", which is not the same as failed: the thread
        // goes on with another size instead of reporting an open error.
        m_state->refusedSizes << QSize(1280, 720);
        m_state->deviceSize = QSize(640, 480);
        if (whileRunning) {
            startRunning(QSize(320, 240));
            QVERIFY(!m_thread->setResolution(QVariant(QSizeF(1280, 720))));
        } else {
            QVERIFY(m_thread->setResolution(QVariant(QSizeF(1280, 720))));
            m_thread->startCamera(QString::fromLatin1(kPath));
        }
        const QSize fallback = whileRunning ? QSize(320, 240) : QSize(640, 480);
        // A running camera has its first 0, then the refusal, then 0 for the old size. At the
        // first open there is no leading 0, so the list starts with the refusal.
        const QList<int> expected = whileRunning ? QList<int>{CameraErrorNone, CameraErrorResolution, CameraErrorNone}
                                                 : QList<int>{CameraErrorResolution, CameraErrorNone};
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), expected, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->framesAfterLastReport(fallback) >= 3, 30000);
        QCOMPARE(m_recorder->frames(QSize(1280, 720)), 0);
        QCOMPARE(m_thread->resolution(), QSizeF(fallback));
        // Exactly one line means that the refused size is tried once and not again.
        QVERIFY(m_log->countStartingWith(QStringLiteral("set format failed not support resolution:")) == 1);
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-cam 1280x720 -> refused")), 1);
        // While running, 320x240 opens twice, at the start and again after the refusal. At the
        // first open, 640x480 opens once.
        QCOMPARE(m_state->countEvents(QStringLiteral("open /fake/desk-cam %1x%2 -> opened")
                                          .arg(fallback.width())
                                          .arg(fallback.height())),
                 whileRunning ? 2 : 1);
    }

    // -----------------------------------------------------------------------------------------
    // Stills

    void stills_data()
    {
        // The rows run over the still types, with 0 and 7 just outside the range that gives a
        // picture. Expected greys follow from a flat frame: without edges a sketch is white and an
        // emboss gives its middle value, 128.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("picture");
        // Expected grey value; -1 the frame's own colour, -3 the grey still's value.
        QTest::addColumn<int>("grey");
        // The frame is one colour, (200, 120, 60): its grey is above the black-and-white threshold
        // (100) whichever channel takes which weight.
        QTest::newRow("0 none") << 0 << false << 0;
        QTest::newRow("1 plain") << 1 << true << -1;
        QTest::newRow("2 grey") << 2 << true << -3;
        QTest::newRow("3 black and white") << 3 << true << 255;
        QTest::newRow("4 sharpen: flat stays flat") << 4 << true << -3;
        QTest::newRow("5 sketch: no edges, white") << 5 << true << 255;
        QTest::newRow("6 emboss: flat is 128") << 6 << true << 128;
        QTest::newRow("7 out of range") << 7 << false << 0;
    }

    void stills()
    {
        QFETCH(int, type);
        QFETCH(bool, picture);
        QFETCH(int, grey);
        // Without a frame every type gives a null image, the valid ones included.
        QVERIFY(m_thread->captureImage(ImageType(type)).isNull());  // before the first frame
        m_state->colour = QColor(200, 120, 60);
        startRunning(QSize(320, 240));
        const QImage still = m_thread->captureImage(ImageType(type));
        QCOMPARE(!still.isNull(), picture);
        if (!picture)
            return;
        QCOMPARE(still.size(), QSize(320, 240));
        // Grey and sharpen have no fixed number in the table; their value is taken from the grey
        // still, so the sharpened flat frame must equal the plain grey one.
        if (grey == -3) {
            const QColor g = m_thread->captureImage(ImageGray).pixelColor(160, 120);
            // With the usual weights 0.299, 0.587 and 0.114 the grey of (200, 120, 60) is about
            // 137, and with red and blue exchanged about 111. The bounds accept both and stay
            // above the threshold of 100.
            QVERIFY2(g.red() > 100 && g.red() < 160, qPrintable(g.name()));
            grey = g.red();
        }
        const QColor want = grey == -1 ? QColor(200, 120, 60) : QColor(grey, grey, grey);
        // Two distant points, so an effect that is right at the centre but not across the picture
        // is noticed.
        for (const QPoint& p : {QPoint(160, 120), QPoint(40, 200)}) {
            const QColor c = still.pixelColor(p);
            QVERIFY2(near(c, want), qPrintable(QStringLiteral("%1 at %2,%3, want %4").arg(c.name()).arg(p.x()).arg(p.y()).arg(want.name())));
        }
        // The frame itself is left as it was.
        QVERIFY(near(m_thread->captureImage(ImageNormal).pixelColor(160, 120), QColor(200, 120, 60)));
    }

    // The still pin road: a trigger brings one picture to the still grabber.
    void stillPin()
    {
        // The still branch needs an open device; before the start the call returns -1, a different
        // code from the E_FAIL of a device without a still pin.
        QCOMPARE(m_thread->BuildStillGraph(), HRESULT(-1));  // no device yet
        startRunning(QSize(320, 240));
        QCOMPARE(m_thread->BuildStillGraph(), S_OK);
        m_thread->triggerStillImage();
        // The still arrives some time after the trigger and sends no signal that the test listens
        // to, so its log line is what the test waits for.
        QTRY_VERIFY_WITH_TIMEOUT(!m_log->lines().filter(QStringLiteral("Still capture image: ")).isEmpty(), 30000);
        const QStringList lines = m_log->lines().filter(QStringLiteral("Still capture image: "));
        QCOMPARE(lines.size(), 1);
        // The still is 64x48 while the stream runs at 320x240, so a stream frame that reached the
        // still grabber by mistake would show in the size.
        QVERIFY2(lines.first().contains(QStringLiteral("Still capture image:  false QSize(64, 48)")),
                 qPrintable(lines.first()));
        QCOMPARE(m_log->lines().filter(QStringLiteral("image------------>dblSampleTime: ")).size(), 1);
    }

    void stillPinMissing()
    {
        m_state->stillPin = false;
        startRunning(QSize(320, 240));
        QCOMPARE(m_thread->BuildStillGraph(), E_FAIL);
        m_thread->triggerStillImage();
        // Without the pin the trigger must have no effect: no still is delivered within the
        // window. The stream itself has been running since startRunning().
        QVERIFY(EventWait::nothingWithin(kQuietWindowMs, [&] { return m_state->stills() != 0; }));
    }

    // -----------------------------------------------------------------------------------------
    // Properties

    void propertySetters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("contrast") << "setContrast" << int(CameraControl::Contrast) << 12 << false;
        QTest::newRow("saturation") << "setSaturation" << int(CameraControl::Saturation) << 13 << false;
        QTest::newRow("brightness") << "setBrightness" << int(CameraControl::Brightness) << -14 << false;
        QTest::newRow("focus") << "setFocus" << int(CameraControl::Focus) << 15 << false;
        QTest::newRow("exposure") << "setExposure" << int(CameraControl::Exposure) << 16 << false;
        QTest::newRow("focus auto") << "setFocusAuto" << int(CameraControl::Focus) << 0 << true;
        QTest::newRow("exposure auto") << "setExposureAuto" << int(CameraControl::Exposure) << 0 << true;
        QTest::newRow("contrast min") << "setContrastMin" << int(CameraControl::Contrast) << 0 << false;
        QTest::newRow("contrast max") << "setContrastMax" << int(CameraControl::Contrast) << 95 << false;
        QTest::newRow("contrast default") << "setContrastDefault" << int(CameraControl::Contrast) << 32 << false;
        QTest::newRow("brightness min") << "setBrightnessMin" << int(CameraControl::Brightness) << -64 << false;
        QTest::newRow("saturation max") << "setSaturationMax" << int(CameraControl::Saturation) << 100 << false;
        QTest::newRow("brightness auto") << "setBrightnessAuto" << int(CameraControl::Brightness) << 0 << true;
        QTest::newRow("focus max") << "setFocusMax" << int(CameraControl::Focus) << 1023 << false;
        QTest::newRow("exposure min") << "setExposureMin" << int(CameraControl::Exposure) << 3 << false;
        QTest::newRow("exposure default") << "setExposureDefault" << int(CameraControl::Exposure) << 250 << false;
    }

    void propertySetters()
    {
        QFETCH(QString, setter);
        QFETCH(int, control);
        QFETCH(int, value);
        QFETCH(bool, automatic);
        // Turns the row's setter name into a call. An unknown name returns true, which reads as
        // refused, so a misspelt row fails at the first call that must succeed.
        auto call = [this, &setter, value]() -> bool {
            IDShowThread* t = m_thread.get();
            const QVariant v(value);
            if (setter == "setContrast") return t->setContrast(v);
            if (setter == "setSaturation") return t->setSaturation(v);
            if (setter == "setBrightness") return t->setBrightness(v);
            if (setter == "setFocus") return t->setFocus(v);
            if (setter == "setExposure") return t->setExposure(v);
            if (setter == "setFocusAuto") return t->setFocusAuto();
            if (setter == "setExposureAuto") return t->setExposureAuto();
            if (setter == "setContrastMin") return t->setContrastMin();
            if (setter == "setContrastMax") return t->setContrastMax();
            if (setter == "setContrastDefault") return t->setContrastDefault();
            if (setter == "setBrightnessMin") return t->setBrightnessMin();
            if (setter == "setSaturationMax") return t->setSaturationMax();
            if (setter == "setBrightnessAuto") return t->setBrightnessAuto();
            if (setter == "setFocusMax") return t->setFocusMax();
            if (setter == "setExposureMin") return t->setExposureMin();
            if (setter == "setExposureDefault") return t->setExposureDefault();
            return true;
        };

        // Without a device: refused, nothing reaches a graph.
        QVERIFY(call());

        startRunning(QSize(320, 240));
        // False: the device took the value.
        QVERIFY(!call());
        {
            // The list is filled by the graph, so it is read under the state's mutex. The block
            // ends before the next setter call, which needs the graph again. One entry also proves
            // that the call made before the start was not kept and sent later.
            QMutexLocker lock(&m_state->mutex);
            QCOMPARE(m_state->controlCalls.size(), 1);
            const FakeControlCall c = m_state->controlCalls.first();
            QCOMPARE(int(c.control), control);
            QCOMPARE(c.automatic, automatic);
            if (!automatic)
                QCOMPARE(c.value, value);
        }
        // Refused by the device: true, logged with property, value and flags.
        {
            QMutexLocker lock(&m_state->mutex);
            // From here on the device refuses this control, so the same call runs into the error
            // path.
            m_state->refusedControls << CameraControl(control);
        }
        QVERIFY(call());
        const bool cameraGroup = control == int(CameraControl::Focus) || control == int(CameraControl::Exposure);
        // These are DirectShow's own property numbers: brightness 0, contrast 1 and saturation 3
        // in the picture group, exposure 4 and focus 6 in the camera group. The two groups number
        // separately, which is why the line also names the group.
        const int number = control == int(CameraControl::Brightness) ? 0
                           : control == int(CameraControl::Contrast) ? 1
                           : control == int(CameraControl::Saturation) ? 3
                           : control == int(CameraControl::Exposure) ? 4 : 6;
        // Flag 1 is automatic and 2 is manual. The focus row expects "set CameraControlProperty
        // error, property: 6 value: 15 flags: 2".
        const QString line = QStringLiteral("set %1 error, property: %2 value: %3 flags: %4")
                                 .arg(cameraGroup ? "CameraControlProperty" : "VideoProcAmpProperty")
                                 .arg(number)
                                 .arg(automatic ? 0 : value)
                                 .arg(automatic ? 1 : 2);
        QVERIFY2(m_log->contains(line), qPrintable(line));
        // The stored values stay as read.
        QCOMPARE(m_thread->getCameraParameter().contrast.currentValue, QVariant(40));
    }

    // The general setters return an HRESULT that tells the reasons apart: S_FALSE without a
    // device, E_NOINTERFACE where the device lacks the whole group, and E_FAIL where a single
    // property is refused.
    void genericSetters()
    {
        QCOMPARE(m_thread->SetVideoProcAmpProperty(VideoProcAmp_Contrast, 1, VideoProcAmp_Flags_Manual), S_FALSE);
        m_state->pictureControls = false;
        startRunning(QSize(320, 240));
        QCOMPARE(m_thread->SetVideoProcAmpProperty(VideoProcAmp_Contrast, 1, VideoProcAmp_Flags_Manual),
                 E_NOINTERFACE);
        // The missing picture group does not affect the camera group: focus can still be set.
        QCOMPARE(m_thread->SetCameraControlProperty(CameraControl_Focus, 7, CameraControl_Flags_Manual), S_OK);
        // A property the platform does not map is refused.
        QCOMPARE(m_thread->SetCameraControlProperty(CameraControl_Zoom, 7, CameraControl_Flags_Manual), E_FAIL);
    }

    // -----------------------------------------------------------------------------------------
    // Identity, automatic edging, the end

    void comIdentity_data()
    {
        QTest::addColumn<QUuid>("iid");
        QTest::addColumn<bool>("known");
        QTest::newRow("ISampleGrabberCB") << IID_ISampleGrabberCB << true;
        QTest::newRow("IUnknown") << IID_IUnknown << true;
        QTest::newRow("other") << QUuid(QStringLiteral("{56a86895-0ad4-11ce-b03a-0020af0ba770}")) << false;
    }

    // Both callback objects, the thread and the still grabber, follow the same rules for identity
    // and reference counts.
    void comIdentity()
    {
        QFETCH(QUuid, iid);
        QFETCH(bool, known);
        IStillCaptureImageGrabber still;
        ISampleGrabberCB* faces[] = {m_thread.get(), &still};
        for (ISampleGrabberCB* face : faces) {
            // The pointer starts with a value that is not null, so the check below proves that a
            // refused query writes null into it.
            void* object = reinterpret_cast<void*>(0x1);
            QCOMPARE(face->QueryInterface(iid, &object), known ? S_OK : E_NOINTERFACE);
            // A known id gives the address of the interface the query was made on.
            QCOMPARE(object, known ? static_cast<void*>(face) : nullptr);
            for (int i = 0; i < 3; ++i) {
                // The counts are fixed at 2 and 1, and repeating the pair shows that they do not
                // add up. The C++ owner decides the lifetime: here a unique_ptr and a local
                // variable, which a Release() that deleted the object would break.
                QCOMPARE(face->AddRef(), ULONG(2));
                QCOMPARE(face->Release(), ULONG(1));
            }
            // The sample callback accepts a null sample and still returns S_OK.
            QCOMPARE(face->SampleCB(0.0, nullptr), S_OK);
        }
    }

    void automaticEdging()
    {
        startRunning(QSize(320, 240));
        QVERIFY(m_thread->setAutoEdgeFlag(true));
        // Taken after the flag is set; three frames beyond this number show that the stream goes
        // on with edging active.
        const int before = m_recorder->frames();
        // Frames sent before the flag can still be on their way: wait for the first outline itself.
        QTRY_COMPARE_WITH_TIMEOUT(m_thread->getDocumentOutline().corners.size(), 4, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->frames() >= before + 3, 30000);
        // A one-colour frame has no outline: the frame's own corners.
        const DocumentOutline outline = m_thread->getDocumentOutline();
        QCOMPARE(outline.corners.size(), 4);
        // The last corner is the bottom right one, given as width and height (320, 240), not as
        // the last pixel (319, 239).
        QCOMPARE(outline.corners.at(3), QPointF(320, 240));
        // The frames sent out keep their full size while the outline is being looked for.
        QCOMPARE(m_recorder->events.last().image.size(), QSize(320, 240));
    }

    void destroyRunningPromptly()
    {
        startRunning(QSize(320, 240));
        // A QPointer becomes null when its object is destroyed, so the test can check the end of
        // the thread without touching freed memory.
        QPointer<QObject> guard(m_thread.get());
        QElapsedTimer timer;
        timer.start();
        m_thread.reset();
        // The destructor has to stop a running worker and wait for it. The limit is far above a
        // normal stop and catches a worker that does not react.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(guard.isNull());
        // The device was closed before the destructor returned, since the event is read without
        // any waiting.
        QCOMPARE(m_state->eventList().last(), QStringLiteral("close"));
        // A thread that was never started goes as well.
        makeThread();
        // Here the destructor finds no worker to wait for and must still return.
        m_thread.reset();
    }

    // Restarted many times in a row: each run ends, nothing is left behind.
    void restartsInARow()
    {
        for (int i = 0; i < 5; ++i) {
            // Each round starts with an empty list, so its report 0 is its own. Frames of the
            // round before may still arrive, but reports() passes over them.
            m_recorder->events.clear();
            m_thread->startCamera(QString::fromLatin1(kPath));
            QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorNone}, 30000);
            m_thread->stopCamera();
        }
        // Five starts and five closes: no run left its device open.
        QCOMPARE(m_state->countEvents(QStringLiteral("close")), 5);
    }

    // -----------------------------------------------------------------------------------------
    // V4L2

    void v4l2WithoutDevices()
    {
        // An empty directory takes the place of both the device and the sysfs folder, so the
        // outcome does not depend on the cameras of the machine.
        QTemporaryDir dev;
        QVERIFY(dev.isValid());
        V4l2CaptureGraph graph(dev.path(), dev.path());
        QStringList paths;
        QVERIFY(!graph.devicePaths(paths));
        QVERIFY(paths.isEmpty());
        // The path is not among the listed devices, so the open gives Failed, and the calls below
        // must refuse on a graph that is not open instead of reaching for a device.
        QCOMPARE(graph.open(QStringLiteral("/dev/video0"), QSize(640, 480)), ICaptureGraph::OpenResult::Failed);
        QVERIFY(!graph.isOpen());
        QVERIFY(!graph.run());
        QVERIFY(!graph.setControl(CameraControl::Focus, 1, false));
        CameraControlRange range;
        QVERIFY(!graph.controlRange(CameraControl::Focus, range));

        // The thread on it: nothing listed, report 1.
        m_thread->setGraphFactory([&dev]() -> std::unique_ptr<ICaptureGraph> {
            return std::make_unique<V4l2CaptureGraph>(dev.path(), dev.path());
        });
        m_thread->startCamera(QStringLiteral("/dev/video0"));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->reports(), QList<int>{CameraErrorOpen}, 30000);
        m_thread->stopCamera();
    }

    void v4l2Camera()
    {
        QStringList paths;
        V4l2CaptureGraph probe;
        // The probe lists devices without opening one, so it does not occupy the camera the thread
        // is about to open.
        if (!probe.devicePaths(paths))
            QSKIP("no V4L2 camera device on this machine: the V4L2 capture graph is not exercised");
        // A thread of its own, because the one from init() already has the fake factory.
        auto thread = std::make_unique<IDShowThread>();  // the V4L2 graph by default
        Recorder recorder(thread.get());
        thread->setResolution(QVariant(QSizeF(640, 480)));
        thread->startCamera(paths.first());
        // Any report will do at this point: whether the camera opens at all is decided below.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.reports().isEmpty(), 30000);
        qInfo() << "V4L2 camera" << paths.first() << "reports" << recorder.reports() << "size"
                << thread->resolution();
        // A camera that is busy or offers no MJPG depends on the machine, not on the tested code,
        // so the test is skipped and not failed.
        if (recorder.reports().last() == CameraErrorOpen)
            QSKIP("the V4L2 camera does not open in MJPG here (busy, or no MJPG)");
        // Contained, not equal: a device that refuses 640x480 first reports that and then sends
        // its 0 for another size.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.reports().contains(CameraErrorNone), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.frames() >= 3, 30000);
        QVERIFY(!thread->getSupportResolution().isEmpty());
        QVERIFY(!thread->captureImage(ImageGray).isNull());
        // The thread is ended while the recorder still exists. Left to the end of the function,
        // the locals would go in reverse order, the recorder first.
        thread.reset();
    }
};

// No window system is needed: QImage and QColor work with the QCoreApplication created here, and
// its event loop delivers the queued reports and frames.
QTEST_GUILESS_MAIN(tst_IDShowThread)
#include "tst_idshowthread.moc"
