#include "board/model/ipointerasemode.h"

IPointEraseMode::IPointEraseMode(QGraphicsView* view)
    : QObject(nullptr)
    , IMode(view)
{
}

IPointEraseMode::~IPointEraseMode() = default;
