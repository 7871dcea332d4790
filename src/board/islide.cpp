/*
 * Keeps a page's element list in step with the graphics scene and destroys taken-out elements
 * later. Additions pass through placeElement; removals pass through detachElement, which
 * recomputes m_topZ and queues a guard in m_disposal. A queued call then runs
 * disposeRemovedElements, which deletes whatever has not been put back into use. The public
 * methods wrap these steps and emit their signals once the lists are up to date. The text frame is
 * made on demand by a factory that the pages share.
 */
#include "board/islide.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUuid>

#include <cmath>

#include "board/item/iabstractframe.h"
#include "board/item/icommontextelementframe.h"
#include "board/item/ielementframe.h"
#include "board/iboard.h"

namespace {
// Until another maker is registered, a page shown by a board gets the board's text frame.
ISlide::TextFrameFactory& frameFactory()
{
    // A function-local static is built on the first call and then shared by the pages; handing out
    // a reference lets setTextFrameFactory replace it in place.
    static ISlide::TextFrameFactory factory = [](IBoard* board) -> ISceneElementFrame* {
        return board ? new ICommonTextElementFrame(false, board) : nullptr;
    };
    return factory;
}

// Only reported through topZ(): placeElement never builds on it, so the first element on an
// emptied page still gets its own value plus 0.01.
const qreal kEmptyPageTopZ = -9000000.0;
}

ISlide::ISlide(QObject* parent)
    : QGraphicsScene(parent)
{
    // A queued connection can carry this argument type only when it is registered under the name
    // that the signals use.
    qRegisterMetaType<QList<IElement*>>("QList<IElement*>");
    // Without a primary screen both sizes stay 0, and Qt treats a null scene rectangle as unset
    // and follows the items' bounds instead.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m_pageWidth = screen->geometry().width();
        m_pageHeight = screen->geometry().height();
    }
    setSceneRect(0, 0, m_pageWidth, m_pageHeight);
    m_id = QUuid::createUuid().toString();
    // QUuid writes its text in braces; without them the id is 36 characters long.
    m_id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
}

ISlide::~ISlide()
{
    // Destroy everything while the page is still whole: the taken-out elements first, then the
    // scene's items (the elements on the page and the text frame).
    disposeRemovedElements();
    // The lists and the frame pointer are emptied before clear() deletes the items they point to,
    // so code that runs during that destruction finds no dying pointers here. Locked elements go
    // too, since clear() does not ask.
    m_elements.clear();
    m_selection.clear();
    m_lastRemoved.clear();
    m_textFrame = nullptr;
    clear();
}

// Callers make sure that the element is not null and has an item, and pass one that is not listed
// yet, as append does not look for duplicates. An element with z 5 lands at 5.01 and m_topZ
// becomes 5.01, even when another element lies at 8. Taken out and added again, it rises to 5.02.
void ISlide::placeElement(IElement* element)
{
    const qreal z = element->z() + 0.01;
    m_topZ = z;
    QGraphicsItem* item = IElement::toItem(element);
    element->setZ(z);
    item->setZValue(z);
    element->setZ(z);
    m_elements.append(element);
    addItem(item);
    // Back on a page: no longer waiting for disposal.
    if (!m_disposal.isEmpty())
        m_disposal.removeAll(IElementGuard(element));
}

void ISlide::addElement(IElement* element, bool silent)
{
    if (!element || !IElement::toItem(element))
        return;
    placeElement(element);
    // silent holds back only the report of the added elements; the change signal goes out
    // regardless.
    if (!silent)
        emit sgElementsAddedEvent(m_id, QList<IElement*>() << element);
    emit sgSlideChangedEvent();
}

// Adds the batch under one pair of signals. Unusable entries are skipped, and m_topZ ends at the
// value of the last element placed, which need not be the highest.
void ISlide::addElements(const QList<IElement*>& elements, bool silent)
{
    QList<IElement*> added;
    for (IElement* element : elements) {
        if (!element || !IElement::toItem(element))
            continue;
        placeElement(element);
        added.append(element);
    }
    if (!silent)
        emit sgElementsAddedEvent(m_id, added);
    emit sgSlideChangedEvent();
}

