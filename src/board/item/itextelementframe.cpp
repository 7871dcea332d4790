// The text frame's item side: its handles, geometry and painting, attaching a text element, the
// padlock and switching the element in and out of editing. Input is in itextelementframeinput.cpp.

#include "board/item/itextelementframe.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "board/islide.h"
#include "board/item/itextelement.h"

namespace {

// Fits an outline and a set of handle buttons around one text item and keeps them there as the
// item's text, cursor, lock state and editing state change. Attaching connects the element's
// signals to the frame. Each size change then ends in updateFrame, which reads the item's scene
// rectangle, sets position, size and handle rectangles, and finally moves the buttons. The raw
// item pointer is paired with a guard, so code that needs the item asks textItem() rather than the
// field. Position has to be set before size, because a size below the minimum shifts the position
// it finds.
const qreal kFrameZ = 2147483647.0;
const qreal kTransparentOpacity = 0.0001;
const QColor kOutlineColor(95, 177, 222, 255);
const int kEditorFlags = Qt::TextEditorInteraction; // 19
const char kResizePicture[] = ":/itemframe/resize.svg";
const char kPadlockPicture[] = ":/itemframe/lock.svg";
const char kMoveCursor[] = ":/cursors/cursors/move.png";

// An item that is no QGraphicsTextItem, and a null one, gives 0. Callers therefore see a simple
// text item as text that is not being edited.
int interactionFlags(QGraphicsItem* item)
{
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
        return int(text->textInteractionFlags());
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ITextFrameButton

ITextFrameButton::ITextFrameButton(bool clickOnPress, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , m_clickOnPress(clickOnPress)
{
    // Other buttons are not delivered to the handle, so such a press goes on to whatever item lies
    // beneath it.
    setAcceptedMouseButtons(Qt::LeftButton);
    setCacheMode(QGraphicsItem::NoCache);
}

ITextFrameButton::ITextFrameButton(const QString& picture, bool clickOnPress, QGraphicsItem* parent)
    : ITextFrameButton(clickOnPress, parent)
{
    setPixmap(QPixmap(picture));
    m_picture = picture;
}

void ITextFrameButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(offset(), pixmap());
}

void ITextFrameButton::setIcon(const QString& picture, qreal scale)
{
    QPixmap image(picture);
    // The first load only supplies the natural size. Going through QIcon lets a vector picture be
    // drawn afresh at the new size. Sizes are truncated: 15 pixels at scale 1.5 become 22.
    if (scale != 1.0 && !image.isNull())
        image = QIcon(picture).pixmap(QSize(int(image.width() * scale), int(image.height() * scale)));
    m_picture = picture;
    setPixmap(image);
}

void ITextFrameButton::setTransparent(bool transparent)
{
    m_transparent = transparent;
    setOpacity(transparent ? kTransparentOpacity : 1.0);
}

void ITextFrameButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    // Turns the grab that comes with the press into an explicit one. It lasts until the matching
    // ungrabMouse in the release handler, so the two calls have to stay paired.
    grabMouse();
    // The click signals go out before mousePress, so a slot on clicked runs before a drag has been
    // started. A button made this way sends no click on release.
    if (m_clickOnPress) {
        emit clicked(false);
        emit clicked();
    }
    emit mousePress(event);
    event->accept();
}

void ITextFrameButton::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click. Without this a drag begun by
    // that press would never set m_pressed, and its moves would be dropped.
    mousePressEvent(event);
}

void ITextFrameButton::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_pressed)
        emit mouseMove(event);
}

void ITextFrameButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = false;
    // The grab ends before the signals are sent, so slots that open something or move the focus do
    // not run with the handle still holding the mouse.
    ungrabMouse();
    if (!m_clickOnPress) {
        emit clicked(false);
        emit clicked();
    }
    emit mouseRelease(event);
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Construction

