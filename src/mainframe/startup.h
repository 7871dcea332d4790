#ifndef STARTUP_H
#define STARTUP_H

#include <QString>

class IApplication;
class QApplication;

// The program's entry: single instance, log, translation, OCR library, then the application.
int qMain(int argc, char** argv);

// Loads and installs the translation of the stored language and Qt's own translation of it
// (loadQtTranslation); always true.
bool loadLanguage(IApplication* app);

// Installs Qt's own translation (file dialogs, standard buttons, edit menus) of the language,
// in place of one installed before; false, and Qt's texts stay English, when the system has none.
bool loadQtTranslation(const QString& languageId);

// Applies a style-sheet file to the application; false when the file cannot be opened.
bool loadStyleSheet(QApplication* app, const QString& fileName);

// ocrEngineLibraryPath: the path of the OCR engine library beside the program.
#include "ocr/include/frengineloader.h"

// Loads the OCR engine library and keeps it loaded; logs the outcome.
bool loadOcrEngineResident(const QString& programDir);

#endif // STARTUP_H
