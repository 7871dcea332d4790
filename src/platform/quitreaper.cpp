// The registry of objects to delete at quit, emptied by the application's aboutToQuit or its end.
#include "platform/quitreaper.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

QList<QPointer<QObject>>& registry()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

} // namespace

void reapQuitObjects()
{
    const QList<QPointer<QObject>> objects = registry();
    registry().clear();
    for (const QPointer<QObject>& object : objects)
        delete object.data();
}

void deleteOnQuit(QObject* object)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !object)
        return;
    static QPointer<QCoreApplication> connectedApp;
    if (connectedApp != app) {
        connectedApp = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &reapQuitObjects);
    }
    registry().append(QPointer<QObject>(object));
}
