#include "ifigurepathmode.h"

IFigurePathMode::IFigurePathMode(QGraphicsView* view)
    : IMode(view)
{
}

IFigurePathMode::~IFigurePathMode() = default;
