// The time-lapse series' states on a real writer into a temporary folder: a notice that comes
// while its series finishes, after its outcome was told or while the next series runs changes
// nothing; a second stop (another mode, a lost camera, ...) changes nothing; a start while the
// last series finishes tells that one's outcome first; the close waits for the file, also of a
// series stopped just before; a failure after the stop is told once.
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "eventwait.h"
#include "camera/captureframesink.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/ipicturevynthesisvideo.h"
#include "mainframe/timelapseseries.h"
#include "videoprobe.h"

using State = TimelapseSeries::State;
using End = TimelapseSeries::End;

namespace {

const QSize kVideoSize(64, 48);

} // namespace

// A series on a facade of its own, its signals recorded, writing into a temporary folder.
struct SeriesFixture
{
    QTemporaryDir dir;
    IFFmpegApi api;
    TimelapseSeries series{&api};
    QSignalSpy ended{&series, &TimelapseSeries::sgEnded};
    QSignalSpy taken{&series, &TimelapseSeries::sgFrameTaken};
    QSignalSpy skipped{&series, &TimelapseSeries::sgFrameSkipped};
    QSignalSpy told{&series, &TimelapseSeries::sgTell};

    QString folder() const { return dir.filePath("video") + "/"; }
    bool start() { return series.start(folder(), kVideoSize, 1); }

    // A frame as the capture-job thread hands it over: the picture to the running video, then
    // the notice to the series. False when the video refused the picture.
    bool addFrame()
    {
        QImage picture(kVideoSize, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const std::shared_ptr<ICaptureFrameSink> sink = api.timelapseSink();
        if (!sink || !sink->takeFrame(picture))
            return false;
        series.frameArrived(true, series.number());
        return true;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const QList<QVariant>& call : told)
            all << call.at(0).toString();
        return all;
    }

    // The success text of the one finished video in the folder: it names the file.
    QString savedText() const
    {
        const QStringList videos = QDir(folder()).entryList({"*.mp4"}, QDir::Files);
        if (videos.size() != 1)
            return QString("%1 finished videos").arg(videos.size());
        return "Video is saved: " + QDir::toNativeSeparators(folder() + videos.first());
    }

    // Delivers what is queued for the series (a writer's end, a failure notice).
    void deliverQueued() { QCoreApplication::sendPostedEvents(&series, QEvent::MetaCall); }
};

