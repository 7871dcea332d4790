/*
 * Exercises the queue that turns a still, its overlay, a crop, a turn and a page outline into a
 * saved picture or a time-lapse frame. A test fills a CaptureTask, mostly through job(), and
 * queues it with addTask(); then it either runs the work on its own thread through process(), or
 * starts the thread and waits for signals. Jobs with a folder answer with a path, jobs without one
 * hand the whole picture to g_frames, and process() returns both as Emitted records. init() has to
 * run first, as it renews g_frames, the folder and the global scale and format.
 */
#include <QtTest>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "iapplication.h"
#include "service/iconfigureservice.h"
#include "iimagetansformthread.h"
#include "camera/captureencoder.h"
#include "board/path/icapturepathsource.h"
#include "opencv/iopencvapi.h"
#include "disklimits.h"

#include <opencv2/imgproc.hpp>

using Sample = QPair<QPoint, QRgb>;
using Samples = QVector<Sample>;
// Lets a test table carry sample lists through addColumn() and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Samples)

namespace {

// qRgb() sets alpha to 255, so comparing these with argbAt() checks that a pixel is opaque as well
// as its colour. kClear has alpha 0 and stands for pixels outside a turned or cut picture.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kOrange = qRgb(255, 160, 0);
const QRgb kClear = qRgba(0, 0, 0, 0);

// 200 x 100: red left half, blue right half.
QImage still()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(kRed);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&image).fillRect(100, 0, 100, 100, QColor(kBlue));
    return image;
}

// Transparent except a green 10 x 10 square at (10, 10).
QImage overlay()
{
    // As large as still(), so overlay and picture coordinates are the same: the square covers x
    // and y from 10 to 19.
    QImage layer(200, 100, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter(&layer).fillRect(10, 10, 10, 10, QColor(kGreen));
    return layer;
}

// A time-lapse video as the capture-job thread sees it: keeps the pictures it takes, until
// it is closed. Thread-safe.
class FrameCollector : public ICaptureFrameSink
{
public:
    // Called from whichever thread runs the job, hence the lock. False tells the job that the
    // series is over and its picture is not wanted.
    bool takeFrame(const QImage& picture) override
    {
        QMutexLocker lock(&m_mutex);
        if (m_closed)
            return false;
        m_frames << picture;
        return true;
    }
    // Pictures taken earlier stay and can still be fetched with takeAll().
    void close()
    {
        QMutexLocker lock(&m_mutex);
        m_closed = true;
    }
    // Hands the list over and leaves an empty one under a single lock, so a frame arriving at that
    // moment is neither lost nor returned twice.
    QList<QImage> takeAll()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_frames, {});
    }

private:
    QMutex m_mutex;
    QList<QImage> m_frames;
    bool m_closed = false;
};

// The collector of the running test's time-lapse jobs.
std::shared_ptr<FrameCollector> g_frames;

// A picture job into the folder, or with no folder a time-lapse job into g_frames.
CaptureTask job(const QString& folder = QString())
{
    CaptureTask task;
    task.image = still();
    task.overlay = overlay();
    task.savePath = folder;
    // The empty folder decides the kind of job. With a folder the purpose stays at the default of
    // CaptureTask. The task shares ownership of the collector, so replacing g_frames does not pull
    // it away from a job still waiting.
    if (folder.isEmpty()) {
        task.purpose = CapturePurpose::TimelapseFrame;
        task.frameSink = g_frames;
    }
    return task;
}

// Converted to unpremultiplied ARGB first, so that one expected value fits every picture format.
// The point must lie inside the picture.
QRgb argbAt(const QImage& image, const QPoint& p)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(p);
}

// Leaves hidden files out. Tests that look for leftovers of a write therefore list the folder
// themselves with QDir::Hidden.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Board elements as the board's element classes will offer them.
class FakePathElement : public QGraphicsPathItem, public ICapturePathSource
{
public:
    // Lies above QGraphicsItem::UserType (65536), so it cannot be mistaken for one of Qt's own
    // item types.
    int type() const override { return 65551; }
    QPen paintPen() const override { return pen; }
    QBrush paintBrush() const override { return brush; }
    QRegion areaRegion() const override { return area; }
    QRegion eraseRegion() const override { return erased; }

    // A default QPen draws a solid black line, which would put an outline around the filled shape.
    QPen pen = QPen(Qt::NoPen);
    QBrush brush;
    QRegion area;
    QRegion erased;
};

// Offers a type and the text item itself, with no ICapturePathSource, so the painter has to treat
// it by another way than the path element.
class FakeTextElement : public QGraphicsTextItem
{
public:
    int type() const override { return 65547; }
};

// The element interface is only known by pointer here: the fake elements stand in for it.
class ElementThread : public IImageTansformThread
{
public:
    using IImageTansformThread::IImageTansformThread;
    // Has to be filled before the job runs. An element that is not in the table, or a null one,
    // gives a null item.
    QHash<IElement*, QGraphicsItem*> items;

    // The result serves as a lookup key only. There is no IElement behind the address, so it must
    // not be dereferenced.
    static IElement* key(QGraphicsItem* item) { return reinterpret_cast<IElement*>(item); }

protected:
    QGraphicsItem* elementItem(IElement* element) const override { return items.value(element); }
};

// A file that takes only so many bytes, then fails as a full disk does.
class SmallDevice : public QIODevice
{
public:
    explicit SmallDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    QByteArray bytes;

protected:
    // Required by QIODevice; the device is opened for writing, so there is nothing to read.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A piece that does not fit is refused whole. With room for 1000 bytes and 900 held, a
        // write of 200 fails and the 900 stay, so bytes never grows past m_room.
        if (bytes.size() + size > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        bytes.append(data, int(size));
        return size;
    }

private:
    qint64 m_room;
};

// One record for both kinds of answer. A time-lapse picture has an empty path and fileComplete
// false.
struct Emitted
{
    QImage image;
    QString path;
    bool fileComplete = false;  // the file was there, readable, when the signal came
};

} // namespace

