#ifndef LOGRATE_H
#define LOGRATE_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Rate limit of the log lines that a peer or a stranger can cause (rejected messages, refused
// connections, stream errors): each kind of line is written at most kLinesPerWindow times a
// window; the first line of that kind in a later window is preceded by one line with the count
// of those left out. One process-wide state under a mutex: safe from any thread.
namespace LogRate {

constexpr int kLinesPerWindow = 5;
constexpr qint64 kWindowMs = 60000;
// Bytes of a message a log line shows at most.
constexpr int kShownBytes = 64;

// Writes the line (qDebug) when its kind is within the budget of the current window.
// Returns whether it was written.
bool log(const char* kind, const QString& line);

// The first kShownBytes bytes in hexadecimal; a longer message gets "... (N bytes)".
QString excerpt(const QByteArray& bytes);

// Forgets every count and sets the window length (tests shorten it).
void reset(qint64 windowMs = kWindowMs);

} // namespace LogRate

#endif // LOGRATE_H
