#include "itextpathmode.h"

ITextPathMode::ITextPathMode(QGraphicsView* view)
    : IMode(view)
{
}

ITextPathMode::~ITextPathMode() = default;
