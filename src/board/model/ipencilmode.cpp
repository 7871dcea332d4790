#include "board/model/ipencilmode.h"

IPencilMode::IPencilMode(QGraphicsView* view)
    : IMode(view)
{
}

IPencilMode::~IPencilMode() = default;
