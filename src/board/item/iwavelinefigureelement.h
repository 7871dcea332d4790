#ifndef IWAVELINEFIGUREELEMENT_H
#define IWAVELINEFIGUREELEMENT_H

// The wave-line figure: cubic Bezier periods along a straight base line, sized by the wave unit.
//
// The drawn path is rebuilt from the line and the unit whenever either changes. GUI thread only.

#include <QLineF>

#include "board/item/ifigureelement.h"

class IWaveLineFigureElement : public IFigureElement
{
public:
    explicit IWaveLineFigureElement(QGraphicsItem* parent = nullptr);
    ~IWaveLineFigureElement() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    // Onto another wave: its line and unit; then the common copy onto any figure.
    void copyItemParameters(IElement* target) const override;
    // The base width rule for the pen; the wave unit follows the width as passed (at least 0.25).
    void setPenWidth(qreal width) override;

    // The frame offers a wave no resize handle.
    bool canResizeTop() const override;
    bool canResizeBottom() const override;
    bool canResizeTopLeft() const override;
    bool canResizeTopRight() const override;
    bool canResizeBottomRight() const override;
    bool canResizeBottomLeft() const override;
    IElement* clone() override;

    // Stores the start point only (no rebuild).
    void setStartPoint(const QPointF& point);
    void setLine(const QPointF& p1, const QPointF& p2);
    void setEndPoint(const QPointF& point);
    // Units below 0.25 count as 0.25.
    void setWaveUnit(qreal unit);
    QLineF line() const { return m_line; }
    qreal waveUnit() const { return m_waveUnit; }
    bool isStartSet() const { return m_startSet; }
    bool isEndSet() const { return m_endSet; }

    // Half a period (2u), the spacing of the control points (2u) and the bulge (2.28u).
    qreal halfPeriod() const { return 2 * m_waveUnit; }
    qreal controlSpacing() const { return 2 * m_waveUnit; }
    qreal bulgeLength() const { return 2.28 * m_waveUnit; }

    // Rebuilds the drawn path from the line and the wave unit.
    void rebuildWave();

    static constexpr qreal kMinimumWaveUnit = 0.25;

private:
    bool hasLine() const { return m_startSet && m_endSet; }

    QLineF m_line;
    qreal m_waveUnit = 5.0;
    // The ends are set explicitly, so a wave may start or end at the origin.
    bool m_startSet = false;
    bool m_endSet = false;
};

#endif // IWAVELINEFIGUREELEMENT_H
