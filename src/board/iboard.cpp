// The annotation board: construction and start state, the tools, the element and text frames and
// the item tests. Pages, view transform, rendering and input are in the other iboard*.cpp files.

#include "board/iboard.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>

#include "board/boardstrokelayer.h"
#include "board/item/iabstractframe.h"
#include "board/model/iboardstate.h"
#include "board/item/ielement.h"
#include "board/model/imodebase.h"
#include "board/model/imodemanager.h"
#include "board/islide.h"
#include "customui/itimemsgbox.h"

namespace {

// In kilobytes, the unit of QPixmapCache: 131072 KB, that is 128 MB.
const int kPixmapCacheKb = 128 * 1024;

// One factory for all boards. As a local static it is made on first use, so it can be set at any
// time, even during static initialisation.
IBoard::ElementFrameFactory& elementFrameFactory()
{
    static IBoard::ElementFrameFactory factory;
    return factory;
}

} // namespace

// Kept as UTF-8 bytes so that what() can return a pointer that stays valid as long as the
// exception; text() converts back.
IBoardException::IBoardException(const QString& text)
    : m_text(text.toUtf8())
{
}

IBoard::IBoard(QWidget* parent)
    : IBoard(nullptr, parent)
{
}

// init() is called from the constructor, so an override in a derived class is not reached here;
// such a class has to call its own.
IBoard::IBoard(void* context, QWidget* parent)
    : QGraphicsView(parent)
    , m_context(context)
    , m_strokeLayer(std::make_unique<BoardStrokeLayer>())
{
    // Without a primary screen the display size stays at its invalid default until setDisplaySize
    // is called.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_displaySize = screen->geometry().size();
    init();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFrameStyle(0);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                   | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The board paints its background itself, around the camera picture only: a kept background
    // or the viewport's own fill would be copied under the whole picture at every frame.
    setCacheMode(QGraphicsView::CacheNone);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // With Qt's default anchor the view would scroll by itself at each change of the transform, on
    // top of the board's own positioning.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    // Makes QGraphicsView paint through the virtual drawItems. Without this flag the board's
    // override would not be called, and the stroke layer would have no part in the painting.
    setOptimizationFlag(QGraphicsView::IndirectPainting, true);
    setInteractive(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // Moves without a button tell the board when a release went to another window.
    viewport()->setMouseTracking(true);
    for (Qt::GestureType gesture : {Qt::PanGesture, Qt::PinchGesture, Qt::SwipeGesture,
                                    Qt::TapGesture, Qt::TapAndHoldGesture})
        grabGesture(gesture);
    unsetCursor();
    // Path elements keep their painting in the pixmap cache; a full board must fit in it, or
    // every camera frame would paint every stroke anew.
    if (QPixmapCache::cacheLimit() < kPixmapCacheKb)
        QPixmapCache::setCacheLimit(kPixmapCacheKb);
    // Lets eventFilter see the parent's resizes, on which the open area depends.
    if (parent)
        parent->installEventFilter(this);
}

// The pages that are the board's children are destroyed later, by the base class destructor. Their
// connections go first, so that no page's end reaches a board whose own members are already gone.
// The stroke layer is freed by its unique_ptr.
IBoard::~IBoard()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_watchedSlides))
        disconnect(connection);
    m_watchedSlides.clear();
    delete m_modeManager;
    m_modeManager = nullptr;
    delete m_boardState;
    m_boardState = nullptr;
}

// May be called again: the page list is emptied without deleting the pages, and the state, the
// mode manager and the toast are replaced. Pointers to the old ones that a caller kept are then
// invalid.
void IBoard::init()
{
    m_slides.clear();
    m_currentSlide = nullptr;
    delete m_modeManager;
    m_modeManager = nullptr;
    delete m_boardState;
    // The state is made and filled before the mode manager, whose constructor receives the board
    // and so finds boardState() ready.
    m_boardState = new IBoardState;
    applyStartState(m_boardState);
    m_modeManager = new IModeManager(this);

    delete m_toast;
    m_toast = new ITimeMsgBox(this);
    m_toast->setObjectName(QStringLiteral("boardZoomToast"));
    // A window of its own above the board (owned by it), so that it centres on the screen and
    // fades like the shared toast.
    m_toast->setWindowFlags(m_toast->windowFlags() | Qt::Tool);
}

// Works on any board state, not just this board's. The state must not be null.
void IBoard::applyStartState(IBoardState* state)
{
    state->setInkOpacity(255);
    state->setInkThickness(5);
    state->setInkColor(Qt::red);
    state->setPointEraserSize(QSizeF(100, 100));
    state->setFigureForeground(Qt::black);
    state->setFigureThickness(5);
    state->setFigureBackground(Qt::blue);
}

void IBoard::setContext(void* context)
{
    m_context = context;
}

// ---------------------------------------------------------------------------------------------
// Tools

