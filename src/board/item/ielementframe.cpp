// The element frame's geometry, held items, internal item group, hit test, cursors, lock state
// and painting. Input and transforms are in ielementframeinput.cpp.

#include "board/item/ielementframe.h"

#include <QDebug>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsTransform>
#include <QGraphicsView>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "board/iboard.h"
#include "board/item/ielement.h"
#include "board/islide.h"

namespace {

// Cuts towards zero instead of rounding: 7.9 becomes 7 and -7.9 becomes -7. Widget position,
// widget size and handle rectangles go through the same cut.
int truncated(qreal value)
{
    return int(value);
}

const char kRotateCursor[] = ":/cursors/cursors/rotateCursor.png";
const char kMoveCursor[] = ":/cursors/cursors/move.png";
const qreal kGroupZ = 2147483647.0;

// A cursor from a picture with its hot spot in the middle (the arrow when it does not load).
QCursor pictureCursor(const char* path)
{
    const QPixmap pixmap(QString::fromLatin1(path));
    if (pixmap.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, -1, -1);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Internal item group

FrameInternalItemGroup::FrameInternalItemGroup(IElementFrame* owner)
    : m_owner(owner)
{
    // The scene then skips paint() for the group itself; its children are still drawn.
    setFlag(ItemHasNoContents);
}

FrameInternalItemGroup::~FrameInternalItemGroup()
{
    // Takes the dying group out of the owner's scene map, so that internalGroup() cannot return a
    // dangling pointer. The owner is null here when the frame went first.
    if (m_owner)
        m_owner->forgetGroup(this);
}

void FrameInternalItemGroup::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

// The item keeps its own position, rotation, scale and transformations when it changes parent, so
// what goes into setTransform() must be the remainder. With position (30, 0) and scale 2, a
// mapping x -> 2x + 30 loses the 30, then the factor 2, and identity is left. Callers set the new
// position first, because item->pos() is read here.
QTransform FrameInternalItemGroup::relativeTransform(QGraphicsItem* item, QTransform transform)
{
    if (!item->pos().isNull())
        transform *= QTransform::fromTranslate(-item->x(), -item->y());
    QMatrix4x4 own;
    for (QGraphicsTransform* t : item->transformations())
        t->applyTo(&own);
    // `*=` appends a step after the mapping, while translate(), rotate() and scale() below put
    // theirs in front of it. The steps peel the item's own properties off from the outside in, so
    // their order matters.
    transform *= own.toTransform().inverted();
    const QPointF origin = item->transformOriginPoint();
    transform.translate(origin.x(), origin.y());
    transform.rotate(-item->rotation());
    transform.scale(1 / item->scale(), 1 / item->scale());
    transform.translate(-origin.x(), -origin.y());
    return transform;
}

void FrameInternalItemGroup::addToGroup(QGraphicsItem* item)
{
    if (!item) {
        qCritical("GroupElement::addToGroup: cannot add null item");
        return;
    }
    if (item == this) {
        qCritical("GroupElement::addToGroup: cannot add a group to itself");
        return;
    }
    if (!IElement::fromItem(item)) {
        qCritical("GroupElement::addToGroup: only board elements join the frame's group");
        return;
    }
    bool ok = false;
    // Taken while the item still has its old parent; after the change the same call would describe
    // the new place. Without a valid mapping the item stays untouched.
    const QTransform t = item->itemTransform(this, &ok);
    if (!ok) {
        qCritical("GroupElement::addToGroup: no valid transformation from the item to the group");
        return;
    }
    // An item that is already a child keeps its place and transform, and just has its bounds
    // merged again below. setItemsGrouped(true) and updateFrameOnMouseRelease() rely on this.
    if (item->parentItem() != this) {
        // The item's origin in group coordinates, computed before the parent changes.
        // relativeTransform() subtracts this position again, so setTransform() comes last.
        item->setPos(mapFromItem(item, 0, 0));
        if (item->scene())
            item->scene()->removeItem(item);
        item->setParentItem(this);
        item->setTransform(relativeTransform(item, t));
    }
    prepareGeometryChange();
    // Joining can only grow the rectangle; it shrinks in removeFromGroup(). The mapping t still
    // fits, since the item shows where it did before. prepareGeometryChange() has to run before
    // the change so that the scene's index stays right.
    m_itemsBoundingRect |= t.mapRect(item->boundingRect() | item->childrenBoundingRect());
    update();
}

void FrameInternalItemGroup::removeFromGroup(QGraphicsItem* item)
{
    if (!item) {
        qDebug("can't specify the item because of the null pointer");
        return;
    }
    if (!IElement::fromItem(item)) {
        qCritical("GroupElement::removeFromGroup: only board elements leave the frame's group");
        return;
    }
    if (item->parentItem() != this)
        return;
    QGraphicsItem* newParent = parentItem();
    bool ok = true;
    // With no parent above the group the target is the scene itself. The mapping includes the
    // group's transform, which is how a drag ends up in the item: in a group scaled by 2 at the
    // scene's origin, a plain element at (10, 0) leaves with position (20, 0) and a transform that
    // scales by 2.
    const QTransform t = newParent ? item->itemTransform(newParent, &ok) : item->sceneTransform();
    if (!ok) {
        qCritical("GroupElement::removeFromGroup: no valid transformation from the item to the scene");
        return;
    }
    // Position and mapping are both read before setParentItem(), which would change what they
    // mean.
    const QPointF p = item->mapToItem(newParent, 0, 0);
    item->setParentItem(newParent);
    item->setPos(p);
    item->setTransform(relativeTransform(item, t));
    prepareGeometryChange();
    // Recomputed from the children that remain; empty after the last one has left.
    m_itemsBoundingRect = childrenBoundingRect();
}

void FrameInternalItemGroup::releaseItem(QGraphicsItem* item)
{
    if (!item || item->parentItem() != this)
        return;
    removeFromGroup(item);
    if (IElement* element = IElement::fromItem(item))
        item->setZValue(element->z());
    // Comes last because forgetItem() fits the frame again from the group's children, and the
    // released item must no longer be among them.
    if (m_owner)
        m_owner->forgetItem(item);
}

// ---------------------------------------------------------------------------------------------
// Frame

IElementFrame::IElementFrame(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    // Move events now arrive without a pressed button too.
    setMouseTracking(true);
    // 12 + 4 = 16 with the default handle size. setHandleSize() leaves this margin as it is.
    m_topMargin = m_handleRectSize.height() + 4;
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

// The groups stay in their scenes, which own them.
IElementFrame::~IElementFrame()
{
    // Without an owner, a group destroyed later with its scene does not call back into the deleted
    // frame.
    for (FrameInternalItemGroup* group : qAsConst(m_groups))
        group->setOwner(nullptr);
}

// Items

QGraphicsView* IElementFrame::parentView() const
{
    return qobject_cast<QGraphicsView*>(parentWidget());
}

FrameInternalItemGroup* IElementFrame::internalGroup()
{
    QGraphicsView* view = parentView();
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    if (!scene)
        return nullptr;
    // One group per scene, kept in the map when the view changes to another scene, so elements on
    // an earlier page can still be found and handed back.
    if (FrameInternalItemGroup* group = m_groups.value(scene))
        return group;
    auto* group = new FrameInternalItemGroup(this);
    scene->addItem(group);
    group->setZValue(kGroupZ);
    m_groups.insert(scene, group);
    return group;
}

bool IElementFrame::isOwnGroup(QGraphicsItem* item) const
{
    // The type alone is not enough, since another frame's group has the same type; the pointer
    // must also be in this frame's map.
    if (!item || item->type() != FrameInternalItemGroup::Type)
        return false;
    for (FrameInternalItemGroup* group : m_groups) {
        if (group == item)
            return true;
    }
    return false;
}

void IElementFrame::releaseFromGroup(QGraphicsItem* item)
{
    // The group is found through the item's parent and not through the current scene, so this also
    // works for an element held on a page that is no longer shown. The check makes the cast below
    // valid.
    if (!item || !isOwnGroup(item->parentItem()))
        return;
    static_cast<FrameInternalItemGroup*>(item->parentItem())->removeFromGroup(item);
    if (IElement* element = IElement::fromItem(item))
        item->setZValue(element->z());
}

void IElementFrame::addHeldToGroup(FrameInternalItemGroup* group, bool quietly)
{
    for (QGraphicsItem* item : items()) {
        if (!item || (quietly && !IElement::fromItem(item)))
            continue;
        // An item shown on another page stays there.
        if (item->scene() && item->scene() != group->scene())
            continue;
        // The members are listed before the Qt group changes parent and are added to it again
        // afterwards.
        QList<QGraphicsItem*> members;
        auto* qtGroup = dynamic_cast<QGraphicsItemGroup*>(item);
        if (qtGroup)
            members = qtGroup->childItems();
        group->addToGroup(item);
        for (QGraphicsItem* member : qAsConst(members))
            qtGroup->addToGroup(member);
    }
}

void IElementFrame::setItems(const QList<QGraphicsItem*>& items)
{
    FrameInternalItemGroup* group = internalGroup();
    if (group) {
        if (!group->isVisible())
            group->setVisible(true);
        // Old items leave while the held list still names them and while the group still has its
        // transform, which is then written into them. Resetting the transform first would make
        // them jump on the screen.
        for (QGraphicsItem* item : this->items())
            releaseFromGroup(item);
        group->setRotation(0);
        group->setTransform(QTransform());
    }
    if (items != this->items()) {
        m_items.clear();
        for (QGraphicsItem* item : items) {
            Held held;
            held.item = item;
            held.element = IElementGuard(item);
            // Remembered separately because the guard becomes null when the element is destroyed;
            // the flag then still tells a destroyed element from an item that never was one.
            held.isElement = !held.element.isNull();
            m_items << held;
        }
    }
    if (group)
        addHeldToGroup(group, false);
    bool anyLocked = false;
    for (IElement* element : heldElements()) {
        if (element && element->isLocked())
            anyLocked = true;
    }
    // One locked element locks the whole selection: of three elements with one locked, lockItems()
    // locks the other two as well. With no locked element, or an empty list, the frame is
    // unlocked.
    if (anyLocked)
        lockItems(false);
    else
        unlockItems(false);
    updateFrame();
}

QGraphicsItem* IElementFrame::liveItem(const Held& held)
{
    return held.isElement ? held.element.item() : held.item;
}

QList<QGraphicsItem*> IElementFrame::items() const
{
    QList<QGraphicsItem*> list;
    for (const Held& held : m_items) {
        if (QGraphicsItem* item = liveItem(held))
            list << item;
        else if (!held.isElement)
            list << nullptr;
    }
    return list;
}

QList<IElement*> IElementFrame::heldElements() const
{
    QList<IElement*> list;
    for (const Held& held : m_items) {
        if (!held.isElement)
            list << nullptr;
        else if (IElement* element = held.element.element())
            list << element;
    }
    return list;
}

void IElementFrame::showOnItems(const QList<QGraphicsItem*>& items, bool selected)
{
    if (items.isEmpty())
        return;
    setItems(items);
    updateGeometryFromItems();
    setSelected(selected);
    // Reads the member and not the argument, so a slot on selectionChanged that changes the
    // selection again decides what is shown.
    if (m_selected)
        show();
    else
        hide();
    updateFrame();
}

void IElementFrame::updateGeometryFromItems()
{
    FrameInternalItemGroup* group = internalGroup();
    if (!group)
        return;
    // Leaving and joining again writes the group's rotation and scale into the items.
    for (QGraphicsItem* item : items())
        releaseFromGroup(item);
    // Reset between leaving and joining: the elements carry the old transform themselves now and
    // join an upright, unscaled group.
    group->setRotation(0);
    group->setTransform(QTransform());
    addHeldToGroup(group);
    fitToItems(group);
}

void IElementFrame::updateFrameOnMouseRelease()
{
    FrameInternalItemGroup* group = internalGroup();
    if (!group)
        return;
    fitToItems(group);
    // Elements already inside just have their bounds merged again; a held element outside the
    // group joins it here, with the group's transform kept.
    addHeldToGroup(group);
    const QRectF own = group->boundingRect();
    qDebug().noquote() << "default center:" << own.center();
    qDebug().noquote() << "new center:" << group->mapToScene(own.center());
}

void IElementFrame::fitToItems(FrameInternalItemGroup* group)
{
    QGraphicsView* view = parentView();
    QRectF rect;
    if (!group->childItems().isEmpty())
        rect = group->mapToScene(group->shape()).boundingRect();
    // Held items that are no elements stay in the scene; the frame surrounds them too.
    for (QGraphicsItem* item : items()) {
        if (!item || item->parentItem() == group)
            continue;
        rect |= item->mapRectToScene(item->boundingRect() | item->childrenBoundingRect());
    }
    // With nothing to surround, the frame keeps its last place and size.
    if (rect.isNull() || !view)
        return;
    qreal width = rect.width();
    qreal height = rect.height();
    if (auto* board = qobject_cast<IBoard*>(view)) {
        if (ISlide* page = board->currentSlide()) {
            // Only the size needs the page's factors, as mapFromScene() already gives the corner
            // in view pixels. The board's zoom follows in mapRectToBoard(): a width of 100 with
            // page scale 1, m11 of 1.5 and zoom 2 becomes 300.
            width *= page->scale() * page->pageMatrix().m11();
            height *= page->scale() * page->pageMatrix().m22();
        }
    }
    // The frame is a child of the view, the scene is shown in its viewport.
    const QPoint p = view->viewport()->mapTo(view, view->mapFromScene(rect.topLeft()));
    const QRectF r = mapRectToBoard(QRectF(QPointF(p), QSizeF(width, height)));
    setFramePos(r.topLeft());
    setFrameSize(r.width(), r.height());
    updateFrame();
}

void IElementFrame::forgetItem(QGraphicsItem* item)
{
    // Runs backwards so that a removal does not shift entries still to be visited. It compares the
    // stored pointer and removes duplicates too.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        if (m_items.at(i).item == item)
            m_items.removeAt(i);
    }
    if (m_items.isEmpty()) {
        // Nothing is left to transform, so a running drag ends here. unlockItems() finds no
        // elements in the empty list and just clears the frame's own lock.
        m_drag = FrameDrag::None;
        m_pressed = false;
        unlockItems(false);
        setFrameVisible(false);
        return;
    }
    if (FrameInternalItemGroup* group = internalGroup())
        fitToItems(group);
}

void IElementFrame::forgetGroup(FrameInternalItemGroup* group)
{
    // Searches by value and just compares pointers, which is safe while the group is being
    // destroyed.
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        if (it.value() == group)
            it = m_groups.erase(it);
        else
            ++it;
    }
}

// The given corner is already in view coordinates and stays fixed; just the size is scaled. On a
// turned board it becomes a different corner of the result: top right at 90, bottom right at 180,
// bottom left at 270. For (100, 50, 40 x 20) at zoom 2 the results are (60, 50, 40 x 80), (20, 10,
// 80 x 40) and (100, -30, 40 x 80). Other angles count as unturned.
QRectF IElementFrame::mapRectToBoard(const QRectF& rect) const
{
    auto* board = qobject_cast<IBoard*>(parentWidget());
    if (!board)
        return rect;
    const qreal s = board->currentScale();
    const qreal w = rect.width() * s;
    const qreal h = rect.height() * s;
    const qreal x = rect.x();
    const qreal y = rect.y();
    switch (board->rotationAngle()) {
    case 90:
        return QRectF(x - h, y, h, w);
    case 180:
        return QRectF(x - w, y - h, w, h);
    case 270:
        return QRectF(x, y - w, h, w);
    default:
        return QRectF(x, y, w, h);
    }
}

void IElementFrame::setItemsGrouped(bool grouped)
{
    FrameInternalItemGroup* group = internalGroup();
    if (!group) {
        if (!grouped)
            m_items.clear();
        return;
    }
    if (grouped) {
        // The held list is rebuilt from the group's children, so a held item that is no element,
        // and thus never joined, drops out.
        m_items.clear();
        for (QGraphicsItem* child : group->childItems()) {
            group->addToGroup(child);
            Held held;
            held.item = child;
            held.element = IElementGuard(child);
            held.isElement = !held.element.isNull();
            m_items << held;
        }
        group->show();
        return;
    }
    // The groups of pages shown before give their items back too.
    for (FrameInternalItemGroup* own : m_groups.values()) {
        for (QGraphicsItem* child : own->childItems())
            releaseFromGroup(child);
    }
    m_items.clear();
    group->hide();
}

bool IElementFrame::isFrameGroup(QGraphicsItem* item)
{
    FrameInternalItemGroup* group = internalGroup();
    return group && item == group;
}

// Empty here; a subclass can override it to follow changes of the items or the geometry.
void IElementFrame::updateFrame()
{
}

// Geometry

void IElementFrame::setFrameGeometry(const QPointF& pos, qreal width, qreal height)
{
    setFramePos(pos);
    setFrameSize(width, height);
}

QSizeF IElementFrame::frameSize() const
{
    return QSizeF(m_frameWidth, m_frameHeight);
}

QPointF IElementFrame::framePos() const
{
    return m_framePos;
}

void IElementFrame::setFramePos(const QPointF& pos)
{
    // Kept apart from m_framePos so that setFrameSize() and setMargin() can place the frame again
    // from the position before the handle margin.
    m_requestedPos = pos;
    m_framePos = pos - QPointF(handleMargin(), handleMargin());
    // The widget starts further out by the handle band and the margins, and paintFrame() adds the
    // same offsets back, so the rectangle lands on m_framePos. With a handle margin of 4, a handle
    // size of 12 and a top margin of 16, pos (100, 100) puts the widget at (84, 68).
    move(truncated(m_framePos.x() - handleSize() - m_leftMargin),
         truncated(m_framePos.y() - handleSize() - m_topMargin));
}

void IElementFrame::setFrameSize(qreal width, qreal height)
{
    const qreal w = width >= 20 ? width : 20;
    const qreal h = height >= 20 ? height : 20;
    // Negative when a side had to grow: a width of 10 becomes 20, dx is -5 and the frame moves 5
    // to the left. A side of 20 or more gives 0.
    const int dx = truncated((width - w) / 2);
    const int dy = truncated((height - h) / 2);
    if (dx != 0 || dy != 0)
        setFramePos(m_requestedPos + QPointF(dx, dy));
    // Stores the enlarged size, so that setMargin() can pass it back without causing another
    // shift.
    m_requestedSize = QSizeF(w, h);
    m_frameHeight = h + 2 * handleMargin();
    m_frameWidth = w + 2 * handleMargin();
    // Needs the frame size set just above.
    updateHandleRects();
    resize(truncated(m_frameWidth + 2 * handleSize() + m_leftMargin + m_rightMargin),
           truncated(m_frameHeight + 2 * handleSize() + m_topMargin + m_bottomMargin));
}

void IElementFrame::setTopMargin(qreal size, qreal gap, bool apply)
{
    setMargin(m_topMargin, size + gap, apply, QPointF(0, -(size + gap)));
}

void IElementFrame::setRightMargin(qreal size, qreal gap, bool apply)
{
    setMargin(m_rightMargin, size + gap, apply, QPointF());
}

void IElementFrame::setLeftMargin(qreal size, qreal gap, bool apply)
{
    setMargin(m_leftMargin, size + gap, apply, QPointF(-(size + gap), 0));
}

void IElementFrame::setBottomMargin(qreal size, qreal gap, bool apply)
{
    setMargin(m_bottomMargin, size + gap, apply, QPointF(0, size + gap));
}

// A total of 0 or less leaves the margin as it is; apply places the frame again, shifted.
void IElementFrame::setMargin(qreal& margin, qreal total, bool apply, const QPointF& shift)
{
    if (total <= 0)
        return;
    // Refers to one of the margin members, and must be written before setFrameGeometry(), which
    // reads the margins for both place and size.
    margin = total;
    if (apply)
        setFrameGeometry(m_requestedPos + shift, m_requestedSize.width(), m_requestedSize.height());
}

void IElementFrame::setHandleSize(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_handleRectSize = size;
    updateHandleRects();
}

// Handles are centred on the drawn rectangle, whose edges are the pixel columns L and L + W - 1
// and the rows T and T + H - 1; the right and bottom middles are measured from the far edge.
void IElementFrame::updateHandleRects()
{
    const int L = truncated(handleSize() + m_leftMargin);
    const int T = truncated(handleSize() + m_topMargin);
    const int W = truncated(m_frameWidth);
    const int H = truncated(m_frameHeight);
    const int hw = m_handleRectSize.width();
    const int hh = m_handleRectSize.height();
    // Half a handle, subtracted to turn a centre into a top-left corner. With L = 12, W = 100 and
    // 12-pixel handles, the top left handle starts at x = 6, the top right at 105, the top middle
    // at 56 and the bottom middle at 55; with W = 101 both middles start at 56.
    const int m = hw / 2;
    const int r = hh / 2;
    const QSizeF s(m_handleRectSize);
    auto place = [&](FrameHandle handle, qreal x, qreal y) { handleRect(handle) = QRectF(QPointF(x, y), s); };
    place(HandleTopLeft, L - m, T - r);
    place(HandleTop, L + W / 2 - m, T - r);
    place(HandleTopRight, L + W - 1 - m, T - r);
    place(HandleRight, L + W - 1 - m, T + H - 1 - r - H / 2);
    place(HandleBottomRight, L + W - 1 - m, T + H - 1 - r);
    place(HandleBottom, L + W - 1 - m - W / 2, T + H - 1 - r);
    place(HandleBottomLeft, L - m, T + H - 1 - r);
    place(HandleLeft, L - m, T + H / 2 - r);
    // The top margin cancels out against the one in T, so this handle stays at the height of the
    // outer handle band and its distance from the frame grows with the margin.
    place(HandleRotation, L + W / 2 - m, T - r - m_topMargin);
    // One handle width to the right of the top right handle, so the two touch.
    place(HandleLock, L + W - 1 - m + hw, T - r);
}

QRectF IElementFrame::lockHandleRect() const { return handleRect(HandleLock); }
QRectF IElementFrame::rotateHandleRect() const { return handleRect(HandleRotation); }
QRectF IElementFrame::topLeftHandleRect() const { return handleRect(HandleTopLeft); }
QRectF IElementFrame::topRightHandleRect() const { return handleRect(HandleTopRight); }
QRectF IElementFrame::bottomLeftHandleRect() const { return handleRect(HandleBottomLeft); }
QRectF IElementFrame::bottomRightHandleRect() const { return handleRect(HandleBottomRight); }
QRectF IElementFrame::leftHandleRect() const { return handleRect(HandleLeft); }
QRectF IElementFrame::topHandleRect() const { return handleRect(HandleTop); }
QRectF IElementFrame::rightHandleRect() const { return handleRect(HandleRight); }
QRectF IElementFrame::bottomHandleRect() const { return handleRect(HandleBottom); }

// State

void IElementFrame::setFrameVisible(bool visible)
{
    setVisible(visible);
}

void IElementFrame::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectionChanged(selected);
}

