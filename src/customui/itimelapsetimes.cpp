// The time-lapse countdown panel: its labels, the one-second timer and the rounds.
#include "customui/itimelapsetimes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QTimer>

#include <algorithm>

#include "customui/scaledfont.h"
#include "customui/uiscale.h"

namespace {

constexpr int kTickMs = 1000;
// The shortest first tick of a round that makes up for the wait for the picture.
constexpr int kShortestTickMs = 10;

} // namespace

ITimelapseTimes::ITimelapseTimes(QWidget* parent)
    : ICustomWidget(parent)
{
    setGradientBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(10 * g_scale), int(5 * g_scale), int(10 * g_scale), int(5 * g_scale));

    auto* shot = new QLabel(tr("Shot"), this);
    m_pCountLabel = new QLabel(QStringLiteral("0"), this);
    m_pCountLabel->setFixedSize(int(30 * g_scale), int(30 * g_scale));
    m_pCountLabel->setAlignment(Qt::AlignCenter);
    auto* next = new QLabel(tr("Next in"), this);
    m_pTimeLabel = new QLabel(QStringLiteral("00:00"), this);
    m_pTimeLabel->setFixedSize(int(50 * g_scale), int(40 * g_scale));
    m_pTimeLabel->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {shot, m_pCountLabel, next, m_pTimeLabel}) {
        label->setStyleSheet("color:white;background-color:transparent;");
        label->setFont(scaledFont(12, QFont::Bold));
        row->addWidget(label);
    }
    adjustSize();

    m_pTimer = new QTimer(this);
    // Precise: a coarse timer may fire up to 5 % late, and the pictures' pace is the interval.
    m_pTimer->setTimerType(Qt::PreciseTimer);
    m_pTimer->setInterval(kTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &ITimelapseTimes::tick);
}

QString ITimelapseTimes::formatSeconds(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("mm:ss"));
}

void ITimelapseTimes::start(int seconds)
{
    m_count = 0;
    m_interval = seconds;
    m_remaining = seconds;
    m_pTimeLabel->setText(formatSeconds(seconds));
    m_pCountLabel->setText(QStringLiteral("0"));
    m_waiting.invalidate();
    m_pTimer->setInterval(kTickMs);
    m_pTimer->start();
    m_paused = false;
    show();
}

void ITimelapseTimes::pause()
{
    m_pTimer->stop();
    m_paused = true;
    m_waiting.invalidate();
}

void ITimelapseTimes::resume()
{
    // A round that ran out waits for its picture; resuming does not count it down again.
    if (m_remaining > 0) {
        m_pTimer->setInterval(kTickMs);
        m_pTimer->start();
    }
    m_paused = false;
}

void ITimelapseTimes::stop()
{
    m_pCountLabel->setText(QStringLiteral("0"));
    m_pTimeLabel->setText(QStringLiteral("00:00"));
    m_pTimer->stop();
    m_paused = true;
    m_waiting.invalidate();
    hide();
}

void ITimelapseTimes::nextRound()
{
    ++m_count;
    m_pCountLabel->setText(QString::number(m_count));
    beginRound();
}

void ITimelapseTimes::skipRound()
{
    beginRound();
}

void ITimelapseTimes::beginRound()
{
    m_remaining = m_interval;
    m_pTimeLabel->setText(formatSeconds(m_remaining));
    // The time spent waiting for the picture comes off the round's first second, so that
    // pictures keep the interval's pace instead of the interval plus the time a shot takes.
    int firstTick = kTickMs;
    if (m_waiting.isValid())
        firstTick = int(std::max<qint64>(kShortestTickMs, kTickMs - m_waiting.elapsed()));
    m_waiting.invalidate();
    if (!m_paused) {
        m_pTimer->setInterval(firstTick);
        m_pTimer->start();
    }
}

bool ITimelapseTimes::isCounting() const
{
    return m_pTimer->isActive();
}

QString ITimelapseTimes::timeText() const
{
    return m_pTimeLabel->text();
}

QString ITimelapseTimes::countText() const
{
    return m_pCountLabel->text();
}

void ITimelapseTimes::tick()
{
    --m_remaining;
    if (m_remaining <= 0) {
        m_remaining = 0;
        m_pTimer->stop();
        m_waiting.start();
        emit sgTimeout();
    } else if (m_pTimer->interval() != kTickMs) {
        // A shortened first tick: whole seconds from here on.
        m_pTimer->setInterval(kTickMs);
    }
    m_pTimeLabel->setText(formatSeconds(m_remaining));
}
