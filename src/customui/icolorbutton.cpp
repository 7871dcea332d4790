#include "icolorbutton.h"

#include <QPainter>
#include <QPainterPath>

#include "iapplication.h"

namespace {
const Qt::GlobalColor kWheel[5] = {Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::green};
} // namespace

IColorButton::IColorButton(const QVariant& id, const QColor& color, const bool& checkable,
                           const QSize& size, QWidget* parent)
    : QToolButton(parent)
    , m_width(size.width())
    , m_height(size.height())
    , m_color(color)
    , m_checkable(checkable)
    , m_id(id)
{
    initButton();
}

QColor IColorButton::color() const
{
    return m_color;
}

QSize IColorButton::buttonSize() const
{
    return QSize(m_width, m_height);
}

bool IColorButton::isButtonChecked() const
{
    return m_checked;
}

QVariant IColorButton::buttonId() const
{
    return m_id;
}

void IColorButton::setButtonChecked(const bool& checked)
{
    m_checked = checked;
    setChecked(checked);
}

void IColorButton::setButtonSize(const QSize& size)
{
    m_width = size.width();
    m_height = size.height();
    setFixedSize(size);
}

void IColorButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void IColorButton::drawRing(QPainter* painter, int radius, int startAngle, int spanAngle, int width,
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

void IColorButton::drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int,
                           const QColor& color)
{
    QPainterPath sector;
    sector.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), startAngle, spanAngle);
    painter->setBrush(QBrush(color));
    painter->drawPath(sector);
}

void IColorButton::initButton()
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    m_width = int(m_width * g_scale);
    m_height = int(m_height * g_scale);
    setFixedSize(m_width, m_height);
    if (m_checkable)
        setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        // Once checked, a click does not uncheck the swatch.
        if (!(m_checked && !checked)) {
            m_checked = checked;
            update();
        }
        emit sgButtonClick(m_checked, m_id);
    });
}

void IColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    const int w = width();
    const int h = height();
    const int rim = int(2 * g_scale);
    const int half = w / 2;

    if (m_color == QColor(Qt::transparent)) {
        if (!isCheckable()) {
            painter.setBrush(QColor(Qt::black));
            painter.drawEllipse(QRect(0, 0, w, h));
        }
        painter.translate(w / 2, h / 2);
        const int radius = isCheckable() ? half - 2 * rim : half - rim;
        for (int i = 0; i < 5; ++i)
            drawArc(&painter, radius, 72 * i, 72, rim, kWheel[i]);
        if (isCheckable() && m_checked) {
            for (int i = 0; i < 5; ++i)
                drawRing(&painter, half, 72 * i, 72, rim, kWheel[i]);
        }
        return;
    }

    if (isCheckable()) {
        painter.setBrush(m_color);
        painter.drawEllipse(QRect(2 * rim, 2 * rim, w - 4 * rim, h - 4 * rim));
        if (m_checked) {
            painter.translate(w / 2, h / 2);
            drawRing(&painter, half, 0, 360, rim, m_color);
        }
    } else {
        painter.setBrush(QColor(Qt::black));
        painter.drawEllipse(QRect(0, 0, w, h));
        painter.setBrush(m_color);
        painter.drawEllipse(QRect(rim, rim, w - 2 * rim, h - 2 * rim));
    }
}
