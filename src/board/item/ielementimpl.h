#ifndef IELEMENTIMPL_H
#define IELEMENTIMPL_H

#include <QDebug>
#include <QGraphicsItem>

#include "board/item/ielement.h"

// IElement kept on the Qt item's data slots. T is the wrapper class that derives from both a Qt
// graphics item and IElementImpl<T>; the item part is reached through T.
template <class T>
class IElementImpl : public IElement
{
public:
    void setName(const QString& name) override
    {
        IElement::setName(name);
        item()->setData(ElementDataKey::Name, name);
    }

    QString name() const override { return item()->data(ElementDataKey::Name).toString(); }

    // Records the value only; the caller sets the item's stacking order.
    void setZ(qreal z) override { item()->setData(ElementDataKey::Z, z); }
    qreal z() const override { return item()->data(ElementDataKey::Z).toDouble(); }

    void setLocked(bool locked) override { item()->setData(ElementDataKey::Locked, locked); }
    bool isLocked() const override { return item()->data(ElementDataKey::Locked).toBool(); }

    // The wrapper's parameters. An element class handles its own ids and passes the others on
    // to these.
    void setParameter(int id, const QVariant& value) override
    {
        QGraphicsItem* it = item();
        switch (id) {
        case ParamName:
            setName(value.toString());
            break;
        case ParamLocked:
            setLocked(value.toBool());
            break;
        case ParamZ:
            setZ(value.toDouble());
            it->setZValue(value.toDouble());
            break;
        case ParamTransform:
            it->setTransform(toTransform(matrixFromString(value.toString())));
            break;
        case ParamPosX:
            it->setPos(value.toReal(), it->pos().y());
            break;
        case ParamPosY:
            it->setPos(it->pos().x(), value.toReal());
            break;
        case ParamTag:
        case ParamTagData:
            IElement::setParameter(id, value);
            break;
        default:
            break;
        }
    }

    QVariant parameter(int id) const override
    {
        const QGraphicsItem* it = item();
        switch (id) {
        case ParamItemType:
            return it->type();
        case ParamName:
            return name();
        case ParamLocked:
            return isLocked();
        case ParamZ:
            return z();
        case ParamTransform:
            return matrixToString(toMatrix(it->sceneTransform()));
        case ParamPosX:
            return it->pos().x();
        case ParamPosY:
            return it->pos().y();
        case ParamSourceFile:
        case ParamResourceName:
        case ParamTag:
        case ParamTagData:
            return IElement::parameter(id);
        default:
            return QVariant();
        }
    }

    // Copies z, lock state, position, own matrix, source file and tag onto an element built on the
    // same wrapper; the target keeps its name and gets a resource name of its own.
    void copyItemParameters(IElement* target) const override
    {
        if (!target)
            return;
        T* other = dynamic_cast<T*>(target);
        if (!other)
            return;
        const QGraphicsItem* it = item();
        target->setZ(z());
        target->setLocked(isLocked());
        qDebug().nospace() << "copyItemParameters - pos(): " << it->pos() << " " << toMatrix(it->transform());
        other->setPos(it->pos());
        other->setTransform(it->transform());
        target->setSourceFile(sourceFile());
        target->setTag(tag(), tagData());
    }

protected:
    IElementImpl() = default;
    ~IElementImpl() = default;

private:
    QGraphicsItem* item() { return static_cast<T*>(this); }
    const QGraphicsItem* item() const { return static_cast<const T*>(this); }
};

#endif // IELEMENTIMPL_H
