#include "icolorbutton.h"

#include <QPainter>
#include <QPainterPath>

#include "colorswatchpainter.h"
#include "iapplication.h"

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
    paintRingSector(painter, radius, startAngle, spanAngle, width, color);
}

void IColorButton::drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int,
                           const QColor& color)
{
    paintSector(painter, radius, startAngle, spanAngle, color);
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
    paintColorSwatch(&painter, size(), m_color, isCheckable(), m_checked, int(2 * g_scale));
}
