#ifndef IABSTRACTFRAME_H
#define IABSTRACTFRAME_H

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QGestureEvent;
class QGraphicsItem;
class QPainter;
class QWidget;

// The parts of a frame that the pointer can hit.
enum FrameHandle : int {
    HandleNone = 0,
    HandleLock = 1,
    HandleRotation = 2,
    HandleTopLeft = 3,
    HandleTop = 4,
    HandleTopRight = 5,
    HandleRight = 6,
    HandleBottomRight = 7,
    HandleBottom = 8,
    HandleBottomLeft = 9,
    HandleLeft = 10
};

// Interface of the selection frames (the element frame and the page's text frame).
// Frames are destroyed through their concrete class or their Qt base, never through this interface.
class IAbstractFrame
{
public:
    // Places the frame around (pos, width, height).
    virtual void setFrameGeometry(const QPointF& pos, qreal width, qreal height) = 0;
    virtual QSizeF frameSize() const = 0;
    virtual QPointF framePos() const = 0;
    virtual void setFramePos(const QPointF& pos) = 0;
    virtual void setFrameSize(qreal width, qreal height) = 0;
    virtual void paintFrame(QPainter* painter) = 0;
    virtual void paintHandles(QPainter* painter) = 0;
    virtual void setFrameVisible(bool visible) = 0;
    virtual void showOnItems(const QList<QGraphicsItem*>& items, bool selected) = 0;
    virtual void setItems(const QList<QGraphicsItem*>& items) = 0;
    virtual QList<QGraphicsItem*> items() const = 0;
    virtual void setItemsGrouped(bool grouped) = 0;
    // Whether the item belongs to the frame itself rather than to the page's content.
    virtual bool isFrameGroup(QGraphicsItem* item) = 0;
    virtual void inputMousePress(const QPointF& pos, Qt::KeyboardModifiers modifiers) = 0;
    virtual void inputMouseMove(const QPointF& pos, Qt::KeyboardModifiers modifiers) = 0;
    virtual void inputMouseRelease(const QPointF& pos, Qt::KeyboardModifiers modifiers) = 0;
    // The frame's overlay widget, or null for a frame that is a scene item.
    virtual QWidget* frameObject() = 0;
    virtual FrameHandle hitTestHandle(const QPoint& pos) = 0;
    virtual void setHandleSize(const QSize& size) = 0;
    virtual QRectF topLeftHandleRect() const = 0;
    virtual QRectF topRightHandleRect() const = 0;
    virtual QRectF bottomLeftHandleRect() const = 0;
    virtual QRectF bottomRightHandleRect() const = 0;
    virtual QRectF leftHandleRect() const = 0;
    virtual QRectF topHandleRect() const = 0;
    virtual QRectF rightHandleRect() const = 0;
    virtual QRectF bottomHandleRect() const = 0;
    virtual void setSelected(bool selected) = 0;
    virtual void updateFrame() = 0;
    virtual bool inputGestureEvent(QGestureEvent* event) = 0;
    // Width of the band kept around the frame rectangle for the handles.
    virtual qreal handleSize() const;
    // Distance between the given rectangle and the drawn frame.
    virtual qreal handleMargin() const;
    virtual QSize handleIconSize() const;
    virtual bool showRotationLine() const;
    virtual void setShowRotationLine(bool show, bool repaint);

protected:
    IAbstractFrame() = default;
    ~IAbstractFrame() = default;
};

// A frame that is an item of the page's scene and edits one text item.
class ISceneElementFrame : public IAbstractFrame
{
public:
    virtual void setTextItem(QGraphicsItem* item) = 0;
    virtual QGraphicsItem* textItem() const = 0;
    virtual bool isFrameItemVisible() const = 0;
    virtual void enterTextEditor() = 0;
    virtual void leaveTextEditor();
    virtual bool isTextEditing() const;
    virtual int sceneFrameQuery() const = 0;
    virtual void setSceneFrameOption(bool on);

protected:
    ISceneElementFrame() = default;
    ~ISceneElementFrame() = default;
};

// Item tests by type code.
bool isTextItem(QGraphicsItem* item);
// Items that turn with the frame's group; text and the reserved kinds 65541, 65542, 65548 do not.
bool isGroupRotatableItem(QGraphicsItem* item);
bool isType65541Item(QGraphicsItem* item);
bool isType65542Item(QGraphicsItem* item);
bool isType65548Item(QGraphicsItem* item);
// Items a frame may hold: not polygon ink segments and not the frames' own items.
bool isFrameableItem(QGraphicsItem* item);

#endif // IABSTRACTFRAME_H
