// The solid outline figures: bounds, painting and copy of each.

#include "board/item/solidfigures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "board/item/figureoutlines.h"

namespace {
// Serves clone() of all the figures here. T is deduced from the calling class's this pointer, so
// ICubeFigureElement::clone() yields a cube. new T needs a constructor that can be called without
// arguments; the parent is then null, so the new figure belongs to the caller until it is handed
// on.
template <class T>
IElement* cloneOf(const T* source)
{
    auto* copy = new T;
    // Runs the figure's own override, whose cast succeeds because copy is a T, so both the
    // rectangle and the common parameters arrive.
    source->copyItemParameters(copy);
    return copy;
}

// Takes the pen by value: only the copy's style changes, while colour and width carry over and the
// pen passed in stays as it was.
QPen withStyle(QPen pen, Qt::PenStyle style)
{
    pen.setStyle(style);
    return pen;
}
} // namespace

// ---------------------------------------------------------------------------------------------

ITriangularPyramidFigureElement::ITriangularPyramidFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::TriangularPyramid);
}

void ITriangularPyramidFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

// Must use the same exactBox() as paint(). Qt repaints only inside the bounding rectangle, so a
// smaller box here would leave clipped edges or trails behind a moved figure.
QRectF ITriangularPyramidFigureElement::boundingRect() const
{
    return penAdjustedRect(exactBox(m_rect));
}

// Qt uses shape() for hit tests and collisions, so what can be clicked follows boundingShape() and
// not the edges drawn in paint().
QPainterPath ITriangularPyramidFigureElement::shape() const
{
    return boundingShape();
}

// Copies only onto another pyramid. For a null target or a different kind of figure the cast gives
// null and nothing is copied, not even the common parameters that IFigureElement would handle. The
// other figures below follow the same pattern, each with its own type.
void ITriangularPyramidFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ITriangularPyramidFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* ITriangularPyramidFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------

ICubeFigureElement::ICubeFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Cube);
}

void ICubeFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

// Truncated because paint() passes the same truncatedBox() to the cube outline; change the two
// together.
QRectF ICubeFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath ICubeFigureElement::shape() const
{
    return boundingShape();
}

void ICubeFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ICubeFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* ICubeFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------

ICylinderFigureElement::ICylinderFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Cylinder);
}

void ICylinderFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF ICylinderFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath ICylinderFigureElement::shape() const
{
    return boundingShape();
}

void ICylinderFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ICylinderFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* ICylinderFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------

IHemisphereFigureElement::IHemisphereFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Hemisphere);
}

void IHemisphereFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

// Covers the whole box, although the drawing ends higher: with h = 80 the base ellipse reaches
// down to y + 50, and the last 30 units stay blank.
QRectF IHemisphereFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath IHemisphereFigureElement::shape() const
{
    return boundingShape();
}

void IHemisphereFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IHemisphereFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IHemisphereFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------

IConeFigureElement::IConeFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Cone);
}

void IConeFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF IConeFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath IConeFigureElement::shape() const
{
    return boundingShape();
}

// Leaves m_auxiliaryLines alone, so a clone starts with the lines off and an existing target keeps
// its own setting.
void IConeFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IConeFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IConeFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------

IBallFigureElement::IBallFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Ball);
}

void IBallFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF IBallFigureElement::boundingRect() const
{
    // The ball fills a square whose side is the larger extent, so the bounds must grow with it.
    // For a width of -50 and a height of 100 the square starts at (-50, 0) with side 100 and
    // reaches x = 50, past the press point. A box of the stored width would cut off the right
    // half.
    const qreal side = std::max(std::abs(m_rect.width()), std::abs(m_rect.height()));
    return penAdjustedRect(QRectF(std::min(m_rect.width(), 0.0), std::min(m_rect.height(), 0.0),
                                  side, side));
}

QPainterPath IBallFigureElement::shape() const
{
    return boundingShape();
}

void IBallFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IBallFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IBallFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------

IDihedralFigureElement::IDihedralFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::Dihedral);
}

void IDihedralFigureElement::setRect(const QRectF& r)
{
    storeBoxRect(m_rect, r);
}

QRectF IDihedralFigureElement::boundingRect() const
{
    return penAdjustedRect(truncatedBox(m_rect));
}

QPainterPath IDihedralFigureElement::shape() const
{
    return boundingShape();
}

void IDihedralFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IDihedralFigureElement*>(target);
    if (!other)
        return;
    other->setRect(m_rect);
    IFigureElement::copyItemParameters(target);
}

IElement* IDihedralFigureElement::clone()
{
    return cloneOf(this);
}

// ---------------------------------------------------------------------------------------------
// Painting. Each paint works in the normalised box (x, y, w, h) from the stored width and height;
// all but the pyramid and the ball first truncate them to whole numbers.

void ITriangularPyramidFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                            QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    const QRectF box = exactBox(m_rect);
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    QPainterPath front;
    // The front face is a closed triangle from the bottom left corner over the top centre to the
    // bottom right.
    front.moveTo(x, y + h);
    front.lineTo(x + w * 0.5, y);
    front.lineTo(x + w, y + h);
    front.closeSubpath();
    painter->drawPath(front);

    // The dashed pen is set between save() and restore(), so the painter leaves with the pen it
    // had for the front face.
    painter->save();
    painter->setPen(withStyle(painter->pen(), Qt::DashLine));
    QPainterPath hidden;
    // The hidden corner lies on the centre line, two thirds of the way down. In a 90 by 90 box at
    // the origin it is (45, 60), joined to (0, 90), (45, 0) and (90, 90). The second moveTo goes
    // back to that corner for the third edge, so no edge is drawn twice.
    hidden.moveTo(x, y + h);
    hidden.lineTo(x + w * 0.5, y + 2 * h / 3);
    hidden.lineTo(x + w * 0.5, y);
    hidden.moveTo(x + w * 0.5, y + 2 * h / 3);
    hidden.lineTo(x + w, y + h);
    painter->drawPath(hidden);
    painter->restore();
}

void ICubeFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    drawCubeOutline(painter, truncatedBox(m_rect));
}

void ICylinderFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    drawCylinderOutline(painter, truncatedBox(m_rect));
}

void IHemisphereFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    const QRectF box = truncatedBox(m_rect);
    const int x = int(box.x()), y = int(box.y()), w = int(box.width()), h = int(box.height());
    // Qt counts arc angles in sixteenths of a degree, so 2880 is 180 degrees, counter-clockwise
    // from the right end. That is the upper half of the ellipse, and the dome therefore ends at
    // half the box height.
    painter->drawArc(QRect(x, y, w, h), 0, 2880);

    // Centres the base on the level where the dome ends: with h = 80 it spans y + 30 to y + 50,
    // around y + 40. The divisions are whole-number ones, so for other heights the centre can be
    // off by a fraction of a pixel.
    const QRect base(x, y + (3 * h) / 8, w, h / 4);
    painter->save();
    painter->setPen(withStyle(pen(), Qt::DashLine));
    // A positive span gives the upper half, which is the back of the base; the negative span below
    // gives the lower, front half. Both start at the right end and meet at the left.
    painter->drawArc(base, 0, 2880);
    painter->setPen(withStyle(pen(), Qt::SolidLine));
    painter->drawArc(base, 0, -2880);
    painter->restore();
}

void IConeFigureElement::setShowAuxiliaryLines(bool show)
{
    m_auxiliaryLines = show;
    prepareGeometryChange();
}

void IConeFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    const QRectF box = truncatedBox(m_rect);
    drawConeOutline(painter, box);
    if (!m_auxiliaryLines)
        return;
    // Made after the outline is drawn, so the dash-dot style and the width of 1 affect only the
    // two auxiliary lines. The colour is the one the painter's pen has at that point.
    QPen aux = withStyle(painter->pen(), Qt::DashDotLine);
    aux.setWidth(1);
    painter->setPen(aux);
    const int x = int(box.x()), y = int(box.y()), w = int(box.width()), h = int(box.height());
    // Level of the base diameter, where the axis from the top also ends: y + 50 for h = 60.
    // Whole-number division rounds both g and the middle w / 2 down.
    const int g = y + (5 * h) / 6;
    painter->drawLine(QPointF(x, g), QPointF(x + w, g));
    painter->drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, g));
}

void IBallFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    const QRectF box = exactBox(m_rect);
    const qreal x = box.x(), y = box.y();
    // Turns the box into the square that boundingRect() reserves, keeping its top left corner. A
    // 40 by 80 box gives a circle 80 across.
    const qreal s = std::max(box.width(), box.height());
    // Replaces the brush left by preparePainter(), so the ball is red whatever fill the item has.
    // The arcs below are not filled, as drawArc() uses only the pen.
    painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
    painter->drawEllipse(QRectF(x, y, s, s));

    // The equator is a quarter of the side high and centred on the circle: with s = 80 it runs
    // from y + 30 to y + 50. The values stay fractional here, unlike in the hemisphere.
    const QRectF equator(x, y + 3 * s / 8, s, s / 4);
    painter->setPen(withStyle(pen(), Qt::DashLine));
    painter->drawArc(equator, 0, 2880);
    painter->setPen(withStyle(pen(), Qt::SolidLine));
    painter->drawArc(equator, 0, -2880);
}

void IDihedralFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(painter);
    if (isBoxEmpty(m_rect))
        return;
    const QRectF box = truncatedBox(m_rect);
    const int x = int(box.x()), y = int(box.y()), w = int(box.width()), h = int(box.height());
    // For a 60 by 90 box at the origin, xm = 30, ya = 60 and yb = 30. The shared edge then runs
    // from (30, 30) to (30, 90), and each plane's outer edge runs from the top down to 60.
    const int xm = x + w / 2;
    const int ya = y + (2 * h) / 3;
    const int yb = y + h / 3;
    QPainterPath p;
    // One stroke goes round the left plane, down the shared edge and round the right plane back to
    // (xm, yb).
    p.moveTo(x, ya);
    p.lineTo(x, y);
    p.lineTo(xm, yb);
    p.lineTo(xm, y + h);
    p.lineTo(x + w, ya);
    p.lineTo(x + w, y);
    p.lineTo(xm, yb);
    // Only the bottom edge of the left plane is still open. Moving first starts a new subpath and
    // avoids drawing the shared edge a second time.
    p.moveTo(xm, y + h);
    p.lineTo(x, ya);
    painter->drawPath(p);
}
