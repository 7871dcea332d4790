// The capture graph on V4L2.
#include "platform/v4l2capturegraph.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/v4l2devices.h"

namespace {

// The count asked for. The driver may grant another, so openNode goes by the count it gets back.
constexpr quint32 kBufferCount = 4;
// A reader that waits longer than this without a frame looks again at its wake-up.
constexpr int kPollMs = 1000;

} // namespace

V4l2CaptureGraph::V4l2CaptureGraph(const QString& devDir, const QString& sysDir)
    : m_devDir(devDir), m_sysDir(sysDir)
{
}

V4l2CaptureGraph::~V4l2CaptureGraph()
{
    // This joins the reader thread; destroying a std::thread that is still joinable would end the
    // process.
    close();
}

bool V4l2CaptureGraph::devicePaths(QStringList& paths)
{
    paths.clear();
    QList<CameraDeviceInfo> devices;
    V4l2CameraProvider(m_devDir, m_sysDir).listDevices(devices);
    for (const CameraDeviceInfo& device : devices) {
        if (device.readable)
            paths.append(device.devicePath);
    }
    return !paths.isEmpty();
}

// Looks the path up in a fresh device scan. The previous device is closed first, even when the new
// path is then not found. openNode can stop halfway with the descriptor open and some buffers
// mapped, so every result but Opened is followed by close.
ICaptureGraph::OpenResult V4l2CaptureGraph::open(const QString& path, const QSize& size)
{
    close();
    QList<CameraDeviceInfo> devices;
    V4l2CameraProvider(m_devDir, m_sysDir).listDevices(devices);
    for (const CameraDeviceInfo& device : devices) {
        if (device.readable && device.devicePath == path) {
            const OpenResult result = openNode(device.node, size);
            if (result != OpenResult::Opened)
                close();
            return result;
        }
    }
    return OpenResult::Failed;
}

ICaptureGraph::OpenResult V4l2CaptureGraph::openNode(const QString& node, const QSize& size)
{
    m_fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return OpenResult::Failed;

    v4l2_capability cap;
    std::memset(&cap, 0, sizeof(cap));
    if (v4l2Ioctl(m_fd, VIDIOC_QUERYCAP, &cap) != 0)
        return OpenResult::Failed;
    // When V4L2_CAP_DEVICE_CAPS is set, capabilities covers the whole device and device_caps this
    // node alone. Without the choice, a camera's metadata node could pass as a capture node.
    const quint32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING))
        return OpenResult::Failed;

    v4l2_format format;
    std::memset(&format, 0, sizeof(format));
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Starting from the current format keeps the driver's own values in the fields not set below,
    // and its current size when no size is asked for.
    if (v4l2Ioctl(m_fd, VIDIOC_G_FMT, &format) != 0)
        return OpenResult::Failed;
    if (size.isValid() && !size.isEmpty()) {
        format.fmt.pix.width = quint32(size.width());
        format.fmt.pix.height = quint32(size.height());
    }
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_MJPEG;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (v4l2Ioctl(m_fd, VIDIOC_S_FMT, &format) != 0)
        return OpenResult::Failed;  // busy, or no such format at all
    // VIDIOC_S_FMT can succeed and still write back another pixel format, so success alone does
    // not mean MJPG.
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG)
        return OpenResult::Failed;
    // The driver answers a size it lacks with the nearest one it has.
    if (size.isValid() && !size.isEmpty()
        && (format.fmt.pix.width != quint32(size.width()) || format.fmt.pix.height != quint32(size.height())))
        return OpenResult::SizeRefused;
    m_size = QSize(int(format.fmt.pix.width), int(format.fmt.pix.height));

    v4l2_requestbuffers request;
    std::memset(&request, 0, sizeof(request));
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // With a single buffer the driver would have nothing to fill while the callback works on it.
    if (v4l2Ioctl(m_fd, VIDIOC_REQBUFS, &request) != 0 || request.count < 2)
        return OpenResult::Failed;
    for (quint32 i = 0; i < request.count; ++i) {
        v4l2_buffer buffer;
        std::memset(&buffer, 0, sizeof(buffer));
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (v4l2Ioctl(m_fd, VIDIOC_QUERYBUF, &buffer) != 0)
            return OpenResult::Failed;
        void* start = ::mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, buffer.m.offset);
        if (start == MAP_FAILED)
            return OpenResult::Failed;
        // Stored in index order: readLoop uses the driver's buffer index directly as the position
        // in m_buffers.
        m_buffers.push_back(Buffer{start, buffer.length});
    }
    return OpenResult::Opened;
}

