#include "customui/itimemsgbox.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

#include "customui/pointerscreen.h"
#include "customui/uiscale.h"
#include "platform/quitreaper.h"
#include "customui/scaledfont.h"

namespace {
const int kFadeMs = 1000;
// Between two toasts that stand one below the other, in design pixels.
const int kStackGap = 8;
// Between the top of an area and a toast shown at its top, in design pixels.
const int kTopMargin = 16;

// Every toast alive, so that a new one keeps off those on screen. Never destroyed: a toast may
// go while exit() runs the static destructors.
QList<ITimeMsgBox*>& liveToasts()
{
    static auto* toasts = new QList<ITimeMsgBox*>;
    return *toasts;
}
} // namespace

ITimeMsgBox::ITimeMsgBox(QWidget* parent)
    : QWidget(parent)
{
    // A notice only: showing it must not take the keyboard from the window the user works in.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);
    createUI();
    liveToasts().append(this);
}

ITimeMsgBox::~ITimeMsgBox()
{
    liveToasts().removeAll(this);
}

ITimeMsgBox* ITimeMsgBox::instance()
{
    static QPointer<ITimeMsgBox> shared;
    if (!shared) {
        shared = new ITimeMsgBox(nullptr);
        deleteOnQuit(shared);
    }
    return shared;
}

void ITimeMsgBox::createUI()
{
    m_panel = new QWidget(this);
    m_panel->move(0, 0);
    m_panel->setStyleSheet(QStringLiteral("QWidget{background-color:rgb(0,0,0,100);border-radius:%1px;}")
                               .arg(QString::number(8 * g_scale, 'g', 6)));

    m_label = new QLabel(m_panel);
    m_label->setFont(scaledFont(24, QFont::Bold));
    m_label->setMaximumWidth(int(500 * g_scaleX));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;color:white;}"));

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_label);
    row->addStretch();
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    m_timer.reset(new QTimer);
    m_timer->setSingleShot(false);
    m_timer->setInterval(1000);

    const int height = int(50 * g_scale);
    setFixedHeight(height);
    m_panel->setFixedHeight(height);

    connect(m_timer.get(), &QTimer::timeout, this, &ITimeMsgBox::slTimeout);
}

void ITimeMsgBox::fitToText(const QString& text)
{
    const int textWidth = QFontMetrics(m_label->font()).horizontalAdvance(text);
    const bool wrap = textWidth > 500 * g_scale;
    m_label->setWordWrap(wrap);
    // A wrapped label would pick a narrow width of its own; it takes its whole limit instead.
    m_label->setMinimumWidth(wrap ? m_label->maximumWidth() : 0);
    m_label->setText(text);
    m_label->adjustSize();

    const int width = int(m_label->width() + 20 * g_scale + 20 * g_scale);
    const int height = int(m_label->height() + 20 * g_scale);
    setFixedSize(width, height);
    m_panel->setFixedSize(width, height);
}

QRect ITimeMsgBox::placementArea(const QPoint& pos) const
{
    if (!isWindow() && parentWidget())
        return parentWidget()->rect();
    if (const QScreen* screen = QGuiApplication::screenAt(pos))
        return screen->availableGeometry();
    return pointerScreenArea(kNoScreenFullArea);
}

QPoint ITimeMsgBox::keptOnScreen(const QPoint& pos) const
{
    const QRect area = placementArea(pos);
    // Where the toast is larger than the area, its left or top edge stays on it.
    return QPoint(qMax(area.left(), qMin(pos.x(), area.right() + 1 - width())),
                  qMax(area.top(), qMin(pos.y(), area.bottom() + 1 - height())));
}

QRect ITimeMsgBox::globalRect() const
{
    return isWindow() ? geometry() : QRect(mapToGlobal(QPoint(0, 0)), size());
}

void ITimeMsgBox::hideNow()
{
    m_timer->stop();
    if (m_fade)
        m_fade->stop();
    hide();
}

QPoint ITimeMsgBox::clearOfOthers(const QPoint& pos)
{
    const bool child = !isWindow() && parentWidget();
    // The others in the coordinates of move().
    QList<ITimeMsgBox*> shown;
    QList<QRect> others;
    for (ITimeMsgBox* toast : liveToasts()) {
        if (toast == this || !toast->isVisible())
            continue;
        QRect r = toast->globalRect();
        if (child)
            r.moveTopLeft(parentWidget()->mapFromGlobal(r.topLeft()));
        shown << toast;
        others << r;
    }
    // A toast with its margin: another must not reach into it.
    const int gap = int(kStackGap * g_scale);
    const auto kept = [&](int i) { return others.at(i).adjusted(-gap, -gap, gap, gap); };
    const auto firstOverlapped = [&](const QRect& r) -> int {
        for (int i = 0; i < others.size(); ++i) {
            if (kept(i).intersects(r))
                return i;
        }
        return -1;
    };
    const QRect asked(pos, size());
    if (firstOverlapped(asked) < 0)
        return pos;
    const QRect area = placementArea(pos);
    // Each step passes one more toast, so the walks end.
    QRect below = asked;
    for (int i = firstOverlapped(below); i >= 0; i = firstOverlapped(below))
        below.moveTop(kept(i).bottom() + 1);
    if (below.bottom() <= area.bottom())
        return below.topLeft();
    QRect above = asked;
    for (int i = firstOverlapped(above); i >= 0; i = firstOverlapped(above))
        above.moveBottom(kept(i).top() - 1);
    if (above.top() >= area.top())
        return above.topLeft();
    // No room: the newest text is the one to read.
    for (int i = 0; i < others.size(); ++i) {
        if (kept(i).intersects(asked))
            shown.at(i)->hideNow();
    }
    return pos;
}

void ITimeMsgBox::showTimedText(const QString& text, int msec, QPoint pos)
{
    // A new text during the fade must not be faded out and closed by the old one.
    if (m_fade)
        m_fade->stop();
    fitToText(text);

    if (pos == kToastCentred) {
        const QRect area = pointerScreenArea(kNoScreenFullArea);
        pos = QPoint(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }

    move(clearOfOthers(keptOnScreen(pos)));
    setWindowOpacity(1);
    show();
    m_timer->start(msec);
}

void ITimeMsgBox::showTimedTextAtTop(const QString& text, int msec, const QRect& area)
{
    fitToText(text);
    showTimedText(text, msec,
                  QPoint(area.left() + (area.width() - width()) / 2, area.top() + int(kTopMargin * g_scale)));
}

void ITimeMsgBox::showText(const QString& text, QPoint pos)
{
    fitToText(text);
    move(clearOfOthers(keptOnScreen(pos)));
    show();
}

void ITimeMsgBox::setTextColor(const QFont& font, const QColor& color)
{
    m_label->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;color:rgb(%1,%2,%3);}")
                               .arg(color.red())
                               .arg(color.green())
                               .arg(color.blue()));
    m_label->setFont(font);
}

void ITimeMsgBox::setBackgroundColor(const QColor& color, int radius)
{
    m_panel->setStyleSheet(QStringLiteral("QWidget{background-color:rgb(%1,%2,%3,%4);border-radius:%5px;}")
                               .arg(color.red())
                               .arg(color.green())
                               .arg(color.blue())
                               .arg(color.alpha())
                               .arg(radius));
}

QString ITimeMsgBox::text() const
{
    return m_label->text();
}

void ITimeMsgBox::slTimeout()
{
    m_timer->stop();
    if (m_fade)
        m_fade->stop();
    else
        m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade.data(), &QPropertyAnimation::finished, this, &QWidget::close, Qt::UniqueConnection);
    m_fade->start();
}
