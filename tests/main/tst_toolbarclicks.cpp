// The main window's routing of tool-bar clicks: every id through the real bar and its effect,
// the pop-up switching rule, Board and Home, the camera bar's re-layout and the zoom toast.
#include <memory>
#include <vector>

#include <QCursor>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "barsfixture.h"
#include "board/iboard.h"
#include "board/islide.h"
#include "board/model/iboardstate.h"
#include "board/model/kt_iboard_enum.h"
#include "customui/icaptureframe.h"
#include "customui/iimglist.h"
#include "customui/iimglistwidget.h"
#include "customui/imageview.h"
#include "customui/itimemsgbox.h"
#include "customui/ivideorecordframe.h"
#include "customui/uiscale.h"
#include "eventwait.h"
#include "icamera.h"
#include "service/settingsvalues.h"

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The board's stroke across the middle of the picture, drawn with the mouse.
void drawStroke(IBoard* board)
{
    const QRectF shown = board->backgroundItem()->boundingRect();
    QWidget* viewport = board->viewport();
    QVector<QPoint> points;
    for (qreal x = shown.width() * 0.3; x <= shown.width() * 0.6; x += 20)
        points << board->mapFromScene(QPointF(x, shown.height() / 2));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, points.first());
    for (const QPoint& p : qAsConst(points)) {
        QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, points.last());
}

// Whether a span of the time passes with no frame reaching the board. Frames already on their
// way still come first, which on a loaded machine can take a while.
bool noFramesFor(int msec)
{
    return QTest::qWaitFor(
        [msec] {
            QSignalSpy frames(ICamera::instance(), &ICamera::sgCameraFrame);
            return EventWait::nothingWithin(msec, [&] { return !frames.isEmpty(); });
        },
        60000);
}

} // namespace

