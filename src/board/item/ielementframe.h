#ifndef IELEMENTFRAME_H
#define IELEMENTFRAME_H

#include <QCursor>
#include <QGraphicsItem>
#include <QList>
#include <QMap>
#include <QPinchGesture>
#include <QSet>
#include <QWidget>

#include <optional>

#include "board/item/frametransformdelta.h"
#include "board/item/iabstractframe.h"
#include "board/item/ielement.h"

class QGraphicsScene;
class QGraphicsView;
class IElementFrame;

// The element frame's item in a scene: the held elements are its children while the frame holds
// them, so that one transform moves, scales or turns them together. It paints nothing.
//
// The scene owns the group (one per scene and frame, at the top of the stacking order); the frame
// never deletes it. Each side tells the other when it goes away. Only elements join it, and an
// element joining or leaving keeps its look on the screen.
class FrameInternalItemGroup : public QGraphicsItem
{
public:
    enum { Type = ElementItemType::FrameInternalGroup };

    explicit FrameInternalItemGroup(IElementFrame* owner);
    ~FrameInternalItemGroup() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override { return m_itemsBoundingRect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Takes the element in (out of its scene or parent) without changing where or how it shows.
    void addToGroup(QGraphicsItem* item);
    // Hands a child back to the group's parent (the scene's top level) with its look unchanged.
    void removeFromGroup(QGraphicsItem* item);
    // For a page that takes the element out: it leaves the group with its own stacking value,
    // and the owning frame forgets it.
    void releaseItem(QGraphicsItem* item);

    IElementFrame* owner() const { return m_owner; }
    void setOwner(IElementFrame* owner) { m_owner = owner; }

private:
    // Undoes the item's own rotation, scale and transformations on a transform that maps it into
    // its new parent, so that the item shows exactly as before.
    static QTransform relativeTransform(QGraphicsItem* item, QTransform transform);

    QRectF m_itemsBoundingRect;
    IElementFrame* m_owner = nullptr;
};

// The board's transform frame for selected elements other than text: a frameless overlay widget,
// a child of the board view, that draws a rectangle with handles around the held items.
//
// Held elements become children of the frame's FrameInternalItemGroup in the view's scene (made
// on first use, owned by the scene) and go back to the scene's top level, looking the same, when
// the frame lets go of them (setItems, setItemsGrouped(false)). A held element that is destroyed
// drops out of the held list; a page that takes a held element out first makes the group release
// it (FrameInternalItemGroup::releaseItem), and the frame forgets it. An item that is no element
// stays where it is and is kept by a plain pointer, so whoever deletes one first hands the items
// back or gives new ones. Without a view and scene there is no group: the items stay in place.
//
// Input (ielementframeinput.cpp): a drag on a corner or edge handle scales the held items, on the
// rotation handle turns them, anywhere else moves them; the lock button of a locked frame unlocks
// them; a pinch scales and turns them; two fingers at once drop the mouse input until the touch
// ends. Everything runs on the GUI thread.
class IElementFrame : public QWidget, public IAbstractFrame
{
    Q_OBJECT
    Q_PROPERTY(bool IsScaleHandleEnabled READ isScaleHandleEnabled WRITE setScaleHandleEnabled)
    Q_PROPERTY(bool IsRotationHandleEnabled READ isRotationHandleEnabled WRITE setRotationHandleEnabled)
    Q_PROPERTY(bool IsTranslationHandleEnabled READ isTranslationHandleEnabled WRITE setTranslationHandleEnabled)
public:
    explicit IElementFrame(QWidget* parent);
    ~IElementFrame() override;

    void setItems(const QList<QGraphicsItem*>& items) override;
    QList<QGraphicsItem*> items() const override;
    bool hasItems() const { return !items().isEmpty(); }

    // Geometry. Positions are in the parent's coordinates: pos is the top-left of the rectangle
    // that the frame surrounds; the drawn rectangle stands handleMargin() outside it.
    void setFrameGeometry(const QPointF& pos, qreal width, qreal height) override;
    QSizeF frameSize() const override;
    QPointF framePos() const override;
    void setFramePos(const QPointF& pos) override;
    // Each side at least 20; a side that had to grow grows evenly on both sides.
    void setFrameSize(qreal width, qreal height) override;
    QPointF requestedPos() const { return m_requestedPos; }
    QSizeF requestedSize() const { return m_requestedSize; }

