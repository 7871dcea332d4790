#ifndef IPENCILMODE_H
#define IPENCILMODE_H

// The polygon ink pencil: capsule segments laid into the page while the pointer is down, one ink
// stroke on the page at release.

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>

#include "board/item/ielement.h"
#include "board/model/iinkbasemode.h"

class IInkProxy;
class IPolygonInkElement;

// Lays a capsule segment from each pointer position to the next, straight into the current
// page, and at release gathers the stroke's segments into one IInkElement that it adds to the
// page. One stroke per device id. Translucent ink gives up, segment by segment, what it shares
// with the stroke's earlier segments, so overlaps do not darken.
//
// Ownership: the mode owns its stroke records; the segments of a stroke in progress belong to
// the page they were laid on (the mode only points at them, through guards) and go to the new
// stroke at release. A press while the device still has a stroke (its release was lost) and a
// deactivation in the middle of a stroke finish that stroke first, so no segment is left loose.
class IPencilMode : public IInkBaseMode
{
public:
    explicit IPencilMode(QGraphicsView* view);
    ~IPencilMode();

    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    // Sets the pencil cursor tinted with the ink colour.
    void activate() override;
    // Strokes under way are finished (kept on the page), then the base's deactivation.
    void deactivate() override;

    // The stroke of the device starts again at p (its segment list is emptied).
    virtual void beginStroke(const QPointF& p, int device);
    // A segment from the stroke's last point to `to`. A preview segment replaces the segments
    // shown since the last preview, and the next segment starts from the same point again.
    virtual void addStrokeSegment(const QPointF& to, double width, const QColor& colour, bool preview,
                                  int device);

    bool hasStroke(int device) const { return m_strokes.contains(device); }
    // The segments of the device's stroke in progress, in drawing order.
    QList<IPolygonInkElement*> strokeSegments(int device) const;
    // The colour the cursor was last tinted with (invalid before the first segment).
    QColor cursorColor() const { return m_cursorColor; }

private:
    struct PencilStroke;

    QPointF scenePoint(IDeviceInput* input) const;
    // The ink width in scene units (the ink thickness at the current zoom) and the ink colour.
    qreal inkWidth();
    QColor inkColour();
    // Turns the device's segments into one stroke on the page and drops the record.
    void finishStroke(int device);

    QMap<int, PencilStroke*> m_strokes;
    QList<int> m_devices;
    QColor m_cursorColor;
};

#endif // IPENCILMODE_H
