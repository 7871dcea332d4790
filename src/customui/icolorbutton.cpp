/*
 * Joins a click on the swatch to its check mark and to the sgButtonClick signal, and paints the
 * swatch from the state its base class holds.
 */
#include "customui/icolorbutton.h"

#include <QPainter>

#include "customui/colorswatchpainter.h"
#include "customui/uiscale.h"

IColorButton::IColorButton(const QVariant& id, const QColor& color, const bool& checkable,
                           const QSize& size, QWidget* parent)
    : SwatchButtonBase(id, color, checkable, size, parent)
{
    initButton();
}

void IColorButton::initButton()
{
    setUpSwatch();
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        // Once checked, a click does not uncheck the swatch.
        if (!(m_checked && !checked)) {
            m_checked = checked;
            update();
        }
        // The stored flag goes out, not the click's own: a second click on a checked swatch
        // arrives as false and is reported as true.
        emit sgButtonClick(m_checked, m_id);
    });
}

void IColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintColorSwatch(&painter, size(), m_color, isCheckable(), m_checked, int(2 * g_scale));
}
