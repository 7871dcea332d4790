#include "board/model/ifiguremode.h"

IFigureMode::IFigureMode(QGraphicsView* view)
    : IMode(view)
{
}

IFigureMode::~IFigureMode() = default;
