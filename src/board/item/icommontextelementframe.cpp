// The board's text frame: scaled handles, the Copy / Delete menu and the format bar, placed under
// the frame as the user sees it at every board rotation (the bar above it where the board ends).

#include "board/item/icommontextelementframe.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>

#include "board/iboard.h"
#include "board/islide.h"
#include "board/item/itextelement.h"
#include "board/item/itextelementtoolbar.h"
#include "customui/ibasewidget.h"
#include "customui/itoolbutton.h"
#include "customui/uiscale.h"

namespace {

const char kResizePicture[] = ":/itemframe/resize.svg";
const char kPadlockPicture[] = ":/itemframe/lock.svg";
// The padlock keeps this fixed scale, while the resize pictures follow g_scale.
const qreal kPadlockScale = 1.5;
// Gap between frame and format bar in view pixels, used below, above and beside the frame.
const int kFormatBarDrop = 10;

} // namespace

ICommonTextElementFrame::ICommonTextElementFrame(bool flag, IBoard* board, QGraphicsItem* parent)
    : ITextElementFrame(flag, parent)
    , m_board(board)
{
    const qreal s = g_scale;
    for (HandlePlace place : {TopLeftPlace, TopRightPlace, BottomLeftPlace, BottomRightPlace,
                              LeftPlace, RightPlace}) {
        // TopPlace and BottomPlace get no picture here; updateToolMenu hides both for text. A
        // place without a button is skipped.
        if (ITextFrameButton* button = handle(place))
            button->setIcon(QString::fromLatin1(kResizePicture), s);
    }
    if (ITextFrameButton* padlock = handle(PadlockPlace))
        padlock->setIcon(QString::fromLatin1(kPadlockPicture), kPadlockScale);

    const QPixmap picture(QString::fromLatin1(kResizePicture));
    // A scaled picture stays centred on its handle, so half of its growth sticks out on each side.
    // A picture 20 high at scale 1.5 becomes 30 high and needs 5 more above and below; at scale 1
    // the extra space is 0.
    setTopSpace((s - 1) * picture.height() * 0.5, 0, true);
    setRightSpace((s - 1) * picture.width() * 0.5, 0, true);
    setLeftSpace((s - 1) * picture.width() * 0.5, 0, true);
    setBottomSpace((s - 1) * picture.height() * 0.5, 0, true);
    setHandleSize(QSize(int(picture.width() * s), int(picture.height() * s)));

    // These connections are matched by text at run time. Renaming a slot or changing its
    // parameters still compiles, but the connection then fails with no more than a warning.
    connect(this, SIGNAL(sgTransformBeforeChanged()), this, SLOT(onTransformBeforeChanged()));
    connect(this, SIGNAL(sgTransformChanging()), this, SLOT(onTransformChanging()));
    connect(this, SIGNAL(sgTransformAfterChanged(QSet<QGraphicsItem*>)), this,
            SLOT(onTransformAfterChanged(QSet<QGraphicsItem*>)));
    connect(this, SIGNAL(sgEnterTextEditor()), this, SLOT(onEnterTextEditor()));
    connect(this, SIGNAL(sgLeaveTextEditor()), this, SLOT(onLeaveTextEditor()));
    connect(this, SIGNAL(sgSelectionChanged(bool)), this, SLOT(onSelectionChanged(bool)));
}

// The menu and the format bar belong to the board view: they only go out of sight.
ICommonTextElementFrame::~ICommonTextElementFrame()
{
    // Both pointers are guarded: if the board view went first and took its children along, they
    // are null here.
    if (m_toolMenu)
        m_toolMenu->hide();
    if (m_formatBar)
        m_formatBar->setToolBarVisible(false);
}

// ---------------------------------------------------------------------------------------------
// The two widgets

