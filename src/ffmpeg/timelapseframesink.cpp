// Frames of a time-lapse series handed to its writer until the series stops.
#include "ffmpeg/timelapseframesink.h"

#include <QMutexLocker>

#include "ffmpeg/ipicturevynthesisvideo.h"

TimelapseFrameSink::TimelapseFrameSink(IPictureVynthesisVideo* writer)
    : m_writer(writer)
{
}

bool TimelapseFrameSink::takeFrame(const QImage& picture)
{
    QMutexLocker lock(&m_mutex);
    return m_writer && m_writer->addImage(picture);
}

void TimelapseFrameSink::detach()
{
    QMutexLocker lock(&m_mutex);
    m_writer = nullptr;
}
