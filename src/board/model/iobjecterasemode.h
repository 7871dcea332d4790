#ifndef IOBJECTERASEMODE_H
#define IOBJECTERASEMODE_H

// The object eraser: removes whole elements. A tap takes the elements under the pointer; a drag
// draws a red dotted trail, and at the release the trail is closed into an area and every element
// it touches is taken. A segment of an ink stroke stands for its stroke; locked elements and
// text items of type 65548 stay.

#include <QList>
#include <QPointF>
#include <QPointer>

#include "board/model/imode.h"

class QGraphicsItem;
class QGraphicsPathItem;
class QPainterPath;
class ISlide;

// Ownership: the mode owns the trail path and the trail item; the item sits on the page while it
// is shown, and the mode removes and deletes it at the release, on deactivation and when it is
// destroyed (a page destroyed first takes the item with it). Erased elements stay the page's.
// GUI thread only.
class IObjectEraseMode : public IMode
{
public:
    explicit IObjectEraseMode(QGraphicsView* view);
    ~IObjectEraseMode();

    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    // Sets the eraser cursor.
    void activate() override;
    // A drag under way ends without erasing; its trail is dropped.
    void deactivate() override;

    // A new trail path and a hidden red dotted item for it, 3.5 pixels wide on the screen, on
    // the current page.
    void createTrail();
    void dropTrail();

    bool isPressed() const { return m_pressed; }
    QPointF pressPoint() const { return m_pressPoint; }
    QPointF lastPoint() const { return m_lastPoint; }
    // The trail's item; null when there is none.
    QGraphicsPathItem* trail() const;

    // The elements that the release at scene point s takes: the items under s for a tap, else
    // those that touch the closed trail; unlocked elements other than 65548, a segment's stroke
    // for a segment, each once, topmost first.
    QList<QGraphicsItem*> candidatesAt(const QPointF& s, bool tap);

private:
    QPointF scenePoint(IDeviceInput* input) const;
    // Hides a frame that holds the element and lets go of it, then the page takes it out.
    void eraseElement(ISlide* page, QGraphicsItem* item);

    QPointF m_pressPoint;
    QPointF m_lastPoint;
    bool m_pressed = false;
    QGraphicsPathItem* m_trail = nullptr;
    QPainterPath* m_trailPath = nullptr;
    // The page that holds the trail item; a page destroyed first has deleted it.
    QPointer<ISlide> m_trailPage;
    bool m_trailOnPage = false;
};

#endif // IOBJECTERASEMODE_H
