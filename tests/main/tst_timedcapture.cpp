// Timed capture in the main window with a synthetic camera: the dialog asked through Snap in the
// timed mode, a run of plain pictures at the interval with the "n / N" bar above Snap, Halt,
// Start and Stop; Snap during a run and Escape in the dialog; the bar counting only pictures
// that were written; the run ending with a camera change, a lost or failing camera (with a box
// that says where it stopped) and the close. The camera bar's PDF button with nothing marked is
// here too, as it needs the window.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "barsfixture.h"
#include "boxanswerer.h"
#include "eventwait.h"
#include "iimagetansformthread.h"
#include "customui/filedialogs.h"
#include "customui/icapturemodeframe.h"
#include "customui/itimemsgbox.h"
#include "customui/itimercapturecontrolframe.h"
#include "customui/itimercaptureframe.h"
#include "icamera.h"
#include "customui/iimglist.h"
#include "customui/iimglistwidget.h"
#include "paintedscreen.h"
#include "service/settingsvalues.h"

namespace {

// The screen as it is, for a look by eye (LUMADESK_SHOT_DIR, else the test's home).
void saveShot(const QString& name)
{
    QString dir = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    if (dir.isEmpty())
        dir = qEnvironmentVariable("LUMADESK_TEST_HOME");
    QDir().mkpath(dir);
    const QPixmap shot = paintedScreen();
    if (shot.isNull() || !shot.save(QDir(dir).filePath(name + ".png")))
        qWarning("screenshot not saved");
}

// Longer than the run's one-second interval, in which a picture that was still to come would
// show up.
constexpr int kLaterPictureMs = 1500;
// Longer than the three-second interval of a run.
constexpr int kIntervalPassesMs = 4000;
// How long a dialog (or its closing) would take to follow the click or key that asked for it.
constexpr int kDialogWouldOpenMs = 500;
constexpr int kDialogWouldCloseMs = 300;

} // namespace

