// The time-lapse writer as the capture-job thread sees it: a frame sink that outlives the writer.
#ifndef TIMELAPSEFRAMESINK_H
#define TIMELAPSEFRAMESINK_H

#include <QMutex>

#include "camera/captureframesink.h"

class IPictureVynthesisVideo;

// Hands pictures to one writer until detach; after that every picture is refused. Capture jobs
// hold the sink (shared), the recording facade holds it and detaches it before the writer stops
// or goes, so a job never reaches a writer that is gone. The mutex guards the writer pointer.
class TimelapseFrameSink : public ICaptureFrameSink
{
public:
    explicit TimelapseFrameSink(IPictureVynthesisVideo* writer);

    bool takeFrame(const QImage& picture) override;
    // No picture reaches the writer after this returns.
    void detach();

private:
    QMutex m_mutex;
    IPictureVynthesisVideo* m_writer = nullptr;
};

#endif // TIMELAPSEFRAMESINK_H