bool ISlide::detachElement(IElement* element)
{
    // A refusal still recomputes m_topZ, so it can drop from 5.01 to 5 although nothing left the
    // page.
    if (element->isLocked()) {
        updateTopZAfterRemoval();
        return false;
    }
    QGraphicsItem* item = IElement::toItem(element);
    // An element that the element frame holds leaves the frame's group, and the frame, first.
    if (item && item->parentItem() && item->parentItem()->type() == FrameInternalItemGroup::Type)
        static_cast<FrameInternalItemGroup*>(item->parentItem())->releaseItem(item);
    // The list and the scene are checked separately, so an element that is in only one of them is
    // still taken out.
    const bool listed = m_elements.removeAll(element) > 0;
    const bool shown = item && item->scene() == this;
    if (shown)
        removeItem(item);
    updateTopZAfterRemoval();
    // An element that was in neither place is not this page's to destroy and must not reach the
    // disposal queue.
    if (!listed && !shown)
        return false;
    m_disposal.append(IElementGuard(element));
    scheduleDisposal();
    return true;
}

void ISlide::updateTopZAfterRemoval()
{
    if (m_elements.isEmpty()) {
        m_topZ = kEmptyPageTopZ;
        return;
    }
    // Starting from the first element instead of 0 keeps a page of negative values right: -3.5 and
    // -8.2 give -3, because trunc cuts toward zero. Values 5.01 and 7.99 give 7.
    qreal top = std::trunc(m_elements.first()->z());
    for (IElement* element : m_elements)
        top = qMax(top, std::trunc(element->z()));
    m_topZ = top;
}

// A locked element, or one that is not on the page, stays where it is and is not reported.
void ISlide::removeElement(IElement* element, bool silent)
{
    if (!element)
        return;
    if (!detachElement(element))
        return;
    if (!silent)
        emit sgElementsRemovedEvent(m_id, QList<IElement*>() << element);
    emit sgSlideChangedEvent();
}

// An element named twice is reported once: by the second time it is neither listed nor on the
// scene, so detachElement returns false. When nothing could be removed, no signal is sent.
void ISlide::removeElements(const QList<IElement*>& elements, bool silent)
{
    QList<IElement*> removed;
    for (IElement* element : elements) {
        if (element && detachElement(element))
            removed.append(element);
    }
    if (removed.isEmpty())
        return;
    if (!silent)
        emit sgElementsRemovedEvent(m_id, removed);
    emit sgSlideChangedEvent();
}

// An empty type list means no filter. Locked elements stay and are missing from the result. The
// returned set is a copy, and its item pointers hold only until disposal runs.
QSet<QGraphicsItem*> ISlide::clearOfTypes(const QList<int>& types)
{
    m_lastRemoved.clear();
    QList<IElement*> removed;
    // The loop walks a copy because detachElement shortens m_elements on the way.
    const QList<IElement*> elements = m_elements;
    for (IElement* element : elements) {
        QGraphicsItem* item = IElement::toItem(element);
        if (!types.isEmpty() && !types.contains(item->type()))
            continue;
        if (detachElement(element)) {
            m_lastRemoved.insert(item);
            removed.append(element);
        }
    }
    if (!removed.isEmpty())
        emit sgElementsRemovedEvent(m_id, removed);
    return m_lastRemoved;
}

QSet<QGraphicsItem*> ISlide::clearElements()
{
    return clearOfTypes({});
}

QSet<QGraphicsItem*> ISlide::clearGraphicElements()
{
    return clearOfTypes({ElementItemType::InkStroke, ElementItemType::Figure, ElementItemType::Path});
}

