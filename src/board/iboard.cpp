#include "iboard.h"

IBoard::IBoard(QWidget* parent)
    : QGraphicsView(parent)
{
}

void IBoard::setSourceSize(qreal width, qreal height)
{
    m_sourceSize = QSizeF(width, height);
}

QSizeF IBoard::sourceSize() const
{
    return m_sourceSize;
}
