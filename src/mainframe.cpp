#include "mainframe.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "iapplication.h"
#include "board/iboard.h"
#include "icamera.h"
#include "service/iconfigureservice.h"
#include "service/iboardservice.h"
#include "board/item/icommonelementframe.h"
#include "iimagetansformthread.h"
#include "mainframe/timelapseseries.h"
#include "customui/imsgbox.h"
#include "customui/itimemsgbox.h"
#include "customui/iimglistwidget.h"
#include "board/ipixmapitem.h"
#include "board/islide.h"
#include "customui/iboardtoolbar.h"
#include "customui/icapturemodeframe.h"
#include "customui/icameratoolbar.h"
#include "customui/irighttoolbar.h"
#include "ffmpeg/iffmpegapi.h"
#include "customui/imaintitlewidget.h"
#include "customui/ismallcameraframe.h"
#include "customui/imagnifierframe.h"
#include "customui/pointerscreen.h"
#include "customui/itimercaptureframe.h"
#include "customui/dialogopenwatch.h"
#include "customui/windowwidekeys.h"
#include "gallery/pdfexport.h"
#include "ocr/iocrframe.h"

MainFrame::MainFrame(IApplication* app, QWidget* parent)
    : QWidget(parent)
    , m_pApp(app)
{
    IConfigureService::instance()->readConfigure();
    ICamera::instance()->initData();
    IFFmpegApi::instance()->initRecorder();
    // Queued: the box runs modally, not inside the recorder link's read handler.
    connect(IFFmpegApi::instance(), &IFFmpegApi::sgRecordError, this, &MainFrame::ShowRecordError,
            Qt::QueuedConnection);
    InitBoard();
    CreateUI();
    // Space is Snap wherever the keyboard is in the window, its bars and its panels.
    new WindowWideKeys(this, {Qt::Key_Space}, [this](int) { slCameratoolbarClick(true, QVariant(CameraButton::Snap)); });
    // Escape leaves the board's full screen.
    new WindowWideKeys(this, {Qt::Key_Escape}, [this](int) { leaveBoardFullScreen(false); },
                       [this] { return m_pBoard && m_pBoard->isFullScreenFit(); });
    // A dialog does not open over a pop-up left open; the pop-up whose button opened it stays.
    new DialogOpenWatch(this, [this](QWidget* pressedIn) { hidePopupsExcept(pressedIn); });
    qDebug().noquote() << "Windows MainFrame used!";
}

void MainFrame::InitBoard()
{
    m_pBoard = new IBoard(nullptr, this);
    m_pBoard->setStyleSheet("background-color:rgb(105,105,105)");
    m_pBoard->setFixedSize(primaryScreenSize());
    m_pBoard->setSceneRect(-1073741824.0, -1073741824.0, 2147483647.0, 2147483647.0);

    auto* elementFrame = new ICommonElementFrame(m_pBoard);
    elementFrame->setFrameVisible(false);
    m_pBoard->setElementFrame(elementFrame);

    // A press on the board closes the open pop-up.
    connect(m_pBoard, &IBoard::sgClickOnBoard, this, [this] { slHideSecondWidget(); });
    connect(m_pBoard, &IBoard::sgIsFullScreen, this, &MainFrame::setBoardFullScreen, Qt::DirectConnection);
}

void MainFrame::setBoardFullScreen(bool on)
{
    // The bars, the title bar among them, leave the screen to the picture and come back with the
    // window state.
    QWidget* sideBar = m_boardMode ? static_cast<QWidget*>(m_pBoardToolBar) : m_pRightToolBar;
    for (QWidget* bar : {static_cast<QWidget*>(m_pTitleWidget), static_cast<QWidget*>(m_pImgListWidget), sideBar,
                         static_cast<QWidget*>(m_pCameraToolBar)})
        bar->setVisible(!on);
    // Following the window: it has the state already.
    if (m_boardFollowsWindow)
        return;
    m_boardSetsWindowState = true;
    if (on) {
        m_lastWindowState = int(windowState());
        // Full screen on top of the state the window has.
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
        activateWindow();
    } else {
        setWindowState(Qt::WindowStates(m_lastWindowState));
    }
    m_boardSetsWindowState = false;
}

