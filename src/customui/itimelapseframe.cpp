// The time-lapse bar: its layout, the interval chooser, placing itself and the countdown, and
// turning button presses into requests to the main window.
#include "customui/itimelapseframe.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "customui/icustomwidget.h"
#include "customui/itimelapsebutton.h"
#include "customui/itimelapsetimes.h"
#include "customui/uiscale.h"

// The flags make the bar a frameless top-level window in spite of its parent, so it is moved in
// global coordinates. The translucent background leaves the corners outside the rounded panel of
// paintEvent see-through.
ITimelapseFrame::ITimelapseFrame(QObject* application, QWidget* parent)
    : QWidget(parent)
    , m_pApp(application)
{
    CreateUI();
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

void ITimelapseFrame::CreateUI()
{
    // The icons given here for start and pause are placeholders: the setState calls below replace
    // them at once, along with the tooltips.
    m_pStartButton = CreateButton(StartButtonId, ":/android/camera.svg", ITimelapseButton::PlainIcon, 45, 45);
    // The text "3" is the default interval as well as the label, since intervalSeconds reads it
    // back from this button.
    m_pIntervalButton = CreateButton(IntervalButtonId, "3", ITimelapseButton::SecondsLabel, 45, 45);
    m_pPauseButton = CreateButton(PauseButtonId, ":/android/video_pause.svg", ITimelapseButton::PlainIcon, 45,
                                  45);
    m_pStartButton->setState(OperateStart);
    m_pPauseButton->setState(OperatePause);
    m_pIntervalButton->setToolTip(tr("Seconds between two pictures"));

    // Three columns keep the start button in the middle: the side columns have equal content, a
    // 45-unit button and an 8-unit gap, with the stretch facing the centre.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* left = new QHBoxLayout();
    left->addWidget(m_pIntervalButton);
    left->addStretch();
    left->addSpacing(int(8 * g_scale));
    auto* right = new QHBoxLayout();
    right->addSpacing(int(8 * g_scale));
    right->addStretch();
    right->addWidget(m_pPauseButton);
    grid->addLayout(left, 0, 0);
    grid->addWidget(m_pStartButton, 0, 1);
    grid->addLayout(right, 0, 2);
    adjustSize();
    // Every slot holds its button; one that cannot act now shows dimmed.
    m_pPauseButton->setEnabled(false);

    // Not being a child of the bar, the chooser does not disappear with it; showFrame and
    // stepAside have to hide it themselves.
    m_pChooser = new ICustomWidget(parentWidget());
    m_pChooser->setGradientBackground(true);
    auto* row = new QHBoxLayout(m_pChooser);
    const int margin = int(10 * g_scale);
    row->setContentsMargins(margin, margin, margin, margin);
    const char* const texts[] = {"1", "3", "5", "10", "30", "60"};
    for (int i = 0; i < 6; ++i) {
        // The six entries get the ids 3 to 8 in the order of the texts; slButtonClick subtracts
        // FirstIntervalEntryId to get back to the position in m_chooserEntries.
        ITimelapseButton* entry = CreateButton(FirstIntervalEntryId + i, QString::fromLatin1(texts[i]),
                                                ITimelapseButton::SecondsLabel, 45, 45);
        m_chooserEntries.append(entry);
        row->addWidget(entry);
    }
    m_pChooser->adjustSize();
    m_pChooser->hide();

    m_pTimes = new ITimelapseTimes(parentWidget());
    m_pTimes->hide();
    // The direct connection passes the timeout on inside the countdown's own emit, without a turn
    // through the event loop at this step.
    connect(m_pTimes, &ITimelapseTimes::sgTimeout, this, [this] { emit sgCaptureImage(OperateShot); },
            Qt::DirectConnection);
}

// The buttons start without a parent; adding them to a layout makes them children of the widget
// that owns it, the bar or the chooser. The kind is an int because the header only
// forward-declares ITimelapseButton and so cannot name its nested enum.
ITimelapseButton* ITimelapseFrame::CreateButton(const QVariant& id, const QString& iconOrText, int kind, int width,
                                                int height)
{
    auto* button = new ITimelapseButton(id, iconOrText, ITimelapseButton::Kind(kind), width, height, nullptr);
    connect(button, &ITimelapseButton::sgButtonClick, this, &ITimelapseFrame::slButtonClick);
    return button;
}

ITimelapseButton* ITimelapseFrame::chooserEntry(const QString& text) const
{
    for (ITimelapseButton* entry : m_chooserEntries)
        if (entry->text() == text)
            return entry;
    return nullptr;
}

void ITimelapseFrame::paintEvent(QPaintEvent*)
{
    paintTimelapsePanel(this, 230);
}

void ITimelapseFrame::showFrame(const bool& show)
{
    // While aside, the wish is just recorded. Hiding also drops the chooser's return, so a hide
    // followed by a show brings back the bar without its chooser.
    if (m_aside) {
        m_barBack = show;
        if (!show)
            m_chooserBack = false;
        return;
    }
    if (show) {
        const QPoint pos = m_anchor ? m_anchor() : QPoint(0, 0);
        // The bar's centre lies 76 units right of the anchor and its lower edge 30 units above it.
        // At scale 1, with the anchor at (500, 600) and a bar of 151 x 45, it moves to x = 500 +
        // 76 - 75 = 501 and y = 600 - 45 - 30 = 525.
        move(int(pos.x() + 76 * g_scale - width() / 2), int(pos.y() - height() - 30 * g_scale));
        QWidget::show();
        raise();
        return;
    }
    if (m_pChooser->isVisible())
        m_pChooser->hide();
    hide();
}

void ITimelapseFrame::stepAside(const bool& aside)
{
    // A repeated call must stop here: a second stepAside(true) would find the windows hidden
    // already and overwrite what is to come back with false.
    if (aside == m_aside)
        return;
    if (aside) {
        // Visibility has to be read before the hiding below, as it is the sole source for what
        // returns.
        m_barBack = isVisible();
        m_chooserBack = m_pChooser->isVisible();
        m_countdownBack = m_pTimes->isVisible();
        m_pChooser->hide();
        m_pTimes->hide();
        hide();
        m_aside = true;
        return;
    }
    m_aside = false;
    if (m_barBack) {
        // Calls the base class's show rather than showFrame, which would place the bar anew from
        // the anchor.
        QWidget::show();
        raise();
    }
    if (m_barBack && m_chooserBack)
        m_pChooser->show();
    // The countdown does not depend on the bar, because a series goes on with the bar hidden; it
    // stays away if the series was stopped meanwhile.
    if (m_countdownBack && isTimelapseRunning())
        m_pTimes->show();
}

bool ITimelapseFrame::isShown() const
{
    return m_aside ? m_barBack : isVisible();
}

void ITimelapseFrame::nextShot()
{
    m_pTimes->nextRound();
}

void ITimelapseFrame::skipShot()
{
    m_pTimes->skipRound();
}

int ITimelapseFrame::intervalSeconds() const
{
    return m_pIntervalButton->text().toInt();
}

// updateButtonState flips the start button rather than setting it, so this must be called while
// idle; a second call during a series would bring back the idle look. The same holds for
// stopTimelapse, which must be called while a series runs.
void ITimelapseFrame::startTimelapse()
{
    updateButtonState(StartButtonId);
    // Every series starts offering pause.
    m_pPauseButton->setState(OperatePause);
    // The countdown is a window of its own: centred above the start button.
    const QPoint p = m_pStartButton->mapToGlobal(QPoint(0, 0));
    m_pTimes->move(p.x() + m_pStartButton->width() / 2 - m_pTimes->width() / 2,
                   int(p.y() - m_pTimes->height() - 10 * g_scale));
    m_pTimes->start(intervalSeconds());
}

// Pausing and resuming flip the same button, so the two calls have to alternate for its icon to
// match the countdown.
void ITimelapseFrame::pauseTimelapse()
{
    updateButtonState(PauseButtonId);
    m_pTimes->pause();
}

void ITimelapseFrame::resumeTimelapse()
{
    updateButtonState(PauseButtonId);
    m_pTimes->resume();
}

void ITimelapseFrame::stopTimelapse()
{
    updateButtonState(StartButtonId);
    m_pTimes->stop();
    // Also after a stop while paused the button offers pause again.
    m_pPauseButton->setState(OperatePause);
}

bool ITimelapseFrame::isTimelapseRunning()
{
    // The start button offers the stop while a series runs, shown or stepped aside.
    return m_pStartButton->state() == OperateStop;
}

void ITimelapseFrame::updateButtonState(int what)
{
    switch (what) {
    case StartButtonId:
        // The button's state is what its next press asks for, so OperateStop here means that a
        // series is running and now ends.
        if (m_pStartButton->state() == OperateStop) {
            m_pStartButton->setState(OperateStart);
            m_pPauseButton->setEnabled(false);
            m_pIntervalButton->setEnabled(true);
        } else if (m_pStartButton->state() == OperateStart) {
            // The running series shows its interval, which it keeps to its end.
            m_pStartButton->setState(OperateStop);
            // An open chooser could still change the interval's text after its button is disabled,
            // so it is closed as well.
            m_pChooser->hide();
            m_pIntervalButton->setEnabled(false);
            m_pPauseButton->setEnabled(true);
        }
        break;
    case IntervalButtonId: {
        const QPoint p = m_pIntervalButton->mapToGlobal(QPoint(0, 0));
        // Placed again at each press, since the bar may have moved: centred on the interval
        // button, with its lower edge 10 units above it.
        m_pChooser->move(p.x() + m_pIntervalButton->width() / 2 - m_pChooser->width() / 2,
                         int(p.y() - m_pChooser->height() - 10 * g_scale));
        m_pChooser->setVisible(!m_pChooser->isVisible());
        break;
    }
    case PauseButtonId:
        m_pPauseButton->setState(m_pPauseButton->state() == OperatePause ? OperateResume : OperatePause);
        break;
    default:
        break;
    }
}

void ITimelapseFrame::slButtonClick(bool checked, QVariant id)
{
    Q_UNUSED(checked)
    const int which = id.toInt();
    // The ids 0 to 2 give a negative entry and fall through to the named buttons. Id 6 gives entry
    // 3, whose text "10" becomes the new interval.
    const int entry = which - FirstIntervalEntryId;
    if (which == IntervalButtonId) {
        updateButtonState(IntervalButtonId);
    } else if (entry >= 0 && entry < m_chooserEntries.size()) {
        m_pIntervalButton->setText(m_chooserEntries.at(entry)->text());
        m_pChooser->hide();
    } else if (which == StartButtonId) {
        // Sends the state as it is before any change: an idle bar emits OperateStart, and once
        // startTimelapse has flipped the button, the next press emits OperateStop. If the main
        // window does not answer, the button keeps its look and the same request can be made
        // again.
        emit sgCaptureImage(m_pStartButton->state());
    } else if (which == PauseButtonId) {
        emit sgCaptureImage(m_pPauseButton->state());
    }
}
