#include <xcb/xcb.h>

#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <QtTest>

#include <QTemporaryDir>

#include "eventwait.h"
#include "iapplication.h"
#include "board/iboard.h"
#include "service/iboardservice.h"
#include "board/model/iboardstate.h"
#include "board/item/icommonelementframe.h"
#include "board/model/imodemanager.h"
#include "icamera.h"
#include "iimagetansformthread.h"
#include "board/ipixmapitem.h"
#include "platform/syntheticcameras.h"
#include "service/iconfigureservice.h"
#include "customui/itimemsgbox.h"
#include "mainframe.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "refusedport.h"
#include "customui/iboardtoolbar.h"
#include "customui/icameratoolbar.h"
#include "customui/iimglistwidget.h"
#include "customui/imaintitlewidget.h"
#include "customui/irighttoolbar.h"

namespace {

// Longer than the refused size's own later show (3 s after the toast), which a window already
// shown must not get.
constexpr int kLateShowMs = 3500;
// How long a still's picture would take to be written, were it taken.
constexpr int kLateFileMs = 1000;

// A cameras file in a temporary folder, chosen for the program through LUMADESK_TEST_CAMERAS.
struct CameraFile
{
    QTemporaryDir dir;
    explicit CameraFile(const QByteArray& text)
    {
        QFile file(dir.filePath("cameras.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        qputenv("LUMADESK_TEST_CAMERAS", file.fileName().toUtf8());
    }
    ~CameraFile() { qunsetenv("LUMADESK_TEST_CAMERAS"); }
};

// An application whose main window is handed in by the test, for the services.
class TestApplication : public IApplication
{
public:
    using IApplication::IApplication;
    MainFrame* frame = nullptr;
    MainFrame* mainFrame() override { return frame; }
};

bool reddish(const QColor& c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

// The main window on a plain 1280 x 720 camera in Board (the board bar in the right bar's place),
// its picture zoomed, for the board's full screen; closed when this goes, so that the next case
// opens the camera again.
struct BoardWindow
{
    CameraFile cameras{"[camera]\nname = Plain\nsizes = 1280x720\nsize = 1280x720\nfps = 30\n"
                       "scene = plain\ncolour = #2060a0\n"};
    // The camera opens at the stored resolution.
    bool resolutionStored = (IConfigureService::instance()->setCameraResolution(QSize(1280, 720)), true);
    TestApplication* app = static_cast<TestApplication*>(qApp);
    MainFrame frame{app};
    IBoard* board = frame.m_pBoard;
    IPixmapItem* picture = nullptr;
    // The bars that the board's full screen hides.
    QList<QWidget*> bars{frame.m_pTitleWidget, frame.m_pImgListWidget, frame.m_pBoardToolBar,
                         frame.m_pCameraToolBar};
    // The board's view before the full screen.
    qreal scale = 0;
    QPoint corner;
    QPoint farCorner;

    BoardWindow() { app->frame = &frame; }
    ~BoardWindow()
    {
        frame.close();
        app->frame = nullptr;
    }

    // Shows the window maximised with the picture, enters Board and zooms; false when the window
    // or the picture did not come.
    bool show()
    {
        frame.InitBoardGeometry();
        picture = dynamic_cast<IPixmapItem*>(board->backgroundItem());
        if (!picture || !QTest::qWaitFor([&] { return frame.isVisible() && !picture->image().isNull(); }, 10000))
            return false;
        frame.slRightToolBarClick(true, QVariant(0));
        board->zoomView(1.5);
        scale = board->currentScale();
        corner = board->mapFromScene(QPointF(0, 0));
        farCorner = board->mapFromScene(picture->boundingRect().bottomRight());
        return true;
    }

    void doubleClickPicture()
    {
        QTest::mouseDClick(board->viewport(), Qt::LeftButton, Qt::NoModifier,
                           board->mapFromScene(picture->boundingRect().center()));
    }

    Qt::WindowStates state() const { return frame.windowState() & ~Qt::WindowActive; }

    // What differs from the board's full screen (fullScreen) or from the layout and the view
    // before it; empty when nothing does.
    QString layoutFault(bool fullScreen) const
    {
        QStringList faults;
        if (board->isFullScreenFit() != fullScreen)
            faults << QStringLiteral("board full screen %1").arg(board->isFullScreenFit());
        for (QWidget* bar : bars)
            if (bar->isVisible() == fullScreen)
                faults << QStringLiteral("%1 visible %2").arg(bar->metaObject()->className()).arg(bar->isVisible());
        if (frame.m_pRightToolBar->isVisible())
            faults << QStringLiteral("the right bar shows");
        if (fullScreen && !(frame.windowState() & Qt::WindowFullScreen))
            faults << QStringLiteral("window state %1").arg(int(frame.windowState()));
        if (!fullScreen
            && (board->currentScale() != scale || board->mapFromScene(QPointF(0, 0)) != corner
                || board->mapFromScene(picture->boundingRect().bottomRight()) != farCorner))
            faults << QStringLiteral("the board's view is not the one from before");
        return faults.join(QStringLiteral("; "));
    }
};

// Plays a window manager's part on the test's X server, which has none: sets the window's
// _NET_WM_STATE as a window manager does once it has changed the state (an empty list for a
// restored window), and Qt reports the state to the window as it reads it.
class WindowManagerPart
{
public:
    WindowManagerPart() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~WindowManagerPart() { xcb_disconnect(m_connection); }

    // Sets the window's state; false when the X server did not take it.
    bool setState(quint32 window, Qt::WindowStates state)
    {
        if (xcb_connection_has_error(m_connection))
            return false;
        QVector<xcb_atom_t> atoms;
        if (state & Qt::WindowMaximized)
            atoms << atom("_NET_WM_STATE_MAXIMIZED_VERT") << atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        if (state & Qt::WindowFullScreen)
            atoms << atom("_NET_WM_STATE_FULLSCREEN");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.constData());
        // A round trip: the server has the property before the caller waits for the report.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return !xcb_connection_has_error(m_connection);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }

    xcb_connection_t* m_connection;
};

} // namespace

// The main window's reaction to camera reports, its capture of stills and its close.
class TestMainFrame : public QObject
{
    Q_OBJECT

    // A window made without a cameras file looks for a network camera: its control port is
    // one this test holds without listening, so none answers whatever else runs here.
    RefusedPort m_noCamera;

private slots:
    void initTestCase()
    {
        QVERIFY(m_noCamera.port());
        WifiProtocol::setControlPort(m_noCamera.port());
    }

    // The board covers the whole screen with its hidden element frame; the picture area leaves
    // room for the bars and the gallery.
    void boardLayout()
    {
        CameraFile cameras("[camera]\nname = One\nsizes = 640x480\nfps = 30\n");
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        QCOMPARE(frame.m_pBoard->size(), QGuiApplication::primaryScreen()->geometry().size());
        auto* elementFrame = dynamic_cast<ICommonElementFrame*>(frame.m_pBoard->elementFrame());
        QVERIFY(elementFrame);
        QCOMPARE(elementFrame->parentWidget(), frame.m_pBoard);
        QVERIFY(elementFrame->isHidden());

        frame.InitBoardGeometry();
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(g_boardViewSize, QSizeF(avail.width() - 260, avail.height() - 140));
        auto* picture = dynamic_cast<IPixmapItem*>(frame.m_pBoard->backgroundItem());
        QVERIFY(picture);
        QCOMPARE(picture->targetSize(), QSizeF(avail.width() - 280, avail.height() - 160));
        QCOMPARE(picture->zValue(), -9999999.0);
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 10000);
        QVERIFY(elementFrame->isHidden());
        QVERIFY(frame.close());
    }

    void firstReadyShowsMaximised()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        QVERIFY(!frame.isVisible());
        frame.slCameraError(CameraErrorNone);
        QVERIFY(frame.isVisible());
        QVERIFY(frame.windowState() & Qt::WindowMaximized);
        QVERIFY(!frame.m_firstCameraReport);
    }

