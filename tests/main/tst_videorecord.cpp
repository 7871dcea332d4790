// The screen-recording overlay in the main window under a real X server: opened by camera-bar
// button 12 on the camera picture, the presets and dragging, the recorder started with exactly
// the selection, the brackets and the time panel on code 2, Halt, resume and Stop as commands,
// the result box opening only the recording through the desktop handler, the recorder's
// failures (no answer, code 3, code 4 while waiting) and the lost recordings, each but the
// time-out with a box that names the reason, the recordings kept in part (told by the recorder,
// or recovered from a killed one) in the result box with their length and reason, a camera
// change, the orderly close, and the permission box. The recorder is the fake script; the last case runs the real Kinoscribe
// when it is built beside the tests.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTranslator>
#include <QTime>
#include <QUrl>
#include <QtTest>

#include "../ffmpeg/mediaprobe.h"
#include "../ffmpeg/unfinishedvideo.h"
#include "barsfixture.h"
#include "customui/imacospermissionbox.h"
#include "customui/icapturemodeframe.h"
#include "customui/imsgbox.h"
#include "customui/itimelapsebutton.h"
#include "customui/itimelapseframe.h"
#include "customui/itimelapsetimes.h"
#include "customui/itimemsgbox.h"
#include "customui/itimercapturecontrolframe.h"
#include "customui/itimercaptureframe.h"
#include "customui/ivideorecordframe.h"
#include "customui/ivideorecordmsgbox.h"
#include "eventwait.h"
#include "fakerecorder.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "icamera.h"
#include "paintedscreen.h"
#include "service/settingsvalues.h"
#include "testlanguage.h"

namespace {

// The recorder's start under the sanitizers on a loaded machine can take longer than a user waits.
constexpr int kLongStartTimeoutMs = 60000;
// A running recording's clock shows another second within this.
constexpr int kClockMovesMs = 1500;
// How long the result box would take to come after the recorder's last word.
constexpr int kLateBoxMs = 1000;

// The recorder's own times (seconds of the day) from its log beside the file: when the first
// frame went out, when it handled the halt and the resume, and when it handled the stop.
struct RecorderTimes
{
    bool ok = false;
    double started = 0, paused = 0, resumed = 0, stopping = 0;
};

RecorderTimes recorderTimes(const QString& logPath)
{
    RecorderTimes times;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return times;
    double first = -1;
    bool started = false, stopping = false;
    for (const QByteArray& raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QTime at = QTime::fromString(line.left(12), "HH:mm:ss.zzz");
        if (!at.isValid())
            continue;
        double seconds = at.msecsSinceStartOfDay() / 1000.0;
        if (first < 0)
            first = seconds;
        if (seconds < first)
            seconds += 24 * 3600;  // past midnight
        const QString text = line.mid(13);
        if (text == "recording started") {
            times.started = seconds;
            started = true;
        } else if (text == "pause") {
            times.paused = seconds;
        } else if (text == "resume") {
            times.resumed = seconds;
        } else if (text.startsWith("stopping: ")) {
            times.stopping = seconds;
            stopping = true;
        }
    }
    times.ok = started && stopping;
    return times;
}

// Receives what the program hands to the desktop's handler for files.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl& url) { opened << url; }
};

// Counts how often a widget was shown.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};

// The screen, saved as name in LUMADESK_SHOT_DIR when that is set.
void saveScreen(const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    paintedScreen().save(folder + "/" + name);
}

QRect rounded(const QRectF& r)
{
    return QRect(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
}

} // namespace

