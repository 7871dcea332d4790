/*
 * Ties an object's deletion to aboutToQuit, through a QPointer that turns null if it dies earlier.
 */
#include "quitreaper.h"

#include <QCoreApplication>
#include <QPointer>

void deleteOnQuit(QObject* object)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !object)
        return;
    QPointer<QObject> guarded(object);
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [guarded] { delete guarded.data(); });
}
