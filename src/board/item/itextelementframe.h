#ifndef ITEXTELEMENTFRAME_H
#define ITEXTELEMENTFRAME_H

// The page's text frame: a scene item drawn around one text element, with its picture handles
// (ITextFrameButton), that moves the element, changes its width, scales it and switches it in and
// out of editing.
//
// Ownership: the frame is an item of its page's scene and is destroyed with it; its handles are
// its child items. The attached element stays the page's: the frame only points at it, and a
// pointer that outlives the element reads as null (the frame watches the element's lifetime).
// GUI thread only.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QTransform>

#include "board/item/iabstractframe.h"
#include "board/item/ielement.h"

class QGraphicsSceneMouseEvent;
class QGraphicsView;
class ISlide;
class ITextElement;

// One handle picture of the text frame. It grabs the mouse on a left press and reports the press,
// the moves while pressed and the release through its signals.
class ITextFrameButton : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
public:
    enum { Type = ElementItemType::TextFrameButton };

    explicit ITextFrameButton(bool clickOnPress, QGraphicsItem* parent = nullptr);
    ITextFrameButton(const QString& picture, bool clickOnPress, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    // Loads the picture; a scale other than 1 renders it at that multiple of its own size.
    void setIcon(const QString& picture, qreal scale = 1.0);
    QString picturePath() const { return m_picture; }
    // Nearly invisible (opacity 0.0001) while true; still takes the mouse.
    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }
    bool isPressed() const { return m_pressed; }

signals:
    void clicked(bool checked);
    void clicked();
    void mousePress(QGraphicsSceneMouseEvent* event);
    void mouseMove(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_pressed = false;
    bool m_clickOnPress = false;
    bool m_transparent = false;
    QString m_picture;
};

// The text frame. Item coordinates: the content rectangle (the drawn outline) starts at
// (12 + left space, 12 + top space) and lies 10 outside the element on every side; presses inside
// the element go through the frame's hollow shape to the element.
//
// Input: body presses, moves and releases come from the selector in viewport positions (a drag
// moves the element by the scene distance under the pointer; a click starts editing at the
// clicked character); the handles drive width changes (left, right), uniform scaling (the other
// three corners, the opposite corner fixed) and moves (top-left). A transform emits
// sgTransformBeforeChanged once, sgTransformChanging per step and sgTransformAfterChanged once.
class ITextElementFrame : public QObject, public QGraphicsRectItem, public ISceneElementFrame
{
    Q_OBJECT
    Q_PROPERTY(bool IsScaleHandleEnabled READ isScaleHandleEnabled WRITE setScaleHandleEnabled)
    Q_PROPERTY(bool IsRotationHandleEnabled READ isRotationHandleEnabled WRITE setRotationHandleEnabled)
    Q_PROPERTY(bool IsTranslationHandleEnabled READ isTranslationHandleEnabled WRITE setTranslationHandleEnabled)
public:
    enum { Type = ElementItemType::TextFrame };
    // The handle places; the frame fills the padlock, the four corners, left and right.
    enum HandlePlace {
        RotationPlace,
        PadlockPlace,
        TopLeftPlace,
        TopPlace,
        TopRightPlace,
        LeftPlace,
        RightPlace,
        BottomLeftPlace,
        BottomPlace,
        BottomRightPlace,
        PlaceCount
    };

    static constexpr qreal kMargin = 10.0;
    static constexpr qreal kHandleBand = 12.0;
    static constexpr int kMinContent = 20;

    explicit ITextElementFrame(bool flag = false, QGraphicsItem* parent = nullptr);
    ~ITextElementFrame() override;

