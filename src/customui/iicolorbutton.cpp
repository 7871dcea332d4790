/*
 * Draws a button as a colour swatch and reports its clicks: a click stores the new checked state,
 * asks for a repaint from it and passes it on with the id.
 */
#include "customui/iicolorbutton.h"

#include <QPainter>

#include "customui/colorswatchpainter.h"
#include "customui/uiscale.h"

IIColorButton::IIColorButton(const QVariant& id, const QColor& color, const bool& checkable,
                             const QSize& size, QWidget* parent)
    : SwatchButtonBase(id, color, checkable, size, parent)
{
    initButton();
}

void IIColorButton::initButton()
{
    setUpSwatch();
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        // Stored before the signal goes out, so receivers find m_checked current.
        m_checked = checked;
        update();
        emit sgButtonClick(m_checked, m_id);
    });
}

void IIColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The rim is never thinner than 2 pixels.
    paintColorSwatch(&painter, size(), m_color, isCheckable(), m_checked, g_scale > 1.0 ? int(2 * g_scale) : 2);
}