class tst_IImageTansformThread : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a table, so a row may
    // change the globals freely.
    void init();

    void composeCropTurn_data();
    void composeCropTurn();
    void quarterTurnsMatchPainter_data();
    void quarterTurnsMatchPainter();
    void outlineCut_data();
    void outlineCut();
    void tiltedPageIsStraightened_data();
    void tiltedPageIsStraightened();

    void savedFile_data();
    void savedFile();
    void jpegIntoFileMatchesBytes_data();
    void jpegIntoFileMatchesBytes();
    void jpegIntoFullDevice();
    void namesNeverReplaceFiles();
    void missingFolderIsMade();
    void notSavedNamesWhereAndWhy_data();
    void notSavedNamesWhereAndWhy();
    void everyJobEndsInOneAnswer();
    void formatIsTakenWhenQueued();
    void timeLapseJobWritesNothing();
    void readerNeverSeesPartialPicture();

    void threadThumbnailSize_data();
    void threadThumbnailSize();
    void threadKeepsOrder();
    void deleteFinishesQueuedJobs_data();
    void deleteFinishesQueuedJobs();
    void deleteDropsJobsAfterTimeout();

    void elementPainter();

private:
    // Runs processTask once on this thread and returns what was emitted.
    QList<Emitted> process(IImageTansformThread& thread, int jobs = 1);

    // Replaced in init(), which deletes the folder of the row before together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The collector is renewed so that no frame of an earlier test is counted. The format must be in
// place before addTask(), because a job takes it when it is queued.
void tst_IImageTansformThread::init()
{
    g_frames = std::make_shared<FrameCollector>();
    g_scale = 1.0;
    g_photoFormat = QStringLiteral("jpeg");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Runs the given number of jobs on the calling thread, so the results are complete on return.
// Saved pictures come first in the list and time-lapse frames after them, whatever their order in
// the queue.
QList<Emitted> tst_IImageTansformThread::process(IImageTansformThread& thread, int jobs)
{
    QList<Emitted> out;
    // Direct, so the lambda runs inside the emit: the file is tested at the very moment the signal
    // is sent. It is decoded as well, since a file that merely exists could still be half written.
    const auto connection = connect(&thread, &IImageTansformThread::sgCaptureImage, this,
                                    [&out](const QImage& image, const QString& path) {
                                        Emitted e{image, path, false};
                                        e.fileComplete = !path.isEmpty() && !QImageReader(path).read().isNull();
                                        out.append(e);
                                    }, Qt::DirectConnection);
    for (int i = 0; i < jobs; ++i)
        thread.processTask();
    // The lambda holds a reference to the local list, so the connection must not outlive this
    // call.
    disconnect(connection);
    // Time-lapse pictures, whole, with no file.
    for (const QImage& frame : g_frames->takeAll())
        out.append(Emitted{frame, QString(), false});
    return out;
}

void tst_IImageTansformThread::composeCropTurn_data()
{
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Samples>("samples");

    // Overlay green at (10..19, 10..19) over red (x < 100) and blue (x >= 100).
    QTest::newRow("composed only") << QRect() << 0 << QSize(200, 100)
                                   << Samples{{{15, 15}, kGreen}, {{50, 50}, kRed}, {{150, 50}, kBlue}};
    // A quarter turn clockwise: (x, y) -> (99 - y, x).
    QTest::newRow("turned 90") << QRect() << 90 << QSize(100, 200)
                               << Samples{{{84, 15}, kGreen}, {{49, 50}, kRed}, {{49, 150}, kBlue}};
    // Half a turn maps (x, y) to (199 - x, 99 - y): green from (15, 15) lands on (184, 84), and
    // red and blue change sides.
    QTest::newRow("turned 180") << QRect() << 180 << QSize(200, 100)
                                << Samples{{{184, 84}, kGreen}, {{150, 50}, kRed}, {{50, 50}, kBlue}};
    // Three quarter turns map (x, y) to (y, 199 - x): green from (15, 15) lands on (15, 184), and
    // the red half ends up at the bottom.
    QTest::newRow("turned 270") << QRect() << 270 << QSize(100, 200)
                                << Samples{{{15, 184}, kGreen}, {{50, 150}, kRed}, {{50, 50}, kBlue}};
    // The bounds grow to 200 cos 30 + 100 sin 30 = 223.2 by 200 sin 30 + 100 cos 30 = 186.6,
    // rounded up to 224 x 187. The corner (0, 0) lies outside the turned picture and has to be
    // transparent.
    QTest::newRow("turned 30, corners transparent") << QRect() << 30 << QSize(224, 187)
                                                    << Samples{{{0, 0}, kClear}, {{155, 118}, kBlue}, {{60, 60}, kRed}};
    // Samples are in cropped coordinates: (5, 5) is (15, 15) of the still, and (95, 5) is (105,
    // 15), just inside the blue half.
    QTest::newRow("cropped") << QRect(10, 10, 100, 20) << 0 << QSize(100, 20)
                             << Samples{{{5, 5}, kGreen}, {{50, 15}, kRed}, {{95, 5}, kBlue}};
    // The crop is in coordinates of the unturned still and comes first: 50 x 30 becomes 30 x 50,
    // and (x, y) goes to (29 - y, x), so green from (15, 15) lands on (14, 15).
    QTest::newRow("cropped, then turned 90") << QRect(0, 0, 50, 30) << 90 << QSize(30, 50)
                                             << Samples{{{14, 15}, kGreen}, {{25, 40}, kRed}};
}

void tst_IImageTansformThread::composeCropTurn()
{
    QFETCH(QRect, crop);
    QFETCH(int, rotation);
    QFETCH(QSize, size);
    QFETCH(Samples, samples);

    // Not started: process() does the work on the test's thread.
    IImageTansformThread thread(nullptr);
    CaptureTask task = job();
    task.cropRect = crop;
    task.rotation = rotation;
    thread.addTask(task);
    const QList<Emitted> out = process(thread);

    QCOMPARE(out.size(), 1);
    const QImage picture = out[0].image;
    // One pixel of slack for the rounding of bounds that are not whole, as in the 30 degree row.
    QVERIFY2(qAbs(picture.width() - size.width()) <= 1 && qAbs(picture.height() - size.height()) <= 1,
             qPrintable(QString("%1 x %2").arg(picture.width()).arg(picture.height())));
    for (const Sample& s : samples)
        QCOMPARE(argbAt(picture, s.first), s.second);
    QCOMPARE(thread.pendingTasks(), 0);
}

void tst_IImageTansformThread::quarterTurnsMatchPainter_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<int>("format");

    // Five turns, two crops and two formats make twenty rows. -90 has to give the same picture as
    // 270, and the crop is not square, so a swap of width and height shows.
    for (int rotation : {0, 90, 180, 270, -90}) {
        for (const QRect& crop : {QRect(), QRect(30, 5, 120, 80)}) {
            const QString name = QStringLiteral("%1 degrees%2").arg(rotation).arg(crop.isNull() ? "" : ", cropped");
            QTest::newRow(qPrintable(name + ", RGB888")) << rotation << crop << int(QImage::Format_RGB888);
            QTest::newRow(qPrintable(name + ", RGB32")) << rotation << crop << int(QImage::Format_RGB32);
        }
    }
}