void IBoard::setMode(KT_IBOARD_ENUM::ModeType type)
{
    // Both signals are sent even when the chosen tool is the current one already, so listeners
    // must cope with a change to the same tool.
    emit sgBeforeModeChanged();
    m_modeManager->setMode(type);
    emit sgAfterModeChanged();
}

void IBoard::setMode(IModeBase* mode)
{
    emit sgBeforeModeChanged();
    m_modeManager->setMode(mode);
    emit sgAfterModeChanged();
}

// For a change that listeners should not notice: neither of the two mode signals is sent.
void IBoard::setModeSilently(KT_IBOARD_ENUM::ModeType type)
{
    m_modeManager->setMode(type);
}

IModeBase* IBoard::currentMode() const
{
    return m_modeManager->currentMode();
}

KT_IBOARD_ENUM::ModeType IBoard::currentModeType() const
{
    return m_modeManager->currentType();
}

// Gives up a mouse grab of the board before the cursor changes.
void IBoard::setViewCursor(const QCursor& cursor)
{
    releaseMouse();
    setCursor(cursor);
}

void IBoard::setViewCursor(const QString& pixmapPath)
{
    // The grab is released even if the picture then fails to load; only the cursor stays as it
    // was.
    releaseMouse();
    const QPixmap pixmap(pixmapPath);
    if (pixmap.isNull())
        return;
    // A hot spot of -1, -1 means the centre of the picture: (16, 16) for one of 32 x 32 pixels.
    setCursor(QCursor(pixmap, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// Frames

void IBoard::setElementFrame(IAbstractFrame* frame)
{
    // The former frame is neither hidden nor deleted here; that is left to the caller. After a
    // null frame, the next elementFrame() asks the factory again.
    if (frame != m_elementFrame)
        m_elementFrame = frame;
}

IAbstractFrame* IBoard::elementFrame()
{
    // Calling an empty std::function would throw, hence the test of the factory. If the factory
    // returns null, the next call tries again.
    if (!m_elementFrame && elementFrameFactory()) {
        m_elementFrame = elementFrameFactory()(this);
        if (m_elementFrame)
            m_elementFrame->setFrameVisible(false);
    }
    return m_elementFrame;
}

// Applies to boards that have no element frame yet; a frame already made stays in use.
void IBoard::setElementFrameFactory(const ElementFrameFactory& factory)
{
    elementFrameFactory() = factory;
}

ISceneElementFrame* IBoard::textFrame()
{
    return m_currentSlide ? m_currentSlide->textFrame() : nullptr;
}

void IBoard::attachItemToFrame(QGraphicsItem* item, bool selected)
{
    if (!item)
        return;
    const int type = item->type();
    // Qt's own text item counts as text too. Without a current page there is no text frame, and a
    // text item is then attached to nothing rather than to the element frame.
    const bool text = type == ElementItemType::TextKind65546 || type == ElementItemType::Text
        || type == ElementItemType::TextKind65548 || type == QGraphicsTextItem::Type;
    IAbstractFrame* frame = text ? textFrame() : elementFrame();
    if (frame)
        frame->showOnItems(QList<QGraphicsItem*>() << item, selected);
}

// Unlike attachItemToFrame, this does not look at the types: the list goes to the element frame
// even if it holds only text items.
void IBoard::attachItemsToFrame(const QList<QGraphicsItem*>& items, bool selected)
{
    if (items.isEmpty())
        return;
    if (IAbstractFrame* frame = elementFrame())
        frame->showOnItems(items, selected);
}

void IBoard::hideFrames()
{
    // elementFrame() may make the frame through the factory at this point, so hiding can create
    // one.
    if (IAbstractFrame* frame = elementFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
    }
    if (ISceneElementFrame* frame = textFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
        // Only the text frame has an editor to leave; it is also deselected.
        frame->leaveTextEditor();
        frame->setSelected(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Item tests

bool IBoard::isElementItem(QGraphicsItem* item)
{
    if (!item)
        return false;
    // Decides by the type number alone, without a cast. A new kind of element has to be added to
    // this list, or the callers will not treat it as one.
    switch (item->type()) {
    case ElementItemType::InkStroke:
    case ElementItemType::Figure:
    case ElementItemType::Reserved65541:
    case ElementItemType::Reserved65542:
    case ElementItemType::Reserved65543:
    case ElementItemType::Reserved65544:
    case ElementItemType::Reserved65545:
    case ElementItemType::TextKind65546:
    case ElementItemType::Text:
    case ElementItemType::TextKind65548:
    case ElementItemType::GroupAncestor:
    case ElementItemType::Path:
    case ElementItemType::Reserved65552:
        return true;
    default:
        return false;
    }
}

// A null element counts as not locked.
bool IBoard::isElementLocked(IElement* element)
{
    return element && element->isLocked();
}

bool IBoard::isItemExcluded(QGraphicsItem* item) const
{
    // Without an item or a current page nothing counts as excluded; otherwise the page decides.
    if (!item || !m_currentSlide)
        return false;
    return m_currentSlide->isItemExcluded(item);
}