void MainFrame::leaveBoardFullScreen(bool keepWindowState)
{
    if (!m_pBoard || !m_pBoard->isFullScreenFit())
        return;
    m_boardFollowsWindow = keepWindowState;
    m_pBoard->toggleFullScreen();
    m_boardFollowsWindow = false;
}

void MainFrame::followWindowState(Qt::WindowStates state, Qt::WindowStates oldState, bool fromWindowSystem)
{
    // Minimised, the board keeps its full screen for the window's return.
    if (state & Qt::WindowMinimized)
        return;
    const bool boardFullScreen = m_pBoard && m_pBoard->isFullScreenFit();
    if (!(state & Qt::WindowFullScreen)) {
        m_windowFullScreenOfItsOwn = false;
        // Taken out of full screen by another way than the board's: the board and the bars
        // follow, and the window keeps its new state.
        if (boardFullScreen)
            leaveBoardFullScreen(true);
        return;
    }
    if (!fromWindowSystem) {
        // Made full screen by the program otherwise than by the board (the title bar's button).
        if (!(oldState & Qt::WindowFullScreen) && !m_boardSetsWindowState)
            m_windowFullScreenOfItsOwn = true;
        return;
    }
    // The window system reports the window full screen while the board is not: the board
    // follows. A window manager answers late on a busy machine and passes through other states
    // on its way (Qt has it restore a maximised window first), so the board may have followed
    // one of those, or asked for another state that Qt dropped as the one it had just read.
    if (!boardFullScreen && !m_windowFullScreenOfItsOwn && m_pBoard) {
        m_boardFollowsWindow = true;
        m_pBoard->toggleFullScreen();
        m_boardFollowsWindow = false;
    }
}

void MainFrame::CreateUI()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    // Named in task switchers and window lists, though it has no frame to show it.
    setWindowTitle(g_appTitle);

    // The bars are made without a parent; the layout makes them children of the window.
    m_pRightToolBar = new IRightToolBar(m_pApp);
    m_pBoardToolBar = new IBoardToolBar(m_pApp);
    m_pCameraToolBar = new ICameraToolBar(m_pApp);
    m_pBoardToolBar->hide();

    m_pImgListWidget = new IImgListWidget(m_pApp, nullptr);

    // Left to right: the gallery; the picture shows through the stretch; one of the two side bars shows.
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_pImgListWidget);
    middle->addStretch();
    middle->addWidget(m_pRightToolBar);
    middle->addWidget(m_pBoardToolBar);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_pTitleWidget = new IMainTitleWidget(m_pApp);
    column->addWidget(m_pTitleWidget);
    column->addLayout(middle);
    column->addWidget(m_pCameraToolBar);

    connect(m_pRightToolBar, &IRightToolBar::sgButtonClick, this, &MainFrame::slRightToolBarClick);
    connect(m_pBoardToolBar, &IBoardToolBar::sgButtonClick, this, &MainFrame::slBoardToolBarClick);
    connect(m_pCameraToolBar, &ICameraToolBar::sgButtonClick, this, &MainFrame::slCameratoolbarClick);
    connect(m_pTitleWidget, &IMainTitleWidget::sgMove, this, [this] { slHideSecondWidget(); });
    // The bars are styled and laid out now, not later in the start-up's settle, which is left
    // to the camera's first report.
    column->activate();

    // The board service checks Move again when a text edit ends.
    QPointer<IBoardToolBar> boardBar(m_pBoardToolBar);
    IBoardService::instance()->setBoardBarChecker([boardBar](const QVariant& id, bool checked) {
        if (boardBar)
            boardBar->setCheckedButton(id, checked);
    });

    // The pop-ups of the bars, each made with (app, this) and hidden at once, are entered with
    // addButtonPopup in the switching rule's hiding order: focus and exposure, eraser size, pen
    // colour, camera chooser, figure chooser, resolution, pen thickness, colour adjustment, pen
    // transparency, capture mode; then, not switched, the magnifier, the OCR dialog, the
    // picture-in-picture window and the split-screen view.
    CreateBoardPopups();
    CreateCameraPopups();
    m_pSmallCameraFrame = new ISmallCameraFrame(m_pApp, this);
    m_pSmallCameraFrame->hide();
    addButtonPopup(CameraBar, CameraButton::PictureInPicture, m_pSmallCameraFrame, false);
    m_pCaptureModeFrame = new ICaptureModeFrame(m_pApp, this);
    m_pCaptureModeFrame->hide();
    QPointer<ICameraToolBar> cameraBar(m_pCameraToolBar);
    m_pCaptureModeFrame->setAnchor([cameraBar] { return cameraBar ? cameraBar->buttonPos(CameraButton::PhotoMode) : QPoint(); });
    connect(m_pCaptureModeFrame, &ICaptureModeFrame::sgButtonClick, this, &MainFrame::slCaptureModeChanged,
            Qt::DirectConnection);
    addButtonPopup(CameraBar, CameraButton::PhotoMode, m_pCaptureModeFrame, true);
    CreateTimelapseBar();
    CreatePanels();
    // The OCR dialog, a child of the window for its whole life.
    auto* ocrFrame = new IOcrFrame(m_pApp, this);
    ocrFrame->hide();
    addButtonPopup(CameraBar, CameraButton::Ocr, ocrFrame, false);
    CreateTimedCapture();
    m_popupsCreated = true;
}

