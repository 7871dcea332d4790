// The main window's capture road with a synthetic camera: the mode chooser opened by Photo-mode,
// Snap in the default and screen modes with the shutter sound counted, the network still's
// request closed on a failed still and dropped at the end of a series, and the network camera's
// full-size stills checked for their size before anything is drawn at it.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include "barsfixture.h"
#include "boxanswerer.h"
#include "customui/icameratoolbar.h"
#include "customui/icapturemodeframe.h"
#include "customui/iparameterframe.h"
#include "customui/ipixrateframe.h"
#include "customui/isettingframe.h"
#include "customui/itimemsgbox.h"
#include "customui/shuttersound.h"
#include "eventwait.h"
#include "icamera.h"
#include "iimagetansformthread.h"
#include "customui/iimglist.h"
#include "customui/iimglistwidget.h"
#include "service/settingsvalues.h"

namespace {

// How long a second picture, or a picture of a refused still, would take to reach the gallery.
constexpr int kLateCaptureMs = 1000;

} // namespace

class TestCaptureRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;
    int m_plays = 0;

    QDir photos() const { return QDir(m_fixture->dir.filePath("photo")); }
    int galleryCount() const { return m_fixture->frame->m_pImgListWidget->imageList()->count(); }

    // Snap through the camera bar; waits for the gallery to grow by one when a file is expected.
    void snap(bool expectFile)
    {
        const int before = galleryCount();
        m_fixture->click(3, 10);
        if (expectFile)
            QTRY_COMPARE_WITH_TIMEOUT(galleryCount(), before + 1, 30000);
    }

    QString newestPhoto() const
    {
        const QStringList names = photos().entryList(QDir::Files, QDir::Time);
        return names.isEmpty() ? QString() : photos().filePath(names.first());
    }

