#ifndef IPLAYCONTROLTHREAD_H
#define IPLAYCONTROLTHREAD_H

// A pacing queue: pictures go in at any rate and come out one per tick, faster when the
// queue grows.

#include <QImage>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>

class QTimer;

// Not used by the program; kept as a stream's frame pacing queue. Exercised by tst_playcontrolthread.
// Takes pictures from any thread (addImage) and hands them on as sgCameraFrame from its own
// worker thread. Nothing goes out until the queue first holds ten pictures; after that one
// picture per tick, the tick being 40, 33, 28 or 25 ms as 0-9, 10-19, 20-29 or 30 and more
// pictures are left.
//
// Threads: the timer lives in the worker thread and only run and slPlay touch it; the queue is
// guarded by m_mutex, which is never held while a signal is emitted.
class IPlayControlThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kBufferedPictures = 10;

    explicit IPlayControlThread(QObject* parent = nullptr);
    ~IPlayControlThread() override;

    void addImage(QImage image);
    // Appends the pictures at once, so no tick sees only some of them.
    void addImages(const QList<QImage>& images);

    // The interval the pacing timer runs at now (10 ms until the first hand-out).
    int interval() const { return m_interval.load(); }
    // Ticks since the worker started.
    int ticks() const { return m_ticks.load(); }
    // Pictures waiting.
    int queued();

    // Interval after a hand-out that left `left` pictures waiting.
    static int intervalFor(int left);

signals:
    void sgCameraFrame(QImage image);

public slots:
    void slPlay();

protected:
    void run() override;

private:
    QTimer* m_pTimer = nullptr; // worker thread
    QMutex m_mutex;
    bool m_bBuffering = true;   // worker thread
    QList<QImage> m_queue;      // under m_mutex
    std::atomic<int> m_interval{10};
    std::atomic<int> m_ticks{0};
};

#endif // IPLAYCONTROLTHREAD_H
