#ifndef IPENCILPATHMODE_H
#define IPENCILPATHMODE_H

#include "imode.h"

// The freehand pencil on the path model.
// Until its own handling is built it keeps IMode's.
class IPencilPathMode : public IMode
{
public:
    explicit IPencilPathMode(QGraphicsView* view);
    ~IPencilPathMode();
};

#endif // IPENCILPATHMODE_H
