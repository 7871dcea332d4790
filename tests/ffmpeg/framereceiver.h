#ifndef FRAMERECEIVER_H
#define FRAMERECEIVER_H

// Receives the capture input's frames on the readers' threads (direct connection): clones each
// frame, keeps the newest clone, every timestamp with its arrival time, and counts the errors.
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QVector>

#include <atomic>

extern "C" {
#include <libavutil/frame.h>
}

class FrameReceiver : public QObject
{
    Q_OBJECT

public:
    struct Arrival
    {
        qlonglong stamp;   // the frame's timestamp, microseconds
        qint64 arrivedMs;  // on this receiver's clock
    };

    FrameReceiver() { m_clock.start(); }
    ~FrameReceiver() override { clear(); }

    int count() const
    {
        QMutexLocker locker(&m_mutex);
        return m_arrivals.size();
    }
    QVector<Arrival> arrivals() const
    {
        QMutexLocker locker(&m_mutex);
        return m_arrivals;
    }
    // A clone of the newest frame, owned by the caller (av_frame_free).
    AVFrame* latest() const
    {
        QMutexLocker locker(&m_mutex);
        return m_latest ? av_frame_clone(m_latest) : nullptr;
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        av_frame_free(&m_latest);
        m_arrivals.clear();
    }

    std::atomic<int> errors{0};
    std::atomic<int> audioFrames{0};

public slots:
    void onVideo(AVFrame* frame, qlonglong stamp)
    {
        AVFrame* copy = av_frame_clone(frame);
        QMutexLocker locker(&m_mutex);
        av_frame_free(&m_latest);
        m_latest = copy;
        m_arrivals.append({stamp, m_clock.elapsed()});
    }
    void onAudio(AVFrame*, qlonglong) { ++audioFrames; }
    void onError() { ++errors; }

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    AVFrame* m_latest = nullptr;
    QVector<Arrival> m_arrivals;
};

#endif
