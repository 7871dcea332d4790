#ifndef FRAMECAPTURE_H
#define FRAMECAPTURE_H

#include <opencv2/core.hpp>

// One open video-input device delivering frames: the part of cv::VideoCapture that the USB
// camera thread uses. Property ids and values are OpenCV's (cv::CAP_PROP_...), in the
// device's own units. Implementations: V4L2 through OpenCV, and the synthetic cameras.
//
// Not thread-safe: one thread at a time uses the object, except interrupt(), which any
// thread may call while another one waits in read().
class IFrameCapture
{
public:
    virtual ~IFrameCapture() = default;

    virtual bool isOpened() const = 0;

    // Waits for the next frame (bounded: a device that stops delivering makes it fail after
    // a few seconds at most) and stores it as 8-bit BGR. False, with an empty frame, when
    // no frame came.
    virtual bool read(cv::Mat& frame) = 0;

    // Width and height: a size the device does not take exactly is refused (false), the
    // device keeps a size it can deliver. The width is remembered and applied together with
    // the next height.
    virtual bool set(int propertyId, double value) = 0;

    // The current value; -1 when the device lacks the property.
    virtual double get(int propertyId) const = 0;

    virtual void release() = 0;

    // Makes a read() waiting in another thread return false soon. Devices whose reads are
    // bounded by a short time-out of their own may do nothing here.
    virtual void interrupt() {}
};

#endif // FRAMECAPTURE_H
