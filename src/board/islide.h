#ifndef ISLIDE_H
#define ISLIDE_H

#include <QGraphicsScene>
#include <QList>
#include <QMatrix>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include "board/item/ielement.h"

class IBoard;
class ISceneElementFrame;

// One board page: the scene that holds the elements, in order of addition, and the page's text
// frame.
//
// Ownership: the page owns every element on it, and it keeps owning an element that it takes out
// (removeElement, removeElements, the clears). Taken-out elements wait off the scene until the
// event loop runs again (or until disposeRemovedElements or the page's destruction) and are then
// destroyed, so a caller may still use an element, or the set that a clear returns, for the rest
// of the current call. To keep an element, add it to a page again before that; an element that is
// on a scene or inside another item by then is left alone. Code that keeps a pointer to an element
// across events holds it as an IElementGuard, which turns null when the element is destroyed.
// Deleting a taken-out element directly is harmless: the page notices it through its guard.
// An element that the element frame holds in its group leaves the group and the frame as it is
// taken out, so that nothing points at it when it is destroyed.
class ISlide : public QGraphicsScene
{
    Q_OBJECT
public:
    // Makes the page's text frame for a board (null when the page has no board view).
    using TextFrameFactory = std::function<ISceneElementFrame*(IBoard* board)>;

    explicit ISlide(QObject* parent = nullptr);
    ~ISlide() override;

    // Puts the element on the page 0.01 above the stacking value that it brings with it.
    void addElement(IElement* element, bool silent = false);
    // Takes the element off the page unless it is locked.
    void removeElement(IElement* element, bool silent = false);
    void addElements(const QList<IElement*>& elements, bool silent = false);
    void removeElements(const QList<IElement*>& elements, bool silent = false);

    // Take every unlocked element off the page (the restricted ones only ink strokes, figures and
    // paths, or only paths and texts) and return their items.
    virtual QSet<QGraphicsItem*> clearElements();
    virtual QSet<QGraphicsItem*> clearGraphicElements();
    virtual QSet<QGraphicsItem*> clearPathAndTextElements();

    // The page's text frame, made on first use once a view shows the page.
    ISceneElementFrame* textFrame();
    // The text frame if it has been made, without making one.
    ISceneElementFrame* madeTextFrame() const { return m_textFrame; }
    void setTextFrame(ISceneElementFrame* frame);
    // The maker of the pages' text frames; by default the text frame for a page shown by a board.
    static void setTextFrameFactory(const TextFrameFactory& factory);
    static TextFrameFactory textFrameFactory();

    void notifyElementsErasered(const QList<IElement*>& elements);
    bool containsElement(IElement* element) const;
    bool hasSelection() const;
    void clearSelection();
    bool isItemExcluded(QGraphicsItem* item) const;

    QString id() const { return m_id; }
    const QList<IElement*>& elements() const { return m_elements; }
    qreal scale() const { return m_scale; }
    QMatrix pageMatrix() const { return m_pageMatrix; }
    qreal pageWidth() const { return m_pageWidth; }
    qreal pageHeight() const { return m_pageHeight; }
    // The stacking value given to the last added element, or after a removal the largest whole
    // stacking value left (-9000000 on an empty page); none before the first change.
    std::optional<qreal> topZ() const { return m_topZ; }
    QSet<QGraphicsItem*> lastRemoved() const { return m_lastRemoved; }

    // Destroys the taken-out elements that are on no scene and in no other item.
    void disposeRemovedElements();
    int pendingDisposalCount() const { return m_disposal.size(); }

signals:
    void sgSlideChangedEvent();
    void sgElementsAddedEvent(QString slideId, QList<IElement*> elements);
    void sgElementsRemovedEvent(QString slideId, QList<IElement*> elements);
    void sgElementsChangedEvent();
    void sgElementGroupedEvent();
    void sgElementUngroupedEvent();
    void sgElementsEraseredEvent(QString slideId, QList<IElement*> elements);
    void sgRawBackgroundRectChanged(ISlide* pSlide, QRectF rect);

private:
    void placeElement(IElement* element);
    // Takes one element off; false when it was locked or not on the page.
    bool detachElement(IElement* element);
    void updateTopZAfterRemoval();
    QSet<QGraphicsItem*> clearOfTypes(const QList<int>& types);
    void scheduleDisposal();

    qreal m_scale = 1.0;
    qreal m_pageWidth = 0;
    qreal m_pageHeight = 0;
    QString m_id;
    std::optional<qreal> m_topZ;
    QMatrix m_pageMatrix;
    QList<IElement*> m_elements;
    QList<IElement*> m_selection;
    QSet<QGraphicsItem*> m_lastRemoved;
    ISceneElementFrame* m_textFrame = nullptr;

    QList<IElementGuard> m_disposal;
    bool m_disposalScheduled = false;
};

#endif // ISLIDE_H
