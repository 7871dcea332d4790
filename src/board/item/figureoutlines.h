#ifndef FIGUREOUTLINES_H
#define FIGUREOUTLINES_H

// Drawing helpers of the solid figures: half ellipses, dashed lines and the outlines of a cube,
// cylinder, cone, hemisphere and frustum in a box. Dashed strokes use a copy of the painter's
// pen with Qt::DashLine and leave the painter as they found it.

#include <QPointF>
#include <QRectF>

class QPainter;

// Half of the ellipse whose horizontal axis runs from left to (left.x + width, left.y) and whose
// vertical radius is radius: from the right end through the top (upper 1) or through the bottom
// (upper 0), spanning angle degrees.
void drawSolidHalfEllipse(QPainter* painter, const QPointF& left, qreal width, qreal radius,
                          qreal angle, int upper);
void drawDashedHalfEllipse(QPainter* painter, const QPointF& left, qreal width, qreal radius,
                           qreal angle, int upper);
void drawDashedLine(QPainter* painter, const QPointF& a, const QPointF& b);

void drawCubeOutline(QPainter* painter, const QRectF& box);
void drawCylinderOutline(QPainter* painter, const QRectF& box);
// The cone without its auxiliary lines.
void drawConeOutline(QPainter* painter, const QRectF& box);
void drawHemisphereOutline(QPainter* painter, const QRectF& box);
void drawFrustumOutline(QPainter* painter, const QRectF& box);

#endif // FIGUREOUTLINES_H
