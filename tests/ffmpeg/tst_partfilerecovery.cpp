// The unfinished files that killed writers leave, made as the recorder and the time-lapse writer
// make them (UnfinishedVideo: the header, whole parts flushed to the disk, no end) and cut where a
// kill cuts them: what plays is cut back to its last whole fragment, tag or chunk, takes its
// final name and plays to its end and seeks (an AVI through the index written for it, an FLV
// with its length); what holds no picture is removed; a name that is taken gets "_1"; only the
// part files of processes that have ended are touched.
#include "platform/keptvideo.h"
#include "ffmpeg/partfilerecovery.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"

#include "disklimits.h"
#include "unfinishedvideo.h"
#include "videoplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum Cut {
    AtFlush,        // right after the last flush
    InsideUnit,     // halfway through the part written after the last counted flush
    HeaderOnly,     // after the header, before any picture
    InsideHeader,   // halfway through the header
    Empty           // nothing at all
};

// The id of a process that has ended.
qint64 endedPid()
{
    QProcess process;
    process.start("true", QStringList());
    process.waitForStarted(30000);
    const qint64 pid = process.processId();
    process.waitForFinished(30000);
    return pid;
}

bool cutFile(const QString& path, qint64 size)
{
    return QFile::resize(path, size);
}

// The FLV's own length, written into its header.
double flvStatedDuration(const QString& path)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format_tags=duration:format=duration", "-of",
                            "default=noprint_wrappers=1:nokey=1", path});
    probe.waitForFinished(60000);
    return QString::fromUtf8(probe.readAllStandardOutput()).split('\n').value(0).toDouble();
}

} // namespace

Q_DECLARE_METATYPE(Cut)

