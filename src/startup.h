#ifndef STARTUP_H
#define STARTUP_H

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QtGlobal>

class IApplication;
class QApplication;

// The program's entry: single instance, log, translation, OCR library, then the application.
int qMain(int argc, char** argv);

// Loads and installs the translation of the stored language; always true.
bool loadLanguage(IApplication* app);

// Qt message handler: one line per message in today's log file; warnings are dropped.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Applies a style-sheet file to the application; false when the file cannot be opened.
bool loadStyleSheet(QApplication* app, const QString& fileName);

// The one lock of the log file, shared by every writer.
QMutex& logMutex();

// Path of the log file of the given day.
QString logFilePath(const QDate& day);

// Appends one line (and "\r\n") to today's log file under the log lock.
void appendLogLine(const QString& line);

// One log line without its line end.
QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      const QDateTime& time);

// Replaces the user name and password of every address in the text ("rtsp://user:pw@host")
// by "***".
QString maskCredentials(const QString& text);

// Path of the OCR engine library beside the program.
QString ocrEngineLibraryPath(const QString& programDir);

// Loads the OCR engine library and keeps it loaded; logs the outcome.
bool loadOcrEngineResident(const QString& programDir);

#endif // STARTUP_H
