#ifndef IPENCILPATHELEMENT_H
#define IPENCILPATHELEMENT_H

#include "board/path/ipathelement.h"

// A finished pencil stroke: its points drawn as one polyline with round ends and corners in the
// pen colour at the element's alpha. A stroke whose points all lie on one spot (a tap) is a dot.
class IPencilPathElement : public IPathElement
{
public:
    explicit IPencilPathElement(QGraphicsItem* parent = nullptr);
    explicit IPencilPathElement(const QVector<QPointF>& points, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    virtual void addDrawPoint(const QPointF& point);
    // Replaces the stroke and rebuilds the path.
    virtual void addDrawPoints(const QVector<QPointF>& points);
    virtual QVector<QPointF> drawPoints() const;

    bool isDot() const { return m_dot; }

private:
    void init();
    void setPolylinePath();

    bool m_dot = false;
    QVector<QPointF> m_drawPoints;
};

#endif // IPENCILPATHELEMENT_H
