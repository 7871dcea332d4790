#ifndef IDSHOWTHREAD_H
#define IDSHOWTHREAD_H

// Not used by the program; kept as the graph camera back-end. Tested by tst_idshowthread, tst_icameradshow.
// The graph camera thread: a USB camera driven through a capture graph (ICaptureGraph; V4L2
// unless a test hands in another) instead of OpenCV's capture. It finds the device by its path,
// opens it at the wanted size in MJPG, reads the property ranges and frame sizes, and decodes
// every sample into a frame on a worker thread of its own.
//
// Owns: the worker QThread of the current run (and the ended ones until they are deleted), the
// graph of the current run, the still grabber. The object is not a QThread: startCamera() moves
// it onto a new worker; when the worker ends it comes back to the thread that made it.
//
// Threads: the camera manager calls from the GUI thread (the thread that made the object);
// startCapture, slCallback and the end of a run (closing the device) run on the worker; the
// graph calls BufferCB on a thread of its own, which only copies the sample and queues it to
// the worker. m_mutex guards the fields marked "shared"; m_graphMutex the graph and the fields
// marked "graph", so that the property setters of the GUI thread and the worker's building and
// closing take turns. Order: m_graphMutex before m_mutex.
//
// No window drawing on this platform: setVideoWindowOwner only stores the window and the frames
// always come by callback.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <qwindowdefs.h>

#include <atomic>
#include <memory>

#include "devices/icamerainfo.h"
#include "platform/capturegraph.h"
#include "platform/samplegrabbercb.h"

class QThread;
struct StillBuffers;

// Property numbers and flags of the picture group (Windows' values).
enum tagVideoProcAmpProperty {
    VideoProcAmp_Brightness = 0,
    VideoProcAmp_Contrast = 1,
    VideoProcAmp_Hue = 2,
    VideoProcAmp_Saturation = 3
};
enum tagVideoProcAmpFlags { VideoProcAmp_Flags_Auto = 1, VideoProcAmp_Flags_Manual = 2 };

// Property numbers and flags of the camera group (Windows' values).
enum tagCameraControlProperty {
    CameraControl_Pan = 0,
    CameraControl_Tilt = 1,
    CameraControl_Roll = 2,
    CameraControl_Zoom = 3,
    CameraControl_Exposure = 4,
    CameraControl_Iris = 5,
    CameraControl_Focus = 6
};
enum tagCameraControlFlags { CameraControl_Flags_Auto = 1, CameraControl_Flags_Manual = 2 };

// A refused format (here: a refused frame size).
constexpr HRESULT VFW_E_INVALIDMEDIATYPE = static_cast<HRESULT>(0x80040200u);

// Not used by the program; the graph camera back-end's still road. Exercised by tst_idshowthread.
// The still pin's callback: logs and decodes each still; the picture is not kept.
class IStillCaptureImageGrabber : public QObject, public ISampleGrabberCB
{
    Q_OBJECT
public:
    explicit IStillCaptureImageGrabber(QObject* parent = nullptr);

    // Not reference counted: AddRef answers 2, Release 1; QueryInterface hands out this face
    // for IID_ISampleGrabberCB and IID_IUnknown without a reference, else E_NOINTERFACE.
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT SampleCB(double sampleTime, IMediaSample* sample) override;
    HRESULT BufferCB(double dblSampleTime, BYTE* pBuffer, long lBufferSize) override;
};

class IDShowThread : public QObject, public ISampleGrabberCB
{
    Q_OBJECT
public:
    explicit IDShowThread(QObject* parent = nullptr);
    // Stops the worker (quit and wait; the device closes on the worker) and deletes it.
    ~IDShowThread() override;

    // COM identity, as IStillCaptureImageGrabber.
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT SampleCB(double sampleTime, IMediaSample* sample) override;
    // On the graph's thread: copies the sample and queues it to the worker (sgCallback).
    HRESULT BufferCB(double dblSampleTime, BYTE* pBuffer, long lBufferSize) override;

    // Starts a new worker that searches the device with this path and opens it; the outcome
    // comes as sgError: 0 running, 1 not found or not opened, 2 the size was refused (then the
    // device opens again at the last good size, or at its own size).
    virtual void startCamera(const QString& devicePath);
    // Ends the worker and waits for it; the device closes on the worker. From the worker itself:
    // only tells it to end.
    virtual void stopCamera();
    virtual void setVideoWindowOwner(WId window);
    // Fires the still pin when BuildStillGraph made it.
    virtual void triggerStillImage();
    // A still of the last frame with the effect; null before the first frame, for ImageNone and
    // for values above ImageEmboss. The normal still is the frame itself (nothing writes a
    // frame once it is kept: a writer of the still gets a copy of its own); an effect's is
    // written into a picture that is filled again only once every holder has let go of it.
    virtual QImage captureImage(ImageType type);
    virtual DocumentOutline getDocumentOutline();
    virtual CameraParameterData getCameraParameter();
    // Ascending by width, each size once.
    virtual QList<QSizeF> getSupportResolution();

