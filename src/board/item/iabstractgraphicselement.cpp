/*
 * Implements the wrapper bases as thin forwarders. Constructors hand their arguments to the Qt
 * item base and leave the element side default-constructed, while copyItemParameters passes the
 * target on to the IElementImpl instantiated for the same class. A change to what is copied
 * therefore belongs in that template, not in these bodies.
 */
#include "board/item/iabstractgraphicselement.h"

// A parent given here makes the new item its child, and Qt deletes children together with their
// parent.
IAbstractPathElement::IAbstractPathElement(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

IAbstractPathElement::IAbstractPathElement(const QPainterPath& path, QGraphicsItem* parent)
    : QGraphicsPathItem(path, parent)
{
}

void IAbstractPathElement::copyItemParameters(IElement* target) const
{
    // The qualified name is needed: it calls the template's version directly, while a plain call
    // would resolve to this override again and recurse without end. The same holds for the other
    // wrappers below.
    IElementImpl<IAbstractPathElement>::copyItemParameters(target);
}

IAbstractPolygonInkElement::IAbstractPolygonInkElement(QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent)
{
}

IAbstractPolygonInkElement::IAbstractPolygonInkElement(const QPolygonF& polygon, QGraphicsItem* parent)
    : QGraphicsPolygonItem(polygon, parent)
{
}

void IAbstractPolygonInkElement::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractPolygonInkElement>::copyItemParameters(target);
}

IAbstractGraphicsElementGroup::IAbstractGraphicsElementGroup(QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
{
}

void IAbstractGraphicsElementGroup::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractGraphicsElementGroup>::copyItemParameters(target);
}

IAbstractGraphicsTextElement::IAbstractGraphicsTextElement(QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
}

IAbstractGraphicsTextElement::IAbstractGraphicsTextElement(const QString& text, QGraphicsItem* parent)
    : QGraphicsTextItem(text, parent)
{
}

void IAbstractGraphicsTextElement::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractGraphicsTextElement>::copyItemParameters(target);
}

// Neither paint nor boundingRect is defined here, so the class stays abstract and serves only as a
// base.
IAbstractGraphicsShapeElement::IAbstractGraphicsShapeElement(QGraphicsItem* parent)
    : QAbstractGraphicsShapeItem(parent)
{
}

void IAbstractGraphicsShapeElement::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractGraphicsShapeElement>::copyItemParameters(target);
}

IAbstractGraphicsElement::IAbstractGraphicsElement(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
}

// QGraphicsItem declares paint as pure virtual; this empty body spares derived elements that draw
// nothing from writing one. boundingRect stays pure, so the class still cannot be created by
// itself.
void IAbstractGraphicsElement::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void IAbstractGraphicsElement::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractGraphicsElement>::copyItemParameters(target);
}

IAbstractGraphicsPixmapElemnt::IAbstractGraphicsPixmapElemnt(QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
}

void IAbstractGraphicsPixmapElemnt::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractGraphicsPixmapElemnt>::copyItemParameters(target);
}

// The window flags go to the Qt proxy unchanged; they decide, for example, whether it acts as a
// window with its own frame.
IAbstractGraphicsProxyWidget::IAbstractGraphicsProxyWidget(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsProxyWidget(parent, flags)
{
}

void IAbstractGraphicsProxyWidget::copyItemParameters(IElement* target) const
{
    IElementImpl<IAbstractGraphicsProxyWidget>::copyItemParameters(target);
}
