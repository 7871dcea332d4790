// The wave-line figure: the wave path along the base line, its bounds, painting and copy.

#include "board/item/iwavelinefigureelement.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {
// Turns a straight base line and a wave unit into one cached path. Most setters store their value
// and call rebuildWave, which does all the geometry; boundingRect measures that path, and paint
// draws it, building it first if it is empty. setStartPoint only stores, so a path that already
// exists follows a new start at the next rebuild. Until both ends are set there is no path and the
// bounds are null.
const qreal kPi = 3.141592653589793;
// Longer lines and larger steps than this are not drawn (they stay far beyond any board).
const qreal kLimit = 1e6;
// Distances along the line closer than this to its end count as the end.
const qreal kEndTolerance = 1e-6;

// A NaN unit fails the comparison and becomes the minimum too. At 0.25 a period is 1 long, the
// shortest that rebuildWave accepts.
qreal atLeastMinimum(qreal unit)
{
    return unit >= IWaveLineFigureElement::kMinimumWaveUnit ? unit
                                                            : IWaveLineFigureElement::kMinimumWaveUnit;
}
} // namespace

IWaveLineFigureElement::IWaveLineFigureElement(QGraphicsItem* parent)
    : IFigureElement(parent)
{
    setFigureType(FigureType::WaveLine);
}

IWaveLineFigureElement::~IWaveLineFigureElement() = default;

bool IWaveLineFigureElement::canResizeTop() const { return false; }
bool IWaveLineFigureElement::canResizeBottom() const { return false; }
bool IWaveLineFigureElement::canResizeTopLeft() const { return false; }
bool IWaveLineFigureElement::canResizeTopRight() const { return false; }
bool IWaveLineFigureElement::canResizeBottomRight() const { return false; }
bool IWaveLineFigureElement::canResizeBottomLeft() const { return false; }

// ---------------------------------------------------------------------------------------------
// Geometry

void IWaveLineFigureElement::setStartPoint(const QPointF& point)
{
    m_line.setP1(point);
    m_startSet = true;
}

void IWaveLineFigureElement::setLine(const QPointF& p1, const QPointF& p2)
{
    prepareGeometryChange();
    m_line = QLineF(p1, p2);
    m_startSet = true;
    m_endSet = true;
    rebuildWave();
}

// Without a start the end is only kept: rebuildWave leaves the path empty.
void IWaveLineFigureElement::setEndPoint(const QPointF& point)
{
    prepareGeometryChange();
    m_line.setP2(point);
    m_endSet = true;
    rebuildWave();
}

void IWaveLineFigureElement::setWaveUnit(qreal unit)
{
    prepareGeometryChange();
    m_waveUnit = atLeastMinimum(unit);
    rebuildWave();
}

// Replaces a unit given earlier through setWaveUnit. A width of 3 makes periods 12 long. The null
// rectangle asks for a repaint of the whole item.
void IWaveLineFigureElement::setPenWidth(qreal width)
{
    IFigureElement::setPenWidth(width);
    m_waveUnit = atLeastMinimum(width);
    rebuildWave();
    update(QRectF());
}

