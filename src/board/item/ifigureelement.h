#ifndef IFIGUREELEMENT_H
#define IFIGUREELEMENT_H

// The base of the outline figures (item type 65540): pen, fill and gradient handling, the painter
// set-up every figure paints with, the element identity in item data, the figure's property store,
// the common copy and the rectangle rules of the box figures.
//
// Ownership: a figure owns its geometry only; the page owns the figure once it is added.
// GUI thread only.

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include "board/item/iabstractgraphicselement.h"
#include "board/item/ownelementdata.h"

class QPainter;

// Figure type ids of the outline figures.
namespace FigureType {
enum : int {
    // The straight lines: a solid, dashed, dotted or dash-dot-dotted pen, or a solid line with
    // heads (a triangle arrow or a dot) at its end, at both ends or at its start.
    Line = 1,
    DashLine = 2,
    DotLine = 3,
    DashDotDotLine = 4,
    EndArrowLine = 5,
    EndDotLine = 6,
    DoubleArrowLine = 7,
    DoubleDotLine = 8,
    StartArrowLine = 9,
    StartDotLine = 10,
    Circle = 13,
    Ellipse = 14,
    Rectangle = 15,
    Parallelogram = 17,
    IsoscelesTriangle = 18,
    Triangle = 19,      // regular polygons: 3, 5, 6, 8 vertices
    Pentagon = 20,
    Hexagon = 21,
    Octagon = 22,
    Star = 23,
    Cube = 24,
    Cone = 25,
    Cylinder = 26,
    Dihedral = 28,
    Hemisphere = 29,
    TriangularPyramid = 30,
    Ball = 31,
    WaveLine = 32
};
}

class IFigureElement : public OwnElementData<IAbstractGraphicsShapeElement>
{
public:
    enum { Type = ElementItemType::Figure };

    // Fill modes.
    enum FillMode { NoFill = 0, SolidFill = 1, GradientFill = 2 };

    explicit IFigureElement(QGraphicsItem* parent = nullptr);
    ~IFigureElement() override;

    // QGraphicsItem: an empty rectangle and no painting here; the concrete figures draw.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    int type() const override;

    // IElement. The common copy: the element model's settings, then pen style, fill colour, pen
    // colour, pen width (through the target's own setPenWidth), fill mode and gradient. Only onto
    // another figure; the figure type is never copied.
    void copyItemParameters(IElement* target) const override;
    // Widths of 1 or less (and widths that are not numbers) become 2.0.
    virtual void setPenWidth(qreal width);
    // Name, z and lock state live in item data keys 0, 1 and 3.
    void setParameter(int id, const QVariant& value) override;
    QVariant parameter(int id) const override;

    // Pen, fill and style.
    void setPenColor(const QColor& color);
    // 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot; any other code solid.
    void setPenStyle(int code);
    // Solid fill; the solids keep transparent white whatever is passed.
    void setFillColor(const QColor& color);
    // Linear gradient along direction 9 (horizontal), 10 (vertical), 12 or 13 (the diagonals).
    void setGradient(const QColor& start, const QColor& end, int direction);
    // The alpha (0 to 1) of the pen and the brush. Hides QGraphicsItem::setOpacity on purpose.
    void setOpacity(qreal alpha);
    // Transparent brush, black round pen of width 2.
    void applyDefaultStyle();
    // The first step of painting: the fill brush (solid or gradient) and the item's pen.
    void preparePainter(QPainter* painter) const;
    // r grown on every side by half the pen's integer width.
    QRectF penAdjustedRect(const QRectF& r) const;

    int figureType() const { return m_figureType; }
    int fillMode() const { return m_fillMode; }
    QColor fillColor() const { return m_fillColor; }
    QColor gradientStartColor() const { return m_gradientStart; }
    QColor gradientEndColor() const { return m_gradientEnd; }
    int gradientDirection() const { return m_gradientDirection; }
    QPainterPath path() const { return m_path; }

    // Whether a figure type is one of the solids (they are never filled).
    static bool isSolidType(int figureType);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void setFigureType(int type) { m_figureType = type; }

    // Box figures: stores r whole and moves the item to its corner.
    void storeBoxRect(QRectF& box, const QRectF& r);
    // (min(W, 0), min(H, 0), |W|, |H|) with W and H truncated toward zero.
    static QRectF truncatedBox(const QRectF& box);
    // The same on the untruncated values.
    static QRectF exactBox(const QRectF& box);
    static bool isBoxEmpty(const QRectF& box) { return box.width() == 0 && box.height() == 0; }
    // A path holding only the bounding rectangle.
    QPainterPath boundingShape() const;

    QPainterPath m_path;

private:
    QColor m_fillColor;
    QColor m_gradientStart;
    QColor m_gradientEnd;
    int m_fillMode = NoFill;
    int m_gradientDirection = 0;
    int m_figureType = 0;
};

#endif // IFIGUREELEMENT_H
