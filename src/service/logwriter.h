#ifndef LOGWRITER_H
#define LOGWRITER_H

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// Qt message handler: one line per message in today's log file; warnings are dropped.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The one lock of the log file, shared by every writer.
QMutex& logMutex();

// Path of the log file of the given day.
QString logFilePath(const QDate& day);

// Appends one line (and "\r\n") to today's log file under the log lock. The file stays open
// between lines; each line is handed to the system at once, so none is lost in a crash.
void appendLogLine(const QString& line);

// One log line without its line end.
QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      const QDateTime& time);

// Replaces the user name and password of every address in the text ("rtsp://user:pw@host")
// by "***".
QString maskCredentials(const QString& text);

#endif // LOGWRITER_H
