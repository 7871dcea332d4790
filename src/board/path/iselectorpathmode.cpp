#include "board/path/iselectorpathmode.h"

ISelectorPathMode::ISelectorPathMode(QGraphicsView* view)
    : IMode(view)
{
}

ISelectorPathMode::~ISelectorPathMode() = default;
