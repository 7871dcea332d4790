// The title bar: logo, buttons, the camera list and the window drag.
#include "customui/imaintitlewidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "board/iboard.h"
#include "customui/cameralistbox.h"
#include "customui/iitoolbutton.h"
#include "customui/isettingframe.h"
#include "customui/ismallcameraframe.h"
#include "customui/pointerscreen.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "icamera.h"
#include "mainframe.h"
#include "service/settingsvalues.h"

IMainTitleWidget::IMainTitleWidget(QObject* app, QWidget* parent)
    : QWidget(parent)
    , m_pApp(app)
{
    setFixedHeight(int(40 * g_scale));
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(30, 30, 30)));
    setPalette(palette);
    setAutoFillBackground(true);
    CreateUI();
}

// Looks the main window up anew at each call. The cast gives null for a null object or one that is
// not an IApplication, so callers test the result; toggleCameraList relies on slButtonClick having
// done that.
MainFrame* IMainTitleWidget::mainFrame() const
{
    auto* app = qobject_cast<IApplication*>(m_pApp);
    return app ? app->mainFrame() : nullptr;
}

// The id is the position in this list, so the order must match the TitleButton values: button(5)
// is Close, button(-1) and button(6) give null.
IIToolButton* IMainTitleWidget::button(int id) const
{
    const QList<IIToolButton*> buttons{m_pCameraButton, m_pSettingButton, m_pMinButton,
                                       m_pMaxButton,    m_pRestoreButton, m_pCloseButton};
    return id >= 0 && id < buttons.size() ? buttons.at(id) : nullptr;
}

void IMainTitleWidget::CreateUI()
{
    const QSize logoSize(int(200 * g_scale), int(40 * g_scale));
    m_pLogoLabel = new QLabel;
    m_pLogoLabel->setFixedSize(logoSize);
    m_pLogoLabel->setAlignment(Qt::AlignCenter);
    // The logo is a file beside the executable; when it cannot be loaded the label stays blank but
    // keeps its fixed size.
    const QPixmap logo(QCoreApplication::applicationDirPath() + "/logo/" + g_logoFile);
    if (!logo.isNull())
        m_pLogoLabel->setPixmap(logo.scaled(logoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const QString title = QStringLiteral(":/title/title/");
    m_pCameraButton =
        CreateButton(TitleButton::Cameras, tr("Cameras"), title + "tcameranormal.svg", title + "tcameraclick.svg");
    m_pSettingButton =
        CreateButton(TitleButton::Settings, tr("Settings"), title + "tsettingnormal.svg", title + "tsettingclick.svg");
    m_pMinButton =
        CreateButton(TitleButton::Minimize, tr("Minimize"), title + "tminnormal.svg", title + "tminclick.svg");
    m_pMaxButton =
        CreateButton(TitleButton::Maximize, tr("Maximize"), title + "tfullnormal.svg", title + "tfullclick.svg");
    m_pRestoreButton =
        CreateButton(TitleButton::Restore, tr("Restore"), title + "tmaxnormal.svg", title + "tmaxclick.svg");
    m_pCloseButton =
        CreateButton(TitleButton::Close, tr("Close"), title + "tclosenormal.svg", title + "tcloseclick.svg");
    m_pRestoreButton->hide();

    auto* row = new QHBoxLayout;
    row->setSpacing(int(g_scale));
    row->addSpacing(int(30 * g_scale));
    row->addWidget(m_pLogoLabel);
    row->addStretch();
    for (int id = 0; id <= 5; ++id)
        row->addWidget(button(id));
    // The label and the buttons were made without a parent. Adding the row to this column, which
    // is installed on the strip, makes the strip their parent and owner.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    column->addLayout(row);
    column->addStretch();
}

IIToolButton* IMainTitleWidget::CreateButton(QVariant id, const QString& text, const QString& normalIcon,
                                             const QString& clickIcon)
{
    IIToolButton* b;
    if (id.toInt() == 0)
        b = new IIToolButton(id, text, 40, 40, normalIcon, clickIcon, nullptr);
    else
        b = new IIToolButton(id, text, normalIcon, clickIcon, false, 40, 40, 8, nullptr);
    // 40 x 40 at every UI scale.
    b->setButtonSize(QSize(40, 40));
    connect(b, &IIToolButton::sgButtonClick, this, &IMainTitleWidget::slButtonClick, Qt::DirectConnection);
    return b;
}

void IMainTitleWidget::slButtonClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    MainFrame* m = mainFrame();
    if (!m)
        return;
    switch (id.toInt()) {
    case TitleButton::Cameras:
        toggleCameraList();
        break;
    case TitleButton::Settings: // one modal run of the dialog
        if (m->m_pSettingFrame)
            m->m_pSettingFrame->showFrame(true);
        break;
    case TitleButton::Minimize:
        m->showMinimized();
        break;
    // Maximize means full screen, and Restore returns to the maximized state, not to a normal
    // window. The buttons are switched at once; eventFilter sets them the same way when the state
    // change arrives.
    case TitleButton::Maximize:
        m->showFullScreen();
        syncFullScreenButtons(true);
        m->m_pBoard->centerOnBackground();
        break;
    case TitleButton::Restore:
        m->showMaximized();
        syncFullScreenButtons(false);
        m->m_pBoard->centerOnBackground();
        break;
    case TitleButton::Close:
        m->close();
        break;
    default:
        break;
    }
}

void IMainTitleWidget::syncFullScreenButtons(bool fullScreen)
{
    m_pMaxButton->setVisible(!fullScreen);
    m_pRestoreButton->setVisible(fullScreen);
}

// The box is a child of the main window because a child of the strip would be clipped to the
// strip's height and could not open below it.
QComboBox* IMainTitleWidget::createCameraList()
{
    QComboBox* box = createCameraListBox(scaledFont(8, 50), mainFrame());
    // Added before the connection, since the first item of an empty box becomes current and would
    // call changeCameraIndex. toggleCameraList clears it before the box is shown.
    box->addItem("Temp");
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &IMainTitleWidget::changeCameraIndex);
    return box;
}

