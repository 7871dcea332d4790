// The time-lapse writer: series written and read back with ffprobe/ffmpeg (codec, size, frame
// rate, frame count, times, colours), pictures of other sizes and formats, empty series, an
// unwritable folder, a disk that fills during the series (the pictures that fit are kept) or
// at the index after the last picture, a name taken meanwhile.
#include "ffmpeg/ipicturevynthesisvideo.h"

#include "../wifirtsp/logcapture.h"
#include "disklimits.h"
#include "mediaprobe.h"
#include "platform/fileerror.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr unsigned long kWriterWaitMs = 120000;

// A picture of one colour with a darker square whose place follows n, so frames differ.
QImage picture(const QSize& size, QImage::Format format, const QColor& colour, int n = 0)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect((n * 7) % qMax(1, size.width() / 2), size.height() / 3, size.width() / 8 + 1,
                           size.height() / 8 + 1),
                     colour.darker(150));
    painter.end();
    return format == QImage::Format_ARGB32 ? image : image.convertToFormat(format);
}

// A picture whose encoding takes about a kilobyte after the first: a grey page with a small
// patch of noise that changes with n (a patch of `side` pixels makes larger pictures).
QImage smallShot(const QSize& size, int n, int side = 32)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(150, 150, 140));
    quint32 seed = quint32(n) * 2654435761u + 1;
    for (int y = 40; y < qMin(size.height(), 40 + side); ++y) {
        for (int x = 40; x < qMin(size.width(), 40 + side); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int v = int(seed >> 24);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return image;
}

// Where each picture's fragment ends in a fragmented MP4, in bytes from the start, in order.
QList<qint64> pictureEnds(const QString& file)
{
    QFile in(file);
    QList<qint64> ends;
    if (!in.open(QIODevice::ReadOnly))
        return ends;
    const QByteArray bytes = in.readAll();
    for (qint64 at = 0; at + 8 <= bytes.size();) {
        const auto* box = reinterpret_cast<const uchar*>(bytes.constData() + at);
        const qint64 size = qint64(box[0]) << 24 | box[1] << 16 | box[2] << 8 | box[3];
        if (size < 8)
            break;
        at += size;
        if (bytes.mid(int(at - size) + 4, 4) == "mdat")
            ends << at;
    }
    return ends;
}

// The file's length as ffprobe reads it, in seconds; -1 when it cannot.
double durationOf(const QString& file)
{
    bool ok = false;
    const QByteArray out = runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file},
                                   &ok);
    return ok ? out.trimmed().toDouble() : -1;
}

// Whether ffmpeg finds a picture at the time, seeking there as a player does.
bool seeksTo(const QString& file, double seconds)
{
    bool ok = false;
    const QByteArray raw = runTool("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", file, "-frames:v",
                                              "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"},
                                   &ok);
    return ok && !raw.isEmpty();
}

// What ffmpeg says while it decodes the whole file (empty when it decodes cleanly).
QByteArray decodeErrors(const QString& file)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-xerror", "-i", file, "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return "ffmpeg failed: " + ffmpeg.readAllStandardError();
    return ffmpeg.readAllStandardError();
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

Q_DECLARE_METATYPE(QImage::Format)

class TestIPictureVynthesisVideo : public QObject
{
    Q_OBJECT

private slots:
    void writesSeries_data();
    void writesSeries();
    void mixedPicturesAreScaled();
    void rgbPicturesAsTheir32BitCopies_data();
    void rgbPicturesAsTheir32BitCopies();
    void emptySeries();
    void unwritableFolder();
    void fullDiskKeepsWhatFit_data();
    void fullDiskKeepsWhatFit();
    void fullDiskAtTheIndexKeepsEveryPicture();
    void takenNameGetsSuffix();
    void queuedPicturesAllWritten();

private:
    QTemporaryDir m_dir;
};

void TestIPictureVynthesisVideo::writesSeries_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("seconds");
    QTest::newRow("45 at 640x360") << QSize(640, 360) << 45 << 1;
    QTest::newRow("1 at 1280x720") << QSize(1280, 720) << 1 << 0;
    QTest::newRow("61 at 320x240") << QSize(320, 240) << 61 << 2;
}

