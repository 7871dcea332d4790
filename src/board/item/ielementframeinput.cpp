// The element frame's input: pointer drags on the handles (scale, rotate, move) and the lock
// button, touch points, the pinch gesture, the begin and end of a transform, and the transform
// notifications.

#include "board/item/ielementframe.h"

#include <QDebug>
#include <QGesture>
#include <QGestureEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>

#include <cmath>

#include "board/iboard.h"
#include "board/islide.h"

namespace {

// Lower limit for either side of the frame in scaleStep, so that a drag past the opposite edge can
// neither flip the items nor bring the width or height to zero.
const qreal kLeastSide = 20.0;
// A pinch turning further than this between two events is a glitch of the touch screen.
const qreal kRotationJump = 20.0;
const qreal kDegreesPerRadian = 57.29577951308232;

bool isScaleHandle(FrameHandle handle)
{
    // The range test relies on the order of the FrameHandle values: the eight corner and edge
    // handles must stay consecutive from HandleTopLeft to HandleLeft. Another value placed between
    // them would start a Scaling drag that scaleStep then refuses in its default case.
    return handle >= HandleTopLeft && handle <= HandleLeft;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pointer

void IElementFrame::mousePressEvent(QMouseEvent* event)
{
    // The flag is set by event() when a touch begins with several fingers, so that mouse events
    // arriving during that touch start no drag. The move and release handlers test it too, and the
    // end or cancel of the touch clears it.
    if (m_ignoreMouse)
        return;
    inputMousePress(QPointF(event->pos()), event->modifiers());
}

void IElementFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (m_ignoreMouse)
        return;
    inputMouseMove(QPointF(event->pos()), event->modifiers());
}

void IElementFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_ignoreMouse)
        return;
    inputMouseRelease(QPointF(event->pos()), event->modifiers());
}

// Chooses the drag that later moves carry out and arms the begin notification, but changes no item
// itself. A press that is released without a step therefore emits neither transformBeforeChanged
// nor transformAfterChanged.
void IElementFrame::inputMousePress(const QPointF& pos, Qt::KeyboardModifiers)
{
    const QPoint q = pos.toPoint();
    if (m_locked) {
        // Only the lock button answers; it unlocks and starts nothing.
        m_pressedHandle = hitTestHandle(q);
        if (m_pressedHandle == HandleLock)
            unlockItems(true);
        update();
        return;
    }
    // A pinch owns the items until it ends.
    if (m_gestureActive)
        return;
    m_pressed = true;
    m_pressedHandle = hitTestHandle(q);
    if (m_rotationEnabled && m_pressedHandle == HandleRotation) {
        // Cleared before prepareRotation, because that call may find nothing that can turn. The
        // early return then leaves a press whose moves and release transform nothing.
        m_drag = FrameDrag::None;
        if (!prepareRotation())
            return;
        m_drag = FrameDrag::Rotating;
    } else if (m_scaleEnabled && isScaleHandle(m_pressedHandle)) {
        m_drag = FrameDrag::Scaling;
    } else {
        m_drag = m_translationEnabled ? FrameDrag::Translating : FrameDrag::None;
    }
    m_beginPending = true;
    // Both points start equal but serve different drags: translateStep measures from m_pressPoint,
    // which stays fixed, while scaling and rotating measure from m_lastPoint, which follows each
    // move.
    m_pressPoint = m_lastPoint = q;
}

void IElementFrame::inputMouseMove(const QPointF& pos, Qt::KeyboardModifiers)
{
    const QPoint q = pos.toPoint();
    // Without a press, or while a pinch owns the items, a move only updates the cursor.
    if (!m_pressed || m_gestureActive) {
        setCursor(m_locked ? QCursor(Qt::ArrowCursor) : cursorForHandle(q));
        return;
    }
    FrameInternalItemGroup* group = internalGroup();
    switch (m_drag) {
    case FrameDrag::Scaling:
        // A refused step returns before m_lastPoint is updated; an accepted one falls through, so
        // the next move measures only the distance since this one.
        if (group && !scaleStep(group, q))
            return;
        break;
    case FrameDrag::Rotating:
        if (group)
            rotateStep(group, pos);
        break;
    case FrameDrag::Translating:
        if (group)
            translateStep(group, q);
        break;
    case FrameDrag::None:
        break;
    }
    m_lastPoint = q;
}