// The order matters: the reader uses both the mapped memory and the descriptor, so it is ended
// first, and freeBuffers still needs the open descriptor. On a graph that is not open each step
// finds nothing to do.
void V4l2CaptureGraph::close()
{
    stop();
    freeBuffers();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_size = QSize();
}

void V4l2CaptureGraph::freeBuffers()
{
    for (const Buffer& buffer : m_buffers)
        ::munmap(buffer.start, buffer.length);
    // A request with count 0 releases the driver's buffers. It follows the unmapping because a
    // driver may answer EBUSY while buffers are still mapped.
    if (!m_buffers.empty() && m_fd >= 0) {
        v4l2_requestbuffers request;
        std::memset(&request, 0, sizeof(request));
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        v4l2Ioctl(m_fd, VIDIOC_REQBUFS, &request);
    }
    m_buffers.clear();
}

bool V4l2CaptureGraph::hasControlGroup(CameraControlGroup group) const
{
    return m_fd >= 0 && v4l2HasControlGroup(m_fd, group);
}

bool V4l2CaptureGraph::controlRange(CameraControl control, CameraControlRange& range) const
{
    return m_fd >= 0 && v4l2ControlRange(m_fd, control, range);
}

bool V4l2CaptureGraph::controlValue(CameraControl control, int& value) const
{
    return m_fd >= 0 && v4l2ControlValue(m_fd, control, value);
}

bool V4l2CaptureGraph::frameSizes(QList<QSize>& sizes) const
{
    return m_fd >= 0 && v4l2FrameSizes(m_fd, sizes);
}

bool V4l2CaptureGraph::setValue(quint32 id, int value)
{
    v4l2_control c;
    std::memset(&c, 0, sizeof(c));
    c.id = id;
    c.value = value;
    return v4l2Ioctl(m_fd, VIDIOC_S_CTRL, &c) == 0;
}

// With automatic set, value is ignored and the result tells whether the camera took the mode.
// Otherwise the automatic mode is switched off first, since a driver may refuse or override a
// value while it is on. That switch's own result is ignored, and only writing the value decides
// the outcome.
bool V4l2CaptureGraph::setControl(CameraControl control, int value, bool automatic)
{
    if (m_fd < 0)
        return false;
    switch (control) {
    case CameraControl::Focus:
        if (automatic)
            return setValue(V4L2_CID_FOCUS_AUTO, 1);
        setValue(V4L2_CID_FOCUS_AUTO, 0);  // a camera without automatic focus has no switch
        break;
    case CameraControl::Exposure:
        // USB cameras mostly offer aperture priority as their automatic mode.
        if (automatic)
            return setValue(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_APERTURE_PRIORITY)
                   || setValue(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_AUTO);
        setValue(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL);
        break;
    case CameraControl::Brightness:
        if (automatic)
            return setValue(V4L2_CID_AUTOBRIGHTNESS, 1);
        setValue(V4L2_CID_AUTOBRIGHTNESS, 0);
        break;
    case CameraControl::Contrast:
    case CameraControl::Saturation:
        if (automatic)
            return false;  // V4L2 has no automatic mode for these
        break;
    }
    return setValue(v4l2ControlId(control), value);
}

void V4l2CaptureGraph::setCallback(ISampleGrabberCB* callback)
{
    // Waits for a BufferCB call in progress, so once setCallback returns the earlier callback is
    // no longer in use. Calling it from inside BufferCB would lock the same mutex twice in one
    // thread.
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callback = callback;
}