bool IElementFrame::showRotationLine() const
{
    return m_showRotationLine;
}

void IElementFrame::setShowRotationLine(bool show, bool repaint)
{
    m_showRotationLine = show;
    if (repaint)
        update();
}

void IElementFrame::lockItems(bool)
{
    if (!m_locked) {
        m_locked = true;
        update();
    }
    // Runs even when the frame was locked already, since newly held elements may not be.
    for (IElement* element : heldElements()) {
        if (element)
            element->setLocked(true);
    }
}

void IElementFrame::unlockItems(bool)
{
    if (m_locked) {
        m_locked = false;
        update();
    }
    for (IElement* element : heldElements()) {
        if (element)
            element->setLocked(false);
    }
}

QWidget* IElementFrame::frameObject()
{
    return this;
}

// Hit test

bool IElementFrame::isHandleEnabled(FrameHandle handle) const
{
    if (handle == HandleLock)
        return true;
    const QList<IElement*> held = heldElements();
    // Null for several items, for none, and for a single item that is no element; these cases
    // share the fixed answers below.
    IElement* element = held.size() == 1 ? held.first() : nullptr;
    if (!element) {
        switch (handle) {
        case HandleRotation:
        case HandleTopLeft:
        case HandleTopRight:
        case HandleBottomRight:
        case HandleBottomLeft:
            return true;
        default:
            return false;
        }
    }
    switch (handle) {
    case HandleRotation: return element->canRotate();
    case HandleTopLeft: return element->canResizeTopLeft();
    case HandleTop: return element->canResizeTop();
    case HandleTopRight: return element->canResizeTopRight();
    case HandleRight: return element->canResizeRight();
    case HandleBottomRight: return element->canResizeBottomRight();
    case HandleBottom: return element->canResizeBottom();
    case HandleBottomLeft: return element->canResizeBottomLeft();
    case HandleLeft: return element->canResizeLeft();
    default: return false;
    }
}

