#include "mainframe.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSound>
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
#include "iimglistwidget.h"
#include "ipixmapitem.h"
#include "board/islide.h"

MainFrame::MainFrame(IApplication* app, QWidget* parent)
    : QWidget(parent)
    , m_pApp(app)
{
    IConfigureService::instance()->readConfigure();
    ICamera::instance()->initData();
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

    m_pImgListWidget = new IImgListWidget(m_pApp, nullptr);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_pImgListWidget);
    middle->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(middle);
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
    IConfigureService* settings = IConfigureService::instance();
    boardService->setInk(settings->pencilColor(), settings->pencilThickness(), settings->pencilTransparent());
    boardService->setEraserSize(settings->eraseSize());
    // The last frame keeps a copy of its own before the network camera's thread goes away.
    connect(camera, &ICamera::sgRunCopyImage, this, [this] { m_pBoard->detachBackgroundImage(); },
            Qt::DirectConnection);
    connect(camera, &ICamera::sgCameraFrame, this, [this](const QImage& frame) { m_pBoard->setBackgroundImage(frame); },
            Qt::DirectConnection);
    // A still the network camera sent by itself.
    connect(camera, &ICamera::sgCaptureImage, this, [this](const QImage& still) { HandleCapturedImage(still.copy()); },
            Qt::DirectConnection);

    m_pImageTansformThread = new IImageTansformThread(m_pApp, this);
    connect(m_pImageTansformThread, &IImageTansformThread::sgCaptureImage, this, &MainFrame::slCaputerImage);
    m_pImageTansformThread->start(QThread::InheritPriority);
}

void MainFrame::slHideSecondWidget(int barType, QVariant flag)
{
    Q_UNUSED(barType)
    Q_UNUSED(flag)
    for (const QPointer<QWidget>& popup : qAsConst(m_popups))
        if (popup && popup->isVisible())
            popup->hide();
}

void MainFrame::slCameratoolbarClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    slHideSecondWidget(3, id);
    if (id.toInt() == 10)
        TakePicture(ImageNormal);
}

void MainFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        slCameratoolbarClick(true, QVariant(10));
    QWidget::keyPressEvent(event);
}

void MainFrame::TakePicture(int imageType)
{
    ICamera* camera = ICamera::instance();
    if (g_isWifiCamera && g_cameraResolution.width() > 1920) {
        // Above 1920 pixels the network camera sends the still itself, one at a time.
        if (!camera->captureImageAsync(ImageType(imageType)))
            ITimeMsgBox::instance()->showTimedText(tr("Saving, please wait!"), 1000, QPoint(-1000, -1000));
        return;
    }
    HandleCapturedImage(camera->captureImage(ImageType(imageType)));
}

void MainFrame::HandleCapturedImage(const QImage& still)
{
    // A still after the close finds no thread.
    if (still.isNull() || !m_pImageTansformThread)
        return;
    const QSize target(int(g_boardViewSize.width() - 20 * g_scale), int(g_boardViewSize.height() - 20 * g_scale));
    const QSize display = still.size().scaled(target, Qt::KeepAspectRatio);
    if (display.isEmpty())
        return;

    CaptureTask task;
    task.image = still;
    task.scaleX = 1.0 / (double(display.width()) / still.width());
    task.scaleY = 1.0 / (double(display.height()) / still.height());
    task.rotation = m_pBoard->rotationAngle();
    if (ISlide* slide = m_pBoard->currentSlide())
        task.items = slide->elements();
    task.savePath = m_timelapseShot ? QString("") : IConfigureService::instance()->photoPath();
    if (m_autoEdge && !m_timelapseShot) {
        const DocumentOutline outline = ICamera::instance()->getDocumentOutline();
        task.edgeAngle = outline.angle;
        task.edgeCorners = outline.corners;
    }
    task.overlay = m_pBoard->renderBoardImage(task.scaleX, task.scaleY);
    m_pImageTansformThread->addTask(task);
    m_timelapseShot = false;
}

void MainFrame::PlayShutterSound()
{
    if (g_photoSound)
        QSound::play(":/root/root/photoSound.wav");
}

void MainFrame::slCaputerImage(QImage image, QString path)
{
    if (path.isEmpty())
        return;
    PlayShutterSound();
    m_pImgListWidget->addImage(image, path);
    qDebug().noquote() << "capture saved: " + path;
}

void MainFrame::ChangeCamera(ICameraInfo info)
{
    SetFrameEnabled(false);
    ICamera::instance()->switchCamera(info);
    m_firstCameraReport = true;
    IBoardService::instance()->clearPathsAndTexts();
    m_autoEdge = false;
}

void MainFrame::SetFrameEnabled(const bool& enabled)
{
    setEnabled(enabled);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    slHideSecondWidget(0, QVariant(0));
    IConfigureService::instance()->writeConfigure();
    // Queued captures are written before the thread goes; a late still finds no thread.
    delete m_pImageTansformThread;
    m_pImageTansformThread = nullptr;
    ICamera::instance()->closeCamera();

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
    if (m_firstCameraReport && code == CameraErrorNone)
        showFirstTime();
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
