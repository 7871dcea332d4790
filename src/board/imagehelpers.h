#ifndef IMAGEHELPERS_H
#define IMAGEHELPERS_H

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

// Image and pixmap helpers for cursors and decorations. None changes its source: each returns a
// new image or pixmap, or paints on the given painter.

// Draws the image cut into a 3 x 3 grid: corners keep their size, edges stretch along one axis,
// the middle along both. Only the target's size is used; the grid starts at the painter's origin.
void drawNineSlice(QPainter* painter, const QRect& target, int borderX, int borderY,
                   const QImage& image);
// The same grid in the target, with the source cut at four separate insets.
void drawNineSliceInsets(QPainter* painter, const QRect& target, int borderX, int borderY,
                         const QImage& image, int left, int top, int right, int bottom);
void drawNineSliceFile(QPainter* painter, const QRect& target, int borderX, int borderY,
                       const QString& imagePath);

// value inside [min, max] as it is, below min as min, above max brought back by whole turns
// (at most eleven). With min >= max the value is returned as it is.
qreal boundedWrap(const qreal& min, const qreal& max, const qreal& value);

// A copy with a rounded rectangle outline of the given colour and width drawn inside its edges.
QImage roundedBorderImage(const QImage& source, const QColor& colour, int width, qreal xRadius,
                          qreal yRadius);
// Moves the colours within tolerance degrees of from's hue over to to, keeping their shading.
QImage recolorImage(const QImage& source, const QColor& from, const QColor& to, int tolerance);
// Multiplies every visible pixel's lightness; keepOverflow leaves pixels that would overflow as
// they are instead of making them white.
QImage scaleLightness(const QImage& source, bool keepOverflow, qreal factor);
// Multiplies every pixel's alpha by factor (0..1).
QImage scaleAlpha(const QImage& source, qreal factor);
QPixmap mirroredPixmap(const QPixmap& source, bool horizontal, bool vertical);
// The source faded by factor with the overlay painted over it at position.
QPixmap fadedPixmapWithOverlay(const QPixmap& source, qreal factor, const QPixmap& overlay,
                               QPointF position);
// The picture with the text written across its middle in bold red Arial; lowered moves it 3
// pixels down.
QPixmap labelledPixmap(const QString& imagePath, const QString& text, bool lowered);

#endif // IMAGEHELPERS_H