class TestVideoRecord : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;
    std::unique_ptr<FakeRecorder> m_recorder;
    UrlSink m_sink;
    QTemporaryDir m_videos;

    MainFrame* frame() const { return m_fixture->frame.get(); }
    IVideoRecordFrame* overlay() const { return frame()->m_pVideoRecordFrame; }
    IIToolButton* recordButton() const { return frame()->m_pCameraToolBar->button(12); }
    ITcpServer* server() const { return IFFmpegApi::instance()->controlServer(); }

    // Button 12 as the user clicks it; the overlay shows on the camera picture.
    void openOverlay()
    {
        m_fixture->click(3, 12);
        QVERIFY(overlay());
        QTRY_VERIFY(overlay()->isVisible());
        QVERIFY(!recordButton()->isEnabled());
    }

    // Start with the fake recorder playing the steps; true once it has been started.
    bool start(const QStringList& steps)
    {
        m_recorder->clearNotes();
        m_recorder->setScenario(steps);
        QTest::mouseClick(overlay()->startButton(), Qt::LeftButton);
        return QTest::qWaitFor([this] { return m_recorder->starts().size() == 1; }, 30000);
    }

    QByteArray commands(std::initializer_list<char> payloads)
    {
        QByteArray bytes;
        for (char c : payloads)
            bytes += commandFrame(c);
        return bytes;
    }

    // What the result box showed when it was answered.
    struct BoxAnswer
    {
        bool done = false;
        QString label;
        QString note;
        QString path;
    };
    enum BoxButton { OpenFile, OpenFolder, CloseBox };

    // Answers the result box from inside its modal run: notes what it shows, saves a screenshot
    // when named, and presses the button.
    void answerResultBox(BoxButton button, BoxAnswer* answer, const QString& shot = QString())
    {
        auto* timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [this, timer, button, answer, shot] {
            IVideoRecordMsgBox* box = overlay()->resultBox();
            if (QApplication::activeModalWidget() != box)
                return;
            timer->stop();
            timer->deleteLater();
            // The path as it reads, without the breaks it may take anywhere.
            answer->label = box->pathLabel()->text().remove(QChar(0x200B));
            answer->note = box->noteLabel()->isVisibleTo(box) ? box->noteLabel()->text() : QString();
            answer->path = box->path();
            if (!shot.isEmpty() && QTest::qWaitForWindowExposed(box))
                saveScreen(shot);
            IIToolButton* target = button == OpenFile ? box->openFileButton()
                                   : button == OpenFolder ? box->openFolderButton()
                                                          : box->closeButton();
            QTest::mouseClick(target, Qt::LeftButton);
            answer->done = true;
        });
        timer->start();
    }

    // The texts of the message boxes shown since the case began, each answered with OK.
    QStringList m_boxTexts;

    void answerMessageBoxes()
    {
        m_boxTexts.clear();
        auto* timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_boxTexts << box->text();
            if (m_boxTexts.size() == 1 && QTest::qWaitForWindowExposed(box))
                saveScreen("recording-not-saved.png");
            box->onOK();
        });
        timer->start();
    }

    void waitForClosed()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!overlay()->isVisible() && recordButton()->isEnabled(), 30000);
        QVERIFY(!overlay()->isWaitingForRecorder());
        QVERIFY(!overlay()->timePanel()->isVisible());
        QVERIFY(!recordButton()->isChecked());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_videos.isValid());
        QDesktopServices::setUrlHandler("file", &m_sink, "openUrl");
        IVideoRecordFrame::setStartTimeout(kLongStartTimeoutMs);
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        g_videoPath = m_videos.path() + "/";
        m_recorder.reset(new FakeRecorder);
        QVERIFY(m_recorder->isValid());
        QVERIFY(server());
        server()->setProgramPath(m_recorder->program());
    }

    void init()
    {
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        m_sink.opened.clear();
        answerMessageBoxes();
    }

    void cleanup()
    {
        // An answer a failed case left waiting goes.
        for (QTimer* timer : findChildren<QTimer*>())
            delete timer;
        // No recorder of one case lives on into the next.
        if (server())
            server()->releaseRecordProcess();
        if (overlay() && overlay()->isVisible())
            overlay()->showFrame(false);
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("file");
        m_fixture.reset();
    }

    // Button 12 opens the overlay on exactly the camera picture at 100 %, with "自动判断" checked
    // and the controls at the selection; Quit closes it and gives the button back; a second
    // click reuses the same overlay.
    void opensOnCameraPicture()
    {
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QCOMPARE(frame()->m_pBoard->currentScale(), 1.0);
        const QRect picture = rounded(frame()->m_pBoard->backgroundScreenRect());
        QCOMPARE(o->globalSelectRect(), picture);
        QVERIFY(o->sizePreset(5)->isChecked());
        for (int id : {0, 1, 2, 3, 4})
            QVERIFY(!o->sizePreset(id)->isChecked());
        QVERIFY(o->isEditable());
        QVERIFY(o->controlBar()->isVisible());
        QVERIFY(o->startButton()->isVisible());
        QVERIFY(o->selectRect().contains(o->startButton()->geometry().center()));
        QCOMPARE(o->controlBar()->y(), o->selectRect().bottom() - o->controlBar()->height() - 2);
        QVERIFY(!o->timePanel()->isVisible());
        QVERIFY(o->permissionBox() && !o->permissionBox()->isVisible());
        QCOMPARE(o->permissionBox()->parentWidget(), frame());
        saveScreen("overlay.png");

        QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        waitForClosed();
        openOverlay();
        QCOMPARE(overlay(), o);
        QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        waitForClosed();
    }

    void presets_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("full screen") << 0 << QSize();
        QTest::newRow("1024*768") << 1 << QSize(1024, 768);
        QTest::newRow("1080*720") << 2 << QSize(1080, 720);
        QTest::newRow("800*600") << 3 << QSize(800, 600);
        QTest::newRow("640*480") << 4 << QSize(640, 480);
    }

    // Each preset selects its size centred (full screen: the whole overlay) and alone is checked.
    void presets()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QTest::mouseClick(o->sizePreset(id), Qt::LeftButton);
        const QRect sel = o->selectRect();
        if (size.isValid()) {
            QCOMPARE(sel.size(), size);
            QVERIFY(qAbs(sel.center().x() - o->rect().center().x()) <= 1);
            QVERIFY(qAbs(sel.center().y() - o->rect().center().y()) <= 1);
        } else {
            QCOMPARE(sel, o->rect());
        }
        for (int other = 0; other <= 5; ++other)
            QCOMPARE(o->sizePreset(other)->isChecked(), other == id);
        QVERIFY(o->controlBar()->geometry().right() <= sel.right());
        QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        waitForClosed();
    }

    // Dragging the inside moves the selection; the controls hide while the button is down and
    // come back at the new place.
    void dragMovesSelection()
    {
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QTest::mouseClick(o->sizePreset(4), Qt::LeftButton);
        const QRect before = o->selectRect();
        const QPoint grip = before.topLeft() + QPoint(40, 40);
        QTest::mousePress(o, Qt::LeftButton, Qt::NoModifier, grip);
        QVERIFY(!o->controlBar()->isVisible());
        QVERIFY(!o->startButton()->isVisible());
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(-100, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(o, &move);
        QTest::mouseRelease(o, Qt::LeftButton, Qt::NoModifier, grip + QPoint(-100, 50));
        QCOMPARE(o->selectRect(), before.translated(-100, 50));
        QVERIFY(o->controlBar()->isVisible());
        QVERIFY(o->selectRect().contains(o->startButton()->geometry().center()));
        QCOMPARE(o->controlBar()->x(), o->selectRect().right() - o->controlBar()->width() - 2);

        // At the left edge the bar, right-aligned, would start left of x 2: it starts 2 pixels
        // inside the selection instead.
        const QPoint from = o->selectRect().topLeft() + QPoint(40, 40);
        const QPoint to = from - QPoint(o->selectRect().left(), 0);
        QTest::mousePress(o, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent toEdge(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(o, &toEdge);
        QTest::mouseRelease(o, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(o->selectRect().left(), 0);
        QVERIFY(o->selectRect().right() - o->controlBar()->width() <= 1);
        QCOMPARE(o->controlBar()->x(), 2);
        QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        waitForClosed();
    }

    // The bar of presets is solid whichever preset is checked: the buttons' gradients show no
    // picture or camera bar through them.
    void presetBarSolid_data() { presets_data(); }
    void presetBarSolid()
    {
        QFETCH(int, id);
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QTest::mouseClick(o->sizePreset(id), Qt::LeftButton);
        QVERIFY(o->sizePreset(id)->isChecked());
        // Drawn alone, with what it paints of its own (no parent behind it).
        QImage bar(o->controlBar()->size(), QImage::Format_ARGB32_Premultiplied);
        bar.fill(Qt::transparent);
        o->controlBar()->render(&bar, QPoint(), QRegion(), QWidget::DrawChildren);
        int clear = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                if (qAlpha(bar.pixel(x, y)) < 255)
                    ++clear;
        if (id == 0) {
            QApplication::processEvents();
            saveScreen("recording-bar-full-screen.png");
        }
        QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        waitForClosed();
        QCOMPARE(clear, 0);
    }

    // While it records, the brackets around a selection just below the title bar and beside the
    // side bar keep off every bar; beside the selection they still show.
    void bracketsKeepOffTheBars()
    {
        openOverlay();
        IVideoRecordFrame* o = overlay();
        const QRect free = frame()->barFreeArea();
        const QRect wanted(o->mapFromGlobal(free.topLeft()) + QPoint(30, 4), QSize(800, 500));
        const QRect shifted = wanted.translated(free.right() - o->mapToGlobal(wanted.topRight()).x() - 4, 0);
        o->setSelectRect(shifted);
        QCOMPARE(o->selectRect(), shifted);
        QVERIFY(start({"connect", "send 0", "send 2", "await 12", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(o->isRecording(), 90000);
        saveScreen("recording-brackets.png");
        QImage painted(o->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        o->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
        QStringList covered;
        for (QWidget* bar : frame()->shownBars()) {
            const QRect r = QRect(o->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size()).intersected(o->rect());
            int inked = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qAlpha(painted.pixel(x, y)) > 0)
                        ++inked;
            if (inked)
                covered << QString("%1: %2 pixels").arg(bar->metaObject()->className()).arg(inked);
        }
        const QPoint corner = shifted.topLeft() - QPoint(int(12 * g_scale), int(12 * g_scale));
        const int besideAlpha = qAlpha(painted.pixel(corner + QPoint(0, int(40 * g_scale))));
        QTest::mouseClick(o->stopButton(), Qt::LeftButton);
        waitForClosed();
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
        QVERIFY(besideAlpha > 0);
    }

    // The whole road with the fake recorder: the selection on its command line, waiting hidden,
    // code 2 brings the brackets (red, blue, green) and the ticking time panel, Halt and resume
    // and Stop send 2, 3 and 1, the result box names the file and opens that file only.
    void recordHaltStop()
    {
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QTest::mouseClick(o->sizePreset(3), Qt::LeftButton);
        const QRect region = o->globalSelectRect();
        QVERIFY(start({"connect", "send 0", "send 2", "await 12", "await 24", "await 36", "send 1;{file}", "exit"}));
        const QStringList args = m_recorder->starts().first();
        QCOMPARE(args.mid(1, 4), (QStringList{QString::number(region.x()), QString::number(region.y()),
                                              QString::number(region.width()), QString::number(region.height())}));
        QVERIFY(args.at(0).startsWith(m_videos.path() + "/"));

        QTRY_VERIFY_WITH_TIMEOUT(o->isRecording(), 90000);
        QVERIFY(o->isVisible());
        QVERIFY(!recordButton()->isEnabled());
        QVERIFY(o->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!o->isEditable());
        QVERIFY(!o->controlBar()->isVisible());
        QVERIFY(o->timePanel()->isVisible());
        QVERIFY(o->haltButton()->isVisible());
        QVERIFY(!o->resumeButton()->isVisible());
        const QColor first = o->outlineColor();
        // The running time moves no button.
        const QPoint haltAt = o->haltButton()->mapToGlobal(QPoint());
        const QPoint stopAt = o->stopButton()->mapToGlobal(QPoint());
        saveScreen("recording-at-start.png");
        QTRY_COMPARE_WITH_TIMEOUT(o->elapsedLabel()->text(), QString("00 : 00 : 01"), 5000);
        saveScreen("recording-ticking.png");
        QCOMPARE(o->haltButton()->mapToGlobal(QPoint()), haltAt);
        QCOMPARE(o->stopButton()->mapToGlobal(QPoint()), stopAt);
        const QColor second = o->outlineColor();
        QCOMPARE(second, QColor(first.green(), first.blue(), first.red()));
        QTRY_COMPARE_WITH_TIMEOUT(o->elapsedLabel()->text(), QString("00 : 00 : 02"), 5000);
        QCOMPARE(o->outlineColor(), QColor(second.green(), second.blue(), second.red()));
        saveScreen("recording.png");

        QTest::mouseClick(o->haltButton(), Qt::LeftButton);
        QVERIFY(o->isHalted());
        QVERIFY(o->resumeButton()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->received(), commands({'2'}), 10000);
        const QString halted = o->elapsedLabel()->text();
        QVERIFY2(EventWait::nothingWithin(kClockMovesMs, [&] { return o->elapsedLabel()->text() != halted; }),
                 "the time went on while halted");
        saveScreen("halted.png");
        QTest::mouseClick(o->resumeButton(), Qt::LeftButton);
        QVERIFY(o->haltButton()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->received(), commands({'2', '3'}), 10000);

        // The file the recorder announces exists once it is written.
        QFile(args.at(0)).open(QIODevice::WriteOnly);
        BoxAnswer answer;
        answerResultBox(OpenFile, &answer, "resultbox.png");
        QTest::mouseClick(o->stopButton(), Qt::LeftButton);
        QVERIFY(!o->isVisible());
        QVERIFY(!o->timePanel()->isVisible());
        QVERIFY(recordButton()->isEnabled());
        QCOMPARE(o->elapsedLabel()->text(), QString("00 : 00 : 00"));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->received(), commands({'2', '3', '1'}), 10000);

        QTRY_VERIFY_WITH_TIMEOUT(answer.done, 30000);
        QCOMPARE(answer.label, args.at(0));
        QTRY_VERIFY(!o->resultBox()->isVisible());
        QCOMPARE(m_sink.opened, QList<QUrl>{QUrl::fromLocalFile(args.at(0))});
    }

    // "Open directory" opens the video folder; "Close" opens nothing.
    void resultBoxButtons_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("open directory") << true;
        QTest::newRow("close") << false;
    }

    void resultBoxButtons()
    {
        QFETCH(bool, folder);
        openOverlay();
        QVERIFY(start({"connect", "send 0", "send 2", "await 12", "send 1;{file}", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(overlay()->isRecording(), 90000);
        BoxAnswer answer;
        answerResultBox(folder ? OpenFolder : CloseBox, &answer);
        QTest::mouseClick(overlay()->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done, 30000);
        QTRY_VERIFY(!overlay()->resultBox()->isVisible());
        if (folder)
            QCOMPARE(m_sink.opened, QList<QUrl>{QUrl::fromLocalFile(m_videos.path() + "/")});
        else
            QVERIFY(m_sink.opened.isEmpty());
    }

    // A file the program did not ask for brings no box.
    void foreignFileShowsNoBox()
    {
        ShowCounter counter;
        openOverlay();
        overlay()->resultBox()->installEventFilter(&counter);
        QVERIFY(start({"connect", "send 0", "send 2", "await 12", "send 1;/tmp/elsewhere.mp4", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(overlay()->isRecording(), 90000);
        QTest::mouseClick(overlay()->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->events().contains("exit"), 30000);
        QVERIFY(EventWait::nothingWithin(kLateBoxMs, [&] { return counter.shows > 0; }));
        overlay()->resultBox()->removeEventFilter(&counter);
    }

    // The recorder's failures while the overlay waits: each ends the waiting and gives button
    // 12 back and says why in a box; the silent recorder is given up after the time-out, and
    // ended.
    void startFailures_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("timeOut");
        // The reason the box gives.
        QTest::addColumn<QString>("reason");
        const QString silent = "The recorder ended with exit code 0 and gave no reason.";
        const QString timedOut = "The recorder did not report the start within 10 seconds.";
        QTest::newRow("never answers") << QStringList{"hang"} << true << timedOut;
        QTest::newRow("connects, never starts") << QStringList{"connect", "send 0", "hang"} << true << timedOut;
        QTest::newRow("answers 3") << QStringList{"connect", "send 0", "send 3", "hang"} << false
                                   << "The recorder gave no reason.";
        QTest::newRow("answers 3 with reason")
            << QStringList{"connect", "send 0", "send 3;cannot create the file: Not a directory", "hang"} << false
            << "A part of the path is a file, not a folder.";
        QTest::newRow("answers 4 while waiting") << QStringList{"connect", "send 0", "exit"} << false << silent;
        QTest::newRow("ends before it answers") << QStringList{"exit"} << false << silent;
        QTest::newRow("says why on stderr") << QStringList{"stderr no control link on port 9", "exit"} << false
                                            << "no control link on port 9";
    }

    void startFailures()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, timeOut);
        QFETCH(QString, reason);
        ITimeMsgBox::instance()->showTimedText(QString("-"), 10, kToastCentred);
        openOverlay();
        // The real time-out where it is measured; elsewhere the long one of a loaded machine.
        IVideoRecordFrame::setStartTimeout(timeOut ? IVideoRecordFrame::kStartTimeoutMs : kLongStartTimeoutMs);
        auto longAgain = qScopeGuard([] { IVideoRecordFrame::setStartTimeout(kLongStartTimeoutMs); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(start(steps));
        if (timeOut) {
            QVERIFY(!overlay()->isVisible());
            QVERIFY(overlay()->isWaitingForRecorder());
            QVERIFY(!recordButton()->isEnabled());
        }
        waitForClosed();
        if (timeOut) {
            QVERIFY2(clock.elapsed() >= IVideoRecordFrame::kStartTimeoutMs - 500, "gave up before the time-out");
            QTRY_VERIFY_WITH_TIMEOUT(!server()->isRecorderRunning(), 10000);
            QVERIFY(m_recorder->events().contains("terminated"));
        } else {
            QVERIFY2(clock.elapsed() < kLongStartTimeoutMs, "the answer did not end the waiting");
        }
        // One box with the reason, like every failure.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxTexts.size(), 1, 30000);
        QCOMPARE(m_boxTexts.first(), IFFmpegApi::notSavedText(IFFmpegApi::instance()->fileName(), reason));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_boxTexts.size(), 1);
        // A start confirmed only now changes nothing.
        emit IFFmpegApi::instance()->recordMessage(RecordingStarted);
        QVERIFY(!overlay()->isVisible());
        QVERIFY(recordButton()->isEnabled());
    }

    // A recording that ends without its file closes the overlay and says why in a box.
    void lostRecordings_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("reason");
        QTest::newRow("reason on the link")
            << QStringList{"connect", "send 0", "send 2", "sleep 300", "send 5;writing failed: No space left on device",
                           "exit"}
            << "The disk is full.";
        QTest::newRow("killed") << QStringList{"connect", "send 0", "send 2", "sleep 300", "crash"}
                                << "The recorder ended unexpectedly.";
    }

    void lostRecordings()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, reason);
        openOverlay();
        QVERIFY(start(steps));
        QTRY_VERIFY_WITH_TIMEOUT(m_boxTexts.size() == 1, 90000);
        QCOMPARE(m_boxTexts.first(), IFFmpegApi::notSavedText(IFFmpegApi::instance()->fileName(), reason));
        waitForClosed();
        // Told once: nothing queued behind the end brings a second box.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_boxTexts.size(), 1);
    }

    // A recording kept in part (its disk filled, or its recorder was killed and what it had
    // written plays) shows in the result box: the note says it is saved but not whole, with its
    // length and why the rest is missing; no message box comes.
    void keptRecordings_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("note");
        QTest::newRow("told by the recorder")
            << QStringList{"connect", "send 0", "send 2", "sleep 300",
                           "send 6;65400;writing failed: No space left on device;{file}", "exit"}
            << IFFmpegApi::keptText(65400, "The disk is full.");
        // 40 pictures at 20 fps.
        QTest::newRow("recorder killed")
            << QStringList{"connect", "send 0", "send 2", "partfrom {source}", "sleep 300", "crash"}
            << IFFmpegApi::keptText(2000, "The recorder ended unexpectedly.");
    }

    void keptRecordings()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, note);
        QTemporaryDir dir;
        const QString source = dir.filePath("unfinished.mp4");
        {
            UnfinishedVideo video(source, "mp4");
            QVERIFY(video.isValid());
            video.write(40);
            video.flush();
            video.abandon();
        }
        steps.replaceInStrings("{source}", source);
        openOverlay();
        BoxAnswer answer;
        answerResultBox(CloseBox, &answer, QString("recording-kept-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(start(steps));
        QTRY_VERIFY_WITH_TIMEOUT(answer.done, 90000);
        QCOMPARE(answer.note, note);
        QCOMPARE(answer.path, IFFmpegApi::instance()->fileName());
        QCOMPARE(answer.label, answer.path);
        waitForClosed();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(m_boxTexts.isEmpty(), qPrintable(m_boxTexts.join(" | ")));
        if (QTest::currentDataTag() == QByteArray("recorder killed"))
            QCOMPARE(probeVideo(answer.path).frames, 40);
    }

    // A camera change stops a running recording in order.
    void cameraChangeStops()
    {
        openOverlay();
        QVERIFY(start({"connect", "send 0", "send 2", "await 12", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(overlay()->isRecording(), 90000);
        frame()->ChangeCamera(g_currentCamera);
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->received(), commands({'1'}), 10000);
        waitForClosed();
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
    }

    // The permission box: hidden, the microphone texts first, the texts of the kind shown,
    // an unknown kind keeps them, and its button closes it.
    void permissionBox()
    {
        openOverlay();
        IMacosPermissionBox* box = overlay()->permissionBox();
        QVERIFY(!box->isVisible());
        QCOMPARE(box->message(), QString("The application requires microphone access to record the audio."));
        QCOMPARE(box->actionText(), QString("Microphone Preferences..."));
        bool closed = false;
        QTimer::singleShot(0, this, [box, &closed] {
            if (QTest::qWaitFor([box] { return QApplication::activeModalWidget() == box; }, 10000)) {
                QTest::mouseClick(box->actionButton(), Qt::LeftButton);
                closed = true;
            }
        });
        const int microphoneWidth = box->actionButton()->width();
        box->showPermission(IMacosPermissionBox::ScreenRecording);
        QVERIFY(closed);
        QVERIFY(!box->isVisible());
        QCOMPARE(box->message(), QString("The application requires Screen Recording access to record the video."));
        QCOMPARE(box->actionText(), QString("Screen Recording Preferences..."));
        QVERIFY(box->actionButton()->width() > microphoneWidth);
        box->applyKind(5);
        QCOMPARE(box->actionText(), QString("Screen Recording Preferences..."));
        QTest::mouseClick(overlay()->quitButton(), Qt::LeftButton);
        waitForClosed();
    }

    // In the time-lapse mode the bar above Snap (its interval chooser open) and a running
    // series' countdown, windows of their own, step aside while the region is open: nothing
    // covers the presets, Quit and Start, or the recording's time panel, and the series counts
    // on. They come back where they were when the region closes (Quit, or the recording's end).
    void timelapseBarStepsAside_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("series");  // a series runs; else the interval chooser is open
        QTest::addColumn<bool>("record");  // the region records; else Quit closes it
        QTest::newRow("English, chooser, quit") << "1033" << false << false;
        QTest::newRow("German, series, recorded") << "1031" << true << true;
    }
    void timelapseBarStepsAside()
    {
        QFETCH(QString, language);
        QFETCH(bool, series);
        QFETCH(bool, record);
        ITimelapseFrame* bar = frame()->m_pTimelapseFrame;
        // The overlay is made anew in the row's language, and again in the source texts after.
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        delete frame()->m_pVideoRecordFrame;
        frame()->m_pVideoRecordFrame = nullptr;
        const auto restore = qScopeGuard([&] {
            if (bar->isTimelapseRunning())
                frame()->slTimelapseOperate(OperateStop);
            frame()->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
            QCoreApplication::removeTranslator(&translator);
            if (overlay() && !overlay()->isActive()) {
                delete frame()->m_pVideoRecordFrame;
                frame()->m_pVideoRecordFrame = nullptr;
            }
        });
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureTimelapse);
        m_fixture->click(3, CameraButton::Snap);
        QTRY_VERIFY(bar->isVisible());
        QWidget* above = nullptr;
        if (series) {
            QTest::mouseClick(bar->startButton(), Qt::LeftButton);
            QTRY_VERIFY(bar->isTimelapseRunning());
            above = bar->countdown();
        } else {
            QTest::mouseClick(bar->intervalButton(), Qt::LeftButton);
            above = bar->intervalChooser();
        }
        QTRY_VERIFY(above->isVisible());
        const QRect barPlace = bar->geometry();
        const QRect abovePlace = above->geometry();

        openOverlay();
        IVideoRecordFrame* o = overlay();
        QCoreApplication::processEvents();
        QStringList covered;
        // What the pointer finds at the middle of each control is the control.
        const auto checkReached = [&](const QList<QWidget*>& controls) {
            QCoreApplication::processEvents();
            for (QWidget* control : controls) {
                QWidget* hit = QApplication::widgetAt(control->mapToGlobal(control->rect().center()));
                if (hit != control && !control->isAncestorOf(hit))
                    covered << QString("%1 \"%2\" under %3")
                                   .arg(control->metaObject()->className(), control->toolTip(),
                                        hit ? hit->metaObject()->className() : "nothing");
            }
        };
        QList<QWidget*> choosing{o->startButton(), o->quitButton()};
        for (int id = 0; id <= 5; ++id)
            choosing << o->sizePreset(id);
        checkReached(choosing);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QString shotName = QString("%1x%2-%3.png").arg(screen.width()).arg(screen.height()).arg(language);
        saveScreen("recording-region-timelapse-" + shotName);
        bool hidden = !bar->isVisible() && !above->isVisible();
        if (series) {
            const int counted = bar->countdown()->pictureCount();
            QTRY_VERIFY_WITH_TIMEOUT(bar->countdown()->pictureCount() > counted, 30000);
        }
        if (record) {
            QVERIFY(start({"connect", "send 0", "send 2", "await 12", "exit"}));
            QTRY_VERIFY_WITH_TIMEOUT(o->isRecording(), 90000);
            hidden = hidden && !bar->isVisible() && !above->isVisible();
            checkReached({o->haltButton(), o->stopButton(), o->elapsedLabel()});
            saveScreen("recording-timelapse-" + shotName);
            QTest::mouseClick(o->stopButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        }
        waitForClosed();
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
        QVERIFY(hidden);
        QVERIFY(bar->isVisible());
        QVERIFY(above->isVisible());
        QCOMPARE(bar->geometry(), barPlace);
        QCOMPARE(above->geometry(), abovePlace);
        QCOMPARE(bar->isTimelapseRunning(), series);
    }

    // The timed-capture bar above Photo-mode steps aside as well while the region is open: the
    // run goes on counting, and the bar comes back where it was.
    void timedBarStepsAside()
    {
        ITimerCaptureFrame* dialog = frame()->m_pTimerCaptureFrame;
        QVERIFY(dialog);
        ITimerCaptureControlFrame* bar = dialog->progressBar();
        const auto restore = qScopeGuard([&] {
            dialog->stopCapture();
            frame()->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
        });
        frame()->m_pCaptureModeFrame->setCaptureMode(CaptureTiming);
        bool answered = false;
        auto* poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            if (QApplication::activeModalWidget() != dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            QTest::keyClicks(dialog->intervalField(), "1");
            QTest::keyClicks(dialog->pagesField(), "99");
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            answered = true;
        });
        poll->start();
        m_fixture->click(3, CameraButton::Snap);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QTRY_VERIFY(bar->isVisible());
        const QRect barPlace = bar->geometry();
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QCoreApplication::processEvents();
        QStringList covered;
        QList<QWidget*> controls{o->startButton(), o->quitButton()};
        for (int id = 0; id <= 5; ++id)
            controls << o->sizePreset(id);
        // The bar lies over none of them (a notice of the case before may still fade there).
        for (QWidget* control : controls) {
            QWidget* hit = QApplication::widgetAt(control->mapToGlobal(control->rect().center()));
            if (hit && (hit == bar || bar->isAncestorOf(hit)))
                covered << QString("%1 \"%2\"").arg(control->metaObject()->className(), control->toolTip());
        }
        saveScreen("recording-region-timed.png");
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
        QVERIFY(!bar->isVisible());
        QVERIFY(dialog->isRunning());
        // The run goes on while its bar is aside.
        const int counted = bar->count();
        QTRY_VERIFY_WITH_TIMEOUT(bar->count() > counted, 30000);
        QTest::mouseClick(o->quitButton(), Qt::LeftButton);
        waitForClosed();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry(), barPlace);
        QCOMPARE(bar->countText(), QString("%1 / 99").arg(bar->count()));
    }

    // With the real recorder: a 3 s recording of the chosen region is a playable H.264 file of
    // that region's size (made even), announced in the result box; a 1 s halt within 3 s leaves
    // about 2 s.
    void realKinoscribe_data()
    {
        QTest::addColumn<bool>("halt");
        QTest::addColumn<double>("expected");
        QTest::newRow("3 s") << false << 3.0;
        QTest::newRow("3 s with 1 s halted") << true << 2.0;
    }

    void realKinoscribe()
    {
        QFETCH(bool, halt);
        QFETCH(double, expected);
        const QString program = qEnvironmentVariable("LUMADESK_BIN_DIR") + "/Kinoscribe/Kinoscribe";
        if (!QFileInfo(program).isExecutable())
            QSKIP(qPrintable("the recorder is not built: " + program + " is missing"));
        server()->setProgramPath(program);
        qputenv("KINOSCRIBE_LOG", "1");
        auto noLog = qScopeGuard([] { qunsetenv("KINOSCRIBE_LOG"); });
        openOverlay();
        IVideoRecordFrame* o = overlay();
        QTest::mouseClick(o->sizePreset(4), Qt::LeftButton);
        // An odd size, chosen by dragging the bottom-right handle.
        const QPoint handle = o->bottomRightRect().center();
        QTest::mousePress(o, Qt::LeftButton, Qt::NoModifier, handle);
        QMouseEvent move(QEvent::MouseMove, handle + QPoint(-41, -27), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(o, &move);
        QTest::mouseRelease(o, Qt::LeftButton, Qt::NoModifier, handle + QPoint(-41, -27));
        const QRect region = o->globalSelectRect();
        QCOMPARE(region.size(), QSize(640 - 41, 480 - 27));

        QTest::mouseClick(o->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(o->isRecording(), 90000);
        // The file's length is measured against this process's clock: the elapsed label ticks
        // late when the machine is busy.
        QElapsedTimer recording;
        recording.start();
        qint64 haltedMs = 0;
        if (halt) {
            QTRY_COMPARE_WITH_TIMEOUT(o->elapsedLabel()->text(), QString("00 : 00 : 01"), 10000);
            QTest::mouseClick(o->haltButton(), Qt::LeftButton);
            QElapsedTimer halted;
            halted.start();
            QTRY_VERIFY_WITH_TIMEOUT(halted.elapsed() >= 1000, 5000);
            QTest::mouseClick(o->resumeButton(), Qt::LeftButton);
            haltedMs = halted.elapsed();
        }
        const QString last = halt ? "00 : 00 : 02" : "00 : 00 : 03";
        QTRY_COMPARE_WITH_TIMEOUT(o->elapsedLabel()->text(), last, 10000);
        BoxAnswer answer;
        answerResultBox(CloseBox, &answer, halt ? QString() : QString("kinoscribe-result.png"));
        const double totalSeconds = recording.elapsed() / 1000.0;
        QTest::mouseClick(o->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done, 60000);
        const QString file = answer.path;
        QCOMPARE(answer.label, file);
        QCOMPARE(file, IFFmpegApi::instance()->fileName());
        QTRY_VERIFY(!o->resultBox()->isVisible());
        server()->setProgramPath(m_recorder->program());

        const ProbedVideo video = probeVideo(file);
        QVERIFY2(video.ok, qPrintable(file));
        QCOMPARE(video.codec, QString("h264"));
        QCOMPARE(QSize(video.width, video.height), QSize(region.width() & ~1, region.height() & ~1));
        QVERIFY(video.frames > 0);
        bool ok = false;
        const double seconds =
            runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file}, &ok)
                .trimmed()
                .toDouble();
        QVERIFY(ok);
        // At least the expected length; and, on the recorder's own clock (the commands reach it
        // late on a busy machine), as long as it recorded less the span it stood halted.
        const RecorderTimes times = recorderTimes(file + ".log");
        QVERIFY2(times.ok, qPrintable(file + ".log"));
        const double haltedThere = halt ? times.resumed - times.paused : 0.0;
        const double recordedThere = times.stopping - times.started - haltedThere;
        const QString seen = QString("file %1 s; here: recording %2 s, halted %3 s; recorder: recording %4 s, halted %5 s")
                                 .arg(seconds).arg(totalSeconds).arg(haltedMs / 1000.0)
                                 .arg(times.stopping - times.started).arg(haltedThere);
        QVERIFY2(seconds > expected - 0.4, qPrintable(seen));
        QVERIFY2(qAbs(seconds - recordedThere) < 0.5, qPrintable(seen));
        if (halt)
            QVERIFY2(haltedThere > 0.5, qPrintable(seen));
    }

    // The orderly close: the recorder asked to stop reports its file, and no box comes up.
    void orderlyCloseShowsNoBox()
    {
        ShowCounter counter;
        openOverlay();
        overlay()->resultBox()->installEventFilter(&counter);
        QVERIFY(start({"connect", "send 0", "send 2", "await 12", "send 1;{file}", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(overlay()->isRecording(), 90000);
        QFile(m_recorder->starts().first().at(0)).open(QIODevice::WriteOnly);
        frame()->close();
        QCOMPARE(m_recorder->received(), commands({'1'}));
        QVERIFY(EventWait::nothingWithin(kLateBoxMs, [&] { return counter.shows > 0; }));
        overlay()->resultBox()->removeEventFilter(&counter);
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    useScreenUiScale();
    TestVideoRecord test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videorecord.moc"
