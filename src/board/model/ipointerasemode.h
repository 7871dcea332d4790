#ifndef IPOINTERASEMODE_H
#define IPOINTERASEMODE_H

// The point eraser: rubs polygon ink away under a round eraser, segment by segment.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>

#include <memory>

#include "board/item/ielement.h"
#include "board/model/imode.h"
#include "board/path/eraserring.h"

class QGraphicsEllipseItem;

// While the pointer is down it sweeps a capsule of the point-eraser size (view pixels, so the
// same on the screen at every zoom) along the pointer's path. Every ink segment of an unlocked
// stroke under the sweep is taken out of its stroke: wholly covered, it is gone; otherwise the
// parts outside the sweep take its place in the stroke as cut pieces. Paths, text, figures,
// locked strokes and loose segments are not touched. A thin circle shows the eraser. At the
// release the page reports the strokes that were touched, each once, in first-touch order.
//
// Ownership: the segments taken out are the mode's until the end of the erase, when it deletes
// them (there is no undo). The circle belongs to the page while it is on one; the mode deletes it
// when it drops it.
class IPointEraseMode : public QObject, public IMode
{
    Q_OBJECT
public:
    explicit IPointEraseMode(QGraphicsView* view);
    ~IPointEraseMode();

    // An erase under way ends (reported and committed), then the base's deactivation.
    void deactivate() override;
    // Sets the eraser cursor.
    void activate() override;
    // A press during a press only shows the circle.
    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;

    void eraseStartAt(const QPointF& p);
    void eraseTo(const QPointF& p);
    // Sweeps from the last point to `to` with the size in view pixels.
    void eraseAlong(const QPointF& to, double size);
    // Reports the touched strokes, deletes the segments taken out and drops the circle.
    void commitErase();
    // Makes the circle when there is none; shows it, or hides, removes and deletes it.
    void showIndicator(bool show);
    // Centres the circle on p with the size in view pixels.
    void moveIndicator(const QPointF& p, bool show, int size);
    void revealIndicator() { showIndicator(true); }
    void setLastPoint(const QPointF& p) { m_lastPoint = p; }

    bool isPressed() const { return m_pressed; }
    // The circle; null when there is none.
    QGraphicsEllipseItem* indicator() const;
    // The strokes touched since the press that still exist.
    QList<IElement*> touchedStrokes() const;

private:
    QPointF scenePoint(IDeviceInput* input) const;
    double eraserSize();
    qreal viewScale() const;
    void touch(IElement* stroke);
    void deleteRemovedSegments();

    QList<IElementGuard> m_touched;
    QSet<QGraphicsItem*> m_added;
    QSet<QGraphicsItem*> m_removed;
    EraserRing m_indicator;
    QPointF m_lastPoint;
    bool m_pressed = false;
};

#endif // IPOINTERASEMODE_H
