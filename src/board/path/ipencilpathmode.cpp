#include "ipencilpathmode.h"

IPencilPathMode::IPencilPathMode(QGraphicsView* view)
    : IMode(view)
{
}

IPencilPathMode::~IPencilPathMode() = default;