// The driver fills only buffers that are queued, and STREAMOFF takes them all back, so this is
// needed before every start.
bool V4l2CaptureGraph::queueAll()
{
    for (quint32 i = 0; i < m_buffers.size(); ++i) {
        v4l2_buffer buffer;
        std::memset(&buffer, 0, sizeof(buffer));
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (v4l2Ioctl(m_fd, VIDIOC_QBUF, &buffer) != 0)
            return false;
    }
    return true;
}

bool V4l2CaptureGraph::run()
{
    if (m_fd < 0 || m_buffers.empty())
        return false;
    if (m_streaming)
        return true;
    if (!queueAll())
        return false;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (v4l2Ioctl(m_fd, VIDIOC_STREAMON, &type) != 0)
        return false;
    // Must exist before the thread starts, as readLoop polls it. If it cannot be made, STREAMOFF
    // also returns the queued buffers, so a later run can queue them again.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        v4l2Ioctl(m_fd, VIDIOC_STREAMOFF, &type);
        return false;
    }
    m_streaming = true;
    m_reader = std::thread([this] { readLoop(); });
    return true;
}

// Must not be called from BufferCB, because the reader would then join itself. When the reader has
// ended by itself after a device failure, m_streaming is still set, so the join and the clean-up
// here still take place.
bool V4l2CaptureGraph::stop()
{
    if (!m_streaming)
        return false;
    // An eventfd takes its value as exactly eight bytes.
    const quint64 one = 1;
    if (::write(m_wakeFd, &one, sizeof(one)) != ssize_t(sizeof(one)))
        qDebug().noquote() << "v4l2 graph: wake-up not written:" << std::strerror(errno);
    // The reader polls m_wakeFd and dequeues from m_fd, so it has to be gone before the one is
    // closed and streaming on the other is switched off.
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_wakeFd);
    m_wakeFd = -1;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    v4l2Ioctl(m_fd, VIDIOC_STREAMOFF, &type);  // also takes every buffer back
    m_streaming = false;
    return true;
}

void V4l2CaptureGraph::readLoop()
{
    for (;;) {
        pollfd fds[2];
        fds[0] = {m_fd, POLLIN, 0};
        fds[1] = {m_wakeFd, POLLIN, 0};
        const int ready = ::poll(fds, 2, kPollMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // The wake-up is tested before the frame, so stop gets through even while frames keep
        // arriving.
        if (ready < 0 || (fds[1].revents & POLLIN))
            return;
        if (ready == 0)
            continue;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            return;  // the device went away: the frames stop
        v4l2_buffer buffer;
        std::memset(&buffer, 0, sizeof(buffer));
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (v4l2Ioctl(m_fd, VIDIOC_DQBUF, &buffer) != 0) {
            // The descriptor is non-blocking: no buffer was ready after all, which is no failure.
            if (errno == EAGAIN)
                continue;
            return;
        }
        // A damaged or empty frame is not handed on, but its buffer still goes back below.
        // Otherwise a few bad frames would leave the driver with none to fill.
        if (!(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.bytesused > 0 && buffer.index < m_buffers.size()) {
            // Seconds with the microseconds as a fraction: 12 s and 500000 µs give 12.5.
            const double sampleTime = double(buffer.timestamp.tv_sec) + double(buffer.timestamp.tv_usec) / 1e6;
            std::lock_guard<std::mutex> lock(m_callbackMutex);
            // The callback gets a pointer into the mapped buffer, which the driver may overwrite
            // once it is queued again below. The data is valid only during the call, and whatever
            // is needed later must be copied.
            if (m_callback)
                m_callback->BufferCB(sampleTime, static_cast<BYTE*>(m_buffers[buffer.index].start),
                                     long(buffer.bytesused));
        }
        if (v4l2Ioctl(m_fd, VIDIOC_QBUF, &buffer) != 0)
            return;
    }
}

std::unique_ptr<ICaptureGraph> makeV4l2CaptureGraph()
{
    return std::make_unique<V4l2CaptureGraph>();
}
