// A picture that cannot be written, in the real program on a virtual X server (1920 x 1080):
// Space on a full photo folder shows a box in the middle of the screen, the program's log names
// the file and the reason, and nothing is left in the folder; OK closes the box and the program
// goes on. A small tmpfs where the test may mount one (root); everywhere a file-size limit that
// the program inherits from the test. Under openbox, Space pressed again and again while the
// box shows leaves that one box open.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "disklimits.h"
#include "eventwait.h"
#include "mainwindowstart.h"
#include "openboxrun.h"

namespace {

// The program's windows other than `except` that cover the point.
QStringList otherWindowsAt(qint64 pid, const QString& except, const QPoint& point)
{
    QStringList found;
    const QMap<QString, QRect> all = programWindows(pid);
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.key() != except && it.value().contains(point))
            found << it.key();
    return found;
}

// Starts the program on a 1080p camera that saves BMP pictures into `photos`, under `limit` (the
// program inherits it; the test's own is lifted once the program runs), up to its main window.
std::unique_ptr<ProgramRun> startOnBmpPhotos(QTemporaryDir& dir, const QString& photos,
                                             std::unique_ptr<FileSizeLimit> limit, QString* window)
{
    std::unique_ptr<ProgramRun> program(new ProgramRun(
        writeFile(dir, "camera.txt", kPlainCamera1080),
        usbCameraSettings(QSize(1920, 1080), {{"path/photo", photos}, {"format/photo", QString("bmp")}})));
    if (!program->process.waitForStarted())
        return nullptr;
    limit.reset();
    return toMainWindow(std::move(program), window);
}

} // namespace

class TestCaptureFailure : public QObject
{
    Q_OBJECT

private slots:
    void spaceOnFullPhotoFolder_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk (small tmpfs)") << "tmpfs" << "The disk is full.";
        QTest::newRow("file-size limit") << "limited" << "The file is larger than the disk or the system allows.";
    }

    void spaceOnFullPhotoFolder()
    {
        QFETCH(QString, disk);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString photos = dir.filePath("photos/");
        QVERIFY(QDir().mkpath(photos));
        std::unique_ptr<SmallDisk> small;
        std::unique_ptr<FileSizeLimit> limit;
        if (disk == "tmpfs") {
            small = std::make_unique<SmallDisk>(photos, 64 * 1024);
            if (!small->mounted())
                QSKIP("no tmpfs may be mounted here (needs root); the file-size row stands for a full disk");
        } else {
            // The program inherits it; its log stays far below, a 1920 x 1080 BMP is far above.
            limit = std::make_unique<FileSizeLimit>(1024 * 1024);
        }
        QString window;
        const std::unique_ptr<ProgramRun> program = startOnBmpPhotos(dir, photos, std::move(limit), &window);
        QVERIFY(program);
        const qint64 pid = program->process.processId();

        xdotool({"windowfocus", window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), window, 10000);
        xdotool({"key", "space"});

        // The log names the file meant and the reason; a box shows them in the middle (where a
        // toast may show too: programWindows leaves notices out).
        const QString line = "capture not saved: " + photos;
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains(line), 60000);
        const QString logged = logText().mid(logText().indexOf(line)).section('\n', 0, 0);
        QVERIFY2(logged.contains(reason), qPrintable(logged));
        const QPoint middle(960, 540);
        QTRY_VERIFY_WITH_TIMEOUT(otherProgramWindowAt(pid, window, middle), 30000);
        QVERIFY(!logText().contains("capture saved: "));
        QCOMPARE(logText().count("capture not saved", Qt::CaseInsensitive), 1);  // logged once
        QCOMPARE(QDir(photos).entryList(QDir::Files | QDir::Hidden), QStringList());

        // OK, in the box's bottom-right corner, closes it; the program goes on.
        const QMap<QString, QRect> all = programWindows(pid);
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() != window && it.value().contains(middle))
                clickAt(it.value().bottomRight() - QPoint(50, 25));
        QTRY_VERIFY_WITH_TIMEOUT(!otherProgramWindowAt(pid, window, middle), 10000);
        QVERIFY(program->endsInOrder());
    }

    // The failure box takes the keyboard (openbox gives it to the new window); Space pressed on
    // it, as a user does who goes on pressing the capture key, neither closes it nor opens
    // another. OK closes it.
    void repeatedSpaceKeepsOneBox()
    {
        OpenboxRun openbox;
        QVERIFY2(openbox.start(), "openbox runs on the display");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString photos = dir.filePath("photos/");
        QVERIFY(QDir().mkpath(photos));
        // A 1920 x 1080 BMP is far above the limit; the log stays far below.
        auto limit = std::make_unique<FileSizeLimit>(1024 * 1024);
        QString window;
        const std::unique_ptr<ProgramRun> program = startOnBmpPhotos(dir, photos, std::move(limit), &window);
        QVERIFY(program);
        const qint64 pid = program->process.processId();
        const auto focused = [] { return xdotool({"getwindowfocus", "-f"}); };
        QTRY_COMPARE_WITH_TIMEOUT(focused(), window, 30000);

        const QPoint middle(960, 540);
        xdotool({"key", "space"});
        // The box: the window in the middle that takes the keyboard.
        QString box;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         box = focused();
                         return box != window && otherWindowsAt(pid, window, middle).contains(box);
                     },
                     60000),
                 "a box shows in the middle and has the keyboard");

        // Three more presses, 150 ms apart, to the box.
        xdotool({"key", "--delay", "150", "space", "space", "space"});
        // A press that closed the box would do so within a few seconds, however busy the machine.
        // (A notice may come and go beside it.)
        // A look can miss a window (a query that fails on a busy machine): the box counts as closed
        // when two looks in a row miss it. What they saw is told when it does.
        QString seen;
        const auto missed = [&] {
            const QStringList at = otherWindowsAt(pid, window, middle);
            seen += QString(" [%1]").arg(at.join(','));
            return !at.contains(box);
        };
        const bool stays = EventWait::nothingWithin(5000, [&] {
            seen.clear();
            return missed() && missed();
        });
        QVERIFY2(stays, qPrintable("box " + box + " closed; the program's windows at the middle:" + seen));
        QCOMPARE(logText().count("capture not saved: " + photos), 1);

        // OK, in the box's bottom-right corner, closes it; the program goes on.
        clickAt(programWindows(pid).value(box).bottomRight() - QPoint(50, 25));
        QTRY_VERIFY_WITH_TIMEOUT(!programWindows(pid).contains(box), 10000);
        QVERIFY(program->endsInOrder());
    }
};

QTEST_MAIN(TestCaptureFailure)
#include "tst_capturefailure.moc"
