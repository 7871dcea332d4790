// The erasers' circle on the board's page.
#include "board/path/eraserring.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>

namespace {

// An ellipse item that reports its own end: the cell shared with the ring holds its address from
// construction and is cleared in the destructor. When a scene deletes its items, item() thus gives
// null instead of a dangling pointer.
class AnchoredCircle : public QGraphicsEllipseItem
{
public:
    explicit AnchoredCircle(std::shared_ptr<QGraphicsEllipseItem*> anchor)
        : m_anchor(std::move(anchor))
    {
        *m_anchor = this;
    }
    ~AnchoredCircle() override { *m_anchor = nullptr; }

private:
    // The circle's own share, so the cell it clears on destruction still exists if the ring is
    // gone.
    std::shared_ptr<QGraphicsEllipseItem*> m_anchor;
};

} // namespace

EraserRing::EraserRing(qreal z)
    : m_anchor(std::make_shared<QGraphicsEllipseItem*>(nullptr))
    , m_z(z)
{
}

EraserRing::~EraserRing()
{
    // Deleting null does nothing, and a circle still on a page leaves its scene in the item's
    // destructor.
    delete item();
}

void EraserRing::show(bool show, QGraphicsScene* page)
{
    QGraphicsEllipseItem* ring = item();
    if (!show) {
        if (ring) {
            if (ring->scene())
                ring->scene()->removeItem(ring);
            delete ring;
        }
        return;
    }
    if (ring && ring->scene() != page) {
        // The board shows another page now: the circle moves there.
        if (ring->scene())
            ring->scene()->removeItem(ring);
        if (page)
            page->addItem(ring);
    }
    if (!ring) {
        ring = new AnchoredCircle(m_anchor);
        // No size until moveTo gives one.
        ring->setRect(QRectF());
        ring->hide();
        ring->setZValue(m_z);
        ring->setAcceptedMouseButtons(Qt::NoButton);
        if (page)
            page->addItem(ring);
    }
    ring->show();
}

void EraserRing::moveTo(const QPointF& p, qreal diameter, bool show)
{
    QGraphicsEllipseItem* ring = item();
    if (!ring)
        return;
    // For p (100, 50) and diameter 20 the rectangle starts at (90, 40).
    ring->setRect(QRectF(p.x() - diameter / 2, p.y() - diameter / 2, diameter, diameter));
    if (show)
        ring->show();
}
