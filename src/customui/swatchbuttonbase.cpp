/*
 * Holds the state of a colour swatch for the classes derived from it. The constructor only stores
 * its arguments; setUpSwatch then applies the size and the checkable flag to the widget, and from
 * there on m_size is in scaled pixels. The drawing methods hand their work to the shared sector
 * painters.
 */
#include "customui/swatchbuttonbase.h"

#include "customui/colorswatchpainter.h"
#include "customui/uiscale.h"

SwatchButtonBase::SwatchButtonBase(const QVariant& id, const QColor& color, bool checkable,
                                   const QSize& size, QWidget* parent)
    : QToolButton(parent)
    , m_size(size)
    , m_color(color)
    , m_checkable(checkable)
    , m_id(id)
{
}

QColor SwatchButtonBase::color() const
{
    return m_color;
}

QSize SwatchButtonBase::buttonSize() const
{
    return m_size;
}

bool SwatchButtonBase::isButtonChecked() const
{
    return m_checked;
}

QVariant SwatchButtonBase::buttonId() const
{
    return m_id;
}

void SwatchButtonBase::setButtonChecked(const bool& checked)
{
    m_checked = checked;
    // Qt ignores setChecked on a button that is not checkable, so for such a swatch m_checked
    // alone holds the state.
    setChecked(checked);
}

void SwatchButtonBase::setButtonSize(const QSize& size)
{
    m_size = size;
    setFixedSize(size);
}

void SwatchButtonBase::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void SwatchButtonBase::drawRing(QPainter* painter, int radius, int startAngle, int spanAngle,
                                int width, const QColor& color)
{
    paintRingSector(painter, radius, startAngle, spanAngle, width, color);
}

void SwatchButtonBase::drawArc(QPainter* painter, int radius, int startAngle, int spanAngle, int,
                               const QColor& color)
{
    paintSector(painter, radius, startAngle, spanAngle, color);
}

void SwatchButtonBase::setUpSwatch()
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    // Overwrites the design size with the scaled one, so a second call would scale again: 60 at
    // scale 0.5 becomes 30, then 15.
    m_size = QSize(int(m_size.width() * g_scale), int(m_size.height() * g_scale));
    setFixedSize(m_size);
    if (m_checkable)
        setCheckable(true);
}