void tst_IImageTansformThread::quarterTurnsMatchPainter()
{
    // A drawing with half-transparent and antialiased pixels over a picture of gradients: the
    // job's picture equals what composing with QPainter, cropping and turning with Qt gives.
    QFETCH(int, rotation);
    QFETCH(QRect, crop);
    QFETCH(int, format);

    QImage picture(200, 100, QImage::Format(format));
    // Red follows x, green follows y and blue their sum, so a picture shifted or mirrored by even
    // one pixel differs from the expected one.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
    QImage layer(200, 100, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(40, 20, 30, 30), QColor(0, 0, 255, 128));
        painter.setPen(QPen(QColor(250, 40, 10), 3));
        painter.drawLine(QPointF(60.3, 70.2), QPointF(170.7, 35.5));
    }

    QImage expected = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, layer);
    }
    // Same order as the job: overlay, then crop, then turn. Turning first would make the crop pick
    // another part.
    if (!crop.isNull())
        expected = expected.copy(crop);
    expected = expected.transformed(QTransform().rotate(rotation)).convertToFormat(QImage::Format_RGB32);

    IImageTansformThread thread(nullptr);
    CaptureTask task = job();  // a time-lapse job: the whole picture comes back
    task.overlay = QImage();
    task.image = picture;
    task.overlay = layer;
    task.cropRect = crop;
    task.rotation = rotation;
    thread.addTask(task);
    const QList<Emitted> out = process(thread);
    QCOMPARE(out.size(), 1);
    const QImage got = out[0].image.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(got.size(), expected.size());
    // Keeps the largest difference in one channel and the first place where it occurs, for the
    // message. The limit of 2 leaves room for two ways of blending that round differently; a
    // misplaced pixel on the drawing's edges is far beyond it.
    int worst = 0;
    QPoint at;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            if (d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QString("off by %1 at (%2, %3)").arg(worst).arg(at.x()).arg(at.y())));
    // The still the job was given is left as it was.
    QCOMPARE(task.image.pixel(45, 25), picture.pixel(45, 25));
    // The point lies inside the half-transparent blue box at (40..69, 20..49). Its own blue is 45
    // + 25 = 70; with the overlay painted in it would be about 163. QImage copies share their
    // pixels until one is written, so the job must not paint into the shared data.
    QCOMPARE(qBlue(picture.pixel(45, 25)), (45 + 25) % 256);
}

void tst_IImageTansformThread::outlineCut_data()
{
    // Row by row, not around the outline: top left, top right, bottom left, bottom right for an
    // upright box. Joining them in stored order would cross the shape.
    QTest::addColumn<QVector<QPointF>>("corners");  // stored order p0, p1, p3, p2
    QTest::addColumn<double>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Samples>("samples");

    const QVector<QPointF> box{{50, 20}, {150, 20}, {50, 80}, {150, 80}};
    // Diamond p0 (100, 10), p1 (160, 50), p2 (100, 90), p3 (40, 50); bounds (40, 10) 120 x 80.
    const QVector<QPointF> diamond{{100, 10}, {160, 50}, {40, 50}, {100, 90}};

    // The cut takes the bounds of the corners: x 50..150 and y 20..80 give 100 x 60, and the
    // samples sit one pixel inside two opposite corners.
    QTest::newRow("box") << box << 0.0 << QSize(100, 60) << Samples{{{1, 1}, kOrange}, {{98, 58}, kOrange}};
    // An upright page reads 90 and is not turned a quarter turn.
    QTest::newRow("box, upright page angle 90") << box << 90.0 << QSize(100, 60)
                                                << Samples{{{1, 1}, kOrange}, {{98, 58}, kOrange}};
    // Inside the diamond but outside the crossed shape of a wrong corner order: (80, 40).
    QTest::newRow("diamond") << diamond << 0.0 << QSize(120, 80)
                             << Samples{{{2, 2}, kClear}, {{117, 77}, kClear}, {{60, 40}, kOrange}, {{40, 30}, kOrange}};
    // The bounds reach past the 200 x 100 picture and the size is still the full 100 x 70. (10,
    // 10) is (160, 60) of the picture; (80, 60) would be (230, 110), where there is none, so it
    // stays transparent.
    QTest::newRow("partly outside the picture") << QVector<QPointF>{{150, 50}, {250, 50}, {150, 120}, {250, 120}}
                                                << 0.0 << QSize(100, 70)
                                                << Samples{{{10, 10}, kOrange}, {{80, 60}, kClear}};
    // Fewer than four corners make no outline, so the picture comes back whole and is not refused.
    QTest::newRow("three corners: not cut") << box.mid(0, 3) << 0.0 << QSize(200, 100) << Samples{{{0, 0}, kOrange}};
    QTest::newRow("angle 0 without corners: not cut") << QVector<QPointF>() << 0.0 << QSize(200, 100)
                                                       << Samples{{{0, 0}, kOrange}};
    // The corners are good here, so it is the angle of -1 alone that turns the cut off.
    QTest::newRow("angle -1: not cut") << box << -1.0 << QSize(200, 100) << Samples{{{0, 0}, kOrange}};
}