    void paintFrame(QPainter* painter) override;
    void paintHandles(QPainter* painter) override;
    void setFrameVisible(bool visible) override;
    void updateFrame() override;
    // true: the group's children become the held items and the group shows; false: the
    // children go back to the scene with their look and stacking value, the held list empties
    // and the group hides. Without a group, false only empties the held list.
    void setItemsGrouped(bool grouped) override;
    // Whether the item is the group of the view's current scene (made if there is none yet).
    bool isFrameGroup(QGraphicsItem* item) override;
    void inputMousePress(const QPointF& pos, Qt::KeyboardModifiers modifiers) override;
    void inputMouseMove(const QPointF& pos, Qt::KeyboardModifiers modifiers) override;
    void inputMouseRelease(const QPointF& pos, Qt::KeyboardModifiers modifiers) override;
    QWidget* frameObject() override;
    // Size of one handle's hit rectangle; ignored unless both sides are above 0.
    void setHandleSize(const QSize& size) override;
    QSize handleRectSize() const { return m_handleRectSize; }
    // Takes the items and fits the frame around them; shown when selected, else hidden. An
    // empty list changes nothing.
    void showOnItems(const QList<QGraphicsItem*>& items, bool selected) override;
    // The pinch of a gesture handed in by a caller; a locked frame marks the event ignored but
    // still applies it (the widget's own gesture events are dropped while locked).
    bool inputGestureEvent(QGestureEvent* event) override;
    bool showRotationLine() const override;
    void setShowRotationLine(bool show, bool repaint) override;
    void setSelected(bool selected) override;
    bool isSelected() const { return m_selected; }
    // A rectangle of the view (unscaled, unrotated size) as the board shows it: the size scaled
    // by the board's zoom and turned with its rotation.
    virtual QRectF mapRectToBoard(const QRectF& rect) const;
    // The held elements are locked or unlocked together; notify is for subclasses.
    virtual void lockItems(bool notify);
    virtual void unlockItems(bool notify);
    bool isLocked() const { return m_locked; }
    FrameHandle hitTestHandle(const QPoint& pos) override;
    // The cursor for the handle under pos: arrow on the lock button, the rotation and move
    // pictures (hot spot in the middle) on the rotation handle and the body, resize arrows on
    // the corners and edges.
    virtual QCursor cursorForHandle(const QPoint& pos);
    virtual QRectF lockHandleRect() const;
    virtual QRectF rotateHandleRect() const;
    QRectF topLeftHandleRect() const override;
    QRectF topRightHandleRect() const override;
    QRectF bottomLeftHandleRect() const override;
    QRectF bottomRightHandleRect() const override;
    QRectF leftHandleRect() const override;
    QRectF topHandleRect() const override;
    QRectF rightHandleRect() const override;
    QRectF bottomHandleRect() const override;

    // Extra space between the handle band and the widget's edge. A setter with size + gap <= 0
    // changes nothing; with apply the frame is placed again.
    void setTopMargin(qreal size, qreal gap, bool apply);
    void setRightMargin(qreal size, qreal gap, bool apply);
    void setLeftMargin(qreal size, qreal gap, bool apply);
    void setBottomMargin(qreal size, qreal gap, bool apply);
    qreal topMargin() const { return m_topMargin; }
    qreal rightMargin() const { return m_rightMargin; }
    qreal leftMargin() const { return m_leftMargin; }
    qreal bottomMargin() const { return m_bottomMargin; }

    bool isScaleHandleEnabled() const { return m_scaleEnabled; }
    void setScaleHandleEnabled(bool on) { m_scaleEnabled = on; }
    bool isRotationHandleEnabled() const { return m_rotationEnabled; }
    void setRotationHandleEnabled(bool on) { m_rotationEnabled = on; }
    bool isTranslationHandleEnabled() const { return m_translationEnabled; }
    void setTranslationHandleEnabled(bool on) { m_translationEnabled = on; }

    // One pinch event as its values: the change flags, the scale factor since the last event,
    // the last and current rotation angles, and the gesture's state. A cancelled pinch ends like
    // a finished one. Always answers true.
    bool applyPinch(QPinchGesture::ChangeFlags flags, qreal lastScaleFactor,
                    qreal lastRotationAngle, qreal rotationAngle, Qt::GestureState state);
    bool isGestureActive() const { return m_gestureActive; }
    bool isMouseIgnored() const { return m_ignoreMouse; }
    bool isDragging() const { return m_drag != FrameDrag::None; }
    // The group of the view's current scene, made on first use; null without a view or scene.
    FrameInternalItemGroup* internalGroup();

signals:
    void selectionChanged(bool isSelected);
    // The records live for the emission only (see frametransformdelta.h).
    void transformStarted(TransformStartedParamter* value);
    void transformDelta(TransformDeltaParamter* value);
    void transformCompleted(TransformCompletedParamter* value);
    void transformBeforeChanged();
    void transformChanging();
    void transformAfterChanged(QSet<QGraphicsItem*> items);

protected:
    // Whether the handle answers the hit test: with one element held, as the element allows;
    // otherwise rotation and the corners on, the edge middles off. The lock button always.
    bool isHandleEnabled(FrameHandle handle) const;
    // Fits the frame around the held items' rectangle as the parent view shows it; first writes
    // the group's rotation and scale into the items and resets the group.
    void updateGeometryFromItems();
    // Fits the frame around the group as it stands, keeping the group's transform.
    void updateFrameOnMouseRelease();
    void updateHandleRects();