void IMainTitleWidget::hideCameraList()
{
    if (m_pCameraBox)
        m_pCameraBox->hide();
}

void IMainTitleWidget::toggleCameraList()
{
    MainFrame* m = mainFrame();
    if (!m_pCameraBox)
        m_pCameraBox = createCameraList();
    if (m_pCameraBox->isVisible()) {
        m_pCameraBox->hide();
        return;
    }
    m->slHideSecondWidget();
    const QString pip = m->m_pSmallCameraFrame ? m->m_pSmallCameraFrame->cameraDevicePath() : QString();

    // Filling the box must not switch the camera.
    disconnect(m_pCameraBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &IMainTitleWidget::changeCameraIndex);
    m_pCameraBox->clear();
    // This list keeps the picture-in-picture camera that the box leaves out, so rows and list
    // positions can differ: with three cameras and the second one left out, box row 1 is list
    // entry 2. Entries are therefore matched by device path.
    m_cameraList = ICamera::instance()->cameraList();
    // Tells whether a row stands for the camera in use. If none does, the selection is cleared
    // below, because choosing a row that is already current emits no currentIndexChanged and would
    // switch nothing.
    bool marked = false;
    for (const ICameraInfo& camera : qAsConst(m_cameraList)) {
        if (!pip.isEmpty() && camera.devicePath == pip)
            continue;
        m_pCameraBox->addItem(camera.name, camera.devicePath);
        if (!g_isWifiCamera && camera.devicePath == g_currentCamera.devicePath) {
            qDebug().noquote() << "current camera: " << camera.devicePath << g_currentCamera.devicePath;
            m_pCameraBox->setCurrentIndex(m_pCameraBox->count() - 1);
            marked = true;
        }
    }
    if (ICamera::instance()->hasValidRtspUrl()) {
        // The empty path marks the network entry; changeCameraIndex recognizes it by that.
        m_pCameraBox->addItem("Pellarin WIFI", QString(""));
        if (g_isWifiCamera) {
            m_pCameraBox->setCurrentIndex(m_pCameraBox->count() - 1);
            marked = true;
        }
    }
    // A box filled from empty marks its first item by itself.
    if (!marked)
        m_pCameraBox->setCurrentIndex(-1);

    // In the main window's coordinates, directly below a strip at its top left corner. With
    // g_scale 1, a strip 1920 wide and a box 300 wide, x is 1920 - 300 - 60 = 1560.
    m_pCameraBox->move(int(width() - m_pCameraBox->width() - 60 * g_scale), height());
    connect(m_pCameraBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IMainTitleWidget::changeCameraIndex);
    m_pCameraBox->raise();
    m_pCameraBox->show();
}