// One period is a cubic from P(pos) through P(pos + 0.9e) + o and P(pos + 1.1e) - o to
// P(pos + 2e), with e = 2u and o perpendicular to the line. The last period is cut where it
// passes the end of the line, measured along the line.
void IWaveLineFigureElement::rebuildWave()
{
    // Cleared first, so that every early return below leaves no stale wave.
    m_path = QPainterPath();
    if (!hasLine())
        return;
    const qreal e = 2 * m_waveUnit;
    const qreal bulge = 1.14 * e;
    const qreal step = 2 * e;
    if (!(step >= 1) || !(step < kLimit))
        return;
    const int iStep = int(step);
    const qreal length = m_line.length();
    // Written as a negated test so that a NaN length, from a NaN end point, is refused before the
    // conversion to int.
    if (!(length < kLimit))
        return;
    const int len = int(length);
    // The length rounded up to whole steps: 50 with a step of 20 gives 60. A line shorter than 1
    // gives 0 and is not drawn, which also keeps a zero length out of the divisions below.
    const int total = iStep * ((len + iStep - 1) / iStep);
    if (total <= 0)
        return;

    const qreal theta = (m_line.angle() - 270) * kPi / 180;
    // For a line pointing right the angle is 0 and the offset is (0, -2 * bulge), so the first
    // crest points up. With a unit of 5 the control points lie 22.8 off the line, but the curve
    // itself peaks at about 6.6.
    const QPointF offset(2 * bulge * std::cos(theta), -2 * bulge * std::sin(theta));
    const QPointF p1 = m_line.p1();
    const QPointF delta = m_line.p2() - p1;
    const QPointF direction = delta / length;
    // The two lambdas are inverse: distance to point on the line, also past its end, and point
    // back to distance.
    auto at = [&](qreal s) { return p1 + (s / length) * delta; };
    auto along = [&](const QPointF& q) { return QPointF::dotProduct(q - p1, direction); };

    QPainterPath result;
    int pos = 0;
    for (;;) {
        const QPointF start = at(pos);
        const QPointF c1 = at(pos + 0.9 * e) + offset;
        const QPointF c2 = at(pos + 1.1 * e) - offset;
        const qreal next = pos + step;
        QPainterPath segment;
        segment.moveTo(start);
        segment.cubicTo(c1, c2, at(next));
        // With a unit of 5 and a length of 50, the periods from 0 and 20 are added whole and the
        // one from 40 is cut.
        if (next < length - kEndTolerance) {
            result.addPath(segment);
            pos = int(next);
            continue;
        }
        // The last period: keep its points up to the end of the line.
        const QPolygonF points = segment.toSubpathPolygons(QTransform()).value(0);
        if (points.size() > 1) {
            QPainterPath cut;
            QPointF previous;
            for (int i = 0; i < points.size(); ++i) {
                const QPointF q = points.at(i);
                const qreal s = along(q);
                if (s >= length - kEndTolerance) {
                    if (i > 0) {
                        const qreal sp = along(previous);
                        // The end lies between two points of the flattened curve: with sp 49, s 51
                        // and length 50, t is 0.5.
                        const qreal t = s > sp ? (length - sp) / (s - sp) : 1.0;
                        const QPointF end = previous + t * (q - previous);
                        if (end != cut.currentPosition())
                            cut.cubicTo(end, end, end);
                    }
                    break;
                }
                if (i == 0)
                    cut.moveTo(q);
                else if (!cut.contains(q))
                    cut.cubicTo(q, q, q);
                previous = q;
            }
            result.addPath(cut);
        }
        break;
    }
    m_path = result;
}

QRectF IWaveLineFigureElement::boundingRect() const
{
    if (!hasLine())
        return QRectF();
    const int grow = pen().width();
    // Measured on the flattened curve, so the far control points do not inflate the bounds.
    return m_path.toFillPolygon(QTransform()).boundingRect().adjusted(-grow, -grow, grow, grow);
}

QPainterPath IWaveLineFigureElement::shape() const
{
    return boundingShape();
}

// ---------------------------------------------------------------------------------------------
// Painting, copy

void IWaveLineFigureElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    // Covers a start point set after the end, which stored no path.
    if (m_path.isEmpty())
        rebuildWave();
    painter->drawPath(m_path);
}

void IWaveLineFigureElement::copyItemParameters(IElement* target) const
{
    // A target of another kind skips this block but still gets the common copy.
    if (auto* other = dynamic_cast<IWaveLineFigureElement*>(target)) {
        other->prepareGeometryChange();
        other->m_line = m_line;
        other->m_startSet = m_startSet;
        other->m_endSet = m_endSet;
        other->m_waveUnit = m_waveUnit;
        other->rebuildWave();
    }
    IFigureElement::copyItemParameters(target);
}

IElement* IWaveLineFigureElement::clone()
{
    auto* copy = new IWaveLineFigureElement;
    copyItemParameters(copy);
    return copy;
}