    int type() const override { return Type; }
    void setTextItem(QGraphicsItem* item) override;
    QGraphicsItem* textItem() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    // IAbstractFrame.
    void setFrameGeometry(const QPointF& pos, qreal width, qreal height) override;
    void updateFrame() override;
    // Content size plus the margin on both sides.
    QSizeF frameSize() const override;
    // The requested position less the margin.
    QPointF framePos() const override;
    void setFramePos(const QPointF& pos) override;
    // Each side at least 20; a side that had to grow keeps its centre.
    void setFrameSize(qreal width, qreal height) override;
    void paintFrame(QPainter* painter) override;
    void paintHandles(QPainter* painter) override;
    void setFrameVisible(bool visible) override;
    void showOnItems(const QList<QGraphicsItem*>& items, bool selected) override;
    void setItems(const QList<QGraphicsItem*>& items) override;
    QList<QGraphicsItem*> items() const override;
    void setItemsGrouped(bool grouped) override;
    bool isFrameGroup(QGraphicsItem* item) override;
    void inputMousePress(const QPointF& pos, Qt::KeyboardModifiers modifiers) override;
    void inputMouseMove(const QPointF& pos, Qt::KeyboardModifiers modifiers) override;
    void inputMouseRelease(const QPointF& pos, Qt::KeyboardModifiers modifiers) override;
    QWidget* frameObject() override { return nullptr; }
    FrameHandle hitTestHandle(const QPoint&) override { return HandleNone; }
    void setHandleSize(const QSize& size) override;
    virtual QRectF lockHandleRect() const;
    QRectF topLeftHandleRect() const override { return m_rects[TopLeftRect]; }
    QRectF topRightHandleRect() const override { return m_rects[TopRightRect]; }
    QRectF bottomLeftHandleRect() const override { return m_rects[BottomLeftRect]; }
    QRectF bottomRightHandleRect() const override { return m_rects[BottomRightRect]; }
    QRectF leftHandleRect() const override { return m_rects[LeftRect]; }
    QRectF topHandleRect() const override { return m_rects[TopRect]; }
    QRectF rightHandleRect() const override { return m_rects[RightRect]; }
    QRectF bottomHandleRect() const override { return m_rects[BottomRect]; }
    bool isFrameItemVisible() const override { return isVisible(); }
    bool inputGestureEvent(QGestureEvent* event) override;
    void enterTextEditor() override;
    void leaveTextEditor() override;
    virtual void lockItems();
    virtual void unlockItems();
    // Lets go of the attached item, for a caller about to take it off the page.
    void releaseTextItem();
    void setSceneFrameOption(bool on) override { m_resetCursorOnRelease = on; }
    // Emits sgSelectionChanged, changed or not.
    void setSelected(bool selected) override;
    bool isFrameSelected() const { return m_selected; }
    int sceneFrameQuery() const override { return 0; }
    bool isTextEditing() const override;

    // Own operations.
    // Shows the resize, scale and move handles when unlocked, only the padlock when locked.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Extra space beyond the handle band on one side: amount + spacing, when amount > 0.
    void setTopSpace(qreal amount, qreal spacing, bool update);
    void setRightSpace(qreal amount, qreal spacing, bool update);
    void setLeftSpace(qreal amount, qreal spacing, bool update);
    void setBottomSpace(qreal amount, qreal spacing, bool update);
    // Whether the attached item is a text item (type 65546, 65547, 8 or 9).
    bool isTextItem() const;
    void updateHandleRects();
    // The handle at a place, or null where the frame has none.
    ITextFrameButton* handle(HandlePlace place) const { return m_handles[place]; }
    // The outline's rectangle in item coordinates.
    QRectF contentRect() const;
    QSize contentSize() const { return QSize(m_contentWidth, m_contentHeight); }
    // How far the handles reach beyond the attached element, in scene units.
    qreal handleReach() const;
    QPointF requestedPos() const { return m_requestedPos; }
    bool isTransforming() const { return m_drag != TextFrameDrag::None; }

    bool isScaleHandleEnabled() const { return m_scaleEnabled; }
    void setScaleHandleEnabled(bool on) { m_scaleEnabled = on; }
    bool isRotationHandleEnabled() const { return m_rotationEnabled; }
    void setRotationHandleEnabled(bool on) { m_rotationEnabled = on; }
    bool isTranslationHandleEnabled() const { return m_translationEnabled; }
    void setTranslationHandleEnabled(bool on) { m_translationEnabled = on; }
    void setLeftWidthHandleEnabled(bool on) { m_leftWidthEnabled = on; }
    void setRightWidthHandleEnabled(bool on) { m_rightWidthEnabled = on; }

signals:
    void sgSelectionChanged(bool isSelected);
    void sgTransformBeforeChanged();
    void sgTransformChanging();
    void sgTransformAfterChanged(QSet<QGraphicsItem*> items);
    void sgEnterTextEditor();
    void sgLeaveTextEditor();
    void sgFontChanged(QFont font);
    void sgForegoundChanged(QColor color);
    void sgBackgroundChanged(QColor color);
    void sgAlignmentChanged(Qt::Alignment alignment);

public slots:
    // The handles' press, move and release (the sender is the handle).
    void inputMousePressEvent(QGraphicsSceneMouseEvent* event);
    void inputMouseMoveEvent(QGraphicsSceneMouseEvent* event);
    void inputMouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    // The attached element's text changed its size: an element being edited moves back inside
    // where it is kept, and the frame fits it again (neither during a width drag or a pinch).
    void onDocumentSizeChanged();
    // After a key or a press on the element: the frame follows an element being edited (a key
    // may have moved it), then the cursor's formats are announced.
    void onCursorPositionChanged();

private:
    enum RectIndex {
        PadlockRect,
        TopLeftRect,
        TopRightRect,
        BottomLeftRect,
        BottomRightRect,
        LeftRect,
        TopRect,
        RightRect,
        BottomRect,
        RectCount
    };

