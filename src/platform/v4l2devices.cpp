/*
 * Finds the V4L2 capture nodes and reads their controls, sizes and frames. V4l2CameraProvider
 * scans the nodes anew on each call, and the index given to bindDevice or openCapture is a
 * position in that fresh list, so it matches an earlier listDevices only while the nodes stay the
 * same. V4l2Device holds a descriptor of its own and passes it to the free v4l2 functions, which
 * take any open V4L2 descriptor. V4l2FrameCapture goes through OpenCV instead and opens the node
 * itself.
 */
#include "platform/v4l2devices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <opencv2/videoio.hpp>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

int xioctl(int fd, unsigned long request, void* arg)
{
    return v4l2Ioctl(fd, request, arg);
}

// An open V4L2 node, closed on destruction.
class Fd
{
public:
    explicit Fd(const QString& node)
        : m_fd(::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, by then perhaps belonging to something
    // else.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Capabilities of the node itself (a multi-node driver reports the whole device's in
// `capabilities` and the node's in `device_caps`).
bool queryCapture(int fd, v4l2_capability& cap, bool* canCapture)
{
    std::memset(&cap, 0, sizeof(cap));
    if (xioctl(fd, VIDIOC_QUERYCAP, &cap) != 0)
        return false;
    const quint32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    *canCapture = (caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
    // True means the node answered, not that it can capture. On false, canCapture has not been
    // written.
    return true;
}

// Sizes offered for a stepwise or continuous frame-size range: the usual camera sizes that
// fit the range and its steps, and the largest size.
void addStepwiseSizes(const v4l2_frmsize_stepwise& range, QList<QSize>& sizes)
{
    static const QSize common[] = {{320, 240},   {640, 480},   {800, 600},   {1024, 768},
                                   {1280, 720},  {1280, 960},  {1600, 1200}, {1920, 1080},
                                   {2048, 1536}, {2592, 1944}, {3264, 2448}, {3840, 2160}};
    // A step of 0 would divide by zero in the remainders below, so it counts as 1.
    const quint32 stepW = range.step_width ? range.step_width : 1;
    const quint32 stepH = range.step_height ? range.step_height : 1;
    for (const QSize& s : common) {
        const quint32 w = quint32(s.width());
        const quint32 h = quint32(s.height());
        if (w < range.min_width || w > range.max_width || h < range.min_height || h > range.max_height)
            continue;
        // Steps count from the minimum, not from zero. With a minimum width of 176 and a step of
        // 32, 640 is left out, because 640 - 176 = 464 is not a multiple of 32.
        if ((w - range.min_width) % stepW != 0 || (h - range.min_height) % stepH != 0)
            continue;
        sizes.append(s);
    }
    sizes.append(QSize(int(range.max_width), int(range.max_height)));
}

// Keeps the node open for as long as the object lives. The constructor cannot report a failed
// open, so valid() has to be asked before use, as bindDevice does.
class V4l2Device : public ICameraDevice
{
public:
    explicit V4l2Device(const QString& node) : m_fd(node) {}
    bool valid() const { return m_fd.valid(); }

    bool hasControlGroup(CameraControlGroup group) const override { return v4l2HasControlGroup(m_fd.get(), group); }
    bool controlRange(CameraControl control, CameraControlRange& range) const override
    {
        return v4l2ControlRange(m_fd.get(), control, range);
    }
    bool controlValue(CameraControl control, int& value) const override
    {
        return v4l2ControlValue(m_fd.get(), control, value);
    }
    bool frameSizes(QList<QSize>& sizes) const override { return v4l2FrameSizes(m_fd.get(), sizes); }

private:
    Fd m_fd;
};

class V4l2FrameCapture : public IFrameCapture
{
public:
    explicit V4l2FrameCapture(const QString& node)
    {
        // OpenCV waits 10 s for a frame of a device that stopped delivering; the camera
        // thread must be able to stop sooner. OpenCV reads this at its first wait.
        static std::once_flag once;
        // Captures may be built on several threads, and changing the environment from two at once
        // is unsafe, hence the once-flag. A value already set from outside is kept.
        std::call_once(once, [] {
            if (!qEnvironmentVariableIsSet("OPENCV_VIDEOIO_V4L_SELECT_TIMEOUT"))
                qputenv("OPENCV_VIDEOIO_V4L_SELECT_TIMEOUT", QByteArray::number(kV4l2ReadTimeoutSeconds));
        });
        if (m_capture.open(QFile::encodeName(node).toStdString(), cv::CAP_V4L2)) {
            // Large sizes of USB cameras come in MJPG only; ask for it before any size.
            m_capture.set(cv::CAP_PROP_FOURCC, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'));
        }
    }

    bool isOpened() const override { return m_capture.isOpened(); }

    bool read(cv::Mat& frame) override
    {
        if (!m_capture.read(frame) || frame.empty()) {
            // Emptied so that the caller cannot take an earlier picture left in frame for a new
            // one.
            frame.release();
            return false;
        }
        return true;
    }

    bool set(int propertyId, double value) override
    {
        // OpenCV applies a size when width and height have both been set, and V4L2 drivers
        // answer a size they lack with the nearest one they have: so the width is sent with
        // every height and the size the device took is compared with the one asked for.
        if (propertyId == cv::CAP_PROP_FRAME_WIDTH) {
            // Remembered for the height call that follows, which gives the verdict on the whole
            // size. The result here says only whether OpenCV accepted the property.
            m_wantedWidth = cvRound(value);
            return m_capture.set(cv::CAP_PROP_FRAME_WIDTH, value);
        }
        if (propertyId == cv::CAP_PROP_FRAME_HEIGHT) {
            // No width has been asked for yet, so the device's current one is kept and compared.
            if (m_wantedWidth <= 0)
                m_wantedWidth = cvRound(m_capture.get(cv::CAP_PROP_FRAME_WIDTH));
            m_capture.set(cv::CAP_PROP_FRAME_WIDTH, m_wantedWidth);
            if (!m_capture.set(cv::CAP_PROP_FRAME_HEIGHT, value))
                return false;
            // For example, 1600 x 1200 is asked for and the driver settles on 1280 x 960: the
            // width reads back as 1280, not 1600, and the result is false although both set calls
            // may have succeeded.
            return cvRound(m_capture.get(cv::CAP_PROP_FRAME_WIDTH)) == m_wantedWidth
                   && cvRound(m_capture.get(cv::CAP_PROP_FRAME_HEIGHT)) == cvRound(value);
        }
        return m_capture.set(propertyId, value);
    }

    double get(int propertyId) const override { return m_capture.get(propertyId); }

    void release() override { m_capture.release(); }

private:
    cv::VideoCapture m_capture;
    int m_wantedWidth = 0;
};

struct NodeInfo
{
    QString node;
    CameraDeviceInfo info;
};

// The one source of device order: listing, binding and capturing all index into this list, so a
// change in what is skipped or how it is sorted shifts the indices for all of them.
QList<NodeInfo> scanNodes(const QString& devDir, const QString& sysDir)
{
    QList<NodeInfo> result;
    for (const QString& node : v4l2VideoNodes(devDir)) {
        NodeInfo entry;
        entry.node = node;
        entry.info.node = node;
        // Closed again at the end of each round, so the scan holds no device open when it returns.
        Fd fd(node);
        if (fd.valid()) {
            v4l2_capability cap;
            bool canCapture = false;
            if (queryCapture(fd.get(), cap, &canCapture)) {
                if (!canCapture)
                    continue;  // metadata or output node: not a video input
                entry.info.readable = true;
                // A name that fills the whole array may lack a terminator, so its length is
                // bounded by the array size.
                const QByteArray card(reinterpret_cast<const char*>(cap.card),
                                      int(strnlen(reinterpret_cast<const char*>(cap.card), sizeof(cap.card))));
                entry.info.name = QString::fromLocal8Bit(card).trimmed();
                entry.info.hasName = !entry.info.name.isEmpty();
                entry.info.devicePath = v4l2StablePath(node, devDir);
                v4l2UsbIds(sysDir + QLatin1Char('/') + QFileInfo(node).fileName(), &entry.info.vid,
                           &entry.info.pid);
            }
        }
        // A node that cannot be opened or queried keeps its place, unreadable.
        result.append(entry);
    }
    return result;
}

} // namespace

// Repeats the call while a signal interrupts it. Any other failure returns -1 with errno intact,
// so callers can still tell causes such as EAGAIN apart.
int v4l2Ioctl(int fd, unsigned long request, void* arg)
{
    int result;
    do {
        result = ::ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

quint32 v4l2ControlId(CameraControl control)
{
    switch (control) {
    case CameraControl::Brightness:
        return V4L2_CID_BRIGHTNESS;
    case CameraControl::Contrast:
        return V4L2_CID_CONTRAST;
    case CameraControl::Saturation:
        return V4L2_CID_SATURATION;
    case CameraControl::Focus:
        return V4L2_CID_FOCUS_ABSOLUTE;
    case CameraControl::Exposure:
        return V4L2_CID_EXPOSURE_ABSOLUTE;
    }
    // Reached only by a value outside the enumeration; 0 names no control, so a query with it
    // fails.
    return 0;
}

bool v4l2HasControlGroup(int fd, CameraControlGroup group)
{
    // Drivers that walk their controls tell the class directly; the others are asked
    // for the group's properties one by one.
    const quint32 ctrlClass = group == CameraControlGroup::Camera ? V4L2_CTRL_CLASS_CAMERA : V4L2_CTRL_CLASS_USER;
    v4l2_queryctrl q;
    std::memset(&q, 0, sizeof(q));
    // The flag asks for the first control with an id above the given one. If this class has none,
    // the driver may answer with a control of a later class, so the class of the returned id is
    // compared as well.
    q.id = ctrlClass | V4L2_CTRL_FLAG_NEXT_CTRL;
    if (xioctl(fd, VIDIOC_QUERYCTRL, &q) == 0 && V4L2_CTRL_ID2CLASS(q.id) == ctrlClass)
        return true;
    for (CameraControl c : {CameraControl::Brightness, CameraControl::Contrast, CameraControl::Saturation,
                            CameraControl::Focus, CameraControl::Exposure}) {
        CameraControlRange range;
        if (cameraControlGroup(c) == group && v4l2ControlRange(fd, c, range))
            return true;
    }
    return false;
}

// A control the driver marks as disabled counts as missing. On false, range is left as it was.
bool v4l2ControlRange(int fd, CameraControl control, CameraControlRange& range)
{
    v4l2_queryctrl q;
    std::memset(&q, 0, sizeof(q));
    q.id = v4l2ControlId(control);
    if (xioctl(fd, VIDIOC_QUERYCTRL, &q) != 0 || (q.flags & V4L2_CTRL_FLAG_DISABLED))
        return false;
    range.minimum = q.minimum;
    range.maximum = q.maximum;
    range.step = q.step;
    range.defaultValue = q.default_value;
    return true;
}

bool v4l2ControlValue(int fd, CameraControl control, int& value)
{
    v4l2_control c;
    std::memset(&c, 0, sizeof(c));
    c.id = v4l2ControlId(control);
    if (xioctl(fd, VIDIOC_G_CTRL, &c) != 0)
        return false;
    value = c.value;
    return true;
}

// Appends to sizes without clearing it or dropping repeats: a size offered in both MJPG and YUYV
// appears twice. The result tells whether the driver listed any format, so it can be true with no
// size added.
bool v4l2FrameSizes(int fd, QList<QSize>& sizes)
{
    bool any = false;
    for (quint32 f = 0;; ++f) {
        v4l2_fmtdesc fmt;
        std::memset(&fmt, 0, sizeof(fmt));
        fmt.index = f;
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd, VIDIOC_ENUM_FMT, &fmt) != 0)
            break;
        any = true;
        for (quint32 s = 0;; ++s) {
            v4l2_frmsizeenum size;
            std::memset(&size, 0, sizeof(size));
            size.index = s;
            size.pixel_format = fmt.pixelformat;
            // Fails past the last discrete size, or at once for a format whose sizes the driver
            // does not list; the next format is tried either way.
            if (xioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) != 0)
                break;
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                sizes.append(QSize(int(size.discrete.width), int(size.discrete.height)));
            } else {
                addStepwiseSizes(size.stepwise, sizes);
                break;  // one range describes every size of this format
            }
        }
    }
    return any;
}

QStringList v4l2VideoNodes(const QString& devDir)
{
    // The video* filter below also lets through names such as video-front; only those ending in
    // plain digits are kept, and the digits serve as the sort key.
    static const QRegularExpression pattern(QStringLiteral("^video(\\d+)$"));
    QList<QPair<int, QString>> found;
    // Device nodes are not regular files, so QDir leaves them out unless System is given.
    const QStringList names = QDir(devDir).entryList(QStringList() << QStringLiteral("video*"),
                                                     QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch())
            found.append(qMakePair(m.captured(1).toInt(), devDir + QLatin1Char('/') + name));
    }
    // Sorted by number, since text order would put video10 before video2.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList nodes;
    for (const auto& f : found)
        nodes.append(f.second);
    return nodes;
}

