// The synthetic camera provider: its devices, their property queries and their frame capture.
#include "platform/syntheticcameras.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Turns parsed camera descriptions into devices that can be listed, queried and read like real
// ones. The provider builds one shared Device per capture entry; bindDevice() and openCapture()
// hand out objects that share it, so a value set through a capture is seen by property queries and
// by the next opening. A capture opens in its constructor, takes its size through set(), paces its
// reads against a steady clock, and then reads a clip or draws a scene. Process-wide tables, keyed
// by device path and guarded by mutexes, collect opening counts and read punctuality.
constexpr int kAutoExposureOn = 3;
constexpr int kAutoExposureOff = 1;

// Open and peak counts per device path.
struct OpeningCounts
{
    std::mutex mutex;
    QMap<QString, int> open;
    QMap<QString, int> peak;
};

// Never destroyed: a camera thread can still release its device while exit() runs the static
// destructors (the X server going away ends the program that way).
OpeningCounts& openingCounts()
{
    static OpeningCounts* counts = new OpeningCounts;
    return *counts;
}

// The change is +1 on opening and -1 on release. The peak rises only when the new count exceeds
// it, so two openings and one release leave open at 1 and peak at 2.
void countOpening(const QString& path, int change)
{
    OpeningCounts& counts = openingCounts();
    std::lock_guard<std::mutex> lock(counts.mutex);
    const int now = counts.open.value(path) + change;
    counts.open.insert(path, now);
    counts.peak.insert(path, std::max(counts.peak.value(path), now));
}

struct ReadTimings
{
    std::mutex mutex;
    QMap<QString, SyntheticReadTiming> byPath;
};

// Never destroyed, as the opening counts.
ReadTimings& readTimings()
{
    static ReadTimings* timings = new ReadTimings;
    return *timings;
}

// Counts every paced read, but uses lateMs only when late is set: the caller also passes small or
// negative delays, which must not reach worstLateMs.
void countRead(const QString& path, double lateMs, bool late)
{
    ReadTimings& timings = readTimings();
    std::lock_guard<std::mutex> lock(timings.mutex);
    SyntheticReadTiming& t = timings.byPath[path];
    ++t.reads;
    if (late) {
        ++t.late;
        t.worstLateMs = std::max(t.worstLateMs, lateMs);
    }
}

} // namespace

// Returns a copy taken under the lock; a path with no counted read gives zeros and adds no entry.
SyntheticReadTiming syntheticReadTiming(const QString& path)
{
    ReadTimings& timings = readTimings();
    std::lock_guard<std::mutex> lock(timings.mutex);
    return timings.byPath.value(path);
}

void resetSyntheticReadTiming()
{
    ReadTimings& timings = readTimings();
    std::lock_guard<std::mutex> lock(timings.mutex);
    timings.byPath.clear();
}

int syntheticOpenings(const QString& path)
{
    OpeningCounts& counts = openingCounts();
    std::lock_guard<std::mutex> lock(counts.mutex);
    return counts.open.value(path);
}

int syntheticPeakOpenings(const QString& path)
{
    OpeningCounts& counts = openingCounts();
    std::lock_guard<std::mutex> lock(counts.mutex);
    return counts.peak.value(path);
}

void resetSyntheticPeakOpenings()
{
    OpeningCounts& counts = openingCounts();
    std::lock_guard<std::mutex> lock(counts.mutex);
    // Starts again from the captures still open, not from zero, so the peak cannot fall below the
    // open count. With two captures running it restarts at 2.
    counts.peak = counts.open;
}

// One listed device: its description and the state it keeps between openings (like a
// camera's controls, which keep their values when the stream closes).
struct SyntheticCameraProvider::Device
{
    // Completed in the provider's constructor and only read afterwards, which is why it is used
    // without the mutex.
    SyntheticCameraSpec def;
    // Position among the capture devices: the number that bindDevice() and openCapture() take, and
    // the one drawn into the frame code.
    int index = 0;
    // Guards values, autoFocus and exposureMode, which all captures and query objects of this
    // device share.
    std::mutex mutex;
    QMap<CameraControl, int> values;
    bool autoFocus = true;
    int exposureMode = kAutoExposureOn;
};

