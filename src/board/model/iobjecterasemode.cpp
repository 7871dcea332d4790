#include "board/model/iobjecterasemode.h"

IObjectEraseMode::IObjectEraseMode(QGraphicsView* view)
    : IMode(view)
{
}

IObjectEraseMode::~IObjectEraseMode() = default;
