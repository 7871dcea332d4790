#ifndef SYNTHETICCAMERAS_H
#define SYNTHETICCAMERAS_H

// Synthetic cameras: a stand-in for V4L2 devices used by the tests and the demo run. The
// environment variable LUMADESK_TEST_CAMERAS names a text file that lists the devices; the
// program then sees those devices instead of /dev/video*, and their frames go through the
// same camera thread as a real device's.
//
// File format (UTF-8 text, one item per line):
//
//   # a comment                   "#" at a line's start, or after a blank and followed by
//                                 a blank, starts a comment; blank lines are ignored
//   [camera]                      starts the next device (listing order = file order)
//   key = value                   belongs to the device above
//
// Keys, all optional:
//
//   name = Desk Camera            device name (absent: the device has no readable name)
//   path = /dev/v4l/by-id/usb-x   device path shown (default "synthetic:<position>")
//   vid = 1d6b                    USB vendor id (default: the 4 characters after "vid_"
//   pid = 0104                    in path; product id likewise after "pid_")
//   sizes = 1920x1080 1280x720    frame sizes offered, in this order; a size may repeat,
//                                 as with a camera offering it in two formats
//                                 (default 1920x1080 1280x720 640x480)
//   size = 1280x720               size at open (default: the first of sizes)
//   fps = 30                      frame rate; 0 delivers frames as fast as they are read
//   brightness = -64 64 0 [1]     property range: minimum maximum default [step]; the
//   contrast = 0 95 32            current value starts at the default; a device without
//   saturation = 0 100 64         a line lacks the property
//   focus = 0 1023 68             focus and exposure start in their automatic modes;
//   exposure = 3 2047 250         a manual value is refused while the automatic mode is on
//   refuse = 3840x2160 2592x1944  sizes that are offered but refused when set
//   open = fail                   the device does not open
//   open = slow 300               the device opens after 300 ms ("open = ok": the default)
//   lost_after = 120              reads fail after 120 frames of one opening (unplugged)
//   stall_after = 50              after 50 frames reads deliver nothing: each waits for the
//                                 read time-out (2 s) and fails
//   unreadable = yes              keeps its place in the listing, nothing can be queried
//   capture = no                  not a video capture node (like a UVC metadata node):
//                                 left out of the listing
//   source = clips/desk.avi       frames come from this video file, looped, instead of the
//                                 drawn picture (relative to the file's folder; the only
//                                 size is the video's)
//   scene = page                  drawn picture: "page" (a page on a desk, the default)
//                                 or "plain" (a flat field)
//   colour = #6b4a2f              background colour (default: one per position)
//
// Drawn pictures move: the page sways and drifts, a dot circles, and the device name and
// frame number are written on the page. Each frame also carries a machine-readable code in
// its top-left corner: 32 squares of 8 x 8 pixels from (4, 4) rightwards, white for 1 and
// black for 0; the first 24 are the frame number (most significant first), the last 8 the
// device's index in the listing. syntheticFrameCode() reads it back.
//
// Units are those of a V4L2 device: sizes in pixels, property values as the device takes
// them (automatic exposure is mode 3, manual mode 1, as cv::CAP_PROP_AUTO_EXPOSURE).

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/cameraprovider.h"

// One device as the file describes it.
struct SyntheticCameraSpec
{
    bool capture = true;
    bool unreadable = false;
    bool hasName = false;
    QString name;
    QString path;
    QString vid;
    QString pid;
    QList<QSize> sizes;
    QSize openSize;
    double fps = 30.0;
    QMap<CameraControl, CameraControlRange> controls;
    QList<QSize> refused;
    bool failOpen = false;
    int openDelayMs = 0;
    int lostAfter = -1;
    int stallAfter = -1;
    QString source;
    QString scene = QStringLiteral("page");
    QColor colour;
};

struct SyntheticCameraFile
{
    QList<SyntheticCameraSpec> cameras;
    QStringList errors;  // "line N: ..." for every line that was not understood
};

// Parses the text of a synthetic cameras file; relative source paths are taken from
// baseDir. Lines that are not understood are listed in errors and skipped; the rest counts.
SyntheticCameraFile parseSyntheticCameras(const QString& text, const QString& baseDir = QString());

// Reads and parses a file; an unreadable file gives no cameras and one error.
SyntheticCameraFile loadSyntheticCameras(const QString& fileName);

// Time a stalled synthetic read waits before it fails.
constexpr int kSyntheticReadTimeoutMs = 2000;

// Frame number and device position drawn into a synthetic frame; false when the picture
// carries no readable code (too small or not a synthetic frame).
bool syntheticFrameCode(const QImage& image, int* frameNumber, int* devicePosition = nullptr);

// Steady-clock time at which the device drew the frame with this number (the latest one of
// that number, among the last 1024 frames of all devices); nullopt when it is not known.
// For measuring how long a frame takes from the camera to the screen.
std::optional<std::chrono::steady_clock::time_point> syntheticFrameTime(int frameNumber, int devicePosition = 0);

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
