#ifndef ILINEFIGUREELEMENT_H
#define ILINEFIGUREELEMENT_H

// The straight-line figure: a line whose angle snaps to multiples of 45 degrees while an end is
// dragged, with an optional dot or triangle head at either end.
//
// Ownership: the two head items are child items owned by the line; they are made at paint time
// and deleted when their end's kind changes. GUI thread only.

#include <QGraphicsPathItem>

#include "board/item/ifigureelement.h"

class ILineFigureElement : public IFigureElement
{
public:
    // Head kinds.
    enum ArrowKind { NoArrow = 0, DotArrow = 1, TriangleArrow = 2 };

    explicit ILineFigureElement(QGraphicsItem* parent = nullptr);
    ~ILineFigureElement() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    // Onto another line only: the common copy, the two points, and each head this line has.
    void copyItemParameters(IElement* target) const override;

    // Rebuilds both head items from the kinds, the line's ends and the pen.
    virtual void updateArrowPath();
    IElement* clone() override;

    void setLine(const QPointF& p1, const QPointF& p2);
    QPointF startPoint() const;
    QPointF endPoint() const;
    // Moves one end to the point, snapping the line to 45-degree steps within 1 degree.
    void setEndPointSnapped(const QPointF& point);
    void setStartPointSnapped(const QPointF& point);

    void setStartArrow(int kind);
    void setEndArrow(int kind);
    int startArrow() const { return m_startKind; }
    int endArrow() const { return m_endKind; }
    QGraphicsPathItem* startArrowItem() const { return m_startHead; }
    QGraphicsPathItem* endArrowItem() const { return m_endHead; }
    // The direction of the line at an end (0 start, 1 end) as a clockwise screen rotation.
    qreal arrowAngle(int end) const;

private:
    void snapLinePoint(const QPointF& point, int movedEnd, int tolerance);
    QPainterPath headPath(int kind, bool atStart) const;

    int m_startKind = NoArrow;
    int m_endKind = NoArrow;
    QGraphicsPathItem* m_startHead = nullptr;
    QGraphicsPathItem* m_endHead = nullptr;
};

#endif // ILINEFIGUREELEMENT_H
