#ifndef ILINEPATHELEMENT_H
#define ILINEPATHELEMENT_H

#include <QLineF>

#include "board/path/ipathelement.h"

// A straight line drawn with the figure tool: a filled stadium of the pen width around the
// segment from the start point to the end point, in the pen colour at the element's alpha.
class ILinePathElement : public IPathElement
{
public:
    explicit ILinePathElement(QGraphicsItem* parent = nullptr);
    ILinePathElement(const QPointF& start, const QPointF& end);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    // Only stores the point; the geometry follows with the next setEndPoint or setLine.
    virtual void setStartPoint(const QPointF& point);
    virtual QPointF startPoint() const;
    // Stores the point and rebuilds the path and the area.
    virtual void setEndPoint(const QPointF& point);
    virtual QPointF endPoint() const;
    virtual void setLine(const QPointF& start, const QPointF& end);
    virtual QLineF line() const;

private:
    void init();
    void rebuild();

    QPointF m_startPoint;
    QPointF m_endPoint;
};

#endif // ILINEPATHELEMENT_H
