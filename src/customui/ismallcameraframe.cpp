// The picture-in-picture window: its camera thread, its camera list and its placement.
#include "customui/ismallcameraframe.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QMetaEnum>
#include <QPixmap>
#include <QVBoxLayout>

#include "customui/cameralistbox.h"
#include "customui/iitoolbutton.h"
#include "customui/imsgbox.h"
#include "customui/uiscale.h"
#include "directshow/idirectshowapi.h"
#include "iapplication.h"
#include "icamera.h"
#include "mainframe.h"
#include "opencv/iopencvthread.h"
#include "service/settingsvalues.h"

namespace {

MainFrame* mainFrameOf(QObject* app)
{
    auto* application = qobject_cast<IApplication*>(app);
    return application ? application->mainFrame() : nullptr;
}

QString qualifiedCameraError(QCamera::Error error)
{
    const QMetaObject& meta = QCamera::staticMetaObject;
    const QMetaEnum errors = meta.enumerator(meta.indexOfEnumerator("Error"));
    // valueToKey returns null for a number the enumeration lacks; QLatin1String takes that as
    // empty, and the text is then just "QCamera::".
    return QString("QCamera::%1").arg(QLatin1String(errors.valueToKey(int(error))));
}

} // namespace

ISmallCameraFrame::ISmallCameraFrame(QObject* app, QWidget* parent)
    : ICustomWidget(tr("Picture-in-picture"), true, parent)
    , m_pApp(app)
{
    CreateUI();
    setMovable(true);
    setGradientBackground(true);
}

ISmallCameraFrame::~ISmallCameraFrame()
{
    // The thread object has no parent, so this window owns it. It goes here, before the base class
    // destroys the child widgets, because its frames are drawn into m_pPicture. Deleting null is
    // fine when no camera runs.
    delete m_pThread;
}

void ISmallCameraFrame::CreateUI()
{
    m_pPicture = new QLabel(this);
    m_pPicture->setScaledContents(true);
    // Fits 4:3 into a square: at a scale of 1 the label is 400 x 300. The size is fixed and the
    // contents are scaled, so a frame of another shape is stretched to it.
    m_pPicture->setFixedSize(QSize(640, 480).scaled(int(400 * g_scale), int(400 * g_scale), Qt::KeepAspectRatio));
    auto* layout = new QVBoxLayout(this);
    const int margin = int(10 * g_scale);
    layout->setContentsMargins(margin, int(10 * g_scale + 30 * g_scaleY), margin, margin);
    layout->addWidget(m_pPicture);
    // The window must have its size before the camera button is placed, since that position is
    // counted back from width().
    adjustSize();

    connect(this, &ICustomWidget::sgClose, this, &ISmallCameraFrame::stopCamera, Qt::DirectConnection);

    QFont font;
    font.setPointSize(8);
    font.setWeight(50);
    m_pCameraBox = createCameraListBox(font, this);
    connect(m_pCameraBox, SIGNAL(currentIndexChanged(int)), this, SLOT(changeCameraIndex(int)));

    m_pCameraButton = new IIToolButton(0, tr("Cameras"), 30, 30, ":/title/title/tcameranormal.svg",
                                       ":/title/title/tcameraclick.svg", this);
    m_pCameraButton->move(int(width() - 60 * g_scale), 0);
    connect(m_pCameraButton, &IIToolButton::sgButtonClick, this, [this] { toggleCameraList(); },
            Qt::DirectConnection);
}

void ISmallCameraFrame::place()
{
    const MainFrame* m = mainFrameOf(m_pApp);
    if (!m)
        return;
    // With a main window 1000 wide, this window 420 wide and a scale of 1, x is 1000 - 420 - 60 -
    // 20 = 500. The 60 equals the width IRightToolBar gives itself.
    const int x = int(m->width() - width() - 60 * g_scale - 20 * g_scale);
    const int y = int(20 * g_scale + 40 * g_scale);
    // A window of its own: placed in screen coordinates from the main window's corner.
    move(m->geometry().topLeft() + QPoint(x, y));
}