void TestIPictureVynthesisVideo::writesSeries()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(int, seconds);
    const QString file = m_dir.path() + QString("/series_%1.mp4").arg(QTest::currentDataTag()).replace(' ', '_');
    IPictureVynthesisVideo writer;
    writer.setParameters(file, size.width(), size.height(), 30);
    writer.start();
    for (int n = 0; n < count; ++n)
        writer.addImage(picture(size, QImage::Format_RGB32, Qt::red, n));
    int got = -1;
    QCOMPARE(writer.stop(got), file);
    QCOMPARE(got, seconds);
    QVERIFY(writer.wait(kWriterWaitMs));
    QCOMPARE(writer.writtenFile(), file);
    QCOMPARE(writer.writtenFrames(), count);

    const ProbedVideo video = probeVideo(file);
    QVERIFY(video.ok);
    QCOMPARE(video.codec, QString("h264"));
    QCOMPARE(QSize(video.width, video.height), size);
    QCOMPARE(video.frameRate, QString("30/1"));
    QCOMPARE(video.frames, count);
    // Picture n lies at n thirtieths of a second.
    QCOMPARE(video.packetTimes.size(), count);
    for (int n = 0; n < count; ++n)
        QVERIFY2(qAbs(video.packetTimes.at(n) - n / 30.0) < 0.002, qPrintable(QString("packet %1").arg(n)));
    // Its length as players show it, and a seek to its middle.
    QVERIFY2(qAbs(durationOf(file) - count / 30.0) < 0.002, qPrintable(QString::number(durationOf(file))));
    QVERIFY(seeksTo(file, (count / 2) / 30.0));
    // The stream's description is at the front of the file.
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.indexOf("moov") >= 0 && bytes.indexOf("moov") < bytes.indexOf("mdat"));
    // Nothing hidden stays behind.
    QCOMPARE(leftovers(m_dir.path()).filter(".part"), QStringList());
}

void TestIPictureVynthesisVideo::mixedPicturesAreScaled()
{
    // Pictures of other sizes and formats fill the whole frame at the opened size.
    struct Shot { QSize size; QImage::Format format; QColor colour; };
    const QList<Shot> shots{
        {QSize(640, 360), QImage::Format_RGB32, Qt::blue},
        {QSize(1920, 1080), QImage::Format_ARGB32, Qt::green},
        {QSize(33, 17), QImage::Format_RGB888, Qt::red},
        {QSize(640, 360), QImage::Format_Grayscale8, Qt::white},
        {QSize(360, 640), QImage::Format_ARGB32_Premultiplied, Qt::yellow},
        {QSize(2, 2), QImage::Format_Indexed8, Qt::blue},
        {QSize(640, 360), QImage::Format_RGB16, Qt::green},
    };
    const QString file = m_dir.path() + "/mixed.mp4";
    const QSize size(640, 360);
    IPictureVynthesisVideo writer;
    writer.setParameters(file, size.width(), size.height(), 30);
    writer.start();
    for (const Shot& shot : shots) {
        QImage image(shot.size, QImage::Format_RGB32);
        image.fill(shot.colour);
        writer.addImage(image.convertToFormat(shot.format));
    }
    writer.addImage(QImage());  // a null picture is skipped
    int seconds = -1;
    QCOMPARE(writer.stop(seconds), file);
    QVERIFY(writer.wait(kWriterWaitMs));
    QCOMPARE(writer.writtenFile(), file);
    const ProbedVideo video = probeVideo(file);
    QVERIFY(video.ok);
    QCOMPARE(QSize(video.width, video.height), size);
    QCOMPARE(video.frames, shots.size());
    for (int n = 0; n < shots.size(); ++n) {
        const QImage frame = decodeFrame(file, n, size);
        QVERIFY(!frame.isNull());
        for (const QPoint& at : {QPoint(4, 4), QPoint(635, 4), QPoint(4, 355), QPoint(635, 355), QPoint(320, 180)})
            QVERIFY2(nearColour(frame.pixelColor(at), shots.at(n).colour),
                     qPrintable(QString("frame %1 at %2,%3: %4").arg(n).arg(at.x()).arg(at.y())
                                    .arg(frame.pixelColor(at).name())));
    }
}