namespace {

using DevicePtr = std::shared_ptr<SyntheticCameraProvider::Device>;

// Answers property queries from the shared Device without opening a capture. Its shared pointer
// keeps the Device alive even when the provider is destroyed first.
class SyntheticDevice : public ICameraDevice
{
public:
    explicit SyntheticDevice(DevicePtr device) : m_device(std::move(device)) {}

    bool hasControlGroup(CameraControlGroup group) const override
    {
        for (auto it = m_device->def.controls.constBegin(); it != m_device->def.controls.constEnd(); ++it) {
            if (cameraControlGroup(it.key()) == group)
                return true;
        }
        return false;
    }

    bool controlRange(CameraControl control, CameraControlRange& range) const override
    {
        const auto it = m_device->def.controls.constFind(control);
        if (it == m_device->def.controls.constEnd())
            return false;
        range = it.value();
        return true;
    }

    bool controlValue(CameraControl control, int& value) const override
    {
        std::lock_guard<std::mutex> lock(m_device->mutex);
        const auto it = m_device->values.constFind(control);
        if (it == m_device->values.constEnd())
            return false;
        value = it.value();
        return true;
    }

    bool frameSizes(QList<QSize>& sizes) const override
    {
        // Appends to what the caller's list already holds; sizes repeated in the description stay
        // repeated.
        sizes.append(m_device->def.sizes);
        return true;
    }

private:
    DevicePtr m_device;
};

// Leaves *control untouched when it returns false, so callers must test the result before using
// the control.
bool controlOfProperty(int propertyId, CameraControl* control)
{
    switch (propertyId) {
    case cv::CAP_PROP_BRIGHTNESS:
        *control = CameraControl::Brightness;
        return true;
    case cv::CAP_PROP_CONTRAST:
        *control = CameraControl::Contrast;
        return true;
    case cv::CAP_PROP_SATURATION:
        *control = CameraControl::Saturation;
        return true;
    case cv::CAP_PROP_FOCUS:
        *control = CameraControl::Focus;
        return true;
    case cv::CAP_PROP_EXPOSURE:
        *control = CameraControl::Exposure;
        return true;
    default:
        return false;
    }
}

class SyntheticFrameCapture : public IFrameCapture
{
public:
    explicit SyntheticFrameCapture(DevicePtr device)
        : m_device(std::move(device)),
          m_scene(m_device->def.scene == QLatin1String("page"), m_device->def.colour, m_device->def.name,
                  m_device->index)
    {
        const SyntheticCameraSpec& def = m_device->def;
        // The delay comes before the failure checks, so a description with both waits first and
        // then fails. It blocks the thread that calls openCapture().
        if (def.openDelayMs > 0)
            QThread::msleep(ulong(def.openDelayMs));
        if (def.unreadable || def.failOpen)
            return;
        if (!def.source.isEmpty()) {
            if (!m_source.open(QFile::encodeName(def.source).toStdString()))
                return;
            m_size = QSize(int(m_source.get(cv::CAP_PROP_FRAME_WIDTH)), int(m_source.get(cv::CAP_PROP_FRAME_HEIGHT)));
        } else {
            m_size = def.openSize;
        }
        // A default QSize is -1 x -1 and therefore invalid, so a missing size leaves the capture
        // closed. Only a successful opening is counted, which matches the single count that
        // release() takes off.
        m_open = m_size.isValid();
        if (m_open)
            countOpening(def.path, 1);
    }

    ~SyntheticFrameCapture() override { release(); }

    bool isOpened() const override { return m_open; }

    bool read(cv::Mat& frame) override
    {
        // The caller's buffer is reused when it has the right size.
        if (!readFrame(frame)) {
            // A failed read hands back an empty frame, so the previous picture cannot be mistaken
            // for a new one.
            frame.release();
            return false;
        }
        return true;
    }