IToolButton* ICommonTextElementFrame::makeMenuButton(const char* id, const QString& text,
                                                     const char* picture, int corners)
{
    // The button starts without a parent; the layout in makeWidgets hands it to the menu. The id
    // also makes the object name, so "Copy" becomes "copyButton".
    auto* button = new IToolButton(QVariant(QString::fromLatin1(id)), text, QString::fromLatin1(picture),
                                   corners, 40, 50, nullptr);
    button->setObjectName(QString::fromLatin1(id).toLower() + QStringLiteral("Button"));
    button->setCursor(Qt::ArrowCursor);
    const int textWidth = QFontMetrics(button->font()).horizontalAdvance(text);
    // Only a button narrower than its text is widened. A text of 60 pixels at scale 1.5 gives a
    // width of 75; a button that is already 65 wide stays as it is.
    if (button->width() < textWidth)
        button->setFixedWidth(int(g_scale * 10 + textWidth));
    return button;
}

void ICommonTextElementFrame::makeWidgets()
{
    // Runs at each setFrameVisible, so each widget is made only while its guarded pointer is null.
    // Without a board there is no parent for them and nothing is made.
    if (!m_board)
        return;
    if (!m_toolMenu) {
        m_lockButton = makeMenuButton("Lock", tr("Lock"), kPadlockPicture, 2);
        connect(m_lockButton, SIGNAL(clicked()), this, SLOT(onLock()));
        m_copyButton = makeMenuButton("Copy", tr("Copy"), ":/ui/ui/txtcopy.svg", 2);
        connect(m_copyButton, SIGNAL(clicked()), this, SLOT(onClone()));
        m_deleteButton = makeMenuButton("Delete", tr("Delete"), ":/ui/ui/txtdelete.svg", 3);
        connect(m_deleteButton, SIGNAL(clicked()), this, SLOT(onDelete()));

        m_toolMenu = new IBaseWidget(m_board);
        m_toolMenu->setObjectName(QStringLiteral("textElementMenu"));
        auto* row = new QHBoxLayout(m_toolMenu);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Adding the buttons makes them children of the menu. The plain button pointers are thus
        // valid only as long as m_toolMenu is, which is why other methods test m_toolMenu before
        // using them.
        row->addWidget(m_lockButton);
        row->addWidget(m_copyButton);
        row->addWidget(m_deleteButton);
        m_toolMenu->adjustSize();
        m_toolMenu->hide();
    }
    if (!m_formatBar) {
        m_formatBar = new ITextElementToolBar(textItem(), this, m_board, m_board);
        m_formatBar->hide();
    }
}

void ICommonTextElementFrame::updateToolMenu()
{
    // This test also covers the three button pointers, which die with the menu.
    if (!m_toolMenu)
        return;
    m_lockButton->hide();
    QGraphicsItem* item = textItem();
    // Without an item the type is 0, which takes the branch that hides Copy and both width
    // handles. TextKind65548 takes that branch too.
    const int type = item ? item->type() : 0;
    if (type == ElementItemType::TextKind65546 || type == ElementItemType::Text) {
        m_copyButton->show();
        // For a locked element the width handles are left as they are, not hidden.
        if (!isAttachedLocked()) {
            if (ITextFrameButton* left = handle(LeftPlace))
                left->show();
            if (ITextFrameButton* right = handle(RightPlace))
                right->show();
        }
        if (ITextFrameButton* top = handle(TopPlace))
            top->hide();
        if (ITextFrameButton* bottom = handle(BottomPlace))
            bottom->hide();
    } else {
        m_copyButton->hide();
        if (ITextFrameButton* left = handle(LeftPlace))
            left->hide();
        if (ITextFrameButton* right = handle(RightPlace))
            right->hide();
    }
    // Hidden buttons take no room in the layout, so the menu is fitted again after the buttons
    // have been switched.
    m_toolMenu->resize(m_toolMenu->sizeHint());
}

