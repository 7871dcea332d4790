// The screen-recording overlay: choosing the region, the recorder's start, halt, resume and stop,
// the brackets and the time panel while it records, and the result box.
#include "customui/ivideorecordframe.h"

#include <QDebug>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <cmath>

#include "board/iboard.h"
#include "customui/icameratoolbar.h"
#include "customui/iitoolbutton.h"
#include "customui/imacospermissionbox.h"
#include "customui/imsgbox.h"
#include "customui/ivideorecordmsgbox.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "ffmpeg/iffmpegapi.h"
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "iapplication.h"
#include "mainframe.h"
#include "service/iconfigureservice.h"

namespace {

// QuitId shares the number 5 with CameraPreset. That is no clash, because preset clicks go to
// onSizePreset and control clicks to onControlButton.
enum ControlId { QuitId = 5, StartId = 6, ResumeId = 7, HaltId = 8, StopId = 9 };
enum PresetId {
    FullScreenPreset = 0,
    Preset1024x768 = 1,
    Preset1080x720 = 2,
    Preset800x600 = 3,
    Preset640x480 = 4,
    CameraPreset = 5
};

const char* const kZeroTime = "00 : 00 : 00";

// Brings two spellings of one path to the same text before they are compared: "/v//a.mp4" and
// "/v/./a.mp4" both become "/v/a.mp4". The file system is not asked, so links are not resolved.
QString samePath(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// The width of the widest time the elapsed label shows in the font (every digit tried).
int widestTimeWidth(const QFont& font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    // In a proportional font digits can differ in width, so one digit is put in all six places at
    // a time, from "00 : 00 : 00" to "99 : 99 : 99", and the widest result counts.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString two(2, QLatin1Char(digit));
        widest = qMax(widest, metrics.horizontalAdvance(two + " : " + two + " : " + two));
    }
    return widest;
}

} // namespace

IVideoRecordFrame::IVideoRecordFrame(QObject* application, QWidget* parent)
    : IFreeZoneWidget(parent)
    , m_application(application)
{
    m_outlineColor = QColor(255, 0, 0, 255);
    // The three calls after this one use the buttons and the time panel, so CreateUI has to come
    // first.
    CreateUI();
    placeToolBar(false);
    showTimePanel(false);
    checkSizePreset(Preset800x600);
}

MainFrame* IVideoRecordFrame::mainFrame() const
{
    auto* application = qobject_cast<IApplication*>(m_application);
    return application ? application->mainFrame() : nullptr;
}

IIToolButton* IVideoRecordFrame::sizePreset(int id) const
{
    for (IIToolButton* button : m_sizePresets) {
        if (button->buttonId().toInt() == id)
            return button;
    }
    return nullptr;
}