// Looks for a link that resolves to the same node, first by device identity, then by the port it
// is plugged into. Unlike videoN, such a name can survive replugging or a restart. Without a match
// the node's own path is returned.
QString v4l2StablePath(const QString& node, const QString& devDir)
{
    const QString target = QFileInfo(node).canonicalFilePath();
    if (target.isEmpty())
        return node;
    for (const char* sub : {"/v4l/by-id", "/v4l/by-path"}) {
        const QDir dir(devDir + QLatin1String(sub));
        // Sorted by name, so that of several links to one node the same one is chosen each time. A
        // dangling link resolves to an empty path and cannot equal target.
        const QStringList links = dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& link : links) {
            const QString path = dir.filePath(link);
            if (QFileInfo(path).canonicalFilePath() == target)
                return path;
        }
    }
    return node;
}

bool v4l2UsbIds(const QString& classEntry, QString* vid, QString* pid)
{
    // The device link leads to the USB interface, while the id files lie in a directory above it:
    // from .../1-2/1-2:1.0 the first round finds nothing and the second reads them in .../1-2.
    // After four levels the search gives up, and vid and pid stay as they were.
    QString dir = QFileInfo(classEntry + QStringLiteral("/device")).canonicalFilePath();
    for (int level = 0; level < 4 && !dir.isEmpty() && dir != QLatin1String("/"); ++level) {
        QFile v(dir + QStringLiteral("/idVendor"));
        QFile p(dir + QStringLiteral("/idProduct"));
        if (v.open(QIODevice::ReadOnly) && p.open(QIODevice::ReadOnly)) {
            *vid = QString::fromLatin1(v.readAll()).trimmed().toLower();
            *pid = QString::fromLatin1(p.readAll()).trimmed().toLower();
            return true;
        }
        dir = QFileInfo(dir).path();
    }
    return false;
}