void tst_IImageTansformThread::outlineCut()
{
    QFETCH(QVector<QPointF>, corners);
    QFETCH(double, angle);
    QFETCH(QSize, size);
    QFETCH(Samples, samples);

    IImageTansformThread thread(nullptr);
    CaptureTask task = job();  // a time-lapse job: the whole picture comes back
    // Without the overlay the picture is one colour, so a sample is either orange or cut away.
    // Orange has unequal red and blue, which shows a swap of channels in the 24-bit format.
    task.overlay = QImage();
    task.image = QImage(200, 100, QImage::Format_RGB888);
    task.image.fill(kOrange);
    task.edgeAngle = angle;
    task.edgeCorners = corners;
    thread.addTask(task);
    const QList<Emitted> out = process(thread);

    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].image.size(), size);
    for (const Sample& s : samples)
        QCOMPARE(argbAt(out[0].image, s.first), s.second);
}

void tst_IImageTansformThread::tiltedPageIsStraightened_data()
{
    QTest::addColumn<double>("tilt");  // degrees, clockwise on screen
    QTest::newRow("clockwise 12") << 12.0;
    QTest::newRow("anticlockwise 12") << -12.0;
    QTest::newRow("upright") << 0.0;
}

void tst_IImageTansformThread::tiltedPageIsStraightened()
{
    // A landscape page on a dark desk, found by the outline finder, comes out straight and
    // still landscape.
    QFETCH(double, tilt);
    QImage desk(800, 600, QImage::Format_RGB888);
    desk.fill(QColor(40, 40, 40));
    {
        QPainter painter(&desk);
        // The origin moves to the middle of the desk before the turn, so the page turns about its
        // own centre and stays on the desk at each tilt.
        painter.translate(400, 300);
        painter.rotate(tilt);
        painter.fillRect(QRectF(-200, -120, 400, 240), QColor(235, 235, 235));
    }
    // Wraps the pixels of the desk without a copy, so the desk must stay alive and unchanged while
    // frame is in use. The row length is passed because QImage may pad its rows.
    cv::Mat frame(desk.height(), desk.width(), CV_8UC3, desk.bits(), size_t(desk.bytesPerLine()));
    cv::Mat bgr;
    // Swaps the channels into a matrix of its own; the desk keeps RGB and serves as the job's
    // still below.
    cv::cvtColor(frame, bgr, cv::COLOR_RGB2BGR);
    const DocumentOutline outline = IOpencvApi::findDocumentOutline(bgr);
    // Has to hold before going on: with no outline the job would return the whole 800 x 600 desk,
    // which is landscape too and would pass the width check.
    QCOMPARE(outline.corners.size(), 4);

    IImageTansformThread thread(nullptr);
    CaptureTask task = job();  // a time-lapse job: the whole picture comes back
    task.overlay = QImage();
    task.image = desk;
    // Angle and corners go in as the finder returned them, so this also ties the finder's corner
    // order to the order the cut expects.
    task.edgeAngle = outline.angle;
    task.edgeCorners = outline.corners;
    thread.addTask(task);
    const QList<Emitted> out = process(thread);
    QCOMPARE(out.size(), 1);
    const QImage picture = out[0].image;
    QVERIFY2(picture.width() > picture.height(), qPrintable(QString("%1 x %2").arg(picture.width()).arg(picture.height())));
    // Straight: the middle row and column run through the page over its whole width and height.
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    // The page is 400 x 240, so 185 and 108 from the centre stay 15 and 12 pixels inside its
    // edges, clear of blurred border pixels.
    QCOMPARE(qGray(argbAt(picture, centre)), 235);
    QCOMPARE(qGray(argbAt(picture, centre + QPoint(185, 0))), 235);
    QCOMPARE(qGray(argbAt(picture, centre - QPoint(185, 0))), 235);
    QCOMPARE(qGray(argbAt(picture, centre + QPoint(0, 108))), 235);
    QCOMPARE(qGray(argbAt(picture, centre - QPoint(0, 108))), 235);
}

void tst_IImageTansformThread::savedFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("content");  // as the reader recognises the file

    QTest::newRow("jpeg") << "jpeg" << ".jpeg" << QByteArray("jpeg");
    QTest::newRow("png") << "png" << ".png" << QByteArray("png");
    QTest::newRow("bmp") << "bmp" << ".bmp" << QByteArray("bmp");
    QTest::newRow("tiff") << "tiff" << ".tiff" << QByteArray("tiff");
    // An empty format gives a name without dot or suffix, and the content is still a JPEG.
    QTest::newRow("no format: no dot") << "" << "" << QByteArray("jpeg");
}