    bool set(int propertyId, double value) override
    {
        if (!m_open)
            return false;
        const SyntheticCameraSpec& def = m_device->def;
        const int v = cvRound(value);
        switch (propertyId) {
        case cv::CAP_PROP_FRAME_WIDTH:
            // The width is only remembered here; the pair is judged when the height arrives, so
            // the width must be set first. From 1920x1080, width 1280 and then height 720 looks up
            // 1280x720, while height 720 alone would look up 1920x720.
            m_wantedWidth = v;
            return v > 0;
        case cv::CAP_PROP_FRAME_HEIGHT: {
            const QSize wanted(m_wantedWidth > 0 ? m_wantedWidth : m_size.width(), v);
            if (!def.sizes.contains(wanted) || def.refused.contains(wanted))
                return false;
            // A clip plays at its own size only.
            if (!def.source.isEmpty())
                return wanted == m_size;
            if (wanted != m_size) {
                m_size = wanted;
                m_scene.release();
            }
            return true;
        }
        case cv::CAP_PROP_FOURCC:
            if (v != cv::VideoWriter::fourcc('M', 'J', 'P', 'G') && v != cv::VideoWriter::fourcc('Y', 'U', 'Y', 'V'))
                return false;
            // The format is kept for get() to report; the frames are produced the same way for
            // both.
            m_fourcc = v;
            return true;
        case cv::CAP_PROP_AUTOFOCUS: {
            if (!def.controls.contains(CameraControl::Focus) || (v != 0 && v != 1))
                return false;
            std::lock_guard<std::mutex> lock(m_device->mutex);
            m_device->autoFocus = v == 1;
            return true;
        }
        case cv::CAP_PROP_AUTO_EXPOSURE: {
            if (!def.controls.contains(CameraControl::Exposure) || (v != kAutoExposureOn && v != kAutoExposureOff))
                return false;
            std::lock_guard<std::mutex> lock(m_device->mutex);
            m_device->exposureMode = v;
            return true;
        }
        default:
            break;
        }
        CameraControl control;
        if (!controlOfProperty(propertyId, &control) || !def.controls.contains(control))
            return false;
        const CameraControlRange range = def.controls.value(control);
        // Values outside the range are refused, not clamped: with a range of 0 to 95, setting 96
        // returns false and the old value stays.
        if (v < range.minimum || v > range.maximum)
            return false;
        std::lock_guard<std::mutex> lock(m_device->mutex);
        // Like a UVC camera: the manual value is inactive while the automatic mode is on.
        if (control == CameraControl::Focus && m_device->autoFocus)
            return false;
        if (control == CameraControl::Exposure && m_device->exposureMode != kAutoExposureOff)
            return false;
        m_device->values[control] = v;
        return true;
    }

    // Returns -1 for a closed capture or a property the device lacks. The size reported is the one
    // in effect, so a new width does not show until a height has been accepted with it.
    double get(int propertyId) const override
    {
        if (!m_open)
            return -1;
        const SyntheticCameraSpec& def = m_device->def;
        switch (propertyId) {
        case cv::CAP_PROP_FRAME_WIDTH:
            return m_size.width();
        case cv::CAP_PROP_FRAME_HEIGHT:
            return m_size.height();
        case cv::CAP_PROP_FOURCC:
            return m_fourcc;
        case cv::CAP_PROP_FPS:
            return def.fps;
        case cv::CAP_PROP_AUTOFOCUS: {
            if (!def.controls.contains(CameraControl::Focus))
                return -1;
            std::lock_guard<std::mutex> lock(m_device->mutex);
            return m_device->autoFocus ? 1 : 0;
        }
        case cv::CAP_PROP_AUTO_EXPOSURE: {
            if (!def.controls.contains(CameraControl::Exposure))
                return -1;
            std::lock_guard<std::mutex> lock(m_device->mutex);
            return m_device->exposureMode;
        }
        default:
            break;
        }
        CameraControl control;
        if (!controlOfProperty(propertyId, &control))
            return -1;
        std::lock_guard<std::mutex> lock(m_device->mutex);
        return m_device->values.value(control, -1);
    }

    // Can be called repeatedly: m_open guards the count, so the destructor's call after an
    // explicit release takes nothing off twice. Nothing sets m_open again, so another opening
    // needs a new capture object.
    void release() override
    {
        if (m_open)
            countOpening(m_device->def.path, -1);
        m_open = false;
        m_source.release();
        m_scene.release();
    }

