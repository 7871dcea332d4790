#ifndef COLORSWATCHPAINTER_H
#define COLORSWATCHPAINTER_H

#include <QColor>
#include <QSize>

class QPainter;

// Painting shared by the bar and panel colour buttons: a round swatch on a black rim, or the
// five-colour wheel for the custom (transparent) swatch; a checkable swatch shows a ring when
// checked. The painter's origin is the widget's top left corner.
void paintColorSwatch(QPainter* painter, const QSize& size, const QColor& color, bool checkable, bool checked,
                      int rim);

// A ring sector of the given width around the painter's origin.
void paintRingSector(QPainter* painter, int radius, int startAngle, int spanAngle, int width, const QColor& color);

// A filled pie sector around the painter's origin.
void paintSector(QPainter* painter, int radius, int startAngle, int spanAngle, const QColor& color);

#endif // COLORSWATCHPAINTER_H