void tst_IImageTansformThread::savedFile()
{
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, content);

    g_photoFormat = format;
    IImageTansformThread thread(nullptr);
    // The closing slash belongs to the folder value; what follows it in the answered path is the
    // bare file name.
    const QString folder = m_dir->path() + "/";
    CaptureTask task = job(folder);
    task.rotation = 90;
    thread.addTask(task);
    const QList<Emitted> out = process(thread);

    QCOMPARE(out.size(), 1);
    QVERIFY2(out[0].fileComplete, "the signal came before the file was written");
    // The signal carries a thumbnail, while the file holds the full turned picture of 100 x 200.
    // The thumbnail has this size at a g_scale of 1.0.
    QCOMPARE(out[0].image.size(), QSize(139, 94));
    QVERIFY(out[0].path.startsWith(folder));
    const QString name = out[0].path.mid(folder.size());
    // Fourteen digits are the time as yyyyMMddhhmmss. Nothing may stand between them and the
    // suffix, as the folder was empty and no name was taken.
    QVERIFY2(QRegularExpression("^\\d{14}" + QRegularExpression::escape(suffix) + "$").match(name).hasMatch(),
             qPrintable(name));
    QCOMPARE(filesIn(folder), QStringList{name});

    QImageReader reader(out[0].path);
    // In the row without a suffix the name says nothing, so the format has to be recognised from
    // the content.
    QCOMPARE(reader.format(), content);
    const QImage written = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), QSize(100, 200));
    // JPEG changes colours slightly, so the samples lie in the middle of the flat halves and may
    // be off by 2. The other named formats lose nothing, so there the small green square has to
    // match exactly. The row without a format checks no colour.
    if (format == "jpeg") {
        // Quality 100: the flat areas come back almost exactly.
        QVERIFY(qAbs(qRed(written.pixel(49, 50)) - 255) <= 2);
        QVERIFY(qAbs(qBlue(written.pixel(49, 150)) - 255) <= 2);
    } else if (format != "") {
        QCOMPARE(written.pixel(84, 15), kGreen);
    }
}

// A JPEG is encoded straight into its file: the same bytes as encoded in memory, whatever the
// picture's format and size (several pieces of the encoder's buffer).
void tst_IImageTansformThread::jpegIntoFileMatchesBytes_data()
{
    // The odd sizes matter: an 8-bit row of 97 pixels is padded to 100 bytes in a QImage, and the
    // encoder must not take the padding for pixels.
    QTest::addColumn<int>("formatCode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("photoFormat");
    QTest::newRow("24-bit, quality 100") << int(QImage::Format_RGB888) << QSize(1280, 720) << "jpeg";
    QTest::newRow("32-bit") << int(QImage::Format_RGB32) << QSize(333, 171) << "jpeg";
    QTest::newRow("alpha") << int(QImage::Format_ARGB32) << QSize(64, 48) << "jpeg";
    QTest::newRow("grey palette") << int(QImage::Format_Indexed8) << QSize(97, 61) << "jpeg";
    QTest::newRow("no format: quality 75") << int(QImage::Format_RGB888) << QSize(1280, 720) << "";
    QTest::newRow("png: encoded, then written") << int(QImage::Format_RGB32) << QSize(200, 100) << "png";
}

void tst_IImageTansformThread::jpegIntoFileMatchesBytes()
{
    QFETCH(int, formatCode);
    const auto format = QImage::Format(formatCode);
    QFETCH(QSize, size);
    QFETCH(QString, photoFormat);
    QImage picture(size, QImage::Format_RGB32);
    // A fixed seed, so each run encodes the same picture. Noise in the green channel keeps the
    // encoded data large.
    QRandomGenerator noise(11);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / size.width(), noise.bounded(256), y * 255 / size.height()));
    }
    // Goes by way of greyscale to get a palette of greys; a direct conversion from 32 bits would
    // choose a colour palette.
    if (format == QImage::Format_Indexed8)
        picture = picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Indexed8);
    else
        picture = picture.convertToFormat(format);

    const QByteArray encoded = encodePicture(picture, photoFormat);
    // Guards the comparison below, which two empty results would pass.
    QVERIFY(encoded.size() > 100);
    QFile file(m_dir->path() + "/streamed");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY2(writePicture(picture, photoFormat, &file, &error), qPrintable(error));
    // Closed and opened again, so that the bytes are read back from the file from its beginning.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == encoded);
}

// A device that stops taking bytes fails the picture with the device's reason.
void tst_IImageTansformThread::jpegIntoFullDevice()
{
    // 1920 x 1080 x 3 is about 6.2 million bytes of pure noise, which JPEG at quality 100 can
    // hardly shrink. The encoded picture is therefore far beyond the largest room tried.
    QImage picture(1920, 1080, QImage::Format_RGB888);
    QRandomGenerator noise(5);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width() * 3; ++x)
            row[x] = uchar(noise.bounded(256));
    }
    // No room fails at the first write, while 300 KiB fails in the middle of the picture. Both
    // must end in false with a reason.
    for (const qint64 room : {qint64(0), qint64(1000), qint64(300 * 1024)}) {
        SmallDevice device(room);
        QString error;
        QVERIFY(!writeJpeg(picture, 100, &device, &error));
        QVERIFY2(!error.isEmpty(), qPrintable(QString::number(room)));
        QVERIFY(device.bytes.size() <= room);
    }
    // The same picture with ample room succeeds, so the failures above came from the device. The
    // error argument may be left out.
    SmallDevice roomy(64 * 1024 * 1024);
    QVERIFY(writeJpeg(picture, 100, &roomy));
    QVERIFY(roomy.bytes == encodeJpeg(picture, 100));
}

void tst_IImageTansformThread::namesNeverReplaceFiles()
{
    // Every name the next seconds could give is taken already.
    const QString folder = m_dir->path() + "/";
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Twelve names, from one second back to ten ahead, so the job meets a taken name even if the
    // clock ticks on before it is written.
    for (int s = -1; s <= 10; ++s) {
        const QString name = now.addSecs(s).toString("yyyyMMddhhmmss") + ".jpeg";
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier picture");
        taken << name;
    }

    IImageTansformThread thread(nullptr);
    thread.addTask(job(folder));
    thread.addTask(job(folder));
    const QList<Emitted> out = process(thread, 2);

    QCOMPARE(out.size(), 2);
    QVERIFY(out[0].path != out[1].path);
    for (const Emitted& e : out) {
        // Two jobs in the same second get _1 and _2; if the clock ticks between them, both get _1
        // after different times. The pattern allows either.
        QVERIFY2(QRegularExpression("/\\d{14}_[12]\\.jpeg$").match(e.path).hasMatch(), qPrintable(e.path));
        QVERIFY(e.fileComplete);
    }
    for (const QString& name : taken) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier picture"));
    }
    // The twelve earlier files and the two new ones: nothing was replaced and nothing else was
    // left behind.
    QCOMPARE(filesIn(folder).size(), taken.size() + 2);
}