class TestTimelapseSeries : public QObject
{
    Q_OBJECT

private slots:
    // A notice of the first series (its frame, a frame without a picture, its writer's failure)
    // that comes late changes nothing: the first series is told once, as its writer ended, and a
    // second series counts and runs as if it had not come.
    void noticeOutOfItsSeries_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("notice");
        for (const char* when : {"finishing", "told", "next series"})
            for (const char* notice : {"frame", "no picture", "write failure"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(when, notice))) << QString(when) << QString(notice);
    }

    void noticeOutOfItsSeries()
    {
        QFETCH(QString, when);
        QFETCH(QString, notice);
        SeriesFixture f;
        QVERIFY(f.start());
        const int first = f.series.number();
        QVERIFY(f.addFrame());
        QCOMPARE(f.taken.size(), 1);
        const QString firstFile = f.api.timelapseWriter()->plannedFile();
        f.series.stop(End::ByUser);
        QCOMPARE(f.series.state(), State::Finishing);
        QCOMPARE(f.ended.size(), 1);
        if (when != "finishing") {
            QTRY_COMPARE_WITH_TIMEOUT(f.series.state(), State::Told, 60000);
            QCOMPARE(f.texts(), QStringList{f.savedText()});
        }
        if (when == "next series") {
            QVERIFY(f.start());
            QVERIFY(f.series.number() != first);
        }
        const State before = f.series.state();
        const int shots = f.series.shots();

        if (notice == "frame")
            f.series.frameArrived(true, first);
        else if (notice == "no picture")
            f.series.frameArrived(false, first);
        else
            emit f.api.sgTimelapseFailed(firstFile, QStringLiteral("The disk is full."));
        f.deliverQueued();

        QCOMPARE(f.taken.size(), 1);
        QCOMPARE(f.skipped.size(), 0);
        QCOMPARE(f.series.shots(), shots);
        QCOMPARE(f.ended.size(), 1);
        if (before != State::Finishing)
            QCOMPARE(f.series.state(), before);
        QTRY_COMPARE_WITH_TIMEOUT(f.texts().size(), 1, 60000);
        QCOMPARE(f.texts(), QStringList{f.savedText()});
        if (when == "next series") {
            // The second series counts its own frames from the first.
            QVERIFY(f.addFrame());
            QCOMPARE(f.series.shots(), 1);
            QCOMPARE(f.taken.size(), 2);
            QCOMPARE(f.taken.last().at(0).toInt(), 1);
        }
    }

    // A second end while the series finishes, or after its outcome was told, changes nothing:
    // ended once, told once with the outcome of the first end.
    void secondEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop on the bar") << "stop";
        QTest::newRow("another capture mode") << "mode";
        QTest::newRow("camera lost") << "lost";
        QTest::newRow("camera change") << "change";
        QTest::newRow("frames failing") << "failing";
    }

    void secondEnd()
    {
        QFETCH(QString, how);
        SeriesFixture f;
        auto endAgain = [&] {
            if (how == "stop")
                f.series.stop(End::ByUser);
            else if (how == "mode")
                f.series.stop(End::ModeChange);
            else if (how == "lost")
                f.series.stop(End::CameraLost);
            else if (how == "change")
                f.series.stop(End::CameraChange);
            else
                for (int i = 0; i < 5; ++i)
                    f.series.shotFailed();
        };
        QVERIFY(f.start());
        QVERIFY(f.addFrame());
        f.series.stop(End::ByUser);
        QCOMPARE(f.series.state(), State::Finishing);
        endAgain();
        QCOMPARE(f.series.state(), State::Finishing);
        QCOMPARE(f.ended.size(), 1);
        QCOMPARE(f.skipped.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.series.state(), State::Told, 60000);
        QCOMPARE(f.texts(), QStringList{f.savedText()});
        endAgain();
        f.deliverQueued();
        QCOMPARE(f.series.state(), State::Told);
        QCOMPARE(f.ended.size(), 1);
        // A lost camera's outcome would come later: none comes.
        if (how == "lost")
            QVERIFY(EventWait::nothingWithin(3000, [&] { return f.told.size() > 1; }));
        IPictureVynthesisVideo* writer = f.api.timelapseWriter();
        QCOMPARE(probeVideo(writer->writtenFile()).frames, 1);
    }

    // A start while the last series finishes waits for its writer and tells its outcome first;
    // that writer's end, queued meanwhile, tells nothing more.
    void startWhileFinishing()
    {
        SeriesFixture f;
        QVERIFY(f.start());
        QVERIFY(f.addFrame());
        f.series.stop(End::ByUser);
        QCOMPARE(f.series.state(), State::Finishing);
        QVERIFY(f.start());
        QCOMPARE(f.texts(), QStringList{f.savedText()});
        QCOMPARE(f.series.state(), State::Running);
        QCOMPARE(f.series.shots(), 0);
        f.deliverQueued();
        QCOMPARE(f.told.size(), 1);
        QCOMPARE(f.series.state(), State::Running);
        const QStringList videos = QDir(f.folder()).entryList({"*.mp4"}, QDir::Files);
        QCOMPARE(videos.size(), 1);
        QCOMPARE(probeVideo(f.folder() + videos.first()).frames, 1);
    }

    // The close waits until the file is written, also for a series the user stopped just before
    // (its writer still finishing); it tells nothing.
    void closeWaitsForTheFile_data()
    {
        QTest::addColumn<bool>("stoppedBefore");
        QTest::newRow("series running") << false;
        QTest::newRow("series finishing") << true;
    }

    void closeWaitsForTheFile()
    {
        QFETCH(bool, stoppedBefore);
        SeriesFixture f;
        QVERIFY(f.start());
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.addFrame());
        if (stoppedBefore) {
            f.series.stop(End::ByUser);
            QCOMPARE(f.series.state(), State::Finishing);
        }
        f.series.stop(End::Close);
        QCOMPARE(f.series.state(), State::Told);
        IPictureVynthesisVideo* writer = f.api.timelapseWriter();
        QVERIFY(writer->isFinished());
        const QString file = writer->writtenFile();
        QVERIFY2(file.startsWith(f.folder()) && QFileInfo(file).isFile(), qPrintable(file));
        QCOMPARE(probeVideo(file).frames, 3);
        f.deliverQueued();
        QCOMPARE(f.told.size(), 0);
        QCOMPARE(f.ended.size(), 1);
    }

    // A video that fails after the stop (its folder went away while it was written) is told
    // once, as not saved; its failure notice, queued behind, tells nothing more.
    void failureWhileFinishingToldOnce()
    {
        SeriesFixture f;
        QVERIFY(f.start());
        QVERIFY(f.addFrame());
        QVERIFY(f.addFrame());
        // The writer has its file open before the folder goes.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(f.folder()).entryList({".*.part"}, QDir::Files | QDir::Hidden).isEmpty(),
                                 60000);
        QVERIFY(QDir(f.folder()).removeRecursively());
        QVERIFY(f.series.isRunning());
        f.series.stop(End::ByUser);
        QTRY_COMPARE_WITH_TIMEOUT(f.series.state(), State::Told, 60000);
        QCOMPARE(f.told.size(), 1);
        QVERIFY2(f.texts().first().startsWith("The video could not be saved"), qPrintable(f.texts().first()));
        QCOMPARE(f.told.first().at(1).toBool(), true);
        f.deliverQueued();
        QCOMPARE(f.told.size(), 1);
        QVERIFY(f.api.timelapseWriter()->writtenFile().isEmpty());
    }
};

QTEST_MAIN(TestTimelapseSeries)
#include "tst_timelapseseries.moc"