    void interrupt() override
    {
        // The flag changes under the mutex that a waiting read holds while testing it. Without
        // that, the notification could fall between the test and the sleep, and the read would
        // sleep on until its deadline.
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_interrupted = true;
        m_wake.notify_all();
    }

private:
    bool readFrame(cv::Mat& frame)
    {
        if (!m_open)
            return false;
        const SyntheticCameraSpec& def = m_device->def;
        // With a limit of 120, 120 reads pass and the next one fails; 0 fails the first read and a
        // negative limit turns the check off. Loss is tested before the stall, so a lost device
        // fails without waiting.
        if (def.lostAfter >= 0 && m_frames >= def.lostAfter)
            return false;
        if (!def.lostWhen.isEmpty() && QFileInfo::exists(def.lostWhen))
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (def.stallAfter >= 0 && m_frames >= def.stallAfter) {
            // The read fails either way; interrupt() merely ends the wait sooner.
            waitUntil(now + std::chrono::milliseconds(kSyntheticReadTimeoutMs));
            return false;
        }
        if (def.fps > 0) {
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / def.fps));
            // A read more than a period after its frame was due: that frame is lost, the rate
            // starts again from now.
            const bool late = m_frames > 0 && m_next + period < now - period;
            if (m_frames > 0)
                countRead(def.path, std::chrono::duration<double, std::milli>(now - (m_next + period)).count(), late);
            // A read that is behind by no more than a period keeps the old schedule, so the next
            // reads catch up and the average rate holds. The first frame starts the schedule.
            m_next = m_frames == 0 || late ? now : m_next + period;
        } else {
            m_next = now;
        }
        // Runs for fps 0 as well, because this is where an interruption stops a read that has no
        // need to wait.
        if (!waitUntil(m_next))
            return false;
        // Counted before drawing, so the first drawn frame carries number 1.
        ++m_frames;
        if (!def.source.isEmpty())
            return readSource(frame);
        drawScene(frame);
        return true;
    }

    // Waits until the time; false when interrupted. A time already past does not wait: a
    // timed wait that has expired still gives up the core, and on a busy machine the thread
    // then waits its turn for it again.
    bool waitUntil(std::chrono::steady_clock::time_point until)
    {
        std::unique_lock<std::mutex> lock(m_waitMutex);
        // The predicate covers spurious wake-ups and an interruption that came before the wait
        // began.
        if (until > std::chrono::steady_clock::now())
            m_wake.wait_until(lock, until, [this] { return m_interrupted; });
        return !m_interrupted;
    }

    bool readSource(cv::Mat& frame)
    {
        // A failed or empty read is taken as the end of the clip: it rewinds and tries once more.
        // A second failure ends the read, so a clip that yields nothing cannot loop endlessly.
        // Clip frames get no frame code and no recorded time.
        if (!m_source.read(frame) || frame.empty()) {
            m_source.set(cv::CAP_PROP_POS_FRAMES, 0);
            if (!m_source.read(frame) || frame.empty()) {
                frame.release();
                return false;
            }
        }
        return true;
    }

    void drawScene(cv::Mat& frame)
    {
        m_scene.draw(frame, cv::Size(m_size.width(), m_size.height()), m_frames);
        // The controls are applied before the frame code is drawn, so brightness and contrast
        // cannot shift its black and white squares.
        applyPictureControls(frame);
        drawSyntheticFrameCode(frame, m_frames, m_device->index);
        recordSyntheticFrameTime(m_frames, m_device->index);
    }

    // Brightness and contrast away from their defaults change the picture, as on a camera.
    void applyPictureControls(cv::Mat& frame)
    {
        double alpha = 1.0;
        double beta = 0.0;
        const SyntheticCameraSpec& def = m_device->def;
        std::lock_guard<std::mutex> lock(m_device->mutex);
        for (CameraControl c : {CameraControl::Brightness, CameraControl::Contrast}) {
            const auto it = def.controls.constFind(c);
            if (it == def.controls.constEnd() || it->maximum == it->minimum)
                continue;
            // The offset from the default as a share of the whole range. Brightness 32 in -64 to
            // 64 with default 0 gives 0.25, which adds 40 to each channel. Contrast 0 in 0 to 95
            // with default 32 gives about -0.34 and a factor of about 0.49; the floor of 0.1 keeps
            // the factor positive.
            const double delta = double(m_device->values.value(c) - it->defaultValue) / (it->maximum - it->minimum);
            if (c == CameraControl::Brightness)
                beta = delta * 160.0;
            else
                alpha = std::max(0.1, 1.0 + delta * 1.5);
        }
        if (alpha != 1.0 || beta != 0.0)
            frame.convertTo(frame, -1, alpha, beta);
    }

    // Must stay declared before m_scene: members are initialised in declaration order, and the
    // scene's initialiser reads m_device.
    DevicePtr m_device;
    SyntheticScene m_scene;
    bool m_open = false;
    QSize m_size;
    int m_wantedWidth = 0;
    int m_fourcc = cv::VideoWriter::fourcc('Y', 'U', 'Y', 'V');
    int m_frames = 0;
    std::chrono::steady_clock::time_point m_next;
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    // Nothing clears this, so once interrupted, the capture fails all its later reads.
    bool m_interrupted = false;
    cv::VideoCapture m_source;
};

} // namespace

