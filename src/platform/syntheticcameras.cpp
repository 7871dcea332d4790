#include "platform/syntheticcameras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace {

const QSize kDefaultSizes[] = {{1920, 1080}, {1280, 720}, {640, 480}};
const char* const kDefaultColours[] = {"#6b4a2f", "#34495e", "#3d5a3a", "#5a3d5a", "#7a6a3a"};
constexpr int kAutoExposureOn = 3;
constexpr int kAutoExposureOff = 1;

// Strips a comment: "#" at the start, or after a blank and followed by a blank or the end.
QString stripComment(const QString& line)
{
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) != QLatin1Char('#'))
            continue;
        const bool startsWord = i == 0 || line.at(i - 1).isSpace();
        const bool endsWord = i + 1 == line.size() || line.at(i + 1).isSpace();
        if (i == 0 || line.left(i).trimmed().isEmpty() || (startsWord && endsWord))
            return line.left(i);
    }
    return line;
}

bool parseSize(const QString& text, QSize* size)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    if (s.width() <= 0 || s.height() <= 0)
        return false;
    *size = s;
    return true;
}

bool parseSizes(const QString& text, QList<QSize>* sizes)
{
    QList<QSize> result;
    const QStringList items = text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        QSize s;
        if (!parseSize(item, &s))
            return false;
        result.append(s);
    }
    if (result.isEmpty())
        return false;
    *sizes = result;
    return true;
}

bool parseBool(const QString& text, bool* value)
{
    const QString t = text.toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1")) {
        *value = true;
        return true;
    }
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("0")) {
        *value = false;
        return true;
    }
    return false;
}

bool parseCount(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0)
        return false;
    *value = v;
    return true;
}

bool parseRange(const QString& text, CameraControlRange* range)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    int v[4] = {0, 0, 0, 1};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    if (v[0] > v[1] || v[2] < v[0] || v[2] > v[1] || v[3] <= 0)
        return false;
    range->minimum = v[0];
    range->maximum = v[1];
    range->defaultValue = v[2];
    range->step = v[3];
    return true;
}

bool controlOfKey(const QString& key, CameraControl* control)
{
    static const QMap<QString, CameraControl> keys = {{QStringLiteral("brightness"), CameraControl::Brightness},
                                                      {QStringLiteral("contrast"), CameraControl::Contrast},
                                                      {QStringLiteral("saturation"), CameraControl::Saturation},
                                                      {QStringLiteral("focus"), CameraControl::Focus},
                                                      {QStringLiteral("exposure"), CameraControl::Exposure}};
    const auto it = keys.constFind(key);
    if (it == keys.constEnd())
        return false;
    *control = it.value();
    return true;
}

