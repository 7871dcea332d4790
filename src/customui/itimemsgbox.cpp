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
}

ITimeMsgBox::~ITimeMsgBox() = default;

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

QPoint ITimeMsgBox::keptOnScreen(const QPoint& pos) const
{
    QRect area;
    if (!isWindow() && parentWidget()) {
        area = parentWidget()->rect();
    } else if (const QScreen* screen = QGuiApplication::screenAt(pos)) {
        area = screen->availableGeometry();
    } else {
        area = pointerScreenArea(kNoScreenFullArea);
    }
    // Where the toast is larger than the area, its left or top edge stays on it.
    return QPoint(qMax(area.left(), qMin(pos.x(), area.right() + 1 - width())),
                  qMax(area.top(), qMin(pos.y(), area.bottom() + 1 - height())));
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

    move(keptOnScreen(pos));
    setWindowOpacity(1);
    show();
    m_timer->start(msec);
}

void ITimeMsgBox::showText(const QString& text, QPoint pos)
{
    fitToText(text);
    move(keptOnScreen(pos));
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
