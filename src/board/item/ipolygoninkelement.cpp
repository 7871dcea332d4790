// The polygon ink segment and its proxy.

#include "board/item/ipolygoninkelement.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

#include "board/item/iinkelement.h"
#include "board/path/capsulepolygon.h"

// ---------------------------------------------------------------------------------------------
// IInkProxy

IInkProxy::IInkProxy() = default;

// Empties the list without touching the segments' own proxy pointers. When leaveProxy deletes the
// proxy, the list is already empty.
IInkProxy::~IInkProxy()
{
    m_segments.clear();
}

void IInkProxy::addSegment(IPolygonInkElement* segment)
{
    // Taking the segment out first keeps the list free of duplicates. Adding the first segment
    // again puts it last, so hasTransparentInk then reads the colour of the next one.
    removeSegment(segment);
    m_segments.append(segment);
}

void IInkProxy::removeSegment(IPolygonInkElement* segment)
{
    m_segments.removeOne(segment);
}

void IInkProxy::clear()
{
    m_segments.clear();
}

bool IInkProxy::hasTransparentInk() const
{
    // The empty test has to come first, since first() needs a non-empty list. One segment stands
    // for the whole stroke.
    return !m_segments.isEmpty() && m_segments.first()->color().alphaF() != 1.0;
}

IInkProxy* IInkProxy::create()
{
    return new IInkProxy;
}

// ---------------------------------------------------------------------------------------------
// IPolygonInkElement

IPolygonInkElement::IPolygonInkElement(QGraphicsItem* parent)
    : IAbstractPolygonInkElement(parent)
{
}

// Leaves the line null and the width 0. clone() starts from here and has copyItemParameters fill
// them in.
IPolygonInkElement::IPolygonInkElement(const QPolygonF& polygon, QGraphicsItem* parent)
    : IAbstractPolygonInkElement(polygon, parent)
{
}

// The capsule is computed once, here. A later setWidth changes the number but not the polygon.
IPolygonInkElement::IPolygonInkElement(const QLineF& line, double width)
    : IAbstractPolygonInkElement(capsulePolygon(line, width), nullptr)
    , m_line(line)
    , m_width(width)
{
}

IPolygonInkElement::IPolygonInkElement(const QLineF& line, double width, bool transparent,
                                       bool segmentFlag)
    : IAbstractPolygonInkElement(capsulePolygon(line, width), nullptr)
    , m_transparent(transparent)
    , m_segmentFlag(segmentFlag)
    , m_line(line)
    , m_width(width)
{
    // From here on the proxy belongs to the segments in it. When this segment joins another proxy
    // through setProxy, this one is left empty and is deleted.
    setProxy(new IInkProxy);
}

IPolygonInkElement::~IPolygonInkElement()
{
    // The stroke is told first, while this object still exists, so that it can drop its pointer to
    // the piece.
    if (m_owner)
        m_owner->forgetPiece(this);
    leaveProxy();
}

QRectF IPolygonInkElement::boundingRect() const
{
    // Leaves the pen width out. setColor sets either no pen or a fully transparent one, so no
    // visible outline reaches beyond the polygon.
    return polygon().boundingRect();
}

QPainterPath IPolygonInkElement::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void IPolygonInkElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    if (m_transparent && scene())
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A textured segment whose brush was replaced by a plain colour shows its texture again.
    if (!m_texturePath.isEmpty() && brush().texture().isNull())
        setTexturePixmap(QPixmap(m_texturePath));
    QGraphicsPolygonItem::paint(painter, option, widget);
}

int IPolygonInkElement::type() const
{
    return ElementItemType::PolygonInk;
}

void IPolygonInkElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<IPolygonInkElement*>(target);
    if (!other)
        return;
    // Goes through setColor so that brush, pen and translucency follow the colour. It has to run
    // before the texture is set below, because it replaces the brush.
    other->setColor(m_color);
    other->m_segmentFlag = m_segmentFlag;
    other->m_line = m_line;
    other->m_width = m_width;
    other->setProxy(new IInkProxy);
    other->setTransform(transform());
    other->setData(ElementDataKey::Z, data(ElementDataKey::Z));
    // The stacking among the stroke's pieces goes with the recorded z.
    other->setZValue(zValue());
    other->m_texturePath = m_texturePath;
    other->m_textureName = m_textureName;
    if (!m_texturePath.isEmpty())
        other->setTexturePixmap(QPixmap(m_texturePath));
}

IElement* IPolygonInkElement::clone()
{
    // The polygon is handed over here because copyItemParameters does not carry it. The copy has
    // no parent and no owner element; the caller owns it.
    auto* copy = new IPolygonInkElement(polygon(), nullptr);
    copyItemParameters(copy);
    return copy;
}

void IPolygonInkElement::setColor(const QColor& colour)
{
    m_color = colour;
    setBrush(QBrush(colour));
    // Alpha 255 gives 1.0 and counts as opaque; alpha 128 gives about 0.5 and makes the segment
    // translucent.
    if (colour.alphaF() >= 1.0) {
        m_transparent = false;
        setPen(QPen(Qt::NoPen));
    } else {
        m_transparent = true;
        setPen(QPen(QColor(Qt::transparent)));
        setBrush(QBrush(colour));
    }
}

void IPolygonInkElement::setTexture(const QString& path, const QString& name)
{
    // Records the names and leaves the brush alone. The picture is loaded by the next paint that
    // finds a path but no texture in the brush.
    m_texturePath = path;
    m_textureName = name;
}

void IPolygonInkElement::setTexturePixmap(const QPixmap& picture)
{
    setBrush(QBrush(picture));
}

void IPolygonInkElement::replacePolygon(const QPolygonF& polygon)
{
    // Has to come before the polygon changes, because boundingRect is computed from it. Line and
    // width stay as they were, so toText goes on writing the old step.
    prepareGeometryChange();
    m_segmentFlag = false;
    setPolygon(polygon);
}

QString IPolygonInkElement::toText() const
{
    // An opaque red step from (0,0) to (10,5), 4 wide, with the segment flag set, gives
    // "0,0,10,5,0,1,4,#ffff0000;". The semicolon ends the record.
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8;")
        .arg(m_line.x1())
        .arg(m_line.y1())
        .arg(m_line.x2())
        .arg(m_line.y2())
        .arg(m_transparent ? 1 : 0)
        .arg(m_segmentFlag ? 1 : 0)
        .arg(m_width)
        .arg(m_color.name(QColor::HexArgb));
}

void IPolygonInkElement::setProxy(IInkProxy* proxy)
{
    leaveProxy();
    m_proxy = proxy;
    if (m_proxy)
        m_proxy->addSegment(this);
}

void IPolygonInkElement::leaveProxy()
{
    if (!m_proxy)
        return;
    IInkProxy* proxy = m_proxy;
    // Cleared before the proxy may be deleted, so no pointer to a deleted proxy stays behind and a
    // second call returns at once.
    m_proxy = nullptr;
    proxy->removeSegment(this);
    if (proxy->isEmpty())
        delete proxy;
}

// Points are compared by index: the same outline starting at another corner counts as different.
// Two empty polygons are equal.
bool samePolygon(const QPolygonF& a, const QPolygonF& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a.at(i).x() - b.at(i).x()) > 1e-12 || std::abs(a.at(i).y() - b.at(i).y()) > 1e-12)
            return false;
    }
    return true;
}
