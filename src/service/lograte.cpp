// Rate limit of the log lines that outside peers can cause.
#include "service/lograte.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace LogRate {

namespace {

struct Kind
{
    qint64 windowStart = 0;
    int written = 0;
    qint64 leftOut = 0;
};

struct State
{
    QMutex mutex;
    QElapsedTimer clock;
    qint64 windowMs = kWindowMs;
    QHash<QByteArray, Kind> kinds;
    State() { clock.start(); }
};

State& state()
{
    static State s;
    return s;
}

} // namespace

bool log(const char* kind, const QString& line)
{
    State& s = state();
    qint64 leftOut = 0;
    {
        QMutexLocker locker(&s.mutex);
        const qint64 now = s.clock.elapsed();
        Kind& k = s.kinds[QByteArray(kind)];
        if (k.written == 0 || now - k.windowStart >= s.windowMs) {
            leftOut = k.leftOut;
            k = Kind{now, 0, 0};
        }
        if (k.written >= kLinesPerWindow) {
            ++k.leftOut;
            return false;
        }
        ++k.written;
    }
    if (leftOut > 0)
        qDebug().noquote() << QStringLiteral("%1: %2 similar lines left out").arg(QLatin1String(kind)).arg(leftOut);
    qDebug().noquote() << line;
    return true;
}

QString excerpt(const QByteArray& bytes)
{
    const QString shown = QString::fromLatin1(bytes.left(kShownBytes).toHex());
    if (bytes.size() <= kShownBytes)
        return shown;
    return shown + QStringLiteral("... (%1 bytes)").arg(bytes.size());
}

void reset(qint64 windowMs)
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    s.kinds.clear();
    s.windowMs = windowMs > 0 ? windowMs : kWindowMs;
}

} // namespace LogRate
