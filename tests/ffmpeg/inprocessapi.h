#ifndef INPROCESSAPI_H
#define INPROCESSAPI_H

// The recording facade with its external-recorder flag settable: the program never turns it
// off, the tests of the in-process recorder do.
#include "ffmpeg/iffmpegapi.h"

class InProcessApi : public IFFmpegApi
{
public:
    void setExternalRecorder(bool on) { m_externalRecorder = on; }
};

#endif // INPROCESSAPI_H
