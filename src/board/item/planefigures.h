#ifndef PLANEFIGURES_H
#define PLANEFIGURES_H

// The plane outline figures: isosceles triangle, parallelogram, five-pointed star, rectangle,
// regular polygon (3, 5, 6 or 8 vertices), circle and ellipse.
//
// Each holds its own geometry; sizes may be negative (dragged up or to the left). GUI thread only.

#include <QList>
#include <QPointF>

#include "board/item/ifigureelement.h"

// An isosceles triangle with its apex at the top centre of the box.
class IIsoscelesTriangleFigureElement : public IFigureElement
{
public:
    explicit IIsoscelesTriangleFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
    // The outline in item coordinates.
    QPainterPath outline() const;

private:
    QRectF m_rect;
};

// A parallelogram leaning right: top edge over the first two thirds, bottom edge over the last.
class IParallelQuadrilateralFigureElement : public IFigureElement
{
public:
    explicit IParallelQuadrilateralFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
    QPainterPath outline() const;

private:
    QRectF m_rect;
};

// A five-pointed star whose points touch the four sides of its box.
class IStarFigureElement : public IFigureElement
{
public:
    explicit IStarFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
    // The star's outline; empty when the box has no extent along one axis.
    QPainterPath outline() const;

    // The vertices of a regular n-gon stretched to fill the box from (0, 0) to (w, h); an axis
    // without extent collapses to 0.
    static QList<QPointF> fitRegularPolygon(qreal w, qreal h, int n);
    // The crossing of the line through p1, p2 with the line through p3, p4.
    static QPointF lineIntersection(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                                    const QPointF& p4);

private:
    QRectF m_rect;
};

// An axis-aligned rectangle of whole pixels.
class IRectangleFigureElement : public IFigureElement
{
public:
    explicit IRectangleFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    // (position, width, height).
    QRectF rect() const;
    bool hasInscribedCircle() const { return m_inscribedCircle; }
    bool secondFlag() const { return m_secondFlag; }

private:
    qreal m_width = 0;
    qreal m_height = 0;
    bool m_inscribedCircle = false;
    bool m_secondFlag = false;
};

// A regular polygon in the square that starts at the anchor and grows toward the pointer.
class IVerticsPolygonFigureElement : public IFigureElement
{
public:
    explicit IVerticsPolygonFigureElement(int vertexCount, QGraphicsItem* parent = nullptr);
    ~IVerticsPolygonFigureElement() override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    // Onto another regular polygon: the common copy, then its own vertices in this square.
    void copyItemParameters(IElement* target) const override;

    // Appends a corner to the polygon path.
    virtual void addVertex(const QPointF& point);
    IElement* clone() override;

    void setAnchorPoint(const QPointF& point);
    void updateToPoint(const QPointF& point);
    // Sets only the figure type from a vertex count.
    void setVertexCountType(int count);
    QPointF circleTopLeft() const;

    int vertexCount() const { return m_vertexCount; }
    QPointF anchorPoint() const { return m_anchor; }
    QPointF pressPoint() const { return m_pressPoint; }
    QPointF currentPoint() const { return m_currentPoint; }
    QPointF center() const { return QPointF(m_centerX, m_centerY); }
    qreal radius() const { return m_radius; }
    QPainterPath polygonPath() const { return m_polygonPath; }

private:
    int m_vertexCount = 0;
    QList<QPointF> m_directions;
    QPointF m_anchor;
    qreal m_centerX = 0;
    qreal m_centerY = 0;
    qreal m_radius = 0;
    QPainterPath m_polygonPath;
    QPointF m_pressPoint;
    QPointF m_currentPoint;
};

// A circle on a square whose side is the larger extent of the dragged box.
class ICircleFigureElement : public IFigureElement
{
public:
    explicit ICircleFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const;
    QPointF center() const;
    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }
    bool flipX() const { return m_flipX; }
    bool flipY() const { return m_flipY; }
    // The square the circle is drawn in, item coordinates.
    QRectF circleRect() const;

private:
    qreal m_radius = 0;
    bool m_flipX = false;
    bool m_flipY = false;
};

// An axis-aligned ellipse given by its two radii (negative toward the left or up).
class IEllipseFigureElement : public IFigureElement
{
public:
    explicit IEllipseFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRadiusX(qreal radius);
    void setRadiusY(qreal radius);
    void setRect(const QRectF& r);
    QRectF rect() const;
    QPointF center() const;
    qreal radiusX() const { return m_radiusX; }
    qreal radiusY() const { return m_radiusY; }
    // The rectangle the ellipse is drawn in, item coordinates.
    QRectF ellipseRect() const;

private:
    qreal m_radiusX = 0;
    qreal m_radiusY = 0;
};

#endif // PLANEFIGURES_H