// Applies one "key = value" line to a camera; false when it is not understood.
bool applyKey(SyntheticCameraSpec& def, const QString& key, const QString& value, const QString& baseDir)
{
    CameraControl control;
    if (key == QLatin1String("name")) {
        def.name = value;
        def.hasName = !value.isEmpty();
        return true;
    }
    if (key == QLatin1String("path")) {
        def.path = value;
        return !value.isEmpty();
    }
    if (key == QLatin1String("vid") || key == QLatin1String("pid")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{4}$"));
        if (!hex.match(value).hasMatch())
            return false;
        (key == QLatin1String("vid") ? def.vid : def.pid) = value.toLower();
        return true;
    }
    if (key == QLatin1String("sizes"))
        return parseSizes(value, &def.sizes);
    if (key == QLatin1String("size"))
        return parseSize(value, &def.openSize);
    if (key == QLatin1String("refuse"))
        return parseSizes(value, &def.refused);
    if (key == QLatin1String("fps")) {
        bool ok = false;
        const double fps = value.toDouble(&ok);
        if (!ok || fps < 0 || fps > 1000)
            return false;
        def.fps = fps;
        return true;
    }
    if (controlOfKey(key, &control)) {
        CameraControlRange range;
        if (!parseRange(value, &range))
            return false;
        def.controls.insert(control, range);
        return true;
    }
    if (key == QLatin1String("open")) {
        const QStringList parts = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() == 1 && parts.at(0) == QLatin1String("fail")) {
            def.failOpen = true;
            return true;
        }
        if (parts.size() == 1 && parts.at(0) == QLatin1String("ok"))
            return true;
        if (parts.size() == 2 && parts.at(0) == QLatin1String("slow"))
            return parseCount(parts.at(1), &def.openDelayMs);
        return false;
    }
    if (key == QLatin1String("lost_after"))
        return parseCount(value, &def.lostAfter);
    if (key == QLatin1String("stall_after"))
        return parseCount(value, &def.stallAfter);
    if (key == QLatin1String("unreadable"))
        return parseBool(value, &def.unreadable);
    if (key == QLatin1String("capture"))
        return parseBool(value, &def.capture);
    if (key == QLatin1String("source")) {
        if (value.isEmpty())
            return false;
        def.source = QDir::isRelativePath(value) && !baseDir.isEmpty() ? QDir(baseDir).filePath(value) : value;
        return true;
    }
    if (key == QLatin1String("scene")) {
        if (value != QLatin1String("page") && value != QLatin1String("plain"))
            return false;
        def.scene = value;
        return true;
    }
    if (key == QLatin1String("colour") || key == QLatin1String("color")) {
        const QColor c(value);
        if (!c.isValid())
            return false;
        def.colour = c;
        return true;
    }
    return false;
}

cv::Scalar bgr(const QColor& c, double factor = 1.0)
{
    return cv::Scalar(std::min(255.0, c.blue() * factor), std::min(255.0, c.green() * factor),
                      std::min(255.0, c.red() * factor));
}

// Desk background with a faint grain, drawn once per size.
void drawDesk(cv::Mat& desk, const cv::Size& size, const QColor& colour, bool grain)
{
    desk.create(size, CV_8UC3);
    if (!grain) {
        desk.setTo(bgr(colour));
        return;
    }
    const double scale = 1080.0 / size.height;
    for (int y = 0; y < size.height; ++y) {
        const double yy = y * scale;
        const double f = 0.82 + 0.18 * (0.5 + 0.5 * std::sin(yy * 0.021 + 2.5 * std::sin(yy * 0.0037)));
        desk.row(y).setTo(bgr(colour, f));
    }
}

cv::Point toFrame(const cv::Point2d& centre, double angleRad, double x, double y)
{
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    return cv::Point(cvRound(centre.x + x * c - y * s), cvRound(centre.y + x * s + y * c));
}

void fillPageRect(cv::Mat& frame, const cv::Point2d& centre, double angleRad, double x0, double y0, double x1,
                  double y1, const cv::Scalar& colour)
{
    const cv::Point pts[4] = {toFrame(centre, angleRad, x0, y0), toFrame(centre, angleRad, x1, y0),
                              toFrame(centre, angleRad, x1, y1), toFrame(centre, angleRad, x0, y1)};
    cv::fillConvexPoly(frame, pts, 4, colour);
}

void drawFrameCode(cv::Mat& frame, int frameNumber, int deviceIndex)
{
    if (frame.cols < 4 + 32 * 8 || frame.rows < 12)
        return;
    for (int i = 0; i < 32; ++i) {
        const int bit = i < 24 ? (frameNumber >> (23 - i)) & 1 : (deviceIndex >> (31 - i)) & 1;
        cv::rectangle(frame, cv::Rect(4 + i * 8, 4, 8, 8), bit ? cv::Scalar(255, 255, 255) : cv::Scalar(0, 0, 0),
                      cv::FILLED);
    }
}