    // Input and transforms (itextelementframeinput.cpp).
    void beginPendingTransform();
    void endTransform();
    void setHandlesTransparent(bool transparent);
    // The scene distance between two viewport points of the page's first view.
    QPointF sceneDelta(const QPointF& from, const QPointF& to) const;
    // Makes the attached text editable and focused without moving its text cursor.
    void enterEditingAfterHandle();
    void dragWidth(bool left, const QPointF& scenePos);
    void dragScale(HandlePlace place, const QPointF& scenePos);
    HandlePlace placeOf(QObject* handle) const;

    // Attachment.
    void attach(QGraphicsItem* item);
    void detachCurrent();
    void forgetItem(QGraphicsItem* item);
    ITextElement* textElement() const;
    // Whether the attached item is a text item that is not being edited.
    bool isIdleText() const;
    ISlide* page() const;
    QGraphicsView* firstView() const;
    // The factor that keeps outline widths and drags independent of the page's own scale.
    qreal pageCompensation() const;
    void placeHandles();

    int m_contentWidth = kMinContent;
    int m_contentHeight = kMinContent;
    qreal m_frameWidth = kMinContent + 2 * kMargin;
    qreal m_frameHeight = kMinContent + 2 * kMargin;
    QPointF m_framePos;
    QPointF m_requestedPos;
    QSize m_handlePictureSize = QSize(12, 12);
    QRectF m_rects[RectCount];

    // The running drag: what a body press on idle text, a handle press or a pinch started. A
    // width drag counts as scaling wherever scaling is asked about.
    enum class TextFrameDrag { None, Moving, Rotating, Scaling, WidthResizing };
    bool isScalingDrag() const
    {
        return m_drag == TextFrameDrag::Scaling || m_drag == TextFrameDrag::WidthResizing;
    }
    TextFrameDrag m_drag = TextFrameDrag::None;
    QPointF m_pressPoint;
    QPointF m_lastBodyPoint;
    QPointF m_lastHandlePoint;
    bool m_transformPending = false;
    // A body press that the frame took (the release may then be a click).
    bool m_bodyPressed = false;
    // The handle whose press the frame took, until its release.
    HandlePlace m_activeHandle = PlaceCount;

    bool m_scaleEnabled = true;
    bool m_rotationEnabled = true;
    bool m_translationEnabled = true;
    bool m_leftWidthEnabled = true;
    bool m_rightWidthEnabled = true;

    QList<QGraphicsItem*> m_items;
    bool m_selected = false;
    QGraphicsItem* m_textItem = nullptr;
    // Set for an attached element: the frame never follows a pointer to a destroyed element.
    IElementGuard m_textGuard;
    bool m_textIsElement = false;
    ITextFrameButton* m_handles[PlaceCount] = {};
    bool m_flag = false;
    bool m_locked = false;
    qreal m_topSpace = 0;
    qreal m_rightSpace = 0;
    qreal m_leftSpace = 0;
    qreal m_bottomSpace = 0;
    qreal m_spacing = 0;
    bool m_documentResizeSuspended = false;
    bool m_resetCursorOnRelease = false;
    QCursor m_savedCursor;

    QTransform m_startFrameTransform;
    QMap<QGraphicsItem*, QTransform> m_startSceneTransforms;
    bool m_transformBegun = false;
    QSizeF m_startSize = QSizeF(-1.0, -1.0);
    // The attached item at the start of a transform: its own transform, position and scene
    // bounding rectangle (scaling and width drags are measured from there).
    QTransform m_startItemTransform;
    QPointF m_startItemPos;
    QRectF m_startItemRect;
};

#endif // ITEXTELEMENTFRAME_H
