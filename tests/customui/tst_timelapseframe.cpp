// The time-lapse bar on its own: its buttons and their states, the interval chooser, the place
// above its anchor, and the countdown: ticks, the picture request at 0, the next round when the
// picture came (or failed), the wait for it taken off the next round, pause and resume, and a
// stop while paused.
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "customui/icustomwidget.h"
#include "customui/itimelapsebutton.h"
#include "customui/itimelapseframe.h"
#include "customui/itimelapsetimes.h"
#include "customui/uiscale.h"
#include "eventwait.h"
#include "testlanguage.h"

namespace {

// A running countdown shows another second within this.
constexpr int kCountdownMovesMs = 2500;

} // namespace

class TestTimelapseFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    ITimelapseFrame* m_bar = nullptr;

    // A press of the bar's button as the user makes it.
    void press(ITimelapseButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Every slot of the bar holds its button, side by side across the bar; the interval and
    // pause buttons act as given, the others are dimmed.
    void checkSlots(bool intervalActs, bool pauseActs)
    {
        const QList<ITimelapseButton*> row{m_bar->intervalButton(), m_bar->startButton(), m_bar->pauseButton()};
        int covered = 0;
        for (int i = 0; i < row.size(); ++i) {
            QVERIFY(row[i]->isVisible());
            covered += row[i]->width();
            if (i > 0)
                QVERIFY(row[i]->x() >= row[i - 1]->geometry().right());
        }
        // No more than the two gaps of 8 beside the start button is bare.
        QVERIFY2(m_bar->width() - covered <= 16, qPrintable(QString::number(m_bar->width() - covered)));
        QCOMPARE(m_bar->intervalButton()->isEnabled(), intervalActs);
        QCOMPARE(m_bar->pauseButton()->isEnabled(), pauseActs);
        QVERIFY(m_bar->startButton()->isEnabled());
    }

    void chooseInterval(const QString& text)
    {
        press(m_bar->intervalButton());
        QTRY_VERIFY(m_bar->intervalChooser()->isVisible());
        press(m_bar->chooserEntry(text));
    }

private slots:
    void initTestCase()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        qRegisterMetaType<OperateType>("OperateType");
    }

    void init()
    {
        m_window.reset(new QWidget);
        m_window->resize(800, 600);
        m_window->show();
        m_bar = new ITimelapseFrame(nullptr, m_window.get());
        m_bar->setAnchor([] { return QPoint(400, 500); });
        m_bar->showFrame(true);
        QVERIFY(QTest::qWaitForWindowExposed(m_bar));
    }

    void cleanup()
    {
        m_window.reset();
        m_bar = nullptr;
    }

    // Idle: interval 3, start offers start, pause dimmed and offering pause; nothing else shows.
    void idleBar()
    {
        QCOMPARE(m_bar->intervalButton()->text(), QString("3"));
        QCOMPARE(m_bar->intervalSeconds(), 3);
        QCOMPARE(m_bar->startButton()->state(), int(OperateStart));
        QCOMPARE(m_bar->pauseButton()->state(), int(OperatePause));
        checkSlots(true, false);
        QVERIFY(!m_bar->intervalChooser()->isVisible());
        QVERIFY(!m_bar->isTimelapseRunning());
        // Centred 76 pixels right of the anchor, 30 above it.
        QCOMPARE(m_bar->x(), 400 + 76 - m_bar->width() / 2);
        QCOMPARE(m_bar->y(), 500 - m_bar->height() - 30);
    }

    // The interval button shows and hides the chooser; an entry becomes the interval and
    // closes it.
    void chooser_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("seconds");
        for (int seconds : {1, 3, 5, 10, 30, 60})
            QTest::newRow(qPrintable(QString::number(seconds))) << QString::number(seconds) << seconds;
    }

    void chooser()
    {
        QFETCH(QString, entry);
        QFETCH(int, seconds);
        ICustomWidget* chooser = m_bar->intervalChooser();
        press(m_bar->intervalButton());
        QTRY_VERIFY(chooser->isVisible());
        // Centred above the interval button.
        const QPoint button = m_bar->intervalButton()->mapToGlobal(QPoint(0, 0));
        QVERIFY(chooser->geometry().bottom() < button.y());
        QVERIFY(qAbs(chooser->geometry().center().x() - (button.x() + m_bar->intervalButton()->width() / 2)) <= 1);
        press(m_bar->intervalButton());
        QTRY_VERIFY(!chooser->isVisible());
        chooseInterval(entry);
        QTRY_VERIFY(!chooser->isVisible());
        QCOMPARE(m_bar->intervalSeconds(), seconds);
    }

    // Start and pause only ask; the answers change the buttons.
    void pressesAskTheWindow()
    {
        QSignalSpy asked(m_bar, &ITimelapseFrame::sgCaptureImage);
        // The dimmed pause asks nothing.
        press(m_bar->pauseButton());
        QCOMPARE(asked.count(), 0);
        press(m_bar->startButton());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).value<OperateType>(), OperateStart);
        QCOMPARE(m_bar->startButton()->state(), int(OperateStart));
        QVERIFY(!m_bar->isTimelapseRunning());

        m_bar->startTimelapse();
        QCOMPARE(m_bar->startButton()->state(), int(OperateStop));
        checkSlots(false, true);
        QVERIFY(m_bar->isTimelapseRunning());
        // The running series' interval shows; a press on it opens no chooser.
        QCOMPARE(m_bar->intervalButton()->text(), QString("3"));
        press(m_bar->intervalButton());
        QVERIFY(!m_bar->intervalChooser()->isVisible());
        press(m_bar->pauseButton());
        press(m_bar->startButton());
        QCOMPARE(asked.count(), 3);
        QCOMPARE(asked.at(1).at(0).value<OperateType>(), OperatePause);
        QCOMPARE(asked.at(2).at(0).value<OperateType>(), OperateStop);
        m_bar->pauseTimelapse();
        QCOMPARE(m_bar->pauseButton()->state(), int(OperateResume));
        press(m_bar->pauseButton());
        QCOMPARE(asked.last().at(0).value<OperateType>(), OperateResume);
        m_bar->resumeTimelapse();
        QCOMPARE(m_bar->pauseButton()->state(), int(OperatePause));
        m_bar->stopTimelapse();
        QCOMPARE(m_bar->startButton()->state(), int(OperateStart));
        checkSlots(true, false);
        QVERIFY(!m_bar->isTimelapseRunning());
    }

    // The countdown stands centred above the start button and starts at the whole interval.
    void countdownStart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3 s") << QString("3") << QString("00:03");
        QTest::newRow("60 s") << QString("60") << QString("01:00");
    }

    void countdownStart()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        chooseInterval(entry);
        m_bar->startTimelapse();
        ITimelapseTimes* times = m_bar->countdown();
        QCOMPARE(times->timeText(), shown);
        QCOMPARE(times->countText(), QString("0"));
        QVERIFY(times->isCounting());
        const QPoint start = m_bar->startButton()->mapToGlobal(QPoint(0, 0));
        QVERIFY(times->geometry().bottom() < start.y());
        QVERIFY(qAbs(times->geometry().center().x() - (start.x() + m_bar->startButton()->width() / 2)) <= 1);
        // One second later one second less.
        QTRY_COMPARE_WITH_TIMEOUT(times->remainingSeconds(), entry.toInt() - 1, 10000);
        QCOMPARE(times->timeText(), ITimelapseTimes::formatSeconds(entry.toInt() - 1));
    }

    // At 0 one picture is asked for, not at start; the countdown then waits at 00:00 until the
    // picture came (counted) or failed (not counted), and begins the next interval.
    void roundsAfterThePicture_data()
    {
        QTest::addColumn<bool>("pictureCame");
        QTest::newRow("picture came") << true;
        QTest::newRow("picture failed") << false;
    }

    void roundsAfterThePicture()
    {
        QFETCH(bool, pictureCame);
        chooseInterval("1");
        QSignalSpy asked(m_bar, &ITimelapseFrame::sgCaptureImage);
        m_bar->startTimelapse();
        QCOMPARE(asked.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 10000);
        QCOMPARE(asked.at(0).at(0).value<OperateType>(), OperateShot);
        ITimelapseTimes* times = m_bar->countdown();
        QCOMPARE(times->timeText(), QString("00:00"));
        QVERIFY(!times->isCounting());
        // Waiting: no second request while the picture is on its way, also not after a resume.
        m_bar->pauseTimelapse();
        m_bar->resumeTimelapse();
        QVERIFY(!times->isCounting());
        if (pictureCame)
            m_bar->nextShot();
        else
            m_bar->skipShot();
        QCOMPARE(times->countText(), QString(pictureCame ? "1" : "0"));
        QCOMPARE(times->timeText(), QString("00:01"));
        QVERIFY(times->isCounting());
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 2, 10000);
    }

    // Pausing keeps the remaining seconds; a picture that comes while paused counts and resets
    // the countdown, which stays stopped until resume.
    void pauseKeepsTheRemainingTime()
    {
        chooseInterval("5");
        QSignalSpy asked(m_bar, &ITimelapseFrame::sgCaptureImage);
        m_bar->startTimelapse();
        ITimelapseTimes* times = m_bar->countdown();
        QTRY_COMPARE_WITH_TIMEOUT(times->remainingSeconds(), 4, 10000);
        m_bar->pauseTimelapse();
        const int kept = times->remainingSeconds();
        const QString shown = times->timeText();
        QVERIFY(!times->isCounting());
        QVERIFY2(EventWait::nothingWithin(kCountdownMovesMs,
                                          [&] { return times->remainingSeconds() != kept || times->timeText() != shown; }),
                 "the countdown went on while paused");
        m_bar->resumeTimelapse();
        QVERIFY(times->isCounting());
        QTRY_COMPARE_WITH_TIMEOUT(times->remainingSeconds(), kept - 1, 10000);

        m_bar->pauseTimelapse();
        m_bar->nextShot();
        QCOMPARE(times->countText(), QString("1"));
        QCOMPARE(times->timeText(), QString("00:05"));
        QVERIFY(!times->isCounting());
        m_bar->resumeTimelapse();
        QVERIFY(times->isCounting());
        QCOMPARE(asked.count(), 0);
    }

    // The time the picture took to come comes off the next round's first second, so pictures keep
    // the interval's pace; a pause while waiting gives the next round its whole first second.
    void waitComesOffTheNextRound_data()
    {
        QTest::addColumn<bool>("pausedWhileWaiting");
        QTest::newRow("running") << false;
        QTest::newRow("paused while waiting") << true;
    }

    void waitComesOffTheNextRound()
    {
        QFETCH(bool, pausedWhileWaiting);
        constexpr int kWaitMs = 400;
        QSignalSpy asked(m_bar, &ITimelapseFrame::sgCaptureImage);
        m_bar->startTimelapse();
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 20000);
        ITimelapseTimes* times = m_bar->countdown();
        QTimer* ticks = times->findChild<QTimer*>();
        QVERIFY(ticks);
        // The picture on its way: meanwhile the countdown asks for no other.
        QVERIFY(EventWait::nothingWithin(kWaitMs, [&] { return asked.count() > 1; }));
        if (pausedWhileWaiting)
            m_bar->pauseTimelapse();
        m_bar->nextShot();
        if (pausedWhileWaiting) {
            QVERIFY(!times->isCounting());
            m_bar->resumeTimelapse();
            QCOMPARE(ticks->interval(), 1000);
        } else {
            QVERIFY(times->isCounting());
            QVERIFY2(ticks->remainingTime() <= 1000 - kWaitMs,
                     qPrintable(QString::number(ticks->remainingTime())));
        }
        QCOMPARE(times->timeText(), QString("00:03"));
        // After the first tick the countdown goes on in whole seconds (however many ticks a busy
        // machine lets pass before this looks).
        QTRY_VERIFY_WITH_TIMEOUT(times->remainingSeconds() < 3, 10000);
        QCOMPARE(ticks->interval(), 1000);
    }

    // A stop while paused: the next series starts offering pause and counting from 0.
    void stopWhilePaused()
    {
        m_bar->startTimelapse();
        m_bar->pauseTimelapse();
        QCOMPARE(m_bar->pauseButton()->state(), int(OperateResume));
        m_bar->stopTimelapse();
        QVERIFY(!m_bar->countdown()->isVisible());
        m_bar->startTimelapse();
        QCOMPARE(m_bar->pauseButton()->state(), int(OperatePause));
        QVERIFY(m_bar->countdown()->isCounting());
        QCOMPARE(m_bar->countdown()->countText(), QString("0"));
        QCOMPARE(m_bar->countdown()->timeText(), QString("00:03"));
    }

    // Hiding the bar hides the chooser too and leaves a series running.
    void hideKeepsTheSeries()
    {
        press(m_bar->intervalButton());
        QTRY_VERIFY(m_bar->intervalChooser()->isVisible());
        m_bar->showFrame(false);
        QVERIFY(!m_bar->isVisible());
        QVERIFY(!m_bar->intervalChooser()->isVisible());
        m_bar->showFrame(true);
        m_bar->startTimelapse();
        m_bar->showFrame(false);
        QVERIFY(m_bar->isTimelapseRunning());
        QVERIFY(m_bar->countdown()->isCounting());
    }

    // Stepping aside hides the bar, its open chooser and a series' countdown; the series counts
    // on. What the window changes meanwhile holds when they come back: a bar hidden (or shown)
    // stays so, and a series that ended takes its countdown with it.
    void stepAside_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("meanwhile");  // "", "hide", "show after hide", "stop"
        QTest::addColumn<bool>("barBack");
        QTest::addColumn<bool>("chooserBack");
        QTest::addColumn<bool>("countdownBack");
        QTest::newRow("bar and chooser") << false << "" << true << true << false;
        QTest::newRow("series") << true << "" << true << false << true;
        QTest::newRow("bar hidden meanwhile") << false << "hide" << false << false << false;
        QTest::newRow("bar shown again meanwhile") << false << "show after hide" << true << false << false;
        QTest::newRow("series ended meanwhile") << true << "stop" << true << false << false;
    }
    void stepAside()
    {
        QFETCH(bool, series);
        QFETCH(QString, meanwhile);
        QFETCH(bool, barBack);
        QFETCH(bool, chooserBack);
        QFETCH(bool, countdownBack);
        if (series)
            m_bar->startTimelapse();
        else
            press(m_bar->intervalButton());
        QTRY_VERIFY(series ? m_bar->countdown()->isVisible() : m_bar->intervalChooser()->isVisible());
        const QRect place = m_bar->geometry();

        m_bar->stepAside(true);
        QVERIFY(!m_bar->isVisible());
        QVERIFY(!m_bar->intervalChooser()->isVisible());
        QVERIFY(!m_bar->countdown()->isVisible());
        QCOMPARE(m_bar->isTimelapseRunning(), series);
        if (series)
            QTRY_VERIFY_WITH_TIMEOUT(m_bar->countdown()->remainingSeconds() < 3, 10000);
        if (meanwhile == "hide" || meanwhile == "show after hide")
            m_bar->showFrame(false);
        if (meanwhile == "show after hide")
            m_bar->showFrame(true);
        if (meanwhile == "stop")
            m_bar->stopTimelapse();
        QVERIFY(!m_bar->isVisible());
        QCOMPARE(m_bar->isShown(), barBack);

        m_bar->stepAside(false);
        QCOMPARE(m_bar->isVisible(), barBack);
        QCOMPARE(m_bar->intervalChooser()->isVisible(), chooserBack);
        QCOMPARE(m_bar->countdown()->isVisible(), countdownBack);
        QCOMPARE(m_bar->isTimelapseRunning(), countdownBack);
        QCOMPARE(m_bar->geometry(), place);
    }

    // Each of the bar's three buttons says what it does, in the user's language, and the start
    // and pause buttons say what a press does now.
    void tooltips_data()
    {
        QTest::addColumn<QString>("language");
        // Idle: interval, start, pause; running: start; paused: pause.
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("English") << ""
                                 << QStringList{"Seconds between two pictures", "Start the time-lapse",
                                                "Pause the time-lapse", "Stop the time-lapse",
                                                "Resume the time-lapse"};
        QTest::newRow("German") << "1031"
                                << QStringList{"Sekunden zwischen zwei Bildern", "Zeitraffer starten",
                                               "Zeitraffer anhalten", "Zeitraffer beenden", "Zeitraffer fortsetzen"};
        QTest::newRow("Turkish") << "1055"
                                 << QStringList{QString::fromUtf8("İki resim arasındaki saniye"),
                                                QString::fromUtf8("Hızlandırılmış çekimi başlat"),
                                                QString::fromUtf8("Hızlandırılmış çekimi duraklat"),
                                                QString::fromUtf8("Hızlandırılmış çekimi durdur"),
                                                QString::fromUtf8("Hızlandırılmış çekime devam et")};
    }
    void tooltips()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, tips);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        cleanup();
        init();
        QCOMPARE((QStringList{m_bar->intervalButton()->toolTip(), m_bar->startButton()->toolTip(),
                              m_bar->pauseButton()->toolTip()}),
                 tips.mid(0, 3));
        m_bar->startTimelapse();
        QCOMPARE(m_bar->startButton()->toolTip(), tips.at(3));
        m_bar->pauseTimelapse();
        QCOMPARE(m_bar->pauseButton()->toolTip(), tips.at(4));
        m_bar->resumeTimelapse();
        QCOMPARE(m_bar->pauseButton()->toolTip(), tips.at(2));
        m_bar->stopTimelapse();
        QCOMPARE(m_bar->startButton()->toolTip(), tips.at(1));
        QCOMPARE(m_bar->pauseButton()->toolTip(), tips.at(2));
    }
};

QTEST_MAIN(TestTimelapseFrame)
#include "tst_timelapseframe.moc"
