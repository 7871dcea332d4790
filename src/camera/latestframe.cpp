// The latest-frame hand-over between a camera's worker and the GUI thread.
#include "camera/latestframe.h"

#include <QMutexLocker>

// Passes pictures between threads through one slot guarded by m_mutex: put fills it and queues
// deliver, which empties it and emits. Three puts before deliver runs give one signal, carrying
// the third picture, and raise m_dropped by 2.
LatestFrame::LatestFrame(QObject* parent) : QObject(parent) {}

void LatestFrame::put(const QImage& image)
{
    QImage replaced;  // let go of outside the lock
    {
        QMutexLocker lock(&m_mutex);
        if (!m_image.isNull())
            ++m_dropped;
        replaced = m_image;
        m_image = image;
        if (m_pending)
            return;
        m_pending = true;
    }
    QMetaObject::invokeMethod(this, &LatestFrame::deliver, Qt::QueuedConnection);
}

QImage LatestFrame::take()
{
    QMutexLocker lock(&m_mutex);
    QImage image = m_image;
    m_image = QImage();
    return image;
}

quint64 LatestFrame::dropped() const
{
    QMutexLocker lock(&m_mutex);
    return m_dropped;
}

void LatestFrame::clear()
{
    // Declared before the lock and so destroyed after it: the old pixels are let go once the mutex
    // is free.
    QImage old;
    QMutexLocker lock(&m_mutex);
    old = m_image;
    m_image = QImage();
}

void LatestFrame::deliver()
{
    QImage image;
    {
        QMutexLocker lock(&m_mutex);
        m_pending = false;
        image = m_image;
        m_image = QImage();
    }
    // Null when take or clear emptied the slot after the wake-up was posted.
    if (!image.isNull())
        emit delivered(image);
}