void ISmallCameraFrame::showFrame(const bool& show)
{
    if (!show) {
        stopCamera();
        hide();
        return;
    }
    // A visible window is only moved back into place; going on would overwrite m_pThread and lose
    // the running thread.
    if (isVisible()) {
        place();
        return;
    }
    if (!selectCamera()) {
        IMsgBox::information(tr("No camera device available"), mainFrameOf(m_pApp));
        return;
    }
    // selectCamera has set m_camera, which this compares with the main camera. It has to run
    // before CreateCamera opens that index.
    freeMainCameraIndex(ICamera::instance()->cameraList());
    m_pThread = CreateCamera(m_camera);
    place();
    QWidget::show();
}

void ISmallCameraFrame::hideCameraList()
{
    m_pCameraBox->hide();
}

QString ISmallCameraFrame::cameraName() const
{
    return m_camera.name;
}

QString ISmallCameraFrame::cameraPid() const
{
    return m_camera.pid;
}

QString ISmallCameraFrame::cameraVid() const
{
    return m_camera.vid;
}

int ISmallCameraFrame::cameraIndex() const
{
    return m_camera.index;
}

QString ISmallCameraFrame::cameraDevicePath() const
{
    return m_camera.devicePath;
}

bool ISmallCameraFrame::isCameraSuspended() const
{
    // After closeCamera the thread is gone but the camera is still remembered, which is what this
    // detects.
    return !m_pThread && m_camera.index >= 0;
}

void ISmallCameraFrame::closeCamera()
{
    // stopCamera clears m_camera, so it is saved and put back; reopenCamera needs its device path.
    const ICameraInfo kept = m_camera;
    stopCamera();
    m_camera = kept;
}

void ISmallCameraFrame::reopenCamera()
{
    if (m_pThread)
        return;
    for (const ICameraInfo& camera : ICamera::instance()->cameraList()) {
        // Looks the camera up by device path and takes the fresh entry, as its index may have
        // changed meanwhile. If the device is gone, nothing starts and m_camera is kept for a
        // later try.
        if (camera.devicePath == m_camera.devicePath) {
            m_camera = camera;
            m_pThread = CreateCamera(m_camera);
            return;
        }
    }
}

bool ISmallCameraFrame::selectCamera()
{
    for (const ICameraInfo& camera : ICamera::instance()->cameraList()) {
        // Takes the first camera that is not the main window's. With a WiFi main camera every
        // listed one qualifies.
        if (camera.devicePath != g_currentCamera.devicePath || g_isWifiCamera) {
            m_camera = camera;
            return true;
        }
    }
    return false;
}

void ISmallCameraFrame::stopCamera()
{
    // Without a thread nothing is reset, so a camera remembered by closeCamera survives this call.
    if (!m_pThread)
        return;
    delete m_pThread;
    m_pThread = nullptr;
    m_camera = ICameraInfo();
}

// Prefers exactly 640 x 480, then the narrowest size at least 640 wide, then the widest of the
// smaller ones. 1920 x 1080 and 1280 x 720 give 1280 x 720; 320 x 240 and 352 x 288 give 352 x
// 288. An empty list gives an invalid size.
QSize ISmallCameraFrame::modestSize(const QList<QSizeF>& offered)
{
    QSize smallestWide;
    QSize largest;
    for (const QSizeF& s : offered) {
        const QSize size = s.toSize();
        if (size == QSize(640, 480))
            return size;
        if (size.width() >= 640 && (!smallestWide.isValid() || size.width() < smallestWide.width()))
            smallestWide = size;
        if (!largest.isValid() || size.width() > largest.width())
            largest = size;
    }
    return smallestWide.isValid() ? smallestWide : largest;
}

