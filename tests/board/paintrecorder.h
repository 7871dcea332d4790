#ifndef PAINTRECORDER_H
#define PAINTRECORDER_H

// A paint device that records the drawing commands a painter sends it (paths, lines, rectangles,
// ellipses, polygons) with the pen, brush and transform of each, so tests can read back exactly
// what an item painted.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <QVector>

struct PaintCall
{
    enum Kind { Path, Lines, Rects, Ellipse, Polygon, Points, Other };
    Kind kind = Other;
    QPen pen;
    QBrush brush;
    QTransform transform;
    QPainterPath path;     // Path
    QVector<QLineF> lines; // Lines
    QVector<QRectF> rects; // Rects, Ellipse
    QPolygonF polygon;     // Polygon, Points
};

class PaintRecorderEngine : public QPaintEngine
{
public:
    PaintRecorderEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    void drawPath(const QPainterPath& path) override
    {
        PaintCall c = make(PaintCall::Path);
        c.path = path;
        calls.append(c);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        PaintCall c = make(PaintCall::Lines);
        for (int i = 0; i < count; ++i)
            c.lines.append(lines[i]);
        calls.append(c);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        PaintCall c = make(PaintCall::Rects);
        for (int i = 0; i < count; ++i)
            c.rects.append(rects[i]);
        calls.append(c);
    }
    void drawEllipse(const QRectF& rect) override
    {
        PaintCall c = make(PaintCall::Ellipse);
        c.rects.append(rect);
        calls.append(c);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        PaintCall c = make(PaintCall::Polygon);
        for (int i = 0; i < count; ++i)
            c.polygon.append(points[i]);
        calls.append(c);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        PaintCall c = make(PaintCall::Points);
        for (int i = 0; i < count; ++i)
            c.polygon.append(points[i]);
        calls.append(c);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override
    {
        calls.append(make(PaintCall::Other));
    }
    void drawTextItem(const QPointF&, const QTextItem&) override
    {
        calls.append(make(PaintCall::Other));
    }

    QVector<PaintCall> calls;

private:
    PaintCall make(PaintCall::Kind kind) const
    {
        PaintCall c;
        c.kind = kind;
        c.pen = m_pen;
        c.brush = m_brush;
        c.transform = m_transform;
        return c;
    }

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class PaintRecorder : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QVector<PaintCall>& calls() const { return m_engine.calls; }
    void clear() { m_engine.calls.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 500;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    mutable PaintRecorderEngine m_engine;
};

#endif // PAINTRECORDER_H
