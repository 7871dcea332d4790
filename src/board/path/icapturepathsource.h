#ifndef ICAPTUREPATHSOURCE_H
#define ICAPTUREPATHSOURCE_H

#include <QBrush>
#include <QPen>
#include <QRegion>

// What a board path element offers for being drawn again outside its scene: the pen and
// brush of its last paint, the region it may paint in and the region erased from it. Path
// elements implement it beside their QGraphicsPathItem, whose path() is the shape drawn.
class ICapturePathSource
{
public:
    virtual QPen paintPen() const = 0;
    virtual QBrush paintBrush() const = 0;
    virtual QRegion areaRegion() const = 0;
    virtual QRegion eraseRegion() const = 0;

protected:
    ~ICapturePathSource() = default;
};

#endif // ICAPTUREPATHSOURCE_H