void MainFrame::InitBoardGeometry()
{
    const QRect avail = primaryScreenArea();
    const int h = int(avail.height() - 40 * g_scale - 100 * g_scale);
    const int w = int(avail.width() - 200 * g_scale - 60 * g_scale);
    g_boardViewSize = QSizeF(w, h);

    // The board keeps the page for the life of the window.
    m_pBoard->appendSlide(new ISlide(m_pBoard), true);
    auto* picture = new IPixmapItem(QSizeF(int(w - 20 * g_scale), int(h - 20 * g_scale)));
    picture->setZValue(IPixmapItem::kZValue);
    // The camera reduces large frames towards the size the picture is painted at.
    picture->setShownSizeObserver([](const QSize& shown) { ICamera::instance()->setLiveSize(shown); });
    m_pBoard->setBackgroundItem(picture);
    m_pBoard->setDisplaySize(g_boardViewSize);
    m_pBoard->setSourceSize(QSizeF(g_cameraResolution));
    m_pBoard->setViewMargins(int(10 * g_scale), int(200 * g_scale), int(60 * g_scale), int(40 * g_scale),
                             int(100 * g_scale));
    InitData();
}

void MainFrame::InitData()
{
    ICamera* camera = ICamera::instance();
    // The window is the context, so nothing reaches it once it is gone.
    connect(camera, &ICamera::sgError, this, [this](int code) { slCameraError(code); }, Qt::DirectConnection);
    if (!camera->openCamera(g_currentCamera.index)) {
        emit camera->sgError(CameraErrorOpen);
        return;
    }
    IBoardService* boardService = IBoardService::instance();
    boardService->selectMode(0);
    InitBoardPopups();
    // The last frame keeps a copy of its own before the network camera's thread goes away.
    connect(camera, &ICamera::sgRunCopyImage, this, [this] { m_pBoard->detachBackgroundImage(); },
            Qt::DirectConnection);
    connect(camera, &ICamera::sgLiveFrame, this, [this](const QImage& frame) { m_pBoard->setBackgroundImage(frame); },
            Qt::DirectConnection);
    // A still the network camera sent by itself.
    connect(camera, &ICamera::sgCaptureImage, this, [this](const QImage& still) { HandleNetworkStill(still); },
            Qt::DirectConnection);

    m_pImageTansformThread = new IImageTansformThread(m_pApp, this);
    connect(m_pImageTansformThread, &IImageTansformThread::sgCaptureImage, this, &MainFrame::slCaputerImage);
    connect(m_pImageTansformThread, &IImageTansformThread::sgCaptureNotSaved, this, &MainFrame::CaptureNotSaved);
    connect(m_pImageTansformThread, &IImageTansformThread::sgTimelapseFrame, m_pTimelapseSeries,
            &TimelapseSeries::frameArrived);
    m_pImageTansformThread->start(QThread::InheritPriority);
}

