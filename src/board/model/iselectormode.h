#ifndef ISELECTORMODE_H
#define ISELECTORMODE_H

#include "board/model/imode.h"

// The item selector.
// Until its own handling is built it keeps IMode's.
class ISelectorMode : public IMode
{
public:
    explicit ISelectorMode(QGraphicsView* view);
    ~ISelectorMode();
};

#endif // ISELECTORMODE_H
