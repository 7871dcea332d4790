// The main window's time-lapse control with a synthetic 1280 x 720 camera: Snap in the
// time-lapse mode shows the bar; a series writes an H.264 MP4 at 30 frames per second with one
// frame per picture at the camera's size (turned with the board); Resolution and Rotate are
// locked while it runs; "Video is saved: <file>" only once a file with pictures is written; a failed
// picture starts the next countdown, frames that keep failing end the series; a change of mode
// or camera ends the series.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "barsfixture.h"
#include "boxanswerer.h"
#include "camera/captureframesink.h"
#include "disklimits.h"
#include "customui/icapturemodeframe.h"
#include "customui/itimelapsebutton.h"
#include "customui/itimelapseframe.h"
#include "customui/itimelapsetimes.h"
#include "customui/itimemsgbox.h"
#include "eventwait.h"
#include "logcapture.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/ipicturevynthesisvideo.h"
#include "mainframe/timelapseseries.h"
#include "service/settingsvalues.h"
#include "videoprobe.h"

namespace {

// A running countdown shows another second within this.
constexpr int kCountdownMovesMs = 2500;
// How long a message about the series' file would take to come after its writer finished.
constexpr int kLateMessageMs = 1000;

} // namespace

class TestTimelapseControl : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;

    MainFrame* frame() const { return m_fixture->frame.get(); }
    ITimelapseFrame* bar() const { return frame()->m_pTimelapseFrame; }
    ITimelapseTimes* countdown() const { return bar()->countdown(); }

    void press(ITimelapseButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The time-lapse mode, the bar shown by Snap, the interval chosen.
    void showBar(const QString& interval)
    {
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureTimelapse);
        m_fixture->click(3, 10);
        QTRY_VERIFY(bar()->isVisible());
        press(bar()->intervalButton());
        QTRY_VERIFY(bar()->intervalChooser()->isVisible());
        press(bar()->chooserEntry(interval));
        QCOMPARE(bar()->intervalButton()->text(), interval);
    }

    bool locked() const { return !m_fixture->button(3, 2)->isEnabled() && !m_fixture->button(1, 4)->isEnabled(); }
    bool unlocked() const { return m_fixture->button(3, 2)->isEnabled() && m_fixture->button(1, 4)->isEnabled(); }

    // The writer of the last series once it has finished its file.
    IPictureVynthesisVideo* finishedWriter()
    {
        IPictureVynthesisVideo* writer = IFFmpegApi::instance()->timelapseWriter();
        if (!writer || !QTest::qWaitFor([writer] { return writer->isFinished(); }, 60000))
            return nullptr;
        return writer;
    }

    // A series' frame as the capture-job thread hands it over: the picture to the video, then
    // the outcome to the series; a null picture is a frame that failed. A picture the video
    // refuses is told nothing, as that thread does.
    void frameArrived(const QImage& picture)
    {
        TimelapseSeries* series = frame()->m_pTimelapseSeries;
        const std::shared_ptr<ICaptureFrameSink> sink = IFFmpegApi::instance()->timelapseSink();
        if (picture.isNull())
            series->frameArrived(false, series->number());
        else if (sink && sink->takeFrame(picture))
            series->frameArrived(true, series->number());
        else
            qWarning("the video refused the frame");
    }

    // The toast of a saved video, once the last series' writer has finished: it names the file.
    QString savedToast()
    {
        IPictureVynthesisVideo* writer = finishedWriter();
        return writer ? "Video is saved: " + QDir::toNativeSeparators(writer->writtenFile()) : QString("no writer");
    }

    QString toast() const { return ITimeMsgBox::instance()->text(); }
    void clearToast() { ITimeMsgBox::instance()->showTimedText(QString("-"), 10, kToastCentred); }