    void lostBeforeReadyShowsTheWindow()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorRead);
        QVERIFY(frame.isVisible());
        QVERIFY(ITimeMsgBox::instance()->isVisible());
    }

    void refusedSizeWithoutReadyShowsTheWindowLater()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorResolution);
        QVERIFY(ITimeMsgBox::instance()->isVisible());
        QVERIFY(!frame.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 30000);
    }

    void refusedSizeFollowedByReadyShowsOnce()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorResolution);
        frame.slCameraError(CameraErrorNone);
        QVERIFY(frame.isVisible());
        frame.hide();
        QVERIFY(EventWait::nothingWithin(kLateShowMs, [&] { return frame.isVisible(); }));
    }

    void cameraChange()
    {
        QTemporaryDir dir;
        QFile cameras(dir.filePath("cameras.txt"));
        QVERIFY(cameras.open(QIODevice::WriteOnly));
        cameras.write("[camera]\nname = First\nsizes = 1920x1080 640x480\nsize = 640x480\nfps = 30\n"
                      "[camera]\nname = Second\nsizes = 1920x1080 640x480\nsize = 640x480\nfps = 30\n");
        cameras.close();
        qputenv("LUMADESK_TEST_CAMERAS", cameras.fileName().toUtf8());

        MainFrame frame(qobject_cast<IApplication*>(qApp));
        QCOMPARE(g_currentCamera.index, 0);
        frame.InitBoardGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 10000);
        auto* picture = dynamic_cast<IPixmapItem*>(frame.m_pBoard->backgroundItem());
        QVERIFY(picture);
        int number = -1;
        int device = -1;
        QTRY_VERIFY_WITH_TIMEOUT(syntheticFrameCode(picture->image(), &number, &device, 1.0 / picture->image().devicePixelRatio()) && device == 0, 10000);

        const QList<ICameraInfo> list = ICamera::instance()->cameraList();
        QCOMPARE(list.size(), 2);
        frame.ChangeCamera(list.at(1));
        QVERIFY(!frame.isEnabled());
        QVERIFY(frame.m_firstCameraReport);
        QTRY_VERIFY_WITH_TIMEOUT(frame.isEnabled() && !frame.m_firstCameraReport, 10000);
        QCOMPARE(g_currentCamera.index, 1);
        QCOMPARE(g_cameraResolution, QSize(1920, 1080));
        QTRY_VERIFY_WITH_TIMEOUT(syntheticFrameCode(picture->image(), &number, &device, 1.0 / picture->image().devicePixelRatio()) && device == 1, 10000);
        // The picture is made at the size it is shown at; it stands for the whole 1920 x 1080 frame.
        QCOMPARE((QSizeF(picture->image().size()) / picture->image().devicePixelRatio()).toSize(), QSize(1920, 1080));

        // A size the camera refuses: the toast, and the stored resolution goes back.
        ICamera::instance()->setResolution(QSizeF(800, 600));
        QCOMPARE(g_cameraResolution, QSize(800, 600));
        QTRY_COMPARE_WITH_TIMEOUT(g_cameraResolution, QSize(1920, 1080), 10000);
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("cameraresolution/width").toInt(), 1920);
        QCOMPARE(ini.value("cameraresolution/height").toInt(), 1080);
        QVERIFY(frame.close());
        qunsetenv("LUMADESK_TEST_CAMERAS");
    }

    // Space takes a still at the camera's resolution, with the drawing over the picture at the
    // place it was drawn, and the capture-job thread writes it into the picture folder.
    void spaceSavesTheStillWithTheDrawing()
    {
        CameraFile cameras("[camera]\nname = Plain\nsizes = 1280x720\nsize = 1280x720\nfps = 30\n"
                           "scene = plain\ncolour = #2060a0\n");
        QTemporaryDir photos;
        IConfigureService::instance()->setPhotoPath(photos.path() + "/");
        IConfigureService::instance()->setCameraResolution(QSize(1280, 720));

        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.InitBoardGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 10000);
        auto* picture = dynamic_cast<IPixmapItem*>(frame.m_pBoard->backgroundItem());
        QTRY_VERIFY_WITH_TIMEOUT(!picture->image().isNull(), 10000);
        const QRectF shown = picture->boundingRect();
        QVERIFY(shown.width() > 100);

        // A red stroke across the middle of the picture.
        frame.m_pBoard->boardState()->setInkColor(Qt::red);
        frame.m_pBoard->boardState()->setInkThickness(12);
        frame.m_pBoard->setMode(KT_IBOARD_ENUM::ModePencil);
        QWidget* viewport = frame.m_pBoard->viewport();
        const qreal y = shown.height() / 2;
        QVector<QPoint> points;
        for (qreal x = shown.width() * 0.2; x <= shown.width() * 0.8; x += 20)
            points << frame.m_pBoard->mapFromScene(QPointF(x, y));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, points.first());
        for (const QPoint& p : qAsConst(points)) {
            QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, points.last());

        // The capture-job thread announces the file once it is written.
        QSignalSpy written(frame.m_pImageTansformThread, &IImageTansformThread::sgCaptureImage);
        QTest::keyClick(&frame, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 10000);
        const QString path = written.first().at(1).toString();
        QCOMPARE(QDir(photos.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
        const QImage saved(path);
        QCOMPARE(saved.size(), QSize(1280, 720));
        const double scale = 1280.0 / shown.width();
        QVERIFY(reddish(saved.pixelColor(int(shown.width() / 2 * scale), int(y * scale))));
        QVERIFY(reddish(saved.pixelColor(int(shown.width() * 0.3 * scale), int(y * scale))));
        // Off the stroke the camera's own colour is kept.
        QVERIFY(!reddish(saved.pixelColor(int(shown.width() / 2 * scale), int(y * scale) + 60)));
        QVERIFY(frame.close());
    }

    // The gallery stands at the window's left edge; a still the capture thread wrote is listed
    // there; the board's full screen hides the gallery and its end shows it again.
    void galleryListsSavedStills()
    {
        CameraFile cameras("[camera]\nname = One\nsizes = 640x480\nsize = 640x480\nfps = 30\n");
        QTemporaryDir photos;
        IConfigureService::instance()->setPhotoPath(photos.path() + "/");
        IConfigureService::instance()->setCameraResolution(QSize(640, 480));
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.InitBoardGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 10000);
        IImgListWidget* gallery = frame.m_pImgListWidget;
        QVERIFY(gallery);
        QCOMPARE(gallery->parentWidget(), &frame);
        QVERIFY(gallery->isVisible());
        QCOMPARE(gallery->x(), 0);
        QCOMPARE(gallery->width(), int(200 * g_scale));
        QVERIFY(gallery->height() > frame.height() / 2);

        auto* picture = dynamic_cast<IPixmapItem*>(frame.m_pBoard->backgroundItem());
        QTRY_VERIFY_WITH_TIMEOUT(!picture->image().isNull(), 10000);
        QTest::keyClick(&frame, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(gallery->selectedFiles(false).size(), 1, 10000);
        const QFileInfoList written = QDir(photos.path()).entryInfoList(QDir::Files);
        QCOMPARE(written.size(), 1);
        QCOMPARE(gallery->selectedFiles(false).first(), written.first().absoluteFilePath());

        emit frame.m_pBoard->sgIsFullScreen(true);
        QVERIFY(gallery->isHidden());
        emit frame.m_pBoard->sgIsFullScreen(false);
        QVERIFY(gallery->isVisible());
        QVERIFY(frame.close());
    }

    // The board's full screen and back to the window state from before.
    void boardFullScreen()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorNone);
        QVERIFY(frame.windowState() & Qt::WindowMaximized);
        emit frame.m_pBoard->sgIsFullScreen(true);
        QVERIFY(frame.windowState() & Qt::WindowFullScreen);
        emit frame.m_pBoard->sgIsFullScreen(false);
        QCOMPARE(frame.windowState(), Qt::WindowMaximized);
        frame.close();
    }

    // A double click on the picture fits it to the whole screen, with the title bar, the gallery
    // and the bars hidden; every way out brings them back with the board's view from before: a
    // double click, Escape, or the window taken out of full screen otherwise (the window manager,
    // a camera change), which then keeps its new state. Minimising is no way out.
    void boardFullScreenWaysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("double click") << "double click" << int(Qt::WindowMaximized);
        QTest::newRow("escape") << "escape" << int(Qt::WindowMaximized);
        QTest::newRow("window maximised") << "maximised" << int(Qt::WindowMaximized);
        QTest::newRow("window normal") << "normal" << int(Qt::WindowNoState);
    }

    void boardFullScreenWaysOut()
    {
        QFETCH(QString, way);
        QFETCH(int, stateAfter);
        BoardWindow w;
        QVERIFY(w.show());

        w.doubleClickPicture();
        QVERIFY2(w.layoutFault(true).isEmpty(), qPrintable(w.layoutFault(true)));
        // Minimised and shown again, it is still the full screen.
        w.frame.setWindowState(w.frame.windowState() | Qt::WindowMinimized);
        w.frame.setWindowState(w.frame.windowState() & ~Qt::WindowMinimized);
        QVERIFY2(w.layoutFault(true).isEmpty(), qPrintable(w.layoutFault(true)));

        if (way == "double click")
            w.doubleClickPicture();
        else if (way == "escape")
            QTest::keyClick(w.board->viewport(), Qt::Key_Escape);
        else
            w.frame.setWindowState(Qt::WindowStates(stateAfter));

        QVERIFY2(w.layoutFault(false).isEmpty(), qPrintable(w.layoutFault(false)));
        QCOMPARE(int(w.state()), stateAfter);
        // Escape now goes its usual way: it does not enter the full screen or change the view.
        QTest::keyClick(w.board->viewport(), Qt::Key_Escape);
        QVERIFY2(w.layoutFault(false).isEmpty(), qPrintable(w.layoutFault(false)));
    }

    // The window manager answers the board's full screen late and step by step, as on a busy
    // machine: Qt asks it to take the maximised state away and give it back before it asks for
    // full screen, a window manager reports each step, and Qt drops a request for the state it
    // has just read. Whatever comes in between, the board's full screen and the bars follow the
    // state the window ends in, and the way back gives the window its state from before. Steps:
    // a double click on the picture ("click"), the window manager's report of a state
    // ("restored", "maximised", "full", "full maximised"), or the program's own full screen, as
    // the title bar's button makes it ("title full").
    void boardFullScreenFollowsLateReports_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("restored on the way") << QStringList{"click", "restored", "full"} << true << 0;
        QTest::newRow("restored and maximised on the way")
            << QStringList{"click", "restored", "maximised", "full"} << true << 0;
        QTest::newRow("full screen, then taken out")
            << QStringList{"click", "full", "maximised"} << false << int(Qt::WindowMaximized);
        QTest::newRow("never full screen") << QStringList{"click", "restored", "maximised"} << false
                                           << int(Qt::WindowMaximized);
        QTest::newRow("left before the answer")
            << QStringList{"click", "click", "full", "restored", "maximised"} << false << int(Qt::WindowMaximized);
        QTest::newRow("left before the answer, and the window ends full screen")
            << QStringList{"click", "click", "restored", "full"} << true << 0;
        QTest::newRow("left and entered again before the answers")
            << QStringList{"click", "full", "click", "click", "restored", "maximised", "restored", "full"} << true
            << 0;
        QTest::newRow("the title bar's full screen")
            << QStringList{"click", "restored", "maximised", "title full", "full maximised"} << false
            << int(Qt::WindowFullScreen | Qt::WindowMaximized);
    }

    void boardFullScreenFollowsLateReports()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, fullScreen);
        QFETCH(int, stateAfter);
        const QMap<QString, Qt::WindowStates> reports{
            {"restored", Qt::WindowNoState},
            {"maximised", Qt::WindowMaximized},
            {"full", Qt::WindowFullScreen},
            {"full maximised", Qt::WindowFullScreen | Qt::WindowMaximized}};
        BoardWindow w;
        QVERIFY(w.show());
        WindowManagerPart manager;
        const quint32 window = quint32(w.frame.winId());
        // Qt reports a state only when it differs from the one it reported last: the manager
        // first reports two states that surely differ, so that the window is known maximised.
        for (const Qt::WindowStates state : {Qt::WindowStates(Qt::WindowFullScreen), Qt::WindowStates(Qt::WindowMaximized)}) {
            QVERIFY(manager.setState(window, state));
            QTRY_COMPARE_WITH_TIMEOUT(w.state(), state, 10000);
        }
        QVERIFY2(w.layoutFault(false).isEmpty(), qPrintable(w.layoutFault(false)));

        for (const QString& step : steps) {
            if (step == "click") {
                w.doubleClickPicture();
            } else if (step == "title full") {
                w.frame.showFullScreen();
            } else {
                // Each report differs from the window's state, so that its arrival shows.
                const Qt::WindowStates state = reports.value(step);
                QVERIFY2(w.state() != state, qPrintable(step));
                QVERIFY(manager.setState(window, state));
                QTRY_COMPARE_WITH_TIMEOUT(w.state(), state, 10000);
            }
        }
        QVERIFY2(w.layoutFault(fullScreen).isEmpty(), qPrintable(w.layoutFault(fullScreen)));
        if (fullScreen) {
            // The way back gives the window the state it had before the first double click.
            w.doubleClickPicture();
            QVERIFY2(w.layoutFault(false).isEmpty(), qPrintable(w.layoutFault(false)));
            QCOMPARE(w.state(), Qt::WindowStates(Qt::WindowMaximized));
        } else {
            QCOMPARE(int(w.state()), stateAfter);
        }
    }

    // After the close a still that comes late from the network camera is dropped.
    void stillAfterCloseIsDropped()
    {
        CameraFile cameras("[camera]\nname = One\nsizes = 640x480\nfps = 30\n");
        QTemporaryDir photos;
        IConfigureService::instance()->setPhotoPath(photos.path() + "/");
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.InitBoardGeometry();
        QVERIFY(frame.close());
        QImage still(640, 480, QImage::Format_RGB32);
        still.fill(Qt::white);
        emit ICamera::instance()->sgCaptureImage(still);
        QVERIFY(EventWait::nothingWithin(kLateFileMs,
                                         [&] { return !QDir(photos.path()).entryList(QDir::Files).isEmpty(); }));
    }

    // The stored pen and eraser reach the board when the camera opens.
    void storedPenReachesTheBoard()
    {
        CameraFile cameras("[camera]\nname = One\nsizes = 640x480\nfps = 30\n");
        auto* app = static_cast<TestApplication*>(qApp);
        MainFrame frame(app);
        // As if read from the settings file by the constructor.
        g_pencilColor = QColor(10, 200, 30);
        g_pencilThickness = 9;
        g_pencilTransparent = 40;
        g_eraseSize = 30;
        app->frame = &frame;
        IBoardService::instance()->IService::init(app);
        frame.InitBoardGeometry();
        IBoardState* state = frame.m_pBoard->boardState();
        QCOMPARE(state->inkColor(), QColor(10, 200, 30));
        QCOMPARE(state->inkThickness(), 9.0);
        QCOMPARE(state->inkOpacity(), 40);
        QCOMPARE(state->pointEraserSize(), QSizeF(30, 30) * g_scale);
        QVERIFY(frame.close());
        app->frame = nullptr;
        IBoardService::instance()->IService::init(app);
        QCOMPARE(IBoardService::instance()->board(), nullptr);
    }

    // The shutter sound is compiled in as a playable wave file.
    void shutterSoundIsCompiledIn()
    {
        QFile sound(":/root/root/photoSound.wav");
        QVERIFY(sound.open(QIODevice::ReadOnly));
        const QByteArray head = sound.read(44);
        QVERIFY(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE");
        QVERIFY(sound.size() > 2000);
    }

    void closeWritesEverySetting()
    {
        MainFrame frame(qobject_cast<IApplication*>(qApp));
        frame.slCameraError(CameraErrorNone);
        g_pencilThickness = 11;
        QVERIFY(frame.close());
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.allKeys().size(), 20);
        QCOMPARE(ini.value("pencil/thickness").toInt(), 11);
    }
};

int main(int argc, char** argv)
{
    TestApplication app("Lumadesk", argc, argv);
    TestMainFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainframe.moc"
