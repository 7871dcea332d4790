#include "iicolorbutton.h"

#include <QPainter>
#include <QPainterPath>

#include "iapplication.h"

namespace {
const Qt::GlobalColor kWheel[5] = {Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::green};
} // namespace

IIColorButton::IIColorButton(const QVariant& id, const QColor& color, const bool& checkable,
                             const QSize& size, QWidget* parent)
    : QToolButton(parent)
    , m_size(size)
    , m_color(color)
    , m_checkable(checkable)
    , m_id(id)
{
    initButton();
}

QColor IIColorButton::color() const
{
    return m_color;
}

QSize IIColorButton::buttonSize() const
{
    return m_size;
}

bool IIColorButton::isButtonChecked() const
{
    return m_checked;
}

QVariant IIColorButton::buttonId() const
{
    return m_id;
}

void IIColorButton::setButtonChecked(const bool& checked)
{
    m_checked = checked;
    setChecked(checked);
}

void IIColorButton::setButtonSize(const QSize& size)
{
    m_size = size;
    setFixedSize(size);
}

void IIColorButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void IIColorButton::drawRing(QPainter* painter, int radius, int startAngle, int spanAngle, int width,
                             const QColor& color)
{
    QPainterPath sector;
    sector.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), startAngle, spanAngle);
    QPainterPath inner;
    inner.addEllipse(QRectF(-radius + width, -radius + width, 2 * radius - 2 * width,
                            2 * radius - 2 * width));
    painter->setBrush(QBrush(color));
    painter->drawPath(sector.subtracted(inner));
}

void IIColorButton::drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int,
                            const QColor& color)
{
    QPainterPath sector;
    sector.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), startAngle, spanAngle);
    painter->setBrush(QBrush(color));
    painter->drawPath(sector);
}

void IIColorButton::initButton()
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    m_size = QSize(int(m_size.width() * g_scale), int(m_size.height() * g_scale));
    setFixedSize(m_size);
    if (m_checkable)
        setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        m_checked = checked;
        update();
        emit sgButtonClick(m_checked, m_id);
    });
}

void IIColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    const int w = width();
    const int h = height();
    const int ring = g_scale > 1.0 ? int(2 * g_scale) : 2;
    const int half = w / 2;

    if (m_color == QColor(Qt::transparent)) {
        if (!isCheckable()) {
            painter.setBrush(QColor(Qt::black));
            painter.drawEllipse(QRect(0, 0, w, h));
        }
        painter.translate(w / 2, h / 2);
        const int radius = isCheckable() ? half - 2 * ring : half - ring;
        for (int i = 0; i < 5; ++i)
            drawArc(&painter, radius, 72 * i, 72, ring, kWheel[i]);
        if (isCheckable() && m_checked) {
            for (int i = 0; i < 5; ++i)
                drawRing(&painter, half, 72 * i, 72, ring, kWheel[i]);
        }
        return;
    }

    if (isCheckable()) {
        painter.setBrush(m_color);
        painter.drawEllipse(QRect(2 * ring, 2 * ring, w - 4 * ring, h - 4 * ring));
        if (m_checked) {
            painter.translate(w / 2, h / 2);
            drawRing(&painter, half, 0, 360, ring, m_color);
        }
    } else {
        painter.setBrush(QColor(Qt::black));
        painter.drawEllipse(QRect(0, 0, w, h));
        painter.setBrush(m_color);
        painter.drawEllipse(QRect(ring, ring, w - 2 * ring, h - 2 * ring));
    }
}