void IVideoRecordFrame::CreateUI()
{
    IIToolButton* fullScreen = CreateSizeButton(FullScreenPreset, tr("Full screen"), QSize(150, 35));
    IIToolButton* camera = CreateSizeButton(CameraPreset, tr("自动判断"), QSize(150, 35));
    IIToolButton* size1024 = CreateSizeButton(Preset1024x768, "1024*768", QSize(100, 35));
    IIToolButton* size1080 = CreateSizeButton(Preset1080x720, "1080*720", QSize(100, 35));
    IIToolButton* size800 = CreateSizeButton(Preset800x600, "800*600", QSize(100, 35));
    IIToolButton* size640 = CreateSizeButton(Preset640x480, "640*480", QSize(100, 35));
    // The quit button has no parent yet and gets one from the bar's layout; the start button is a
    // child of the overlay itself, because placeToolBar puts it in the middle of the selection,
    // away from the bar.
    m_quitButton = CreateControlButton(QuitId, tr("Quit"), ":/title/title/tclosenormal.svg",
                                       ":/title/title/tcloseclick.svg", 2, false, 35, 35, nullptr);
    m_startButton = CreateControlButton(StartId, tr("Start"), ":/root/root/rstartclick.svg",
                                        ":/root/root/rstartnormal.svg", 40, false, 80, 80, this);

    m_controlBar = new QWidget(this);
    // The buttons' gradients fade out: on a solid bar, not on what lies below (the camera bar
    // under a full-screen selection).
    m_controlBar->setAutoFillBackground(true);
    QPalette solid = m_controlBar->palette();
    solid.setColor(QPalette::Window, QColor(40, 40, 40));
    m_controlBar->setPalette(solid);
    auto* row = new QHBoxLayout(m_controlBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    for (IIToolButton* button : {fullScreen, camera, size1024, size1080, size800, size640, m_quitButton})
        row->addWidget(button);
    // placeToolBar reads the size of the bar before showing it, so the size has to be settled
    // here.
    m_controlBar->adjustSize();
    m_controlBar->raise();

    m_elapsedLabel = new QLabel(kZeroTime);
    m_elapsedLabel->setAlignment(Qt::AlignCenter);
    m_elapsedLabel->setFont(scaledFont(20, QFont::Bold));
    // Wide enough for every time from the start, so the ticking moves no button.
    m_elapsedLabel->setFixedSize(qMax(int(150 * g_scale), widestTimeWidth(m_elapsedLabel->font())),
                                 int(80 * g_scale));
    m_elapsedLabel->setStyleSheet("color:red;background-color:transparent;");

    m_resumeButton = CreateControlButton(ResumeId, tr("Start"), ":/root/root/rstartclick.svg",
                                         ":/root/root/rstartnormal.svg", 20, false, 50, 50, nullptr);
    m_haltButton = CreateControlButton(HaltId, tr("Halt"), ":/root/root/rpausenormal.svg",
                                       ":/root/root/rpauseclick.svg", 20, false, 50, 50, nullptr);
    m_stopButton = CreateControlButton(StopId, tr("Stop"), ":/root/root/rstopnormal.svg",
                                       ":/root/root/rstopclick.svg", 20, false, 50, 50, nullptr);
    // Resume and Halt take turns in one place. Hidden before the panel is measured, Resume adds no
    // width to it.
    m_resumeButton->hide();

    m_elapsedTimer = new QTimer(this);
    connect(m_elapsedTimer, &QTimer::timeout, this, &IVideoRecordFrame::onTick, Qt::DirectConnection);
    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    connect(m_startTimer, &QTimer::timeout, this, &IVideoRecordFrame::onStartTimeout);

    // The panel belongs to the window below, so it stays clickable while the overlay lets the
    // mouse through.
    m_timePanel = new QWidget(parentWidget());
    auto* panelRow = new QHBoxLayout(m_timePanel);
    panelRow->addStretch();
    panelRow->addWidget(m_resumeButton);
    panelRow->addWidget(m_haltButton);
    panelRow->addWidget(m_stopButton);
    panelRow->addWidget(m_elapsedLabel);
    m_timePanel->adjustSize();
    // The extra fifth is taken by the stretch at the front of the row: a panel of 300 becomes 360
    // wide with its controls at the right end.
    m_timePanel->setFixedWidth(int(1.2 * m_timePanel->width()));

    m_permissionBox = new IMacosPermissionBox(parentWidget());
    m_permissionBox->hide();
    m_resultBox = new IVideoRecordMsgBox(parentWidget());
    m_resultBox->hide();

    IFFmpegApi* api = IFFmpegApi::instance();
    connect(api, &IFFmpegApi::sgRecordVideo, this, &IVideoRecordFrame::onRecordVideo, Qt::DirectConnection);
    // Queued: the box runs modally, not inside the recorder link's read handler.
    connect(api, &IFFmpegApi::sgRecordVideoKept, this,
            [this](const QString& path, qint64 keptMs, const QString& reason) {
                showResult(path, IFFmpegApi::keptText(keptMs, reason));
            },
            Qt::QueuedConnection);
    connect(api, &IFFmpegApi::recordMessage, this, &IVideoRecordFrame::onRecordMessage, Qt::DirectConnection);
}

IIToolButton* IVideoRecordFrame::CreateSizeButton(const QVariant& id, const QString& text, const QSize& size)
{
    auto* button = new IIToolButton(id, text, size.width(), size.height(), 0, true, nullptr);
    button->setCursor(Qt::ArrowCursor);
    // The checked flag of the click is dropped: checkSizePreset sets the checked state of the
    // whole group from the id.
    connect(button, &IIToolButton::sgButtonClick, this,
            [this](bool, QVariant buttonId) { onSizePreset(buttonId); }, Qt::DirectConnection);
    m_sizePresets.append(button);
    return button;
}

IIToolButton* IVideoRecordFrame::CreateControlButton(const QVariant& id, const QString& text, const QString& icon,
                                                     const QString& iconPressed, int radius, bool checkable,
                                                     int width, int height, QWidget* parent)
{
    // The corner radius and the inset are scaled here, while width and height are passed on
    // unscaled. A radius of 40 at scale 1.5 becomes 60.
    auto* button = new IIToolButton(id, text, icon, iconPressed, int(radius * g_scale), checkable, width, height,
                                    int(8 * g_scale), parent);
    button->setCursor(Qt::ArrowCursor);
    connect(button, &IIToolButton::sgButtonClick, this,
            [this](bool, QVariant buttonId) { onControlButton(buttonId); }, Qt::DirectConnection);
    return button;
}

void IVideoRecordFrame::selectCameraPicture()
{
    MainFrame* frame = mainFrame();
    if (!frame || !frame->m_pBoard) {
        setSelectRect(QRect());
        return;
    }
    // The zoom has to be reset before the rectangle is read, since that rectangle is where the
    // picture then stands on the screen. With no main window or board the selection is emptied
    // instead.
    frame->m_pBoard->zoomToOriginal();
    const QRectF picture = frame->m_pBoard->backgroundScreenRect();
    const QPoint topLeft(int(std::lround(picture.x())), int(std::lround(picture.y())));
    const QSize size(int(std::lround(picture.width())), int(std::lround(picture.height())));
    setSelectRect(QRect(mapFromGlobal(topLeft), size));
}

// Showing first takes the mouse back and lays the overlay over its parent, because the picture's
// position is mapped into overlay coordinates afterwards; the bar follows last, since its place
// depends on the selection. Hiding is also the common end of failed, abandoned and finished
// recordings, so it resets the wait and the camera bar's button whatever came before.
void IVideoRecordFrame::showFrame(const bool& show)
{
    if (show) {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (QWidget* parent = parentWidget())
            setFrameGeometry(QRect(0, 0, parent->width(), parent->height()));
        selectCameraPicture();
        checkSizePreset(CameraPreset);
        this->show();
        raise();
        placeToolBar(true);
        emit sgRegionOpen(true);
        return;
    }
    // Closed: no start is awaited any more.
    m_waiting = false;
    m_startTimer->stop();
    m_elapsedLabel->setText(kZeroTime);
    MainFrame* frame = mainFrame();
    if (frame && frame->m_pCameraToolBar) {
        frame->m_pCameraToolBar->setButtonEnabled(CameraButton::VideoRecording, true);
        frame->m_pCameraToolBar->setButtonChecked(CameraButton::VideoRecording, false);
    }
    hide();
    placeToolBar(false);
    emit sgRegionOpen(false);
}

// Showing the bar also makes the selection editable again; hiding it leaves that state alone, so
// enterRecording switches it off itself.
void IVideoRecordFrame::placeToolBar(const bool& show)
{
    if (!show) {
        m_controlBar->hide();
        m_startButton->hide();
        return;
    }
    setEditable(true);
    const QRect sel = selectRect();
    const QSize bar = m_controlBar->size();
    // The bar is set against the right edge of the selection, or at its left edge when it would
    // start too far left. With a selection from 100 to 899, a bar of 700 goes to 899 - 700 - 2 =
    // 197; one of 900 fails the test and goes to 102.
    const int x = sel.right() - bar.width() > 1 ? sel.right() - bar.width() - 2 : sel.left() + 2;
    const int y = sel.bottom() - bar.height() - 2;
    m_controlBar->move(x, y);
    m_startButton->move((sel.left() + sel.right()) / 2 - m_startButton->width() / 2,
                        (sel.top() + sel.bottom()) / 2 - m_startButton->height() / 2);
    m_controlBar->show();
    m_startButton->show();
    m_controlBar->raise();
    m_startButton->raise();
}

// An id that no preset has leaves the whole group unchecked.
void IVideoRecordFrame::checkSizePreset(const QVariant& id)
{
    for (IIToolButton* button : qAsConst(m_sizePresets))
        button->setButtonChecked(button->buttonId() == id);
}

void IVideoRecordFrame::showTimePanel(const bool& show)
{
    if (!show) {
        m_timePanel->hide();
        return;
    }
    // The panel is a child of the parent window but is placed by the overlay's size. The two agree
    // because showFrame lays the overlay over the whole parent from (0,0).
    const int x = (width() - m_timePanel->width()) / 2;
    // At scale 1, a height of 1080 and a panel height of 80 give y = 880, which leaves 120 below
    // the panel.
    const int y = int(height() - m_timePanel->height() - 120 * g_scale);
    m_timePanel->move(x, y);
    m_timePanel->show();
    m_timePanel->raise();
}

QRect IVideoRecordFrame::rootPixels(const QRect& global) const
{
    // X root pixels: Qt's high-DPI scaling makes global coordinates device-independent.
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, 1.0))
        return global;
    // Position and size are rounded separately to the nearest pixel: at ratio 1.5 an x of 101 is
    // 151.5 and becomes 152, and a width of 800 becomes 1200.
    return QRect(int(std::lround(global.x() * ratio)), int(std::lround(global.y() * ratio)),
                 int(std::lround(global.width() * ratio)), int(std::lround(global.height() * ratio)));
}

