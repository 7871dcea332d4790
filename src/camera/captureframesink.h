// Where the finished pictures of a time-lapse series go from the capture-job thread.
#ifndef CAPTUREFRAMESINK_H
#define CAPTUREFRAMESINK_H

class QImage;

// Takes finished pictures from any thread. takeFrame returns false once the series no longer
// takes pictures (it ended); the picture is then dropped by the caller.
class ICaptureFrameSink
{
public:
    virtual ~ICaptureFrameSink() = default;
    virtual bool takeFrame(const QImage& picture) = 0;
};

#endif // CAPTUREFRAMESINK_H
