/*
 * Paints a round colour swatch from filled shapes without outlines. paintColorSwatch takes one of
 * two paths, the five-colour wheel for transparent or a plain disc, and uses the sector helpers
 * for the wheel and the checked ring. The helpers draw around the painter's origin, so it is moved
 * to the centre before they run and is not moved back, which matters to a caller that goes on
 * drawing.
 */
#include "customui/colorswatchpainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const Qt::GlobalColor kWheel[5] = {Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::green};
} // namespace

void paintRingSector(QPainter* painter, int radius, int startAngle, int spanAngle, int width, const QColor& color)
{
    QPainterPath sector;
    // The path starts at the origin, so arcTo first adds a line from there and the filled shape is
    // a pie slice; taking the inner circle away leaves the ring.
    sector.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), startAngle, spanAngle);
    QPainterPath inner;
    inner.addEllipse(QRectF(-radius + width, -radius + width, 2 * radius - 2 * width, 2 * radius - 2 * width));
    painter->setBrush(QBrush(color));
    painter->drawPath(sector.subtracted(inner));
}

void paintSector(QPainter* painter, int radius, int startAngle, int spanAngle, const QColor& color)
{
    QPainterPath sector;
    sector.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), startAngle, spanAngle);
    painter->setBrush(QBrush(color));
    painter->drawPath(sector);
}

void paintColorSwatch(QPainter* painter, const QSize& size, const QColor& color, bool checkable, bool checked,
                      int rim)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const int w = size.width();
    const int h = size.height();
    const int half = w / 2;

    if (color == QColor(Qt::transparent)) {
        if (!checkable) {
            painter->setBrush(QColor(Qt::black));
            painter->drawEllipse(QRect(0, 0, w, h));
        }
        painter->translate(w / 2, h / 2);
        // At width 40 and rim 2 a checkable wheel has radius 16 and the checked ring covers 18 to
        // 20, which leaves a gap one rim wide.
        const int radius = checkable ? half - 2 * rim : half - rim;
        for (int i = 0; i < 5; ++i)
            paintSector(painter, radius, 72 * i, 72, kWheel[i]);
        if (checkable && checked) {
            for (int i = 0; i < 5; ++i)
                paintRingSector(painter, half, 72 * i, 72, rim, kWheel[i]);
        }
        return;
    }

    if (checkable) {
        painter->setBrush(color);
        painter->drawEllipse(QRect(2 * rim, 2 * rim, w - 4 * rim, h - 4 * rim));
        if (checked) {
            painter->translate(w / 2, h / 2);
            paintRingSector(painter, half, 0, 360, rim, color);
        }
    } else {
        painter->setBrush(QColor(Qt::black));
        painter->drawEllipse(QRect(0, 0, w, h));
        painter->setBrush(color);
        painter->drawEllipse(QRect(rim, rim, w - 2 * rim, h - 2 * rim));
    }
}