// When each of the last frames was drawn, by frame number and device.
struct FrameTimes
{
    struct Entry
    {
        int number = -1;
        int device = -1;
        std::chrono::steady_clock::time_point time;
    };
    static constexpr int kSize = 1024;
    std::mutex mutex;
    Entry entries[kSize];
};

FrameTimes& frameTimes()
{
    static FrameTimes times;
    return times;
}

void recordFrameTime(int frameNumber, int deviceIndex)
{
    FrameTimes& times = frameTimes();
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(times.mutex);
    FrameTimes::Entry& e = times.entries[(frameNumber * 31 + deviceIndex) % FrameTimes::kSize];
    e.number = frameNumber;
    e.device = deviceIndex;
    e.time = now;
}

} // namespace

std::optional<std::chrono::steady_clock::time_point> syntheticFrameTime(int frameNumber, int devicePosition)
{
    if (frameNumber < 0 || devicePosition < 0)
        return std::nullopt;
    FrameTimes& times = frameTimes();
    std::lock_guard<std::mutex> lock(times.mutex);
    const FrameTimes::Entry& e = times.entries[(frameNumber * 31 + devicePosition) % FrameTimes::kSize];
    if (e.number != frameNumber || e.device != devicePosition)
        return std::nullopt;
    return e.time;
}

SyntheticCameraFile parseSyntheticCameras(const QString& text, const QString& baseDir)
{
    SyntheticCameraFile file;
    SyntheticCameraSpec* current = nullptr;
    bool inOtherSection = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = stripComment(lines.at(n)).trimmed();
        if (line.isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            if (line == QLatin1String("[camera]")) {
                file.cameras.append(SyntheticCameraSpec());
                current = &file.cameras.last();
                inOtherSection = false;
            } else {
                file.errors.append(where + QStringLiteral("unknown section ") + line);
                current = nullptr;
                inOtherSection = true;
            }
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            file.errors.append(where + QStringLiteral("expected key = value: ") + line);
            continue;
        }
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (!current) {
            if (!inOtherSection)
                file.errors.append(where + QStringLiteral("outside a [camera] section: ") + line);
            continue;
        }
        if (!applyKey(*current, key, value, baseDir))
            file.errors.append(where + QStringLiteral("not understood: ") + line);
    }
    for (SyntheticCameraSpec& def : file.cameras) {
        if (def.sizes.isEmpty() && def.source.isEmpty()) {
            for (const QSize& s : kDefaultSizes)
                def.sizes.append(s);
        }
        if (!def.openSize.isValid() && !def.sizes.isEmpty())
            def.openSize = def.sizes.first();
        if (def.vid.isEmpty())
            def.vid = idAfterMarker(def.path, QStringLiteral("vid_"));
        if (def.pid.isEmpty())
            def.pid = idAfterMarker(def.path, QStringLiteral("pid_"));
    }
    return file;
}

SyntheticCameraFile loadSyntheticCameras(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        SyntheticCameraFile file;
        file.errors.append(QStringLiteral("cannot read ") + fileName + QStringLiteral(": ") + f.errorString());
        return file;
    }
    QTextStream in(&f);
    in.setCodec("UTF-8");
    return parseSyntheticCameras(in.readAll(), QFileInfo(fileName).absolutePath());
}

bool syntheticFrameCode(const QImage& image, int* frameNumber, int* devicePosition)
{
    if (image.isNull() || image.width() < 4 + 32 * 8 || image.height() < 12)
        return false;
    quint32 bits = 0;
    for (int i = 0; i < 32; ++i)
        bits = (bits << 1) | (qGray(image.pixel(8 + i * 8, 8)) > 127 ? 1u : 0u);
    if (frameNumber)
        *frameNumber = int(bits >> 8);
    if (devicePosition)
        *devicePosition = int(bits & 0xff);
    return true;
}

// One listed device: its description and the state it keeps between openings (like a
// camera's controls, which keep their values when the stream closes).
struct SyntheticCameraProvider::Device
{
    SyntheticCameraSpec def;
    int index = 0;
    std::mutex mutex;
    QMap<CameraControl, int> values;
    bool autoFocus = true;
    int exposureMode = kAutoExposureOn;
};

