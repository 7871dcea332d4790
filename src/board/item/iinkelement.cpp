// The ink stroke element and its ink segment text.

#include "board/item/iinkelement.h"

#include <QDebug>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <QUuid>

#include "board/item/ipolygoninkelement.h"
#include "board/path/capsulepolygon.h"

namespace {

// One record of the ink segment text, read but not yet made into a segment.
struct InkRecord
{
    // Filled from the first four fields of a record, in the order x1, y1, x2, y2.
    QLineF line;
    bool transparent = false;
    bool segmentFlag = false;
    double width = 0;
    QColor colour;
};

} // namespace

IInkElement::IInkElement(QGraphicsItem* parent)
    : IInkElement(0, parent)
{
}

IInkElement::IInkElement(int inkKind, QGraphicsItem* parent)
    : OwnElementData(parent)
    , m_inkKind(inkKind)
{
    // Qt reports position and transform changes to itemChange only with this flag; the child
    // removal that itemChange handles is reported without it.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    assignNewName();
}

IInkElement::~IInkElement()
{
    // The children outlive this part of the stroke for a moment: they must not call back.
    m_cutPieces.clear();
    // The base class deletes the children after this destructor body has run, so they can still be
    // walked here. A segment that names another owner is left alone.
    for (IPolygonInkElement* segment : segments()) {
        if (segment->ownerElement() == this)
            segment->setOwnerElement(nullptr);
    }
}

void IInkElement::assignNewName()
{
    QString id = QUuid::createUuid().toString();
    // QUuid writes the id inside braces; the name is the bare id of 36 characters.
    id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    setName(id);
    setLocked(false);
}

QPainterPath IInkElement::shape() const
{
    QPainterPath path;
    // A selected stroke can be hit anywhere in its bounding rectangle, an unselected one only on
    // the shapes of its children.
    if (isSelected()) {
        path.addRect(boundingRect());
        return path;
    }
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children)
        path.addPath(child->shape());
    return path;
}

void IInkElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The option is const, so the selected bit is cleared in a copy. QGraphicsItemGroup draws its
    // dashed frame when that bit is set.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsItemGroup::paint(painter, &plain, widget);
}

int IInkElement::type() const
{
    return ElementItemType::InkStroke;
}

void IInkElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IInkElement*>(target);
    if (!other)
        return;
    IAbstractGraphicsElementGroup::copyItemParameters(target);
    other->m_thickness = m_thickness;
    other->m_inkKind = m_inkKind;
    // The path is read from the first segment, where setInkPoints puts it, and not from
    // m_texturePath.
    other->m_texturePath = segmentTexturePath();
}

IElement* IInkElement::clone()
{
    // The kind starts at 0 and is set by copyItemParameters at the end; until then the tests below
    // use the kind of the source stroke.
    auto* copy = new IInkElement(0, nullptr);
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (!child)
            continue;
        const bool cut = m_cutPieces.contains(child);
        // For kind 2 a cut piece goes on to be copied and is marked as cut in the copy as well.
        if (m_inkKind != 2 && cut)
            continue;
        auto* segment = dynamic_cast<IPolygonInkElement*>(child);
        if (!segment)
            continue;
        auto* piece = dynamic_cast<IPolygonInkElement*>(segment->clone());
        if (!piece)
            continue;
        piece->setColor(segment->color());
        // addToGroup keeps an item's scene position. The pieces join before the settings are
        // copied, so a transform that the copy brings moves them with the group instead of being
        // cancelled out in each piece.
        copy->addToGroup(piece);
        piece->setOwnerElement(copy);
        if (cut)
            copy->m_cutPieces.append(piece);
    }
    copyItemParameters(copy);
    return copy;
}

void IInkElement::setParameter(int id, const QVariant& value)
{
    switch (id) {
    case ParamInkKind:
        m_inkKind = value.toInt();
        break;
    case ParamInkColor: {
        // The text may be a colour name, #rrggbb or #aarrggbb; text that Qt cannot read gives an
        // invalid colour.
        QColor colour;
        colour.setNamedColor(value.toString());
        setSegmentsColor(colour);
        break;
    }
    case ParamInkThickness:
        // Records the number only; setThickness is the call that also rebuilds the polygons.
        m_thickness = value.toReal();
        break;
    case ParamTransform:
        // The stroke's place is all in its transform.
        IAbstractGraphicsElementGroup::setParameter(id, value);
        // Qt applies the position on top of the transform, so one left from before would shift the
        // stroke.
        setPos(0, 0);
        break;
    default:
        IAbstractGraphicsElementGroup::setParameter(id, value);
        break;
    }
}

QVariant IInkElement::parameter(int id) const
{
    switch (id) {
    case ParamInkKind:
        return m_inkKind;
    case ParamInkColor:
        // The name is #rrggbb without alpha, which ParamInkAlpha gives. A stroke without segments
        // reports #000000 and alpha 1, the values of an invalid QColor.
        return segmentColor().name();
    case ParamInkAlpha:
        return segmentColor().alphaF();
    case ParamInkThickness:
        return m_thickness;
    case ParamInkSegments:
        return inkPointsText();
    case ParamInkTextureName:
        return segmentTextureName();
    case ParamInkTexturePath:
        return segmentTexturePath();
    default:
        return IAbstractGraphicsElementGroup::parameter(id);
    }
}

void IInkElement::addCutPiece(QGraphicsItem* item)
{
    if (item && !m_cutPieces.contains(item))
        m_cutPieces.append(item);
}

void IInkElement::forgetPiece(QGraphicsItem* item)
{
    // Only the pointer is compared and nothing is read through it, so a segment may pass itself
    // while it is being destroyed.
    m_cutPieces.removeAll(item);
}

