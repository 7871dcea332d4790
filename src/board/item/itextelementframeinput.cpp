// The text frame's input: body drags and clicks passed in by the selector, the handles' drags
// (width, uniform scale, move), the pinch gesture, and the begin and end of a transform.

#include "board/item/itextelementframe.h"

#include <QAbstractTextDocumentLayout>
#include <QGesture>
#include <QGestureEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include "board/islide.h"
#include "board/item/itextelement.h"

namespace {

const int kEditorFlags = Qt::TextEditorInteraction; // 19
// A release nearer than this to its press (Manhattan distance, viewport pixels) is a click.
const qreal kClickDistance = 3.0;

} // namespace

ITextElementFrame::HandlePlace ITextElementFrame::placeOf(QObject* handle) const
{
    for (int place = 0; place < PlaceCount; ++place) {
        if (m_handles[place] && m_handles[place] == handle)
            return HandlePlace(place);
    }
    return PlaceCount;
}

QPointF ITextElementFrame::sceneDelta(const QPointF& from, const QPointF& to) const
{
    // The scene distance under the pointer: the view's zoom and rotation are in the mapping.
    if (QGraphicsView* view = firstView())
        return view->mapToScene(to.toPoint()) - view->mapToScene(from.toPoint());
    QPointF delta = to - from;
    if (const ISlide* slide = page()) {
        const qreal sx = slide->scale() * slide->pageMatrix().m11();
        const qreal sy = slide->scale() * slide->pageMatrix().m22();
        if (sx != 0 && sy != 0)
            delta = QPointF(delta.x() / sx, delta.y() / sy);
    }
    return delta;
}

void ITextElementFrame::setHandlesTransparent(bool transparent)
{
    for (ITextFrameButton* button : m_handles) {
        if (button)
            button->setTransparent(transparent);
    }
}

void ITextElementFrame::beginPendingTransform()
{
    if (!m_transformPending)
        return;
    m_transformPending = false;
    m_startFrameTransform = transform();
    m_startSceneTransforms.clear();
    QGraphicsItem* item = textItem();
    if (item) {
        m_startSceneTransforms.insert(item, item->sceneTransform());
        m_startItemTransform = item->transform();
        m_startItemPos = item->pos();
        m_startItemRect = item->sceneBoundingRect();
    }
    if (auto* resizable = dynamic_cast<IResizableItem*>(item))
        m_startSize = resizable->sceneSizeOf();
    else
        m_startSize = QSizeF(-1.0, -1.0);
    m_transformBegun = true;
    emit sgTransformBeforeChanged();
    update();
    setHandlesTransparent(true);
}

void ITextElementFrame::endTransform()
{
    if (!m_transformBegun)
        return;
    m_transformBegun = false;
    setHandlesTransparent(false);
    const QList<QGraphicsItem*> held = items();
    emit sgTransformAfterChanged(QSet<QGraphicsItem*>(held.begin(), held.end()));
}

// ---------------------------------------------------------------------------------------------
// Body: moves and clicks

void ITextElementFrame::inputMousePress(const QPointF& pos, Qt::KeyboardModifiers)
{
    if (m_locked)
        return;
    QGraphicsItem* item = textItem();
    bool moving = false;
    if (isTextItem())
        moving = isIdleText();
    else if (item)
        moving = item->type() == ElementItemType::TextKind65548;
    if (moving) {
        m_drag = TextFrameDrag::Moving;
        m_transformPending = true;
    } else if (m_drag == TextFrameDrag::Moving) {
        m_drag = TextFrameDrag::None;
    }
    m_bodyPressed = item != nullptr;
    m_pressPoint = pos;
    m_lastBodyPoint = pos;
}

void ITextElementFrame::inputMouseMove(const QPointF& pos, Qt::KeyboardModifiers)
{
    QGraphicsItem* item = textItem();
    if (m_drag == TextFrameDrag::Moving && item) {
        const QPointF delta = sceneDelta(m_lastBodyPoint, pos);
        moveBy(delta.x(), delta.y());
        beginPendingTransform();
        item->moveBy(delta.x(), delta.y());
        emit sgTransformChanging();
    }
    m_lastBodyPoint = pos;
}

