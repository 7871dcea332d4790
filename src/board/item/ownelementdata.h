#ifndef OWNELEMENTDATA_H
#define OWNELEMENTDATA_H

// Name, z and lock of an element kept under the item's own data keys (0, 1 and 3) instead of the
// wrapper's; z also sets the stacking order. Base is an element wrapper base.
#include <QString>

#include "board/item/ielement.h"

template <class Base>
class OwnElementData : public Base
{
public:
    using Base::Base;

    void setName(const QString& name) override
    {
        IElement::setName(name);
        this->setData(ElementDataKey::OwnName, name);
    }
    QString name() const override { return this->data(ElementDataKey::OwnName).toString(); }

    void setZ(qreal z) override
    {
        this->setData(ElementDataKey::OwnZ, z);
        this->setZValue(z);
    }
    qreal z() const override { return this->data(ElementDataKey::OwnZ).toDouble(); }

    void setLocked(bool locked) override { this->setData(ElementDataKey::OwnLocked, locked); }
    bool isLocked() const override { return this->data(ElementDataKey::OwnLocked).toBool(); }
};

#endif // OWNELEMENTDATA_H
