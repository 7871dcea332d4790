#include "board/model/iselectormode.h"

ISelectorMode::ISelectorMode(QGraphicsView* view)
    : IMode(view)
{
}

ISelectorMode::~ISelectorMode() = default;