void ITextElementFrame::inputMouseRelease(const QPointF& pos, Qt::KeyboardModifiers)
{
    // A handle's drag (scaling, widening) ends with the handle's own release.
    if (m_drag == TextFrameDrag::Moving)
        m_drag = TextFrameDrag::None;
    updateFrame();
    endTransform();
    const bool pressed = m_bodyPressed;
    m_bodyPressed = false;
    QGraphicsItem* item = textItem();
    if (!item)
        return;
    if (m_resetCursorOnRelease) {
        // The press attached this item: the release only gives it its cursor.
        m_resetCursorOnRelease = false;
        if (isTextItem())
            item->setCursor(isIdleText() ? cursor() : QCursor(Qt::IBeamCursor));
        else if (item->type() == ElementItemType::TextKind65548)
            item->setCursor(Qt::ArrowCursor);
        return;
    }
    const qreal distance = qAbs(pos.x() - m_pressPoint.x()) + qAbs(pos.y() - m_pressPoint.y());
    if (!pressed || !isIdleText() || distance >= kClickDistance)
        return;
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text)
        return;
    // A click: edit with the text cursor at the clicked character.
    text->setTextInteractionFlags(Qt::TextInteractionFlags(kEditorFlags));
    QGraphicsView* view = firstView();
    const QPointF scenePos = view ? view->mapToScene(pos.toPoint()) : pos;
    const int at = text->document()->documentLayout()->hitTest(text->mapFromScene(scenePos),
                                                               Qt::FuzzyHit);
    QTextCursor cursor = text->textCursor();
    if (at >= 0)
        cursor.setPosition(at);
    else
        cursor.movePosition(QTextCursor::End);
    text->setTextCursor(cursor);
    text->setFocus(Qt::OtherFocusReason);
    text->setCursor(Qt::IBeamCursor);
    emit sgEnterTextEditor();
    onCursorPositionChanged();
}

// ---------------------------------------------------------------------------------------------
// Handles

void ITextElementFrame::inputMousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const HandlePlace place = placeOf(sender());
    m_activeHandle = PlaceCount;
    switch (place) {
    case TopLeftPlace:
        if (!m_translationEnabled)
            return;
        m_handles[place]->grabMouse();
        m_drag = TextFrameDrag::Moving;
        break;
    case RotationPlace:
        if (!m_rotationEnabled)
            return;
        m_drag = TextFrameDrag::Rotating;
        break;
    case TopRightPlace:
    case BottomLeftPlace:
    case BottomRightPlace:
        if (!m_scaleEnabled)
            return;
        m_drag = TextFrameDrag::Scaling;
        break;
    case LeftPlace:
    case RightPlace:
        if (!(place == LeftPlace ? m_leftWidthEnabled : m_rightWidthEnabled))
            return;
        m_drag = TextFrameDrag::WidthResizing;
        m_documentResizeSuspended = true;
        break;
    case PadlockPlace:
        m_activeHandle = place;
        break;
    default:
        return;
    }
    if (place != PadlockPlace)
        m_transformPending = true;
    m_activeHandle = place;
    m_pressPoint = event->scenePos();
    m_lastHandlePoint = event->scenePos();
}

void ITextElementFrame::inputMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const HandlePlace place = placeOf(sender());
    const QPointF p = event->scenePos();
    QGraphicsItem* item = textItem();
    if (place != m_activeHandle || !item) {
        m_lastHandlePoint = p;
        return;
    }
    switch (place) {
    case LeftPlace:
    case RightPlace:
        dragWidth(place == LeftPlace, p);
        break;
    case TopLeftPlace: {
        QPointF delta = p - m_lastHandlePoint;
        if (const ISlide* slide = page()) {
            const qreal sx = slide->scale() * slide->pageMatrix().m11();
            const qreal sy = slide->scale() * slide->pageMatrix().m22();
            if (sx != 0 && sy != 0)
                delta = QPointF(delta.x() / sx, delta.y() / sy);
        }
        beginPendingTransform();
        item->moveBy(delta.x(), delta.y());
        emit sgTransformChanging();
        break;
    }
    case TopRightPlace:
    case BottomLeftPlace:
    case BottomRightPlace:
        dragScale(place, p);
        break;
    default:
        break;
    }
    m_lastHandlePoint = p;
}

// The width follows the pointer's whole way from the press, so no step is lost to rounding; the
// side opposite the dragged one stays where it was.
void ITextElementFrame::dragWidth(bool left, const QPointF& scenePos)
{
    QGraphicsItem* item = textItem();
    beginPendingTransform();
    const qreal startWidth = m_startSize.width() > 0 ? m_startSize.width() : m_startItemRect.width();
    const qreal dx = scenePos.x() - m_pressPoint.x();
    const qreal w = qMax(qreal(kMinContent), left ? startWidth - dx : startWidth + dx);
    const qreal h = qMax(qreal(kMinContent), qreal(m_contentHeight));
    if (left && !isTextItem())
        return;
    setFrameSize(w, h);
    const qreal right = item->sceneBoundingRect().right();
    if (auto* resizable = dynamic_cast<IResizableItem*>(item))
        resizable->resize(QSizeF(w, h));
    if (left)
        item->moveBy(right - item->sceneBoundingRect().right(), 0);
    emit sgTransformChanging();
}