SyntheticCameraProvider::SyntheticCameraProvider(const SyntheticCameraFile& file)
{
    for (const SyntheticCameraSpec& def : file.cameras) {
        if (!def.capture)
            continue;
        auto device = std::make_shared<Device>();
        device->def = def;
        // Taken before the append, so skipped entries use up no number: if the second of three
        // entries is not a capture node, the third gets index 1 and, without a path,
        // "synthetic:1".
        device->index = m_devices.size();
        if (device->def.path.isEmpty())
            device->def.path = QStringLiteral("synthetic:%1").arg(device->index);
        // A clip camera offers what it can deliver: the clip's size alone (none when the clip
        // does not open), whatever sizes the file lists.
        if (!def.source.isEmpty()) {
            device->def.sizes.clear();
            device->def.openSize = QSize();
            cv::VideoCapture probe(QFile::encodeName(def.source).toStdString());
            if (probe.isOpened()) {
                const QSize size(int(probe.get(cv::CAP_PROP_FRAME_WIDTH)), int(probe.get(cv::CAP_PROP_FRAME_HEIGHT)));
                device->def.sizes.append(size);
                device->def.openSize = size;
            }
        }
        // Each described control gets an entry, so a missing entry in values means that the device
        // lacks the property.
        for (auto it = def.controls.constBegin(); it != def.controls.constEnd(); ++it)
            device->values.insert(it.key(), it.value().defaultValue);
        m_devices.append(device);
    }
}

SyntheticCameraProvider::~SyntheticCameraProvider() = default;

bool SyntheticCameraProvider::listDevices(QList<CameraDeviceInfo>& devices)
{
    devices.clear();
    for (const DevicePtr& d : m_devices) {
        CameraDeviceInfo info;
        info.node = d->def.path;
        // An unreadable device still gets an entry with its node, which keeps the list positions
        // equal to the indexes used for opening.
        if (!d->def.unreadable) {
            info.readable = true;
            info.hasName = d->def.hasName;
            info.name = d->def.name;
            info.devicePath = d->def.path;
            info.vid = d->def.vid;
            info.pid = d->def.pid;
        }
        devices.append(info);
    }
    return !devices.isEmpty();
}

std::unique_ptr<ICameraDevice> SyntheticCameraProvider::bindDevice(int index)
{
    // An unreadable device gives no query object, whereas openCapture() returns a capture for it
    // that is not open, so its callers must check isOpened().
    if (index < 0 || index >= m_devices.size() || m_devices.at(index)->def.unreadable)
        return nullptr;
    return std::make_unique<SyntheticDevice>(m_devices.at(index));
}

std::unique_ptr<IFrameCapture> SyntheticCameraProvider::openCapture(int index)
{
    if (index < 0 || index >= m_devices.size())
        return nullptr;
    return std::make_unique<SyntheticFrameCapture>(m_devices.at(index));
}

