#ifndef INPROCESSAPI_H
#define INPROCESSAPI_H

// The recording facade with its external-recorder flag settable: the program never turns it
// off, the tests of the in-process recorder do. Counts the pictures its capture input delivers.
#include "ffmpeg/iffmpegapi.h"

#include <atomic>

extern "C" {
#include <libavutil/frame.h>
}

class InProcessApi : public IFFmpegApi
{
public:
    InProcessApi()
    {
        QObject::connect(&m_input, &ICAVInputStream::sgWriteVideoFrame, &m_input,
                         [this](AVFrame*, qlonglong) { ++m_pictures; }, Qt::DirectConnection);
    }
    void setExternalRecorder(bool on) { m_externalRecorder = on; }
    int capturedPictures() const { return m_pictures; }

private:
    std::atomic<int> m_pictures{0};
};

#endif // INPROCESSAPI_H
