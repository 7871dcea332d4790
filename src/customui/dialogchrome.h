#ifndef DIALOGCHROME_H
#define DIALOGCHROME_H

#include <QPoint>
#include <QRectF>

#include "customui/uiscale.h"

// Geometry of the title band and close icon shared by the two dialog bases.
namespace DialogChrome {

// Height of the title band.
inline double bandHeight()
{
    return 30 * g_scaleY;
}

// Side of the close icon for its design side.
inline int closeSide(int designSide)
{
    return int(designSide * g_scaleX);
}

// The close icon's square in a widget of the given width; pressed shifts it right and down
// by a tenth of its side.
inline QRectF closeRect(int widgetWidth, int designSide, bool pressed)
{
    const int side = closeSide(designSide);
    double x = widgetWidth - 10 * g_scale - side;
    double y = (bandHeight() - side) / 2;
    if (pressed) {
        x += side / 10;
        y += side / 10;
    }
    return QRectF(x, y, side, side);
}

// Whether the pixel at pos lies in the rectangle (left and top edges inside, right and
// bottom edges outside).
inline bool coversPixel(const QRectF& rect, const QPoint& pos)
{
    return pos.x() >= rect.left() && pos.x() < rect.right() && pos.y() >= rect.top()
        && pos.y() < rect.bottom();
}

// Text flags of a title alignment code; 0 for a code that draws no text.
inline int titleTextFlags(int alignment)
{
    switch (alignment) {
    case 0:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return 0;
    }
}

} // namespace DialogChrome

#endif // DIALOGCHROME_H
