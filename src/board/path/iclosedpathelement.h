#ifndef ICLOSEDPATHELEMENT_H
#define ICLOSEDPATHELEMENT_H

#include <QRectF>

#include "board/path/ipathelement.h"

// The closed figures of the figure tool: outlined with the pen colour and filled with the fill
// colour at the element's alpha. Each is built from a start point (the press) and an end point
// (the opposite corner); the classes differ only in the path they build in that rectangle.
//
// The area (the clip) is always the rectangle of what is drawn, whatever way the figure was
// dragged, grown by the pen width.
class IClosedPathElement : public IPathElement
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    // Only onto a figure of the same class.
    void copyItemParameters(IElement* target) const override;

    // Only stores the point; the geometry follows with the next setEndPoint, setRect or
    // setGeometry.
    virtual void setStartPoint(const QPointF& point);
    virtual QPointF startPoint() const;
    // Stores the point and rebuilds from the start point to it.
    virtual void setEndPoint(const QPointF& point);
    virtual QPointF endPoint() const;
    // Rebuilds from the rectangle's top-left corner to the corner opposite it.
    virtual void setRect(const QRectF& rect);
    // Rebuilds the path and the area from start to end.
    virtual void setGeometry(const QPointF& start, const QPointF& end);
    // From the start point to the end point; the width or height may be negative.
    virtual QRectF rect() const;

protected:
    IClosedPathElement(int kind, QGraphicsItem* parent);

    // The signed size of the figure for a drag by (dx, dy): the drag itself, or for the circle
    // the square it fits.
    virtual QSizeF figureSize(qreal dx, qreal dy) const;
    // The path in the rectangle from start by the signed size.
    virtual QPainterPath figurePath(const QPointF& start, const QSizeF& size) const = 0;
    virtual QRegion::RegionType areaType() const = 0;

    // A new figure of the same class on the same points with this figure's settings.
    template <class T>
    IElement* cloneAs() const
    {
        auto* copy = new T(m_startPoint, m_endPoint);
        copyItemParameters(copy);
        // The copy's width is known only now; its area follows from it.
        copy->setGeometry(m_startPoint, m_endPoint);
        return copy;
    }

private:
    QPointF m_startPoint;
    QPointF m_endPoint;
};

// A circle: the drag picks the square on its side of the press point, of the larger of the two
// distances.
class ICirclePathElement : public IClosedPathElement
{
public:
    explicit ICirclePathElement(QGraphicsItem* parent = nullptr);
    ICirclePathElement(const QPointF& start, const QPointF& end);
    IElement* clone() override;

protected:
    QSizeF figureSize(qreal dx, qreal dy) const override;
    QPainterPath figurePath(const QPointF& start, const QSizeF& size) const override;
    QRegion::RegionType areaType() const override { return QRegion::Ellipse; }
};

class IEllipsePathElement : public IClosedPathElement
{
public:
    explicit IEllipsePathElement(QGraphicsItem* parent = nullptr);
    IEllipsePathElement(const QPointF& start, const QPointF& end);
    IElement* clone() override;

protected:
    QPainterPath figurePath(const QPointF& start, const QSizeF& size) const override;
    QRegion::RegionType areaType() const override { return QRegion::Ellipse; }
};

class IRectanglePathElement : public IClosedPathElement
{
public:
    explicit IRectanglePathElement(QGraphicsItem* parent = nullptr);
    IRectanglePathElement(const QPointF& start, const QPointF& end);
    IElement* clone() override;

protected:
    QPainterPath figurePath(const QPointF& start, const QSizeF& size) const override;
    QRegion::RegionType areaType() const override { return QRegion::Rectangle; }
};

// An isosceles triangle with its apex on the start point's line, half-way across the drag, and
// its base on the end point's line. It keeps the orientation of the drag.
class IIsoscelesTrianglePathElement : public IClosedPathElement
{
public:
    explicit IIsoscelesTrianglePathElement(QGraphicsItem* parent = nullptr);
    IIsoscelesTrianglePathElement(const QPointF& start, const QPointF& end);
    IElement* clone() override;

protected:
    QPainterPath figurePath(const QPointF& start, const QSizeF& size) const override;
    QRegion::RegionType areaType() const override { return QRegion::Rectangle; }
};

#endif // ICLOSEDPATHELEMENT_H
