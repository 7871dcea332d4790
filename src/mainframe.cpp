#include "mainframe.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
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
#include "customui/itimercaptureframe.h"
#include "gallery/pdfexport.h"
#include "ocr/iocrframe.h"

MainFrame::MainFrame(IApplication* app, QWidget* parent)
    : QWidget(parent)
    , m_pApp(app)
{
    IConfigureService::instance()->readConfigure();
    ICamera::instance()->initData();
    IFFmpegApi::instance()->initRecorder();
    InitBoard();
    CreateUI();
    qDebug().noquote() << "Windows MainFrame used!";
}

void MainFrame::InitBoard()
{
    m_pBoard = new IBoard(nullptr, this);
    m_pBoard->setStyleSheet("background-color:rgb(105,105,105)");
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_pBoard->setFixedSize(screen ? screen->geometry().size() : QSize(1920, 1080));
    m_pBoard->setSceneRect(-1073741824.0, -1073741824.0, 2147483647.0, 2147483647.0);

    auto* elementFrame = new ICommonElementFrame(m_pBoard);
    elementFrame->setFrameVisible(false);
    m_pBoard->setElementFrame(elementFrame);

    // A press on the board closes the open pop-up.
    connect(m_pBoard, &IBoard::sgClickOnBoard, this, [this] { slHideSecondWidget(0, QVariant(0)); });
    connect(m_pBoard, &IBoard::sgIsFullScreen, this, &MainFrame::setBoardFullScreen, Qt::DirectConnection);
}

void MainFrame::setBoardFullScreen(bool on)
{
    // The bars leave the screen to the picture and come back with the window state.
    QWidget* sideBar = m_boardMode ? static_cast<QWidget*>(m_pBoardToolBar) : m_pRightToolBar;
    for (QWidget* bar : {sideBar, static_cast<QWidget*>(m_pCameraToolBar)})
        bar->setVisible(!on);
    m_pImgListWidget->setVisible(!on);
    if (on) {
        m_lastWindowState = int(windowState());
        showFullScreen();
    } else {
        setWindowState(Qt::WindowStates(m_lastWindowState));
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
    connect(m_pTitleWidget, &IMainTitleWidget::sgMove, this, [this] { slHideSecondWidget(0, QVariant(0)); });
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
    // addButtonPopup in the switching rule's hiding order: focus and exposure (3, 0), eraser
    // size (2, 7), pen colour (2, 3), camera chooser (3, 15), figure chooser (2, 6), resolution
    // (3, 2), pen thickness (2, 2), colour adjustment (3, 7), pen transparency (2, 4), capture
    // mode (3, 11); then, not switched, the magnifier (1, 1), the OCR dialog (3, 13), the
    // picture-in-picture window (3, 16) and the split-screen view (3, 17).
    CreateBoardPopups();
    CreateCameraPopups();
    m_pSmallCameraFrame = new ISmallCameraFrame(m_pApp, this);
    m_pSmallCameraFrame->hide();
    addButtonPopup(3, 16, m_pSmallCameraFrame, false);
    m_pCaptureModeFrame = new ICaptureModeFrame(m_pApp, this);
    m_pCaptureModeFrame->hide();
    QPointer<ICameraToolBar> cameraBar(m_pCameraToolBar);
    m_pCaptureModeFrame->setAnchor([cameraBar] { return cameraBar ? cameraBar->buttonPos(11) : QPoint(); });
    connect(m_pCaptureModeFrame, &ICaptureModeFrame::sgButtonClick, this, &MainFrame::slCaptureModeChanged,
            Qt::DirectConnection);
    addButtonPopup(3, 11, m_pCaptureModeFrame, true);
    CreateTimelapseBar();
    CreatePanels();
    // The OCR dialog, a child of the window for its whole life.
    auto* ocrFrame = new IOcrFrame(m_pApp, this);
    ocrFrame->hide();
    addButtonPopup(3, 13, ocrFrame, false);
    CreateTimedCapture();
    m_popupsCreated = true;
}

void MainFrame::InitBoardGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1040);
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
    connect(m_pImageTansformThread, &IImageTansformThread::sgCaptureNotSaved, this, [this] { takeGalleryJob(); });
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
    // The camera lists of the title bar and of the picture-in-picture window close first.
    if (m_pTitleWidget)
        m_pTitleWidget->hideCameraList();
    if (m_pSmallCameraFrame)
        m_pSmallCameraFrame->hideCameraList();
    // A click on the button of the open pop-up leaves it to the button's toggle.
    const ButtonPopup* own = buttonPopup(barType, flag.toInt());
    if (own && own->widget && own->widget->isVisible())
        return;
    if (!m_popupsCreated)
        return;
    for (const ButtonPopup& entry : qAsConst(m_buttonPopups))
        if (entry.switched && entry.widget)
            entry.showFrame(false);
}

void MainFrame::slRightToolBarClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    slHideSecondWidget(1, id);
    switch (id.toInt()) {
    case 0: // Board
        m_pRightToolBar->hide();
        m_pBoardToolBar->show();
        m_boardMode = true;
        break;
    case 1: // Magnifier
        toggleButtonPopup(1, 1);
        break;
    case 2: // Zoom-in
        m_pBoard->zoomView(1.1);
        break;
    case 3: // Zoom-out
        m_pBoard->zoomView(0.9);
        break;
    case 4: // Rotate
        m_pBoard->rotateView(90);
        break;
    case 5: // Self-adapting
        m_pBoard->resetView();
        break;
    default:
        break;
    }
}

