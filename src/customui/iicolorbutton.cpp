#include "iicolorbutton.h"

#include <QPainter>
#include <QPainterPath>

#include "colorswatchpainter.h"
#include "iapplication.h"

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
    paintRingSector(painter, radius, startAngle, spanAngle, width, color);
}

void IIColorButton::drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int,
                            const QColor& color)
{
    paintSector(painter, radius, startAngle, spanAngle, color);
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
    paintColorSwatch(&painter, size(), m_color, isCheckable(), m_checked, g_scale > 1.0 ? int(2 * g_scale) : 2);
}
