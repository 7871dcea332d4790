#ifndef SYNTHETICCAMERAS_H
#define SYNTHETICCAMERAS_H

// Synthetic cameras: a stand-in for V4L2 devices used by the tests and the demo run. The
// environment variable LUMADESK_TEST_CAMERAS names a text file that lists the devices; the
// program then sees those devices instead of /dev/video*, and their frames go through the
// same camera thread as a real device's.
//
// This file holds the provider of those devices and their frame capture, with the behaviours
// the file asks for (refused sizes, failing or slow opening, loss, stall, a video file as the
// source). The file's format and reading: syntheticcamerafile.h; the drawn picture and the
// frame code: syntheticscene.h (both included here for the users of the synthetic cameras).

#include <QtGlobal>

#include <memory>

#include "platform/cameraprovider.h"
#include "platform/syntheticcamerafile.h"
#include "platform/syntheticscene.h"

// Time a stalled synthetic read waits before it fails.
constexpr int kSyntheticReadTimeoutMs = 2000;

// Openings of the synthetic devices by device path, counted across providers (a rewritten file
// makes a new provider while the old one's captures may still run): how many are open now, and
// the most that were open at once since the last reset. A real device streams to one opening.
int syntheticOpenings(const QString& path);
int syntheticPeakOpenings(const QString& path);
void resetSyntheticPeakOpenings();

// How punctually a synthetic device's frames were read, by device path, across providers: the
// reads of frames with a rate (fps above 0), and those that came more than a frame period after
// the frame was due (the camera had to drop it; a real one would have lost it), with the worst
// such delay. Counted from the last reset.
struct SyntheticReadTiming
{
    qint64 reads = 0;
    qint64 late = 0;
    double worstLateMs = 0.0;
};
SyntheticReadTiming syntheticReadTiming(const QString& path);
void resetSyntheticReadTiming();

class SyntheticCameraProvider : public ICameraProvider
{
public:
    explicit SyntheticCameraProvider(const SyntheticCameraFile& file);
    ~SyntheticCameraProvider() override;

    bool listDevices(QList<CameraDeviceInfo>& devices) override;
    std::unique_ptr<ICameraDevice> bindDevice(int index) override;
    std::unique_ptr<IFrameCapture> openCapture(int index) override;

    struct Device;

private:
    // Capture devices only, in listing order.
    QList<std::shared_ptr<Device>> m_devices;
};

#endif // SYNTHETICCAMERAS_H
