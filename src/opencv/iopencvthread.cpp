#include "opencv/iopencvthread.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTime>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "camera/latestframe.h"
#include "camera/livepicturemaker.h"
#include "opencv/iopencvapi.h"
#include "platform/activecameraprovider.h"
#include "platform/threadpriority.h"

namespace {

constexpr quint32 bit(int operate)
{
    return 1u << operate;
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

QString timeText()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss_zzz"));
}

const double kMjpg = cv::VideoWriter::fourcc('M', 'J', 'P', 'G');

// Pictures kept for reuse: one shown, one on its way, one being filled.
constexpr int kFramePoolSize = 3;

// The nice steps the reading worker asks for above the program's.
constexpr int kReadPrioritySteps = 3;

// The device for a caller outside the worker, for as long as this lives. A mutex lets go of no
// one in turn: a worker that reads again at once would take it back every time before the
// woken caller runs. So the caller counts itself waiting, and the worker waits for it.
class DeviceTurn
{
public:
    DeviceTurn(QMutex& device, QWaitCondition& free, std::atomic<int>& waiters)
        : m_device(device), m_free(free)
    {
        ++waiters;
        m_device.lock();
        --waiters;
    }
    ~DeviceTurn()
    {
        m_device.unlock();
        m_free.wakeAll();
    }
    DeviceTurn(const DeviceTurn&) = delete;
    DeviceTurn& operator=(const DeviceTurn&) = delete;

private:
    QMutex& m_device;
    QWaitCondition& m_free;
};

} // namespace

struct IOpencvThread::Stills
{
    cv::Mat frame;
    StillBuffers buffers;
};

IOpencvThread::IOpencvThread(QObject* parent)
    : QThread(parent)
    , m_framePool(kFramePoolSize)
    , m_pFullOut(new LatestFrame(this))
    , m_pLiveOut(new LatestFrame(this))
    , m_pLiveMaker(std::make_unique<LivePictureMaker>(m_pLiveOut))
    , m_stills(std::make_unique<Stills>())
{
    connect(m_pFullOut, &LatestFrame::delivered, this, &IOpencvThread::sgCameraFrame);
    connect(m_pLiveOut, &LatestFrame::delivered, this, &IOpencvThread::sgLiveFrame);
}

IOpencvThread::~IOpencvThread()
{
    IOpencvThread::stopCamera();
    qDebug().noquote() << "~IOpencvThread" << QThread::currentThreadId();
}

void IOpencvThread::run()
{
    // One thread for OpenCV's own work: its pool's workers would otherwise wait for every
    // conversion spinning, on as many cores as there are.
    cv::setNumThreads(1);
    if (!initopencv())
        return;
    // The screen pictures' worker first, so it starts from the program's precedence.
    m_pLiveMaker->start();
    const int raised = raiseCurrentThreadPriority(kReadPrioritySteps);
    qDebug().noquote() << QStringLiteral("camera read priority: nice %1 (raised by %2)")
                              .arg(currentThreadNice())
                              .arg(raised);
    // One frame buffer for the whole run: the pictures emitted own copies of their pixels,
    // and a fresh buffer per frame costs a page fault per page of every frame.
    cv::Mat frame;
    quint64 framesRead = 0;
    const quint64 fullDropped = m_pFullOut->dropped();
    const quint64 liveDropped = m_pLiveOut->dropped() + m_pLiveMaker->skipped();
    while (!m_bStop) {
        {
            QMutexLocker device(&m_deviceMutex);
            // A caller from outside goes first.
            while (m_deviceWaiters > 0)
                m_deviceFree.wait(&m_deviceMutex);
            m_pCapture->read(frame);
        }
        bool preview;
        bool autoEdge;
        {
            QMutexLocker lock(&m_mutex);
            preview = m_bPreview;
            autoEdge = m_bAutoEdge;
        }
        if (frame.empty()) {
            if (m_bStop)
                break;  // woken by stopCamera, not a lost camera
            qDebug().noquote() << "opencv read frame is empty.";
            emit sgError(CameraErrorRead);
            break;
        }
        ++framesRead;
        if (preview) {
            if (autoEdge) {
                const DocumentOutline outline = IOpencvApi::findDocumentOutline(frame);
                QMutexLocker lock(&m_mutex);
                m_outline = outline;
            }
            if (m_fullFrames)
                m_pFullOut->put(frameImage(frame));
            // Last: the buffer goes to the screen pictures' worker when it is free, and the one it
            // is done with comes back for the next read.
            if (m_liveFrames)
                m_pLiveMaker->put(frame);
        }
        bool pending;
        {
            QMutexLocker lock(&m_mutex);
            pending = m_pending != 0;
        }
        if (pending)
            OperateFunc();
    }
    // Skipped: made, then replaced by a newer one before the receiver took it.
    qDebug().noquote() << QStringLiteral("camera frames: read %1, skipped %2 full-size and %3 screen pictures")
                              .arg(framesRead)
                              .arg(m_pFullOut->dropped() - fullDropped)
                              .arg(m_pLiveOut->dropped() + m_pLiveMaker->skipped() - liveDropped);
    m_pLiveMaker->stop();
    frame.release();
    m_framePool.clear();
    uninitopencv();
    // No still comes without a device: its buffers go too.
    QMutexLocker still(&m_stillMutex);
    m_stills->frame.release();
    m_stills->buffers.clear();
}

