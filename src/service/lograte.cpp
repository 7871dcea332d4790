// Rate limit of the log lines that outside peers can cause.
#include "service/lograte.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMessageLogger>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

namespace LogRate {

namespace {

struct Kind
{
    qint64 windowStart = 0;
    int written = 0;
    qint64 leftOut = 0;
    Where last; // the place of the last line left out
};

struct CountLine
{
    Where where;
    QString text;
};

struct State
{
    QMutex mutex;
    QElapsedTimer clock;
    qint64 windowMs = kWindowMs;
    QHash<QByteArray, Kind> kinds;
    qint64 pendingKinds = 0;    // kinds with lines left out
    qint64 timerDue = -1;       // when the scheduled check runs (clock ms), -1: none
    State() { clock.start(); }
};

// Never destroyed: threads that still run while exit() runs the static destructors (a peer
// flooding the control channel keeps its socket thread logging) must not find it gone.
State& state()
{
    static State* s = new State;
    return *s;
}

QString countText(const QByteArray& kind, qint64 leftOut)
{
    return QStringLiteral("%1: %2 similar lines left out").arg(QLatin1String(kind)).arg(leftOut);
}

void write(const Where& where, const QString& text)
{
    QMessageLogger(where.file, where.line, where.function).debug().noquote() << text;
}

// Takes the count lines of the windows that have ended; under the mutex.
QList<CountLine> takeEndedLocked(State& s, qint64 now)
{
    QList<CountLine> lines;
    if (s.pendingKinds == 0)
        return lines;
    for (auto it = s.kinds.begin(); it != s.kinds.end(); ++it) {
        Kind& k = it.value();
        if (k.leftOut > 0 && now - k.windowStart >= s.windowMs) {
            lines.append(CountLine{k.last, countText(it.key(), k.leftOut)});
            k = Kind{};
            --s.pendingKinds;
        }
    }
    return lines;
}

void scheduleCheck(qint64 delayMs);

void checkNow()
{
    State& s = state();
    QList<CountLine> lines;
    qint64 nextDelay = -1;
    {
        QMutexLocker locker(&s.mutex);
        s.timerDue = -1;
        const qint64 now = s.clock.elapsed();
        lines = takeEndedLocked(s, now);
        // Kinds whose window is still running get their check at its end.
        for (const Kind& k : qAsConst(s.kinds)) {
            if (k.leftOut > 0) {
                const qint64 left = qMax<qint64>(0, k.windowStart + s.windowMs - now);
                nextDelay = nextDelay < 0 ? left : qMin(nextDelay, left);
            }
        }
        if (nextDelay >= 0)
            s.timerDue = now + nextDelay;
    }
    for (const CountLine& line : qAsConst(lines))
        write(line.where, line.text);
    if (nextDelay >= 0)
        scheduleCheck(nextDelay);
}

// A single-shot check on the application's thread; nothing without an application (the next
// call of any kind writes the count then).
void scheduleCheck(qint64 delayMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown())
        return;
    QPointer<QCoreApplication> guard(app);
    QMetaObject::invokeMethod(
        app,
        [guard, delayMs] {
            if (guard)
                QTimer::singleShot(int(qMin<qint64>(delayMs + 1, 24 * 3600 * 1000)), guard.data(), checkNow);
        },
        Qt::QueuedConnection);
}

} // namespace

bool log(const Where& where, const char* kind, const QString& line)
{
    State& s = state();
    QList<CountLine> ended;
    qint64 scheduleDelay = -1;
    bool allowed = false;
    {
        QMutexLocker locker(&s.mutex);
        const qint64 now = s.clock.elapsed();
        // Counts of windows that ended, this kind's among them, come before this line.
        ended = takeEndedLocked(s, now);
        Kind& k = s.kinds[QByteArray(kind)];
        if (k.written == 0 || now - k.windowStart >= s.windowMs)
            k = Kind{now, 0, 0, Where{}};
        if (k.written < kLinesPerWindow) {
            ++k.written;
            allowed = true;
        } else {
            if (k.leftOut++ == 0) {
                ++s.pendingKinds;
                // The count is written when the window ends, also when no line follows it.
                const qint64 due = k.windowStart + s.windowMs;
                if (s.timerDue < now || due < s.timerDue) {
                    s.timerDue = due;
                    scheduleDelay = qMax<qint64>(0, due - now);
                }
            }
            k.last = where;
        }
    }
    for (const CountLine& count : qAsConst(ended))
        write(count.where, count.text);
    if (scheduleDelay >= 0)
        scheduleCheck(scheduleDelay);
    if (allowed)
        write(where, line);
    return allowed;
}

bool log(const char* kind, const QString& line)
{
    return log(Where{}, kind, line);
}

int flushEnded()
{
    State& s = state();
    QList<CountLine> lines;
    {
        QMutexLocker locker(&s.mutex);
        lines = takeEndedLocked(s, s.clock.elapsed());
    }
    for (const CountLine& line : qAsConst(lines))
        write(line.where, line.text);
    return lines.size();
}

QString excerpt(const QByteArray& bytes)
{
    const QString shown = QString::fromLatin1(bytes.left(kShownBytes).toHex());
    if (bytes.size() <= kShownBytes)
        return shown;
    return shown + QStringLiteral("... (%1 bytes)").arg(bytes.size());
}

bool ChangeLog::log(const Where& where, const char* key, const QString& line)
{
    // Held while the line is written, so that the lines of one key keep their order.
    QMutexLocker locker(&m_mutex);
    const QByteArray name(key);
    const auto last = m_written.constFind(name);
    if (last != m_written.constEnd() && last.value() == line)
        return false;
    if (last == m_written.constEnd())
        write(where, line);
    else if (!LogRate::log(where, m_kind, line))
        return false;
    m_written.insert(name, line);
    return true;
}

void reset(qint64 windowMs)
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    s.kinds.clear();
    s.pendingKinds = 0;
    s.timerDue = -1;
    s.windowMs = windowMs > 0 ? windowMs : kWindowMs;
}

} // namespace LogRate