class TestPartFileRecovery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    qint64 m_deadPid = 0;
    int m_rows = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_deadPid = endedPid();
        QVERIFY(m_deadPid > 0);
    }

    void finalPath()
    {
        QCOMPARE(PartFileRecovery::finalPathOf("/v/.20260304050607.mp4.4242.part"), QString("/v/20260304050607.mp4"));
        QCOMPARE(PartFileRecovery::finalPathOf("/v/.a.b.avi.7.part"), QString("/v/a.b.avi"));
        QCOMPARE(PartFileRecovery::finalPathOf("/v/a.mp4.7.part"), QString());
        QCOMPARE(PartFileRecovery::finalPathOf("/v/.a.mp4.part"), QString());
    }

    void recovers_data()
    {
        QTest::addColumn<QString>("muxer");
        QTest::addColumn<Cut>("cut");
        // Pictures that the recovered file holds: -1 none (removed), -2 those whole before the
        // cut (FLV and AVI, which are written picture by picture).
        QTest::addColumn<int>("pictures");
        for (const char* muxer : {"mp4", "mov", "flv", "avi"}) {
            const bool byPicture = QByteArray(muxer) == "flv" || QByteArray(muxer) == "avi";
            QTest::addRow("%s, killed after a flush", muxer) << muxer << AtFlush << 60;
            QTest::addRow("%s, killed while writing", muxer) << muxer << InsideUnit << (byPicture ? -2 : 40);
            QTest::addRow("%s, header only", muxer) << muxer << HeaderOnly << -1;
            QTest::addRow("%s, cut in the header", muxer) << muxer << InsideHeader << -1;
        }
        QTest::addRow("empty") << "mp4" << Empty << -1;
    }

    // A part file of an ended writer: cut back, named and playable when a picture is whole in
    // it, else removed; either way no part file is left.
    void recovers()
    {
        QFETCH(QString, muxer);
        QFETCH(Cut, cut);
        QFETCH(int, pictures);
        QDir folder(m_dir.filePath(QString("row%1").arg(++m_rows)));
        QVERIFY(folder.mkpath("."));
        const QString final = folder.filePath("20260304050607." + muxer);
        const QString part = KinoscribeTempFile::tempPath(final, m_deadPid);
        QList<qint64> flushes;
        QList<qint64> pictureEnds;
        qint64 header = 0;
        {
            UnfinishedVideo video(part, muxer.toLatin1().constData());
            QVERIFY(video.isValid());
            header = video.headerEnd();
            for (int unit = 0; unit < 3; ++unit) {
                video.write(20);
                flushes << video.flush();
            }
            pictureEnds = video.pictureEnds();
            video.abandon();
        }
        QCOMPARE(QFileInfo(part).size(), flushes.last());
        qint64 size = flushes.last();
        switch (cut) {
        case AtFlush:
            break;
        case InsideUnit:
            size = flushes.at(1) + (flushes.at(2) - flushes.at(1)) / 2;
            break;
        case HeaderOnly:
            size = header;
            break;
        case InsideHeader:
            size = header / 2;
            break;
        case Empty:
            size = 0;
            break;
        }
        QVERIFY(cutFile(part, size));
        if (pictures == -2)
            pictures = int(std::count_if(pictureEnds.begin(), pictureEnds.end(), [size](qint64 end) { return end <= size; }));

        const RecoveredVideo result = PartFileRecovery::recover(part);
        QVERIFY(!QFile::exists(part));
        if (pictures < 0) {
            QCOMPARE(result.outcome, RecoveredVideo::Removed);
            QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
            return;
        }
        QCOMPARE(result.outcome, RecoveredVideo::Recovered);
        QCOMPARE(result.path, final);
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(final).fileName()});
        VideoPlay play;
        const QString problem = playsAndSeeks(final, &play);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(play.frames, pictures);
        const double seconds = double(pictures) / UnfinishedVideo::kRate;
        QVERIFY2(qAbs(play.seconds - seconds) < 0.01, qPrintable(QString::number(play.seconds)));
        QVERIFY2(qAbs(result.lengthMs - seconds * 1000) <= 50, qPrintable(QString::number(result.lengthMs)));
        if (muxer == "flv")
            QVERIFY2(qAbs(flvStatedDuration(final) - seconds) < 0.01, qPrintable(QString::number(flvStatedDuration(final))));
    }

    // An AVI cut back on a disk with no room for its index still plays to its end, without one.
    void aviWithoutRoomForItsIndex()
    {
        const QString final = m_dir.filePath("noroom.avi");
        const QString part = KinoscribeTempFile::tempPath(final, m_deadPid);
        qint64 end = 0;
        {
            UnfinishedVideo video(part, "avi");
            QVERIFY(video.isValid());
            video.write(30);
            end = video.flush();
            video.abandon();
        }
        const QByteArray bytes = QFile::encodeName(part);
        QCOMPARE(KeptVideo::wholeEnd(bytes, KeptVideo::Container::Avi), end);
        {
            FileSizeLimit limit(end);
            QVERIFY(KeptVideo::cutBack(bytes, KeptVideo::Container::Avi, end));
        }
        QCOMPARE(QFileInfo(part).size(), end);
        const VideoPlay play = playVideo(part);
        QVERIFY2(play.ok, qPrintable(play.messages));
        QCOMPARE(play.frames, 30);
    }

    // A taken name is not replaced: the video gets "_1".
    void takenName()
    {
        QDir folder(m_dir.filePath("taken"));
        QVERIFY(folder.mkpath("."));
        const QString final = folder.filePath("20260304050607.mp4");
        {
            QFile taken(final);
            QVERIFY(taken.open(QIODevice::WriteOnly));
            taken.write("mine");
        }
        const QString part = KinoscribeTempFile::tempPath(final, m_deadPid);
        {
            UnfinishedVideo video(part, "mp4");
            QVERIFY(video.isValid());
            video.write(20);
            video.flush();
            video.abandon();
        }
        const RecoveredVideo result = PartFileRecovery::recover(part);
        QCOMPARE(result.outcome, RecoveredVideo::Recovered);
        QCOMPARE(result.path, folder.filePath("20260304050607_1.mp4"));
        QFile taken(final);
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("mine"));
        QCOMPARE(playVideo(result.path).frames, 20);
    }

    // The folder's part files of ended processes are recovered or removed; those of a process
    // that runs, and files that only look alike, stay.
    void deadPartFilesOfAFolder()
    {
        QDir folder(m_dir.filePath("folder"));
        QVERIFY(folder.mkpath("."));
        const QString playable = KinoscribeTempFile::tempPath(folder.filePath("a.mp4"), m_deadPid);
        const QString running = KinoscribeTempFile::tempPath(folder.filePath("b.mp4"), QCoreApplication::applicationPid());
        for (const QString& path : {playable, running}) {
            UnfinishedVideo video(path, "mp4");
            QVERIFY(video.isValid());
            video.write(20);
            video.flush();
            video.abandon();
        }
        const QString empty = KinoscribeTempFile::tempPath(folder.filePath("c.avi"), m_deadPid);
        const QString other = KinoscribeTempFile::tempPath(folder.filePath("d.txt"), m_deadPid);
        for (const QString& path : {empty, other, folder.filePath(".notes.part"), folder.filePath("e.1.part")})
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));

        const QList<RecoveredVideo> results = PartFileRecovery::recoverDeadPartFiles(folder.path());
        QStringList recovered;
        for (const RecoveredVideo& video : results) {
            if (video.outcome == RecoveredVideo::Recovered)
                recovered << video.path;
        }
        QCOMPARE(recovered, QStringList {folder.filePath("a.mp4")});
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                 (QStringList {QFileInfo(running).fileName(), ".notes.part", "a.mp4", "e.1.part"}));
    }
};

QTEST_GUILESS_MAIN(TestPartFileRecovery)
#include "tst_partfilerecovery.moc"
