#ifndef IINKBASEMODE_H
#define IINKBASEMODE_H

#include <QColor>
#include <QLineF>
#include <QPixmap>

#include "board/model/imode.h"

class QGraphicsItem;

// Base of the pencil tools.
class IInkBaseMode : public IMode
{
public:
    explicit IInkBaseMode(QGraphicsView* view);

    void activate() override;
    // The mode's cursor goes back to the arrow, and the devices that are down are forgotten.
    void deactivate() override;

    // Gives an ink item its colour: a polygon ink segment through its own colour, any other
    // shape item through its brush.
    virtual void setItemColor(QGraphicsItem* item, const QColor& colour);

    // A new polygon ink segment on the line with the width, at z 5000, in the colour. The caller
    // owns it.
    QGraphicsItem* createSegment(const QLineF& line, qreal width, const QColor& colour);
    // The same, white, filled with the texture.
    QGraphicsItem* createTexturedSegment(const QLineF& line, qreal width, const QPixmap& texture);

protected:
    ~IInkBaseMode();
};

#endif // IINKBASEMODE_H