class TestTimedCapture : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;

    MainFrame* frame() const { return m_fixture->frame.get(); }
    ITimerCaptureFrame* dialog() const { return frame()->m_pTimerCaptureFrame; }
    ITimerCaptureControlFrame* bar() const { return dialog()->progressBar(); }
    QString photoFolder() const { return m_fixture->dir.filePath("photo"); }
    int filesOnDisk() const { return QDir(photoFolder()).entryList(QDir::Files).size(); }
    int galleryCount() const { return frame()->m_pImgListWidget->imageList()->count(); }

    // Runs the action once the dialog is up and modal (it is answered from inside its own loop).
    void whenDialogOpens(const std::function<void()>& action)
    {
        auto* poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [this, poll, action] {
            if (QApplication::activeModalWidget() != dialog() || !dialog()->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start();
    }

    // Snap in the timed mode, the fields typed as a user would, then Confirm.
    void startRun(const QString& seconds, const QString& pages)
    {
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureTiming);
        bool answered = false;
        whenDialogOpens([&] {
            QTest::keyClicks(dialog()->intervalField(), seconds);
            QTest::keyClicks(dialog()->pagesField(), pages);
            QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
            answered = true;
        });
        m_fixture->click(3, 10);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QTRY_VERIFY(!dialog()->isVisible());
    }

private slots:
    void initTestCase()
    {
        // The camera is lost while the file "unplugged" is in the fixture's folder.
        m_fixture.reset(new BarsFixture(
            true, "[camera]\nname = Desk\nsizes = 1280x720\nsize = 1280x720\nfps = 30\nlost_when = unplugged\n"));
        QVERIFY(m_fixture->waitForPicture());
        QVERIFY(dialog());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(!bar()->isVisible());
    }

    void init()
    {
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        QVERIFY(!dialog()->isRunning());
    }

    void cleanup()
    {
        if (m_fixture && dialog()->isRunning())
            dialog()->stopCapture();
        if (m_fixture)
            frame()->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // 1 s x 3: three files about a second apart, the bar reading 0 / 3 .. 3 / 3 above Snap,
    // then gone; nothing more afterwards.
    void runOfThree()
    {
        const int before = filesOnDisk();
        const int listed = galleryCount();
        QStringList texts;
        QList<qint64> savedAt;
        QElapsedTimer clock;
        clock.start();
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (bar()->isVisible() && (texts.isEmpty() || texts.last() != bar()->countText()))
                texts << bar()->countText();
            while (galleryCount() - listed > savedAt.size())
                savedAt << clock.elapsed();
        });
        watch.start();
        startRun("1", "3");
        QVERIFY(bar()->isVisible());
        // Centred above the Photo-mode button.
        const QPoint photoMode = frame()->m_pCameraToolBar->buttonPos(11);
        QVERIFY(bar()->geometry().bottom() < photoMode.y());
        QVERIFY(qAbs(bar()->geometry().center().x() - (photoMode.x() + 42)) <= 1);
        saveShot("timedcapture-bar");

        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isVisible(), 30000);
        QVERIFY2(EventWait::nothingWithin(kLaterPictureMs,
                                          [&] { return filesOnDisk() > before + 3 || galleryCount() > listed + 3; }),
                 "a picture came after the run");
        watch.stop();
        QCOMPARE(texts, (QStringList{"0 / 3", "1 / 3", "2 / 3", "3 / 3"}));
        QCOMPARE(filesOnDisk(), before + 3);
        QCOMPARE(savedAt.size(), 3);
        // One picture a tick: the n-th not before the n-th second. Measured when it reaches the
        // gallery, which a busy machine delays (then two can land close together), never hastens.
        for (int i = 0; i < savedAt.size(); ++i)
            QVERIFY2(savedAt[i] >= (i + 1) * 1000 - 100 && savedAt[i] <= (i + 1) * 1000 + 10000,
                     qPrintable(QString("picture %1 after %2 ms").arg(i + 1).arg(savedAt[i])));
        for (const QString& path : frame()->m_pImgListWidget->selectedFiles(false).mid(listed))
            QCOMPARE(QImage(path).size(), QSize(1280, 720));
        QCOMPARE(dialog()->pagesField()->text(), QString("0"));
        QVERIFY(!dialog()->timer()->isActive());
    }

    // Stop after the first picture: no more files; Halt holds the run until Start.
    void haltStartStop()
    {
        const int before = filesOnDisk();
        // Long enough for the first picture to be written before the second is taken.
        startRun("3", "5");
        QTRY_COMPARE_WITH_TIMEOUT(bar()->countText(), QString("1 / 5"), 20000);
        QTest::mouseClick(bar()->button(ITimerCaptureControlFrame::HaltButton), Qt::LeftButton);
        QVERIFY(bar()->button(ITimerCaptureControlFrame::StartButton)->isVisible());
        QVERIFY(!bar()->button(ITimerCaptureControlFrame::HaltButton)->isVisible());
        QVERIFY2(EventWait::nothingWithin(kIntervalPassesMs, [&] { return filesOnDisk() != before + 1; }),
                 "a picture was taken while halted");
        QVERIFY(dialog()->isRunning());
        QTest::mouseClick(bar()->button(ITimerCaptureControlFrame::StartButton), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bar()->countText(), QString("2 / 5"), 20000);
        QTest::mouseClick(bar()->button(ITimerCaptureControlFrame::StopButton), Qt::LeftButton);
        QVERIFY(!bar()->isVisible());
        QVERIFY2(EventWait::nothingWithin(kIntervalPassesMs, [&] { return filesOnDisk() != before + 2; }),
                 "a picture was taken after Stop");
        QCOMPARE(dialog()->pagesField()->text(), QString("0"));
    }

    // Snap (also by Space) during a run opens no second dialog; after the run it opens again
    // with empty fields. Escape leaves the dialog open; Cancel closes it.
    void snapDuringRunAndEscape()
    {
        startRun("5", "3");
        QPointer<QWidget> opened;
        QTimer guard;
        guard.setInterval(10);
        connect(&guard, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal;
                dialog()->showFrame(false);
            }
        });
        guard.start();
        m_fixture->click(3, 10);
        QTest::keyClick(frame(), Qt::Key_Space);
        QVERIFY(EventWait::nothingWithin(kDialogWouldOpenMs, [&] { return !opened.isNull(); }));
        guard.stop();
        QVERIFY(!opened);
        QCOMPARE(dialog()->pagesField()->text(), QString("3"));
        dialog()->stopCapture();

        bool stillOpen = false;
        QStringList fields;
        whenDialogOpens([&] {
            fields << dialog()->intervalField()->text() << dialog()->pagesField()->text();
            QTest::keyClicks(dialog()->intervalField(), "5");
            saveShot("timedcapture-dialog");
            QTest::keyClick(dialog(), Qt::Key_Escape);
            QTest::keyClick(dialog()->intervalField(), Qt::Key_Escape);
            stillOpen = EventWait::nothingWithin(kDialogWouldCloseMs, [&] { return !dialog()->isVisible(); });
            QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        });
        m_fixture->click(3, 10);
        QTRY_VERIFY(!dialog()->isVisible());
        QVERIFY(stillOpen);
        QCOMPARE(fields, (QStringList{"", ""}));
        QVERIFY(!dialog()->isRunning());
    }

    // What the fields take: 1 to 99, no leading 0, digits only; Confirm with an empty field
    // keeps the dialog open.
    void fieldInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("one digit") << "7" << "7";
        QTest::newRow("two digits") << "99" << "99";
        QTest::newRow("three digits") << "123" << "12";
        QTest::newRow("leading zero") << "05" << "5";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("letters and signs") << "a-1b" << "1";
    }

    void fieldInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QStringList results;
        bool stayedOpen = false;
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureTiming);
        whenDialogOpens([&] {
            QTest::keyClicks(dialog()->intervalField(), typed);
            QTest::keyClicks(dialog()->pagesField(), typed);
            results << dialog()->intervalField()->text() << dialog()->pagesField()->text();
            dialog()->pagesField()->clear();
            QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
            stayedOpen = dialog()->isVisible();
            QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        });
        m_fixture->click(3, 10);
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(results, (QStringList{kept, kept}));
        QVERIFY(stayedOpen);
        QVERIFY(!dialog()->isRunning());
    }

    // A picture that could not be written is not counted: the bar's count equals the files. The
    // run ends at that picture, with one box that names the folder and the reason.
    void countsOnlyWrittenPictures()
    {
        const int before = filesOnDisk();
        BoxAnswerer boxes;
        startRun("3", "3");
        QTRY_COMPARE_WITH_TIMEOUT(bar()->countText(), QString("1 / 3"), 20000);
        // The photo folder becomes a plain file: nothing more can be written there.
        const QString moved = m_fixture->dir.filePath("photo-moved");
        QVERIFY(QDir().rename(photoFolder(), moved));
        {
            QFile blocker(photoFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isVisible(), 40000);
        const int counted = bar()->count();
        const int written = QDir(moved).entryList(QDir::Files).size() - before;
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 10000);
        QCOMPARE(dialog()->pagesField()->text(), QString("0"));
        QVERIFY(!dialog()->timer()->isActive());
        QVERIFY2(boxes.texts.first().startsWith("The picture could not be saved in " + photoFolder())
                     && boxes.texts.first().endsWith("\nA part of the path is a file, not a folder."),
                 qPrintable(boxes.texts.first()));
        QVERIFY(QFile::remove(photoFolder()));
        QVERIFY(QDir().rename(moved, photoFolder()));
        QCOMPARE(counted, 1);
        QCOMPARE(written, 1);
    }

    // A picture of a series already stopped (here by the user) that could not be written is still
    // told, with the folder and the reason.
    void failureAfterStopIsTold()
    {
        auto* jobs = frame()->findChild<IImageTansformThread*>();
        QVERIFY(jobs);
        BoxAnswerer boxes;
        emit jobs->sgCaptureNotSaved(CapturePurpose::TimedPicture, photoFolder(), "The disk is full.");
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 10000);
        QCOMPARE(boxes.texts.first(), "The picture could not be saved in " + photoFolder() + "\nThe disk is full.");
    }

    // A camera lost mid-run, running or halted, ends the run at once: the bar goes, no further
    // tick takes a picture, and one box says where it stopped and why, counting the pictures
    // written (one on its way at the loss included).
    void lostCameraEndsRun_data()
    {
        QTest::addColumn<bool>("halted");
        QTest::newRow("running") << false;
        QTest::newRow("halted") << true;
    }
    void lostCameraEndsRun()
    {
        QFETCH(bool, halted);
        const int before = filesOnDisk();
        BoxAnswerer boxes;
        int ticks = 0;
        QObject counting;
        connect(dialog()->timer(), &QTimer::timeout, &counting, [&] { ++ticks; });
        startRun("1", "8");
        QTRY_COMPARE_WITH_TIMEOUT(bar()->countText(), QString("2 / 8"), 20000);
        if (halted)
            QTest::mouseClick(bar()->button(ITimerCaptureControlFrame::HaltButton), Qt::LeftButton);
        const int ticksBefore = ticks;
        const QString unplugged = m_fixture->dir.filePath("unplugged");
        const auto replug = qScopeGuard([&] { QFile::remove(unplugged); });
        {
            QFile file(unplugged);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isVisible(), 20000);
        // The loss is reported within a frame: a tick or two may come first on a busy machine,
        // not the six that were left.
        QVERIFY2(ticks - ticksBefore < 3, qPrintable(QString("%1 ticks after the loss").arg(ticks - ticksBefore)));
        QVERIFY(!dialog()->timer()->isActive());
        QCOMPARE(dialog()->pagesField()->text(), QString("0"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 20000);
        const int written = filesOnDisk() - before;
        QVERIFY(written >= 2);
        QCOMPARE(boxes.texts.first(), QString("The timed capture stopped at %1 of 8 pictures: the camera gives no "
                                              "picture. Please check that it is connected.")
                                          .arg(written));
        QVERIFY2(EventWait::nothingWithin(kLaterPictureMs,
                                          [&] { return boxes.texts.size() > 1 || filesOnDisk() != before + written; }),
                 "a picture or a second box came after the loss");

        // The camera back for the tests that follow.
        QVERIFY(QFile::remove(unplugged));
        frame()->ChangeCamera(g_currentCamera);
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        QVERIFY(m_fixture->waitForPicture());
        QVERIFY(!dialog()->isRunning());
    }

    // A camera change ends the run: the bar goes, no pages are left, no picture follows.
    void cameraChangeEndsRun()
    {
        startRun("1", "5");
        QTRY_COMPARE_WITH_TIMEOUT(bar()->countText(), QString("1 / 5"), 20000);
        frame()->ChangeCamera(g_currentCamera);
        QVERIFY(!bar()->isVisible());
        QVERIFY(!dialog()->timer()->isActive());
        QCOMPARE(dialog()->pagesField()->text(), QString("0"));
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        QVERIFY(m_fixture->waitForPicture());
    }

    // A camera that stops giving pictures mid-run without a report (closed): the run ends at the
    // first picture that does not come, and the box counts the files written.
    void failingCamera()
    {
        const int before = filesOnDisk();
        BoxAnswerer boxes;
        startRun("1", "3");
        QTRY_COMPARE_WITH_TIMEOUT(bar()->countText(), QString("1 / 3"), 20000);
        ICamera::instance()->closeCamera();
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isVisible(), 30000);
        // A picture already on its way is counted once written; then nothing more comes.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 30000);
        const int written = filesOnDisk();
        QVERIFY(EventWait::nothingWithin(kLaterPictureMs, [&] { return filesOnDisk() != written; }));
        QVERIFY(written - before >= 1);
        QCOMPARE(boxes.texts, QStringList{QString("The timed capture stopped at %1 of 3 pictures: the camera gives no "
                                                  "picture. Please check that it is connected.")
                                              .arg(written - before)});
    }

    // The close ends a run: its timer stops first, so no tick comes after the capture thread.
    void closeEndsRun()
    {
        startRun("1", "5");
        frame()->close();
        QVERIFY(!dialog()->timer()->isActive());
        QVERIFY(!bar()->isVisible());
        const int written = filesOnDisk();
        QVERIFY2(EventWait::nothingWithin(kLaterPictureMs, [&] { return filesOnDisk() != written; }),
                 "a tick came after the close");
    }

    // PDF with nothing marked: the toast, no dialog.
    void pdfWithNothingMarked()
    {
        QList<FileDialogs::Request> asked;
        FileDialogs::setAnswerer([&](const FileDialogs::Request& request) {
            asked << request;
            return FileDialogs::Answer();
        });
        frame()->m_pImgListWidget->imageList()->setAllSelected(false);
        m_fixture->click(3, 14);
        FileDialogs::setAnswerer(FileDialogs::Answerer());
        QVERIFY(asked.isEmpty());
        QCOMPARE(ITimeMsgBox::instance()->text(), QString("请先选择左边列表文件"));
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestTimedCapture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timedcapture.moc"
