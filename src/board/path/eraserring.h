#ifndef ERASERRING_H
#define ERASERRING_H

// The erasers' circle on the board's page: made when first shown, centred on the pointer,
// removed and deleted when hidden. The page may destroy it too; the ring then forgets it.
#include <QPointF>
#include <memory>

class QGraphicsEllipseItem;
class QGraphicsScene;

class EraserRing
{
public:
    explicit EraserRing(qreal z);
    ~EraserRing();
    EraserRing(const EraserRing&) = delete;
    EraserRing& operator=(const EraserRing&) = delete;

    // The circle; null when there is none.
    QGraphicsEllipseItem* item() const { return *m_anchor; }
    // Shows the circle on the page (made there, or moved there from another page); hidden, it is
    // removed and deleted.
    void show(bool show, QGraphicsScene* page);
    // Centres the circle on p with the diameter in scene units.
    void moveTo(const QPointF& p, qreal diameter, bool show);

private:
    // Turns null when the circle is destroyed, by the ring or by its page.
    std::shared_ptr<QGraphicsEllipseItem*> m_anchor;
    qreal m_z;
};

#endif // ERASERRING_H
