/*
 * Records Qt log messages in memory for tests to count or search. The static handler finds the
 * live object through one shared pointer, stores the text under a mutex, then forwards the
 * message. With a single pointer, captures must not overlap.
 */
#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include "service/lograte.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Collects every log message (from any thread) while it exists; passes them on as well.
class LogCapture
{
public:
    LogCapture()
    {
        // Set before the handler goes in, since a message finding no instance is dropped.
        instance() = this;
        LogRate::reset(); // every capture starts with a fresh budget of lines
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    int count(const QString& text) const
    {
        QMutexLocker locker(&m_mutex);
        int n = 0;
        for (const QString& line : m_lines)
            n += line == text ? 1 : 0;
        return n;
    }
    // Matches whole lines, not substrings: with "abc" logged, "ab" gives false.
    bool contains(const QString& text) const { return count(text) > 0; }
    int countStartingWith(const QString& prefix) const
    {
        QMutexLocker locker(&m_mutex);
        int n = 0;
        for (const QString& line : m_lines)
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }
    void clear()
    {
        // The LogRate budget is not reset here.
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
    }

private:
    static LogCapture*& instance()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* self = instance();
        if (!self)
            return;
        {
            // Released before forwarding, because the mutex is not recursive and the previous
            // handler may log itself.
            QMutexLocker locker(&self->m_mutex);
            self->m_lines << message;
        }
        if (self->m_previous)
            self->m_previous(type, context, message);
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

#endif // LOGCAPTURE_H