QPoint ICommonTextElementFrame::viewPoint(const QPointF& itemPoint) const
{
    // Adds the frame's position only; the view's own rotation and zoom come in through
    // mapFromScene. Callers must have checked m_board.
    return m_board->mapFromScene(pos() + itemPoint);
}

void ICommonTextElementFrame::placeToolMenu()
{
    if (!m_board || !m_toolMenu)
        return;
    const int mw = m_toolMenu->sizeHint().width();
    const QSizeF size = frameSize();
    const qreal w = size.width();
    const qreal h = size.height();
    QPointF at;
    // The point wanted is the menu's upper left corner as seen on screen, given in frame
    // coordinates. The edge that shows at the bottom changes with the angle: bottom, right, top,
    // left for 0, 90, 180, 270.
    switch (m_board->rotationAngle()) {
    case 0:
        // With w 200 and mw 104 this gives x = (200 + 24 - 104) / 2 = 60, which centres the menu
        // around 112.
        at = QPointF(int((w + 24 - mw) / 2), int(bottomLeftHandleRect().bottom()));
        break;
    case 90:
        at = QPointF(int(topRightHandleRect().right()), int((mw + h + 24) / 2));
        break;
    case 180:
        // Upside down, the left end on screen is the larger x, so half the menu width is added: w
        // 200 and mw 104 give 164, as far from 112 as the 60 of the upright board.
        at = QPointF(int((mw + w + 24) / 2), int(topLeftHandleRect().top()));
        break;
    case 270:
        at = QPointF(int(topLeftHandleRect().left()), int((h + 24 - mw) / 2));
        break;
    default:
        // At an angle in between, the menu stays at the last place worked out, which is the view's
        // origin if there was none yet.
        m_toolMenu->move(m_menuPos);
        return;
    }
    m_menuPos = viewPoint(at);
    m_toolMenu->move(m_menuPos);
}

void ICommonTextElementFrame::placeFormatBar()
{
    if (!m_board || !m_formatBar)
        return;
    m_formatBar->showColorPalette(false);
    QPointF corner;
    // Picks the frame corner that shows at the lower left on screen: at 90 degrees the frame's
    // right side is down and its bottom side is left, hence the bottom right corner.
    switch (m_board->rotationAngle()) {
    case 0:
        corner = bottomLeftHandleRect().bottomLeft();
        break;
    case 90:
        corner = bottomRightHandleRect().bottomRight();
        break;
    case 180:
        corner = topRightHandleRect().topRight();
        break;
    case 270:
        corner = topLeftHandleRect().topLeft();
        break;
    default:
        m_formatBar->move(m_formatBarPos);
        return;
    }
    // Placed at its final size (adjustSize polishes first): styled and laid out as it shows.
    m_formatBar->adjustSize();
    // The gap is added after mapping to the view, so it points down the screen at every rotation
    // and does not grow with the zoom.
    m_formatBarPos = keptOnBoard(viewPoint(corner) + QPoint(0, kFormatBarDrop));
    m_formatBar->move(m_formatBarPos);
}

