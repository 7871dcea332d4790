#ifndef LOGRATE_H
#define LOGRATE_H

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// Rate limit of the log lines that a peer or a stranger can cause (rejected messages, refused
// connections, stream errors): each kind of line is written at most kLinesPerWindow times a
// window; once a window in which lines were left out has ended, one line with their count is
// written: before the next line of that kind, at any later call of any kind, or by a timer on
// the application's thread, whichever comes first. One process-wide state under a mutex: safe
// from any thread.
namespace LogRate {

constexpr int kLinesPerWindow = 5;
constexpr qint64 kWindowMs = 60000;
// Bytes of a message a log line shows at most.
constexpr int kShownBytes = 64;

// Where a line is logged from: it shows in the log line in place of this file's.
struct Where
{
    const char* file = nullptr;
    int line = 0;
    const char* function = nullptr;
};

// Writes the line (as a debug message) when its kind is within the budget of the current
// window. Returns whether it was written. Use LOG_RATE, which passes the caller's place.
bool log(const Where& where, const char* kind, const QString& line);
bool log(const char* kind, const QString& line);

// The first kShownBytes bytes in hexadecimal; a longer message gets "... (N bytes)".
QString excerpt(const QByteArray& bytes);

// Writes the count lines of the windows that have ended. Returns how many it wrote.
int flushEnded();

// Forgets every count and sets the window length (tests shorten it).
void reset(qint64 windowMs = kWindowMs);

// The lines that report a peer's values (states, blocks, sizes), each under a key of its own: a
// line is written when it differs from the last one written under its key. The first line of a
// key is written at once; a later change counts against the budget of the kind, which all keys
// share, so that values a peer keeps changing cannot flood the log either. A line left out is
// not remembered: the next line that differs from the last one written is a change again. Safe
// from any thread.
class ChangeLog
{
public:
    explicit ChangeLog(const char* kind) : m_kind(kind) {}
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    // Returns whether the line was written. Use LOG_CHANGE, which passes the caller's place.
    bool log(const Where& where, const char* key, const QString& line);

private:
    const char* const m_kind;
    QMutex m_mutex;
    QHash<QByteArray, QString> m_written; // the last line written under each key
};

} // namespace LogRate

// A rate-limited log line that shows the caller's file, line and function.
#define LOG_RATE(kind, text) LogRate::log(LogRate::Where{__FILE__, __LINE__, Q_FUNC_INFO}, (kind), (text))
// A line of a ChangeLog, written when it differs from the last one of its key.
#define LOG_CHANGE(changes, key, text) (changes).log(LogRate::Where{__FILE__, __LINE__, Q_FUNC_INFO}, (key), (text))

#endif // LOGRATE_H
