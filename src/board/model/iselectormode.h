#ifndef ISELECTORMODE_H
#define ISELECTORMODE_H

// The item selector: a press picks the element under the pointer (a whole ink stroke for one of
// its segments) and hands the drag to the board's element frame, or to the page's text frame for
// text; the release shows that frame around the element, selected. A press on empty board hides
// both frames and ends a text edit; a press with Ctrl picks nothing.

#include <QList>
#include <QPointF>

#include "board/item/ielement.h"
#include "board/model/imode.h"

class QGraphicsItem;
class QRubberBand;
class IAbstractFrame;
class IBoard;
class ISceneElementFrame;

// Owns nothing: the frames belong to the board and the page, the picked element to its page,
// which may take it out during a drag (the drag then stops). GUI thread only.
class ISelectorMode : public IMode
{
public:
    explicit ISelectorMode(QGraphicsView* view);
    virtual ~ISelectorMode();

    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    QCursor cursor() const override;
    void activate() override;
    // Hides both frames (and ends a text edit); a drag under way is dropped.
    void deactivate() override;
    virtual bool isSelector() const { return true; }

    // Item tests.
    // The stroke of an ink segment; any other item (and a segment outside a stroke) itself.
    static QGraphicsItem* strokeOfSegment(QGraphicsItem* item);
    // Climbs through stroke parents; a group ancestor (65550) answers for its members.
    static QGraphicsItem* topElementAncestor(QGraphicsItem* item);
    // An element that goes to the element frame (not text, not excluded by the board).
    bool isMovableElement(QGraphicsItem* item) const;
    // Whether the list is exactly one text item; also remembers the answer (pickedText).
    bool isSingleTextItem(const QList<QGraphicsItem*>& items);
    // The item's topmost ancestor when that is a group (65550), else the item itself; the walk
    // goes to the debug log.
    static QGraphicsItem* findAncestorElement(QGraphicsItem* item);

    // Selects the element under the input's point (the stroke of a segment, the group of a
    // member), which becomes the current item. True when no element is there to select (empty
    // board, the picture, a frame's own item), false when one was selected or the board leaves
    // the item out.
    bool selectAt(IDeviceInput* input);

    // The element picked by the last press; null when none, or once it is destroyed.
    QGraphicsItem* currentItem() const { return m_current.item(); }
    bool isPressed() const { return m_pressed; }
    bool isForwarding() const { return m_forwarding; }
    bool isControlHeld() const { return m_controlHeld; }
    bool isTextFrameGrabbed() const { return m_textFrameGrabbed; }
    int pickedText() const { return m_pickedText; }
    QPointF pressPoint() const { return m_pressPoint; }

    // Area selection: the band is never made, so both change nothing.
    void updateRubberBand(const QPointF& q);
    void showRubberBand(bool show);

private:
    IBoard* board() const;
    // A viewport point, rounded, in the coordinates of the frame's widget (the point itself for a
    // frame without one).
    QPointF frameLocal(IAbstractFrame* frame, const QPointF& viewPos) const;
    // Ends the frame's part of a drag whose element went away.
    void dropLostDrag(IDeviceInput* input);

    QPointF m_pressPoint;
    QRubberBand* m_rubberBand = nullptr;
    // Held as a guard: the page may destroy the element between press and release.
    IElementGuard m_current;
    bool m_pressed = false;
    bool m_controlHeld = false;
    bool m_forwarding = false;
    bool m_textFrameGrabbed = false;
    int m_pickedText = 0;
    // The drag went to the element frame (else to the text frame).
    bool m_elementFrameDrag = false;
};

#endif // ISELECTORMODE_H