void TestIPictureVynthesisVideo::rgbPicturesAsTheir32BitCopies_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("rows of whole words") << QSize(640, 360);
    QTest::newRow("padded rows") << QSize(322, 182);
}

void TestIPictureVynthesisVideo::rgbPicturesAsTheir32BitCopies()
{
    // 24-bit pictures (as the capture road hands them over) give the very frames that their
    // 32-bit copies give.
    QFETCH(QSize, size);
    QStringList files;
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        const QString file = m_dir.path() + QString("/rgb_%1_%2.mp4").arg(size.width()).arg(int(format));
        IPictureVynthesisVideo writer;
        writer.setEncoderThreads(1);
        writer.setParameters(file, size.width(), size.height(), 30);
        writer.start();
        for (int n = 0; n < 3; ++n) {
            QImage image = picture(size, QImage::Format_RGB32, QColor(200, 120, 40), n);
            // Fine detail of every hue, so the colour conversion shows in each plane.
            for (int y = 0; y < size.height(); y += 3)
                for (int x = (y + n) % 5; x < size.width(); x += 5)
                    image.setPixel(x, y, qRgb((x * 3) & 255, (y * 5) & 255, ((x + y) * 7) & 255));
            writer.addImage(image.convertToFormat(format));
        }
        int seconds = -1;
        QCOMPARE(writer.stop(seconds), file);
        QVERIFY(writer.wait(kWriterWaitMs));
        QCOMPARE(writer.writtenFrames(), 3);
        files << file;
    }
    for (int n = 0; n < 3; ++n) {
        const QImage rgb = decodeFrame(files.at(0), n, size);
        QVERIFY(!rgb.isNull());
        QCOMPARE(rgb, decodeFrame(files.at(1), n, size));
    }
}

void TestIPictureVynthesisVideo::emptySeries()
{
    // Stopped before any picture: no file, no name, no seconds.
    const QString folder = m_dir.path() + "/empty";
    IPictureVynthesisVideo writer;
    writer.setParameters(folder + "/none.mp4", 640, 360, 30);
    writer.start();
    int seconds = -1;
    QCOMPARE(writer.stop(seconds), QString());
    QCOMPARE(seconds, 0);
    QVERIFY(writer.wait(kWriterWaitMs));
    QCOMPARE(writer.writtenFile(), QString());
    QCOMPARE(leftovers(folder), QStringList());
}

void TestIPictureVynthesisVideo::unwritableFolder()
{
    // A folder below a plain file can be made by nobody, not even by root.
    QFile plain(m_dir.path() + "/plain");
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    LogCapture log;
    IPictureVynthesisVideo writer;
    QSignalSpy failed(&writer, &IPictureVynthesisVideo::sgFailed);
    writer.setParameters(plain.fileName() + "/video/x.mp4", 640, 360, 30);
    writer.start();
    writer.addImage(picture(QSize(640, 360), QImage::Format_RGB32, Qt::red));
    int seconds = -1;
    QCOMPARE(writer.stop(seconds), QString());
    QCOMPARE(seconds, 0);
    QVERIFY(writer.wait(kWriterWaitMs));
    QCOMPARE(writer.writtenFile(), QString());
    QCOMPARE(log.count("Failed to open output file! (输出文件打开失败！)\n"), 1);
    QCOMPARE(log.count("init ffmpeg error."), 1);
    // The reason reaches the user once, in words; no picture is taken after it.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), plain.fileName() + "/video/x.mp4");
    QCOMPARE(failed[0][1].toString(), QString("A part of the path is a file, not a folder."));
    QCOMPARE(writer.failureReason(), failed[0][1].toString());
    QVERIFY(!writer.addImage(picture(QSize(640, 360), QImage::Format_RGB32, Qt::red)));
}

