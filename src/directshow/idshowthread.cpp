// The graph camera thread and its still grabber.
#include "directshow/idshowthread.h"
#include "directshow/controlitem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QMutexLocker>
#include <QThread>
#include <QTime>

#include <algorithm>

#include "opencv/iopencvapi.h"
#include "platform/v4l2capturegraph.h"

namespace {

// Shared by both callback classes. The face goes out without AddRef, so the caller must not
// outlive the object. A refused interface also sets *object to null, so the caller never keeps a
// stale pointer.
HRESULT identity(ISampleGrabberCB* face, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_ISampleGrabberCB || iid == IID_IUnknown) {
        *object = face;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Translates a picture group number for setGroupProperty. A number without a counterpart, such as
// VideoProcAmp_Hue (2), gives false and leaves *control as it was.
bool pictureControl(long property, CameraControl* control)
{
    switch (property) {
    case VideoProcAmp_Brightness:
        *control = CameraControl::Brightness;
        return true;
    case VideoProcAmp_Contrast:
        *control = CameraControl::Contrast;
        return true;
    case VideoProcAmp_Saturation:
        *control = CameraControl::Saturation;
        return true;
    default:
        return false;
    }
}

// The camera group's counterpart of pictureControl. The two groups reuse the same numbers (0 is
// Brightness there and Pan here), so the caller must know the group before it translates.
bool cameraControl(long property, CameraControl* control)
{
    switch (property) {
    case CameraControl_Focus:
        *control = CameraControl::Focus;
        return true;
    case CameraControl_Exposure:
        *control = CameraControl::Exposure;
        return true;
    default:
        return false;
    }
}

// Cuts fractions off instead of rounding: 640.9 becomes 640. A default QSizeF is -1 by -1 and
// stays QSize(-1, -1).
QSize wholeSize(const QSizeF& size)
{
    return QSize(int(size.width()), int(size.height()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// IStillCaptureImageGrabber

IStillCaptureImageGrabber::IStillCaptureImageGrabber(QObject* parent) : QObject(parent) {}

// A fixed answer: this object is a member of IDShowThread and lives exactly as long as it, so no
// count can free it.
ULONG IStillCaptureImageGrabber::AddRef()
{
    return 2;
}

ULONG IStillCaptureImageGrabber::Release()
{
    return 1;
}

HRESULT IStillCaptureImageGrabber::QueryInterface(REFIID iid, void** object)
{
    return identity(this, iid, object);
}

HRESULT IStillCaptureImageGrabber::SampleCB(double, IMediaSample*)
{
    return S_OK;
}

HRESULT IStillCaptureImageGrabber::BufferCB(double dblSampleTime, BYTE* pBuffer, long lBufferSize)
{
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss zzz"))
                       << QStringLiteral("image------------>dblSampleTime: %1, lBufferSize: %2")
                              .arg(dblSampleTime)
                              .arg(lBufferSize);
    // Stays null for a null buffer, a size of zero or less, or data that QImage cannot decode;
    // each case ends in the log line below and still answers S_OK.
    QImage image;
    if (pBuffer && lBufferSize > 0)
        image.loadFromData(pBuffer, int(lBufferSize));
    // The logged word is isNull(), so "true" stands for a still that did not decode and "false"
    // for a usable one.
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss zzz")) << "Still capture image: "
                       << (image.isNull() ? "true" : "false") << image.size();
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// IDShowThread: identity and samples

IDShowThread::IDShowThread(QObject* parent)
    : QObject(parent), m_stillGrabber(nullptr), m_pHomeThread(QThread::currentThread()),
      m_graphFactory(&makeV4l2CaptureGraph), m_stills(std::make_unique<StillBuffers>())
{
}

IDShowThread::~IDShowThread()
{
    {
        // Cleared before the worker is told to end: threadFinished would otherwise read the flag
        // and start another run on an object that is being destroyed.
        QMutexLocker lock(&m_mutex);
        m_bRestart = false;
    }
    // A run that was restarting may have made a new worker meanwhile: end that one too.
    for (;;) {
        stopCamera();
        // While threadFinished is between clearing m_pThread and restarting, stopCamera finds no
        // worker and returns at once. That worker is already in m_endedThreads, so the wait in
        // here covers the gap and the check below sees any new worker.
        deleteEndedThreads();
        QMutexLocker lock(&m_mutex);
        if (!m_pThread)
            break;
    }
}

ULONG IDShowThread::AddRef()
{
    return 2;
}

ULONG IDShowThread::Release()
{
    return 1;
}

HRESULT IDShowThread::QueryInterface(REFIID iid, void** object)
{
    return identity(this, iid, object);
}

// Samples are taken through BufferCB; this half of the interface only has to answer.
HRESULT IDShowThread::SampleCB(double, IMediaSample*)
{
    return S_OK;
}

HRESULT IDShowThread::BufferCB(double dblSampleTime, BYTE* pBuffer, long lBufferSize)
{
    // The buffer is the graph's: the copy frees itself, also when the worker ends before it.
    const int length = pBuffer && lBufferSize > 0 ? int(lBufferSize) : 0;
    // A null buffer or a size of zero or less is sent as an empty array, which slCallback drops
    // because it does not decode. The clamp matters: QByteArray takes a negative length as a
    // request to measure the data up to a zero byte.
    emit sgCallback(dblSampleTime, QByteArray(reinterpret_cast<const char*>(pBuffer), length));
    return S_OK;
}

void IDShowThread::setGraphFactory(CaptureGraphFactory factory)
{
    // startCapture and OpenDevice copy the factory under this lock and call their copy after
    // releasing it, so replacing it never disturbs a call in progress.
    QMutexLocker lock(&m_mutex);
    m_graphFactory = std::move(factory);
}

// ---------------------------------------------------------------------------------------------
// The worker

void IDShowThread::startCamera(const QString& devicePath)
{
    // True only for the restart from threadFinished, where this object still lives on the ending
    // worker. On a first start the current thread and thread() are both the home thread, so the
    // second test makes it false. On a start during a run the current thread is home but thread()
    // is the worker, so the first test does.
    const bool fromWorker = QThread::currentThread() == thread() && thread() != m_pHomeThread;
    if (!fromWorker) {
        // One run at a time; an ended run has come back to this thread before the next moves.
        stopCamera();
        deleteEndedThreads();
    }
    // No parent: the pointer is owned through m_pThread, then m_endedThreads, until
    // deleteEndedThreads deletes it.
    auto* worker = new QThread();
    worker->setObjectName(QStringLiteral("dshow camera"));
    // On a restart the QThread object is created on the ending worker and would belong to a thread
    // about to vanish, so it is handed to the home thread.
    if (worker->thread() != m_pHomeThread)
        worker->moveToThread(m_pHomeThread);
    {
        QMutexLocker lock(&m_mutex);
        m_devicePath = devicePath;
        m_pThread = worker;
    }
    // Must come before start(): the started signal is emitted on the new thread, and the automatic
    // connection runs startCapture there only if this object already lives there.
    moveToThread(worker);
    connect(worker, &QThread::started, this, &IDShowThread::startCapture, Qt::AutoConnection);
    // Direct, so threadFinished runs on the ending worker itself. A queued call would run on the
    // home thread, which may be blocked in wait() at that moment.
    connect(
        worker, &QThread::finished, worker, [this, worker] { threadFinished(worker); }, Qt::DirectConnection);
    worker->start(QThread::InheritPriority);
    // Samples are emitted on the graph's thread, so the automatic connection queues them to the
    // worker. The unique flag keeps each sample from being decoded twice if the connection already
    // exists.
    connect(this, &IDShowThread::sgCallback, this, &IDShowThread::slCallback,
            Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
}

void IDShowThread::stopCamera()
{
    QThread* worker = nullptr;
    {
        // The lock covers only the copy of the pointer. threadFinished needs m_mutex to end the
        // run, so holding it across wait() below would deadlock.
        QMutexLocker lock(&m_mutex);
        worker = m_pThread;
    }
    if (!worker)
        return;
    worker->quit();
    if (QThread::currentThread() == worker)
        return;  // the worker ends itself: it does not wait for itself
    // Returns only after threadFinished has run to its end. If a restart was asked for, m_pThread
    // already holds the next worker by then. A caller on another thread must hold neither mutex,
    // since the closing takes both.
    worker->wait();
    deleteEndedThreads();
}

bool IDShowThread::hasWorker() const
{
    QMutexLocker lock(&m_mutex);
    return m_pThread != nullptr;
}

void IDShowThread::threadFinished(QThread* worker)
{
    // Comes first so that the callback is detached and the device closed before the sample
    // connection is cut and the object moves on.
    CloseDevice();
    {
        QMutexLocker lock(&m_mutex);
        // Listed as ended and removed as current under one lock, so at any moment another thread
        // can find the worker in one of the two places and wait for it.
        m_endedThreads.append(worker);
        if (m_pThread == worker)
            m_pThread = nullptr;
    }
    // Cut before the queue is emptied; in the other order a late sample could still be queued
    // after the sweep. The sweep removes every queued slot call to this object, not only samples.
    disconnect(this, &IDShowThread::sgCallback, this, &IDShowThread::slCallback);
    // Samples still queued for this run are dropped here (their copies go with them).
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);

    bool restart = false;
    QString devicePath;
    {
        // The flag is read and cleared in one step, so one request gives one restart. The path is
        // copied because startCamera writes m_devicePath again.
        QMutexLocker lock(&m_mutex);
        restart = m_bRestart;
        m_bRestart = false;
        devicePath = m_devicePath;
    }
    // Either branch moves the object off this worker. Qt lets an object be moved only from the
    // thread it lives in, so it has to happen here, before the thread is gone.
    if (restart)
        startCamera(devicePath);
    else
        moveToThread(m_pHomeThread);
}

void IDShowThread::deleteEndedThreads()
{
    QList<QThread*> ended;
    {
        QMutexLocker lock(&m_mutex);
        // The current thread is left in the list: a thread can neither wait for itself nor delete
        // its own QThread while running. A later call from another thread collects it.
        for (QThread* worker : qAsConst(m_endedThreads)) {
            if (worker != QThread::currentThread())
                ended.append(worker);
        }
        for (QThread* worker : qAsConst(ended))
            m_endedThreads.removeOne(worker);
    }
    // Done with m_mutex released, because an ended worker may still be inside threadFinished and
    // need that lock for its restart.
    for (QThread* worker : qAsConst(ended)) {
        worker->wait();
        delete worker;
    }
}

// Runs one start in fixed steps: list the devices, check the path, open, read ranges and sizes,
// run the preview, report by sgError. The steps take m_graphMutex one by one, so callers waiting
// for the graph can get in between them.
void IDShowThread::startCapture()
{
    QString devicePath;
    CaptureGraphFactory factory;
    {
        QMutexLocker lock(&m_mutex);
        devicePath = m_devicePath;
        factory = m_graphFactory;
    }
    QStringList paths;
    bool listed = false;
    {
        QMutexLocker graphLock(&m_graphMutex);
        // The graph made for listing is kept, and the first OpenDevice opens the device on it. A
        // factory that returns null counts as a failed listing.
        if (!m_pGraph)
            m_pGraph = factory();
        listed = m_pGraph && m_pGraph->devicePaths(paths);
    }
    if (!listed) {
        emit sgError(CameraErrorOpen);
        return;
    }
    if (!paths.contains(devicePath)) {
        emit sgError(CameraErrorOpen);
        qDebug().noquote() << "not find device: " + devicePath;
        // On the worker this only asks its event loop to end; threadFinished then brings the
        // object home. The listing failure above and the open failure below return without this
        // call, so there the worker stays until someone calls stopCamera.
        stopCamera();
        return;
    }
    qDebug().noquote() << "dshow open camera: " + devicePath;

    HRESULT result = OpenDevice(devicePath);
    if (result == VFW_E_INVALIDMEDIATYPE) {
        // A refused size: reported as such, and the camera comes back at the last size it took
        // (at its own size when it never took one).
        emit sgError(CameraErrorResolution);
        {
            QMutexLocker lock(&m_mutex);
            m_resolution = m_lastGoodResolution;
        }
        // The refused open has closed and reset the graph, so this call makes a new one. Without
        // an earlier good open the size passed is QSize(-1, -1). Receivers get two codes in such a
        // run: the refusal, then the final outcome.
        result = OpenDevice(devicePath);
    }
    if (FAILED(result)) {
        emit sgError(CameraErrorOpen);
        qInfo().noquote() << "OpenDevice failed";
        return;
    }
    // The result is not used: a device that lists no sizes still goes on to the preview.
    InitData();
    result = startPreview();
    emit sgError(result == S_OK ? CameraErrorNone : CameraErrorOpen);
}

HRESULT IDShowThread::OpenDevice(const QString& devicePath)
{
    QSizeF wanted;
    CaptureGraphFactory factory;
    {
        // Released before m_graphMutex is taken, which keeps the lock order. The copy in wanted
        // also serves later to notice a size set while the device was opening.
        QMutexLocker lock(&m_mutex);
        wanted = m_resolution;
        factory = m_graphFactory;
    }
    HRESULT result = S_OK;
    {
        QMutexLocker graphLock(&m_graphMutex);
        if (!m_pGraph)
            m_pGraph = factory();
        // -1 is negative and so counts as FAILED for startCapture, unlike S_FALSE, which is
        // positive.
        if (!m_pGraph)
            return -1;
        switch (m_pGraph->open(devicePath, wholeSize(wanted))) {
        case ICaptureGraph::OpenResult::Opened: {
            const QSizeF taken(m_pGraph->frameSize());
            bool reopen = false;
            {
                // Marked open and the size taken in one step with setResolution's check: a size asked
                // for while the device was opening is kept and opened next.
                QMutexLocker lock(&m_mutex);
                m_bDeviceOpen = true;
                m_lastGoodResolution = taken;
                // Example: 800x600 was wanted and the device delivers 640x480. With m_resolution
                // still 800x600 it becomes 640x480. If setResolution stored 1280x720 meanwhile,
                // that value stays and the run is restarted with it.
                if (m_resolution == wanted)
                    m_resolution = taken;
                else
                    reopen = m_bRestart = true;
            }
            // Called with m_graphMutex held, which is possible only because on the worker
            // stopCamera does not wait. The current run still finishes startCapture; closing and
            // reopening follow when the event loop ends.
            if (reopen)
                stopCamera();  // the worker ends its run and the camera opens again
            return S_OK;
        }
        case ICaptureGraph::OpenResult::SizeRefused:
            qDebug() << "set format failed not support resolution:" << wanted;
            result = VFW_E_INVALIDMEDIATYPE;
            break;
        case ICaptureGraph::OpenResult::Failed:
            result = E_FAIL;
            break;
        }
    }
    // Placed after the graph lock's scope, since CloseDevice takes the same non-recursive mutex.
    CloseDevice();
    return result;
}

// Can be called repeatedly and without a graph: it then only resets the flags. It runs both after
// a failed open and at the end of each run.
HRESULT IDShowThread::CloseDevice()
{
    // Takes and releases m_graphMutex itself, so it has to come before the lock below.
    stopPreview();
    {
        QMutexLocker graphLock(&m_graphMutex);
        if (m_pGraph) {
            m_pGraph->setCallback(nullptr);
            m_pGraph->close();
            m_pGraph.reset();
        }
        // setResolution reads this flag under m_mutex rather than m_graphMutex; being atomic makes
        // that read well defined.
        m_bDeviceOpen = false;
        m_bStillPin = false;
        m_bRunning = false;
    }
    qDebug().noquote() << "exit direct show thread.";
    return S_OK;
}

HRESULT IDShowThread::InitData()
{
    QMutexLocker graphLock(&m_graphMutex);
    if (!m_pGraph || !m_bDeviceOpen)
        return S_FALSE;
    // Works on a copy so that m_mutex is not held during device reads. Items of a group the device
    // lacks keep the values they had before.
    CameraParameterData data;
    {
        QMutexLocker lock(&m_mutex);
        data = m_cameraParameter;
    }
    if (!m_pGraph->hasControlGroup(CameraControlGroup::Camera)) {
        qDebug().noquote() << "The device does not support IAMCameraControl";
    } else {
        readControlItem(*m_pGraph, CameraControl::Focus, "Focus", data.focus);
        readControlItem(*m_pGraph, CameraControl::Exposure, "Exposure", data.exposure);
    }
    if (m_pGraph->hasControlGroup(CameraControlGroup::Picture)) {
        readControlItem(*m_pGraph, CameraControl::Brightness, "Brightness", data.brightness);
        readControlItem(*m_pGraph, CameraControl::Contrast, "Contrast", data.contrast);
        readControlItem(*m_pGraph, CameraControl::Saturation, "Saturation", data.saturation);
    }
    {
        QMutexLocker lock(&m_mutex);
        m_cameraParameter = data;
    }

    QList<QSize> offered;
    // On failure the property ranges are already stored, while the size list of an earlier open
    // stays in place.
    if (!m_pGraph->frameSizes(offered))
        return E_FAIL;
    QList<QSizeF> sizes;
    for (const QSize& size : qAsConst(offered)) {
        const QSizeF s(size);
        if (!sizes.contains(s))
            sizes.append(s);
    }
    // Stable, so sizes of equal width keep the device's order. Offered 1280x720, 640x480,
    // 1280x720, 1280x960 gives 640x480, 1280x720, 1280x960.
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const QSizeF& a, const QSizeF& b) { return a.width() < b.width(); });
    QMutexLocker lock(&m_mutex);
    m_supportResolutions = sizes;
    return S_OK;
}

void IDShowThread::slCallback(double, QByteArray sample)
{
    QImage frame;
    if (!frame.loadFromData(sample))
        return;  // nothing to show for a sample that does not decode
    // Brings other decoded formats, such as greyscale, to 32 bits per pixel, so that receivers and
    // the OpenCV conversion get one of two layouts.
    if (frame.format() != QImage::Format_RGB32 && frame.format() != QImage::Format_ARGB32)
        frame = frame.convertToFormat(QImage::Format_RGB32);
    bool autoEdge = false;
    {
        QMutexLocker lock(&m_mutex);
        // Stored before any edge marking, so captureImage works from the unmarked frame.
        m_currentImage = frame;
        autoEdge = m_bAutoEdge;
    }
    if (!autoEdge) {
        emit sgCameraFrame(frame);
        return;
    }
    // A deep copy: frame shares its pixels with m_currentImage, and whatever the detection draws
    // into the matrix must not reach the kept picture. The detection then runs without m_mutex, so
    // the getters are not held up by it.
    QImage marked = frame.copy();
    cv::Mat matrix = IOpencvApi::image2CvMat(marked);
    const DocumentOutline outline = IOpencvApi::findDocumentOutline(matrix);
    QImage shown = IOpencvApi::cvMat2Image(matrix);
    {
        QMutexLocker lock(&m_mutex);
        m_outline = outline;
    }
    emit sgCameraFrame(shown);
}

// ---------------------------------------------------------------------------------------------
// Pictures, sizes, flags

QImage IDShowThread::captureImage(ImageType type)
{
    QImage frame;
    {
        QMutexLocker lock(&m_mutex);
        // Copies only the reference to shared pixels, so the lock is brief and a new frame
        // arriving later does not change this one.
        frame = m_currentImage;
    }
    if (frame.isNull())
        return QImage();
    if (type == ImageNormal)
        return frame;
    const cv::Mat matrix = IOpencvApi::image2CvMat(frame);
    // Held through the whole effect, because the buffers in m_stills are reused between stills;
    // simultaneous callers take turns. Frames keep arriving meanwhile, as slCallback does not use
    // this mutex.
    QMutexLocker still(&m_stillMutex);
    return IOpencvApi::stillImage(matrix, type, IOpencvApi::StillFallback::NullPicture, *m_stills);
}

// Gives the outline of the last frame handled with auto edge on. Switching it off leaves the old
// outline in place.
DocumentOutline IDShowThread::getDocumentOutline()
{
    QMutexLocker lock(&m_mutex);
    return m_outline;
}

CameraParameterData IDShowThread::getCameraParameter()
{
    QMutexLocker lock(&m_mutex);
    return m_cameraParameter;
}

QList<QSizeF> IDShowThread::getSupportResolution()
{
    QMutexLocker lock(&m_mutex);
    return m_supportResolutions;
}

QSizeF IDShowThread::resolution() const
{
    QMutexLocker lock(&m_mutex);
    return m_resolution;
}

bool IDShowThread::setResolution(const QVariant& size)
{
    {
        QMutexLocker lock(&m_mutex);
        // A QSize is converted by hand because toSizeF() gives an invalid size for a variant that
        // does not hold a QSizeF.
        m_resolution = size.userType() == QMetaType::QSize ? QSizeF(size.toSize()) : size.toSizeF();
        // Tested under the same lock as the store. If the device is just opening, OpenDevice later
        // finds the size changed and restarts by itself, so no request is lost.
        if (!m_bDeviceOpen)
            return true;
        // Set before the worker is stopped, since threadFinished reads it while the run ends. From
        // the home thread, stopCamera returns with the next worker already started, though its
        // device may not be open yet.
        m_bRestart = true;
    }
    stopCamera();
    return false;
}

bool IDShowThread::setAutoEdgeFlag(const bool& on)
{
    // slCallback reads the flag once for each sample, so a change applies from the next sample,
    // not to one in progress.
    QMutexLocker lock(&m_mutex);
    m_bAutoEdge = on;
    return true;
}

bool IDShowThread::setPreview(const bool& on)
{
    return (on ? startPreview() : stopPreview()) != S_OK;
}

void IDShowThread::setVideoWindowOwner(WId window)
{
    m_hOwnerWindow = window;
}

HRESULT IDShowThread::startPreview()
{
    QMutexLocker graphLock(&m_graphMutex);
    if (!m_pGraph)
        return -1;
    // Attached before run() so that the first samples already have a receiver.
    m_pGraph->setCallback(this);
    if (!m_bDeviceOpen)
        return -1;
    if (!m_pGraph->run())
        return E_FAIL;
    m_bRunning = true;
    return S_OK;
}

HRESULT IDShowThread::stopPreview()
{
    QMutexLocker graphLock(&m_graphMutex);
    if (!m_pGraph)
        return -1;
    // Detached before the graph stops. The device stays open, so startPreview can run the same
    // graph again without a new start.
    m_pGraph->setCallback(nullptr);
    m_pGraph->stop();
    m_bRunning = false;
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Properties

HRESULT IDShowThread::setGroupProperty(bool cameraGroup, long property, long value, long flags)
{
    // Held until the value is set, so the worker cannot close the device in between. A setter
    // called while the device is opening waits here.
    QMutexLocker graphLock(&m_graphMutex);
    if (!m_pGraph || !m_bDeviceOpen)
        return S_FALSE;
    // Only a starting value; it is never sent for an unknown property, because the test of known
    // below comes first.
    CameraControl control = CameraControl::Brightness;
    const bool known = cameraGroup ? cameraControl(property, &control) : pictureControl(property, &control);
    // Checked before known counts: Hue gives E_NOINTERFACE on a device without the picture group,
    // but E_FAIL on one that has it. A value the device refuses also gives E_FAIL.
    if (!m_pGraph->hasControlGroup(cameraGroup ? CameraControlGroup::Camera : CameraControlGroup::Picture))
        return E_NOINTERFACE;
    // Only the exact auto flag, 1, means automatic; the manual flag, 2, or any other number sets
    // the value by hand.
    const bool automatic = flags == (cameraGroup ? long(CameraControl_Flags_Auto) : long(VideoProcAmp_Flags_Auto));
    const HRESULT result = known && m_pGraph->setControl(control, int(value), automatic) ? S_OK : E_FAIL;
    if (result != S_OK) {
        qDebug().noquote() << QStringLiteral("set %1 error, property: ")
                                      .arg(cameraGroup ? QStringLiteral("CameraControlProperty")
                                                       : QStringLiteral("VideoProcAmpProperty"))
                                  + QString::number(property) + QStringLiteral(" value: ") + QString::number(value)
                                  + QStringLiteral(" flags: ") + QString::number(flags);
    }
    return result;
}

HRESULT IDShowThread::SetVideoProcAmpProperty(tagVideoProcAmpProperty property, long value,
                                              tagVideoProcAmpFlags flags)
{
    return setGroupProperty(false, property, value, flags);
}

HRESULT IDShowThread::SetCameraControlProperty(tagCameraControlProperty property, long value,
                                               tagCameraControlFlags flags)
{
    return setGroupProperty(true, property, value, flags);
}

// The two member pointers pick one item and one of its fields, so a single body serves the
// minimum, maximum and default setters.
bool IDShowThread::setStored(bool cameraGroup, long property, CameraParameterItem CameraParameterData::*item,
                             QVariant CameraParameterItem::*field)
{
    int value = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Before InitData has filled the item, an empty QVariant reads as 0. The lock is released
        // before setGroupProperty takes m_graphMutex, as the lock order demands.
        value = (m_cameraParameter.*item.*field).toInt();
    }
    // Example: with a stored contrast maximum of 95, setContrastMax ends in
    // setGroupProperty(false, 1, 95, 2). S_OK from there becomes false, meaning no failure.
    return setGroupProperty(cameraGroup, property, value, cameraGroup ? long(CameraControl_Flags_Manual)
                                                                      : long(VideoProcAmp_Flags_Manual))
           != S_OK;
}

// A variant that cannot be read as an integer is sent as 0. Nothing is compared with the stored
// range here; accepting the number is left to the graph.
bool IDShowThread::setContrast(const QVariant& value)
{
    return SetVideoProcAmpProperty(VideoProcAmp_Contrast, value.toInt(), VideoProcAmp_Flags_Manual) != S_OK;
}

bool IDShowThread::setSaturation(const QVariant& value)
{
    return SetVideoProcAmpProperty(VideoProcAmp_Saturation, value.toInt(), VideoProcAmp_Flags_Manual) != S_OK;
}

bool IDShowThread::setBrightness(const QVariant& value)
{
    return SetVideoProcAmpProperty(VideoProcAmp_Brightness, value.toInt(), VideoProcAmp_Flags_Manual) != S_OK;
}

bool IDShowThread::setFocus(const QVariant& value)
{
    return SetCameraControlProperty(CameraControl_Focus, value.toInt(), CameraControl_Flags_Manual) != S_OK;
}

bool IDShowThread::setExposure(const QVariant& value)
{
    return SetCameraControlProperty(CameraControl_Exposure, value.toInt(), CameraControl_Flags_Manual) != S_OK;
}

// The 0 goes to the graph together with the automatic flag; no stored value is needed, so this
// works without setStored.
bool IDShowThread::setFocusAuto()
{
    return SetCameraControlProperty(CameraControl_Focus, 0, CameraControl_Flags_Auto) != S_OK;
}

bool IDShowThread::setExposureAuto()
{
    return SetCameraControlProperty(CameraControl_Exposure, 0, CameraControl_Flags_Auto) != S_OK;
}

bool IDShowThread::setContrastMin()
{
    return setStored(false, VideoProcAmp_Contrast, &CameraParameterData::contrast, &CameraParameterItem::minimum);
}

bool IDShowThread::setContrastMax()
{
    return setStored(false, VideoProcAmp_Contrast, &CameraParameterData::contrast, &CameraParameterItem::maximum);
}

bool IDShowThread::setContrastDefault()
{
    return setStored(false, VideoProcAmp_Contrast, &CameraParameterData::contrast,
                     &CameraParameterItem::defaultValue);
}

bool IDShowThread::setBrightnessMin()
{
    return setStored(false, VideoProcAmp_Brightness, &CameraParameterData::brightness,
                     &CameraParameterItem::minimum);
}

bool IDShowThread::setBrightnessMax()
{
    return setStored(false, VideoProcAmp_Brightness, &CameraParameterData::brightness,
                     &CameraParameterItem::maximum);
}

bool IDShowThread::setBrightnessDefault()
{
    return setStored(false, VideoProcAmp_Brightness, &CameraParameterData::brightness,
                     &CameraParameterItem::defaultValue);
}

bool IDShowThread::setSaturationMax()
{
    return setStored(false, VideoProcAmp_Saturation, &CameraParameterData::saturation,
                     &CameraParameterItem::maximum);
}

bool IDShowThread::setSaturationDefault()
{
    return setStored(false, VideoProcAmp_Saturation, &CameraParameterData::saturation,
                     &CameraParameterItem::defaultValue);
}

bool IDShowThread::setContrastAuto()
{
    return SetVideoProcAmpProperty(VideoProcAmp_Contrast, 0, VideoProcAmp_Flags_Auto) != S_OK;
}

bool IDShowThread::setSaturationAuto()
{
    return SetVideoProcAmpProperty(VideoProcAmp_Saturation, 0, VideoProcAmp_Flags_Auto) != S_OK;
}

bool IDShowThread::setBrightnessAuto()
{
    return SetVideoProcAmpProperty(VideoProcAmp_Brightness, 0, VideoProcAmp_Flags_Auto) != S_OK;
}

// The true selects the camera group's numbers and flags; with false, Focus (6) would be looked up
// among the picture properties and fail.
bool IDShowThread::setFocusMin()
{
    return setStored(true, CameraControl_Focus, &CameraParameterData::focus, &CameraParameterItem::minimum);
}

bool IDShowThread::setFocusMax()
{
    return setStored(true, CameraControl_Focus, &CameraParameterData::focus, &CameraParameterItem::maximum);
}

bool IDShowThread::setFocusDefault()
{
    return setStored(true, CameraControl_Focus, &CameraParameterData::focus, &CameraParameterItem::defaultValue);
}

bool IDShowThread::setExposureMin()
{
    return setStored(true, CameraControl_Exposure, &CameraParameterData::exposure, &CameraParameterItem::minimum);
}

bool IDShowThread::setExposureMax()
{
    return setStored(true, CameraControl_Exposure, &CameraParameterData::exposure, &CameraParameterItem::maximum);
}

bool IDShowThread::setExposureDefault()
{
    return setStored(true, CameraControl_Exposure, &CameraParameterData::exposure,
                     &CameraParameterItem::defaultValue);
}

// ---------------------------------------------------------------------------------------------
// The still pin

HRESULT IDShowThread::BuildStillGraph()
{
    QMutexLocker graphLock(&m_graphMutex);
    if (!m_pGraph || !m_bDeviceOpen)
        return -1;
    // The graph gets a bare pointer to a member. It stays valid because the destructor ends the
    // worker, whose CloseDevice resets the graph before the members are destroyed.
    if (!m_pGraph->buildStillPath(&m_stillGrabber))
        return E_FAIL;
    // Lasts for this open only: CloseDevice clears it, so after a restart, for example one for a
    // new size, the still path has to be built again.
    m_bStillPin = true;
    return S_OK;
}

void IDShowThread::triggerStillImage()
{
    QMutexLocker graphLock(&m_graphMutex);
    // Without a still path the request is dropped silently. Otherwise the picture goes to
    // m_stillGrabber, not to m_currentImage, so captureImage does not return it.
    if (m_pGraph && m_bStillPin)
        m_pGraph->triggerStill();
}