void IOpencvThread::startCamera(const int& index)
{
    if (!m_bStop)
        return;
    if (isRunning())
        wait();  // a worker that has just ended by itself is still leaving run()
    {
        QMutexLocker lock(&m_mutex);
        m_nCameraIndex = index;
        m_bStop = false;
    }
    // Nothing of an earlier run is handed on after the new one starts.
    m_pFullOut->clear();
    m_pLiveOut->clear();
    start(QThread::InheritPriority);
}

void IOpencvThread::stopCamera()
{
    if (!m_bStop) {
        // Not under a lock: the worker holds the device's while it waits for a frame.
        m_bStop = true;
        interruptCapture();
        wait();
        return;
    }
    if (isRunning())
        wait();
    if (hasCapture())
        uninitopencv();
}

DocumentOutline IOpencvThread::getDocumentOutline()
{
    QMutexLocker lock(&m_mutex);
    return m_outline;
}

QVariant IOpencvThread::getOperate(IOpencvThread::OperateType type)
{
    QMutexLocker lock(&m_mutex);
    switch (type) {
    case OperateCameraIndex:
        return QVariant(m_nCameraIndex);
    case OperateBrightness:
        return QVariant(m_dBrightness);
    case OperateSaturation:
        return QVariant(m_dSaturation);
    case OperateContrast:
        return QVariant(m_dContrast);
    case OperateResolution:
        return QVariant(m_resolution);
    case OperateRotateBy:
        return QVariant(m_nRotation);
    default:
        return QVariant();
    }
}

QImage IOpencvThread::captureImage(ImageType type)
{
    QMutexLocker still(&m_stillMutex);
    {
        DeviceTurn turn(m_deviceMutex, m_deviceFree, m_deviceWaiters);
        if (!m_pCapture)
            return QImage();
        m_pCapture->read(m_stills->frame);
    }
    return IOpencvApi::stillImage(m_stills->frame, type, IOpencvApi::StillFallback::PlainFrame, m_stills->buffers);
}

void IOpencvThread::setOperate(IOpencvThread::OperateType type, QVariant value)
{
    switch (type) {
    case OperateBrightness:
    case OperateSaturation:
    case OperateContrast:
    case OperateFocus:
    case OperateExposure:
        setControl(type, value);
        return;
    default:
        break;
    }
    QMutexLocker lock(&m_mutex);
    switch (type) {
    case OperateCameraIndex:
        break;
    case OperateResolution:
        m_resolution = value.toSizeF();
        break;
    case OperatePreview:
        m_bPreview = value.toBool();
        break;
    case OperateRotateBy: {
        const int sum = m_nRotation + value.toInt();
        m_nRotation = sum < 360 ? sum : 0;
        break;
    }
    case OperateRotation:
        m_nRotation = value.toInt();
        break;
    case OperateAutoEdge:
        m_bAutoEdge = value.toBool();
        break;
    case OperateOpenCheck:
        break;
    default:
        return;
    }
    m_pending |= bit(type);
}