QSet<QGraphicsItem*> ISlide::clearPathAndTextElements()
{
    return clearOfTypes({ElementItemType::Path, ElementItemType::Text});
}

void ISlide::scheduleDisposal()
{
    // The flag folds many removals into one pass: a hundred elements taken out in one call queue a
    // single disposal.
    if (m_disposalScheduled)
        return;
    m_disposalScheduled = true;
    // With this as the context object, Qt drops the queued call if the page is destroyed first.
    QMetaObject::invokeMethod(this, [this] { disposeRemovedElements(); }, Qt::QueuedConnection);
}

void ISlide::disposeRemovedElements()
{
    // Resetting the flag and emptying the queue before the first delete lets a removal triggered
    // by a destructor queue itself for a new pass without disturbing this loop.
    m_disposalScheduled = false;
    const QList<IElementGuard> pending = m_disposal;
    m_disposal.clear();
    for (const IElementGuard& guard : pending) {
        IElement* element = guard.element();
        if (!element)
            continue; // already destroyed by someone else
        QGraphicsItem* item = guard.item();
        if (!item || item->scene() || item->parentItem() || m_elements.contains(element))
            continue; // back in use: its scene or its parent owns it now
        // Both containers may still name the element, so it is struck from them before its memory
        // goes.
        m_selection.removeAll(element);
        m_lastRemoved.remove(item);
        delete item;
    }
}

ISceneElementFrame* ISlide::textFrame()
{
    if (m_textFrame)
        return m_textFrame;
    // The board comes from the first view. With no view, an empty factory or a factory that
    // returns null, nothing is stored and the next call tries again.
    const QList<QGraphicsView*> shownBy = views();
    if (shownBy.isEmpty() || !frameFactory())
        return nullptr;
    ISceneElementFrame* frame = frameFactory()(qobject_cast<IBoard*>(shownBy.first()));
    if (!frame)
        return nullptr;
    // The pointer is stored before the item is added, so a nested call during addItem finds this
    // frame and does not make a second one.
    m_textFrame = frame;
    // The frame interface is not derived from QGraphicsItem, so a cross cast finds the item side;
    // the scene then owns it.
    if (QGraphicsItem* item = dynamic_cast<QGraphicsItem*>(frame))
        addItem(item);
    frame->setFrameVisible(false);
    return m_textFrame;
}

// Null is ignored, so this cannot be used to take the frame away.
void ISlide::setTextFrame(ISceneElementFrame* frame)
{
    if (!frame || frame == m_textFrame)
        return;
    m_textFrame = frame;
    if (QGraphicsItem* item = dynamic_cast<QGraphicsItem*>(frame))
        addItem(item);
    frame->setFrameVisible(false);
}

// Pages that already have a frame keep it. An empty function stops further frames from being made.
void ISlide::setTextFrameFactory(const TextFrameFactory& factory)
{
    frameFactory() = factory;
}

// Returns a copy, which a caller can hand back to setTextFrameFactory later to restore this maker.
ISlide::TextFrameFactory ISlide::textFrameFactory()
{
    return frameFactory();
}

void ISlide::notifyElementsErasered(const QList<IElement*>& elements)
{
    emit sgElementsEraseredEvent(m_id, elements);
}

bool ISlide::containsElement(IElement* element) const
{
    return m_elements.contains(element);
}

// Asks the items themselves, since an entry in m_selection may have been deselected through Qt
// meanwhile. Selected items outside the list are not seen.
bool ISlide::hasSelection() const
{
    for (IElement* element : m_selection) {
        QGraphicsItem* item = IElement::toItem(element);
        if (item && item->isSelected())
            return true;
    }
    return false;
}

void ISlide::clearSelection()
{
    for (IElement* element : qAsConst(m_selection)) {
        if (QGraphicsItem* item = IElement::toItem(element))
            item->setSelected(false);
    }
    m_selection.clear();
}

bool ISlide::isItemExcluded(QGraphicsItem*) const
{
    return false;
}
