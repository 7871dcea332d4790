// The timed-capture bar: its buttons, its count and its place above the Photo-mode button.
#include "customui/itimercapturecontrolframe.h"

#include <QHBoxLayout>
#include <QLabel>

#include "customui/icameratoolbar.h"
#include "customui/iitoolbutton.h"
#include "customui/itimercaptureframe.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "mainframe.h"

namespace {

// Gives null when app is null or not an IApplication, so the callers test the result before using
// it.
MainFrame* mainFrameOf(QObject* app)
{
    auto* application = qobject_cast<IApplication*>(app);
    return application ? application->mainFrame() : nullptr;
}

} // namespace

ITimerCaptureControlFrame::ITimerCaptureControlFrame(QObject* app, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
{
    CreateUI();
    setGradientBackground(true);
}

void ITimerCaptureControlFrame::CreateUI()
{
    setFixedWidth(int(280 * g_scale));
    m_pStartButton = CreateButton(QVariant(StartButton), tr("Start"), ":/root/root/rstartnormal.svg",
                                  ":/root/root/rstartclick.svg", false, 60, 60, 8);
    m_pHaltButton = CreateButton(QVariant(HaltButton), tr("Halt"), ":/root/root/rpausenormal.svg",
                                 ":/root/root/rpauseclick.svg", false, 60, 60, 8);
    m_pStopButton = CreateButton(QVariant(StopButton), tr("Stop"), ":/root/root/rstopnormal.svg",
                                 ":/root/root/rstopclick.svg", false, 60, 60, 8);

    m_pCountLabel = new QLabel(this);
    m_pCountLabel->setStyleSheet(QStringLiteral("color:white;background-color:transparent;"));
    m_pCountLabel->setAlignment(Qt::AlignCenter);
    m_pCountLabel->setFont(scaledFont(20, QFont::Bold));

    auto* row = new QHBoxLayout(this);
    const int margin = int(10 * g_scale);
    row->setContentsMargins(margin, margin, margin, margin);
    row->addWidget(m_pStartButton);
    row->addWidget(m_pHaltButton);
    row->addWidget(m_pStopButton);
    row->addSpacing(int(10 * g_scale));
    row->addWidget(m_pCountLabel);
    // Start and Halt take turns in one place; hidden before adjustSize(), Start adds nothing to
    // the bar's size.
    m_pStartButton->hide();
    adjustSize();
}

IIToolButton* ITimerCaptureControlFrame::CreateButton(const QVariant& id, const QString& tooltip,
                                                      const QString& normalIcon, const QString& pressedIcon,
                                                      const bool& checkable, int width, int height,
                                                      const int& padding)
{
    auto* button = new IIToolButton(id, tooltip, normalIcon, pressedIcon, int(10 * g_scale), checkable, width,
                                    height, padding, nullptr);
    connect(button, &IIToolButton::sgButtonClick, this, &ITimerCaptureControlFrame::onButtonClick,
            Qt::DirectConnection);
    return button;
}

IIToolButton* ITimerCaptureControlFrame::button(int id) const
{
    switch (id) {
    case StartButton:
        return m_pStartButton;
    case HaltButton:
        return m_pHaltButton;
    case StopButton:
        return m_pStopButton;
    default:
        return nullptr;
    }
}

QString ITimerCaptureControlFrame::countText() const
{
    return m_pCountLabel->text();
}

void ITimerCaptureControlFrame::onButtonClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    MainFrame* frame = mainFrameOf(m_pApp);
    // With no dialog to act on, the buttons stay as they are, so Start and Halt do not swap while
    // the timer goes its own way.
    if (!frame || !frame->m_pTimerCaptureFrame)
        return;
    switch (id.toInt()) {
    case StartButton:
        m_pStartButton->hide();
        m_pHaltButton->show();
        // The interval starts afresh: with 30 s set, the next picture comes 30 s after this click,
        // however much had passed before Halt.
        frame->m_pTimerCaptureFrame->startTimer();
        break;
    case HaltButton:
        m_pStartButton->show();
        m_pHaltButton->hide();
        frame->m_pTimerCaptureFrame->stopTimer();
        break;
    case StopButton:
        // stopCapture() calls back showProgress(false, 0), which hides this bar or, while it is
        // aside, keeps it from coming back.
        frame->m_pTimerCaptureFrame->stopCapture();
        break;
    default:
        break;
    }
}

void ITimerCaptureControlFrame::showProgress(const bool& show, const int& total)
{
    if (show) {
        // addCount() raises the count before it writes the label, so -1 becomes 0. m_total must be
        // set before that call: a run of 12 then begins at "0 / 12".
        m_count = -1;
        m_total = total;
        addCount();
        // A run stopped while halted leaves Start showing, so a new run puts Halt back.
        m_pStartButton->hide();
        m_pHaltButton->show();
        MainFrame* frame = mainFrameOf(m_pApp);
        if (frame && frame->m_pCameraToolBar) {
            const QPoint p = frame->m_pCameraToolBar->buttonPos(CameraButton::PhotoMode);
            // Half the width comes off to centre the bar on a point 42 scaled pixels right of p:
            // at scale 1, p.x() 500 and width 280 give 500 + 42 - 140 = 402.
            move(int(p.x() + 42 * g_scale) - width() / 2, int(p.y() - height() - 30 * g_scale));
        }
    }
    // While aside, the request is just stored in m_shownBack, which isShown() answers from; a run
    // that ends meanwhile does not bring the bar back.
    if (m_aside) {
        m_shownBack = show;
        return;
    }
    setVisible(show);
}

void ITimerCaptureControlFrame::stepAside(const bool& aside)
{
    // A second call with true would find the bar already hidden and store false in m_shownBack,
    // and a running capture's bar would not return.
    if (aside == m_aside)
        return;
    if (aside) {
        // Must be read before hide(), which makes isVisible() false.
        m_shownBack = isVisible();
        hide();
        m_aside = true;
        return;
    }
    m_aside = false;
    if (m_shownBack) {
        show();
        raise();
    }
}

// Works on a hidden bar too, so the number is up to date when the bar comes back.
void ITimerCaptureControlFrame::addCount()
{
    ++m_count;
    m_pCountLabel->setText(QStringLiteral("%1 / %2").arg(m_count).arg(m_total));
}
