#ifndef IPOLYGONINKELEMENT_H
#define IPOLYGONINKELEMENT_H

// One piece of polygon ink (the capsule of one pointer step) and the proxy that ties the pieces
// of a stroke in progress together.

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPixmap>
#include <QString>

#include "board/item/iabstractgraphicselement.h"

class IInkElement;
class IPolygonInkElement;

// The list of the segments of one stroke while it is drawn. The proxy owns none of them; it is
// owned jointly by the segments in its list, and the last segment that leaves deletes it.
class IInkProxy
{
public:
    IInkProxy();
    // Releases the list only; the segments stay as they are.
    virtual ~IInkProxy();

    // A segment is in the list at most once: adding it again moves it to the end.
    void addSegment(IPolygonInkElement* segment);
    void removeSegment(IPolygonInkElement* segment);
    QList<IPolygonInkElement*> segments() const { return m_segments; }
    bool isEmpty() const { return m_segments.isEmpty(); }
    void clear();
    // True when the first segment's colour is not fully opaque.
    bool hasTransparentInk() const;
    static IInkProxy* create();

private:
    Q_DISABLE_COPY(IInkProxy)
    QList<IPolygonInkElement*> m_segments;
};

// A polygon ink segment: a capsule around the step from one pointer position to the next.
// Hit tests and scene queries see it as its bounding rectangle.
//
// Ownership: the creator owns a new segment until it gives it to a scene or to a stroke (whose
// child it then is). A segment does not own its stroke (owner element) and shares its proxy with
// the other segments in the proxy's list; it leaves the proxy when it is destroyed.
class IPolygonInkElement : public IAbstractPolygonInkElement
{
public:
    explicit IPolygonInkElement(QGraphicsItem* parent = nullptr);
    explicit IPolygonInkElement(const QPolygonF& polygon, QGraphicsItem* parent = nullptr);
    // The capsule of the line with the given width; no proxy.
    IPolygonInkElement(const QLineF& line, double width);
    // As above with both flags, in a new proxy of its own.
    IPolygonInkElement(const QLineF& line, double width, bool transparent, bool segmentFlag);
    ~IPolygonInkElement() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    int type() const override;

    // Colour, flags, line, width, transform, z and texture onto another segment, which joins a
    // proxy of its own; the polygon and the owner are not copied.
    void copyItemParameters(IElement* target) const override;
    IElement* clone() override;

    // A solid fill of the colour; a colour with alpha below 1 makes the segment translucent.
    void setColor(const QColor& colour);
    QColor color() const { return m_color; }
    void setTexture(const QString& path, const QString& name);
    QString texturePath() const { return m_texturePath; }
    QString textureName() const { return m_textureName; }
    // A texture brush of the picture (no fill for a null picture).
    void setTexturePixmap(const QPixmap& picture);

    QLineF line() const { return m_line; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    bool isTransparent() const { return m_transparent; }
    bool segmentFlag() const { return m_segmentFlag; }
    // Takes a new polygon and clears the segment flag.
    void replacePolygon(const QPolygonF& polygon);
    // The segment as one record of the ink segment text.
    QString toText() const;

    IInkElement* ownerElement() const { return m_owner; }
    void setOwnerElement(IInkElement* owner) { m_owner = owner; }
    IInkProxy* proxy() const { return m_proxy; }
    // Leaves the current proxy and joins this one.
    void setProxy(IInkProxy* proxy);
    // Leaves the proxy; an empty proxy is deleted.
    void leaveProxy();

private:
    IInkElement* m_owner = nullptr;
    IInkProxy* m_proxy = nullptr;
    bool m_transparent = false;
    bool m_segmentFlag = false;
    QLineF m_line;
    double m_width = 0;
    QString m_texturePath;
    QString m_textureName;
    QColor m_color;
};

// True when both polygons have the same number of points and every coordinate agrees within
// 1e-12.
bool samePolygon(const QPolygonF& a, const QPolygonF& b);

#endif // IPOLYGONINKELEMENT_H