const MainFrame::ButtonPopup* MainFrame::buttonPopup(int barType, int id) const
{
    for (const ButtonPopup& entry : m_buttonPopups)
        if (entry.barType == barType && entry.id == id)
            return &entry;
    return nullptr;
}

void MainFrame::toggleButtonPopup(int barType, int id)
{
    const ButtonPopup* entry = buttonPopup(barType, id);
    if (entry && entry->widget)
        entry->showFrame(!entry->widget->isVisible());
}

void MainFrame::slHideSecondWidget(int barType, QVariant flag)
{
    // A click on the button of the open pop-up leaves it to the button's toggle.
    const ButtonPopup* own = buttonPopup(barType, flag.toInt());
    hidePopupsExcept(own && own->widget && own->widget->isVisible() ? own->widget.data() : nullptr);
}

void MainFrame::hidePopupsExcept(const QWidget* kept)
{
    // The camera lists of the title bar and of the picture-in-picture window close first.
    if (m_pTitleWidget)
        m_pTitleWidget->hideCameraList();
    if (m_pSmallCameraFrame)
        m_pSmallCameraFrame->hideCameraList();
    if (!m_popupsCreated)
        return;
    for (const ButtonPopup& entry : qAsConst(m_buttonPopups))
        if (entry.switched && entry.widget && entry.widget != kept)
            entry.showFrame(false);
}

void MainFrame::slRightToolBarClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    slHideSecondWidget(RightBar, id);
    switch (id.toInt()) {
    case RightButton::Board:
        m_pRightToolBar->hide();
        m_pBoardToolBar->show();
        m_boardMode = true;
        break;
    case RightButton::Magnifier:
        toggleButtonPopup(RightBar, RightButton::Magnifier);
        break;
    case RightButton::ZoomIn:
        m_pBoard->zoomView(1.1);
        break;
    case RightButton::ZoomOut:
        m_pBoard->zoomView(0.9);
        break;
    case RightButton::Rotate:
        m_pBoard->rotateView(90);
        break;
    case RightButton::SelfAdapting:
        m_pBoard->resetView();
        break;
    default:
        break;
    }
}

void MainFrame::slBoardToolBarClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    slHideSecondWidget(BoardBar, id);
    IBoardService* boardService = IBoardService::instance();
    const int button = id.toInt();
    switch (button) {
    case BoardButton::Move:
        boardService->selectMode();
        break;
    case BoardButton::Pencil: { // with the stored pen
        IConfigureService* settings = IConfigureService::instance();
        boardService->pencilMode(settings->pencilColor(), double(settings->pencilThickness()),
                                 double(settings->pencilTransparent()), 0);
        break;
    }
    case BoardButton::Thickness:
    case BoardButton::Color:
    case BoardButton::Transparency:
    case BoardButton::Shape:
        toggleButtonPopup(BoardBar, button);
        break;
    case BoardButton::Text:
        boardService->textMode();
        break;
    case BoardButton::Eraser: // the tool stays selected while its size pop-up opens and closes
        boardService->eraserMode(100, 0);
        toggleButtonPopup(BoardBar, BoardButton::Eraser);
        break;
    case BoardButton::Clear:
        boardService->clearPathsAndTexts();
        break;
    case BoardButton::Home:
        m_pBoardToolBar->hide();
        m_pRightToolBar->show();
        m_pBoardToolBar->setCheckedButton(QVariant(BoardButton::Move), true);
        boardService->selectMode();
        m_boardMode = false;
        break;
    default: // the hidden Desktop: nothing
        break;
    }
}

