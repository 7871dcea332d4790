#ifndef IPENCILMODE_H
#define IPENCILMODE_H

#include "board/model/imode.h"

// The polygon-ink pencil.
// Until its own handling is built it keeps IMode's.
class IPencilMode : public IMode
{
public:
    explicit IPencilMode(QGraphicsView* view);
    ~IPencilMode();
};

#endif // IPENCILMODE_H