// Hands folder and region to the recorder without setting m_waiting or starting the timeout,
// unlike the start button's path in onControlButton.
void IVideoRecordFrame::startRecording()
{
    IFFmpegApi::instance()->startRecord(IConfigureService::instance()->videoPath(), rootPixels(globalSelectRect()));
}

void IVideoRecordFrame::stopRecording()
{
    // A start not yet confirmed has no recording to stop in order: it is given up.
    if (m_waiting) {
        abandonStart();
        return;
    }
    // Raises the button's own signal, so the stop takes the same path as a user's click.
    emit m_stopButton->clicked(false);
}

// The selection changes first, since placeToolBar reads it to find the new place of the bar. The
// fixed sizes are design pixels: 800 x 600 at scale 1.5 selects 1200 x 900.
void IVideoRecordFrame::onSizePreset(const QVariant& id)
{
    switch (id.toInt()) {
    case FullScreenPreset:
        resetSelectRect();
        break;
    case CameraPreset:
        selectCameraPicture();
        break;
    case Preset1024x768:
        setSelectSize(QSize(int(1024 * g_scale), int(768 * g_scale)));
        break;
    case Preset1080x720:
        setSelectSize(QSize(int(1080 * g_scale), int(720 * g_scale)));
        break;
    case Preset800x600:
        setSelectSize(QSize(int(800 * g_scale), int(600 * g_scale)));
        break;
    case Preset640x480:
        setSelectSize(QSize(int(640 * g_scale), int(480 * g_scale)));
        break;
    default:
        break;
    }
    placeToolBar(true);
    checkSizePreset(id);
}