void tst_IImageTansformThread::missingFolderIsMade()
{
    // Three levels are missing, so the whole path has to be made, not just its last part.
    const QString folder = m_dir->path() + "/not/yet/there/";
    IImageTansformThread thread(nullptr);
    thread.addTask(job(folder));
    const QList<Emitted> out = process(thread);

    QCOMPARE(out.size(), 1);
    QVERIFY(out[0].fileComplete);
    QCOMPARE(filesIn(folder).size(), 1);
}

void tst_IImageTansformThread::notSavedNamesWhereAndWhy_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("reason");
    // If the folder cannot be made there is no file name yet, so the answer names the folder; in
    // the other rows it names the file.
    QTest::addColumn<bool>("targetIsFolder");
    QTest::newRow("folder under a plain file") << "blocked" << "A part of the path is a file, not a folder." << true;
    QTest::newRow("file-size limit") << "limited" << "The file is larger than the disk or the system allows." << false;
    QTest::newRow("full disk (small tmpfs)") << "tmpfs" << "The disk is full." << false;
}

// A job that cannot be written answers "not saved" with the file or folder it was meant for and
// the reason in the user's words; no file, whole or partial, is left; the next job is written.
void tst_IImageTansformThread::notSavedNamesWhereAndWhy()
{
    QFETCH(QString, disk);
    QFETCH(QString, reason);
    QFETCH(bool, targetIsFolder);

    g_photoFormat = "bmp";  // Qt's PNG writer leaks on a failed write
    QString folder = m_dir->path() + "/photo/";
    QFile blocker(m_dir->path() + "/blocker");
    // Held outside the branches so that the small disk and the limit stay in force while the job
    // runs.
    std::unique_ptr<SmallDisk> small;
    std::unique_ptr<FileSizeLimit> limit;
    if (disk == "blocked") {
        // Opening creates the file. A folder below it can then never be made, whoever runs the
        // test.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        folder = blocker.fileName() + "/photo/";
    } else if (disk == "limited") {
        // A BMP of 400 x 400 pixels at three bytes each takes 480,000 bytes, far over this 16 KiB
        // and over the 64 KiB of the small disk.
        limit = std::make_unique<FileSizeLimit>(16 * 1024);
    } else {
        QVERIFY(QDir().mkpath(folder));
        small = std::make_unique<SmallDisk>(folder, 64 * 1024);
        // Without the mount the folder would be on the ordinary disk, where the job would succeed.
        if (!small->mounted())
            QSKIP("no tmpfs may be mounted here (needs root); the file-size row stands for a full disk");
    }

    // Noise does not compress: far more than the room there is.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
    CaptureTask task = job(folder);
    task.image = noise;
    task.overlay = QImage();
    task.purpose = CapturePurpose::TimedPicture;

    IImageTansformThread thread(nullptr);
    QList<QVariantList> notSaved;
    connect(&thread, &IImageTansformThread::sgCaptureNotSaved, this,
            [&](CapturePurpose purpose, const QString& target, const QString& why) {
                notSaved << QVariantList{int(purpose), target, why};
            });
    thread.addTask(task);
    thread.addTask(job(m_dir->path() + "/good/"));
    // One job at a time: the first must give no picture. The limit is lifted before the second,
    // which has to be written.
    QCOMPARE(process(thread, 1).size(), 0);
    limit.reset();
    const QList<Emitted> out = process(thread, 1);

    QCOMPARE(notSaved.size(), 1);
    QCOMPARE(notSaved[0][0].toInt(), int(CapturePurpose::TimedPicture));
    const QString target = notSaved[0][1].toString();
    if (targetIsFolder)
        QCOMPARE(target, folder);
    else
        QVERIFY2(target.startsWith(folder) && target.endsWith(".bmp"), qPrintable(target));
    QCOMPARE(notSaved[0][2].toString(), reason);
    // In the blocked row the folder does not exist, so there is nothing to list. Hidden files are
    // included, as a partial file could carry a hidden name.
    if (QFileInfo(folder).isDir())
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The next job is written as usual.
    QCOMPARE(out.size(), 1);
    QVERIFY(out[0].path.contains("/good/"));
    QVERIFY(out[0].fileComplete);
    QCOMPARE(thread.pendingTasks(), 0);
}

// Each picture job ends in exactly one of "written" and "not saved", in queue order, with the
// purpose it was queued for; a time-lapse job's picture goes to its video instead.
void tst_IImageTansformThread::everyJobEndsInOneAnswer()
{
    QFile blocker(m_dir->path() + "/blocker");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    IImageTansformThread thread(nullptr);
    QStringList endings;
    // Every purpose other than TimedPicture reads as "gallery", which covers the default purpose
    // that job() leaves in place.
    auto name = [](CapturePurpose purpose) { return purpose == CapturePurpose::TimedPicture ? "timed" : "gallery"; };
    connect(&thread, &IImageTansformThread::sgCaptureImage, this,
            [&](const QImage&, const QString&, CapturePurpose purpose) { endings << QString("written ") + name(purpose); });
    connect(&thread, &IImageTansformThread::sgCaptureNotSaved, this,
            [&](CapturePurpose purpose) { endings << QString("not saved ") + name(purpose); });
    connect(&thread, &IImageTansformThread::sgTimelapseFrame, this,
            [&](bool taken) { endings << (taken ? "frame taken" : "no frame"); });
    CaptureTask timed = job(blocker.fileName() + "/photo/");
    timed.purpose = CapturePurpose::TimedPicture;
    CaptureTask noStill = job();
    noStill.image = QImage();
    // Gets a closed collector of its own, so that g_frames stays open for the job before it.
    CaptureTask late = job();
    late.frameSink = std::make_shared<FrameCollector>();
    static_cast<FrameCollector*>(late.frameSink.get())->close();
    thread.addTask(job(m_dir->path() + "/good/"));
    thread.addTask(timed);
    thread.addTask(job());
    thread.addTask(noStill);
    thread.addTask(late);  // its series has ended: dropped, nothing to tell
    // Comes after the failed and the dropped jobs to show that they do not hold up the queue.
    thread.addTask(job(m_dir->path() + "/good/"));

    // Has to be announced before the jobs run; the test fails if the message does not come. It
    // belongs to the job without a still.
    QTest::ignoreMessage(QtCriticalMsg, "Capture job without a picture skipped.");
    for (int i = 0; i < 6; ++i)
        thread.processTask();
    // Six jobs leave five endings, because just one of the two time-lapse jobs without a result
    // reports "no frame".
    QCOMPARE(endings,
             (QStringList{"written gallery", "not saved timed", "frame taken", "no frame", "written gallery"}));
    QCOMPARE(g_frames->takeAll().size(), 1);
}

