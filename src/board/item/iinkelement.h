#ifndef IINKELEMENT_H
#define IINKELEMENT_H

// The ink stroke element: a group of polygon ink segments, with the ink segment text that
// writes and reads a stroke.

#include <QColor>
#include <QList>
#include <QString>

#include "board/item/iabstractgraphicselement.h"
#include "board/item/ownelementdata.h"

class IPolygonInkElement;

// A finished stroke of polygon ink. Its children are its segments, which it owns (the group's
// children); cut pieces are segments that the point eraser put in as the remains of cut ones.
//
// The ink segment text holds one record per segment, "x1,y1,x2,y2,t,f,w,#aarrggbb;": the
// segment's line, its translucent flag and its carried flag (0 or 1), its width and its colour.
// Numbers are written with 6 significant digits in the C locale.
class IInkElement : public OwnElementData<IAbstractGraphicsElementGroup>
{
public:
    explicit IInkElement(QGraphicsItem* parent = nullptr);
    explicit IInkElement(int inkKind, QGraphicsItem* parent = nullptr);
    ~IInkElement() override;

    QPainterPath shape() const override;
    // Paints no selection outline.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    int type() const override;

    // The group's common copy, then thickness, kind and texture path.
    void copyItemParameters(IElement* target) const override;
    // A new stroke with copies of the segments; cut pieces are copied only for kind 2.
    IElement* clone() override;
    void setParameter(int id, const QVariant& value) override;
    // Parameters 7 and 8 give the first segment's texture name and texture path, in that order.
    QVariant parameter(int id) const override;

    int inkKind() const { return m_inkKind; }
    void setInkKind(int kind) { m_inkKind = kind; }
    double thickness() const { return m_thickness; }
    void setThicknessValue(double thickness) { m_thickness = thickness; }
    QString texturePath() const { return m_texturePath; }
    QList<QGraphicsItem*> cutPieces() const { return m_cutPieces; }
    bool isCutPiece(QGraphicsItem* item) const { return m_cutPieces.contains(item); }
    // Appends a child to the cut pieces unless it is there already.
    void addCutPiece(QGraphicsItem* item);
    // Drops an item from the cut pieces (a segment that is destroyed calls it).
    void forgetPiece(QGraphicsItem* item);

    // The child segments in the order of the children.
    QList<IPolygonInkElement*> segments() const;
    void setSegmentsColor(const QColor& colour);
    // The first segment's colour, texture path and texture name (invalid or empty without one).
    QColor segmentColor() const;
    QString segmentTexturePath() const;
    QString segmentTextureName() const;
    // Rebuilds every segment as the capsule of its line with the new width.
    void setThickness(double width);

    // The stroke's text: one record per segment, cut pieces left out.
    QString inkPointsText() const;
    // Adds the segments that the text describes; every record carries its colour, so colour is
    // not used. All or nothing: a record that does not have 8 fields adds nothing at all and
    // gives false. Runs no events.
    bool setInkPoints(const QString& text, const QColor& colour, const QString& texturePath,
                      const QString& textureName);

protected:
    // A child that leaves the stroke leaves its cut pieces too.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void assignNewName();

    int m_inkKind = 0;
    QString m_texturePath;
    double m_thickness = 0;
    QList<QGraphicsItem*> m_cutPieces;
    // Set while setThickness takes the children out and puts them back.
    bool m_regrouping = false;
};

#endif // IINKELEMENT_H