void IElementFrame::inputMouseRelease(const QPointF& pos, Qt::KeyboardModifiers)
{
    // Cleared even during a pinch. Otherwise moves arriving after the pinch would carry on as a
    // drag although the button is already up.
    m_pressed = false;
    if (m_gestureActive)
        return;
    // The drag is copied and reset first, so the updates and any directly connected slot called
    // below see no drag in progress.
    const FrameDrag drag = m_drag;
    m_drag = FrameDrag::None;
    switch (drag) {
    case FrameDrag::Scaling:
        updateGeometryFromItems();
        endTransform();
        break;
    case FrameDrag::Rotating:
        // The text goes back into the group before the frame is updated and before endTransform
        // announces the result, so both happen with the group complete again.
        restoreTextItems();
        updateFrameOnMouseRelease();
        endTransform();
        break;
    case FrameDrag::Translating:
        updateFrameOnMouseRelease();
        endTransform();
        break;
    case FrameDrag::None:
        break;
    }
    m_pressedHandle = HandleNone;
    m_lastPoint = pos.toPoint();
    update();
}

// Maps a point of the frame widget to the scene by way of its parent, whose coordinates are taken
// to be those of the view, and then the viewport. The viewport step matters because the viewport
// can be offset inside the view by borders or margins. Without a view the point comes back
// unchanged.
QPointF IElementFrame::frameToScene(const QPointF& framePoint) const
{
    QGraphicsView* view = parentView();
    if (!view)
        return framePoint;
    const QPoint inView = mapToParent(framePoint.toPoint());
    return view->mapToScene(view->viewport()->mapFrom(view, inView));
}

// Scales the group by the handle's drag; the opposite corner or edge of the items stays.
bool IElementFrame::scaleStep(FrameInternalItemGroup* group, const QPoint& pos)
{
    // The distance since the last move, not since the press, because each step multiplies a
    // further factor onto the group's transform. Handles on the left or top subtract it: dragging
    // the left edge by -10 makes the frame 10 wider.
    const qreal dx = pos.x() - m_lastPoint.x();
    const qreal dy = pos.y() - m_lastPoint.y();
    const qreal w = m_requestedSize.width();
    const qreal h = m_requestedSize.height();
    qreal newWidth = w;
    qreal newHeight = h;
    bool alike = false;
    // Which sides of the items stay where they are.
    bool keepLeft = false, keepRight = false, keepTop = false, keepBottom = false;
    QPointF anchor;
    switch (m_pressedHandle) {
    case HandleTopLeft:
        newWidth = w - dx;
        newHeight = h - dy;
        alike = true;
        keepRight = keepBottom = true;
        anchor = bottomRightHandleRect().center();
        break;
    case HandleTop:
        newHeight = h - dy;
        keepBottom = true;
        anchor = bottomLeftHandleRect().center();
        break;
    case HandleTopRight:
        newWidth = w + dx;
        newHeight = h - dy;
        alike = true;
        keepLeft = keepBottom = true;
        anchor = bottomLeftHandleRect().center();
        break;
    case HandleRight:
        newWidth = w + dx;
        keepLeft = true;
        anchor = QPointF(0, 0);
        break;
    case HandleBottomRight:
        newWidth = w + dx;
        newHeight = h + dy;
        alike = true;
        keepLeft = keepTop = true;
        anchor = QPointF(0, 0);
        break;
    case HandleBottom:
        newHeight = h + dy;
        keepTop = true;
        anchor = QPointF(0, 0);
        break;
    case HandleBottomLeft:
        newWidth = w - dx;
        newHeight = h + dy;
        alike = true;
        keepRight = keepTop = true;
        anchor = topRightHandleRect().center();
        break;
    case HandleLeft:
        newWidth = w - dx;
        keepRight = true;
        anchor = topRightHandleRect().center();
        break;
    default:
        qCritical("not scale...");
        return false;
    }
    // At the limit the factor becomes 1 and the items stop shrinking with the frame: with w = 20
    // and the right handle moved by -10, newWidth stays 20 and sx is 20 / 20.
    newWidth = qMax(newWidth, kLeastSide);
    newHeight = qMax(newHeight, kLeastSide);
    qreal sx = w > 0 ? newWidth / w : 1.0;
    qreal sy = h > 0 ? newHeight / h : 1.0;
    // Corner handles keep the proportions by averaging both factors. From 200 x 100 with dx = dy =
    // 10, sx is 1.05 and sy is 1.10, so the items scale by 1.075 both ways, while the frame itself
    // is asked for 210 x 110.
    if (alike)
        sx = sy = (sx + sy) / 2;
    setFrameSize(newWidth, newHeight);

    const QRectF before = group->sceneBoundingRect();
    const QPointF a = group->mapFromScene(frameToScene(QPointF(anchor.toPoint())));
    // Has to come before setTransform, so that receivers of transformBeforeChanged still find the
    // group as it was before the drag.
    beginTransform();
    QTransform t = group->transform();
    // QTransform puts each new operation in front of the existing ones, so the scaling acts along
    // the group's own axes, with the anchor as its fixed point, before any earlier transform
    // applies.
    t.translate(a.x(), a.y()).scale(sx, sy).translate(-a.x(), -a.y());
    group->setTransform(t);
    emit transformChanging();

    // Bring the side or corner that stays back to where it was.
    const QRectF after = group->sceneBoundingRect();
    // The anchor was rounded to whole pixels and the frame's corner need not match the items'
    // bounds exactly, so the kept side can drift. If the right side went from 300 to 304, the
    // group moves by -4. An edge handle corrects only its own axis and leaves the other shift at
    // 0.
    QPointF shift;
    if (keepLeft)
        shift.rx() = before.left() - after.left();
    else if (keepRight)
        shift.rx() = before.right() - after.right();
    if (keepTop)
        shift.ry() = before.top() - after.top();
    else if (keepBottom)
        shift.ry() = before.bottom() - after.bottom();
    group->moveBy(shift.x(), shift.y());
    update();
    return true;
}