FrameHandle IElementFrame::hitTestHandle(const QPoint& pos)
{
    const QPointF p(pos);
    // The lock button is tested first, so it wins on the edge it shares with the top right handle.
    // A disabled handle does not end the search; one with a higher number under the same point can
    // still answer.
    for (int h = HandleLock; h <= HandleLeft; ++h) {
        const auto handle = FrameHandle(h);
        if (handleRect(handle).contains(p) && isHandleEnabled(handle))
            return handle;
    }
    return HandleNone;
}

QCursor IElementFrame::cursorForHandle(const QPoint& pos)
{
    switch (hitTestHandle(pos)) {
    case HandleLock:
        return QCursor(Qt::ArrowCursor);
    case HandleRotation:
        return pictureCursor(kRotateCursor);
    case HandleTopLeft:
    case HandleBottomRight:
        return QCursor(Qt::SizeFDiagCursor);
    case HandleTopRight:
    case HandleBottomLeft:
        return QCursor(Qt::SizeBDiagCursor);
    case HandleTop:
    case HandleBottom:
        return QCursor(Qt::SizeVerCursor);
    case HandleRight:
    case HandleLeft:
        return QCursor(Qt::SizeHorCursor);
    // Includes HandleNone, so a point on a disabled handle gets the move cursor as well, unless
    // another handle answers there.
    default:
        return pictureCursor(kMoveCursor);
    }
}

// Painting

void IElementFrame::paintEvent(QPaintEvent*)
{
    // The frame disappears while a drag changes the items and comes back at the release.
    if (isDragging())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(95, 177, 222, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paintFrame(&painter);
    painter.save();
    paintHandles(&painter);
    painter.restore();
}

void IElementFrame::paintFrame(QPainter* painter)
{
    // The line leads to the rotation handle and is left out while the frame is locked.
    if (!m_locked && m_showRotationLine)
        painter->drawLine(topHandleRect().center(), rotateHandleRect().center());
    QPainterPath path;
    // The offsets must match those in setFramePos() and updateHandleRects(), or the rectangle and
    // its handles drift apart.
    path.addRect(QRectF(handleSize() + m_leftMargin, handleSize() + m_topMargin, m_frameWidth,
                        m_frameHeight));
    painter->drawPath(path);
}

// Draws nothing here, so a subclass has to paint the handles; the hit rectangles work regardless.
void IElementFrame::paintHandles(QPainter*)
{
}