void MainFrame::slCameratoolbarClick(bool checked, QVariant id)
{
    slHideSecondWidget(CameraBar, id);
    const int button = id.toInt();
    switch (button) {
    case CameraButton::FocusExposure:
    case CameraButton::Resolution:
    case CameraButton::ColorAdjusting:
    case CameraButton::PhotoMode:
    case CameraButton::Ocr:
    case CameraButton::Camera:
    case CameraButton::PictureInPicture:
    case CameraButton::SplitScreen:
        toggleButtonPopup(CameraBar, button);
        break;
    case CameraButton::ZoomIn:
        m_pBoard->zoomView(1.1);
        break;
    case CameraButton::ZoomOut:
        m_pBoard->zoomView(0.9);
        break;
    case CameraButton::Rotate:
        m_pBoard->rotateView(90);
        break;
    case CameraButton::Freeze: // checked stops the frames, unchecked lets them flow again
        ICamera::instance()->setPreview(!checked);
        break;
    case CameraButton::SelfAdapting:
        m_pBoard->resetView();
        break;
    case CameraButton::AutoEdging:
        m_autoEdge = checked;
        ICamera::instance()->setAutoEdgeFlag(checked);
        break;
    case CameraButton::Snap:
        Snap();
        break;
    case CameraButton::VideoRecording:
        ShowVideoRecordFrame();
        break;
    case CameraButton::Pdf:
        PdfExport::exportMarked(m_pImgListWidget);
        break;
    default: // the hidden Magnifier: nothing
        break;
    }
}

void MainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = windowState();
        // A state reported by the window system (the window manager) comes as a spontaneous
        // event; one the program set (a camera change, the title bar) does not.
        followWindowState(state, static_cast<QWindowStateChangeEvent*>(event)->oldState(), event->spontaneous());
        // Exactly maximised, not maximised together with another state.
        if (state == Qt::WindowMaximized && m_pCameraToolBar) {
            m_pCameraToolBar->hide();
            m_pCameraToolBar->show();
        }
    }
    QWidget::changeEvent(event);
}

void MainFrame::ChangeCamera(ICameraInfo info)
{
    switchMainCamera(info, QSize(1920, 1080));
}

void MainFrame::RestartCamera(ICameraInfo info)
{
    switchMainCamera(info, g_cameraResolution);
}

void MainFrame::switchMainCamera(const ICameraInfo& info, const QSize& resolution)
{
    SetFrameEnabled(false);
    EndTimelapseOnCameraChange();
    // A timed capture ends with the camera it was taking.
    if (m_pTimerCaptureFrame && m_pTimerCaptureFrame->isRunning())
        m_pTimerCaptureFrame->stopCapture();
    // The new camera starts in the default mode; a still of the old one never comes.
    m_pCaptureModeFrame->setCaptureMode(CaptureDefault);
    m_networkStill.reset();
    StopScreenRecording();
    // One device is never opened twice: the picture-in-picture window lets go of the index the
    // main camera is to open and takes its device again once the main camera is ready.
    if (m_pSmallCameraFrame && m_pSmallCameraFrame->captureThread()
        && (m_pSmallCameraFrame->cameraIndex() == info.index
            || (!info.devicePath.isEmpty() && m_pSmallCameraFrame->cameraDevicePath() == info.devicePath)))
        m_pSmallCameraFrame->closeCamera();
    ICamera::instance()->switchCamera(info, resolution);
    m_firstCameraReport = true;
    IBoardService::instance()->clearPathsAndTexts();
    // Freeze and Automatic edging show unchecked; the new camera runs without either.
    m_pCameraToolBar->setButtonChecked(CameraButton::Freeze, false);
    m_pCameraToolBar->setButtonChecked(CameraButton::AutoEdging, false);
    m_autoEdge = false;
}

