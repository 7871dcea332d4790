// The pacing queue's worker: buffering, then the paced hand-out.

#include "ffmpeg/wifirtsp/iplaycontrolthread.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace {
constexpr int kFirstTickMs = 10;
}

IPlayControlThread::IPlayControlThread(QObject* parent)
    : QThread(parent)
{
}

// The worker must have left run before the members go, since slPlay uses the queue and the timer.
IPlayControlThread::~IPlayControlThread()
{
    requestInterruption();
    quit();
    wait();
    QMutexLocker locker(&m_mutex);
    m_queue.clear();
}

void IPlayControlThread::addImage(QImage image)
{
    QMutexLocker locker(&m_mutex);
    m_queue.append(std::move(image));
}

void IPlayControlThread::addImages(const QList<QImage>& images)
{
    QMutexLocker locker(&m_mutex);
    m_queue.append(images);
}

int IPlayControlThread::queued()
{
    QMutexLocker locker(&m_mutex);
    return m_queue.size();
}

int IPlayControlThread::intervalFor(int left)
{
    if (left >= 30)
        return 25;
    if (left >= 20)
        return 28;
    if (left >= 10)
        return 33;
    return 40;
}

// Each run starts afresh: pictures queued before the worker got here are dropped, and buffering
// begins again.
void IPlayControlThread::run()
{
    {
        QMutexLocker locker(&m_mutex);
        m_queue.clear();
    }
    m_bBuffering = true;
    m_ticks = 0;
    m_interval = kFirstTickMs;
    // Created here so that the timer belongs to the worker. This object itself lives in its
    // creator's thread, so the connection must be direct for slPlay to run in the worker.
    m_pTimer = new QTimer;
    m_pTimer->setTimerType(Qt::PreciseTimer);
    m_pTimer->setInterval(kFirstTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &IPlayControlThread::slPlay, Qt::DirectConnection);
    m_pTimer->start();
    exec();
    m_pTimer->stop();
    delete m_pTimer;
    m_pTimer = nullptr;
    qDebug() << "exit PlayControlThread.";
}

void IPlayControlThread::slPlay()
{
    ++m_ticks;
    QImage picture;
    bool handOut = false;
    int left = 0;
    {
        QMutexLocker locker(&m_mutex);
        // While buffering, the timer keeps its first interval. Once ten pictures were there, an
        // empty queue does not bring buffering back.
        if (m_bBuffering && m_queue.size() < kBufferedPictures)
            return;
        m_bBuffering = false;
        if (!m_queue.isEmpty()) {
            picture = m_queue.takeFirst();
            handOut = true;
        }
        left = m_queue.size();
    }
    if (handOut)
        emit sgCameraFrame(picture);
    // With 31 pictures waiting, one goes out and 30 are left, so the next tick comes after 25 ms.
    m_interval = intervalFor(left);
    m_pTimer->start(m_interval);
}
