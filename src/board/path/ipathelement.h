#ifndef IPATHELEMENT_H
#define IPATHELEMENT_H

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRegion>
#include <QVector>

#include "board/item/iabstractgraphicselement.h"
#include "board/path/icapturepathsource.h"

// The element of the live drawing model: a path item with drawing properties, an area in which it
// may paint and an erased part that is left out when it paints. Erasing never changes the path.
// Every path class reports the item type 65551. The capture thread draws it again from its
// paint pen and brush, its area less the erased part, and its path.
class IPathElement : public IAbstractPathElement, public ICapturePathSource
{
public:
    // Which path class an element is.
    enum PathKind : int {
        PencilPath = 0,
        TextPath = 1,
        LinePath = 2,
        CirclePath = 3,
        EllipsePath = 4,
        RectanglePath = 5,
        IsoscelesTrianglePath = 6
    };

    explicit IPathElement(QGraphicsItem* parent = nullptr);
    explicit IPathElement(const QPainterPath& path, QGraphicsItem* parent = nullptr);

    enum { Type = ElementItemType::Path };
    int type() const override { return Type; }
    // The path's bounds grown by the whole pen width on every side.
    QRectF boundingRect() const override;
    // The path's bounding box, without the pen width.
    QPainterPath shape() const override;
    // Draws the path with the painter's pen and brush, clipped to the area minus the erased part.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    // Copies colours, alpha, opacity, width, kind and the erased part onto another path element.
    void copyItemParameters(IElement* target) const override;
    virtual int pathKind() const;
    virtual void setPathKind(int kind);
    virtual void setPaintPen(const QPen& pen);
    QPen paintPen() const override;
    virtual void setPaintBrush(const QBrush& brush);
    QBrush paintBrush() const override;
    virtual void setPenColor(const QColor& color);
    virtual QColor penColor() const;
    virtual void setFillColor(const QColor& color);
    virtual QColor fillColor() const;
    virtual void setPenWidth(int width);
    virtual int penWidth() const;
    virtual void setAlpha(int alpha);
    virtual int alpha() const;
    virtual void appendErasePoint(const QPointF& point);
    virtual void setErasePoints(const QVector<QPointF>& points);
    virtual QVector<QPointF> erasePoints() const;
    // Adds to the erased part; true (with the log line "delete path item") when nothing of the
    // area is left.
    virtual bool addEraseRegion(const QRegion& region);
    virtual void setEraseRegion(const QRegion& region);
    QRegion eraseRegion() const override;
    virtual void setAreaRegion(const QRegion& region);
    // The area; an empty one becomes the bounding rectangle taken to whole numbers, and stays.
    QRegion areaRegion() const override;
    // Only the source file, resource name, tag and tag data.
    void setParameter(int id, const QVariant& value) override;
    QVariant parameter(int id) const override;
    IElement* clone() override;

protected:
    // Fills an empty area from the bounding rectangle.
    void ensureAreaRegion() const;

private:
    void initElement();

    QPen m_paintPen;
    QBrush m_paintBrush;
    int m_alpha = 255;
    QColor m_penColor;
    QColor m_fillColor;
    int m_penWidth = 0;
    int m_pathKind = PencilPath;
    mutable QRegion m_areaRegion;
    QRegion m_eraseRegion;
    QVector<QPointF> m_erasePoints;
};

#endif // IPATHELEMENT_H
