// The tests' fake capture graph.
#include "fakecapturegraph.h"

#include <QBuffer>
#include <QImage>
#include <QMutexLocker>

#include <chrono>

FakeGraphState::FakeGraphState()
{
    paths << QStringLiteral("/fake/desk-cam");
    offeredSizes << QSize(320, 240) << QSize(640, 480);
    ranges[CameraControl::Brightness] = CameraControlRange{-64, 64, 1, 0};
    ranges[CameraControl::Contrast] = CameraControlRange{0, 95, 1, 32};
    ranges[CameraControl::Saturation] = CameraControlRange{0, 100, 1, 64};
    ranges[CameraControl::Focus] = CameraControlRange{0, 1023, 4, 68};
    ranges[CameraControl::Exposure] = CameraControlRange{3, 2047, 1, 250};
    values[CameraControl::Brightness] = 5;
    values[CameraControl::Contrast] = 40;
    values[CameraControl::Saturation] = 70;
    values[CameraControl::Focus] = 100;
    values[CameraControl::Exposure] = 300;
}

int FakeGraphState::countEvents(const QString& prefix)
{
    QMutexLocker lock(&mutex);
    int n = 0;
    for (const QString& e : qAsConst(events))
        n += e.startsWith(prefix) ? 1 : 0;
    return n;
}

QStringList FakeGraphState::eventList()
{
    QMutexLocker lock(&mutex);
    return events;
}

int FakeGraphState::samples()
{
    QMutexLocker lock(&mutex);
    return samplesSent;
}

int FakeGraphState::stills()
{
    QMutexLocker lock(&mutex);
    return stillsSent;
}

int FakeGraphState::graphs()
{
    QMutexLocker lock(&mutex);
    return graphsMade;
}

QByteArray fakeJpeg(const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return bytes;
}

FakeCaptureGraph::FakeCaptureGraph(std::shared_ptr<FakeGraphState> state) : m_state(std::move(state))
{
    QMutexLocker lock(&m_state->mutex);
    ++m_state->graphsMade;
}

FakeCaptureGraph::~FakeCaptureGraph()
{
    close();
}

void FakeCaptureGraph::record(const QString& event)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->events << event;
}

bool FakeCaptureGraph::devicePaths(QStringList& paths)
{
    QMutexLocker lock(&m_state->mutex);
    paths = m_state->paths;
    return !paths.isEmpty();
}

ICaptureGraph::OpenResult FakeCaptureGraph::open(const QString& path, const QSize& size)
{
    close();
    QMutexLocker lock(&m_state->mutex);
    const QSize taken = size.isEmpty() ? m_state->deviceSize : size;
    const QString event = QStringLiteral("open %1 %2x%3 -> ").arg(path).arg(taken.width()).arg(taken.height());
    if (!m_state->paths.contains(path) || m_state->failOpen) {
        m_state->events << event + QStringLiteral("failed");
        return OpenResult::Failed;
    }
    if (m_state->refusedSizes.contains(taken)) {
        m_state->events << event + QStringLiteral("refused");
        return OpenResult::SizeRefused;
    }
    m_state->events << event + QStringLiteral("opened");
    m_open = true;
    m_size = taken;
    m_jpeg = fakeJpeg(taken, m_state->colour);
    m_still = fakeJpeg(m_state->stillSize, m_state->colour);
    const std::function<void()> opened = m_state->onOpened;
    lock.unlock();
    if (opened)
        opened();
    return OpenResult::Opened;
}

void FakeCaptureGraph::close()
{
    stop();
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        m_stillCallback = nullptr;
    }
    if (m_open) {
        m_open = false;
        m_size = QSize();
        record(QStringLiteral("close"));
    }
}

bool FakeCaptureGraph::hasControlGroup(CameraControlGroup group) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_open && (group == CameraControlGroup::Camera ? m_state->cameraControls : m_state->pictureControls);
}