void IElementFrame::rotateGroup(FrameInternalItemGroup* group, qreal degrees)
{
    // A new origin on a turned group would move the items: keep them where they are.
    const QPointF before = group->mapToScene(QPointF(0, 0));
    // Moving the origin shifts a group that already has a rotation. The shift is measured and
    // undone before setRotation is called; measuring after it would also cancel part of the new
    // turn.
    group->setTransformOriginPoint(group->boundingRect().center());
    const QPointF after = group->mapToScene(QPointF(0, 0));
    group->moveBy(before.x() - after.x(), before.y() - after.y());
    group->setRotation(group->rotation() + degrees);
}

// Turns the group by the angle that the pointer swept about the frame's centre.
void IElementFrame::rotateStep(FrameInternalItemGroup* group, const QPointF& pos)
{
    // Integer division picks a whole pixel as the centre: a width of 201 gives 100, and 200 gives
    // 99.
    const QPointF c((width() - 1) / 2, (height() - 1) / 2);
    // angleTo counts counter-clockwise from 0 up to 360, whereas a positive item rotation is
    // clockwise on screen, hence the minus sign below. A clockwise sweep of 5 degrees yields 355,
    // and turning by -355 ends in the same position as turning by 5.
    const qreal alpha = QLineF(QPointF(m_lastPoint), c).angleTo(QLineF(pos, c));
    beginTransform();
    rotateGroup(group, -alpha);
    emit transformChanging();
    update();
}

// Moves the frame with the pointer and the group by the same distance in the scene.
void IElementFrame::translateStep(FrameInternalItemGroup* group, const QPoint& pos)
{
    // The pointer position is relative to the frame, and the frame moves along, so the distance to
    // the press point is just what is still to be covered. Pressed at x = 10 and now at 15, the
    // frame moves by 5 and the pointer is at 10 again. Measuring from the last point would go
    // wrong here.
    const QPoint d = pos - m_pressPoint;
    move(this->pos() + d);
    beginTransform();
    QPointF ds(d);
    if (QGraphicsView* view = parentView())
        ds = view->mapToScene(d) - view->mapToScene(QPoint(0, 0));
    group->moveBy(ds.x(), ds.y());
    emit transformChanging();
}

