#ifndef IOBJECTERASEMODE_H
#define IOBJECTERASEMODE_H

#include "board/model/imode.h"

// The object eraser: removes whole elements touched by its trail.
// Until its own handling is built it keeps IMode's.
class IObjectEraseMode : public IMode
{
public:
    explicit IObjectEraseMode(QGraphicsView* view);
    ~IObjectEraseMode();
};

#endif // IOBJECTERASEMODE_H