void TestIPictureVynthesisVideo::fullDiskKeepsWhatFit_data()
{
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("noise");
    QTest::addColumn<bool>("somethingFits");
    QTest::newRow("100 KB free") << qint64(100 * 1024) << 32 << true;
    QTest::newRow("4 KB free, a large first picture") << qint64(4096) << 200 << false;
}

void TestIPictureVynthesisVideo::fullDiskKeepsWhatFit()
{
    // A series of small pictures on a disk that fills: the writer fails at the first picture
    // that does not fit (not a write buffer's worth later, nor at the end), tells the reason
    // once, and the file keeps every picture before it under its own name, a video that
    // decodes without an error; with no picture that fits, nothing stays in the folder.
    QFETCH(qint64, freeBytes);
    QFETCH(int, noise);
    QFETCH(bool, somethingFits);
    const QSize size(320, 240);
    const int count = 240;
    // The same series on a disk with room: where each picture ends in the file.
    const QString reference = m_dir.path() + QString("/reference%1.mp4").arg(freeBytes);
    {
        IPictureVynthesisVideo writer;
        writer.setEncoderThreads(1);
        writer.setParameters(reference, size.width(), size.height(), 30);
        writer.start();
        for (int n = 0; n < count; ++n)
            writer.addImage(smallShot(size, n, noise));
        int seconds = -1;
        QCOMPARE(writer.stop(seconds), reference);
        QVERIFY(writer.wait(kWriterWaitMs));
    }
    const QList<qint64> ends = pictureEnds(reference);
    QCOMPARE(ends.size(), count);
    const int fit = int(std::count_if(ends.begin(), ends.end(), [&](qint64 end) { return end <= freeBytes; }));
    QVERIFY2(somethingFits ? fit > 20 && fit < count - 60 : fit == 0, qPrintable(QString("%1 pictures fit").arg(fit)));

    SmallFolder folder(m_dir.path() + QString("/full%1").arg(freeBytes), freeBytes);
    const QString file = folder.path() + "/series.mp4";
    LogCapture log;
    IPictureVynthesisVideo writer;
    QSignalSpy failed(&writer, &IPictureVynthesisVideo::sgFailed);
    writer.setEncoderThreads(1);
    writer.setParameters(file, size.width(), size.height(), 30);
    {
        FileSizeLimit limit(folder.fileLimit());
        writer.start();
        for (int n = 0; n < count; ++n)
            writer.addImage(smallShot(size, n, noise));
        // Everything queued is written, up to the failure.
        int seconds = -1;
        writer.stop(seconds);
        QVERIFY(writer.wait(kWriterWaitMs));
    }
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), file);
    QCOMPARE(failed[0][1].toString(), fileErrorText(folder.isMounted() ? ENOSPC : EFBIG));
    QCOMPARE(writer.failureReason(), failed[0][1].toString());
    QCOMPARE(log.count(QString("time-lapse video cannot be written: %1: %2").arg(file, writer.failureReason())), 1);
    if (!somethingFits) {
        QCOMPARE(writer.writtenFrames(), 0);
        QCOMPARE(writer.writtenFile(), QString());
        QCOMPARE(leftovers(folder.path()), QStringList());
        return;
    }
    // Every picture that fit, whole: the file ends where the last of them ends.
    QCOMPARE(writer.writtenFrames(), fit);
    QCOMPARE(writer.writtenFile(), file);
    QCOMPARE(leftovers(folder.path()), QStringList{"series.mp4"});
    QCOMPARE(QFileInfo(file).size(), ends.at(fit - 1));
    const ProbedVideo video = probeVideo(file);
    QVERIFY(video.ok);
    QCOMPARE(video.codec, QString("h264"));
    QCOMPARE(video.frameRate, QString("30/1"));
    QCOMPARE(video.frames, fit);
    QCOMPARE(video.packetTimes.size(), fit);
    QVERIFY(qAbs(video.packetTimes.last() - (fit - 1) / 30.0) < 0.002);
    QVERIFY2(qAbs(durationOf(file) - fit / 30.0) < 0.002, qPrintable(QString::number(durationOf(file))));
    QCOMPARE(decodeErrors(file), QByteArray());
    QVERIFY(seeksTo(file, (fit / 2) / 30.0));
}