// Works from the box's current entry, not from the row passed in, so the box must already hold the
// new choice, as it does when its signal fires.
void IMainTitleWidget::changeCameraIndex(int row)
{
    Q_UNUSED(row)
    if (!m_pCameraBox)
        return;
    m_pCameraBox->hide();
    const QString path = m_pCameraBox->currentData(Qt::UserRole).toString();
    ICameraInfo info;
    // The path is looked up in a newly fetched camera list, not in m_cameraList; a camera gone
    // since the box was filled leaves info as constructed.
    if (!path.isEmpty()) {
        for (const ICameraInfo& camera : ICamera::instance()->cameraList()) {
            if (camera.devicePath == path) {
                info = camera;
                break;
            }
        }
    } else if (m_pCameraBox->currentIndex() >= 0) {
        // An empty path also results when nothing is selected, hence the index test.
        // kWifiCameraIndex must not be negative, or the check before ChangeCamera would drop this
        // choice.
        info.index = kWifiCameraIndex;
        info.name = m_pCameraBox->currentText();
    }
    qDebug().noquote() << "chose camera: " << info.name << info.devicePath;
    MainFrame* m = mainFrame();
    if (m && info.index >= 0)
        m->ChangeCamera(info);
}

void IMainTitleWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressX = event->localPos().toPoint().x();
        m_pressY = event->localPos().toPoint().y();
    }
    QWidget::mousePressEvent(event);
}

void IMainTitleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of any button ends the drag, not just the left one.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void IMainTitleWidget::mouseMoveEvent(QMouseEvent* event)
{
    MainFrame* m = mainFrame();
    if (m_dragging && m) {
        // The strip moves along with the window, so after each move the pointer is back at the
        // press point and the offsets do not add up. Pressed at (100, 10) and moved to (130, 15),
        // the window shifts by (30, 5) and the pointer is at (100, 10) again.
        m->move(m->pos() + (event->localPos().toPoint() - QPoint(m_pressX, m_pressY)));
        emit sgMove();
    }
    QWidget::mouseMoveEvent(event);
}

void IMainTitleWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (MainFrame* m = mainFrame()) {
        if (const QScreen* screen = pointerScreen())
            m->setGeometry(screen->availableGeometry());
    }
    // Qt's default handler calls mousePressEvent, so keeping the left button down after the double
    // click starts a drag.
    QWidget::mouseDoubleClickEvent(event);
}

// The filter is installed on showing because the top-level window is settled by then; during
// construction the strip may not yet be in its final window.
void IMainTitleWidget::showEvent(QShowEvent* event)
{
    // Installing again replaces the earlier installation.
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
    QWidget::showEvent(event);
}

bool IMainTitleWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends this event after the state has changed, so windowState() is already the new one.
    // The flag is tested by itself because window states can be combined. The event is then passed
    // on, not consumed.
    if (event->type() == QEvent::WindowStateChange && watched == window())
        syncFullScreenButtons(window()->windowState() & Qt::WindowFullScreen);
    return QWidget::eventFilter(watched, event);
}