void IVideoRecordFrame::onControlButton(const QVariant& id)
{
    IFFmpegApi* api = IFFmpegApi::instance();
    switch (id.toInt()) {
    case QuitId:
        showFrame(false);
        break;
    case StartId: {
        const QString folder = IConfigureService::instance()->videoPath();
        const QRect region = rootPixels(globalSelectRect());
        qDebug().noquote() << QStringLiteral("screen recording region %1,%2 %3x%4")
                                  .arg(region.x())
                                  .arg(region.y())
                                  .arg(region.width())
                                  .arg(region.height());
        if (api->isExternalRecorder()) {
            // Hidden, not closed: button 12 stays disabled until the recorder answers.
            hide();
            placeToolBar(false);
            // Set before the call because recorder messages are connected directly and may arrive
            // while startRecord is still running. The check after the call then keeps the timeout
            // from starting for a wait that is already over.
            m_waiting = true;
            api->startRecord(folder, region);
            if (m_waiting)
                m_startTimer->start(startTimeout());
        } else if (api->startRecord(folder, region)) {
            enterRecording();
        } else {
            showFrame(false);
        }
        break;
    }
    case ResumeId:
        api->pauseRecord(false);
        // The count goes on from where Halt left it: stopped at 42 seconds, the label shows 43 one
        // full second after resuming.
        m_elapsedTimer->start(1000);
        m_resumeButton->hide();
        m_haltButton->show();
        m_halted = false;
        break;
    case HaltId:
        api->pauseRecord(true);
        m_elapsedTimer->stop();
        m_haltButton->hide();
        m_resumeButton->show();
        m_halted = true;
        break;
    case StopId:
        // The overlay is put away first, so messages caused by stopping find it hidden and neither
        // waiting nor recording, and a disconnect does not close it a second time.
        closeRecording();
        api->stopRecord();
        break;
    default:
        break;
    }
}

