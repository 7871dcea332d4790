#ifndef SYNTHETICCAMERAFILE_H
#define SYNTHETICCAMERAFILE_H

// The synthetic cameras file: the text that lists the synthetic devices (see
// syntheticcameras.h), and its reading into one description per device.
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
//   lost_when = /tmp/unplug       reads fail once that file exists (unplugged on demand)
//   stall_after = 50              after 50 frames reads deliver nothing: each waits for the
//                                 read time-out (2 s) and fails
//   unreadable = yes              keeps its place in the listing, nothing can be queried
//   capture = no                  not a video capture node (like a UVC metadata node):
//                                 left out of the listing
//   source = clips/desk.avi       frames come from this video file, looped, instead of the
//                                 drawn picture (relative to the file's folder); the video's
//                                 size is the only one offered and taken (sizes and size
//                                 are ignored)
//   scene = page                  drawn picture: "page" (a page on a desk, the default)
//                                 or "plain" (a flat field); see syntheticscene.h
//   colour = #6b4a2f              background colour (default: one per position)
//
// Units are those of a V4L2 device: sizes in pixels, property values as the device takes
// them (automatic exposure is mode 3, manual mode 1, as cv::CAP_PROP_AUTO_EXPOSURE).

#include <QColor>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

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
    QString lostWhen;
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

#endif // SYNTHETICCAMERAFILE_H