void IOpencvThread::setControl(IOpencvThread::OperateType type, const QVariant& value)
{
    DeviceTurn turn(m_deviceMutex, m_deviceFree, m_deviceWaiters);
    {
        QMutexLocker lock(&m_mutex);
        switch (type) {
        case OperateBrightness:
            m_dBrightness = value.toFloat();
            break;
        case OperateSaturation:
            m_dSaturation = value.toFloat();
            break;
        case OperateContrast:
            m_dContrast = value.toFloat();
            break;
        case OperateFocus:
            m_nFocus = value.toInt();
            break;
        case OperateExposure:
            m_nExposure = value.toInt();
            break;
        default:
            return;
        }
    }
    IFrameCapture* capture = m_pCapture.get();
    if (!capture)
        return;
    switch (type) {
    case OperateBrightness:
        capture->set(cv::CAP_PROP_BRIGHTNESS, value.toFloat());
        break;
    case OperateSaturation:
        capture->set(cv::CAP_PROP_SATURATION, value.toFloat());
        break;
    case OperateContrast:
        capture->set(cv::CAP_PROP_CONTRAST, value.toFloat());
        break;
    case OperateFocus:
        if (value.toInt() == kCameraAutoValue) {
            const bool ok = capture->set(cv::CAP_PROP_AUTOFOCUS, 1);
            qDebug().noquote() << QStringLiteral("auto focus: ") + QLatin1String(boolText(ok));
        } else {
            // A manual value is refused while automatic focus is on.
            capture->set(cv::CAP_PROP_AUTOFOCUS, 0);
            const bool ok = capture->set(cv::CAP_PROP_FOCUS, value.toInt());
            qDebug().noquote() << QStringLiteral("manual focus: ") + QLatin1String(boolText(ok));
        }
        break;
    case OperateExposure:
        // V4L2 exposure modes: 3 automatic, 1 manual.
        if (value.toInt() == kCameraAutoValue) {
            const bool ok = capture->set(cv::CAP_PROP_AUTO_EXPOSURE, 3);
            qDebug().noquote() << QStringLiteral("auto exposure: ") + QLatin1String(boolText(ok));
        } else {
            capture->set(cv::CAP_PROP_AUTO_EXPOSURE, 1);
            const bool ok = capture->set(cv::CAP_PROP_EXPOSURE, value.toInt());
            qDebug().noquote() << QStringLiteral("manual exposure: ") + QLatin1String(boolText(ok));
        }
        break;
    default:
        break;
    }
}

bool IOpencvThread::initopencv()
{
    int index;
    {
        QMutexLocker lock(&m_mutex);
        m_bPreview = true;
        m_bAutoEdge = false;
        m_nRotation = 0;
        m_pending = 0;
        m_dBrightness = m_dSaturation = m_dContrast = 0.0;
        index = m_nCameraIndex;
    }
    // Opened without the lock: a slow device must not hold up the callers.
    std::shared_ptr<IFrameCapture> capture(cameraProvider()->openCapture(index));
    if (!capture || !capture->isOpened()) {
        if (capture)
            capture->release();
        qDebug().noquote() << "open-->error" << QThread::currentThreadId();
        emit sgError(CameraErrorOpen);
        return false;
    }
    bool refused = false;
    {
        QMutexLocker device(&m_deviceMutex);
        QMutexLocker lock(&m_mutex);
        setCapture(capture);
        m_dContrast = capture->get(cv::CAP_PROP_CONTRAST);
        m_dBrightness = capture->get(cv::CAP_PROP_BRIGHTNESS);
        m_dSaturation = capture->get(cv::CAP_PROP_SATURATION);
        if (qFuzzyCompare(m_resolution.width(), -1.0) && qFuzzyCompare(m_resolution.height(), -1.0)) {
            const double height = capture->get(cv::CAP_PROP_FRAME_HEIGHT);
            const double width = capture->get(cv::CAP_PROP_FRAME_WIDTH);
            m_resolution = QSizeF(width, height);
        } else {
            const bool r1 = capture->set(cv::CAP_PROP_FRAME_WIDTH, m_resolution.width());
            const bool r2 = capture->set(cv::CAP_PROP_FRAME_HEIGHT, m_resolution.height());
            const bool r3 = capture->set(cv::CAP_PROP_FOURCC, kMjpg);
            qDebug().noquote() << "open change resolution:" << timeText() << m_resolution << boolText(r1)
                               << boolText(r2) << boolText(r3);
            refused = !(r1 && r2 && r3);
        }
        m_pending |= bit(OperateOpenCheck);
    }
    if (refused)
        emit sgError(CameraErrorResolution);
    return true;
}

