#ifndef LATESTFRAME_H
#define LATESTFRAME_H

// The hand-over of a camera's pictures from its worker thread to the thread this object lives
// in (the GUI thread): the worker puts each new picture, this keeps only the newest and posts
// one wake-up while none is pending. A picture replaced before it was taken is dropped and
// counted, so a receiver that falls behind gets the newest picture, never a queue of late ones.
//
// put() and dropped() may be called from any thread; the picture leaves through delivered()
// in this object's thread.

#include <QImage>
#include <QMutex>
#include <QObject>

class LatestFrame : public QObject
{
    Q_OBJECT
public:
    explicit LatestFrame(QObject* parent = nullptr);

    // Keeps the picture as the newest; posts a wake-up unless one is pending already.
    void put(const QImage& image);
    // The newest picture not yet delivered (null when none) and clears it; no signal.
    QImage take();
    // Pictures replaced before anyone took them, since the start.
    quint64 dropped() const;
    // Forgets the pending picture (not counted as dropped).
    void clear();

signals:
    void delivered(QImage image);

private:
    void deliver();

    mutable QMutex m_mutex;
    QImage m_image;          // under m_mutex
    bool m_pending = false;  // under m_mutex: a wake-up is posted and not yet served
    quint64 m_dropped = 0;   // under m_mutex
};

#endif // LATESTFRAME_H
