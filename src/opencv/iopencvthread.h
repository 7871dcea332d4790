#ifndef IOPENCVTHREAD_H
#define IOPENCVTHREAD_H

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QSizeF>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>

#include <atomic>
#include <memory>

#include "camera/picturepool.h"
#include "devices/icamerainfo.h"

class IFrameCapture;
class LatestFrame;
class LivePictureMaker;
namespace cv {
class Mat;
}

// One USB camera on a worker thread of its own: opens the device by its listing index, reads
// frames in a loop, emits each as a picture while preview is on (with the document outline
// drawn in while automatic edging is on), applies property changes and takes stills.
//
// Reports through sgError: 1 the device does not open, 2 a size was refused, 3 a read failed
// (the camera is lost and the worker ends), 0 after the first frame of a good opening.
//
// Pictures leave through a latest-frame hand-over (LatestFrame) into the thread this object
// lives in: a receiver that falls behind gets the newest picture, the ones in between are
// dropped and counted. Two kinds: sgCameraFrame the frame at full size in 24-bit RGB (while
// setFullFrames is on, the default), sgLiveFrame the frame for the screen in 32-bit (while
// setLiveFrames is on), made at the size it is shown at by a worker of its own
// (LivePictureMaker; its pixel ratio keeps its logical size the frame's), so the screen's
// painting does not scale it.
//
// The worker reads at a few nice steps above the program when it is permitted to (a raised
// RLIMIT_NICE, or the privilege): frames of a fast camera must be read within their period.
//
// Operations that act after the next frame are kept as a set and applied in the order of
// their codes, so none is lost when another call comes first.
//
// The device is used by one thread at a time, under m_deviceMutex, which the worker holds while
// it waits for a frame. A caller from outside that uses the device (a property set at once, a
// still) counts itself waiting, and the worker waits for it before its next read: the caller
// waits for the read under way at most, however fast the frames come. m_mutex guards the
// values only and is never held while the device works.
//
// Stills are read into a frame buffer kept for them and written into pictures that are filled
// again only once every holder has let go of them (a capture job, the gallery): a still costs no
// fresh memory while the one before is free, and no holder sees its pixels change. The worker's
// end lets go of them.
class IOpencvThread : public QThread
{
    Q_OBJECT
public:
    enum OperateType {
        OperateNone = 0,
        OperateCameraIndex = 1,
        OperateBrightness = 2,
        OperateSaturation = 3,
        OperateContrast = 4,
        OperateFocus = 5,       // -999: automatic
        OperateExposure = 6,    // -999: automatic
        OperateResolution = 7,
        OperatePreview = 8,
        OperateRotateBy = 9,
        OperateRotation = 10,
        OperateAutoEdge = 11,
        OperateOpenCheck = 14
    };
    Q_ENUM(OperateType)

    explicit IOpencvThread(QObject* parent = nullptr);
    ~IOpencvThread() override;

    virtual void startCamera(const int& index);
    // Stops the worker and waits for it; a worker waiting for a frame is woken or gives up
    // after the device's read time-out, so this returns within a few seconds at most.
    virtual void stopCamera();
    virtual DocumentOutline getDocumentOutline();
    virtual QVariant getOperate(IOpencvThread::OperateType type);
    // A fresh frame of the device with the effect applied; null without an open device.
    // Any thread, one still at a time.
    virtual QImage captureImage(ImageType type);
    virtual void setOperate(IOpencvThread::OperateType type, QVariant value);

    // Which pictures the worker makes; any thread.
    void setFullFrames(bool on);
    void setLiveFrames(bool on);
    // The size the live picture is shown at on screen; empty: unknown (full size).
    void setLiveSize(const QSize& size);
    // Pictures of each kind replaced before they were delivered.
    quint64 droppedFrames() const;
    quint64 droppedLiveFrames() const;

signals:
    void sgCameraFrame(QImage image);
    void sgLiveFrame(QImage image);
    void sgError(int code);

protected:
    void run() override;
    virtual bool initopencv();
    virtual bool uninitopencv();
    virtual bool OperateFunc();

private:
    // The frame as a picture that owns its pixels. Pictures whose receivers have all let go
    // are filled again instead of allocating a new one per frame.
    QImage frameImage(cv::Mat& frame);
    // Applies a camera control at once (from any thread but the worker's), keeping its value.
    void setControl(OperateType type, const QVariant& value);
    void setCapture(std::shared_ptr<IFrameCapture> capture);
    void interruptCapture();
    bool hasCapture();

    std::atomic<bool> m_bStop{true};
    bool m_bPreview = false;
    QMutex m_mutex;
    bool m_bAutoEdge = false;
    DocumentOutline m_outline;
    int m_nCameraIndex = 0;
    int m_nRotation = 0;
    double m_dBrightness = 0.0;
    double m_dSaturation = 0.0;
    double m_dContrast = 0.0;
    int m_nFocus = 0;
    int m_nExposure = 0;
    QSizeF m_resolution{-1.0, -1.0};
    quint32 m_pending = 0;  // one bit per OperateType
    PicturePool m_framePool;  // worker only
    std::atomic<bool> m_fullFrames{true};
    std::atomic<bool> m_liveFrames{false};
    LatestFrame* m_pFullOut = nullptr;  // children of this object
    LatestFrame* m_pLiveOut = nullptr;
    std::unique_ptr<LivePictureMaker> m_pLiveMaker;  // started and stopped by the worker
    // The device's turn: held by whoever uses m_pCapture (the worker while it reads); taken
    // before m_mutex when both are.
    QMutex m_deviceMutex;
    // Callers outside the worker waiting for the device; the worker waits on m_deviceFree
    // before a read while there are any.
    std::atomic<int> m_deviceWaiters{0};
    QWaitCondition m_deviceFree;
    // Set and cleared under m_deviceMutex and m_captureGuard; m_captureGuard alone lets
    // stopCamera wake a read.
    QMutex m_captureGuard;
    std::shared_ptr<IFrameCapture> m_pCapture;
    // The stills' frame buffer and pictures, kept from one still to the next; m_stillMutex is
    // taken before m_deviceMutex.
    struct Stills;
    QMutex m_stillMutex;
    std::unique_ptr<Stills> m_stills;  // under m_stillMutex
};

#endif // IOPENCVTHREAD_H
