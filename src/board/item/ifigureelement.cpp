// The outline figures' common base: pen, fill, painter set-up, identity, properties and copy.

#include "board/item/ifigureelement.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Keeps the pen, fill and gradient of an outline figure, turns them into painter state and
// supplies the geometry rules the concrete figures share. The setters store pen and brush in the
// item, and the fill colour, mode and gradient in members, which preparePainter reads when a
// figure starts to paint. setFillColor and setGradient also choose the fill mode, so the later
// call decides what is painted. setParameter and parameter map property ids onto this state and
// hand other ids to the base class. copyItemParameters replays the setters on another figure, then
// overwrites the mode and gradient.
IFigureElement::IFigureElement(QGraphicsItem* parent)
    : OwnElementData(parent)
{
}

IFigureElement::~IFigureElement() = default;

QRectF IFigureElement::boundingRect() const
{
    return QRectF();
}

void IFigureElement::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

int IFigureElement::type() const
{
    return Type;
}

QVariant IFigureElement::itemChange(GraphicsItemChange change, const QVariant& value)
{
    return IAbstractGraphicsShapeElement::itemChange(change, value);
}

bool IFigureElement::isSolidType(int figureType)
{
    // Code 27 lies between Cube (24) and Ball (31) but is not a solid, so the types are listed
    // instead of tested as a range. Type 0, held until setFigureType is called, counts as not
    // solid.
    switch (figureType) {
    case FigureType::Cube:
    case FigureType::Cone:
    case FigureType::Cylinder:
    case FigureType::Dihedral:
    case FigureType::Hemisphere:
    case FigureType::TriangularPyramid:
    case FigureType::Ball:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Pen, fill and style

void IFigureElement::setPenWidth(qreal width)
{
    // Bounds made with penAdjustedRect depend on the pen width, so the scene is told before the
    // pen changes.
    prepareGeometryChange();
    QPen p = pen();
    // NaN fails the comparison too: 1.5 stays 1.5, while 1, 0 and NaN become 2.0.
    p.setWidthF(width > 1 ? width : 2.0);
    setPen(p);
}

void IFigureElement::setPenColor(const QColor& color)
{
    QPen p = pen();
    p.setColor(color);
    setPen(p);
}

void IFigureElement::setPenStyle(int code)
{
    // Codes 2 to 5 equal the Qt::PenStyle values, so copyItemParameters can pass
    // int(pen().style()) straight in. Qt::SolidLine is 1 and ends in the default case.
    Qt::PenStyle style = Qt::SolidLine;
    switch (code) {
    case 2: style = Qt::DashLine; break;
    case 3: style = Qt::DotLine; break;
    case 4: style = Qt::DashDotLine; break;
    case 5: style = Qt::DashDotDotLine; break;
    default: break;
    }
    QPen p = pen();
    p.setStyle(style);
    setPen(p);
}

void IFigureElement::setFillColor(const QColor& color)
{
    // Alpha 0 makes preparePainter choose an empty brush, which keeps a solid unfilled. The figure
    // type must be set before the colour for this to work.
    m_fillColor = isSolidType(m_figureType) ? QColor(255, 255, 255, 0) : color;
    m_fillMode = SolidFill;
    QBrush b = brush();
    b.setColor(m_fillColor);
    setBrush(b);
}

void IFigureElement::setGradient(const QColor& start, const QColor& end, int direction)
{
    // Only the values are stored. preparePainter builds the gradient from the bounds at paint
    // time, so a resized figure needs no second call.
    m_gradientStart = start;
    m_gradientEnd = end;
    m_gradientDirection = direction;
    m_fillMode = GradientFill;
}

void IFigureElement::setOpacity(qreal alpha)
{
    QPen p = pen();
    QColor penColor = p.color();
    penColor.setAlphaF(alpha);
    p.setColor(penColor);
    QBrush b = brush();
    QColor brushColor = b.color();
    brushColor.setAlphaF(alpha);
    b.setColor(brushColor);
    setPen(p);
    setBrush(b);
}

void IFigureElement::applyDefaultStyle()
{
    QBrush b = brush();
    b.setColor(Qt::transparent);
    setBrush(b);
    setPen(QPen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void IFigureElement::preparePainter(QPainter* painter) const
{
    // NoFill takes neither branch and leaves the painter's brush as it came.
    if (m_fillMode == SolidFill) {
        // The brush is made from m_fillColor and not from brush(), where setFillColor changes the
        // colour but not the style.
        if (m_fillColor.alpha() != 0)
            painter->setBrush(QBrush(m_fillColor, Qt::SolidPattern));
        else
            painter->setBrush(QBrush());
    } else if (m_fillMode == GradientFill) {
        // boundingRect is virtual, so the gradient spans the concrete figure's bounds, including a
        // pen margin if it adds one.
        const QRectF r = boundingRect();
        const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
        // Drops the fraction for the two straight directions: x 10.6, y 20.2, w 100.3, h 50 gives
        // a horizontal gradient from (10, 45) to (110, 45). The diagonals use the exact corners.
        auto trunc = [](qreal v) { return qreal(int(v)); };
        QLinearGradient gradient;
        bool known = true;
        switch (m_gradientDirection) {
        case Qt::HorPattern:
            gradient = QLinearGradient(trunc(x), trunc(y + h * 0.5), trunc(x + w), trunc(y + h * 0.5));
            break;
        case Qt::VerPattern:
            gradient = QLinearGradient(trunc(x + w * 0.5), trunc(y), trunc(x + w * 0.5), trunc(y + h));
            break;
        case Qt::BDiagPattern:
            gradient = QLinearGradient(x + w, y, x, y + h);
            break;
        case Qt::FDiagPattern:
            gradient = QLinearGradient(x, y, x + w, y + h);
            break;
        default:
            // An unlisted direction, such as the initial 0, leaves the painter's brush unchanged.
            known = false;
            break;
        }
        if (known) {
            gradient.setColorAt(0, m_gradientStart);
            gradient.setColorAt(1, m_gradientEnd);
            painter->setBrush(QBrush(gradient));
        }
    }
    painter->setPen(pen());
}

QRectF IFigureElement::penAdjustedRect(const QRectF& r) const
{
    // Integer division: a pen of 2 gives a margin of 1, a pen of 5 a margin of 2.
    const int half = pen().width() / 2;
    return r.adjusted(-half, -half, half, half);
}

// ---------------------------------------------------------------------------------------------
// Identity and properties

namespace {
QColor toColor(const QVariant& value)
{
    // A colour name in a string converts as well; a value that cannot convert gives an invalid
    // colour.
    if (value.canConvert<QColor>())
        return value.value<QColor>();
    return QColor();
}
} // namespace

void IFigureElement::setParameter(int id, const QVariant& value)
{
    switch (id) {
    case ParamFigurePenColor:
        setPenColor(toColor(value));
        break;
    case ParamFigureFillColor:
        setFillColor(toColor(value));
        break;
    case ParamFigurePenWidth:
        setPenWidth(value.toReal());
        break;
    case ParamFigurePenStyle:
        setPenStyle(value.toInt());
        break;
    default:
        IAbstractGraphicsShapeElement::setParameter(id, value);
        break;
    }
}

QVariant IFigureElement::parameter(int id) const
{
    switch (id) {
    case ParamItemType:
        // Every figure reports the figure code, whatever its own item type.
        return int(Type);
    case ParamFigurePlaceholder:
        return 0;
    case ParamFigurePenColor:
        // name() has the form #rrggbb without the alpha, which has its own id; the fill colour is
        // split the same way.
        return pen().color().name();
    case ParamFigurePenAlpha:
        return pen().color().alphaF();
    case ParamFigureFillColor:
        return m_fillColor.name();
    case ParamFigureFillAlpha:
        return m_fillColor.alphaF();
    case ParamFigurePenWidth:
        return pen().widthF();
    case ParamFigurePenStyle:
        return int(pen().style());
    default:
        return IAbstractGraphicsShapeElement::parameter(id);
    }
}

// ---------------------------------------------------------------------------------------------
// Copy

void IFigureElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IFigureElement*>(target);
    if (!other)
        return;
    IAbstractGraphicsShapeElement::copyItemParameters(target);
    other->setPenStyle(int(pen().style()));
    other->setFillColor(m_fillColor);
    other->setPenColor(pen().color());
    other->setPenWidth(pen().widthF());
    // Must follow setFillColor, which switches the target to SolidFill; in the other order a
    // gradient or an absent fill would be lost.
    other->m_fillMode = m_fillMode;
    other->m_gradientStart = m_gradientStart;
    other->m_gradientEnd = m_gradientEnd;
    other->m_gradientDirection = m_gradientDirection;
}

// ---------------------------------------------------------------------------------------------
// Box figures

void IFigureElement::storeBoxRect(QRectF& box, const QRectF& r)
{
    prepareGeometryChange();
    box = r;
    // The item's position carries the corner, so truncatedBox and exactBox work from the width and
    // height alone.
    setPos(r.x(), r.y());
}

QRectF IFigureElement::truncatedBox(const QRectF& box)
{
    // A box of -30.7 by 20.4 becomes w -30 and h 20, giving the local rectangle (-30, 0, 30, 20):
    // a negative extent reaches left of or above the item's position.
    const int w = int(box.width());
    const int h = int(box.height());
    return QRectF(std::min(w, 0), std::min(h, 0), std::abs(w), std::abs(h));
}

QRectF IFigureElement::exactBox(const QRectF& box)
{
    // The same box of -30.7 by 20.4 gives (-30.7, 0, 30.7, 20.4) here.
    const qreal w = box.width();
    const qreal h = box.height();
    return QRectF(std::min(w, 0.0), std::min(h, 0.0), std::abs(w), std::abs(h));
}

QPainterPath IFigureElement::boundingShape() const
{
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}