V4l2CameraProvider::V4l2CameraProvider(const QString& devDir, const QString& sysDir)
    : m_devDir(devDir), m_sysDir(sysDir)
{
}

// Unreadable nodes are listed too, so true does not mean that a usable camera exists.
bool V4l2CameraProvider::listDevices(QList<CameraDeviceInfo>& devices)
{
    devices.clear();
    for (const NodeInfo& n : scanNodes(m_devDir, m_sysDir))
        devices.append(n.info);
    return !devices.isEmpty();
}

std::unique_ptr<ICameraDevice> V4l2CameraProvider::bindDevice(int index)
{
    const QList<NodeInfo> nodes = scanNodes(m_devDir, m_sysDir);
    if (index < 0 || index >= nodes.size() || !nodes.at(index).info.readable)
        return nullptr;
    auto device = std::make_unique<V4l2Device>(nodes.at(index).node);
    // The node was opened anew after the scan and may have vanished or become inaccessible in
    // between.
    if (!device->valid())
        return nullptr;
    return device;
}

// Gives nullptr only for an index out of range. An unreadable or busy node still yields an object,
// so the caller has to ask isOpened before reading.
std::unique_ptr<IFrameCapture> V4l2CameraProvider::openCapture(int index)
{
    const QList<NodeInfo> nodes = scanNodes(m_devDir, m_sysDir);
    if (index < 0 || index >= nodes.size())
        return nullptr;
    return std::make_unique<V4l2FrameCapture>(nodes.at(index).node);
}
