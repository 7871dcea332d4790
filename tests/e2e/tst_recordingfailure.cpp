// A screen recording into a video folder whose disk fills, in the real program on a virtual X
// server (1920 x 1080) with a synthetic 1280 x 720 camera whose page sways (a picture that does
// not compress away): Video-Recording, Start, and the recorder runs out of room; the result box
// comes up and says in the program's language that the recording is saved but not whole, with
// its length and the reason (the words every writer of the program uses), and names the file;
// the log names the system's reason; the folder holds the file, which plays from its start to
// its end and seeks, as long as the box says. The full folder is a small tmpfs where the test
// may mount one, else a file-size limit on the program and so on its recorder. A still picture
// (a flat field), which gives the file next to nothing a second, meets a disk that the test fills
// while it is recorded (a tmpfs only): the box comes within a few seconds all the same. With
// LUMADESK_SHOTS_DIR set, the screen with the box is saved there.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "disklimits.h"
#include "mainwindowstart.h"
#include "videoplay.h"

namespace {

// The camera bar's Video-Recording on the 1920 x 1080 screen, the window maximised at UI scale 1.
const QPoint kRecordButton(1296, 1030);

} // namespace

class TestRecordingFailure : public QObject
{
    Q_OBJECT

private slots:
    void fullVideoFolder_data()
    {
        QTest::addColumn<int>("language");
        // The start of the box's note in that language.
        QTest::addColumn<QString>("keptInPart");
        // The reason in that language, on a full disk and past a file-size limit: the words every
        // writer of the program uses, not the system's.
        QTest::addColumn<QString>("diskFull");
        QTest::addColumn<QString>("tooLarge");
        QTest::addColumn<bool>("still");
        QTest::newRow("English") << 1033 << "The screen recording is saved, but not whole." << "The disk is full."
                                 << "The file is larger than the disk or the system allows." << false;
        QTest::newRow("German") << 1031 << "Die Bildschirmaufnahme ist gespeichert, aber nicht vollständig."
                                << "Der Datenträger ist voll."
                                << "Die Datei ist größer, als der Datenträger oder das System erlaubt." << false;
        QTest::newRow("English, still picture")
            << 1033 << "The screen recording is saved, but not whole." << "The disk is full."
            << "The file is larger than the disk or the system allows." << true;
    }