bool IOpencvThread::uninitopencv()
{
    std::shared_ptr<IFrameCapture> capture;
    {
        QMutexLocker device(&m_deviceMutex);
        QMutexLocker lock(&m_mutex);
        m_bPreview = false;
        m_bStop = true;
        m_pending = 0;
        capture = m_pCapture;
        setCapture(nullptr);
        if (capture)
            capture->release();
    }
    capture.reset();
    QThread::msleep(20);
    qDebug().noquote() << "exit opencv thread" << QThread::currentThreadId();
    return false;
}

bool IOpencvThread::OperateFunc()
{
    QList<int> reports;
    {
        QMutexLocker device(&m_deviceMutex);
        QMutexLocker lock(&m_mutex);
        const quint32 pending = m_pending;
        m_pending = 0;
        IFrameCapture* capture = m_pCapture.get();
        for (int op = OperateCameraIndex; op <= OperateOpenCheck && capture; ++op) {
            if (!(pending & bit(op)))
                continue;
            switch (op) {
            case OperateResolution: {
                const double width = m_resolution.width();
                const double height = m_resolution.height();
                const bool r1 = capture->set(cv::CAP_PROP_FRAME_WIDTH, width);
                bool r2 = capture->set(cv::CAP_PROP_FRAME_HEIGHT, height);
                if (!r2) {
                    r2 = capture->set(cv::CAP_PROP_FRAME_HEIGHT, height - 10);
                    qDebug().noquote() << "CAP_PROP_FRAME_HEIGHT error reset: " << boolText(r2) << height - 10;
                }
                const bool r3 = capture->set(cv::CAP_PROP_FOURCC, kMjpg);
                qDebug().noquote() << "change resolution:" << timeText() << m_resolution << boolText(r1)
                                   << boolText(r2) << boolText(r3);
                if (!(r1 && r2 && r3))
                    reports.append(CameraErrorResolution);
                break;
            }
            case OperateOpenCheck:
                qDebug().noquote() << "open-->success" << QThread::currentThreadId() << m_dContrast << m_dBrightness
                                   << m_dSaturation << m_resolution;
                reports.append(CameraErrorNone);
                break;
            default:
                break;
            }
        }
    }
    // Emitted without the lock, so a receiver in this thread may call back.
    for (int code : reports)
        emit sgError(code);
    return true;
}

void IOpencvThread::setFullFrames(bool on)
{
    m_fullFrames = on;
}

void IOpencvThread::setLiveFrames(bool on)
{
    m_liveFrames = on;
}

void IOpencvThread::setLiveSize(const QSize& size)
{
    m_pLiveMaker->setShownSize(size);
}

quint64 IOpencvThread::droppedFrames() const
{
    return m_pFullOut->dropped();
}

quint64 IOpencvThread::droppedLiveFrames() const
{
    return m_pLiveOut->dropped();
}

QImage IOpencvThread::frameImage(cv::Mat& frame)
{
    return IOpencvApi::cvMat2Image(frame, m_framePool);
}

void IOpencvThread::setCapture(std::shared_ptr<IFrameCapture> capture)
{
    QMutexLocker guard(&m_captureGuard);
    m_pCapture = std::move(capture);
}

void IOpencvThread::interruptCapture()
{
    std::shared_ptr<IFrameCapture> capture;
    {
        QMutexLocker guard(&m_captureGuard);
        capture = m_pCapture;
    }
    if (capture)
        capture->interrupt();
}

bool IOpencvThread::hasCapture()
{
    QMutexLocker guard(&m_captureGuard);
    return m_pCapture != nullptr;
}
