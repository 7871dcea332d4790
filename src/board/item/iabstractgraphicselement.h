/*
 * Joins each supported Qt item kind with an IElementImpl instantiated on the wrapper itself, so a
 * single object serves the scene as an item and the board as an element. Geometry, painting and
 * events come from the Qt base, the shared element behaviour from the template. Passing its own
 * class to the template lets that code be compiled for the exact wrapper type.
 */
#ifndef IABSTRACTGRAPHICSELEMENT_H
#define IABSTRACTGRAPHICSELEMENT_H

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>

#include "board/item/ielementimpl.h"

// The element wrapper bases: one per Qt item kind. Each keeps the type code of its Qt item; the
// concrete elements override type() with their own code and supply clone().
// copyItemParameters copies only between elements built on the same wrapper.

class IAbstractPathElement : public QGraphicsPathItem, public IElementImpl<IAbstractPathElement>
{
public:
    // explicit keeps a bare item pointer from turning into a new element by implicit conversion.
    explicit IAbstractPathElement(QGraphicsItem* parent = nullptr);
    explicit IAbstractPathElement(const QPainterPath& path, QGraphicsItem* parent = nullptr);
    void copyItemParameters(IElement* target) const override;
};

// The base alone reports Qt's polygon type. isFrameableItem turns an element away only once it
// reports ElementItemType::PolygonInk through its own type().
class IAbstractPolygonInkElement : public QGraphicsPolygonItem,
                                   public IElementImpl<IAbstractPolygonInkElement>
{
public:
    explicit IAbstractPolygonInkElement(QGraphicsItem* parent = nullptr);
    explicit IAbstractPolygonInkElement(const QPolygonF& polygon, QGraphicsItem* parent = nullptr);
    void copyItemParameters(IElement* target) const override;
};

// Members are child items of the group, so deleting the group deletes them as well. A page's
// disposal leaves a taken-out element alone while it has such a parent.
class IAbstractGraphicsElementGroup : public QGraphicsItemGroup,
                                      public IElementImpl<IAbstractGraphicsElementGroup>
{
public:
    explicit IAbstractGraphicsElementGroup(QGraphicsItem* parent = nullptr);
    void copyItemParameters(IElement* target) const override;
};

// The Qt base is a QObject and stands first in the base list, as moc requires of a derived class
// that declares Q_OBJECT. Until type() is overridden, isTextItem recognises it by Qt's own text
// code.
class IAbstractGraphicsTextElement : public QGraphicsTextItem,
                                     public IElementImpl<IAbstractGraphicsTextElement>
{
public:
    explicit IAbstractGraphicsTextElement(QGraphicsItem* parent = nullptr);
    explicit IAbstractGraphicsTextElement(const QString& text, QGraphicsItem* parent = nullptr);
    void copyItemParameters(IElement* target) const override;
};

// Bounding rectangle and painting are left to the concrete element.
class IAbstractGraphicsShapeElement : public QAbstractGraphicsShapeItem,
                                      public IElementImpl<IAbstractGraphicsShapeElement>
{
public:
    // Pen and brush are stored by the Qt base, so a derived paint has to apply them itself.
    explicit IAbstractGraphicsShapeElement(QGraphicsItem* parent = nullptr);
    void copyItemParameters(IElement* target) const override;
};

// Paints nothing; the bounding rectangle is left to the concrete element.
class IAbstractGraphicsElement : public QGraphicsItem, public IElementImpl<IAbstractGraphicsElement>
{
public:
    explicit IAbstractGraphicsElement(QGraphicsItem* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    void copyItemParameters(IElement* target) const override;
};

// Starts without a pixmap and is empty until setPixmap is called, since the constructor takes only
// a parent.
class IAbstractGraphicsPixmapElemnt : public QGraphicsPixmapItem,
                                      public IElementImpl<IAbstractGraphicsPixmapElemnt>
{
public:
    explicit IAbstractGraphicsPixmapElemnt(QGraphicsItem* parent = nullptr);
    void copyItemParameters(IElement* target) const override;
};

// Starts without a widget. Once one is embedded with setWidget, proxy and widget share their
// lifetime: destroying either destroys the other, so a disposed element takes its widget along.
class IAbstractGraphicsProxyWidget : public QGraphicsProxyWidget,
                                     public IElementImpl<IAbstractGraphicsProxyWidget>
{
public:
    explicit IAbstractGraphicsProxyWidget(QGraphicsItem* parent = nullptr,
                                          Qt::WindowFlags flags = Qt::WindowFlags());
    void copyItemParameters(IElement* target) const override;
};

#endif // IABSTRACTGRAPHICSELEMENT_H
