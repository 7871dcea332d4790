/*
 * Supplies the default answers of the frame interfaces, which a concrete frame may override, and
 * sorts scene items by their type() code. The tests compare codes instead of casting and accept
 * null, for which only isGroupRotatableItem answers true.
 */
#include "board/item/iabstractframe.h"

#include <QGraphicsItem>

#include "board/item/ielement.h"

qreal IAbstractFrame::handleSize() const
{
    return 12.0;
}

qreal IAbstractFrame::handleMargin() const
{
    return 10.0;
}

QSize IAbstractFrame::handleIconSize() const
{
    return QSize(12, 12);
}

bool IAbstractFrame::showRotationLine() const
{
    return true;
}

void IAbstractFrame::setShowRotationLine(bool, bool)
{
}

void ISceneElementFrame::leaveTextEditor()
{
}

bool ISceneElementFrame::isTextEditing() const
{
    return false;
}

void ISceneElementFrame::setSceneFrameOption(bool)
{
}

bool isTextItem(QGraphicsItem* item)
{
    if (!item)
        return false;
    const int t = item->type();
    // Qt's own text item codes count too, so a text item that does not report an element code is
    // still recognised.
    return t == ElementItemType::TextKind65546 || t == ElementItemType::Text
        || t == QGraphicsTextItem::Type || t == QGraphicsSimpleTextItem::Type;
}

bool isGroupRotatableItem(QGraphicsItem* item)
{
    // This may run before the null check because isTextItem answers false for null.
    if (isTextItem(item))
        return false;
    if (!item)
        return true;
    const int t = item->type();
    return t != ElementItemType::Reserved65541 && t != ElementItemType::Reserved65542
        && t != ElementItemType::TextKind65548;
}

bool isType65541Item(QGraphicsItem* item)
{
    return item && item->type() == ElementItemType::Reserved65541;
}

bool isType65542Item(QGraphicsItem* item)
{
    return item && item->type() == ElementItemType::Reserved65542;
}

bool isType65548Item(QGraphicsItem* item)
{
    return item && item->type() == ElementItemType::TextKind65548;
}

// Works by exclusion: an item with a new type code can be framed unless its code is added here.
bool isFrameableItem(QGraphicsItem* item)
{
    if (!item)
        return false;
    const int t = item->type();
    return t != ElementItemType::PolygonInk && t != ElementItemType::TextFrame
        && t != ElementItemType::TextFrameButton && t != ElementItemType::FrameInternal;
}