// Switches the overlay from choosing a region to marking it: once it is not editable, paintEvent
// draws the brackets. The count, label and buttons are reset because the previous recording may
// have ended while halted.
void IVideoRecordFrame::enterRecording()
{
    setEditable(false);
    placeToolBar(false);
    m_elapsedSeconds = 0;
    m_elapsedLabel->setText(kZeroTime);
    m_resumeButton->hide();
    m_haltButton->show();
    showTimePanel(true);
    m_elapsedTimer->start(1000);
    m_recording = true;
    m_halted = false;
    // Lets clicks through to the window below while the brackets stay visible. closeRecording and
    // showFrame(true) take this back.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    update();
}

// Also used when no recording ever began, after a failed or abandoned start, so each step has to
// hold for a panel already hidden and a timer already stopped.
void IVideoRecordFrame::closeRecording()
{
    showTimePanel(false);
    m_elapsedTimer->stop();
    m_resumeButton->hide();
    m_haltButton->show();
    m_recording = false;
    m_halted = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    showFrame(false);
}

void IVideoRecordFrame::abandonStart()
{
    // Cleared before the recorder is stopped: a start reported from now on is ignored by
    // onRecordMessage, and a disconnect finds no wait to end.
    m_waiting = false;
    m_startTimer->stop();
    IFFmpegApi* api = IFFmpegApi::instance();
    api->stopRecord();
    // A recorder that started late must not record with no bar to stop it.
    if (ITcpServer* server = api->controlServer())
        server->releaseRecordProcess();
    closeRecording();
}

namespace {
// One value for all overlays. It is read when a wait begins, so changing it does not alter a wait
// already running.
int g_startTimeoutMs = IVideoRecordFrame::kStartTimeoutMs;
}

void IVideoRecordFrame::setStartTimeout(int ms)
{
    g_startTimeoutMs = ms;
}

int IVideoRecordFrame::startTimeout()
{
    return g_startTimeoutMs;
}

void IVideoRecordFrame::onStartTimeout()
{
    if (!m_waiting)
        return;
    qDebug().noquote() << "screen recording: the recorder did not report the start";
    // The overlay is back in its closed state before the timeout is reported, so whatever reacts
    // to the report no longer finds a start pending.
    abandonStart();
    IFFmpegApi::instance()->reportStartTimeout(startTimeout());
}

void IVideoRecordFrame::onRecordMessage(int code)
{
    switch (code) {
    case RecordingStarted:
        // Only the start this overlay waits for; a late one was given up and its recorder ended.
        if (!m_waiting)
            return;
        m_waiting = false;
        m_startTimer->stop();
        // The overlay was hidden when Start was pressed. It is raised before enterRecording, which
        // raises the time panel after it, so the panel ends up on top.
        show();
        raise();
        enterRecording();
        break;
    case RecordingFailed:
        closeRecording();
        break;
    case RecorderDisconnected:
        // After a normal stop all three are false, and closing again would reset the camera bar's
        // button and emit sgRegionOpen(false) a second time.
        if (isVisible() || m_waiting || m_recording)
            closeRecording();
        break;
    default:
        break;
    }
}

void IVideoRecordFrame::onRecordVideo(const QString& path)
{
    // The box runs modally: not inside the recorder link's read handler.
    QTimer::singleShot(0, this, [this, path] { showResult(path); });
}

