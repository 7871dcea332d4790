#include "board/model/itextmode.h"

ITextMode::ITextMode(QGraphicsView* view)
    : IMode(view)
{
}

ITextMode::~ITextMode() = default;