QPoint ICommonTextElementFrame::keptOnBoard(const QPoint& below) const
{
    const QSize bar = m_formatBar->size();
    // The board that shows between the bars, not the part of the view under them.
    const QRect board = m_board->openArea();
    const QRectF handles = topLeftHandleRect() | topRightHandleRect() | bottomLeftHandleRect()
                         | bottomRightHandleRect();
    // The handles are mapped as a polygon and boxed again, so left, right and top mean screen
    // directions even on a turned board.
    const QRect frame = m_board->mapFromScene(mapToScene(handles)).boundingRect();
    // QRect::right() is the last pixel inside, hence the + 1. On a board from 0 to 799 a bar 300
    // wide starts at 500 at most, so a wish for 650 becomes 500. A bar wider than the board starts
    // at its left edge.
    const int x = qBound(board.left(), below.x(), board.right() + 1 - bar.width());
    // Below the frame, else above it.
    if (below.y() + bar.height() <= board.bottom() + 1)
        return QPoint(x, qMax(board.top(), below.y()));
    // With the frame's top at 100 and a bar 60 high, the bar starts at 30, which is taken only if
    // the board starts no lower than that.
    const int above = frame.top() - kFormatBarDrop - bar.height();
    if (above >= board.top())
        return QPoint(x, above);

    // The text fills the board's height: beside the frame at the height of the line being typed,
    // else at the top or the bottom of the board, whichever is farther from that line.
    QRect line = frame;
    // The whole frame stands in for the line when the item is no ITextElement or has no cursor
    // line.
    if (const ITextElement* element = dynamic_cast<const ITextElement*>(textItem())) {
        const QRectF cursorLine = element->cursorLineRect();
        if (!cursorLine.isEmpty())
            line = m_board->mapFromScene(element->mapToScene(cursorLine)).boundingRect();
    }
    const int lowest = board.bottom() + 1 - bar.height();
    // Centres the bar on the line but keeps it on the board: on a board from 0 to 599 a bar 60
    // high starts at 540 at most, so a line centred at 590 gives 540, not 560. The qMax keeps the
    // upper limit from falling above the board's top when the bar is higher than the board.
    const int y = qBound(board.top(), line.center().y() - bar.height() / 2, qMax(board.top(), lowest));
    // The right side is tried first, then the left; each is used only if the whole bar fits there.
    if (frame.right() + kFormatBarDrop + bar.width() <= board.right() + 1)
        return QPoint(frame.right() + kFormatBarDrop, y);
    if (frame.left() - kFormatBarDrop - bar.width() >= board.left())
        return QPoint(frame.left() - kFormatBarDrop - bar.width(), y);
    const bool lineInLowerHalf = line.center().y() > board.center().y();
    const QPoint place(x, lineInLowerHalf ? board.top() : qMax(board.top(), lowest));
    // A line across the board's height (a note that a view turned since it was made shows
    // sideways): beside that line.
    if (QRect(place, bar).intersects(line)) {
        // Only x changes here, right of the line before left of it, so the bar keeps the height
        // chosen above.
        for (const int besideX : {line.right() + 1 + kFormatBarDrop, line.left() - kFormatBarDrop - bar.width()}) {
            if (besideX >= board.left() && besideX + bar.width() <= board.right() + 1)
                return QPoint(besideX, place.y());
        }
    }
    // Reached when the bar does not touch the line, or when neither side of the line has room for
    // it.
    return place;
}

bool ICommonTextElementFrame::isAttachedLocked() const
{
    // An item that is no element, or no item, counts as not locked.
    IElement* element = IElement::fromItem(textItem());
    return element && element->isLocked();
}

// ---------------------------------------------------------------------------------------------
// Overrides

void ICommonTextElementFrame::updateFrame()
{
    // The base class goes first because the bar is placed from the handle rectangles. The menu is
    // not moved here; it is placed after a transform, a selection or an unlock.
    ITextElementFrame::updateFrame();
    placeFormatBar();
}

// Empty on purpose: the handles are buttons that carry their own pictures, set in the constructor.
void ICommonTextElementFrame::paintHandles(QPainter*)
{
}

void ICommonTextElementFrame::setFrameVisible(bool visible)
{
    // Also runs when hiding, so the widgets exist after the first call of either kind, provided
    // there is a board.
    makeWidgets();
    qreal p = 1.0;
    qreal m11 = 1.0;
    qreal m22 = 1.0;
    if (m_board) {
        if (ISlide* page = m_board->currentSlide()) {
            p = page->scale();
            m11 = page->pageMatrix().m11();
            m22 = page->pageMatrix().m22();
        }
    }
    // The buttons get the inverse of the page's scale so that they keep their size: page scale 2
    // and m11 1.5 give 1/3 across. A zero factor has no inverse, and the buttons then keep their
    // former transform.
    if (p * m11 != 0 && p * m22 != 0) {
        const QTransform keepSize = QTransform::fromScale(1 / (p * m11), 1 / (p * m22));
        for (int place = 0; place < PlaceCount; ++place) {
            if (ITextFrameButton* button = handle(HandlePlace(place))) {
                button->resetTransform();
                button->setTransform(keepSize);
            }
        }
    }
    ITextElementFrame::setFrameVisible(visible);
    // Showing the frame does not open the menu; that is left to the selection, transform and
    // unlock paths.
    if (!visible && m_toolMenu)
        m_toolMenu->hide();
}