void MainFrame::SetFrameEnabled(const bool& enabled)
{
    setEnabled(enabled);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // No timed-capture tick may come once the capture-job thread is gone.
    if (m_pTimerCaptureFrame)
        m_pTimerCaptureFrame->stopCapture();
    m_timedLost.reset();
    slHideSecondWidget();
    if (m_pMagnifierFrame)
        m_pMagnifierFrame->showFrame(false);
    IConfigureService::instance()->writeConfigure();
    IOcrFrame::destroyOcrEngine();
    // Queued captures are written before the thread goes; a late still finds no thread.
    delete m_pImageTansformThread;
    m_pImageTansformThread = nullptr;
    // The answers of the jobs it finished reach the window; the series' frames are in the video
    // already, and the series ends without telling (a failure noticed now is logged, not shown).
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_pTimelapseSeries->stop(TimelapseSeries::End::Close);
    IFFmpegApi::instance()->closeRecorder();
    ICamera::instance()->closeCamera();
    if (m_pSmallCameraFrame->isVisible())
        m_pSmallCameraFrame->showFrame(false);

    processEventsFor(200);
    QWidget::closeEvent(event);
}

void MainFrame::showEvent(QShowEvent* event)
{
    m_everShown = true;
    QWidget::showEvent(event);
}

void MainFrame::showFirstTime()
{
    m_firstCameraReport = false;
    if (isVisible()) {
        // After a camera change: back to maximised, also from full screen.
        showMaximized();
        m_pBoard->resetView();
        m_pImgListWidget->scrollToEnd();
        return;
    }
    // The work area first: without a window manager nothing else would size the window.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    m_pBoard->resetView();
    m_pImgListWidget->scrollToEnd();
    // Over the window once it shows.
    QTimer::singleShot(0, this, [this] { TellRecoveredVideos(); });
}

void MainFrame::slCameraError(int code)
{
    if (m_firstCameraReport && code == CameraErrorNone) {
        RefreshCameraPopups();
        showFirstTime();
        if (m_pSmallCameraFrame->isCameraSuspended()) {
            qDebug().noquote() << "设备拔插后切换主摄像头引起异常，重启子摄像头.....";
            m_pSmallCameraFrame->reopenCamera();
        }
    }
    SetFrameEnabled(true);
    if (code == CameraErrorResolution) {
        // The refused size must not stay the stored resolution: back to the one before.
        const QSize previous = ICamera::instance()->previousResolution();
        if (previous.isValid() && previous != g_cameraResolution)
            IConfigureService::instance()->setCameraResolution(previous);
        ITimeMsgBox::instance()->showTimedText(tr("Resolution settings failed, please re-select."), 1000,
                                               kToastCentred);
        // A camera that refuses its size at start and never reports ready must not leave the
        // program without a window.
        if (m_firstCameraReport && !m_everShown) {
            QTimer::singleShot(3000, this, [this] {
                if (m_firstCameraReport && !m_everShown)
                    showFirstTime();
            });
        }
    } else if (code == CameraErrorRead) {
        // No more pictures come: a running series ends with the frames it has.
        m_pTimelapseSeries->stop(TimelapseSeries::End::CameraLost);
        EndTimedCaptureOnCameraLost();
        ITimeMsgBox::instance()->showTimedText(
            tr("The camera is not available, or it is caused by power failure, poor contact and being pulled out. "
               "Please check the equipment."),
            1000, kToastCentred);
        // Lost before it was ever ready: show the window so the user can choose another camera.
        if (m_firstCameraReport && !m_everShown)
            showFirstTime();
    } else if (code == CameraErrorOpen) {
        IMsgBox::information(tr("No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not "
                                "connected properly. 2. Driver program is not installed successfully. 3. The device "
                                "is damaged."),
                             nullptr);
        g_currentCamera.index = -1;
        // A camera that fails after the start-up settle would leave a hidden process behind.
        auto* app = qobject_cast<IApplication*>(m_pApp);
        if (!m_everShown && app && app->isEventLoopRunning()) {
            // The program ends without its window: what it recovered is told before.
            TellRecoveredVideos();
            qDebug().noquote() << "not find device quit app.";
            QCoreApplication::exit(0);
        }
    }
}