// Each step calls this before changing the group, but only the first call after arming emits. It
// also arms endTransform, so an after notification is sent only when a before notification
// preceded it.
void IElementFrame::beginTransform()
{
    if (!m_beginPending)
        return;
    m_beginPending = false;
    m_afterPending = true;
    emit transformBeforeChanged();
}

void IElementFrame::endTransform()
{
    if (!m_afterPending)
        return;
    m_afterPending = false;
    // The set leaves out null entries and merges duplicates, so receivers get each held item once.
    QSet<QGraphicsItem*> held;
    for (QGraphicsItem* item : items()) {
        if (item)
            held.insert(item);
    }
    emit transformAfterChanged(held);
}

// Takes the items that must not turn out of the group, where they keep their place in the scene
// while the rest rotates. Returns false if nothing is left to turn. With three items of which one
// is not rotatable, kept is 1 and the turn goes ahead; with two that are both not rotatable, or
// with no items, it is refused.
bool IElementFrame::prepareRotation()
{
    FrameInternalItemGroup* group = internalGroup();
    const QList<QGraphicsItem*> held = items();
    int kept = 0;
    for (QGraphicsItem* item : held) {
        if (!item || isGroupRotatableItem(item))
            continue;
        ++kept;
        // The parent check makes repeated calls harmless: a pinch calls this on every rotation
        // event, and items already taken out are simply counted again.
        if (group && item->parentItem() == group)
            group->removeFromGroup(item);
    }
    if (kept < held.size())
        return true;
    // A refused turn must not leave the group emptied by the loop above, so the held items are put
    // back.
    if (group)
        addHeldToGroup(group);
    return false;
}

void IElementFrame::restoreTextItems()
{
    FrameInternalItemGroup* group = internalGroup();
    if (!group)
        return;
    for (QGraphicsItem* item : items()) {
        // Skips text that is still in the group and text that now belongs to another scene, since
        // adding that would pull it out of there. Text without a scene is accepted.
        if (isTextItem(item) && item->parentItem() != group
            && (!item->scene() || item->scene() == group->scene()))
            group->addToGroup(item);
    }
}

// ---------------------------------------------------------------------------------------------
// Touch and gestures

bool IElementFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // A touch begins with no finger down: ids left from a touch whose end went elsewhere go.
        if (event->type() == QEvent::TouchBegin)
            m_touchIds.clear();
        // Keeps the ids of the fingers that are down, each once: a released point is removed, and
        // a point in any other state is added if it is not yet known.
        for (const QTouchEvent::TouchPoint& point : touch->touchPoints()) {
            if (point.state() == Qt::TouchPointReleased)
                m_touchIds.removeOne(point.id());
            else if (!m_touchIds.contains(point.id()))
                m_touchIds.append(point.id());
        }
        if (event->type() == QEvent::TouchBegin && m_touchIds.size() > 1)
            m_ignoreMouse = true;
        if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
            m_ignoreMouse = false;
            m_touchIds.clear();
        }
        // The base class runs first because it may ignore the event; the accept below then has the
        // last word.
        const bool handled = QWidget::event(event);
        // Several fingers: take the touch so that its end comes here, and no mouse events are
        // made from it. A single finger is left to Qt, which makes mouse events from it.
        if (event->type() == QEvent::TouchBegin && m_ignoreMouse) {
            event->accept();
            return true;
        }
        return handled;
    }
    case QEvent::Gesture:
        // Ignoring the gesture and returning false lets it pass on to other receivers instead of
        // changing locked items.
        if (m_locked) {
            event->ignore();
            return false;
        }
        return gestureEvent(static_cast<QGestureEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool IElementFrame::inputGestureEvent(QGestureEvent* event)
{
    if (m_locked && event)
        event->ignore();
    return gestureEvent(event);
}

bool IElementFrame::gestureEvent(QGestureEvent* event)
{
    auto* pinch = event ? static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture)) : nullptr;
    if (!pinch)
        return true;
    return applyPinch(pinch->changeFlags(), pinch->lastScaleFactor(), pinch->lastRotationAngle(),
                      pinch->rotationAngle(), pinch->state());
}

