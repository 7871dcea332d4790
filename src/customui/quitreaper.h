#ifndef QUITREAPER_H
#define QUITREAPER_H

class QObject;

// Deletes a parentless singleton when the application is about to quit, so that it never
// outlives the application object. Safe if the object is deleted earlier by someone else.
void deleteOnQuit(QObject* object);

#endif // QUITREAPER_H
