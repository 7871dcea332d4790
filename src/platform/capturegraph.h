// The capture graph the graph camera thread (IDShowThread) drives: the video-input devices by
// path, one device opened for MJPG frames of a wanted size, its five properties and frame sizes,
// run and stop, and every sample handed to a callback on a thread of the graph's own.
// Implementations: V4L2 (v4l2capturegraph.h) and the tests' fake graph.
#ifndef PLATFORM_CAPTUREGRAPH_H
#define PLATFORM_CAPTUREGRAPH_H

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/cameraprovider.h"
#include "platform/samplegrabbercb.h"

// Not used by the program; the graph camera back-end's device. Exercised by tst_idshowthread.
// The property reading of ICameraDevice (ranges, values, groups, frame sizes) answers for the
// open device; without one every query fails.
//
// Threads: one thread at a time opens, closes, runs, stops and queries the graph; the caller
// serialises them. The callbacks run on the graph's own thread; setCallback(), stop() and
// close() return only when no callback is running any more.
class ICaptureGraph : public ICameraDevice
{
public:
    enum class OpenResult {
        Opened,
        Failed,
        // The device does not deliver MJPG at the wanted size; nothing stays open.
        SizeRefused
    };

    // The paths of the video-input devices, in the system's order. False when the devices
    // cannot be listed or there are none.
    virtual bool devicePaths(QStringList& paths) = 0;

    // Opens the device with this path (exact match) for MJPG frames of this size; an empty size
    // keeps the size the device is set to. Closes a device open before.
    virtual OpenResult open(const QString& path, const QSize& size) = 0;
    virtual bool isOpen() const = 0;
    // The frame size of the open device.
    virtual QSize frameSize() const = 0;
    // Stops and closes; nothing when no device is open.
    virtual void close() = 0;

    // Sets a property: automatic (the value is not used), or manual with the value. False when
    // the device refuses or has no device open.
    virtual bool setControl(CameraControl control, int value, bool automatic) = 0;

    // Every frame from now on goes to the callback's BufferCB; null detaches.
    virtual void setCallback(ISampleGrabberCB* callback) = 0;
    // Starts the frames; false when the device does not start.
    virtual bool run() = 0;
    // Stops the frames; false when nothing was running.
    virtual bool stop() = 0;

    // The still pin: its pictures go to this callback's BufferCB after each trigger. False when
    // the device has no still pin.
    virtual bool buildStillPath(ISampleGrabberCB*) { return false; }
    virtual bool triggerStill() { return false; }
};

// Makes a graph with nothing open.
using CaptureGraphFactory = std::function<std::unique_ptr<ICaptureGraph>()>;

#endif // PLATFORM_CAPTUREGRAPH_H
