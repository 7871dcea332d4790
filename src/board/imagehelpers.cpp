/*
 * Paints stretchable frames and reworks pictures pixel by pixel, as free functions that keep
 * nothing between calls. The nine-slice functions end in drawGrid(), which gets one table of
 * columns and one of rows. The recolouring, lightness and alpha functions first convert to 32-bit
 * ARGB, so that a scan line can be read as an array of QRgb, then fill a second image of the same
 * size. The hue arithmetic in recolorImage() rests on bandEnd() for the limits and boundedWrap()
 * for the shifted value. The pixmap functions work on a QImage and convert back at the end.
 */
#include "board/imagehelpers.h"

#include <QFont>
#include <QPainter>
#include <QStaticText>

namespace {

// Cells of one axis of a nine-slice grid: source start and length, target start and length.
struct Cell
{
    qreal sourcePos;
    qreal sourceLength;
    qreal targetPos;
    qreal targetLength;
};

void drawGrid(QPainter* painter, const QImage& image, const Cell (&columns)[3],
              const Cell (&rows)[3])
{
    for (const Cell& row : rows) {
        for (const Cell& column : columns) {
            painter->drawImage(
                QRectF(column.targetPos, row.targetPos, column.targetLength, row.targetLength),
                image,
                QRectF(column.sourcePos, row.sourcePos, column.sourceLength, row.sourceLength));
        }
    }
}

// A hue band end brought into 0..360 (360 itself stays).
int bandEnd(int value)
{
    // 370 becomes 10 and -20 becomes 340. Exactly 360 is left alone, so a band up to it keeps an
    // upper end above its lower one.
    if (value > 360)
        return value % 360;
    if (value < 0)
        return 360 - ((-value) % 360);
    return value;
}

} // namespace

void drawNineSlice(QPainter* painter, const QRect& target, int borderX, int borderY,
                   const QImage& image)
{
    if (!painter || image.isNull())
        return;
    const qreal w = image.width();
    const qreal h = image.height();
    const qreal tw = target.width();
    const qreal th = target.height();
    // Image 30 wide, border 10, target 100 wide: the source parts 0-10, 10-20 and 20-30 go to
    // 0-10, 10-90 and 90-100. The target needs room for both borders, as the middle gets what they
    // leave.
    const Cell columns[3] = {{0, qreal(borderX), 0, qreal(borderX)},
                             {qreal(borderX), w - 2 * borderX, qreal(borderX), tw - 2 * borderX},
                             {w - borderX, qreal(borderX), tw - borderX, qreal(borderX)}};
    const Cell rows[3] = {{0, qreal(borderY), 0, qreal(borderY)},
                          {qreal(borderY), h - 2 * borderY, qreal(borderY), th - 2 * borderY},
                          {h - borderY, qreal(borderY), th - borderY, qreal(borderY)}};
    drawGrid(painter, image, columns, rows);
}

void drawNineSliceInsets(QPainter* painter, const QRect& target, int borderX, int borderY,
                         const QImage& image, int left, int top, int right, int bottom)
{
    if (!painter || image.isNull())
        return;
    const qreal w = image.width();
    const qreal h = image.height();
    const qreal tw = target.width();
    const qreal th = target.height();
    // Here the corners are scaled too where inset and border differ: a left inset of 4 drawn at a
    // borderX of 8 doubles in width.
    const Cell columns[3] = {{0, qreal(left), 0, qreal(borderX)},
                             {qreal(left), w - left - right, qreal(borderX), tw - 2 * borderX},
                             {w - right, qreal(right), tw - borderX, qreal(borderX)}};
    const Cell rows[3] = {{0, qreal(top), 0, qreal(borderY)},
                          {qreal(top), h - top - bottom, qreal(borderY), th - 2 * borderY},
                          {h - bottom, qreal(bottom), th - borderY, qreal(borderY)}};
    drawGrid(painter, image, columns, rows);
}

void drawNineSliceFile(QPainter* painter, const QRect& target, int borderX, int borderY,
                       const QString& imagePath)
{
    // Reads the file at each call; one that cannot be loaded gives a null image, for which nothing
    // is drawn.
    drawNineSlice(painter, target, borderX, borderY, QImage(imagePath));
}

qreal boundedWrap(const qreal& min, const qreal& max, const qreal& value)
{
    if (min >= max)
        return value;
    if (value >= min && value <= max)
        return value;
    if (value < min)
        return min;
    // With 0 to 1, a value of 1.3 comes back as 0.3. One span is taken off here and up to ten in
    // the loop, so the work stays bounded, and a value further out stays above max.
    const qreal span = max - min;
    qreal result = value - span;
    for (int i = 0; i < 10 && result > max; ++i)
        result -= span;
    return result;
}

QImage roundedBorderImage(const QImage& source, const QColor& colour, int width, qreal xRadius,
                          qreal yRadius)
{
    QImage result = source.copy();
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // The inset grows with the radius: width 4 and radius 10 give 9 pixels on each side.
    const int dx = int(width + xRadius / 2);
    const int dy = int(width + yRadius / 2);
    const QRect inner = result.rect().adjusted(dx, dy, -dx, -dy);
    painter.drawRoundedRect(QRectF(inner), xRadius, yRadius, Qt::AbsoluteSize);
    return result;
}

