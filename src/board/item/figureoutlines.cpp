// Drawing helpers of the solid figures: half ellipses, dashed lines and solid outlines.

#include "board/item/figureoutlines.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {
// The left point lies on the axis, halfway down the rectangle: left (0, 50), width 100 and radius
// 20 give x 0 to 100 and y 30 to 70.
QRectF halfEllipseRect(const QPointF& left, qreal width, qreal radius)
{
    return QRectF(left.x(), left.y() - radius, width, 2 * radius);
}

// Both halves start at the ends of the horizontal axis, so the visible and the hidden half of
// a base meet on a level line.
void drawHalfEllipse(QPainter* painter, const QPointF& left, qreal width, qreal radius,
                     qreal angle, int upper)
{
    // drawArc counts in sixteenths of a degree, so 180 becomes 2880. Angle 0 is the right end and
    // positive spans run counterclockwise, over the top; a value of upper other than 1 takes the
    // lower half.
    const int span = int(16 * angle);
    painter->drawArc(halfEllipseRect(left, width, radius), 0, upper == 1 ? span : -span);
}

// Works on a copy, so colour and width carry over and the caller's pen stays solid.
QPen dashed(const QPen& pen)
{
    QPen p = pen;
    p.setStyle(Qt::DashLine);
    return p;
}
} // namespace

void drawSolidHalfEllipse(QPainter* painter, const QPointF& left, qreal width, qreal radius,
                          qreal angle, int upper)
{
    drawHalfEllipse(painter, left, width, radius, angle, upper);
}

void drawDashedHalfEllipse(QPainter* painter, const QPointF& left, qreal width, qreal radius,
                           qreal angle, int upper)
{
    painter->save();
    // drawHalfEllipse strokes with the painter's current pen, so the dashed pen has to be set
    // first; restore brings the old one back.
    painter->setPen(dashed(painter->pen()));
    drawHalfEllipse(painter, left, width, radius, angle, upper);
    painter->restore();
}

void drawDashedLine(QPainter* painter, const QPointF& a, const QPointF& b)
{
    painter->save();
    painter->setPen(dashed(painter->pen()));
    painter->drawLine(a, b);
    painter->restore();
}

// In a box of 90 by 90 at the origin the front face spans (0, 30) to (60, 90), and the back face
// is the same square moved by (30, -30).
void drawCubeOutline(QPainter* painter, const QRectF& box)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    QPainterPath p;
    p.moveTo(x, y + h / 3);
    p.lineTo(x, y + h);
    p.lineTo(x + 2 * w / 3, y + h);
    p.lineTo(x + w, y + 2 * h / 3);
    p.lineTo(x + w, y);
    p.lineTo(x + 2 * w / 3, y + h / 3);
    p.lineTo(x, y + h / 3);
    p.lineTo(x + w / 3, y);
    p.lineTo(x + w, y);
    // The front right edge, (60, 30) to (60, 90) in that box, is a separate subpath because the
    // stroke above does not pass along it.
    p.moveTo(x + 2 * w / 3, y + h / 3);
    p.lineTo(x + 2 * w / 3, y + h);
    painter->drawPath(p);

    // The one corner hidden from view, (30, 60) in the same box. The three dashed edges run from
    // it to (30, 0), (90, 60) and (0, 90), and being drawn after the path they stay visible over a
    // filled one.
    const QPointF hidden(x + w / 3, y + 2 * h / 3);
    drawDashedLine(painter, QPointF(x + w / 3, y), hidden);
    drawDashedLine(painter, hidden, QPointF(x + w, y + 2 * h / 3));
    drawDashedLine(painter, hidden, QPointF(x, y + h));
}

void drawCylinderOutline(QPainter* painter, const QRectF& box)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    // One seventh of the height serves as vertical radius and as inset of both axes, so the
    // ellipses just touch the box: height 70 puts the axes at 10 and 60, reaching 0 and 70.
    const qreal r = h / 7;
    QPainterPath sides;
    sides.moveTo(x, y + h / 7);
    sides.lineTo(x, y + 6 * h / 7);
    sides.moveTo(x + w, y + h / 7);
    sides.lineTo(x + w, y + 6 * h / 7);
    painter->drawPath(sides);

    const QPointF top(x, y + h / 7);
    drawSolidHalfEllipse(painter, top, w, r, 180, 1);
    drawSolidHalfEllipse(painter, top, w, r, 180, 0);
    const QPointF bottom(x, y + 6 * h / 7);
    // The far half of the base is dashed as hidden; the top shows both halves solid.
    drawDashedHalfEllipse(painter, bottom, w, r, 180, 1);
    drawSolidHalfEllipse(painter, bottom, w, r, 180, 0);
}

// The sides end at the ends of the base axis. With height 70 that axis lies at 60 and its radius
// of 10 reaches the lower edge of the box.
void drawConeOutline(QPainter* painter, const QRectF& box)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const QPointF apex(x + w * 0.5, y);
    QPainterPath sides;
    sides.moveTo(apex);
    sides.lineTo(x, y + 6 * h / 7);
    sides.moveTo(apex);
    sides.lineTo(x + w, y + 6 * h / 7);
    painter->drawPath(sides);

    const QPointF base(x, y + 6 * h / 7);
    drawDashedHalfEllipse(painter, base, w, h / 7, 180, 1);
    drawSolidHalfEllipse(painter, base, w, h / 7, 180, 0);
}

void drawHemisphereOutline(QPainter* painter, const QRectF& box)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    // Dome and base share this axis. With height 80 it lies at 60: the dome's radius of 60 reaches
    // 0 and the base's radius of 20 reaches 80.
    const QPointF left(x, y + 3 * h / 4);
    drawSolidHalfEllipse(painter, left, w, 3 * h / 4, 180, 1);
    drawDashedHalfEllipse(painter, left, w, h / 4, 180, 1);
    drawSolidHalfEllipse(painter, left, w, h / 4, 180, 0);
}

void drawFrustumOutline(QPainter* painter, const QRectF& box)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    QPainterPath p;
    // The top is half as wide as the base and centred. In a box of 100 by 100 it covers x 25 to 75
    // and y 0 to 20, so the sides start on its axis at y 10 and end at y 90.
    p.addEllipse(QRectF(x + w / 4, y, w / 2, h / 5));
    p.moveTo(x + w / 4, y + h / 10);
    p.lineTo(x, y + 9 * h / 10);
    p.moveTo(x + w, y + 9 * h / 10);
    p.lineTo(x + 3 * w / 4, y + h / 10);
    painter->drawPath(p);

    const QPointF bottom(x, y + 9 * h / 10);
    drawDashedHalfEllipse(painter, bottom, w, h / 10, 180, 1);
    drawSolidHalfEllipse(painter, bottom, w, h / 10, 180, 0);
}