ITextElementFrame::ITextElementFrame(bool flag, QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_flag(flag)
{
    // Needed for sgTransformAfterChanged to carry its set of items through a queued connection.
    qRegisterMetaType<QSet<QGraphicsItem*>>("QSet<QGraphicsItem*>");
    setZValue(kFrameZ);
    // The base class rectangle stays empty. Size and shape come from the overridden boundingRect
    // and shape, which use the frame's own fields.
    setRect(0, 0, 0, 0);

    const struct {
        HandlePlace place;
        Qt::CursorShape cursor;
    } made[] = {
        {PadlockPlace, Qt::ArrowCursor},      {TopLeftPlace, Qt::SizeFDiagCursor},
        {TopRightPlace, Qt::SizeBDiagCursor}, {BottomLeftPlace, Qt::SizeBDiagCursor},
        {BottomRightPlace, Qt::SizeFDiagCursor}, {LeftPlace, Qt::SizeHorCursor},
        {RightPlace, Qt::SizeHorCursor},
    };
    // The table fills seven places. RotationPlace, TopPlace and BottomPlace stay null in
    // m_handles, which is why loops over the handles test each pointer.
    for (const auto& m : made) {
        auto* button = new ITextFrameButton(true, nullptr);
        // The parent item owns the button and deletes it, and the button's position is then in
        // frame coordinates.
        button->setParentItem(this);
        connect(button, &ITextFrameButton::mousePress, this, &ITextElementFrame::inputMousePressEvent);
        connect(button, &ITextFrameButton::mouseMove, this, &ITextElementFrame::inputMouseMoveEvent);
        connect(button, &ITextFrameButton::mouseRelease, this,
                &ITextElementFrame::inputMouseReleaseEvent);
        button->setCursor(m.cursor);
        button->setIcon(QString::fromLatin1(m.place == PadlockPlace ? kPadlockPicture : kResizePicture));
        m_handles[m.place] = button;
    }
    // A hot spot of -1, -1 makes Qt use the centre of the picture.
    setCursor(QCursor(QPixmap(QString::fromLatin1(kMoveCursor)), -1, -1));

    // No handle shows until setLocked chooses between the padlock and the others, which happens
    // when an item is attached.
    for (ITextFrameButton* button : m_handles) {
        if (button)
            button->hide();
    }
    updateHandleRects();
}

// The handles go with the frame item; the attached element is the page's.
ITextElementFrame::~ITextElementFrame() = default;

// ---------------------------------------------------------------------------------------------
// Attached item

QGraphicsItem* ITextElementFrame::textItem() const
{
    // A null guard alone is ambiguous, since it is also null for a plain item that is no element.
    // Only together with m_textIsElement, recorded when the item was attached, does it mean that
    // the element was destroyed.
    if (m_textIsElement && m_textGuard.isNull())
        return nullptr; // the element is gone
    return m_textItem;
}

// Null for a plain text item and for an element of another class, so callers have to test the
// result even when textItem() is set.
ITextElement* ITextElementFrame::textElement() const
{
    return m_textGuard.isNull() ? nullptr : dynamic_cast<ITextElement*>(m_textGuard.element());
}

bool ITextElementFrame::isTextItem() const
{
    return ::isTextItem(textItem());
}

bool ITextElementFrame::isIdleText() const
{
    return isTextItem() && interactionFlags(textItem()) == 0;
}

ISlide* ITextElementFrame::page() const
{
    return qobject_cast<ISlide*>(scene());
}

QGraphicsView* ITextElementFrame::firstView() const
{
    if (!scene() || scene()->views().isEmpty())
        return nullptr;
    return scene()->views().first();
}

// Averages the reciprocals of the horizontal and vertical scale. With a slide scale of 2 and
// matrix factors 1 and 0.5 the result is (0.5 + 1) / 2 = 0.75. A zero factor, or no slide, gives 1
// and avoids a division by zero.
qreal ITextElementFrame::pageCompensation() const
{
    const ISlide* slide = page();
    if (!slide)
        return 1.0;
    const qreal s = slide->scale();
    const QMatrix m = slide->pageMatrix();
    if (s * m.m11() == 0 || s * m.m22() == 0)
        return 1.0;
    return ((1.0 / (s * m.m11())) + (1.0 / (s * m.m22()))) / 2.0;
}

// Only compares the pointer and never follows it, so it may run while the item is being destroyed
// or after it is gone. Keep it that way, as the destroyed handler relies on it.
void ITextElementFrame::forgetItem(QGraphicsItem* item)
{
    m_items.removeAll(item);
    m_startSceneTransforms.remove(item);
    if (m_textItem == item) {
        m_textItem = nullptr;
        m_textGuard = IElementGuard();
        m_textIsElement = false;
    }
}

// The element is held in a local because forgetItem clears the guard. Forgetting comes before the
// removal from the page, so the frame no longer points at the element while the slide takes it
// off.
void ITextElementFrame::detachCurrent()
{
    ITextElement* element = textElement();
    if (element) {
        element->setTextInteractionFlags(Qt::NoTextInteraction);
        // The layout is an object of its own, so disconnecting the element below does not cover
        // it.
        disconnect(element->document()->documentLayout(), nullptr, this, nullptr);
    }
    // Also drops the destroyed handler, as the frame is that connection's context object.
    if (auto* object = dynamic_cast<QGraphicsObject*>(textItem()))
        disconnect(object, nullptr, this, nullptr);
    forgetItem(m_textItem);
    // An element left empty has no business on the page.
    if (element && element->toPlainText().isEmpty()) {
        if (ISlide* slide = qobject_cast<ISlide*>(element->scene()))
            slide->removeElement(element, false);
    }
}

void ITextElementFrame::attach(QGraphicsItem* item)
{
    m_textItem = item;
    m_textGuard = IElementGuard(item);
    // Recorded once here: if the guard later turns null, textItem() can tell a destroyed element
    // from a plain item.
    m_textIsElement = !m_textGuard.isNull();
    if (!m_items.contains(item))
        m_items.append(item);
    if (auto* object = dynamic_cast<QGraphicsObject*>(item)) {
        // Whoever destroys the item, the frame lets go of it.
        connect(object, &QObject::destroyed, this, [this, item] { forgetItem(item); });
    }
    if (ITextElement* element = textElement()) {
        connect(element->document()->documentLayout(),
                &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &ITextElementFrame::onDocumentSizeChanged);
        connect(element, &ITextElement::cursorPositionChanged, this,
                &ITextElementFrame::onCursorPositionChanged);
        // Relays the loss of focus directly as the frame's own signal, without passing through
        // leaveTextEditor.
        connect(element, &ITextElement::endEdit, this, &ITextElementFrame::sgLeaveTextEditor);
    }
}

void ITextElementFrame::releaseTextItem()
{
    // Detaching comes first so that unlockItems changes only the handles: the detached element is
    // no longer reached and keeps its own lock state. updateFrame then finds no item and leaves
    // the geometry as it was.
    detachCurrent();
    unlockItems();
    updateFrame();
}

void ITextElementFrame::setTextItem(QGraphicsItem* item)
{
    QGraphicsItem* current = textItem();
    // A null current with a pointer still stored means that the old element was destroyed. Its
    // stale entries are dropped before anything new is attached.
    if (!current && m_textItem)
        forgetItem(m_textItem); // the old element is gone
    // The same item again is not reconnected, which would make its signals arrive twice; only lock
    // state and geometry are refreshed. A null item does not detach a live one, that is the work
    // of releaseTextItem.
    if (item == current) {
        if (!item) {
            unlockItems();
            updateFrame();
            return;
        }
        if (!m_items.contains(item))
            m_items.append(item);
    } else if (!item) {
        return;
    } else {
        detachCurrent();
        attach(item);
    }
    IElement* element = IElement::fromItem(item);
    if (element && element->isLocked())
        lockItems();
    else
        unlockItems();
    updateFrame();
}

void ITextElementFrame::setItems(const QList<QGraphicsItem*>& items)
{
    if (items.size() != 1)
        return;
    // Stored before setTextItem, which appends the item only if the list lacks it, so it does not
    // appear twice.
    m_items = items;
    setTextItem(items.first());
}

// The stored list can hold other pointers than the attached item. Comparing with textItem(),
// without following the entries, leaves out those that are not the live item.
QList<QGraphicsItem*> ITextElementFrame::items() const
{
    QList<QGraphicsItem*> live;
    QGraphicsItem* current = textItem();
    for (QGraphicsItem* item : m_items) {
        if (item == current)
            live.append(item);
    }
    return live;
}

void ITextElementFrame::showOnItems(const QList<QGraphicsItem*>& items, bool selected)
{
    if (items.size() != 1)
        return;
    setItems(items);
    IElement* element = IElement::fromItem(items.first());
    if (element && element->isLocked())
        lockItems();
    else
        unlockItems();
    // Selection decides visibility here. Listeners of sgSelectionChanged are told before the frame
    // is shown or hidden.
    setSelected(selected);
    setFrameVisible(m_selected);
}

void ITextElementFrame::setItemsGrouped(bool)
{
}

bool ITextElementFrame::isFrameGroup(QGraphicsItem* item)
{
    if (!item)
        return false;
    if (item == this)
        return true;
    for (ITextFrameButton* button : m_handles) {
        if (button && button == item)
            return true;
    }
    return false;
}

void ITextElementFrame::setSelected(bool selected)
{
    m_selected = selected;
    emit sgSelectionChanged(selected);
}

// ---------------------------------------------------------------------------------------------
// Geometry

QRectF ITextElementFrame::boundingRect() const
{
    // With a 100 x 40 element and no extra space the frame is 120 x 60 with its margins, and this
    // rectangle 144 x 84. The horizontal sum of bands and spaces is truncated to a whole number,
    // the vertical one is not.
    return QRectF(0, 0, m_frameWidth + int(2 * kHandleBand + m_rightSpace + m_leftSpace),
                  m_frameHeight + 2 * kHandleBand + m_topSpace + m_bottomSpace);
}

QPainterPath ITextElementFrame::shape() const
{
    const QRectF b = boundingRect();
    // Band plus margin, 22, is the distance from the frame's edge to the element. For a 100 x 40
    // element without extra space the hole is (22, 22, 100, 40), exactly the element, so presses
    // there reach it.
    const qreal inner = kHandleBand + kMargin;
    QPainterPath outer;
    outer.addRect(QRectF(0, m_topSpace, b.width(), b.height() - m_topSpace));
    QPainterPath hole;
    hole.addRect(QRectF(inner + m_leftSpace, inner + m_topSpace, b.width() - 2 * inner - m_leftSpace,
                        b.height() - 2 * inner - m_topSpace));
    return outer.subtracted(hole);
}

QRectF ITextElementFrame::contentRect() const
{
    return QRectF(kHandleBand + m_leftSpace, kHandleBand + m_topSpace, m_frameWidth, m_frameHeight);
}

void ITextElementFrame::setFrameGeometry(const QPointF& pos, qreal width, qreal height)
{
    // The order matters: setFrameSize may correct the requested position to keep a small element
    // centred, and setting the position afterwards would undo that.
    setFramePos(pos);
    setFrameSize(width, height);
}

QSizeF ITextElementFrame::frameSize() const
{
    return QSizeF(m_frameWidth, m_frameHeight);
}

QPointF ITextElementFrame::framePos() const
{
    return m_requestedPos - QPointF(kMargin, kMargin);
}

void ITextElementFrame::setFramePos(const QPointF& pos)
{
    m_requestedPos = pos;
    m_framePos = pos - QPointF(kMargin, kMargin);
    // Moves the item's origin up and left so that the element lies at the requested point. For
    // (200, 100) without extra space the origin is (178, 78), and the outline, 12 further in,
    // starts at (190, 90). The left and top spaces enter here, so changing them calls for a new
    // position.
    setPos(pos - QPointF(kMargin + kHandleBand + m_leftSpace, kMargin + kHandleBand + m_topSpace));
}

void ITextElementFrame::setFrameSize(qreal width, qreal height)
{
    const qreal w = qMax(width, qreal(kMinContent));
    const qreal h = qMax(height, qreal(kMinContent));
    // Half the growth, as a negative shift. A width of 10 grows to 20 and moves the frame by -5; a
    // width of 17 gives -1.5, truncated to -1. The shift adds to m_requestedPos, so repeating the
    // call for a small size without setFramePos in between would move the frame again.
    const int dx = int((width - w) / 2);
    const int dy = int((height - h) / 2);
    if (dx != 0 || dy != 0)
        setFramePos(m_requestedPos + QPointF(dx, dy));
    m_contentWidth = int(w);
    m_contentHeight = int(h);
    // Has to come before the two fields below, which boundingRect reads; otherwise the scene would
    // keep an outdated area for the frame.
    prepareGeometryChange();
    m_frameWidth = w + 2 * kMargin;
    m_frameHeight = h + 2 * kMargin;
    updateHandleRects();
}

void ITextElementFrame::setHandleSize(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_handlePictureSize = size;
    // Only the rectangles change here. The buttons themselves move at the next updateFrame.
    updateHandleRects();
}

// The stored picture size is the lower bound, and a larger button raises it: 12 x 12 handles reach
// 10 + 6 = 16, a 16 x 16 one 18. The padlock is left out.
qreal ITextElementFrame::handleReach() const
{
    // The handles sit on the outline, the margin outside the element.
    qreal half = qMax(m_handlePictureSize.width(), m_handlePictureSize.height()) / 2.0;
    for (int place = 0; place < PlaceCount; ++place) {
        const ITextFrameButton* button = m_handles[place];
        if (!button || place == PadlockPlace)
            continue;
        const QSizeF size = button->sceneBoundingRect().size();
        half = qMax(half, qMax(size.width(), size.height()) / 2.0);
    }
    return kMargin + half;
}

QRectF ITextElementFrame::lockHandleRect() const
{
    return m_rects[PadlockRect];
}

void ITextElementFrame::updateHandleRects()
{
    const QRectF b = boundingRect();
    const qreal iw = m_handlePictureSize.width();
    const qreal ih = m_handlePictureSize.height();
    // These four values are the edges of the outline, derived from boundingRect, so this has to
    // run after each change of size or space. For a 144 x 84 frame without extra space they are
    // 12, 132, 12 and 72, and a 12 x 12 top-left handle gets (6, 6, 12, 12).
    const qreal xL = b.x() + kHandleBand + m_leftSpace;
    const qreal xR = b.x() + b.width() - kHandleBand - m_rightSpace;
    const qreal yT = b.y() + kHandleBand + m_topSpace;
    const qreal yB = b.y() + b.height() - kHandleBand - m_bottomSpace;
    const qreal xM = (xL + xR) / 2;
    const qreal yM = (yT + yB) / 2;
    auto centred = [iw, ih](qreal x, qreal y) { return QRectF(x - iw / 2, y - ih / 2, iw, ih); };
    m_rects[TopLeftRect] = centred(xL, yT);
    m_rects[TopRightRect] = centred(xR, yT);
    m_rects[BottomLeftRect] = centred(xL, yB);
    m_rects[BottomRightRect] = centred(xR, yB);
    m_rects[LeftRect] = centred(xL, yM);
    m_rects[TopRect] = centred(xM, yT);
    m_rects[RightRect] = centred(xR, yM);
    m_rects[BottomRect] = centred(xM, yB);
    // Not centred on the corner like the others: it starts where the top-right handle's rectangle
    // ends, so the two sit side by side.
    m_rects[PadlockRect] = QRectF(xR + iw / 2, yT - ih / 2, iw, ih);
}

void ITextElementFrame::placeHandles()
{
    const struct {
        HandlePlace place;
        QRectF rect;
    } places[] = {
        {RotationPlace, topRightHandleRect()}, {BottomRightPlace, bottomRightHandleRect()},
        {TopLeftPlace, topLeftHandleRect()},   {LeftPlace, leftHandleRect()},
        {RightPlace, rightHandleRect()},       {TopRightPlace, topRightHandleRect()},
        {BottomLeftPlace, bottomLeftHandleRect()}, {PadlockPlace, lockHandleRect()},
    };
    for (const auto& p : places) {
        ITextFrameButton* button = m_handles[p.place];
        if (!button)
            continue;
        // Uses the button's real size, so a picture larger than the handle rectangle is still
        // centred on it. A 16 x 16 picture centred on 12 is placed at 4.
        const QSizeF size = button->sceneBoundingRect().size();
        button->setPos(p.rect.center() - QPointF(size.width() / 2, size.height() / 2));
    }
}

void ITextElementFrame::updateFrame()
{
    QGraphicsItem* item = textItem();
    if (!item)
        return;
    // Uses the upright scene rectangle, so for a turned element the frame surrounds its bounding
    // box.
    const QRectF s = item->sceneBoundingRect();
    setFramePos(s.topLeft());
    setFrameSize(s.width(), s.height());
    update();
    updateHandleRects();
    // Comes last, because it reads the rectangles that the calls above have computed.
    placeHandles();
}

void ITextElementFrame::setTopSpace(qreal amount, qreal spacing, bool update)
{
    // Amounts of zero or less are ignored, so a space that was set can be replaced but not cleared
    // here. With update false the bounding rectangle grows at once, while position and handles
    // follow at the next updateFrame. The parameter hides QGraphicsItem::update in this method.
    if (amount <= 0)
        return;
    prepareGeometryChange();
    m_spacing = spacing;
    m_topSpace = amount + spacing;
    if (update)
        updateFrame();
}

void ITextElementFrame::setRightSpace(qreal amount, qreal spacing, bool update)
{
    if (amount <= 0)
        return;
    prepareGeometryChange();
    m_spacing = spacing;
    m_rightSpace = amount + spacing;
    if (update)
        updateFrame();
}

void ITextElementFrame::setLeftSpace(qreal amount, qreal spacing, bool update)
{
    if (amount <= 0)
        return;
    prepareGeometryChange();
    m_spacing = spacing;
    m_leftSpace = amount + spacing;
    if (update)
        updateFrame();
}

void ITextElementFrame::setBottomSpace(qreal amount, qreal spacing, bool update)
{
    if (amount <= 0)
        return;
    prepareGeometryChange();
    m_spacing = spacing;
    m_bottomSpace = amount + spacing;
    if (update)
        updateFrame();
}

// ---------------------------------------------------------------------------------------------
// Painting and visibility

void ITextElementFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The outline is left out during a drag. The handles are child items that the scene paints
    // separately, so this does not hide them.
    if (isTransforming())
        return;
    paintFrame(painter);
    paintHandles(painter);
}

