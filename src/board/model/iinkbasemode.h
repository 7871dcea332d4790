#ifndef IINKBASEMODE_H
#define IINKBASEMODE_H

#include <QColor>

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

    // Gives an ink item its colour (a shape item's brush).
    virtual void setItemColor(QGraphicsItem* item, const QColor& colour);

protected:
    ~IInkBaseMode();
};

#endif // IINKBASEMODE_H
