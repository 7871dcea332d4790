#ifndef SOLIDFIGURES_H
#define SOLIDFIGURES_H

// The solid outline figures: triangular pyramid, cube, cylinder, hemisphere, cone, ball and
// dihedral angle. Each is a box figure: one rectangle from the press point to the pointer, with
// the edges behind the solid drawn dashed. Solids are never filled (the ball paints its own red).
//
// Nothing is cached: every paint recomputes the outline from the stored rectangle. GUI thread only.

#include "board/item/ifigureelement.h"

// A triangular pyramid: the front faces solid, the edges to the hidden back corner dashed.
class ITriangularPyramidFigureElement : public IFigureElement
{
public:
    explicit ITriangularPyramidFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
private:
    QRectF m_rect;
};

// A cube in oblique view with its three hidden edges dashed.
class ICubeFigureElement : public IFigureElement
{
public:
    explicit ICubeFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
private:
    QRectF m_rect;
};

// A cylinder: the back half of the bottom base dashed.
class ICylinderFigureElement : public IFigureElement
{
public:
    explicit ICylinderFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
private:
    QRectF m_rect;
};

// A hemisphere: a dome over its base ellipse, whose back half is dashed.
class IHemisphereFigureElement : public IFigureElement
{
public:
    explicit IHemisphereFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
private:
    QRectF m_rect;
};

// A cone: the back half of the base dashed; optional dash-dot auxiliary lines.
class IConeFigureElement : public IFigureElement
{
public:
    explicit IConeFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
    // Dash-dot diameter and axis, not copied.
    void setShowAuxiliaryLines(bool show);
    bool showAuxiliaryLines() const { return m_auxiliaryLines; }

private:
    QRectF m_rect;
    bool m_auxiliaryLines = false;
};

// A ball: a red-filled circle with its equator, the back half dashed.
class IBallFigureElement : public IFigureElement
{
public:
    explicit IBallFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
private:
    QRectF m_rect;
};

// A dihedral angle: two planes sharing one edge.
class IDihedralFigureElement : public IFigureElement
{
public:
    explicit IDihedralFigureElement(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    void setRect(const QRectF& r);
    QRectF rect() const { return m_rect; }
private:
    QRectF m_rect;
};

#endif // SOLIDFIGURES_H
