/*
 * Outlines a round-ended band of the given width along a line: two parallel sides joined by half
 * circles around the end points, flattened to a polygon.
 */
#include "board/path/capsulepolygon.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

QPolygonF capsulePolygon(const QLineF& line, const double& width)
{
    const double pi = 3.141592653589793;
    const double a = line.angle();
    const double r = 0.5 * width;
    // For a line running right a is 0, so c is 0 and s is r: the path starts r above p1.
    const double b = (90.0 - a) * pi / 180.0;
    const double c = r * std::cos(b);
    const double s = r * std::sin(b);
    const QPointF p1 = line.p1();
    const QPointF p2 = line.p2();

    QPainterPath path;
    path.moveTo(p1.x() - c, p1.y() - s);
    path.lineTo(p2.x() - c, p2.y() - s);
    path.arcTo(QRectF(p2.x() - r, p2.y() - r, width, width), a + 90.0, -180.0);
    path.lineTo(p1.x() + c, p1.y() + s);
    path.arcTo(QRectF(p1.x() - r, p1.y() - r, width, width), a - 90.0, -180.0);
    path.closeSubpath();
    return path.toFillPolygon(QTransform());
}
