// The USB camera thread against synthetic cameras: report order, frames, stills, property
// changes, stopping and two threads at once.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "platform/activecameraprovider.h"
#include "platform/framecapture.h"
#include "directshow/idirectshowapi.h"
#include "camera/livepicturemaker.h"
#include "opencv/iopencvthread.h"
#include "platform/syntheticcameras.h"
#include "platform/syntheticscene.h"

#include "eventwait.h"

namespace {

const char* const kCameras = R"(
[camera]                                  # 0
name = Good Cam
sizes = 640x480 320x240 640x470 800x600 800x590
refuse = 320x240 800x600
fps = 60
brightness = -64 64 0
contrast = 0 95 32
saturation = 0 100 64
focus = 0 1023 68
exposure = 3 2047 250

[camera]                                  # 1
name = Second Cam
sizes = 480x360
fps = 60
scene = plain

[camera]                                  # 2
name = Dead Cam
open = fail

[camera]                                  # 3
name = Flaky Cam
sizes = 320x240
fps = 100
lost_after = 5

[camera]                                  # 4
name = Stalling Cam
sizes = 320x240
fps = 100
stall_after = 3

[camera]                                  # 5
name = Slow Cam
sizes = 320x240
fps = 60
open = slow 300

[camera]                                  # 6: plays clip.avi (160 x 120), whatever it lists
name = Clip Cam
sizes = 640x480 320x240
fps = 60
source = clip.avi

[camera]                                  # 7
name = Unpaced Cam
sizes = 320x240
fps = 0

[camera]                                  # 8
name = Unpaced Large Cam
sizes = 1920x1080
fps = 0
brightness = -64 64 0
)";

const QSize kClipSize(160, 120);

// A short MJPG clip of grey frames that brighten frame by frame.
bool writeClip(const QString& path)
{
    cv::VideoWriter writer(QFile::encodeName(path).toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 15,
                           cv::Size(kClipSize.width(), kClipSize.height()));
    if (!writer.isOpened())
        return false;
    for (int n = 0; n < 8; ++n)
        writer.write(cv::Mat(kClipSize.height(), kClipSize.width(), CV_8UC3, cv::Scalar::all(40 + n * 20)));
    writer.release();
    return QFileInfo(path).size() > 0;
}

// What a thread emitted, in arrival order.
class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(IOpencvThread* thread)
        : m_thread(thread)
    {
        connect(thread, &IOpencvThread::sgCameraFrame, this, [this](const QImage& image) {
            if (events.isEmpty() || events.last() != QLatin1String("F"))
                events.append(QStringLiteral("F"));
            ++frames;
            last = image;
            syntheticFrameCode(image, &lastNumber, &lastDevice);
        });
        connect(thread, &IOpencvThread::sgError, this,
                [this](int code) { events.append(QStringLiteral("E%1").arg(code)); });
        connect(thread, &QThread::finished, this, [this] { ++finished; });
    }
    // The worker stops before the receiver goes: an emission racing the disconnection of a
    // dying receiver would leave its queued call behind.
    ~Recorder() override
    {
        if (m_thread)
            m_thread->stopCamera();
    }

    QStringList events;  // "F" for a run of frames, "E<code>" for a report
    int frames = 0;
    int finished = 0;
    QImage last;
    int lastNumber = -1;
    int lastDevice = -1;

private:
    QPointer<IOpencvThread> m_thread;
};

// Runs a step right before the device opens, and one right after it has opened, before the
// first frame is read.
class ProbeThread : public IOpencvThread
{
public:
    std::function<void()> beforeOpen;
    std::function<void(IOpencvThread*)> afterOpen;

protected:
    bool initopencv() override
    {
        if (beforeOpen)
            beforeOpen();
        const bool opened = IOpencvThread::initopencv();
        if (opened && afterOpen)
            afterOpen(this);
        return opened;
    }
};

int pureRedPixels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3) {
            if (p[0] > 240 && p[1] < 15 && p[2] < 15)
                ++count;
        }
    }
    return count;
}

QSet<int> greyLevels(const QImage& image)
{
    QSet<int> levels;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            levels.insert(qGray(image.pixel(x, y)));
    }
    return levels;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(IOpencvThread*)>)

