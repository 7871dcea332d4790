// The capture-mode chooser: its buttons, what a click reports, the shutter-sound switch, the
// silent setCaptureMode and its place above the Photo-mode button.
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

#include "customui/icapturemodeframe.h"
#include "customui/uiscale.h"
#include "service/settingsvalues.h"

void lumadeskInitResources();

// Each test builds its own frame without a parent. What the tests share is global: the scales and
// g_photoSound, which a click on the sound switch changes.
class TestCaptureModeFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        // Has to come before the first spy: QSignalSpy stores a signal's arguments as QVariants by
        // their registered type, and clickReportsMode reads them back as CaptureMode.
        qRegisterMetaType<CaptureMode>();
    }

    void init()
    {
        // Runs before each test function and each data row. Scale 1.0 makes the plain pixel
        // numbers in placeAboveButton hold, and the sound reset keeps one test's clicks from
        // reaching the next.
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_photoSound = false;
    }

    void buttons()
    {
        ICaptureModeFrame frame(nullptr);
        const QStringList texts{"Default",         "Screen Capture",         "Partial screen capture",
                                "Timing capture",  "Time-lapse",             "Screen capture to clipboard",
                                "Black white capture", "Gray capture"};
        for (int mode = 0; mode < 8; ++mode) {
            QRadioButton* button = frame.button(mode);
            QVERIFY(button);
            QCOMPARE(button->text(), texts.at(mode));
            QCOMPARE(button->isChecked(), mode == 0);
        }
        QVERIFY(frame.soundSwitch());
        QVERIFY(!frame.soundSwitch()->isChecked());
        // The sound flag names no mode, so button() gives null for it; clickReportsMode must
        // therefore fetch the switch through soundSwitch().
        QVERIFY(!frame.button(ICaptureModeFrame::kSoundFlag));
        QCOMPARE(frame.captureMode(), CaptureDefault);
        // The sound switch on top, the modes below it in order.
        QVERIFY(frame.button(0)->y() > frame.soundSwitch()->y());
        for (int mode = 1; mode < 8; ++mode)
            QVERIFY(frame.button(mode)->y() > frame.button(mode - 1)->y());
    }

    // Clicks are mode numbers, with -1 for the sound switch. Reported holds the modes
    // sgButtonClick must carry, in click order, and mode is the one left checked.
    void clickReportsMode_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("reported");
        QTest::addColumn<int>("mode");
        QTest::newRow("one mode") << QList<int>{7} << QList<int>{7} << 7;
        // The signal follows the click and not a change of state: the button is already checked,
        // yet one report is due.
        QTest::newRow("the checked mode again") << QList<int>{0} << QList<int>{0} << 0;
        QTest::newRow("two modes") << QList<int>{6, 5} << QList<int>{6, 5} << 5;
        QTest::newRow("sound is no mode") << QList<int>{3, -1} << QList<int>{3} << 3;
    }

    void clickReportsMode()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, reported);
        QFETCH(int, mode);
        ICaptureModeFrame frame(nullptr);
        frame.show();
        QSignalSpy spy(&frame, &ICaptureModeFrame::sgButtonClick);
        for (int flag : clicks) {
            // The cast gives both branches one type, as QCheckBox* and QRadioButton* do not
            // convert to each other.
            QAbstractButton* button = flag == ICaptureModeFrame::kSoundFlag
                                          ? static_cast<QAbstractButton*>(frame.soundSwitch())
                                          : frame.button(flag);
            // Without a point the click goes to the widget's centre, which can miss the indicator
            // and text of a button wider than its text. A point near the left edge avoids that.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        }
        QList<int> got;
        for (const QList<QVariant>& args : qAsConst(spy))
            got << args.first().value<CaptureMode>();
        QCOMPARE(got, reported);
        QCOMPARE(int(frame.captureMode()), mode);
        // Goes through all eight modes, so a second button left checked fails as well as a missing
        // one.
        for (int m = 0; m < 8; ++m)
            QCOMPARE(frame.button(m)->isChecked(), m == mode);
    }

    // One click switches the sound on, the next off again; the modes stay as they were.
    void soundSwitch()
    {
        // Set before the frame is made, as the switch has to start from the global.
        g_photoSound = true;
        ICaptureModeFrame frame(nullptr);
        frame.show();
        QCheckBox* sound = frame.soundSwitch();
        QVERIFY(sound->isChecked());
        QTest::mouseClick(sound, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QVERIFY(!sound->isChecked());
        QVERIFY(!g_photoSound);
        QTest::mouseClick(sound, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QVERIFY(sound->isChecked());
        QVERIFY(g_photoSound);
        QVERIFY(frame.button(0)->isChecked());
    }

    // The sound switch is drawn as a switch, not as one more mode: a track about twice as wide
    // as high, blue with its knob at the right when on, grey with its knob at the left when off.
    void soundSwitchLook_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void soundSwitchLook()
    {
        QFETCH(bool, on);
        g_photoSound = on;
        ICaptureModeFrame frame(nullptr);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCheckBox* sound = frame.soundSwitch();
        QCOMPARE(sound->isChecked(), on);
        QStyleOptionButton option;
        option.initFrom(sound);
        // The track's place comes from the style itself, so the pixel checks below follow it if
        // its size changes.
        const QRect track = sound->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, sound);
        QVERIFY2(track.width() >= 1.6 * track.height(), qPrintable(QString("%1x%2").arg(track.width()).arg(track.height())));
        const QImage image = sound->grab().toImage();
        // Counts nearly white pixels in the columns from "from" up to but not including "to". Four
        // rows at the top and four at the bottom are left out, so the track's edge does not count.
        const auto whiteIn = [&](int from, int to) {
            int white = 0;
            for (int x = from; x < to; ++x)
                for (int y = track.top() + 4; y < track.bottom() - 3; ++y) {
                    const QColor c = image.pixelColor(x, y);
                    white += c.red() > 235 && c.green() > 235 && c.blue() > 235;
                }
            return white;
        };
        // With a track 36 wide a third is 12: left counts columns 3 to 11 and right columns 23 to
        // 32, and the middle belongs to neither.
        const int third = track.width() / 3;
        const int left = whiteIn(track.left() + 3, track.left() + third);
        const int right = whiteIn(track.right() - third, track.right() - 2);
        // One end must have more than twice the white of the other. A switch drawn without a knob
        // fails too, as 0 is not greater than 0.
        QVERIFY2(on ? right > 2 * left : left > 2 * right, qPrintable(QString("%1 %2").arg(left).arg(right)));
        // The centre shows the track's own colour. Off, red and blue within 10 of each other mean
        // grey, and red below 160 keeps it clearly darker than the knob.
        const QColor middle = image.pixelColor(track.center());
        if (on)
            QVERIFY2(middle.blue() > 200 && middle.red() < 100, qPrintable(middle.name()));
        else
            QVERIFY2(qAbs(middle.red() - middle.blue()) < 10 && middle.red() < 160, qPrintable(middle.name()));
    }

    void setCaptureMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("back to default") << 0 << 0;
        QTest::newRow("grey") << 7 << 7;
        // A value that is no mode is ignored, so the answer is 4, the mode clicked before the
        // call.
        QTest::newRow("unknown") << 9 << 4;
        QTest::newRow("the sound flag") << -1 << 4;
    }

    void setCaptureMode()
    {
        QFETCH(int, mode);
        QFETCH(int, expected);
        ICaptureModeFrame frame(nullptr);
        frame.show();
        // Leaves the default first, so that going back to 0 is a real change. The spy is made
        // after this click and so does not count its report.
        QTest::mouseClick(frame.button(4), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QSignalSpy spy(&frame, &ICaptureModeFrame::sgButtonClick);
        // Guards the row with the sound flag: setCaptureMode must not pass it on to the sound
        // switch.
        const bool soundBefore = g_photoSound;
        frame.setCaptureMode(CaptureMode(mode));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(int(frame.captureMode()), expected);
        QVERIFY(frame.button(expected)->isChecked());
        QCOMPARE(g_photoSound, soundBefore);
    }

    void placeAboveButton()
    {
        ICaptureModeFrame frame(nullptr);
        frame.setAnchor([] { return QPoint(1500, 980); });
        frame.showFrame(true);
        QVERIFY(frame.isVisible());
        // Centred 42 pixels right of the button's left edge, 10 pixels above its top.
        QCOMPARE(frame.pos(), QPoint(1500 + 42 - frame.width() / 2, 980 - frame.height() - 10));
        // The place is worked out from the size at the time of showing: 1500 + 42 - 200 / 2 is
        // 1442, and 980 - 300 - 10 is 670.
        frame.hide();
        frame.setFixedSize(200, 300);
        frame.showFrame(true);
        QCOMPARE(frame.pos(), QPoint(1442, 670));
        frame.showFrame(false);
        QVERIFY(!frame.isVisible());
    }
};

QTEST_MAIN(TestCaptureModeFrame)
#include "tst_capturemodeframe.moc"