    // The wanted frame size (after an open: the size the device delivers).
    QSizeF resolution() const;
    // Without a device open: stored for the next open, true. With one: stored, the device closes
    // and opens again at that size, false.
    bool setResolution(const QVariant& size);
    bool setAutoEdgeFlag(const bool& on);
    // True when the step failed.
    bool setPreview(const bool& on);
    HRESULT startPreview();
    HRESULT stopPreview();
    // A worker exists (started and not ended).
    bool hasWorker() const;

    // S_FALSE without a device; E_NOINTERFACE when the device lacks the group or the property.
    HRESULT SetVideoProcAmpProperty(tagVideoProcAmpProperty property, long value, tagVideoProcAmpFlags flags);
    HRESULT SetCameraControlProperty(tagCameraControlProperty property, long value, tagCameraControlFlags flags);

    // Property setters: true when the device refused (or none is open).
    bool setContrast(const QVariant& value);
    bool setSaturation(const QVariant& value);
    bool setBrightness(const QVariant& value);
    bool setFocus(const QVariant& value);
    bool setExposure(const QVariant& value);
    bool setFocusAuto();
    bool setExposureAuto();
    bool setContrastMin();
    bool setContrastMax();
    bool setContrastDefault();
    bool setBrightnessMin();
    bool setBrightnessMax();
    bool setBrightnessDefault();
    bool setSaturationMax();
    bool setSaturationDefault();
    bool setContrastAuto();
    bool setSaturationAuto();
    bool setBrightnessAuto();
    bool setFocusMin();
    bool setFocusMax();
    bool setFocusDefault();
    bool setExposureMin();
    bool setExposureMax();
    bool setExposureDefault();

    // The still pin of the open device, its pictures to the still grabber.
    HRESULT BuildStillGraph();

    // Makes the graph of each run; V4L2 unless replaced. Applies from the next start.
    void setGraphFactory(CaptureGraphFactory factory);

signals:
    void sgCameraFrame(QImage image);
    void sgError(int code);
    // One sample, a copy of the graph's buffer.
    void sgCallback(double dblSampleTime, QByteArray sample);

public slots:
    void startCapture();
    void slCallback(double dblSampleTime, QByteArray sample);

private:
    HRESULT OpenDevice(const QString& devicePath);
    HRESULT CloseDevice();
    HRESULT InitData();
    // The end of a run, on the ending worker.
    void threadFinished(QThread* thread);
    // Waits for and deletes the ended workers (not from a worker).
    void deleteEndedThreads();
    HRESULT setGroupProperty(bool cameraGroup, long property, long value, long flags);
    bool setStored(bool cameraGroup, long property, CameraParameterItem CameraParameterData::*item,
                   QVariant CameraParameterItem::*field);

    mutable QMutex m_graphMutex;
    mutable QMutex m_mutex;

    std::unique_ptr<ICaptureGraph> m_pGraph;     // graph; made on the worker, gone after a close
    std::atomic<bool> m_bDeviceOpen{false};      // graph: a device is open (written under the lock)
    bool m_bStillPin = false;                    // graph: BuildStillGraph made the still pin
    IStillCaptureImageGrabber m_stillGrabber;
    QString m_devicePath;                        // shared
    bool m_bRunning = false;                     // graph
    bool m_bAutoEdge = false;                    // shared
    WId m_hOwnerWindow = 0;                      // GUI thread
    QThread* m_pThread = nullptr;                // shared: the current worker
    QList<QThread*> m_endedThreads;              // shared: ended workers, not deleted yet
    QThread* m_pHomeThread = nullptr;            // the thread that made the object
    QImage m_currentImage;                       // shared
    DocumentOutline m_outline;                   // shared
    CameraParameterData m_cameraParameter;       // shared
    QList<QSizeF> m_supportResolutions;          // shared
    bool m_bRestart = false;                     // shared
    QSizeF m_resolution{800, 600};               // shared
    QSizeF m_lastGoodResolution;                 // shared: the size of the last successful open
    CaptureGraphFactory m_graphFactory;          // shared
    // The effects' pictures, kept from one still to the next.
    QMutex m_stillMutex;
    std::unique_ptr<StillBuffers> m_stills;      // under m_stillMutex
};

#endif // IDSHOWTHREAD_H