private slots:
    void initTestCase()
    {
        setShutterSoundPlayer([this] { ++m_plays; });
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        QVERIFY(m_fixture->frame->m_pCaptureModeFrame);
    }

    void init()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->frame->isEnabled(), 60000);
        m_fixture->frame->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
        m_fixture->frame->m_networkStill.reset();
        m_plays = 0;
        g_photoSound = false;
        m_fixture->frame->m_pCaptureModeFrame->soundSwitch()->setChecked(false);
    }

    void cleanupTestCase()
    {
        m_fixture.reset();
        setShutterSoundPlayer(ShutterSoundPlayer());
    }

    // Photo-mode opens the chooser above its button and closes it again; another button and
    // a chosen mode leave the chooser's mode in force for Snap.
    void chooserOpens()
    {
        BarsFixture& f = *m_fixture;
        ICaptureModeFrame* chooser = f.frame->m_pCaptureModeFrame;
        f.click(3, 11);
        QTRY_VERIFY(chooser->isVisible());
        const QPoint button = f.frame->m_pCameraToolBar->buttonPos(11);
        QVERIFY2(chooser->geometry().bottom() < button.y(), "the chooser stands above its button");
        QVERIFY(qAbs(chooser->geometry().center().x() - (button.x() + 42)) <= 1);
        QTest::mouseClick(chooser->button(CaptureGray), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QCOMPARE(chooser->captureMode(), CaptureGray);
        f.click(3, 11);
        QTRY_VERIFY(!chooser->isVisible());
        f.click(3, 11);
        QTRY_VERIFY(chooser->isVisible());
        f.click(1, 2);
        QTRY_VERIFY(!chooser->isVisible());
        QCOMPARE(chooser->captureMode(), CaptureGray);
    }

    // A dialog that opens (the settings dialog here) closes the pop-up left open under it.
    void dialogClosesPopup_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("Photo-mode chooser") << int(CameraButton::PhotoMode);
        QTest::newRow("Resolution") << int(CameraButton::Resolution);
        QTest::newRow("colour adjustment") << int(CameraButton::ColorAdjusting);
    }

    void dialogClosesPopup()
    {
        QFETCH(int, button);
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        QTRY_VERIFY_WITH_TIMEOUT(frame->isEnabled(), 60000);
        f.click(3, button);
        const auto popupShows = [frame] {
            for (QWidget* popup : {static_cast<QWidget*>(frame->m_pCaptureModeFrame),
                                   static_cast<QWidget*>(frame->m_pPixRateFrame),
                                   static_cast<QWidget*>(frame->m_pParameterFrame)})
                if (popup->isVisible())
                    return true;
            return false;
        };
        QTRY_VERIFY(popupShows());
        bool shownOverPopup = true;
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            answered = QApplication::activeModalWidget() == frame->m_pSettingFrame;
            shownOverPopup = popupShows();
            frame->m_pSettingFrame->showFrame(false);
        });
        frame->m_pSettingFrame->showFrame(true);
        QVERIFY(answered);
        QVERIFY(!shownOverPopup);
        QVERIFY(!popupShows());
    }

    // The sound plays once per saved picture when switched on, never when off; the switch in
    // the chooser is what turns it on.
    void shutterSound_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sound");
        QTest::newRow("default, sound on") << int(CaptureDefault) << true;
        QTest::newRow("default, sound off") << int(CaptureDefault) << false;
        QTest::newRow("screen, sound on") << int(CaptureScreen) << true;
        QTest::newRow("screen, sound off") << int(CaptureScreen) << false;
    }

    void shutterSound()
    {
        QFETCH(int, mode);
        QFETCH(bool, sound);
        BarsFixture& f = *m_fixture;
        ICaptureModeFrame* chooser = f.frame->m_pCaptureModeFrame;
        f.click(3, 11);
        QTRY_VERIFY(chooser->isVisible());
        if (sound)
            QTest::mouseClick(chooser->soundSwitch(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, 8));
        QCOMPARE(g_photoSound, sound);
        QTest::mouseClick(chooser->button(mode), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        const int before = galleryCount();
        snap(true);
        QCOMPARE(m_plays, sound ? 1 : 0);
        const QString saved = f.frame->m_pImgListWidget->selectedFiles(false).last();
        QVERIFY(QFileInfo::exists(saved));
        const QSize size = QImage(saved).size();
        if (mode == CaptureScreen)
            QCOMPARE(size, f.frame->size());
        else
            QCOMPARE(size, QSize(1280, 720));
        // Nothing more comes later.
        QVERIFY(EventWait::nothingWithin(kLateCaptureMs,
                                         [&] { return galleryCount() != before + 1 || m_plays != (sound ? 1 : 0); }));
    }

    // Capture to the clipboard says what went where: the screen's picture is on the clipboard;
    // no file is made.
    void clipboardCaptureSaysWhere()
    {
        BarsFixture& f = *m_fixture;
        f.frame->m_pCaptureModeFrame->setCaptureMode(CaptureScreenToClipboard);
        QGuiApplication::clipboard()->clear();
        const int before = galleryCount();
        BoxAnswerer boxes;
        boxes.shot = "clipboard-capture.png";
        m_fixture->click(3, 10);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{"The picture of the screen is on the clipboard."}, 30000);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QGuiApplication::primaryScreen()->size());
        QVERIFY(EventWait::nothingWithin(kLateCaptureMs, [&] { return galleryCount() != before; }));
    }

    // A time-lapse still that did not come closes its request: the next Snap is an ordinary
    // picture.
    void failedSeriesStillLeavesNoMark()
    {
        BarsFrame* frame = m_fixture->frame.get();
        frame->m_networkStill = BarsFrame::NetworkStillRequest{CapturePurpose::TimelapseFrame, false};
        emit ICamera::instance()->sgCaptureImage(QImage());
        QVERIFY(!frame->m_networkStill);
        QCOMPARE(ITimeMsgBox::instance()->text(), QString("Capture failed, please try again."));
        snap(true);
    }

    // The end of a series (leaving the time-lapse mode, the bar's stop) drops the series' still
    // on its way, and only that: a gallery still on its way still comes.
    void seriesEndClearsMark()
    {
        BarsFrame* frame = m_fixture->frame.get();
        frame->m_networkStill = BarsFrame::NetworkStillRequest{CapturePurpose::TimelapseFrame, false};
        frame->slCaptureModeChanged(CaptureTimelapse);
        QVERIFY(frame->m_networkStill && !frame->m_networkStill->dropped);
        frame->slCaptureModeChanged(CaptureDefault);
        QVERIFY(frame->m_networkStill && frame->m_networkStill->dropped);
        // The dropped still is not queued: it reaches neither the gallery nor the video.
        const int before = galleryCount();
        const int queued = frame->m_pImageTansformThread->pendingTasks();
        QImage picture(QSize(1280, 720), QImage::Format_RGB32);
        picture.fill(QColor(160, 90, 20));
        emit ICamera::instance()->sgCaptureImage(picture);
        QVERIFY(!frame->m_networkStill);
        QVERIFY(frame->m_pImageTansformThread->pendingTasks() <= queued);

        frame->m_networkStill = BarsFrame::NetworkStillRequest{CapturePurpose::TimelapseFrame, false};
        frame->EndTimelapseShots();
        QVERIFY(frame->m_networkStill && frame->m_networkStill->dropped);
        frame->m_networkStill = BarsFrame::NetworkStillRequest{CapturePurpose::Gallery, false};
        frame->EndTimelapseShots();
        QVERIFY(frame->m_networkStill && !frame->m_networkStill->dropped);
        emit ICamera::instance()->sgCaptureImage(picture);
        QTRY_COMPARE_WITH_TIMEOUT(galleryCount(), before + 1, 30000);
        snap(true);
    }

    // A timed capture's network still counts as on its way from its request until its file is
    // written.
    void timedNetworkStillPending()
    {
        BarsFrame* frame = m_fixture->frame.get();
        QVERIFY(!frame->TimedShotsPending());
        frame->m_networkStill = BarsFrame::NetworkStillRequest{CapturePurpose::TimedPicture, false};
        QVERIFY(frame->TimedShotsPending());
        const int before = galleryCount();
        QImage picture(QSize(1280, 720), QImage::Format_RGB32);
        picture.fill(QColor(90, 160, 20));
        emit ICamera::instance()->sgCaptureImage(picture);
        QVERIFY(!frame->m_networkStill);
        QTRY_COMPARE_WITH_TIMEOUT(galleryCount(), before + 1, 30000);
        QVERIFY(!frame->TimedShotsPending());
    }

    // The network camera's still is the peer's: the camera manager uses a listed size as it is,
    // scales an unlisted one near the camera's size to it, refuses an absurd one (the window
    // shows the toast).
    void networkStillSize_data()
    {
        QTest::addColumn<QSize>("still");
        QTest::addColumn<QSize>("saved");
        QTest::newRow("the camera's size") << QSize(1280, 720) << QSize(1280, 720);
        QTest::newRow("unlisted, scaled") << QSize(1000, 600) << QSize(1280, 720);
        QTest::newRow("absurd, refused") << QSize(1280, 6) << QSize();
        QTest::newRow("absurd, too large") << QSize(6000, 720) << QSize();
    }

    void networkStillSize()
    {
        QFETCH(QSize, still);
        QFETCH(QSize, saved);
        ITimeMsgBox::instance()->showTimedText(QString("-"), 10, kToastCentred);
        const int before = galleryCount();
        QImage picture(still, QImage::Format_RGB32);
        picture.fill(QColor(20, 90, 160));
        ICamera::instance()->stillArrived(picture);
        if (saved.isValid()) {
            QTRY_COMPARE_WITH_TIMEOUT(galleryCount(), before + 1, 30000);
            const QImage file(m_fixture->frame->m_pImgListWidget->selectedFiles(false).last());
            QCOMPARE(file.size(), saved);
        } else {
            QCOMPARE(ITimeMsgBox::instance()->text(), QString("Capture failed, please try again."));
            QVERIFY(EventWait::nothingWithin(kLateCaptureMs, [&] { return galleryCount() != before; }));
        }
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestCaptureRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captureroad.moc"