void MainFrame::slBoardToolBarClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    slHideSecondWidget(2, id);
    IBoardService* boardService = IBoardService::instance();
    const int button = id.toInt();
    switch (button) {
    case 0: // Move
        boardService->selectMode();
        break;
    case 1: { // Pencil, with the stored pen
        IConfigureService* settings = IConfigureService::instance();
        boardService->pencilMode(settings->pencilColor(), double(settings->pencilThickness()),
                                 double(settings->pencilTransparent()), 0);
        break;
    }
    case 2: // Thickness
    case 3: // Color
    case 4: // Transparency
    case 6: // Shape
        toggleButtonPopup(2, button);
        break;
    case 5: // Text
        boardService->textMode();
        break;
    case 7: // Eraser: the tool stays selected while its size pop-up opens and closes.
        boardService->eraserMode(100, 0);
        toggleButtonPopup(2, 7);
        break;
    case 8: // Clear
        boardService->clearPathsAndTexts();
        break;
    case 9: // Home
        m_pBoardToolBar->hide();
        m_pRightToolBar->show();
        m_pBoardToolBar->setCheckedButton(QVariant(0), true);
        boardService->selectMode();
        m_boardMode = false;
        break;
    default: // 10, the hidden Desktop: nothing
        break;
    }
}

void MainFrame::slCameratoolbarClick(bool checked, QVariant id)
{
    slHideSecondWidget(3, id);
    const int button = id.toInt();
    switch (button) {
    case 0:  // Focus and Exposure
    case 2:  // Resolution
    case 7:  // Color-adjusting
    case 11: // Photo-mode
    case 13: // OCR
    case 15: // Camera (hidden)
    case 16: // Picture-in-picture
    case 17: // Split-screen
        toggleButtonPopup(3, button);
        break;
    case 3: // Zoom-in (hidden)
        m_pBoard->zoomView(1.1);
        break;
    case 4: // Zoom-out (hidden)
        m_pBoard->zoomView(0.9);
        break;
    case 5: // Rotate (hidden)
        m_pBoard->rotateView(90);
        break;
    case 6: // Freeze: checked stops the frames, unchecked lets them flow again.
        ICamera::instance()->setPreview(!checked);
        break;
    case 8: // Self-adapting (hidden)
        m_pBoard->resetView();
        break;
    case 9: // Automatic edging
        m_autoEdge = checked;
        ICamera::instance()->setAutoEdgeFlag(checked);
        break;
    case 10: // Snap
        Snap();
        break;
    case 12: // Video-Recording
        ShowVideoRecordFrame();
        break;
    case 14: // PDF
        PdfExport::exportMarked(m_pImgListWidget);
        break;
    default: // 1, the hidden Magnifier: nothing
        break;
    }
}

void MainFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        slCameratoolbarClick(true, QVariant(10));
    QWidget::keyPressEvent(event);
}

void MainFrame::changeEvent(QEvent* event)
{
    // Exactly maximised, not maximised together with another state.
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowMaximized && m_pCameraToolBar) {
        m_pCameraToolBar->hide();
        m_pCameraToolBar->show();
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
    EndTimelapseShots();
    m_networkStillPending = false;
    m_dropNetworkStill = false;
    StopScreenRecording();
    m_networkStillTimed = false;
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
    m_pCameraToolBar->setButtonChecked(6, false);
    m_pCameraToolBar->setButtonChecked(9, false);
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
    slHideSecondWidget(0, QVariant(0));
    if (m_pMagnifierFrame)
        m_pMagnifierFrame->showFrame(false);
    IConfigureService::instance()->writeConfigure();
    IOcrFrame::destroyOcrEngine();
    // Queued captures are written before the thread goes; a late still finds no thread.
    delete m_pImageTansformThread;
    m_pImageTansformThread = nullptr;
    // The series' frames that thread finished reach the video before it closes.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    StopTimelapseSeries(TimelapseEndClose);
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
                                               QPoint(-1000, -1000));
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
        StopTimelapseSeries(TimelapseEndCameraLost);
        ITimeMsgBox::instance()->showTimedText(
            tr("The camera is not available, or it is caused by power failure, poor contact and being pulled out. "
               "Please check the equipment."),
            1000, QPoint(-1000, -1000));
        // Lost before it was ever ready: show the window so the user can choose another camera.
        if (m_firstCameraReport && !m_everShown)
            showFirstTime();
    } else if (code == CameraErrorOpen) {
        IMsgBox::messageBox(tr("No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not "
                               "connected properly. 2. Driver program is not installed successfully. 3. The device "
                               "is damaged."),
                            4, g_appTitle, nullptr);
        g_currentCamera.index = -1;
        // A camera that fails after the start-up settle would leave a hidden process behind.
        auto* app = qobject_cast<IApplication*>(m_pApp);
        if (!m_everShown && app && app->isEventLoopRunning()) {
            qDebug().noquote() << "not find device quit app.";
            QCoreApplication::exit(0);
        }
    }
}
