#ifndef CONTROLITEM_H
#define CONTROLITEM_H

// Reads one camera property into its item, from a device or a capture graph (anything with
// controlRange and controlValue), and logs it as "<Label>---> Min: .. Max: .. Default: .. Cur: ..".
#include <QDebug>
#include <QLatin1String>
#include <QString>
#include <QVariant>

#include "devices/icamerainfo.h"
#include "platform/cameraprovider.h"

// A refused range leaves the item as it was.
template <class Source>
void readControlItem(const Source& source, CameraControl control, const char* label, CameraParameterItem& item)
{
    CameraControlRange range;
    if (!source.controlRange(control, range)) {
        qDebug().noquote() << QStringLiteral("Get %1 Parameter Error.").arg(QLatin1String(label));
        return;
    }
    int current = range.defaultValue;
    if (!source.controlValue(control, current)) {
        qDebug().noquote() << QStringLiteral("Get %1 Cur value error.").arg(QLatin1String(label));
        current = range.defaultValue;
    }
    item.minimum = QVariant(range.minimum);
    item.maximum = QVariant(range.maximum);
    item.defaultValue = QVariant(range.defaultValue);
    item.currentValue = QVariant(current);
    qDebug().noquote() << QStringLiteral("%1--->").arg(QLatin1String(label)) << "Min:" << range.minimum
                       << "Max:" << range.maximum << "Default:" << range.defaultValue << "Cur:" << current;
}

#endif // CONTROLITEM_H