IOpencvThread* ISmallCameraFrame::CreateCamera(ICameraInfo camera)
{
    auto* thread = new IOpencvThread(nullptr);
    // With this as context, frames emitted from another thread are delivered in the window's
    // thread, where QPixmap may be used.
    connect(thread, &IOpencvThread::sgCameraFrame, this,
            [this](const QImage& image) { m_pPicture->setPixmap(QPixmap::fromImage(image)); });
    connect(thread, &IOpencvThread::sgError, this, [](int code) {
        if (code == CameraErrorResolution)
            qDebug().noquote() << "camera error-->";
    });
    qDebug().noquote() << "small camera: " << camera.index << camera.pid << camera.vid << camera.name
                       << camera.devicePath;
    QList<QSizeF> offered;
    IDirectShowApi::dxCameraSupportResolution(camera.index, offered);
    const QSize size = modestSize(offered);
    // The size is requested before the start; with no valid size the camera starts without a
    // request.
    if (size.isValid())
        thread->setOperate(IOpencvThread::OperateResolution, QSizeF(size));
    thread->startCamera(camera.index);
    return thread;
}

void ISmallCameraFrame::toggleCameraList()
{
    if (m_pCameraBox->isVisible()) {
        m_pCameraBox->hide();
        return;
    }
    if (MainFrame* m = mainFrameOf(m_pApp))
        m->slHideSecondWidget();
    // Clearing and refilling the box emits currentIndexChanged, which would run changeCameraIndex
    // and stop the running camera.
    disconnect(m_pCameraBox, SIGNAL(currentIndexChanged(int)), this, SLOT(changeCameraIndex(int)));
    m_pCameraBox->clear();
    int current = -1;
    for (const ICameraInfo& camera : ICamera::instance()->cameraList()) {
        if (!g_isWifiCamera && camera.devicePath == g_currentCamera.devicePath)
            continue;
        m_pCameraBox->addItem(camera.name, camera.devicePath);
        if (camera.devicePath == m_camera.devicePath)
            current = m_pCameraBox->count() - 1;
    }
    // Stays -1, no row marked, when the current camera is not listed.
    m_pCameraBox->setCurrentIndex(current);
    m_pCameraBox->move(width() - m_pCameraBox->width(), int(30 * g_scaleY));
    connect(m_pCameraBox, SIGNAL(currentIndexChanged(int)), this, SLOT(changeCameraIndex(int)));
    m_pCameraBox->raise();
    m_pCameraBox->show();
}

void ISmallCameraFrame::changeCameraIndex(int row)
{
    Q_UNUSED(row)
    stopCamera();
    m_pCameraBox->hide();
    // Read from the box, not from row. With no row selected the path is empty and matches nothing:
    // the old camera is stopped and no new one starts.
    const QString path = m_pCameraBox->currentData(Qt::UserRole).toString();
    const QList<ICameraInfo> cameras = ICamera::instance()->cameraList();
    for (const ICameraInfo& camera : cameras) {
        if (!path.isEmpty() && camera.devicePath == path) {
            m_camera = camera;
            // Needs the new m_camera, so it follows the assignment.
            freeMainCameraIndex(cameras);
            m_pThread = CreateCamera(m_camera);
            place();
            return;
        }
    }
}

void ISmallCameraFrame::freeMainCameraIndex(const QList<ICameraInfo>& cameras)
{
    // Indexes can shift when devices are plugged in or out: the main camera was opened as 0, and
    // now another device is listed as 0. Equal indexes then mean a clash, although the device
    // paths differ.
    if (g_isWifiCamera || m_camera.index != g_currentCamera.index)
        return;
    MainFrame* m = mainFrameOf(m_pApp);
    if (!m)
        return;
    for (const ICameraInfo& camera : cameras) {
        // The device path finds the main camera's entry in the new list, so the restart uses its
        // present index.
        if (camera.devicePath == g_currentCamera.devicePath) {
            qDebug().noquote() << "设备拔插后切换子摄像头引起异常，重启主摄像头.....";
            // The orderly way of a camera change, keeping the user's resolution; the main
            // window waits, disabled, for the camera's report.
            m->RestartCamera(camera);
            return;
        }
    }
}

void ISmallCameraFrame::cameraError(QCamera::Error error)
{
    qDebug().noquote() << "qcamera error code: " << qualifiedCameraError(error);
    // Null unless a QCamera's signal called this slot; then only the code is logged.
    if (auto* camera = qobject_cast<QCamera*>(sender()))
        qDebug().noquote() << "qcamera error string: " << qualifiedCameraError(camera->error())
                           << camera->errorString();
}