bool FakeCaptureGraph::controlRange(CameraControl control, CameraControlRange& range) const
{
    if (!hasControlGroup(cameraControlGroup(control)))
        return false;
    QMutexLocker lock(&m_state->mutex);
    if (!m_state->ranges.contains(control))
        return false;
    range = m_state->ranges.value(control);
    return true;
}

bool FakeCaptureGraph::controlValue(CameraControl control, int& value) const
{
    if (!hasControlGroup(cameraControlGroup(control)))
        return false;
    QMutexLocker lock(&m_state->mutex);
    if (!m_state->values.contains(control))
        return false;
    value = m_state->values.value(control);
    return true;
}

bool FakeCaptureGraph::frameSizes(QList<QSize>& sizes) const
{
    if (!m_open)
        return false;
    QMutexLocker lock(&m_state->mutex);
    sizes = m_state->offeredSizes;
    return true;
}

bool FakeCaptureGraph::setControl(CameraControl control, int value, bool automatic)
{
    const bool group = hasControlGroup(cameraControlGroup(control));
    QMutexLocker lock(&m_state->mutex);
    m_state->controlCalls.append(FakeControlCall{control, value, automatic});
    return m_open && group && !m_state->refusedControls.contains(control);
}

void FakeCaptureGraph::setCallback(ISampleGrabberCB* callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callback = callback;
}

bool FakeCaptureGraph::run()
{
    if (!m_open)
        return false;
    if (m_thread.joinable())
        return true;
    {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->failRun) {
            m_state->events << QStringLiteral("run refused");
            return false;
        }
        m_state->events << QStringLiteral("run");
    }
    m_stopping = false;
    m_thread = std::thread([this] { loop(); });
    return true;
}

bool FakeCaptureGraph::stop()
{
    if (!m_thread.joinable())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_loopMutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    record(QStringLiteral("stop"));
    return true;
}

bool FakeCaptureGraph::buildStillPath(ISampleGrabberCB* callback)
{
    {
        QMutexLocker lock(&m_state->mutex);
        if (!m_open || !m_state->stillPin)
            return false;
    }
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_stillCallback = callback;
    return true;
}

bool FakeCaptureGraph::triggerStill()
{
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (!m_stillCallback)
            return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_loopMutex);
        ++m_stillsPending;
    }
    m_wake.notify_all();
    return true;
}

void FakeCaptureGraph::loop()
{
    static const QByteArray garbage("this is not a picture at all", 28);
    int interval = 15;
    {
        QMutexLocker lock(&m_state->mutex);
        interval = m_state->intervalMs;
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        bool still = false;
        {
            std::unique_lock<std::mutex> lock(m_loopMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(interval),
                            [this] { return m_stopping || m_stillsPending > 0; });
            if (m_stopping)
                return;
            if (m_stillsPending > 0) {
                --m_stillsPending;
                still = true;
            }
        }
        const double time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (still) {
            if (m_stillCallback) {
                m_stillCallback->BufferCB(time, reinterpret_cast<BYTE*>(m_still.data()), long(m_still.size()));
                QMutexLocker stateLock(&m_state->mutex);
                ++m_state->stillsSent;
            }
            continue;
        }
        if (!m_callback)
            continue;
        bool good = true;
        {
            QMutexLocker stateLock(&m_state->mutex);
            good = m_state->goodSamples < 0 || m_state->samplesSent < m_state->goodSamples;
        }
        QByteArray sample = good ? m_jpeg : garbage;
        m_callback->BufferCB(time, reinterpret_cast<BYTE*>(sample.data()), long(sample.size()));
        QMutexLocker stateLock(&m_state->mutex);
        ++m_state->samplesSent;
    }
}

CaptureGraphFactory fakeGraphFactory(const std::shared_ptr<FakeGraphState>& state)
{
    return [state]() -> std::unique_ptr<ICaptureGraph> { return std::make_unique<FakeCaptureGraph>(state); };
}
