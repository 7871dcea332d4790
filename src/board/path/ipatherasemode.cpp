#include "ipatherasemode.h"

IPathEraseMode::IPathEraseMode(QGraphicsView* view)
    : QObject(nullptr)
    , IMode(view)
{
}

IPathEraseMode::~IPathEraseMode() = default;