class tst_IOpencvThread : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("cameras.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kCameras);
        f.close();
        QVERIFY(writeClip(m_dir.filePath(QStringLiteral("clip.avi"))));
        qputenv(kTestCamerasVariable, QFile::encodeName(path));
    }

    // The screen picture's size: the shown size (the frame fitted into the view), never larger
    // than the frame; its pixel ratio brings its logical size back to the frame's exactly.
    void livePictureSize_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("4K shown at 1635 x 920") << QSize(3840, 2160) << QSize(1635, 920) << QSize(1635, 920);
        QTest::newRow("4K on a 1366 x 768 screen") << QSize(3840, 2160) << QSize(1083, 609) << QSize(1083, 609);
        QTest::newRow("1080p shown at 1635 x 920") << QSize(1920, 1080) << QSize(1635, 920) << QSize(1635, 920);
        QTest::newRow("5 megapixels") << QSize(2592, 1944) << QSize(1226, 920) << QSize(1226, 920);
        QTest::newRow("odd sizes") << QSize(1281, 719) << QSize(641, 359) << QSize(639, 359);
        QTest::newRow("4K shown at its size") << QSize(3840, 2160) << QSize(3840, 2160) << QSize(3840, 2160);
        QTest::newRow("4K zoomed in") << QSize(3840, 2160) << QSize(7680, 4320) << QSize(3840, 2160);
        QTest::newRow("shown size unknown") << QSize(3840, 2160) << QSize() << QSize(3840, 2160);
        // A shown size of an earlier frame of another shape: the frame fitted into it.
        QTest::newRow("shown size of another shape") << QSize(2560, 1440) << QSize(1000, 600) << QSize(1000, 562);
        QTest::newRow("4:3 frame, 16:9 view") << QSize(2592, 1944) << QSize(1635, 920) << QSize(1226, 920);
        // A view a pixel off the frame's shape (between two layouts): a size that stands for the
        // whole frame, not one a pixel short of it.
        QTest::newRow("view a pixel short") << QSize(1920, 1080) << QSize(1280, 719) << QSize(1278, 719);
    }

    void livePictureSize()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, shown);
        QFETCH(QSize, picture);
        QCOMPARE(LivePictureMaker::pictureSize(frame, shown), picture);
        const qreal ratio = LivePictureMaker::pixelRatio(frame, picture);
        QVERIFY(ratio > 0 && ratio <= 1);
        const QSize back = (QSizeF(picture) / ratio).toSize();
        // The window's sizes give the frame's exactly; others come within two pixels.
        if (frame.width() == 3840 || frame.width() == 1920)
            QCOMPARE(back, frame);
        else
            QVERIFY2(qAbs(back.width() - frame.width()) + qAbs(back.height() - frame.height()) <= 2,
                     qPrintable(QStringLiteral("%1x%2").arg(back.width()).arg(back.height())));
    }

    // Over many shown heights the logical size comes back to the frame's in most cases (where one
    // ratio can do it for both sides), and close to it in all.
    void livePixelRatioRoundsBack()
    {
        int exact = 0;
        int total = 0;
        for (const QSize& frame : {QSize(3840, 2160), QSize(1920, 1080), QSize(2592, 1944)}) {
            for (int height = 300; height < frame.height(); height += 7) {
                const QSize picture = frame.scaled(QSize(100000, height), Qt::KeepAspectRatio);
                const QSize back = (QSizeF(picture) / LivePictureMaker::pixelRatio(frame, picture)).toSize();
                ++total;
                // Otherwise off by less than one picture pixel's worth of frame on each side.
                const int pixel = (frame.height() + picture.height() - 1) / picture.height();
                if (back == frame)
                    ++exact;
                else
                    QVERIFY2(qAbs(back.width() - frame.width()) <= pixel && qAbs(back.height() - frame.height()) <= pixel,
                             qPrintable(QStringLiteral("%1x%2").arg(back.width()).arg(back.height())));
            }
        }
        QVERIFY2(exact * 4 >= total * 3, qPrintable(QStringLiteral("%1 of %2").arg(exact).arg(total)));
    }

    // Live pictures: 32-bit, at the size they are shown at with the frame's logical size, the
    // frame code still readable; full-size pictures only while asked for.
    void liveFramesAreMadeForTheScreen()
    {
        const QByteArray previous = qgetenv(kTestCamerasVariable);
        const QString path = m_dir.filePath(QStringLiteral("large.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[camera]\nname = Large Cam\nsizes = 2560x1440\nfps = 30\n");
        f.close();
        qputenv(kTestCamerasVariable, QFile::encodeName(path));
        const auto restore = qScopeGuard([&] { qputenv(kTestCamerasVariable, previous); });

        IOpencvThread thread;
        thread.setFullFrames(false);
        thread.setLiveFrames(true);
        thread.setLiveSize(QSize(1600, 900));
        int full = 0;
        QImage live;
        int lives = 0;
        QObject receiver;
        connect(&thread, &IOpencvThread::sgCameraFrame, &receiver, [&] { ++full; });
        connect(&thread, &IOpencvThread::sgLiveFrame, &receiver, [&](const QImage& image) {
            live = image;
            ++lives;
        });
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(lives >= 3, 20000);
        QCOMPARE(live.size(), QSize(1600, 900));
        QCOMPARE(live.format(), QImage::Format_RGB32);
        QCOMPARE((QSizeF(live.size()) / live.devicePixelRatio()).toSize(), QSize(2560, 1440));
        int number = -1;
        int device = -1;
        QVERIFY(syntheticFrameCode(live, &number, &device, 2560.0 / 1600.0));
        QCOMPARE(device, 0);
        QVERIFY(number >= 1);
        QCOMPARE(full, 0);

        // Unknown shown size: the whole frame; full-size pictures when asked for.
        thread.setLiveSize(QSize());
        thread.setFullFrames(true);
        QTRY_VERIFY_WITH_TIMEOUT(live.size() == QSize(2560, 1440) && full >= 2, 20000);
        QVERIFY(syntheticFrameCode(live, &number, &device));
        thread.stopCamera();
    }

    // Opening without a stored size: the device's own size and colour values are read, the
    // first frame comes before the ready report, and the report comes once.
    void goodOpen()
    {
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 4, 10000);
        QCOMPARE(rec.events.mid(0, 3), (QStringList{"F", "E0", "F"}));
        QCOMPARE(rec.events.count("E0"), 1);
        QCOMPARE(rec.last.size(), QSize(640, 480));
        QCOMPARE(rec.lastDevice, 0);
        QVERIFY(rec.lastNumber >= 4);
        QCOMPARE(thread.getOperate(IOpencvThread::OperateResolution), QVariant(QSizeF(640, 480)));
        QCOMPARE(thread.getOperate(IOpencvThread::OperateContrast), QVariant(32.0));
        QCOMPARE(thread.getOperate(IOpencvThread::OperateSaturation), QVariant(64.0));
        QCOMPARE(thread.getOperate(IOpencvThread::OperateCameraIndex), QVariant(0));

        thread.stopCamera();
        QVERIFY(!thread.isRunning());
        QTRY_COMPARE(rec.finished, 1);
        // The worker has ended: what it sent has come.
        const int frames = rec.frames;
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rec.frames, frames);
        QVERIFY(thread.captureImage(ImageNormal).isNull());
    }

    // Every drawn frame's time is kept by number and device, for measuring camera-to-screen delay.
    void frameTimes()
    {
        std::unique_ptr<IFrameCapture> first = cameraProvider()->openCapture(0);
        std::unique_ptr<IFrameCapture> second = cameraProvider()->openCapture(1);
        QVERIFY(first && first->isOpened() && second && second->isOpened());
        cv::Mat frame;
        const auto before = std::chrono::steady_clock::now();
        QVERIFY(first->read(frame));
        const auto between = std::chrono::steady_clock::now();
        QVERIFY(second->read(frame));
        const auto after = std::chrono::steady_clock::now();
        const auto firstTime = syntheticFrameTime(1, 0);
        const auto secondTime = syntheticFrameTime(1, 1);
        QVERIFY(firstTime && secondTime);
        QVERIFY(before <= *firstTime && *firstTime <= between);
        QVERIFY(between <= *secondTime && *secondTime <= after);
        QVERIFY(!syntheticFrameTime(9999999, 0));  // never drawn
        QVERIFY(!syntheticFrameTime(1, 7));
        first->release();
        second->release();
    }

    // A read after interrupt() fails with an empty frame, whether the camera waits for its
    // next frame time or delivers at once.
    void interruptedReadFails_data()
    {
        QTest::addColumn<int>("device");
        QTest::newRow("paced") << 0;
        QTest::newRow("unpaced") << 7;
    }

    void interruptedReadFails()
    {
        QFETCH(int, device);
        std::unique_ptr<IFrameCapture> capture = cameraProvider()->openCapture(device);
        QVERIFY(capture && capture->isOpened());
        cv::Mat frame;
        QVERIFY(capture->read(frame));
        QVERIFY(capture->read(frame));
        QVERIFY(!frame.empty());
        capture->interrupt();
        QVERIFY(!capture->read(frame));
        QVERIFY(frame.empty());
        capture->release();
    }

    // Live pictures are filled in the pool's own pictures, not in fresh copies of them: a
    // receiver that lets each go sees no more pictures than the pool holds.
    void livePicturesComeFromThePool()
    {
        IOpencvThread thread;
        thread.setFullFrames(false);
        thread.setLiveFrames(true);
        QSet<qint64> pictures;
        int lives = 0;
        QObject receiver;
        connect(&thread, &IOpencvThread::sgLiveFrame, &receiver, [&](const QImage& image) {
            pictures.insert(image.cacheKey() >> 32);  // the picture's data, whatever was written in it
            ++lives;
        });
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(lives >= 30, 30000);
        thread.stopCamera();
        QVERIFY2(pictures.size() <= 3, qPrintable(QString::number(pictures.size())));
    }

    // Pictures are refilled for later frames only once no receiver holds them.
    void heldFramesStayIntact()
    {
        IOpencvThread thread;
        QList<QPair<int, QImage>> held;
        int count = 0;
        QObject receiver;  // drops frames still queued when the test ends
        connect(&thread, &IOpencvThread::sgCameraFrame, &receiver, [&](const QImage& image) {
            int number = -1;
            QVERIFY(syntheticFrameCode(image, &number));
            if (count++ % 4 == 0)
                held.append(qMakePair(number, image));
        });
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(count >= 40, 10000);
        thread.stopCamera();
        QVERIFY(held.size() >= 10);
        for (const auto& h : held) {
            int number = -1;
            QVERIFY(syntheticFrameCode(h.second, &number));
            QCOMPARE(number, h.first);
        }
    }

    void openReports_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSizeF>("stored");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("stored size applied before the first frame")
            << 0 << QSizeF(640, 470) << QStringList{"F", "E0", "F"} << QSize(640, 470);
        QTest::newRow("refused size: 2, then 0 after the first frame")
            << 0 << QSizeF(320, 240) << QStringList{"E2", "F", "E0", "F"} << QSize(640, 480);
        QTest::newRow("size the device lacks") << 0 << QSizeF(1024, 768) << QStringList{"E2", "F", "E0", "F"}
                                               << QSize(640, 480);
        QTest::newRow("failed open") << 2 << QSizeF(640, 480) << QStringList{"E1"} << QSize(0, 0);
        QTest::newRow("camera lost") << 3 << QSizeF(-1, -1) << QStringList{"F", "E0", "F", "E3"} << QSize(320, 240);
        QTest::newRow("clip at its own size") << 6 << QSizeF(kClipSize) << QStringList{"F", "E0", "F"} << kClipSize;
        QTest::newRow("clip asked for a size it lists in the file")
            << 6 << QSizeF(640, 480) << QStringList{"E2", "F", "E0", "F"} << kClipSize;
    }

    void openReports()
    {
        QFETCH(int, index);
        QFETCH(QSizeF, stored);
        QFETCH(QStringList, events);
        QFETCH(QSize, frameSize);
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.setOperate(IOpencvThread::OperateResolution, stored);  // kept while stopped
        thread.startCamera(index);
        // Every row ends by itself (failed open, lost camera) or has shown several frames.
        QTRY_VERIFY_WITH_TIMEOUT(rec.finished > 0 || rec.frames >= 6, 10000);
        thread.stopCamera();
        QTRY_VERIFY(rec.finished > 0);
        QCOMPARE(rec.events, events);
        QCOMPARE(rec.last.size(), frameSize);
        QCOMPARE(thread.getOperate(IOpencvThread::OperateResolution), QVariant(stored.width() < 0 ? QSizeF(320, 240) : stored));
    }

    // A clip camera lists only the size it delivers, its clip's, and takes it while running.
    void clipCameraOffersItsOwnSize()
    {
        QList<QSizeF> offered;
        QVERIFY(IDirectShowApi::dxCameraSupportResolution(6, offered));
        QCOMPARE(offered, QList<QSizeF>{QSizeF(kClipSize)});
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(6);
        QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains("E0") && rec.frames >= 2, 10000);
        thread.setOperate(IOpencvThread::OperateResolution, QSizeF(kClipSize));
        const int frames = rec.frames;
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames > frames + 3, 10000);
        QCOMPARE(rec.events.count("E2"), 0);
        QCOMPARE(rec.last.size(), kClipSize);
    }

    void pendingOperations_data()
    {
        using Step = std::function<void(IOpencvThread*)>;
        QTest::addColumn<Step>("afterOpen");
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("an immediate operation keeps the ready report")
            << Step([](IOpencvThread* t) { t->setOperate(IOpencvThread::OperateBrightness, 10); })
            << QSize(640, 480);
        QTest::newRow("a size followed by another operation within one frame")
            << Step([](IOpencvThread* t) {
                   t->setOperate(IOpencvThread::OperateResolution, QSizeF(640, 470));
                   t->setOperate(IOpencvThread::OperateContrast, 40);
                   t->setOperate(IOpencvThread::OperateAutoEdge, false);
               })
            << QSize(640, 470);
        QTest::newRow("preview and size together")
            << Step([](IOpencvThread* t) {
                   t->setOperate(IOpencvThread::OperateResolution, QSizeF(800, 590));
                   t->setOperate(IOpencvThread::OperatePreview, true);
               })
            << QSize(800, 590);
    }

    // Operations posted between the open and the first frame all take effect.
    void pendingOperations()
    {
        QFETCH(std::function<void(IOpencvThread*)>, afterOpen);
        QFETCH(QSize, frameSize);
        ProbeThread thread;
        thread.afterOpen = afterOpen;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 3 && rec.events.contains("E0"), 10000);
        QVERIFY(!rec.events.contains("E2"));
        QTRY_COMPARE(rec.last.size(), frameSize);
    }

    void resolutionChange_data()
    {
        QTest::addColumn<QSizeF>("wanted");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("offered size") << QSizeF(640, 470) << false << QSize(640, 470);
        QTest::newRow("refused height taken 10 less") << QSizeF(800, 600) << false << QSize(800, 590);
        QTest::newRow("refused for good") << QSizeF(320, 240) << true << QSize(640, 480);
    }

    // A change while running takes effect after the next frame; with another operation
    // following at once it is not lost.
    void resolutionChange()
    {
        QFETCH(QSizeF, wanted);
        QFETCH(bool, refused);
        QFETCH(QSize, frameSize);
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains("E0"), 10000);
        thread.setOperate(IOpencvThread::OperateResolution, wanted);
        thread.setOperate(IOpencvThread::OperateSaturation, 50);
        QTRY_VERIFY_WITH_TIMEOUT(rec.last.size() == frameSize && rec.frames > 3, 30000);
        if (refused)
            QTRY_COMPARE(rec.events.count("E2"), 1);
        const int frames = rec.frames;
        QTRY_VERIFY(rec.frames > frames + 3);
        QCOMPARE(rec.last.size(), frameSize);
        QCOMPARE(rec.events.count("E2"), refused ? 1 : 0);
        QCOMPARE(thread.getOperate(IOpencvThread::OperateResolution), QVariant(wanted));
    }

    void stills_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("twoLevels");
        QTest::newRow("none") << int(ImageNone) << false << false;
        QTest::newRow("normal") << int(ImageNormal) << false << false;
        QTest::newRow("unknown type") << 9 << false << false;
        QTest::newRow("gray") << int(ImageGray) << true << false;
        QTest::newRow("black and white") << int(ImageBlackWhite) << true << true;
        QTest::newRow("sharpen") << int(ImageSharpen) << true << false;
        QTest::newRow("sketch") << int(ImageSketch) << true << true;
        QTest::newRow("emboss") << int(ImageEmboss) << true << false;
    }

    // A still is a fresh frame of the device, with the effect, also while frozen.
    void stills()
    {
        QFETCH(int, type);
        QFETCH(bool, grey);
        QFETCH(bool, twoLevels);
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 2, 10000);
        thread.setOperate(IOpencvThread::OperatePreview, false);
        // Any live frame, also one still on its way, was read before the still.
        const int liveNumber = rec.lastNumber;
        const QImage still = thread.captureImage(ImageType(type));
        QVERIFY(!still.isNull());
        QCOMPARE(still.size(), QSize(640, 480));
        QCOMPARE(still.isGrayscale(), grey);
        const QSet<int> levels = greyLevels(still);
        if (twoLevels)
            QVERIFY2(levels.size() == 2 && levels.contains(0) && levels.contains(255),
                     qPrintable(QString::number(levels.size())));
        else
            QVERIFY(levels.size() > 2);
        if (!grey) {
            int number = -1;
            QVERIFY(syntheticFrameCode(still, &number));
            QVERIFY2(number > liveNumber, "the still is not a fresh frame");
        }
    }

    // Freeze stops the frames, not the device; the next still is newer than the last one.
    void freeze()
    {
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 2, 10000);
        thread.setOperate(IOpencvThread::OperatePreview, false);
        // Frames sent before the freeze may still be on their way: frozen once none came for
        // 200 ms (a busy machine delivers them late).
        int seen = -1;
        QVERIFY(EventWait::settles(200, 30000, [&] { return std::exchange(seen, rec.frames) == rec.frames; }));
        const int frozen = rec.frames;
        int first = -1;
        int second = -1;
        QVERIFY(syntheticFrameCode(thread.captureImage(ImageNormal), &first));
        // Frames keep being read while frozen.
        QTRY_VERIFY2_WITH_TIMEOUT(syntheticFrameCode(thread.captureImage(ImageNormal), &second) && second > first + 2,
                                  qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)), 30000);
        thread.setOperate(IOpencvThread::OperatePreview, true);
        QTRY_VERIFY(rec.frames > frozen + 2);
        QVERIFY(rec.lastNumber > second);
    }

    void heldStillsStayIntact_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("coded");  // the still shows the frame code
        QTest::newRow("normal") << int(ImageNormal) << true;
        QTest::newRow("gray") << int(ImageGray) << true;
        QTest::newRow("black and white") << int(ImageBlackWhite) << true;
        QTest::newRow("emboss") << int(ImageEmboss) << false;
    }

    // A still stays as it was taken for as long as it is held (by a capture job, the gallery),
    // whatever stills follow; stills let go of are filled again, each with a fresh frame, in
    // one picture rather than a fresh one per still.
    void heldStillsStayIntact()
    {
        QFETCH(int, type);
        QFETCH(bool, coded);
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 2, 10000);
        const QImage held = thread.captureImage(ImageType(type));
        QCOMPARE(held.size(), QSize(640, 480));
        const QImage heldPixels = held.copy();
        int heldNumber = -1;
        if (coded)
            QVERIFY(syntheticFrameCode(held, &heldNumber));
        int last = heldNumber;
        QSet<qint64> pictures;
        for (int i = 0; i < 8; ++i) {
            const QImage still = thread.captureImage(ImageType(type));
            QCOMPARE(still.size(), QSize(640, 480));
            pictures.insert(still.cacheKey() >> 32);  // the picture's buffer
            if (coded) {
                int number = -1;
                QVERIFY(syntheticFrameCode(still, &number));
                QVERIFY2(number > last, qPrintable(QStringLiteral("%1 after %2").arg(number).arg(last)));
                last = number;
            }
        }
        QCOMPARE(pictures.size(), 1);
        QVERIFY(!pictures.contains(held.cacheKey() >> 32));
        QVERIFY(held == heldPixels);
        int number = -1;
        if (coded) {
            QVERIFY(syntheticFrameCode(held, &number));
            QCOMPARE(number, heldNumber);
        }
        thread.stopCamera();
    }

    // Live frames carry the outline while automatic edging is on; stills do not.
    void autoEdge()
    {
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 2, 10000);
        QCOMPARE(pureRedPixels(rec.last), 0);
        QVERIFY(thread.getDocumentOutline().corners.isEmpty());
        thread.setOperate(IOpencvThread::OperateAutoEdge, true);
        QTRY_VERIFY_WITH_TIMEOUT(pureRedPixels(rec.last) > 500, 30000);
        const DocumentOutline outline = thread.getDocumentOutline();
        QCOMPARE(outline.corners.size(), 4);
        // The page lies near the middle of the picture, well inside it.
        QPointF centre;
        for (const QPointF& p : outline.corners)
            centre += p / 4;
        QVERIFY2(qAbs(centre.x() - 320) < 80 && qAbs(centre.y() - 240) < 60,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        QCOMPARE(pureRedPixels(thread.captureImage(ImageNormal)), 0);

        thread.setOperate(IOpencvThread::OperateAutoEdge, false);
        QTRY_COMPARE_WITH_TIMEOUT(pureRedPixels(rec.last), 0, 30000);
        QCOMPARE(thread.getDocumentOutline().corners.size(), 4);  // the last outline is kept
    }

    void focusExposure_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("operate");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("deviceValue");  // -1: not checked
        QTest::newRow("manual focus switches automatic focus off")
            << 0 << int(IOpencvThread::OperateFocus) << 300 << "manual focus: true" << 300;
        QTest::newRow("automatic focus") << 0 << int(IOpencvThread::OperateFocus) << kCameraAutoValue
                                         << "auto focus: true" << -1;
        QTest::newRow("manual exposure switches automatic exposure off")
            << 0 << int(IOpencvThread::OperateExposure) << 500 << "manual exposure: true" << 500;
        QTest::newRow("automatic exposure") << 0 << int(IOpencvThread::OperateExposure) << kCameraAutoValue
                                            << "auto exposure: true" << -1;
        QTest::newRow("focus out of range") << 0 << int(IOpencvThread::OperateFocus) << 5000
                                            << "manual focus: false" << -1;
        QTest::newRow("camera without focus") << 1 << int(IOpencvThread::OperateFocus) << 10
                                              << "manual focus: false" << -1;
    }

    void focusExposure()
    {
        QFETCH(int, index);
        QFETCH(int, operate);
        QFETCH(int, value);
        QFETCH(QString, message);
        QFETCH(int, deviceValue);
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(index);
        QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains("E0"), 10000);
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        thread.setOperate(IOpencvThread::OperateType(operate), value);
        if (deviceValue >= 0) {
            CameraParameterData data;
            QVERIFY(IDirectShowApi::dxCameraParameter(index, data));
            const CameraParameterItem& item = operate == IOpencvThread::OperateFocus ? data.focus : data.exposure;
            QCOMPARE(item.currentValue, QVariant(deviceValue));
        }
    }

    // The colour values reach the device at once and the picture follows.
    void colourValues()
    {
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 2, 10000);
        const QRgb before = rec.last.pixel(5, 300);  // desk
        thread.setOperate(IOpencvThread::OperateBrightness, 60);
        QCOMPARE(thread.getOperate(IOpencvThread::OperateBrightness), QVariant(60.0));
        CameraParameterData data;
        QVERIFY(IDirectShowApi::dxCameraParameter(0, data));
        QCOMPARE(data.brightness.currentValue, QVariant(60));
        // Frames read before the change can still be on their way: wait for a brighter one.
        QTRY_VERIFY_WITH_TIMEOUT(qGray(rec.last.pixel(5, 300)) > qGray(before) + 30, 30000);
        thread.setOperate(IOpencvThread::OperateBrightness, 0);
    }

    // The main camera and the picture-in-picture camera run at the same time.
    void twoThreads()
    {
        auto main = std::make_unique<IOpencvThread>();
        auto pip = std::make_unique<IOpencvThread>();
        Recorder mainRec(main.get());
        Recorder pipRec(pip.get());
        main->startCamera(0);
        pip->startCamera(1);
        QTRY_VERIFY_WITH_TIMEOUT(mainRec.frames >= 10 && pipRec.frames >= 10, 10000);
        QCOMPARE(mainRec.lastDevice, 0);
        QCOMPARE(pipRec.lastDevice, 1);
        QCOMPARE(mainRec.last.size(), QSize(640, 480));
        QCOMPARE(pipRec.last.size(), QSize(480, 360));
        QCOMPARE(mainRec.events.mid(0, 2), (QStringList{"F", "E0"}));
        QCOMPARE(pipRec.events.mid(0, 2), (QStringList{"F", "E0"}));
        pip.reset();  // the picture-in-picture window deletes its thread
        const int mainFrames = mainRec.frames;
        QTRY_VERIFY(mainRec.frames > mainFrames + 5);
        main.reset();
    }

    // A camera that reads again as soon as it has read, as the window runs it (live pictures
    // only): a call that uses the device (a still, a property) gets it after the read under
    // way, however often the worker reads. A still is read with the device held: the frames the
    // camera drew between the call and the still are the reads the call waited for.
    void stillsBesideAnUnpacedCamera()
    {
        using Clock = std::chrono::steady_clock;
        constexpr int kDevice = 8;
        IOpencvThread thread;
        thread.setFullFrames(false);
        thread.setLiveFrames(true);
        thread.setLiveSize(QSize(960, 540));
        int lives = 0;
        int opened = 0;
        QObject receiver;
        connect(&thread, &IOpencvThread::sgLiveFrame, &receiver, [&] { ++lives; });
        connect(&thread, &IOpencvThread::sgError, &receiver, [&](int code) { opened += code == 0 ? 1 : 0; });
        thread.startCamera(kDevice);
        QTRY_VERIFY_WITH_TIMEOUT(opened == 1 && lives >= 2, 20000);
        for (int i = 0; i < 50; ++i) {
            thread.setOperate(IOpencvThread::OperateBrightness, i % 2 ? 20 : 10);
            QCOMPARE(thread.getOperate(IOpencvThread::OperateBrightness), QVariant(i % 2 ? 20.0 : 10.0));
            const Clock::time_point called = Clock::now();
            int number = -1;
            int device = -1;
            QVERIFY(syntheticFrameCode(thread.captureImage(ImageNormal), &number, &device));
            QCOMPARE(device, kDevice);
            int waited = 0;
            for (int before = number - 1; before > number - 1000; --before) {
                const auto drawn = syntheticFrameTime(before, kDevice);
                if (!drawn || *drawn < called)
                    break;
                ++waited;
            }
            // The read under way, and slack for this thread losing its core before it asks.
            QVERIFY2(waited <= 3, qPrintable(QStringLiteral("the still waited for %1 reads").arg(waited)));
        }
    }

    // Values are read and kept without waiting for the device: here a read that waits for a
    // frame that does not come.
    void valuesBesideAStalledRead()
    {
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(4);
        // Three frames, then the worker waits in its next read until the read gives up.
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames + int(thread.droppedFrames()) == 3, 10000);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(thread.getOperate(IOpencvThread::OperateResolution), QVariant(QSizeF(320, 240)));
        thread.setOperate(IOpencvThread::OperateAutoEdge, true);
        thread.setOperate(IOpencvThread::OperatePreview, false);
        QCOMPARE(thread.getDocumentOutline().corners.size(), 0);
        QVERIFY2(timer.elapsed() < kSyntheticReadTimeoutMs / 2, qPrintable(QString::number(timer.elapsed())));
        thread.stopCamera();
    }

    // A device that stops delivering does not hold up the stop, and is not reported lost.
    void stopDuringStalledRead()
    {
        IOpencvThread thread;
        Recorder rec(&thread);
        thread.startCamera(4);
        // The device gives three frames; a frame replaced before the GUI took it is dropped. The
        // worker has handed on the third and goes on to wait for a frame that does not come.
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames + int(thread.droppedFrames()) == 3, 10000);
        QElapsedTimer timer;
        timer.start();
        thread.stopCamera();
        QVERIFY2(timer.elapsed() < kSyntheticReadTimeoutMs / 2, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!thread.isRunning());
        QTRY_COMPARE(rec.finished, 1);
        // Frames and the ready report may arrive in either order on a loaded machine; what matters
        // is one report, the ready one, and no loss.
        QCOMPARE(rec.events.filter(QRegularExpression("^E")), QStringList{"E0"});
        QVERIFY(rec.events.contains("F"));
    }

    void lifecycle()
    {
        std::atomic<bool> opening{false};
        ProbeThread thread;
        Recorder rec(&thread);

        // A failed open leaves the thread refusing to start until it is stopped: a start would
        // bring frames within moments.
        thread.startCamera(2);
        QTRY_COMPARE(rec.finished, 1);
        thread.startCamera(0);
        QVERIFY(EventWait::nothingWithin(500, [&] { return rec.frames != 0; }));
        QCOMPARE(thread.getOperate(IOpencvThread::OperateCameraIndex), QVariant(2));
        thread.stopCamera();

        // A second start while running is ignored.
        thread.startCamera(0);
        QTRY_VERIFY_WITH_TIMEOUT(rec.frames >= 2, 10000);
        thread.startCamera(1);
        QCOMPARE(thread.getOperate(IOpencvThread::OperateCameraIndex), QVariant(0));
        thread.stopCamera();
        QTRY_COMPARE(rec.finished, 2);

        // After a lost camera the same object starts again.
        rec.events.clear();
        thread.setOperate(IOpencvThread::OperateResolution, QSizeF(320, 240));
        thread.startCamera(3);
        QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains("E3"), 10000);
        QTRY_COMPARE(rec.finished, 3);
        thread.startCamera(3);
        QTRY_COMPARE_WITH_TIMEOUT(rec.events.count("E3"), 2, 10000);
        QCOMPARE(rec.events.count("E0"), 2);

        // Stopping while the device opens (it takes 300 ms): the open completes, no frame is read.
        QTRY_COMPARE(rec.finished, 4);
        thread.stopCamera();
        const int frames = rec.frames;
        rec.events.clear();
        thread.beforeOpen = [&opening] { opening = true; };
        thread.startCamera(5);
        QVERIFY(QTest::qWaitFor([&opening] { return opening.load(); }, 10000));
        thread.stopCamera();
        QVERIFY(!thread.isRunning());
        thread.beforeOpen = nullptr;
        QCOMPARE(rec.frames, frames);
        QCoreApplication::sendPostedEvents(); // what the worker sent before it ended
        QVERIFY(rec.events.isEmpty());
    }

    void rotateBy_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("quarter turns") << 90 << QList<int>{90, 180, 270, 0};
        QTest::newRow("past a full turn") << 200 << QList<int>{200, 0};
    }

    void rotateBy()
    {
        QFETCH(int, step);
        QFETCH(QList<int>, values);
        IOpencvThread thread;
        for (int expected : values) {
            thread.setOperate(IOpencvThread::OperateRotateBy, step);
            QCOMPARE(thread.getOperate(IOpencvThread::OperateRotateBy), QVariant(expected));
        }
    }
};

QTEST_GUILESS_MAIN(tst_IOpencvThread)
#include "tst_iopencvthread.moc"