QRectF ICommonTextElementFrame::lockHandleRect() const
{
    const qreal side = 36 * g_scale;
    // The square starts at the middle of the bottom handle, not at its lower edge. At scale 1.5 it
    // is 54 wide and reaches 27 to each side of that centre.
    const QPointF c = bottomHandleRect().center();
    return QRectF(c.x() - side / 2, c.y(), side, side);
}

void ICommonTextElementFrame::leaveTextEditor()
{
    ITextElementFrame::leaveTextEditor();
    // The flag is only read here; onLeaveTextEditor clears it.
    if (m_formatBarShown && m_formatBar)
        m_formatBar->setToolBarVisible(false);
}

void ICommonTextElementFrame::lockItems()
{
    ITextElementFrame::lockItems();
    if (m_toolMenu)
        m_toolMenu->hide();
}

void ICommonTextElementFrame::unlockItems()
{
    // The unlock has to come first, since updateToolMenu asks the element whether it is locked
    // before it shows the width handles.
    ITextElementFrame::unlockItems();
    if (!m_toolMenu)
        return;
    // During an edit the format bar takes the menu's place, so the menu is neither placed nor
    // shown.
    if (!m_formatBarShown)
        placeToolMenu();
    updateToolMenu();
    // A hidden frame shows no menu.
    if (m_menuEnabled && isVisible() && !m_formatBarShown)
        m_toolMenu->show();
}

// ---------------------------------------------------------------------------------------------
// Slots

void ICommonTextElementFrame::onTransformBeforeChanged()
{
    // The menu would stay behind while the frame moves; onTransformAfterChanged places it anew and
    // shows it.
    if (m_toolMenu)
        m_toolMenu->hide();
}

void ICommonTextElementFrame::onTransformChanging()
{
}

void ICommonTextElementFrame::onTransformAfterChanged(QSet<QGraphicsItem*>)
{
    if (!m_toolMenu)
        return;
    update();
    placeToolMenu();
    updateToolMenu();
    // The same three conditions hold the menu back elsewhere: a locked element, a running edit, or
    // a menu switched off through setCustomMenuVisible.
    if (!isAttachedLocked() && !m_formatBarShown && m_menuEnabled)
        m_toolMenu->show();
}

void ICommonTextElementFrame::onDelete()
{
    QGraphicsItem* item = textItem();
    if (!item || !m_board)
        return;
    ISlide* page = m_board->currentSlide();
    if (!page)
        return;
    if (IElement* element = IElement::fromItem(item)) {
        // An element goes through the page's own removal; a plain item, which has no element side,
        // is reported and taken out directly.
        page->removeElement(element, false);
    } else {
        qCritical() << "remove non-ielement item from scene...";
        page->removeItem(item);
    }
    setFrameVisible(false);
    if (m_toolMenu)
        m_toolMenu->hide();
}

void ICommonTextElementFrame::onLock()
{
    lockItems();
}