namespace {

using DevicePtr = std::shared_ptr<SyntheticCameraProvider::Device>;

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
        sizes.append(m_device->def.sizes);
        return true;
    }

private:
    DevicePtr m_device;
};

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
    explicit SyntheticFrameCapture(DevicePtr device) : m_device(std::move(device))
    {
        const SyntheticCameraSpec& def = m_device->def;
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
        m_open = m_size.isValid();
    }

    bool isOpened() const override { return m_open; }

    bool read(cv::Mat& frame) override
    {
        // The caller's buffer is reused when it has the right size.
        if (!readFrame(frame)) {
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
            m_wantedWidth = v;
            return v > 0;
        case cv::CAP_PROP_FRAME_HEIGHT: {
            const QSize wanted(m_wantedWidth > 0 ? m_wantedWidth : m_size.width(), v);
            if (!def.sizes.contains(wanted) || def.refused.contains(wanted) || !def.source.isEmpty())
                return false;
            if (wanted != m_size) {
                m_size = wanted;
                m_desk.release();
            }
            return true;
        }
        case cv::CAP_PROP_FOURCC:
            if (v != cv::VideoWriter::fourcc('M', 'J', 'P', 'G') && v != cv::VideoWriter::fourcc('Y', 'U', 'Y', 'V'))
                return false;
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

    void release() override
    {
        m_open = false;
        m_source.release();
        m_desk.release();
    }

    void interrupt() override
    {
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
        if (def.lostAfter >= 0 && m_frames >= def.lostAfter)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (def.stallAfter >= 0 && m_frames >= def.stallAfter) {
            waitUntil(now + std::chrono::milliseconds(kSyntheticReadTimeoutMs));
            return false;
        }
        if (def.fps > 0) {
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / def.fps));
            m_next = m_frames == 0 || m_next + period < now - period ? now : m_next + period;
        } else {
            m_next = now;
        }
        if (!waitUntil(m_next))
            return false;
        ++m_frames;
        if (!def.source.isEmpty())
            return readSource(frame);
        drawScene(frame);
        return true;
    }

    // Waits until the time; false when interrupted.
    bool waitUntil(std::chrono::steady_clock::time_point until)
    {
        std::unique_lock<std::mutex> lock(m_waitMutex);
        m_wake.wait_until(lock, until, [this] { return m_interrupted; });
        return !m_interrupted;
    }

    bool readSource(cv::Mat& frame)
    {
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
        const SyntheticCameraSpec& def = m_device->def;
        const int index = m_device->index;
        const bool page = def.scene == QLatin1String("page");
        const cv::Size size(m_size.width(), m_size.height());
        if (m_desk.empty() || m_desk.size() != size) {
            const QColor colour = def.colour.isValid()
                                      ? def.colour
                                      : QColor(QLatin1String(kDefaultColours[index % int(std::size(kDefaultColours))]));
            drawDesk(m_desk, size, colour, page);
        }
        m_desk.copyTo(frame);

        const double w = size.width;
        const double h = size.height;
        const double s = h / 1080.0;
        const double t = m_frames / 30.0;
        const double phase = index * 1.7;
        const int thick = std::max(1, cvRound(2 * s));
        const std::string name = def.name.toStdString();
        const std::string counter = "frame " + std::to_string(m_frames);

        if (page) {
            const double angle = ((index % 2 ? -5.0 : 4.0) + 2.5 * std::sin(t * 0.9 + phase)) * CV_PI / 180.0;
            const cv::Point2d centre(w * 0.5 + w * 0.04 * std::sin(t * 0.35 + phase),
                                     h * 0.5 + h * 0.03 * std::sin(t * 0.5 + phase));
            const double ph = h * 0.80;
            const double pw = ph / 1.414;
            fillPageRect(frame, centre, angle, -pw / 2, -ph / 2, pw / 2, ph / 2, cv::Scalar(236, 240, 242));
            fillPageRect(frame, centre, angle, -pw * 0.40, -ph * 0.33, pw * 0.10, -ph * 0.30, cv::Scalar(40, 40, 40));
            for (int i = 0; i < 13; ++i) {
                const double y = -ph * 0.22 + i * ph * 0.045;
                const double end = (i * 7) % 5 == 0 ? 0.15 : 0.40;
                fillPageRect(frame, centre, angle, -pw * 0.40, y, pw * end, y + ph * 0.012, cv::Scalar(95, 95, 95));
            }
            cv::putText(frame, name, toFrame(centre, angle, -pw * 0.40, -ph * 0.38), cv::FONT_HERSHEY_SIMPLEX,
                        1.1 * s, cv::Scalar(120, 60, 20), thick, cv::LINE_AA);
            cv::putText(frame, counter, toFrame(centre, angle, -pw * 0.40, ph * 0.44), cv::FONT_HERSHEY_SIMPLEX,
                        1.4 * s, cv::Scalar(30, 30, 30), thick, cv::LINE_AA);
            const cv::Point dot = toFrame(centre, angle, pw * 0.22 * std::cos(t * 2.0), ph * 0.30 * std::sin(t * 2.0));
            cv::circle(frame, dot, std::max(2, cvRound(20 * s)), cv::Scalar(40, 40, 220), cv::FILLED, cv::LINE_AA);
        } else {
            cv::putText(frame, name, cv::Point(cvRound(w * 0.1), cvRound(h * 0.4)), cv::FONT_HERSHEY_SIMPLEX, 1.1 * s,
                        cv::Scalar(230, 230, 230), thick, cv::LINE_AA);
            cv::putText(frame, counter, cv::Point(cvRound(w * 0.1), cvRound(h * 0.6)), cv::FONT_HERSHEY_SIMPLEX,
                        1.4 * s, cv::Scalar(230, 230, 230), thick, cv::LINE_AA);
        }
        applyPictureControls(frame);
        drawFrameCode(frame, m_frames, index);
        recordFrameTime(m_frames, index);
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
            const double delta = double(m_device->values.value(c) - it->defaultValue) / (it->maximum - it->minimum);
            if (c == CameraControl::Brightness)
                beta = delta * 160.0;
            else
                alpha = std::max(0.1, 1.0 + delta * 1.5);
        }
        if (alpha != 1.0 || beta != 0.0)
            frame.convertTo(frame, -1, alpha, beta);
    }

    DevicePtr m_device;
    bool m_open = false;
    QSize m_size;
    int m_wantedWidth = 0;
    int m_fourcc = cv::VideoWriter::fourcc('Y', 'U', 'Y', 'V');
    int m_frames = 0;
    std::chrono::steady_clock::time_point m_next;
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
    cv::VideoCapture m_source;
    cv::Mat m_desk;
};

} // namespace

SyntheticCameraProvider::SyntheticCameraProvider(const SyntheticCameraFile& file)
{
    for (const SyntheticCameraSpec& def : file.cameras) {
        if (!def.capture)
            continue;
        auto device = std::make_shared<Device>();
        device->def = def;
        device->index = m_devices.size();
        if (device->def.path.isEmpty())
            device->def.path = QStringLiteral("synthetic:%1").arg(device->index);
        if (!def.source.isEmpty() && def.sizes.isEmpty()) {
            cv::VideoCapture probe(QFile::encodeName(def.source).toStdString());
            if (probe.isOpened()) {
                const QSize size(int(probe.get(cv::CAP_PROP_FRAME_WIDTH)), int(probe.get(cv::CAP_PROP_FRAME_HEIGHT)));
                device->def.sizes.append(size);
                device->def.openSize = size;
            }
        }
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