bool IElementFrame::applyPinch(QPinchGesture::ChangeFlags flags, qreal lastScaleFactor,
                               qreal lastRotationAngle, qreal rotationAngle,
                               Qt::GestureState state)
{
    // Set before anything else, so that mouse moves and releases arriving during the pinch leave
    // the items alone.
    m_gestureActive = true;
    if (state == Qt::GestureFinished || state == Qt::GestureCanceled) {
        // Text taken out for a turn goes back, also when the turn was dropped.
        restoreTextItems();
        m_drag = FrameDrag::None;
        m_gestureActive = false;
        // Arms the begin notification for the next transform. This does not disturb the
        // endTransform call below, which looks only at m_afterPending.
        m_beginPending = true;
        endTransform();
        updateFrame();
        update();
        return true;
    }
    FrameInternalItemGroup* group = internalGroup();
    if (flags & QPinchGesture::RotationAngleChanged) {
        // If nothing can turn, the whole event is dropped, including any scaling it carries, and
        // the mouse is released again.
        if (!prepareRotation()) {
            m_gestureActive = false;
            return true;
        }
        // Previous angle minus current one, so the group is turned by -d: from 10 to 13 degrees d
        // is -3 and the group turns by 3. From 10 to 35 the step is 25, and the event is dropped
        // together with its scaling.
        const qreal d = lastRotationAngle - rotationAngle;
        if (std::abs(d) >= kRotationJump)
            return true;
        m_drag = FrameDrag::Rotating;
        if (group) {
            beginTransform();
            rotateGroup(group, -d);
            emit transformChanging();
        }
    }
    if (flags & QPinchGesture::ScaleFactorChanged) {
        m_drag = FrameDrag::Scaling;
        const qreal f = lastScaleFactor;
        if (group) {
            // The centre in the scene is noted before scaling and compared afterwards, so that the
            // items grow and shrink about their middle and any remaining drift is moved back.
            const QPointF c = group->sceneBoundingRect().center();
            const QPointF local = group->boundingRect().center();
            beginTransform();
            QTransform t = group->transform();
            t.translate(local.x(), local.y()).scale(f, f).translate(-local.x(), -local.y());
            group->setTransform(t);
            const QPointF moved = group->sceneBoundingRect().center();
            group->moveBy(c.x() - moved.x(), c.y() - moved.y());
            emit transformChanging();
        }
    }
    if (state == Qt::GestureUpdated && group) {
        if (QGraphicsView* view = parentView()) {
            qDebug() << "board transform:" << view->transform();
            qDebug() << "board matrix:" << IElement::toMatrix(view->transform());
        }
        // The frame follows the items as the board shows them (zoom and turn included).
        fitToItems(group);
    }
    if (state == Qt::GestureStarted) {
        m_gestureActive = true;
        m_beginPending = true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Transform notifications

void IElementFrame::emitStarted(int kind)
{
    // A fresh total opens the sequence that emitDelta adds to and emitCompleted closes.
    m_notifyTotal = FrameTransformDelta();
    TransformStartedParamter record;
    record.frame = this;
    record.kind = kind;
    // The record lives on the stack here, as it does in the delta and completed notifications.
    // Receivers must be connected directly and copy what they want to keep, because the pointer
    // dies when the function returns.
    emit transformStarted(&record);
}

void IElementFrame::emitDelta(int kind, int handle, const FrameTransformDelta& delta,
                              const QRectF& oldRect, const QRectF& newRect)
{
    // A delta outside a started sequence is dropped without a signal.
    if (!m_notifyTotal)
        return;
    FrameTransformDelta& total = *m_notifyTotal;
    total.center = delta.center;
    // Angles and distances add up while scale factors multiply: steps of 1.5 and 2 give a total of
    // 3. The centre is not combined; the total holds that of the latest step.
    total.angle += delta.angle;
    total.scaleX *= delta.scaleX;
    total.scaleY *= delta.scaleY;
    total.translateX += delta.translateX;
    total.translateY += delta.translateY;
    m_notifyRect = newRect;
    TransformDeltaParamter record;
    record.frame = this;
    record.kind = kind;
    record.delta = &delta;
    record.handle = handle;
    record.oldRect = oldRect;
    record.newRect = newRect;
    emit transformDelta(&record);
}

void IElementFrame::emitCompleted(int kind)
{
    // A copy on the stack for the record to point to. If no sequence was started, the signal still
    // goes out, with a default delta as its total.
    const FrameTransformDelta total = m_notifyTotal.value_or(FrameTransformDelta());
    TransformCompletedParamter record;
    record.frame = this;
    record.kind = kind;
    record.total = &total;
    emit transformCompleted(&record);
    m_notifyTotal.reset();
}

void IElementFrame::notifyMoveStarted()
{
    m_moveCounter = QPoint();
    emitStarted(TransformMove);
}

void IElementFrame::notifyMoveDelta()
{
    FrameTransformDelta delta;
    delta.translateX = float(-m_moveCounter.x());
    delta.translateY = float(-m_moveCounter.y());
    emitDelta(TransformMove, HandleLock, delta, m_notifyRect, m_notifyRect);
}

void IElementFrame::notifyMoveCompleted()
{
    emitCompleted(TransformMove);
}

void IElementFrame::notifyScaleStarted()
{
    m_scaleCounter = QPoint();
    emitStarted(TransformScale);
}

void IElementFrame::notifyScaleDelta(qreal left, qreal top, qreal right, qreal bottom, int handle)
{
    // Has to be a copy: emitDelta takes the old rectangle by reference and overwrites m_notifyRect
    // before it fills the record, so passing the member would report the new rectangle as the old
    // one.
    const QRectF old = m_notifyRect;
    // The arguments are the offsets of the four edges. The floor of 1 keeps the size positive when
    // edges cross, so the next step can still divide by it.
    const qreal width = qMax(1.0, old.width() + right - left);
    const qreal height = qMax(1.0, old.height() + bottom - top);
    const QRectF next(old.x() + left, old.y() + top, width, height);
    FrameTransformDelta delta;
    // Finds the x that the scaling leaves in place. For a rectangle from 0 to 100, left = 0 and
    // right = 20 give 0, the left edge; left = -10 and right = 10 give 50, the middle. Equal
    // offsets do not change the width and would divide by zero, so the middle is used; y works the
    // same way.
    const qreal fx = left != right ? old.x() + old.width() * left / (left - right)
                                   : old.x() + old.width() / 2;
    const qreal fy = top != bottom ? old.y() + old.height() * top / (top - bottom)
                                   : old.y() + old.height() / 2;
    delta.center = QPointF(fx, fy);
    delta.scaleX = float(old.width() > 0 ? width / old.width() : 1.0);
    delta.scaleY = float(old.height() > 0 ? height / old.height() : 1.0);
    emitDelta(TransformScale, handle, delta, old, next);
}

void IElementFrame::notifyScaleDelta()
{
    notifyScaleDelta(0, 0, -m_scaleCounter.x(), -m_scaleCounter.y(), HandleLeft);
    m_scaleCounter = QPoint();
}

void IElementFrame::notifyScaleCompleted()
{
    emitCompleted(TransformScale);
}

void IElementFrame::notifyRotateStarted()
{
    m_rotateCounter = QPoint();
    emitStarted(TransformRotate);
}

void IElementFrame::notifyRotateDelta()
{
    const QPoint c = m_notifyRect.center().toPoint();
    // Both vectors start at the rectangle's centre, one towards m_rotateCounter and one towards
    // the origin, and the delta is the angle from the first to the second. With the centre at (50,
    // 50) and the counter at (100, 0), the directions are -45 and -135 degrees, so the delta is
    // -90.
    const QPointF from(m_rotateCounter - c);
    const QPointF to(-c);
    FrameTransformDelta delta;
    delta.center = QPointF(c);
    delta.angle = (std::atan2(to.y(), to.x()) - std::atan2(from.y(), from.x())) * kDegreesPerRadian;
    emitDelta(TransformRotate, HandleRotation, delta, m_notifyRect, m_notifyRect);
    m_rotateCounter = QPoint();
}

void IElementFrame::notifyRotateCompleted()
{
    emitCompleted(TransformRotate);
}
