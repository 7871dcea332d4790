#ifndef CAPSULEPOLYGON_H
#define CAPSULEPOLYGON_H

#include <QLineF>
#include <QPolygonF>

// The capsule (a rectangle closed by two half circles) of the given width around the line, as a
// closed polygon in the line's coordinates. A line of length zero gives a circle of that diameter.
QPolygonF capsulePolygon(const QLineF& line, const double& width);

#endif // CAPSULEPOLYGON_H