// One window for every case, as a user clicks one button after another; each case starts from
// the camera view: right bar shown, Move checked, nothing frozen, no pop-up, the view fitted.
class TestToolBarClicks : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
    }

    void init()
    {
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        QTRY_VERIFY_WITH_TIMEOUT(frame->isEnabled(), 60000);
        frame->setWindowState(Qt::WindowMaximized);
        if (frame->m_boardMode)
            f.click(2, 9);
        if (f.button(3, 6)->isChecked())
            f.click(3, 6);
        if (f.button(3, 9)->isChecked())
            f.click(3, 9);
        IBoardService::instance()->clearPathsAndTexts();
        frame->m_pBoard->resetView();
        QVERIFY(frame->m_pRightToolBar->isVisible());
        QVERIFY(f.button(2, 0)->isChecked());
        QCOMPARE(frame->m_pBoard->currentModeType(), KT_IBOARD_ENUM::ModeSelector);
    }

    void cleanup() { m_fixture->frame->removeStandIns(); }

    void cleanupTestCase() { m_fixture.reset(); }

    void clickEveryId_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("effect");
        const QList<std::tuple<int, int, const char*>> rows = {
            {1, 0, "board mode"}, {1, 1, "pop-up"},  {1, 2, "zoom in"},   {1, 3, "zoom out"},
            {1, 4, "rotate"},     {1, 5, "fit"},     {2, 0, "move"},      {2, 1, "pencil"},
            {2, 2, "pop-up"},     {2, 3, "pop-up"},  {2, 4, "pop-up"},    {2, 5, "text"},
            {2, 6, "pop-up"},     {2, 7, "eraser"},  {2, 8, "clear"},     {2, 9, "home"},
            {2, 10, "nothing"},   {3, 0, "pop-up"},  {3, 1, "nothing"},   {3, 2, "pop-up"},
            {3, 3, "zoom in"},    {3, 4, "zoom out"}, {3, 5, "rotate"},   {3, 6, "freeze"},
            {3, 7, "pop-up"},     {3, 8, "fit"},     {3, 9, "auto edge"}, {3, 10, "snap"},
            {3, 11, "pop-up"},    {3, 12, "nothing"}, {3, 13, "pop-up"},  {3, 14, "nothing"},
            {3, 15, "pop-up"},    {3, 16, "pop-up"}, {3, 17, "pop-up"},
        };
        for (const auto& row : rows) {
            const QString name = QString("%1/%2 %3").arg(std::get<0>(row)).arg(std::get<1>(row)).arg(std::get<2>(row));
            QTest::newRow(qPrintable(name)) << std::get<0>(row) << std::get<1>(row) << QString(std::get<2>(row));
        }
    }

    // One click on each id through its bar, and what it does.
    void clickEveryId()
    {
        QFETCH(int, bar);
        QFETCH(int, id);
        QFETCH(QString, effect);
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        IBoard* board = frame->m_pBoard;
        // A stand-in for the pop-up of this button, and an open one of another button that the
        // click must close.
        StandInPopup* own = f.frame->addStandIn(bar, id, true);
        StandInPopup* other = f.frame->addStandIn(bar == 3 ? 2 : 3, 99, true);
        other->showFrame(true);
        if (bar == 2)
            f.click(1, 0); // the board bar shows in board mode only
        other->showFrame(true);
        QSignalSpy reports(bar == 1   ? static_cast<IToolBarBase*>(frame->m_pRightToolBar)
                           : bar == 2 ? static_cast<IToolBarBase*>(frame->m_pBoardToolBar)
                                      : static_cast<IToolBarBase*>(frame->m_pCameraToolBar),
                           &IToolBarBase::sgButtonClick);
        const qreal scale = board->currentScale();

        if (effect == "move" || effect == "home")
            f.click(2, 1); // another tool first
        if (effect == "fit") {
            board->zoomView(2);
            board->rotateView(90);
        }
        if (effect == "clear") {
            f.click(2, 1);
            drawStroke(board);
            QVERIFY(!board->currentSlide()->elements().isEmpty());
        }
        reports.clear();
        f.click(bar, id);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().at(1), QVariant(id));
        QCOMPARE(own->isVisible(), effect == "pop-up" || effect == "eraser");
        QVERIFY(!other->isVisible());

        const KT_IBOARD_ENUM::ModeType mode = board->currentModeType();
        if (effect == "board mode") {
            QVERIFY(frame->m_boardMode);
            QVERIFY(frame->m_pBoardToolBar->isVisible());
            QVERIFY(!frame->m_pRightToolBar->isVisible());
        } else if (effect == "zoom in") {
            QVERIFY(qFuzzyCompare(board->currentScale(), scale * 1.1));
        } else if (effect == "zoom out") {
            QVERIFY(qFuzzyCompare(board->currentScale(), scale * 0.9));
        } else if (effect == "rotate") {
            QCOMPARE(board->rotationAngle(), 90);
        } else if (effect == "fit") {
            QCOMPARE(board->rotationAngle(), 0);
            QVERIFY(board->transform().isIdentity());
        } else if (effect == "move") {
            QCOMPARE(mode, KT_IBOARD_ENUM::ModeSelector);
        } else if (effect == "pencil") {
            QCOMPARE(mode, KT_IBOARD_ENUM::ModePencil);
            QCOMPARE(board->boardState()->inkColor().rgb(), g_pencilColor.rgb());
            QCOMPARE(board->boardState()->inkThickness(), double(g_pencilThickness));
            QCOMPARE(board->boardState()->inkOpacity(), g_pencilTransparent);
        } else if (effect == "text") {
            QCOMPARE(mode, KT_IBOARD_ENUM::ModeText);
        } else if (effect == "eraser") {
            QCOMPARE(mode, KT_IBOARD_ENUM::ModeEraser);
            QVERIFY(own->isVisible());
            // A second click keeps the tool and closes its size pop-up.
            f.click(bar, id);
            QCOMPARE(board->currentModeType(), KT_IBOARD_ENUM::ModeEraser);
            QVERIFY(!own->isVisible());
        } else if (effect == "clear") {
            QVERIFY(board->currentSlide()->elements().isEmpty());
        } else if (effect == "home") {
            QVERIFY(!frame->m_boardMode);
            QVERIFY(frame->m_pRightToolBar->isVisible());
            QVERIFY(!frame->m_pBoardToolBar->isVisible());
            QVERIFY(frame->m_pBoardToolBar->button(0)->isChecked());
            QVERIFY(!frame->m_pBoardToolBar->button(1)->isChecked());
            QCOMPARE(mode, KT_IBOARD_ENUM::ModeSelector);
        } else if (effect == "freeze") {
            QVERIFY(f.button(3, 6)->isChecked());
            QVERIFY(noFramesFor(600));
            // Every frame from the click on counts: a loaded machine may deliver one only now and then.
            QSignalSpy frames(ICamera::instance(), &ICamera::sgCameraFrame);
            f.click(bar, id);
            QVERIFY(!f.button(3, 6)->isChecked());
            QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 60000);
        } else if (effect == "auto edge") {
            QVERIFY(frame->m_autoEdge);
            // The camera thread now looks for the page on the desk in every frame.
            QTRY_COMPARE_WITH_TIMEOUT(ICamera::instance()->getDocumentOutline().corners.size(), 4, 30000);
            f.click(bar, id);
            QVERIFY(!frame->m_autoEdge);
        } else if (effect == "snap") {
            QDir photos(f.dir.filePath("photo"));
            QTRY_COMPARE_WITH_TIMEOUT(photos.entryList(QDir::Files).size(), 1, 30000);
        }
        // Nothing else changed the view.
        if (effect != "zoom in" && effect != "zoom out" && effect != "fit")
            QVERIFY(qFuzzyCompare(board->currentScale(), scale));
    }

    // Receivers of the camera's frames come and go while the camera runs, as spies do in the cases
    // above; whichever of Qt's lock slots they land on, leaving must not hang, and the frames
    // still flow to those that stay.
    void receiversLeaveWhileFramesFlow()
    {
        ICamera* camera = ICamera::instance();
        QSignalSpy stays(camera, &ICamera::sgCameraFrame);
        for (int round = 0; round < 3; ++round) {
            std::vector<std::unique_ptr<QObject>> receivers;
            for (int i = 0; i < 300; ++i) {
                receivers.emplace_back(new QObject);
                connect(camera, &ICamera::sgCameraFrame, receivers.back().get(), [] {});
                connect(camera, &ICamera::sgLiveFrame, receivers.back().get(), [] {});
            }
            receivers.clear();
            const int before = stays.count();
            QTRY_VERIFY_WITH_TIMEOUT(stays.count() > before, 60000);
        }
    }

    // At most one switched pop-up is open; its own button closes it again; the windows the rule
    // never hides stay open.
    void switchingRule()
    {
        BarsFixture& f = *m_fixture;
        StandInPopup* resolution = f.frame->addStandIn(3, 2, true);
        StandInPopup* focus = f.frame->addStandIn(3, 0, true);
        StandInPopup* magnifier = f.frame->addStandIn(1, 1, false);

        f.click(3, 2);
        QVERIFY(resolution->isVisible());
        f.click(3, 2);
        QVERIFY(!resolution->isVisible());

        f.click(3, 2);
        f.click(3, 0);
        QVERIFY(!resolution->isVisible());
        QVERIFY(focus->isVisible());

        // The magnifier opens and closes the open pop-up; a click elsewhere leaves it open.
        f.click(1, 1);
        QVERIFY(magnifier->isVisible());
        QVERIFY(!focus->isVisible());
        f.click(3, 2);
        QVERIFY(resolution->isVisible());
        QVERIFY(magnifier->isVisible());

        // A command closes the open pop-up before it acts, and so does a press on the board.
        const qreal scale = f.frame->m_pBoard->currentScale();
        f.click(1, 2);
        QVERIFY(!resolution->isVisible());
        QVERIFY(f.frame->m_pBoard->currentScale() > scale);
        f.click(3, 0);
        emit f.frame->m_pBoard->sgClickOnBoard();
        QVERIFY(!focus->isVisible());
        QVERIFY(magnifier->isVisible());
        f.click(1, 1);
        QVERIFY(!magnifier->isVisible());

        // A pop-up that is gone is left out.
        f.click(3, 0);
        delete focus;
        f.click(3, 0);
        f.click(3, 2);
        QVERIFY(resolution->isVisible());
        f.frame->slHideSecondWidget();
        QVERIFY(!resolution->isVisible());
    }

    // Board and Home swap the side bars in one place; the board bar's tool goes back to Move;
    // the board's full screen hides the bar that shows.
    void boardAndHome()
    {
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        const QRect rightPlace = frame->m_pRightToolBar->geometry();
        f.click(1, 0);
        QTRY_COMPARE(frame->m_pBoardToolBar->geometry().topRight(), rightPlace.topRight());
        QCOMPARE(frame->m_pBoardToolBar->width(), rightPlace.width());

        emit frame->m_pBoard->sgIsFullScreen(true);
        QVERIFY(!frame->m_pBoardToolBar->isVisible());
        QVERIFY(!frame->m_pRightToolBar->isVisible());
        QVERIFY(!frame->m_pCameraToolBar->isVisible());
        emit frame->m_pBoard->sgIsFullScreen(false);
        QVERIFY(frame->m_pBoardToolBar->isVisible());
        QVERIFY(!frame->m_pRightToolBar->isVisible());
        QVERIFY(frame->m_pCameraToolBar->isVisible());

        f.click(2, 6);
        QVERIFY(frame->m_pBoardToolBar->button(6)->isChecked());
        f.click(2, 9);
        QVERIFY(frame->m_pRightToolBar->isVisible());
        QVERIFY(!frame->m_pBoardToolBar->isVisible());
        QVERIFY(frame->m_pBoardToolBar->button(0)->isChecked());
        QVERIFY(!frame->m_pBoardToolBar->button(6)->isChecked());
        f.click(1, 0);
        QVERIFY(frame->m_pBoardToolBar->button(0)->isChecked());
    }

    // Checks set by program reach no slot: a camera change unchecks Freeze and Automatic
    // edging on the bar and turns the window's edging off itself; the board service's check
    // of Move leaves the tool to the service.
    void programmaticChecksEmitNothing()
    {
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        f.click(3, 9);
        QVERIFY(frame->m_autoEdge);
        QSignalSpy camera(frame->m_pCameraToolBar, &IToolBarBase::sgButtonClick);
        QSignalSpy boardBar(frame->m_pBoardToolBar, &IToolBarBase::sgButtonClick);
        frame->m_pCameraToolBar->setButtonChecked(6, true);
        frame->ChangeCamera(ICamera::instance()->cameraList().at(0));
        QVERIFY(!f.button(3, 6)->isChecked());
        QVERIFY(!f.button(3, 9)->isChecked());
        QVERIFY(!frame->m_autoEdge);
        QTRY_VERIFY_WITH_TIMEOUT(frame->isEnabled(), 60000);

        f.click(1, 0);
        boardBar.clear();
        f.click(2, 5);
        QCOMPARE(frame->m_pBoard->currentModeType(), KT_IBOARD_ENUM::ModeText);
        // A press outside the board area ends text editing: Move is checked again.
        IBoardService::instance()->handleGlobalPress(QPoint(-5000, -5000));
        QCOMPARE(frame->m_pBoard->currentModeType(), KT_IBOARD_ENUM::ModeSelector);
        QVERIFY(f.button(2, 0)->isChecked());
        QVERIFY(!f.button(2, 5)->isChecked());
        QCOMPARE(boardBar.count(), 1);
        QCOMPARE(camera.count(), 0);
    }

    // Exactly maximised lays the camera bar out anew; maximised with another state does not.
    void maximiseRelaysTheCameraBar()
    {
        BarsFixture& f = *m_fixture;
        int hides = 0;
        struct Counter : QObject
        {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Hide)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &hides;
        f.frame->m_pCameraToolBar->installEventFilter(&counter);
        f.frame->setWindowState(Qt::WindowNoState);
        QCOMPARE(hides, 0);
        f.frame->setWindowState(Qt::WindowMaximized);
        QCOMPARE(hides, 1);
        QVERIFY(f.frame->m_pCameraToolBar->isVisible());
        f.frame->setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
        QCOMPARE(hides, 1);
        f.frame->m_pCameraToolBar->removeEventFilter(&counter);
        f.frame->setWindowState(Qt::WindowMaximized);
    }

    // The zoom percentage is the board's own toast, a window centred across the top of the room
    // the bars leave, clear of the picture's middle, that fades out after a second.
    void zoomToast()
    {
        BarsFixture& f = *m_fixture;
        auto* toast = f.frame->m_pBoard->findChild<ITimeMsgBox*>("boardZoomToast");
        QVERIFY(toast);
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 15000); // the first fit's toast
        f.click(1, 2);
        QVERIFY(toast->isVisible());
        QVERIFY(toast->isWindow());
        QVERIFY(toast != ITimeMsgBox::instance());
        const QSizeF display = g_boardViewSize;
        const QSizeF source(g_cameraResolution);
        const qreal s = f.frame->m_pBoard->currentScale();
        const int percent = int((s * display.width() / source.width() + s * display.height() / source.height()) * 0.5 * 100);
        QCOMPARE(toast->text(), QString("%1%").arg(percent));
        const QRect free = f.frame->barFreeArea();
        const QRect at = toast->geometry();
        QVERIFY2(free.contains(at), qPrintable(rectText(at) + " in " + rectText(free)));
        QVERIFY(qAbs(at.center().x() - free.center().x()) <= 1);
        QCOMPARE(at.top(), free.top() + int(16 * g_scale));
        QTRY_VERIFY_WITH_TIMEOUT(toast->windowOpacity() < 0.9, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 15000);
    }

    // Partial capture and the recording region zoom the picture to 100 % under their frames:
    // that shows no toast, and a zoom toast still on the screen from just before goes; no toast
    // stands over their buttons.
    void zoomToastLeavesTheOverlaysFree_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::newRow("recording region") << "recording";
        QTest::newRow("partial capture") << "partial";
        // A stored selection whose Back and Select stand in the middle of the screen.
        QTest::newRow("partial capture, selection in the middle") << "partial middle";
    }

    void zoomToastLeavesTheOverlaysFree()
    {
        QFETCH(QString, overlay);
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        auto* toast = frame->m_pBoard->findChild<ITimeMsgBox*>("boardZoomToast");
        QVERIFY(toast);
        const QRect storedSelection = g_freeCaptureRect;
        const auto restore = qScopeGuard([&] {
            g_freeCaptureRect = storedSelection;
            frame->m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
        });
        // Opens the overlay as the user does; its frame widget.
        const auto open = [&]() -> QWidget* {
            if (overlay == "recording") {
                f.click(3, 12);
                return frame->m_pVideoRecordFrame;
            }
            frame->m_pCaptureModeFrame->setCaptureMode(CapturePartialScreen);
            f.click(3, 10);
            return frame->m_pCaptureFrame;
        };
        const auto close = [&](QWidget* shown) {
            if (overlay == "recording")
                frame->m_pVideoRecordFrame->showFrame(false);
            else
                frame->m_pCaptureFrame->showFrame(false);
            QTRY_VERIFY(!shown->isVisible());
        };
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 15000);

        // Opened with no zoom asked for: no toast comes.
        QWidget* shown = open();
        QVERIFY(shown && shown->isVisible());
        QVERIFY(!toast->isVisible());
        if (overlay == "partial middle") {
            // The selection's lower right corner a little right of and below the screen's middle,
            // in the selector's coordinates.
            const QPoint middle =
                shown->mapFromGlobal(QGuiApplication::screenAt(QCursor::pos())->availableGeometry().center());
            g_freeCaptureRect = QRect(middle - QPoint(230, 230), middle + QPoint(20, 20));
            close(shown);
            shown = open();
            QVERIFY(!toast->isVisible());
            const QRect bar(static_cast<ICaptureFrame*>(shown)->toolBar()->mapToGlobal(QPoint(0, 0)),
                            static_cast<ICaptureFrame*>(shown)->toolBar()->size());
            QVERIFY2(bar.contains(QGuiApplication::screenAt(QCursor::pos())->availableGeometry().center()),
                     qPrintable(rectText(bar)));
        }
        close(shown);

        // Zoomed just before: that percentage goes with the zoom to 100 %; no toast stands over a
        // button of the overlay.
        f.click(1, 2);
        QVERIFY(toast->isVisible());
        shown = open();
        QVERIFY(shown->isVisible());
        QList<QRect> buttons;
        for (IIToolButton* button : shown->findChildren<IIToolButton*>())
            if (button->isVisible())
                buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY(buttons.size() >= 2);
        for (ITimeMsgBox* shownToast : {toast, ITimeMsgBox::instance()})
            for (const QRect& r : qAsConst(buttons))
                QVERIFY2(!shownToast->isVisible() || !shownToast->geometry().intersects(r),
                         qPrintable(shownToast->text() + " at " + rectText(shownToast->geometry()) + " over "
                                    + rectText(r)));
        QVERIFY(!toast->isVisible());
        close(shown);
    }

    // With the split-screen view open the zoom toast stands beside it, not over its close button.
    void zoomToastBesideTheSplitView()
    {
        BarsFixture& f = *m_fixture;
        MainFrame* frame = f.frame.get();
        auto* toast = frame->m_pBoard->findChild<ITimeMsgBox*>("boardZoomToast");
        QVERIFY(toast);
        // A marked picture in the gallery for the view to show.
        if (frame->m_pImgListWidget->selectedFiles(false).isEmpty()) {
            f.click(3, 10);
            QTRY_VERIFY_WITH_TIMEOUT(!frame->m_pImgListWidget->selectedFiles(false).isEmpty(), 30000);
        }
        frame->m_pImgListWidget->imageList()->setAllSelected(true);
        // What Split screen does (the cases before gave its button a stand-in).
        frame->m_pImageView->showFrame(true);
        QTRY_VERIFY(frame->m_pImageView->isVisible());
        f.click(1, 2);
        QVERIFY(toast->isVisible());
        const QRect view(frame->m_pImageView->mapToGlobal(QPoint(0, 0)), frame->m_pImageView->size());
        QVERIFY2(!toast->geometry().intersects(view), qPrintable(rectText(toast->geometry()) + " over " + rectText(view)));
        QVERIFY(frame->barFreeArea().contains(toast->geometry()));
        frame->m_pImageView->showFrame(false);
        QTRY_VERIFY(!frame->m_pImageView->isVisible());
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestToolBarClicks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolbarclicks.moc"