void ITextElementFrame::paintFrame(QPainter* painter)
{
    painter->save();
    QPen pen(kOutlineColor);
    // Keeps the line about 2 units wide at different page scales: at a scale of 2 the pen is 1
    // wide and is drawn doubled.
    pen.setWidthF(2 * pageCompensation());
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Dotted only when the flags match the full editor set. isTextEditing is looser and accepts a
    // single one of them.
    pen.setStyle(interactionFlags(textItem()) == kEditorFlags ? Qt::DotLine : Qt::SolidLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(contentRect());
    painter->restore();
}

void ITextElementFrame::paintHandles(QPainter*)
{
}

void ITextElementFrame::setFrameVisible(bool visible)
{
    QGraphicsItem* item = textItem();
    if (visible) {
        if (!isVisible())
            show();
        // The cursor to put back when the frame is hidden. enterTextEditor writes the same field,
        // just before it sets the I-beam.
        if (item)
            m_savedCursor = item->cursor();
    } else {
        hide();
        if (item)
            item->setCursor(m_savedCursor);
    }
}

// ---------------------------------------------------------------------------------------------
// Lock

void ITextElementFrame::setLocked(bool locked)
{
    // Changes the frame's own flag and handles only. lockItems and unlockItems also write the
    // state to the element.
    m_locked = locked;
    for (HandlePlace place : {TopLeftPlace, TopPlace, TopRightPlace, LeftPlace, RightPlace,
                              BottomLeftPlace, BottomPlace, BottomRightPlace, RotationPlace}) {
        if (ITextFrameButton* button = m_handles[place])
            button->setVisible(!locked);
    }
    if (ITextFrameButton* padlock = m_handles[PadlockPlace])
        padlock->setVisible(locked);
}

void ITextElementFrame::lockItems()
{
    setLocked(true);
    if (IElement* element = IElement::fromItem(textItem()))
        element->setLocked(true);
}

void ITextElementFrame::unlockItems()
{
    setLocked(false);
    if (IElement* element = IElement::fromItem(textItem()))
        element->setLocked(false);
}

// ---------------------------------------------------------------------------------------------
// Editing

void ITextElementFrame::enterTextEditor()
{
    QGraphicsItem* item = textItem();
    // Both tests are needed, since a simple text item counts as text by its type but has no text
    // cursor or interaction flags.
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!isTextItem() || !text)
        return;
    // Has to precede setFocus, because Qt makes a text item focusable only while it has
    // interaction flags.
    text->setTextInteractionFlags(Qt::TextInteractionFlags(kEditorFlags));
    m_savedCursor = item->cursor();
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so the move to the end takes effect only when the cursor is set
    // back.
    text->setTextCursor(cursor);
    item->setCursor(Qt::IBeamCursor);
    item->setVisible(true);
    // An item outside a scene cannot grab the mouse. The grab is held only around the focus
    // change, so later mouse events are delivered normally.
    const bool canGrab = item->scene() != nullptr;
    if (canGrab)
        item->grabMouse();
    item->setFocus(Qt::OtherFocusReason);
    if (canGrab)
        item->ungrabMouse();
    emit sgEnterTextEditor();
}

