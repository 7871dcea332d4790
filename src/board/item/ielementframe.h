#ifndef IELEMENTFRAME_H
#define IELEMENTFRAME_H

#include <QList>
#include <QSet>
#include <QWidget>

#include "board/item/iabstractframe.h"
#include "board/item/ielement.h"

class QGraphicsItem;

// The board's transform frame for selected elements other than text: a frameless overlay widget,
// a child of the board view, that draws a rectangle with handles around the held items.
//
// The held items stay in their page's scene. A held element that is destroyed drops out of the
// held list; an item that is no element is kept by a plain pointer, so whoever deletes one first
// hands the items back (setItemsGrouped(false)) or gives new ones.
// Dragging the handles, pinch gestures and the hover cursors are not handled yet: a press on the
// lock button of a locked frame is the only input that does something.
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
    // Without an internal item group the items never leave the scene: true keeps the held
    // items, false hands them back (the held list is emptied).
    void setItemsGrouped(bool grouped) override;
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

signals:
    void selectionChanged(bool isSelected);
    void transformBeforeChanged();
    void transformChanging();
    void transformAfterChanged(QSet<QGraphicsItem*> items);

protected:
    // Whether the handle answers the hit test: with one element held, as the element allows;
    // otherwise rotation and the corners on, the edge middles off. The lock button always.
    bool isHandleEnabled(FrameHandle handle) const;
    // Fits the frame around the held items' rectangle as the parent view shows it.
    void updateGeometryFromItems();
    void updateHandleRects();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The held items' element sides in the held order, null for an item that is no element;
    // destroyed elements are left out.
    QList<IElement*> heldElements() const;

    bool m_locked = false;

private:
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
};

#endif // IELEMENTFRAME_H