// Uniform scaling of the whole item (the font is not touched) by the mean of the width and height
// ratios since the press; the corner opposite the dragged one stays in place.
void ITextElementFrame::dragScale(HandlePlace place, const QPointF& scenePos)
{
    QGraphicsItem* item = textItem();
    beginPendingTransform();
    const QRectF start = m_startItemRect;
    if (start.width() <= 0 || start.height() <= 0)
        return;
    const qreal dx = scenePos.x() - m_pressPoint.x();
    const qreal dy = scenePos.y() - m_pressPoint.y();
    qreal w = start.width();
    qreal h = start.height();
    QPointF anchor;
    switch (place) {
    case BottomRightPlace:
        w += dx;
        h += dy;
        anchor = start.topLeft();
        break;
    case BottomLeftPlace:
        w -= dx;
        h += dy;
        anchor = start.topRight();
        break;
    default: // top-right
        w += dx;
        h -= dy;
        anchor = start.bottomLeft();
        break;
    }
    w = qMax(qreal(kMinContent), w);
    h = qMax(qreal(kMinContent), h);
    const qreal f = (w / start.width() + h / start.height()) / 2;
    setFrameSize(w, h);
    item->setTransform(m_startItemTransform * QTransform::fromScale(f, f));
    item->setPos(m_startItemPos);
    const QRectF now = item->sceneBoundingRect();
    QPointF corner;
    switch (place) {
    case BottomRightPlace:
        corner = now.topLeft();
        break;
    case BottomLeftPlace:
        corner = now.topRight();
        break;
    default:
        corner = now.bottomLeft();
        break;
    }
    item->moveBy(anchor.x() - corner.x(), anchor.y() - corner.y());
    emit sgTransformChanging();
}

void ITextElementFrame::enterEditingAfterHandle()
{
    auto* text = dynamic_cast<QGraphicsTextItem*>(textItem());
    if (!isTextItem() || !text)
        return;
    text->setTextInteractionFlags(Qt::TextInteractionFlags(kEditorFlags));
    text->setCursor(Qt::IBeamCursor);
    text->setFocus(Qt::OtherFocusReason);
    emit sgEnterTextEditor();
}

void ITextElementFrame::inputMouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    const HandlePlace place = placeOf(sender());
    if (place != m_activeHandle) {
        update();
        return;
    }
    m_activeHandle = PlaceCount;
    switch (place) {
    case TopLeftPlace:
        if (m_drag != TextFrameDrag::Moving)
            break;
        m_drag = TextFrameDrag::None;
        m_handles[place]->ungrabMouse();
        updateFrame();
        endTransform();
        enterEditingAfterHandle();
        break;
    case RotationPlace:
    case BottomRightPlace:
        if (m_drag == TextFrameDrag::Rotating || isScalingDrag())
            m_drag = TextFrameDrag::None;
        endTransform();
        updateFrame();
        setHandlesTransparent(false);
        enterEditingAfterHandle();
        break;
    case LeftPlace:
        if (isScalingDrag())
            m_drag = TextFrameDrag::None;
        m_documentResizeSuspended = false;
        updateFrame();
        endTransform();
        setHandlesTransparent(false);
        enterEditingAfterHandle();
        break;
    case RightPlace:
    case TopRightPlace:
    case BottomLeftPlace:
        if (isScalingDrag())
            m_drag = TextFrameDrag::None;
        m_documentResizeSuspended = false;
        endTransform();
        updateFrame();
        setHandlesTransparent(false);
        enterEditingAfterHandle();
        break;
    case PadlockPlace:
        if (m_locked)
            unlockItems();
        break;
    default:
        break;
    }
    m_transformPending = false;
    update();
}

// ---------------------------------------------------------------------------------------------
// Pinch

bool ITextElementFrame::inputGestureEvent(QGestureEvent* event)
{
    auto* pinch = event ? static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture)) : nullptr;
    if (!pinch)
        return false;
    if (m_locked) {
        event->ignore();
        return false;
    }
    m_documentResizeSuspended = true;
    QGraphicsItem* item = textItem();
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        if (!isScalingDrag()) {
            m_drag = TextFrameDrag::Scaling;
            update();
            setHandlesTransparent(true);
        }
        const qreal f = pinch->lastScaleFactor();
        if (item) {
            const QRectF s = item->sceneBoundingRect();
            beginPendingTransform();
            const bool wide = qFuzzyCompare(qMax(qreal(kMinContent), f * s.width()), f * s.width());
            const bool high = qFuzzyCompare(qMax(qreal(kMinContent), f * s.height()), f * s.height());
            if (wide && high) {
                const QPointF c = item->mapFromScene(s.center());
                QTransform t = item->transform();
                t.translate(c.x(), c.y());
                t.scale(f, f);
                t.translate(-c.x(), -c.y());
                item->setTransform(t);
                const QPointF shift = s.center() - item->sceneBoundingRect().center();
                item->moveBy(shift.x(), shift.y());
                emit sgTransformChanging();
            }
        }
    }
    if ((pinch->state() == Qt::GestureUpdated || pinch->state() == Qt::GestureFinished) && item)
        updateFrame();
    if (pinch->state() == Qt::GestureStarted) {
        m_documentResizeSuspended = true;
        m_transformPending = true;
    }
    if (pinch->state() == Qt::GestureFinished) {
        if (m_drag == TextFrameDrag::Rotating || isScalingDrag()) {
            setHandlesTransparent(false);
            update();
        }
        m_drag = TextFrameDrag::None;
        m_documentResizeSuspended = false;
        setFrameVisible(true);
        endTransform();
    }
    event->accept(pinch);
    return true;
}