    void fullVideoFolder()
    {
        QFETCH(int, language);
        QFETCH(QString, keptInPart);
        QFETCH(QString, diskFull);
        QFETCH(QString, tooLarge);
        QFETCH(bool, still);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SmallFolder videos(dir.filePath("videos"), still ? 4 * 1024 * 1024 : 1024 * 1024);
        if (still && !videos.isMounted())
            QSKIP("a disk that fills while it is written to needs a small file system of the test's own");
        const QByteArray camera = still ? QByteArray(kCamera720) + "scene = plain\ncolour = #406080\n" : QByteArray(kCamera720);
        std::unique_ptr<ProgramRun> program;
        {
            FileSizeLimit limit(videos.fileLimit());
            program.reset(new ProgramRun(writeFile(dir, "camera.txt", camera),
                                         usbCameraSettings(QSize(1280, 720), {{"path/video", videos.path() + "/"},
                                                                              {"lang/langid", language}})));
            QVERIFY(program->process.waitForStarted());
        }
        QString window;
        program = toMainWindow(std::move(program), &window);
        QVERIFY(program);
        const qint64 pid = program->process.processId();

        // The overlay opens on the camera picture; Start stands in its middle, where the toast of
        // the first fit stands until it goes.
        const QRect picture = shownPicture(600);
        QVERIFY2(!picture.isNull(), "no camera picture on the screen");
        QVERIFY(noticesGone(pid));
        const QMap<QString, QRect> before = programWindows(pid);
        clickAt(kRecordButton);
        // The overlay, part of the main window, shows the picture at 100 %, and the zoom's toast
        // over Start for a while; the screen does not tell the overlay apart. A click that came
        // before the overlay or on the toast is given again until Start has been pressed.
        QVERIFY(QTest::qWaitFor(
            [&] {
                clickAt(picture.center());
                return QTest::qWaitFor([] { return logText().contains("screen recording region"); }, 1000);
            },
            60000));

        QElapsedTimer sinceFull;
        if (still) {
            // Once the recorder has told the start and written a second or two, the disk fills;
            // the box follows within seconds.
            QTRY_VERIFY_WITH_TIMEOUT(logText().contains("开始录屏"), 120000);
            QTest::qWait(2000);
            QFile filler(videos.path() + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(64 * 1024, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            sinceFull.start();
        }

        // The recorder runs out of room: the result box, named in the log.
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("recording kept shown: "), 120000);
        if (still)
            QVERIFY2(sinceFull.elapsed() < 10000, qPrintable(QString("told after %1 ms").arg(sinceFull.elapsed())));
        const QString log = logText();
        QVERIFY2(!log.contains("recording message shown: "), "a message box besides the result box");
        // A log line ends with where it was written.
        const QString shown = log.mid(log.indexOf("recording kept shown: ")).section('\n', 0, 0).section("    File:(", 0, 0);
        QVERIFY2(shown.contains(keptInPart), qPrintable(shown));
        QVERIFY2(shown.contains(videos.isMounted() ? diskFull : tooLarge), qPrintable(shown));
        QVERIFY2(!shown.contains(videos.fullReason()), qPrintable(shown));
        const QString told = log.section("screen recording kept in part: ", 1).section('\n', 0, 0).section("    File:(", 0, 0);
        QVERIFY2(told.contains(videos.fullReason()), qPrintable("the log names no reason: " + told));
        const QString file = told.section(", ", 0, 0);
        const qint64 keptMs = told.section(", ", 1, 1).section(' ', 0, 0).toLongLong();
        QVERIFY2(file.startsWith(videos.path() + "/") && shown.endsWith(" " + file), qPrintable(told + " | " + shown));
        QRect box;
        const bool boxShown = QTest::qWaitFor([&] { return !(box = newWindow(pid, before, window)).isNull(); }, 30000);
        if (!boxShown) {
            qWarning() << "no box; windows before" << before << "now" << programWindows(pid);
            if (!qEnvironmentVariableIsEmpty("LUMADESK_SHOTS_DIR"))
                grabScreen().save(qEnvironmentVariable("LUMADESK_SHOTS_DIR") + "/no-box.png");
        }
        QVERIFY(boxShown);
        const QImage screen = grabScreen();
        const QString shots = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (!shots.isEmpty())
            screen.save(shots + QString("/recording-kept-%1%2.png").arg(language).arg(still ? "-still" : ""));
        // The box stands whole on the screen.
        QVERIFY2(screen.rect().contains(box), qPrintable(QString("%1,%2 %3x%4").arg(box.x()).arg(box.y())
                                                              .arg(box.width()).arg(box.height())));
        // Close, its last button, at its bottom right (a key sent to a window that closes on the
        // press can leave the key held down in the server).
        clickAt(QPoint(box.right() - 50, box.bottom() - 24));
        QTRY_VERIFY_WITH_TIMEOUT(newWindow(pid, before, window).isNull(), 30000);
        QStringList left {QFileInfo(file).fileName()};
        if (still)
            left << "filler";
        left.sort();
        QCOMPARE(QDir(videos.path()).entryList(QDir::Files | QDir::Hidden), left);
        VideoPlay play;
        const QString problem = playsAndSeeks(file, &play);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(keptMs > 0 && qAbs(play.seconds * 1000 - keptMs) <= 50,
                 qPrintable(QString("plays %1 s, told %2 ms").arg(play.seconds).arg(keptMs)));
        QVERIFY(program->endsInOrder());
    }

private:
    // A window of the program that was not there before, other than the main window and wider
    // than a pixel; empty when none.
    static QString newWindowId(qint64 pid, const QMap<QString, QRect>& before, const QString& main)
    {
        const QMap<QString, QRect> now = programWindows(pid);
        for (auto it = now.begin(); it != now.end(); ++it)
            if (!before.contains(it.key()) && it.key() != main && it.value().width() > 1)
                return it.key();
        return QString();
    }
    static QRect newWindow(qint64 pid, const QMap<QString, QRect>& before, const QString& main)
    {
        const QString id = newWindowId(pid, before, main);
        return id.isEmpty() ? QRect() : programWindows(pid).value(id);
    }
};

QTEST_MAIN(TestRecordingFailure)
#include "tst_recordingfailure.moc"