QList<IPolygonInkElement*> IInkElement::segments() const
{
    // Children of other classes are skipped, cut pieces are included. The order matters:
    // segmentColor and the texture getters answer from the first entry.
    QList<IPolygonInkElement*> list;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* segment = dynamic_cast<IPolygonInkElement*>(child))
            list.append(segment);
    }
    return list;
}

void IInkElement::setSegmentsColor(const QColor& colour)
{
    for (IPolygonInkElement* segment : segments())
        segment->setColor(colour);
}

QColor IInkElement::segmentColor() const
{
    const QList<IPolygonInkElement*> list = segments();
    return list.isEmpty() ? QColor() : list.first()->color();
}

QString IInkElement::segmentTexturePath() const
{
    const QList<IPolygonInkElement*> list = segments();
    return list.isEmpty() ? QString() : list.first()->texturePath();
}

QString IInkElement::segmentTextureName() const
{
    const QList<IPolygonInkElement*> list = segments();
    return list.isEmpty() ? QString() : list.first()->textureName();
}

void IInkElement::setThickness(double width)
{
    m_thickness = width;
    const QTransform kept = transform();
    // Leaving a group folds the group's transform into the child. With the identity set, the
    // children come out and go back without picking it up.
    setTransform(QTransform());
    // Taking the children out and back keeps their cut-piece marks and their owner.
    m_regrouping = true;
    // A copy of the list, since removing children changes the group's own list during the loop.
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        // QGraphicsItemGroup updates its bounds when items join or leave, so polygons that grew in
        // place would leave the old bounds behind.
        removeFromGroup(child);
        if (auto* segment = dynamic_cast<IPolygonInkElement*>(child)) {
            segment->replacePolygon(capsulePolygon(segment->line(), width));
            segment->setWidth(width);
        }
    }
    for (QGraphicsItem* child : children)
        addToGroup(child);
    // Cleared only after the children are back, so that itemChange does not take the removals for
    // real ones.
    m_regrouping = false;
    setTransform(kept);
}

QString IInkElement::inkPointsText() const
{
    QString text;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (m_cutPieces.contains(child))
            continue;
        if (auto* segment = dynamic_cast<IPolygonInkElement*>(child))
            text += segment->toText();
    }
    return text;
}

bool IInkElement::setInkPoints(const QString& text, const QColor& colour, const QString& texturePath,
                               const QString& textureName)
{
    Q_UNUSED(colour)
    // Read every record first: a malformed one leaves the stroke as it was.
    QList<InkRecord> records;
    // The closing semicolon of the last record leaves an empty part, which the loop skips:
    // "0,0,10,0,0,1,4,#ff000000;" gives one record.
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        // Empty fields are kept so that the later ones do not move up: a record with nothing in
        // its fifth field still has 8, and that flag reads as 0.
        const QStringList fields = part.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (fields.size() != 8) {
            qDebug() << "Create InkElement data format error!";
            return false;
        }
        InkRecord record;
        // Only the number of fields is checked; a coordinate that is not a number reads as 0.
        record.line = QLineF(fields.at(0).toDouble(), fields.at(1).toDouble(), fields.at(2).toDouble(),
                             fields.at(3).toDouble());
        record.transparent = fields.at(4).toInt(nullptr, 10) != 0;
        record.segmentFlag = fields.at(5).toInt(nullptr, 10) != 0;
        record.width = fields.at(6).toDouble();
        record.colour.setNamedColor(fields.at(7));
        records.append(record);
    }

    // Holds the translucent segments of this call only; segments already in the stroke are not
    // compared.
    QList<IPolygonInkElement*> translucent;
    for (const InkRecord& record : records) {
        auto* segment = new IPolygonInkElement(record.line, record.width, record.transparent,
                                               record.segmentFlag);
        segment->setColor(record.colour);
        if (!segment->brush().isOpaque()) {
            // Overlaps of a translucent stroke are painted once, so they do not darken.
            for (IPolygonInkElement* earlier : translucent) {
                // Comparing rectangles is cheap and spares the polygon subtraction for segments
                // that cannot overlap.
                if (!earlier->boundingRect().intersects(segment->boundingRect()))
                    continue;
                // The later segment gives up the overlap and the earlier one stays whole. The
                // polygon is read again for each earlier segment, so the cuts add up.
                const QPolygonF rest = segment->polygon().subtracted(earlier->polygon());
                if (!samePolygon(rest, segment->polygon()))
                    segment->setPolygon(rest);
            }
            translucent.append(segment);
        }
        if (!texturePath.isEmpty()) {
            segment->setTexture(texturePath, textureName);
            segment->setTexturePixmap(QPixmap(texturePath));
        }
        // Makes the segment a child, which the stroke then deletes. The new segment has no parent,
        // so its coordinates count as scene coordinates and addToGroup keeps them there even when
        // the stroke has a transform.
        addToGroup(segment);
        segment->setOwnerElement(this);
    }
    // Text without records also ends here: nothing is added and the result is true.
    return true;
}

QVariant IInkElement::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemChildRemovedChange && !m_regrouping) {
        auto* child = value.value<QGraphicsItem*>();
        // Done before the cast, so a mark also goes when the child is not a segment. The owner is
        // cleared only if it is still this stroke.
        m_cutPieces.removeAll(child);
        if (auto* segment = dynamic_cast<IPolygonInkElement*>(child)) {
            if (segment->ownerElement() == this)
                segment->setOwnerElement(nullptr);
        }
    }
    return IAbstractGraphicsElementGroup::itemChange(change, value);
}
