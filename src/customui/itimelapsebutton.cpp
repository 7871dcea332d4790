// The time-lapse bar's buttons: their looks by kind and state.
#include "customui/itimelapsebutton.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "customui/itimelapseframe.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"

// Opaque at the top and fully transparent at the bottom. The extern declaration in the header
// gives this constant external linkage; a namespace-scope const would otherwise be private to its
// source file.
const QString kTimelapseGradientA = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(80, 80, 80, 255), stop:1 rgba(40, 40, 40, 0))");
const QString kTimelapseGradientB = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(40, 40, 40, 255), stop:0.5 rgba(40, 40, 40, 0), "
    "stop:1 rgba(40, 40, 40, 255))");

// Opens its own painter on the widget, so it has to be called from that widget's paint event,
// after any other painter on it has ended. The alpha runs from 0 (nothing to see) to 255 (opaque).
void paintTimelapsePanel(QWidget* widget, int alpha)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40, alpha));
    const qreal radius = 8 * g_scale;
    painter.drawRoundedRect(QRectF(widget->rect()), radius, radius);
}

ITimelapseButton::ITimelapseButton(const QVariant& id, const QString& text, Kind kind, int width, int height,
                                   QWidget* parent)
    : QToolButton(parent)
    , m_kind(kind)
    , m_text(text)
    , m_id(id)
{
    // The enlargement comes before scaling, so it grows with g_scale too: a requested 45 becomes
    // 50, and at a scale of 1.5 the button measures 75 pixels.
    if (kind == FramedIcon) {
        width += 5;
        height += 5;
    }
    m_width = int(width * g_scale);
    m_height = int(height * g_scale);
    if (kind == SecondsLabel) {
        auto* column = new QVBoxLayout(this);
        column->setSpacing(0);
        const int margin = int(5 * g_scale);
        column->setContentsMargins(margin, margin, margin, margin);
        m_pTextLabel = new QLabel(this);
        auto* unit = new QLabel(tr("sec"), this);
        for (QLabel* label : {m_pTextLabel, unit}) {
            label->setAlignment(Qt::AlignCenter);
            // The labels lie on top of the button and would otherwise take the mouse events; with
            // this attribute presses and hovering reach the button beneath.
            label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            label->setAttribute(Qt::WA_TranslucentBackground, true);
            label->setStyleSheet("color:white;");
            column->addWidget(label);
        }
        m_pTextLabel->setFont(scaledFont(14, QFont::Bold));
        unit->setFont(scaledFont(10, QFont::Normal));
        const QString s = QString::number(8 * g_scale);
        // This kind gets its style sheet once, here, because applyLook changes just the label's
        // text for it. The arg call with several strings fills the markers in one pass, in numeric
        // order: %1 is the normal gradient, %2 the hover one.
        setStyleSheet(QString("QToolButton{background-color:%1;border:none;border-radius:%3;padding:%4px;}"
                              "QToolButton:hover{background-color:%2;}")
                          .arg(kTimelapseGradientA, kTimelapseGradientB, s, s));
    }
    // Has to follow the creation of the labels: for the seconds label it writes the text into
    // m_pTextLabel, which would still be null earlier.
    applyLook();
    setFixedSize(m_width, m_height);
    // The clicked signal carries no id, so the lambda adds it; that lets one slot serve all the
    // bar's buttons.
    connect(this, &QToolButton::clicked, this, [this](bool checked) { emit sgButtonClick(checked, m_id); });
}

void ITimelapseButton::applyLook()
{
    const QString eight = QString::number(8 * g_scale);
    switch (m_kind) {
    case FramedIcon:
        setStyleSheet(QString("QToolButton{background-color:%2;border:%1px solid black;border-radius:%3px;padding:%4px;"
                              "image: url(%5);}")
                          .arg(QString::number(5 * g_scale), kTimelapseGradientA, eight, eight, m_text));
        break;
    // The arguments go to the markers by number, not by place in the text: the gradient is passed
    // last because it is %4, although %4 stands first in the string.
    case PlainIcon:
        setStyleSheet(QString("QToolButton{background-color:%4;border:none;border-radius:%1px;padding:%2px;"
                              "image: url(%3);}")
                          .arg(eight, eight, m_text, kTimelapseGradientA));
        break;
    case TabIcon:
        setStyleSheet(QString("QToolButton{background-color:rgb(0,0,0,50);border:none;border-top-left-radius:%1px;"
                              "border-top-right-radius:%1;padding:%2px;image: url(%3);}")
                          .arg(eight, eight, m_text));
        break;
    case SecondsLabel:
        if (m_pTextLabel)
            m_pTextLabel->setText(m_text);
        break;
    default:
        break;
    }
}

// The veil is painted after the base class has drawn, so it covers the background and the icon. An
// alpha of 170 out of 255 lets about a third of them show through. Child labels are painted after
// their parent and so lie above the veil, which is why changeEvent greys them separately.
void ITimelapseButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (isEnabled())
        return;
    // A button that cannot act now is dimmed by the bar's own dark grey.
    paintTimelapsePanel(this, 170);
}

void ITimelapseButton::changeEvent(QEvent* event)
{
    // Qt sends this event after the enabled state has changed, so isEnabled() already gives the
    // new value, and the same branch serves both dimming and restoring white.
    if (event->type() == QEvent::EnabledChange) {
        const QString colour = isEnabled() ? QStringLiteral("color:white;") : QStringLiteral("color:rgb(130,130,130);");
        for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            label->setStyleSheet(colour);
    }
    QToolButton::changeEvent(event);
}

void ITimelapseButton::setState(OperateType state)
{
    const char* icon = nullptr;
    QString tip;
    switch (state) {
    case OperateStart:
        icon = ":/android/timelapse1.svg";
        tip = tr("Start the time-lapse");
        break;
    case OperateStop:
        icon = ":/android/timelapse2.svg";
        tip = tr("Stop the time-lapse");
        break;
    case OperatePause:
        icon = ":/root/root/rpausenormal.svg";
        tip = tr("Pause the time-lapse");
        break;
    case OperateResume:
        icon = ":/root/root/rpausered.svg";
        tip = tr("Resume the time-lapse");
        break;
    default: break;
    }
    // The path replaces m_text before applyLook, which builds the style sheet from it; from then
    // on text() returns this path. On a seconds label the path would appear as the label's text,
    // so these four states belong to the icon kinds.
    if (icon) {
        m_text = QString::fromLatin1(icon);
        applyLook();
        setToolTip(tip);
    }
    m_state = state;
}

OperateType ITimelapseButton::state()
{
    return m_state;
}

// For the interval button this text is also the data: ITimelapseFrame::intervalSeconds turns it
// into a number, so it must stay plain digits.
void ITimelapseButton::setText(const QString& text)
{
    m_text = text;
    if (m_pTextLabel)
        m_pTextLabel->setText(text);
}

QString ITimelapseButton::text()
{
    return m_text;
}
