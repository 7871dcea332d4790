#include "board/model/iinkbasemode.h"

#include <QAbstractGraphicsShapeItem>
#include <QBrush>

IInkBaseMode::IInkBaseMode(QGraphicsView* view)
    : IMode(view)
{
}

IInkBaseMode::~IInkBaseMode() = default;

void IInkBaseMode::activate()
{
}

void IInkBaseMode::deactivate()
{
    m_cursor = QCursor(Qt::ArrowCursor);
    IMode::deactivate();
}

void IInkBaseMode::setItemColor(QGraphicsItem* item, const QColor& colour)
{
    if (auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item))
        shape->setBrush(QBrush(colour));
}