// A result reaches the box only if the application is not closing, the path names the file the
// recorder interface currently holds, and the main window is enabled. Otherwise it is logged; with
// the window disabled, a note about missing material is still shown in a plain message.
void IVideoRecordFrame::showResult(const QString& path, const QString& note)
{
    IFFmpegApi* api = IFFmpegApi::instance();
    if (api->isClosing()) {
        qDebug().noquote() << "recording written while closing:" << path;
        return;
    }
    if (path.isEmpty() || samePath(path) != samePath(api->fileName())) {
        qDebug().noquote() << "recording result not asked for:" << path;
        return;
    }
    // Line breaks in the note become spaces so that the log entry stays on one line.
    if (!note.isEmpty())
        qDebug().noquote() << "recording kept shown: " + QString(note).replace('\n', ' ') + " " + path;
    MainFrame* frame = mainFrame();
    if (frame && !frame->isEnabled()) {
        qDebug().noquote() << "recording written during a camera change:" << path;
        // What is missing is told all the same.
        if (!note.isEmpty())
            IMsgBox::information(note + "\n" + QDir::toNativeSeparators(path), frame);
        return;
    }
    m_resultBox->showFrame(true, path, note);
}

void IVideoRecordFrame::onTick()
{
    // The label is worked out from the number of ticks: 3725 gives "01 : 02 : 05". QTime wraps at
    // midnight, so after 24 hours the display starts again from zero.
    ++m_elapsedSeconds;
    // Passing green, blue and red as the new red, green and blue turns the brackets from red to
    // blue, then green, then red again, one step a second.
    m_outlineColor = QColor(m_outlineColor.green(), m_outlineColor.blue(), m_outlineColor.red(),
                            m_outlineColor.alpha());
    // The label is as wide as the widest time from the start (see widestTimeWidth).
    m_elapsedLabel->setText(QTime(0, 0).addSecs(m_elapsedSeconds).toString("hh : mm : ss"));
    update();
}

void IVideoRecordFrame::mousePressEvent(QMouseEvent* event)
{
    IFreeZoneWidget::mousePressEvent(event);
    // hitCode is read after the base class has handled the press. The bar and start button stay
    // out of the way while the selection is dragged, and the release puts them back at its new
    // place.
    if (event->button() == Qt::LeftButton && isEditable() && hitCode() != Elsewhere)
        placeToolBar(false);
}

void IVideoRecordFrame::mouseReleaseEvent(QMouseEvent* event)
{
    IFreeZoneWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEditable())
        placeToolBar(true);
}

void IVideoRecordFrame::paintEvent(QPaintEvent* event)
{
    if (!isEditable()) {
        QPainter painter(this);
        // The brackets keep off the window's bars, whose buttons work on under the overlay.
        QRegion free(rect());
        if (MainFrame* frame = mainFrame()) {
            for (QWidget* bar : frame->shownBars())
                free -= QRect(mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size());
        }
        painter.setClipRegion(free);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QBrush(m_outlineColor), 20 * g_scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QRect sel = selectRect();
        // At scale 1 the lines run 12 pixels outside the selection with a pen 20 wide, so they
        // cover the pixels from 2 to 22 away and keep out of the recorded region. A change to the
        // pen width has to respect this gap.
        const int d = int(12 * g_scale);
        // Each of the eight lines starts at a corner and is 100 long at scale 1. The square caps
        // reach half a pen width further, which fills the outer corner where two lines meet.
        const int arm = int(200 * g_scale) / 2;
        const int left = sel.left() - d;
        const int top = sel.top() - d;
        const int right = sel.right() + d;
        const int bottom = sel.bottom() + d;
        painter.drawLine(left, top, left + arm, top);
        painter.drawLine(left, top, left, top + arm);
        painter.drawLine(right, top, right - arm, top);
        painter.drawLine(right, top, right, top + arm);
        painter.drawLine(left, bottom, left + arm, bottom);
        painter.drawLine(left, bottom, left, bottom - arm);
        painter.drawLine(right, bottom, right - arm, bottom);
        painter.drawLine(right, bottom, right, bottom - arm);
    }
    // The painter above ends with its block, before the base class paints: a widget can have just
    // one active painter at a time.
    IFreeZoneWidget::paintEvent(event);
}