void ITextElementFrame::leaveTextEditor()
{
    ITextElement* element = textElement();
    if (!element)
        return;
    // An empty element is finished even when it is not being edited, and without sgLeaveTextEditor
    // from here. With text the signal is sent only if an edit was really running.
    if (element->toPlainText().isEmpty()) {
        element->finishEditing();
    } else if (element->isEditing()) {
        element->finishEditing();
        emit sgLeaveTextEditor();
    }
}

bool ITextElementFrame::isTextEditing() const
{
    return isTextItem() && (interactionFlags(textItem()) & kEditorFlags) != 0;
}

// ---------------------------------------------------------------------------------------------
// Signals of the attached element

void ITextElementFrame::onDocumentSizeChanged()
{
    if (m_documentResizeSuspended)
        return;
    // Text that grows while it is typed keeps its element where the element is kept.
    if (ITextElement* element = textElement()) {
        // Done before the frame is fitted, because keepInside can move the element or change its
        // width.
        if (element->isEditing())
            element->keepInside();
    }
    updateFrame();
}

void ITextElementFrame::onCursorPositionChanged()
{
    ITextElement* element = textElement();
    if (!element)
        return;
    // The element may have moved to keep the line being typed in sight.
    if (element->isEditing() && !m_documentResizeSuspended)
        updateFrame();
    const QTextCursor cursor = element->textCursor();
    const QTextCharFormat format = cursor.charFormat();
    emit sgFontChanged(format.font());
    // A format without this brush yields Qt's empty brush, whose colour is black, so listeners
    // receive a valid colour rather than an unset one.
    emit sgBackgroundChanged(format.brushProperty(QTextFormat::BackgroundBrush).color());
    emit sgForegoundChanged(format.brushProperty(QTextFormat::ForegroundBrush).color());
    // An unset alignment property reads as 0, which is no alignment at all, so it is announced as
    // left.
    const int alignment = cursor.blockFormat().intProperty(QTextFormat::BlockAlignment);
    emit sgAlignmentChanged(alignment == 0 ? Qt::AlignLeft : Qt::Alignment(alignment));
}