void TestIPictureVynthesisVideo::fullDiskAtTheIndexKeepsEveryPicture()
{
    // A disk that fills with the last picture, where the index of the pictures was to follow:
    // the video holds every picture and counts as saved; the part of the index written goes.
    const QSize size(320, 240);
    const int count = 240;
    const QString reference = m_dir.path() + "/referenceIndex.mp4";
    {
        IPictureVynthesisVideo writer;
        writer.setEncoderThreads(1);
        writer.setParameters(reference, size.width(), size.height(), 30);
        writer.start();
        for (int n = 0; n < count; ++n)
            writer.addImage(smallShot(size, n));
        int seconds = -1;
        QCOMPARE(writer.stop(seconds), reference);
        QVERIFY(writer.wait(kWriterWaitMs));
    }
    const QList<qint64> ends = pictureEnds(reference);
    QCOMPARE(ends.size(), count);
    // Room up to the end of the page that holds the last picture's end, less than the index.
    const qint64 room = (ends.last() + 4095) / 4096 * 4096;
    const qint64 index = QFileInfo(reference).size() - ends.last();
    QVERIFY2(ends.last() + index > room, qPrintable(QString("index of %1 bytes").arg(index)));

    SmallFolder folder(m_dir.path() + "/fullAtIndex", room);
    const QString file = folder.path() + "/series.mp4";
    IPictureVynthesisVideo writer;
    QSignalSpy failed(&writer, &IPictureVynthesisVideo::sgFailed);
    writer.setEncoderThreads(1);
    writer.setParameters(file, size.width(), size.height(), 30);
    {
        FileSizeLimit limit(folder.fileLimit());
        writer.start();
        for (int n = 0; n < count; ++n)
            writer.addImage(smallShot(size, n));
        int seconds = -1;
        QCOMPARE(writer.stop(seconds), file);
        QVERIFY(writer.wait(kWriterWaitMs));
    }
    QCOMPARE(failed.size(), 0);
    QCOMPARE(writer.failureReason(), QString());
    QCOMPARE(writer.writtenFrames(), count);
    QCOMPARE(writer.writtenFile(), file);
    QCOMPARE(leftovers(folder.path()), QStringList{"series.mp4"});
    QCOMPARE(QFileInfo(file).size(), ends.last());
    QCOMPARE(probeVideo(file).frames, count);
    QCOMPARE(decodeErrors(file), QByteArray());
    QVERIFY(seeksTo(file, 5.0));
}

void TestIPictureVynthesisVideo::takenNameGetsSuffix()
{
    // A file that took the name while the series ran stays; the video gets the next free name.
    const QString file = m_dir.path() + "/taken.mp4";
    IPictureVynthesisVideo writer;
    writer.setParameters(file, 320, 240, 30);
    writer.start();
    writer.addImage(picture(QSize(320, 240), QImage::Format_RGB32, Qt::red));
    QFile other(file);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("someone else's");
    other.close();
    int seconds = -1;
    QCOMPARE(writer.stop(seconds), file);
    QVERIFY(writer.wait(kWriterWaitMs));
    QCOMPARE(writer.writtenFile(), m_dir.path() + "/taken_1.mp4");
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("someone else's"));
    QCOMPARE(probeVideo(writer.writtenFile()).frames, 1);
}

void TestIPictureVynthesisVideo::queuedPicturesAllWritten()
{
    // Stop does not wait for the queue; everything queued before it is written.
    const QString file = m_dir.path() + "/late.mp4";
    IPictureVynthesisVideo writer;
    writer.setParameters(file, 320, 240, 30);
    for (int n = 0; n < 20; ++n)
        writer.addImage(picture(QSize(320, 240), QImage::Format_RGB32, Qt::cyan, n));
    writer.start();
    int seconds = -1;
    QCOMPARE(writer.stop(seconds), file);
    QVERIFY(writer.wait(kWriterWaitMs));
    QCOMPARE(probeVideo(file).frames, 20);
}

QTEST_MAIN(TestIPictureVynthesisVideo)
#include "tst_ipicturevynthesisvideo.moc"
