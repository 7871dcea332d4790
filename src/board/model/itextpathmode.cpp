#include "board/model/itextpathmode.h"

ITextPathMode::ITextPathMode(QGraphicsView* view)
    : IMode(view)
{
}

ITextPathMode::~ITextPathMode() = default;
