// Deletes parentless singletons when the application quits.
#ifndef QUITREAPER_H
#define QUITREAPER_H

class QObject;

// Deletes a parentless singleton when the application is about to quit, so that it never
// outlives the application object. Safe if the object is deleted earlier by someone else.
void deleteOnQuit(QObject* object);

// Deletes every object handed to deleteOnQuit that still lives. The application object calls
// it on its way out, which also covers an end without the event loop (no aboutToQuit then).
void reapQuitObjects();

#endif // QUITREAPER_H