void ICommonTextElementFrame::onClone()
{
    QGraphicsItem* item = textItem();
    if (!item || !m_board)
        return;
    IElement* source = IElement::fromItem(item);
    if (!source)
        return;
    // A class may return null for an element it cannot copy, and then nothing changes.
    IElement* copy = source->clone();
    if (!copy)
        return;
    QGraphicsItem* copyItem = IElement::toItem(copy);
    // The offset is in item coordinates, so on a turned board the copy does not appear to the
    // lower right on screen.
    copyItem->setPos(item->pos() + QPointF(15, 15));
    if (ISlide* page = m_board->currentSlide())
        page->addElement(copy, false);
    // The frame moves on to the copy, so Copy pressed again starts from there: x 100, then 115,
    // then 130.
    m_board->attachItemToFrame(copyItem, true);
}

void ICommonTextElementFrame::onMenu()
{
    // sender() is null when the slot is called directly and not through a signal.
    auto* anchor = qobject_cast<QWidget*>(sender());
    if (!anchor)
        return;
    if (!m_popupMenu)
        m_popupMenu = std::make_unique<QMenu>();
    // popup() returns at once while the menu is still open, so the menu has to be a member and not
    // a local object.
    m_popupMenu->popup(anchor->mapToGlobal(QPoint(anchor->width() + 6, anchor->height())));
}

void ICommonTextElementFrame::onEnterTextEditor()
{
    // The view may have changed since the note was last edited.
    if (m_board)
        m_board->keepEditedTextInView();
    // Set after the view has been brought into position and before the bar is placed, as the bar's
    // place is mapped through the view. From here on the flag keeps the other slots from opening
    // the menu.
    m_formatBarShown = true;
    if (m_formatBar) {
        placeFormatBar();
        m_formatBar->setTextItem(textItem());
        m_formatBar->setToolBarVisible(true);
        m_formatBar->raise();
    }
    if (m_toolMenu)
        m_toolMenu->hide();
    emit sgModeChanged(KT_IBOARD_ENUM::ModeSelector);
}

void ICommonTextElementFrame::onLeaveTextEditor()
{
    // The menu is not brought back here; it waits for the next selection, transform or unlock.
    if (m_formatBar)
        m_formatBar->setToolBarVisible(false);
    m_formatBarShown = false;
    if (m_toolMenu)
        m_toolMenu->hide();
}

void ICommonTextElementFrame::onSelectionChanged(bool bSelected)
{
    if (!m_toolMenu)
        return;
    // Selecting during an edit changes nothing, but losing the selection still hides the menu
    // below.
    if (bSelected && m_formatBarShown)
        return;
    if (!bSelected || isAttachedLocked()) {
        m_toolMenu->hide();
        return;
    }
    placeToolMenu();
    updateToolMenu();
    if (m_menuEnabled) {
        m_toolMenu->show();
        // The menu shares its parent with the board's other child widgets and could be covered by
        // them.
        m_toolMenu->raise();
    }
}

void ICommonTextElementFrame::onItemPropertyChanged(IElement* elem01, IElement* elem02)
{
    // Both pointers are passed on as they come, without a null test.
    emit sgItemPropertyChanged(elem01);
    emit sgItemPropertyChanged(elem02);
}

void ICommonTextElementFrame::onEndTextEditState()
{
    // Only a text element changes the board's mode; the frame itself is closed for whatever item
    // it holds.
    if (auto* element = dynamic_cast<ITextElement*>(textItem())) {
        element->setEndEditOnFocusOut(true);
        if (m_board)
            m_board->setMode(KT_IBOARD_ENUM::ModeSelector);
    }
    leaveTextEditor();
    setFrameVisible(false);
    setItemsGrouped(false);
}

void ICommonTextElementFrame::setCustomMenuVisible(bool bVisible)
{
    // Only stores the choice: an open menu stays open until something hides it, and a hidden one
    // waits for the next occasion to show.
    m_menuEnabled = bVisible;
}

void ICommonTextElementFrame::showCustomMenuWidget()
{
    // Shows the menu at its last place, without placing it again or asking whether the element is
    // locked or being edited.
    if (m_toolMenu && m_menuEnabled)
        m_toolMenu->show();
}