void tst_IImageTansformThread::formatIsTakenWhenQueued()
{
    IImageTansformThread thread(nullptr);
    g_photoFormat = "png";
    thread.addTask(job(m_dir->path() + "/"));
    // addTask() has already copied the format into the job, so this change must not reach it. Were
    // it read in processTask(), the file would end in .bmp.
    g_photoFormat = "bmp";  // the settings change while the job waits
    const QList<Emitted> out = process(thread);

    QCOMPARE(out.size(), 1);
    QVERIFY(out[0].path.endsWith(".png"));
    QCOMPARE(QImageReader(out[0].path).format(), QByteArray("png"));
}

void tst_IImageTansformThread::timeLapseJobWritesNothing()
{
    const QString oldCwd = QDir::currentPath();
    // A file name joined to an empty folder is a relative path, so a file written by mistake would
    // land in the current folder. That is the empty test folder here, where the last check would
    // find it.
    QVERIFY(QDir::setCurrent(m_dir->path()));

    IImageTansformThread thread(nullptr);
    CaptureTask task = job();  // no folder
    task.rotation = 90;
    thread.addTask(task);
    const QList<Emitted> out = process(thread);
    // Restored before the checks: a failing QCOMPARE leaves the function at once, and the process
    // would stay in a folder that is deleted later.
    QDir::setCurrent(oldCwd);

    QCOMPARE(out.size(), 1);
    QVERIFY(out[0].path.isEmpty());
    QCOMPARE(out[0].image.size(), QSize(100, 200));  // the whole picture, not a thumbnail
    QCOMPARE(argbAt(out[0].image, {84, 15}), kGreen);
    QVERIFY(filesIn(m_dir->path()).isEmpty());
}

void tst_IImageTansformThread::readerNeverSeesPartialPicture()
{
    // A reader polls the folder and reads each picture the moment its name shows up, while
    // the running thread writes large pictures: it never reads a partial one.
    const QString folder = m_dir->path() + "/";
    g_photoFormat = "png";
    constexpr int kJobs = 6;
    QImage noise(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());

    std::atomic<bool> stop{false};
    // This and the next list belong to the reader thread until join() and to the test's thread
    // after it, so they need no lock.
    QSet<QString> seen;
    QStringList partial;
    // A name is marked as seen before it is read, so each picture gets one chance, right when it
    // appears. One that cannot be decoded comes back null with another size and counts as partial.
    auto sweep = [&] {
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const QImage read = QImageReader(folder + name).read();
            if (read.size() != QSize(1600, 1200))
                partial << name;
        }
    };
    std::thread reader([&] {
        while (!stop) {
            sweep();
            std::this_thread::yield();
        }
    });

    QStringList written;
    auto thread = std::make_unique<IImageTansformThread>(nullptr);
    // The signal is sent from the job thread and the receiver lives on this one, so the call is
    // queued. The list is touched on this thread alone, while the wait below runs the event loop.
    connect(thread.get(), &IImageTansformThread::sgCaptureImage, this,
            [&written](const QImage&, const QString& path) { written << path; });
    thread->start(QThread::InheritPriority);
    for (int i = 0; i < kJobs; ++i) {
        CaptureTask task;
        task.image = noise;
        task.savePath = folder;
        thread->addTask(task);
    }
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), kJobs, 120000);
    stop = true;
    reader.join();
    // Picks up pictures that appeared after the reader's last pass. It must follow join(), since
    // it uses the same lists.
    sweep();
    thread.reset();

    QVERIFY2(partial.isEmpty(), qPrintable(partial.join(", ")));
    QCOMPARE(seen.size(), kJobs);
    // No temporary file is left beside the pictures.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), kJobs);
}

void tst_IImageTansformThread::threadThumbnailSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    // The size follows g_scale with fractions dropped: 139 x 1.5 = 208.5 gives 208, and 94 x 1.5
    // gives 141.
    QTest::newRow("1.0") << 1.0 << QSize(139, 94);
    QTest::newRow("1.5") << 1.5 << QSize(208, 141);
}

void tst_IImageTansformThread::threadThumbnailSize()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);

    g_scale = scale;
    QList<Emitted> out;
    auto thread = std::make_unique<IImageTansformThread>(nullptr);
    // Runs on the test's thread after the signal was queued, so the last field says here that the
    // file exists by then, not that it was complete when the signal was sent.
    connect(thread.get(), &IImageTansformThread::sgCaptureImage, this,
            [&out](const QImage& image, const QString& path) { out.append({image, path, QFile::exists(path)}); });
    thread->start(QThread::InheritPriority);
    thread->addTask(job(m_dir->path() + "/"));

    QTRY_COMPARE_WITH_TIMEOUT(out.size(), 1, 30000);
    QCOMPARE(out[0].image.size(), size);
    QVERIFY(out[0].fileComplete);
}

