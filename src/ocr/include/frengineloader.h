// Loading and unloading of the OCR engine library beside the program and its engine object.
// Called only from the engine thread (apart from the release at exit, after that thread ended).
#ifndef OCR_INCLUDE_FRENGINELOADER_H
#define OCR_INCLUDE_FRENGINELOADER_H

#include <QString>

class IEngine;

// The engine object; set by LoadFREngine, cleared by UnloadFREngine.
extern IEngine* g_ocrEngine;
// The loaded engine library (dlopen handle); set by LoadFREngine, cleared by UnloadFREngine.
extern void* g_ocrEngineLibrary;

// Path of the OCR engine library beside the program (also used by the resident load at start).
QString ocrEngineLibraryPath(const QString& programDir);

// The messages of a failed load and unload, in the user's language: the library's path and the
// reason (the dynamic loader's own text, or what the engine said).
QString ocrEngineLoadError(const QString& path, const QString& reason);
QString ocrEngineUnloadError(const QString& path, const QString& reason);

// Makes g_ocrEngine valid; throws CAbbyyException on failure. Nothing when it exists already.
void LoadFREngine();
// Releases the engine object, de-initialises the engine and frees the library; throws
// CAbbyyException on failure. Nothing when no library is loaded.
void UnloadFREngine();
// At exit: releases an engine object still held (no de-initialisation, library kept).
void releaseEngineAtExit();

#endif // OCR_INCLUDE_FRENGINELOADER_H