private slots:
    void initTestCase()
    {
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        QVERIFY(bar());
        QVERIFY(!bar()->isVisible());
    }

    void init()
    {
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        IConfigureService::instance()->setVideoPath(m_fixture->dir.filePath("video") + "/");
        clearToast();
    }

    void cleanup()
    {
        if (bar()->isTimelapseRunning())
            frame()->slTimelapseOperate(OperateStop);
        QVERIFY(!bar()->isTimelapseRunning());
        while (frame()->m_pBoard->rotationAngle() != 0)
            frame()->m_pBoard->rotateView(90);
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Snap shows the bar above Snap; a series locks Resolution and Rotate and writes one frame
    // per picture at the camera's size, turned with the board.
    void series_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("videoSize");
        QTest::newRow("not turned") << 0 << QSize(1280, 720);
        QTest::newRow("turned once") << 90 << QSize(720, 1280);
    }

    void series()
    {
        QFETCH(int, rotation);
        QFETCH(QSize, videoSize);
        if (rotation)
            frame()->m_pBoard->rotateView(rotation);
        showBar("1");
        const QPoint snap = frame()->m_pCameraToolBar->buttonPos(10);
        QVERIFY(bar()->geometry().bottom() < snap.y());

        press(bar()->startButton());
        QVERIFY(bar()->isTimelapseRunning());
        QVERIFY(locked());
        QCOMPARE(countdown()->countText(), QString("0"));
        QTRY_VERIFY_WITH_TIMEOUT(countdown()->pictureCount() >= 3, 60000);
        press(bar()->startButton());
        const int shots = countdown()->pictureCount();
        QVERIFY(!bar()->isTimelapseRunning());
        QVERIFY(unlocked());

        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        const QString file = writer->writtenFile();
        QVERIFY2(file.startsWith(m_fixture->dir.filePath("video")) && file.endsWith(".mp4"), qPrintable(file));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), "Video is saved: " + QDir::toNativeSeparators(file), 10000);
        const VideoProbe probe = probeVideo(file);
        QVERIFY(probe.ok);
        QCOMPARE(probe.codec, QString("h264"));
        QCOMPARE(probe.frameRate, QString("30/1"));
        QCOMPARE(probe.size, videoSize);
        QCOMPARE(probe.frames, shots);
        // Only the finished file is in the folder.
        QCOMPARE(QDir(m_fixture->dir.filePath("video")).entryList(QDir::Files | QDir::Hidden).size(),
                 QDir(m_fixture->dir.filePath("video")).entryList(QDir::Files).size());
    }

    // A series that ends before its first picture writes no file and says so.
    void noPictureNoVideo()
    {
        showBar("60");
        press(bar()->startButton());
        press(bar()->startButton());
        QVERIFY(unlocked());
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("No picture was taken, no video is saved."), 10000);
        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        QVERIFY(writer->writtenFile().isEmpty());
    }

    // A frame the writer took whose notice to the window was still on its way when another mode
    // ended the series is in the video: the video is told saved, as for any series with
    // pictures.
    void frameNoticedAfterTheEndCounts()
    {
        showBar("60");
        press(bar()->startButton());
        const std::shared_ptr<ICaptureFrameSink> sink = IFFmpegApi::instance()->timelapseSink();
        QVERIFY(sink);
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(sink->takeFrame(picture));
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
        frame()->slCaptureModeChanged(CaptureDefault);
        QVERIFY(!bar()->isTimelapseRunning());
        QVERIFY(unlocked());
        const QString saved = savedToast();
        QTRY_COMPARE_WITH_TIMEOUT(toast(), saved, 10000);
        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        QCOMPARE(probeVideo(writer->writtenFile()).frames, 1);
    }

    // A video that cannot be written (not even its first picture fits) ends its series by itself,
    // at once, with one box that names the file and the reason; nothing is left in the folder,
    // whole or partial.
    void unwritableVideoEndsTheSeries_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder under a plain file") << "blocked" << "A part of the path is a file, not a folder.";
        QTest::newRow("file-size limit") << "limited" << "The file is larger than the disk or the system allows.";
        QTest::newRow("full disk (small tmpfs)") << "tmpfs" << "The disk is full.";
    }

    void unwritableVideoEndsTheSeries()
    {
        QFETCH(QString, disk);
        QFETCH(QString, reason);
        QString folder = m_fixture->dir.filePath(disk) + "/";
        std::unique_ptr<SmallDisk> small;
        std::unique_ptr<FileSizeLimit> limit;
        if (disk == "blocked") {
            QFile blocker(m_fixture->dir.filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            folder = blocker.fileName() + "/video/";
        } else {
            QVERIFY(QDir().mkpath(folder));
            if (disk == "tmpfs") {
                small = std::make_unique<SmallDisk>(folder, 4096);
                if (!small->mounted())
                    QSKIP("no tmpfs may be mounted here (needs root); the file-size row stands for a full disk");
            } else {
                limit = std::make_unique<FileSizeLimit>(4096);
            }
        }
        IConfigureService::instance()->setVideoPath(folder);

        BoxAnswerer boxes;
        boxes.shot = QString("video-not-saved-%1.png").arg(disk);
        showBar("1");
        press(bar()->startButton());
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isTimelapseRunning(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 30000);
        limit.reset();
        QVERIFY(unlocked());
        const QString text = boxes.texts.first();
        QVERIFY2(text.startsWith("The video could not be saved: " + folder) && text.endsWith("\n" + reason),
                 qPrintable(text));
        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        QVERIFY(writer->writtenFile().isEmpty());
        if (QFileInfo(folder).isDir())
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        // Told once: the writer's end, queued behind the failure, brings no second box.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts.size(), 1);
    }

    // A disk that fills during a series ends it with one box that names the file, the pictures
    // it keeps and the reason; the file under that name holds those pictures, whole.
    void fullDiskKeepsThePicturesThatFit_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file-size limit") << "limited" << "The file is larger than the disk or the system allows.";
        QTest::newRow("full disk (small tmpfs)") << "tmpfs" << "The disk is full.";
    }

    void fullDiskKeepsThePicturesThatFit()
    {
        QFETCH(QString, disk);
        QFETCH(QString, reason);
        constexpr qint64 kFree = 256 * 1024;
        constexpr int kPictures = 60;
        const QString folder = m_fixture->dir.filePath(disk + "-filling") + "/";
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<SmallDisk> small;
        std::unique_ptr<FileSizeLimit> limit;
        if (disk == "tmpfs") {
            small = std::make_unique<SmallDisk>(folder, kFree);
            if (!small->mounted())
                QSKIP("no tmpfs may be mounted here (needs root); the file-size row stands for a full disk");
        } else {
            limit = std::make_unique<FileSizeLimit>(kFree);
        }
        IConfigureService::instance()->setVideoPath(folder);

        LogCapture log;
        BoxAnswerer boxes;
        boxes.shot = QString("video-cut-short-%1.png").arg(disk);
        showBar("60");
        press(bar()->startButton());
        // Pictures with a patch of noise that changes: tens of kilobytes each in the video.
        for (int n = 0; n < kPictures; ++n) {
            QImage picture(1280, 720, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            quint32 seed = quint32(n) * 2654435761u + 1;
            for (int y = 200; y < 400; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 400; x < 600; ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    line[x] = qRgb(int(seed >> 24), int(seed >> 16) & 255, int(seed >> 8) & 255);
                }
            }
            frameArrived(picture);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isTimelapseRunning(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 30000);
        limit.reset();
        QVERIFY(unlocked());
        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        const QString file = writer->writtenFile();
        const int kept = writer->writtenFrames();
        QVERIFY2(file.startsWith(folder) && file.endsWith(".mp4"), qPrintable(file));
        QVERIFY2(kept >= 2 && kept < kPictures, qPrintable(QString("%1 pictures kept").arg(kept)));
        QCOMPARE(boxes.texts.first(), QString("The video is saved, but not whole: %1\nPictures in it: %2 of %3. "
                                              "The rest could not be written: %4")
                                          .arg(QDir::toNativeSeparators(file))
                                          .arg(kept)
                                          .arg(writer->acceptedFrames())
                                          .arg(reason));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
        const VideoProbe probe = probeVideo(file);
        QVERIFY(probe.ok);
        QCOMPARE(probe.codec, QString("h264"));
        QCOMPARE(probe.frameRate, QString("30/1"));
        QCOMPARE(probe.frames, kept);
        // The log names the file, then the reason, each in its own words.
        QCOMPARE(log.count(QString("time-lapse ends, the video cannot be written: %1: %2").arg(file, reason)), 1);
        for (const QString& line : log.lines())
            QVERIFY2(!line.contains(".:"), qPrintable(line));
        // Told once: the writer's end, queued behind the failure, brings no second box.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts.size(), 1);
    }

    // A picture that could not be made still ends its countdown: the next one starts, the shot
    // is not counted; a picture that came is counted.
    void failedPictureStartsTheNextCountdown()
    {
        showBar("60");
        press(bar()->startButton());
        QTRY_COMPARE_WITH_TIMEOUT(countdown()->remainingSeconds(), 59, 10000);
        frameArrived(QImage());
        QCOMPARE(countdown()->remainingSeconds(), 60);
        QCOMPARE(countdown()->countText(), QString("0"));
        QVERIFY(countdown()->isCounting());
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        frameArrived(picture);
        QCOMPARE(countdown()->countText(), QString("1"));
        QVERIFY(countdown()->isCounting());
    }

    // Frames that keep bringing no picture end the series with one message; a picture between
    // them starts the count of failures anew.
    void failingFramesEndTheSeries()
    {
        showBar("60");
        press(bar()->startButton());
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        for (int i = 0; i < 4; ++i)
            frameArrived(QImage());
        frameArrived(picture);
        for (int i = 0; i < 4; ++i)
            frameArrived(QImage());
        QVERIFY(bar()->isTimelapseRunning());
        QVERIFY(locked());
        frameArrived(QImage());
        QVERIFY(!bar()->isTimelapseRunning());
        QVERIFY(unlocked());
        const QString saved = savedToast();
        QTRY_COMPARE_WITH_TIMEOUT(toast(), saved, 30000);
        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        QCOMPARE(probeVideo(writer->writtenFile()).frames, 1);
        // The bar is idle: its start button starts a new series.
        press(bar()->startButton());
        QVERIFY(bar()->isTimelapseRunning());
    }

    // Pause and resume through the bar keep the remaining seconds.
    void pauseAndResume()
    {
        showBar("10");
        press(bar()->startButton());
        QTRY_COMPARE_WITH_TIMEOUT(countdown()->remainingSeconds(), 9, 10000);
        press(bar()->pauseButton());
        QCOMPARE(bar()->pauseButton()->state(), int(OperateResume));
        const int kept = countdown()->remainingSeconds();
        QVERIFY2(EventWait::nothingWithin(kCountdownMovesMs, [&] { return countdown()->remainingSeconds() != kept; }),
                 "the countdown went on while paused");
        QVERIFY(locked());
        press(bar()->pauseButton());
        QCOMPARE(bar()->pauseButton()->state(), int(OperatePause));
        QTRY_COMPARE_WITH_TIMEOUT(countdown()->remainingSeconds(), kept - 1, 10000);
        // Stopped while paused: the next series offers pause again.
        press(bar()->pauseButton());
        press(bar()->startButton());
        press(bar()->startButton());
        QCOMPARE(bar()->pauseButton()->state(), int(OperatePause));
        QVERIFY(countdown()->isCounting());
    }

    // Another capture mode ends the series and hides the bar; the video is told saved only when a
    // file with pictures was written. The time-lapse mode itself changes nothing.
    void modeChange_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("withPictures");
        QTest::newRow("series with pictures") << true << true;
        QTest::newRow("series without pictures") << true << false;
        QTest::newRow("bar shown, nothing running") << false << false;
    }

    void modeChange()
    {
        QFETCH(bool, running);
        QFETCH(bool, withPictures);
        showBar(withPictures ? "1" : "60");
        if (running) {
            press(bar()->startButton());
            if (withPictures)
                QTRY_VERIFY_WITH_TIMEOUT(countdown()->pictureCount() >= 1, 60000);
        }
        frame()->slCaptureModeChanged(CaptureTimelapse);
        QVERIFY(bar()->isVisible());
        QCOMPARE(bar()->isTimelapseRunning(), running);
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
        frame()->slCaptureModeChanged(CaptureDefault);
        QVERIFY(!bar()->isVisible());
        QVERIFY(!bar()->isTimelapseRunning());
        QVERIFY(unlocked());
        if (withPictures) {
            const QString saved = savedToast();
            QTRY_COMPARE_WITH_TIMEOUT(toast(), saved, 10000);
        } else {
            if (running)
                QVERIFY(finishedWriter());
            QVERIFY2(EventWait::nothingWithin(kLateMessageMs, [&] { return toast() != QString("-"); }),
                     qPrintable(toast()));
        }
    }

    // A camera change ends the series, hides the bar and returns to the default mode; the
    // file keeps its pictures.
    void cameraChange()
    {
        showBar("1");
        press(bar()->startButton());
        QTRY_VERIFY_WITH_TIMEOUT(countdown()->pictureCount() >= 1, 60000);
        frame()->ChangeCamera(g_currentCamera);
        const int shots = countdown()->pictureCount();
        QVERIFY(!bar()->isTimelapseRunning());
        QVERIFY(!bar()->isVisible());
        QCOMPARE(frame()->m_pCaptureModeFrame->captureMode(), CaptureDefault);
        IPictureVynthesisVideo* writer = finishedWriter();
        QVERIFY(writer);
        QCOMPARE(probeVideo(writer->writtenFile()).frames, shots);
        // The window waits, disabled, for the camera; then Resolution and Rotate work.
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        QVERIFY(unlocked());
        QVERIFY(m_fixture->waitForPicture());
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestTimelapseControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timelapsecontrol.moc"