void tst_IImageTansformThread::threadKeepsOrder()
{
    int taken = 0;
    auto thread = std::make_unique<IImageTansformThread>(nullptr);
    // Adds one for a frame taken and nothing for one refused, so the wait for 5 needs all five to
    // succeed.
    connect(thread.get(), &IImageTansformThread::sgTimelapseFrame, this, [&taken](bool ok) { taken += ok; });
    thread->start(QThread::InheritPriority);

    QList<QSize> queued;
    for (int i = 1; i <= 5; ++i) {
        CaptureTask task = job();
        // Each job has its own width, 10 to 50, which tells the frames apart. The 200 x 100
        // overlay of job() would not fit these pictures and is removed below.
        task.image = QImage(10 * i, 7, QImage::Format_RGB32);
        task.image.fill(Qt::white);
        task.overlay = QImage();
        thread->addTask(task);
        queued << task.image.size();
    }
    QTRY_COMPARE_WITH_TIMEOUT(taken, 5, 30000);
    QList<QSize> sizes;
    for (const QImage& frame : g_frames->takeAll())
        sizes << frame.size();
    QCOMPARE(sizes, queued);
}

void tst_IImageTansformThread::deleteFinishesQueuedJobs_data()
{
    QTest::addColumn<bool>("started");
    QTest::newRow("running thread") << true;
    // With no running thread the waiting jobs have to be done by the destructor itself.
    QTest::newRow("thread never started") << false;
}

void tst_IImageTansformThread::deleteFinishesQueuedJobs()
{
    QFETCH(bool, started);

    const QString folder = m_dir->path() + "/";
    auto thread = std::make_unique<IImageTansformThread>(nullptr);
    if (started)
        thread->start(QThread::InheritPriority);
    for (int i = 0; i < 4; ++i)
        thread->addTask(job(folder));

    // Must match the thread's message letter for letter, spelling included.
    QTest::ignoreMessage(QtDebugMsg, "ImageTansformThread eixt!");
    // The destructor returns after the queue is worked off, so the files can be counted at once
    // without a wait.
    thread.reset();

    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 4);
    for (const QString& name : files)
        QVERIFY(!QImageReader(folder + name).read().isNull());
}

void tst_IImageTansformThread::deleteDropsJobsAfterTimeout()
{
    const QString folder = m_dir->path() + "/";
    auto thread = std::make_unique<IImageTansformThread>(nullptr);
    // Zero gives the queue no time at deletion. It is set before the start, well before the
    // destructor uses it.
    thread->setStopTimeout(0);
    thread->start(QThread::InheritPriority);
    for (int i = 0; i < 20; ++i)
        thread->addTask(job(folder));

    // A pattern, because the number dropped depends on how many of the twenty jobs the thread
    // finished before the deletion.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^\\d+ capture jobs dropped at exit\\.$"));
    QElapsedTimer clock;
    clock.start();
    thread.reset();

    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(filesIn(folder).size() < 20);
}

void tst_IImageTansformThread::elementPainter()
{
    // White 200 x 100 picture, board shown at half size: board coordinates times 2.
    ElementThread thread(nullptr);
    CaptureTask task;
    // QPainter cannot paint on a palette image, so the job has to convert the still before it
    // draws the elements. Index 0 is the one colour in the table, white.
    task.image = QImage(200, 100, QImage::Format_Indexed8);  // grey stills are palette pictures
    task.image.setColorTable({qRgb(255, 255, 255)});
    task.image.fill(0);
    task.scaleX = 2;
    task.scaleY = 2;
    task.savePath = m_dir->path() + "/";

    // A red box (10, 10)-(40, 30) whose left part (x < 20) was erased.
    FakePathElement box;
    QPainterPath path;
    path.addRect(10, 10, 30, 20);
    box.setPath(path);
    box.brush = QBrush(Qt::red);
    box.area = QRegion(0, 0, 45, 35);
    box.erased = QRegion(0, 0, 20, 50);
    // A blue text to the right, outside the box's region; an unknown item in between.
    FakeTextElement text;
    text.setPlainText("WWWW");
    text.setFont(QFont("Liberation Sans", 12));
    text.setDefaultTextColor(Qt::blue);
    text.setPos(55, 5);
    // Covers the whole board of 100 x 50, so traces of it would show if it were painted. It has a
    // plain Qt item type and has to be skipped.
    QGraphicsRectItem other(0, 0, 100, 50);

    thread.items = {{ElementThread::key(&box), &box}, {ElementThread::key(&text), &text},
                    {ElementThread::key(&other), &other}};
    // The null entry at the end finds no item and must be passed over without harm.
    task.items = {ElementThread::key(&box), ElementThread::key(&other), ElementThread::key(&text), nullptr};
    thread.addTask(task);

    QList<Emitted> out;
    connect(&thread, &IImageTansformThread::sgCaptureImage, this,
            [&out](const QImage& image, const QString& path) { out.append({image, path, QFile::exists(path)}); });
    // Called directly and not through process(), which runs jobs without painting elements. It
    // works on this thread, so the answer is there on return.
    thread.processTaskWithItems();

    QCOMPARE(out.size(), 1);
    QVERIFY(out[0].fileComplete);
    const QImage picture = out[0].image.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(200, 100));  // the whole picture, no thumbnail
    // Picture points halve to board points: (60, 40) is (30, 20), inside the box and right of the
    // erased strip that ends at x = 20.
    QCOMPARE(picture.pixel(60, 40), kRed);                 // board (30, 20)
    QCOMPARE(picture.pixel(30, 40), qRgb(255, 255, 255));  // board (15, 20): erased
    QCOMPARE(picture.pixel(100, 80), qRgb(255, 255, 255)); // board (50, 40): outside the box

    // Counts clearly blue pixels from x = 110, which is the text's board position 55 times 2. The
    // low red value rules out white. A count, not fixed points, since the exact shape of the
    // letters depends on the font at hand.
    int blue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 110; x < 200; ++x)
            blue += qBlue(picture.pixel(x, y)) > 200 && qRed(picture.pixel(x, y)) < 100;
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
}

// Creates the application object that fonts, text items and queued signals need.
QTEST_MAIN(tst_IImageTansformThread)
#include "tst_iimagetansformthread.moc"