QImage recolorImage(const QImage& source, const QColor& from, const QColor& to, int tolerance)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    QImage result(src.size(), QImage::Format_ARGB32);
    if (src.isNull())
        return result;
    const QColor fromHsl = from.toHsl();
    const QColor toHsl = to.toHsl();
    const int fromHue = fromHsl.hslHue();
    const int low = bandEnd(fromHue - tolerance);
    const int high = bandEnd(fromHue + tolerance);
    // Hue 10 with tolerance 20 gives low 350 and high 30, a band across 0: outside is then what
    // lies between 30 and 350. Otherwise it is what lies below low or above high, which includes
    // grey pixels, whose hue is -1.
    const bool wraps = fromHue - tolerance < 0 || fromHue + tolerance > 360;

    const qreal hueShift = toHsl.hslHueF() - fromHsl.hslHueF();
    const qreal fromSat = fromHsl.hsvSaturationF();
    const qreal toSat = toHsl.hsvSaturationF();
    const qreal fromLight = fromHsl.lightnessF();
    const qreal toLight = toHsl.lightnessF();

    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x];
            // Copied first, so that each continue below leaves the pixel as it was.
            out[x] = p;
            const QColor c = QColor::fromRgb(p).toHsl();
            const int hue = c.hslHue();
            const bool outside = wraps ? (hue < low && hue > high) : (hue < low || hue > high);
            if (outside)
                continue;

            // From hue 20 to hue 350 the shift is +330 degrees: a pixel at 35 lands on 365, which
            // wraps to 5.
            qreal h = boundedWrap(0, 1, c.hslHueF() + hueShift);
            if (h >= 1.0)
                h -= 1.0; // a full turn is the same hue

            qreal s = c.hsvSaturationF() + toSat - fromSat;
            if (s <= 1) {
                s = qMax<qreal>(s, 0);
            } else {
                // A from colour without saturation cannot be scaled: keep the pixel.
                if (fromSat <= 0)
                    continue;
                s = c.hsvSaturationF() * toSat / fromSat;
                if (s > 1)
                    continue;
            }

            qreal l = c.lightnessF() + toLight - fromLight;
            if (l <= 1) {
                l = qMax<qreal>(l, 0);
            } else {
                if (fromLight <= 0)
                    continue;
                l = c.lightnessF() * toLight / fromLight;
                if (l > 1) {
                    // Scales the growth to the room left below white. Pixel 0.8, from 0.5, to 0.9:
                    // the difference gives 1.2, the ratio 1.44, and this 0.8 + 0.8 * 0.2 = 0.96.
                    l = c.lightnessF() + (toLight / fromLight - 1) * (1 - c.lightnessF());
                    if (l > 1)
                        continue;
                    if (l < 0)
                        l = 0;
                }
            }
            const QColor made = QColor::fromHslF(h, s, l, 1.0);
            // The new colour was made opaque, so the alpha comes from the source pixel.
            out[x] = qRgba(made.red(), made.green(), made.blue(), qAlpha(p));
        }
    }
    return result;
}

QImage scaleLightness(const QImage& source, bool keepOverflow, qreal factor)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    QImage result(src.size(), QImage::Format_ARGB32);
    // A null source has no rows, so the loop is skipped and a null image is returned.
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x];
            out[x] = p;
            if (qAlpha(p) == 0)
                continue;
            const QColor c = QColor::fromRgb(p).toHsl();
            qreal l = c.lightnessF() * factor;
            if (l > 1 || l < 0) {
                if (keepOverflow)
                    continue;
                l = qBound<qreal>(0, l, 1);
            }
            const QColor made = QColor::fromHslF(c.hslHueF(), c.hsvSaturationF(), l, 1.0);
            out[x] = qRgba(made.red(), made.green(), made.blue(), qAlpha(p));
        }
    }
    return result;
}

QImage scaleAlpha(const QImage& source, qreal factor)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    QImage result(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x];
            // The colours can stay as they are because ARGB32 is not premultiplied. The fraction
            // is dropped, 255 * 0.5 giving 127. The factor must not exceed 1, as qRgba() keeps the
            // low 8 bits: 200 * 1.5 = 300 would end as 44.
            out[x] = qRgba(qRed(p), qGreen(p), qBlue(p), int(qAlpha(p) * factor));
        }
    }
    return result;
}

QPixmap mirroredPixmap(const QPixmap& source, bool horizontal, bool vertical)
{
    return QPixmap::fromImage(source.toImage().mirrored(horizontal, vertical));
}

QPixmap fadedPixmapWithOverlay(const QPixmap& source, qreal factor, const QPixmap& overlay,
                               QPointF position)
{
    // Fades first, so the overlay keeps its full strength. A null image cannot be painted on and
    // comes back as a null pixmap.
    QImage image = scaleAlpha(source.toImage(), factor);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawPixmap(position, overlay);
    }
    return QPixmap::fromImage(image);
}

QPixmap labelledPixmap(const QString& imagePath, const QString& text, bool lowered)
{
    QImage image(imagePath);
    if (image.isNull())
        return QPixmap();
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Arial"), 10, 75);
    QStaticText staticText(text);
    // The layout depends on the font, so it is prepared before size() is read.
    staticText.prepare(QTransform(), font);
    const QSizeF size = staticText.size();
    const QRect r = image.rect();
    const int mx = (r.left() + r.right()) / 2;
    const int my = (r.top() + r.bottom()) / 2;
    // A 32 wide image has its right() at 31, so mx is 15; a text 20 wide then starts at 15 - 10 +
    // 1 = 6.
    int x = int(mx - size.width() / 2) + 1;
    int y = int(my - size.height() / 2);
    if (lowered)
        y += 3;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawStaticText(QPoint(x, y), staticText);
    painter.end();
    return QPixmap::fromImage(image);
}
