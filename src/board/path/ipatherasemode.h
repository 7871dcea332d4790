#ifndef IPATHERASEMODE_H
#define IPATHERASEMODE_H

#include <QObject>
#include <QPointF>

#include <memory>

#include "board/model/imode.h"
#include "board/path/eraserring.h"

class QGraphicsEllipseItem;

// The area eraser: while the pointer is down it sweeps a band of the eraser's size (view pixels,
// so the same on the screen at every zoom) along the pointer's path. Every path element that the
// band touches stops painting under it; an element of which nothing is left leaves the page and
// is destroyed (a locked one stays, wholly hidden). Text and other elements are not touched.
// A circle of the eraser's size follows the pointer while it is down.
class IPathEraseMode : public QObject, public IMode
{
    Q_OBJECT
public:
    explicit IPathEraseMode(QGraphicsView* view);
    ~IPathEraseMode();

    // A sweep under way ends, then the base's deactivation.
    void deactivate() override;
    // Sets the eraser cursor.
    void activate() override;
    // A press while a sweep is under way (its release was lost) starts a new sweep at the press
    // point rather than rubbing a band from where the last one stopped.
    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;

    // Erases a band of the size (view pixels) from the last point to the point.
    void eraseTo(const QPointF& point, const qreal& size);
    void beginErase(const QPointF& point);
    void continueErase(const QPointF& point);
    void endErase();
    void showCircle(bool show);
    void moveCircle(const QPointF& point, bool show, int size);

    bool isErasing() const { return m_erasing; }
    // The circle shown while the pointer is down; null otherwise.
    QGraphicsEllipseItem* circle() const;

private:
    QPointF scenePoint(IDeviceInput* input) const;
    qreal eraserSize();
    qreal viewScale() const;

    EraserRing m_circle;
    QPointF m_lastPoint;
    bool m_erasing = false;
};

#endif // IPATHERASEMODE_H