    bool event(QEvent* event) override;
    // The pinch of a gesture event; always answers true.
    bool gestureEvent(QGestureEvent* event);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The held items' element sides in the held order, null for an item that is no element;
    // destroyed elements are left out.
    QList<IElement*> heldElements() const;

    // Transform notifications: build the records on the stack and emit transformStarted,
    // transformDelta and transformCompleted. Nothing in the board calls them.
    void notifyMoveStarted();
    void notifyMoveDelta();
    void notifyMoveCompleted();
    void notifyScaleStarted();
    // A scaling step given by the movements of the four edges of the last rectangle.
    void notifyScaleDelta(qreal left, qreal top, qreal right, qreal bottom, int handle);
    void notifyScaleDelta();
    void notifyScaleCompleted();
    void notifyRotateStarted();
    void notifyRotateDelta();
    void notifyRotateCompleted();
    void setNotifyRect(const QRectF& rect) { m_notifyRect = rect; }

    bool m_locked = false;

private:
    friend class FrameInternalItemGroup;

    // Drag steps (ielementframeinput.cpp).
    // False (after the logged line "not scale...") for a handle that does not scale.
    bool scaleStep(FrameInternalItemGroup* group, const QPoint& pos);
    void rotateStep(FrameInternalItemGroup* group, const QPointF& pos);
    void translateStep(FrameInternalItemGroup* group, const QPoint& pos);
    void beginTransform();
    void endTransform();
    // Takes the items that must not turn out of the group; false (and everything back in the
    // group) when nothing would turn.
    bool prepareRotation();
    void restoreTextItems();
    // Turns the group about the centre of its items by degrees (clockwise on the screen).
    static void rotateGroup(FrameInternalItemGroup* group, qreal degrees);
    // A point of the frame widget in the scene of the parent view.
    QPointF frameToScene(const QPointF& framePoint) const;
    QGraphicsView* parentView() const;

    // Notifications.
    void emitStarted(int kind);
    void emitDelta(int kind, int handle, const FrameTransformDelta& delta, const QRectF& oldRect,
                   const QRectF& newRect);
    void emitCompleted(int kind);

    // Group bookkeeping.
    bool isOwnGroup(QGraphicsItem* item) const;
    // Hands a held item back out of whichever of the frame's groups holds it; the element gets
    // its stacking value back.
    void releaseFromGroup(QGraphicsItem* item);
    // Adds the held elements to the group (each Qt item group keeps its members). Items that are
    // no elements are refused with a logged line, or skipped without one when quietly.
    void addHeldToGroup(FrameInternalItemGroup* group, bool quietly = true);
    // Places the frame around the group's and the other held items' scene rectangle.
    void fitToItems(FrameInternalItemGroup* group);
    // Called by a group that the page made release an item, and by a group being destroyed.
    void forgetItem(QGraphicsItem* item);
    void forgetGroup(FrameInternalItemGroup* group);

    void setMargin(qreal& margin, qreal total, bool apply, const QPointF& shift);

    struct Held
    {
        QGraphicsItem* item = nullptr;
        IElementGuard element;
        bool isElement = false;
    };
    // The item, or null when it was an element that has been destroyed.
    static QGraphicsItem* liveItem(const Held& held);

    QList<Held> m_items;
    QRectF& handleRect(FrameHandle handle) { return m_handleRects[handle]; }
    const QRectF& handleRect(FrameHandle handle) const { return m_handleRects[handle]; }

    QPointF m_requestedPos;
    QSizeF m_requestedSize = QSizeF(0, 0);
    QSize m_handleRectSize = QSize(12, 12);
    // Indexed by FrameHandle; entry 0 is unused.
    QRectF m_handleRects[11];
    bool m_selected = false;
    qreal m_frameWidth = 0;
    qreal m_frameHeight = 0;
    qreal m_topMargin = 16;
    qreal m_rightMargin = 0;
    qreal m_leftMargin = 0;
    qreal m_bottomMargin = 0;
    QPointF m_framePos;
    bool m_scaleEnabled = true;
    bool m_rotationEnabled = true;
    bool m_translationEnabled = true;
    bool m_showRotationLine = true;
    FrameHandle m_pressedHandle = HandleNone;

    // Drag and gesture state. The running drag: what the press started, or what a pinch changed
    // last.
    enum class FrameDrag { None, Scaling, Rotating, Translating };
    FrameDrag m_drag = FrameDrag::None;
    bool m_pressed = false;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    bool m_gestureActive = false;
    bool m_beginPending = false;
    bool m_afterPending = false;
    QList<int> m_touchIds;
    bool m_ignoreMouse = false;
    QMap<QGraphicsScene*, FrameInternalItemGroup*> m_groups;

    // Notification state: the last rectangle, the running total and three counters.
    QRectF m_notifyRect;
    std::optional<FrameTransformDelta> m_notifyTotal;
    QPoint m_moveCounter;
    QPoint m_scaleCounter;
    QPoint m_rotateCounter;
};

#endif // IELEMENTFRAME_H
