// Not used by the program; the graph camera back-end on V4L2. Exercised by tst_idshowthread.
// The capture graph on V4L2: devices as the USB camera listing shows them (by their shown path),
// MJPG set with VIDIOC_S_FMT (a size the driver changes counts as refused), memory-mapped
// buffers read by a thread of the graph's own, and the properties as the USB camera reads them.
#ifndef PLATFORM_V4L2CAPTUREGRAPH_H
#define PLATFORM_V4L2CAPTUREGRAPH_H

#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/capturegraph.h"

class V4l2CaptureGraph : public ICaptureGraph
{
public:
    explicit V4l2CaptureGraph(const QString& devDir = QStringLiteral("/dev"),
                              const QString& sysDir = QStringLiteral("/sys/class/video4linux"));
    ~V4l2CaptureGraph() override;

    V4l2CaptureGraph(const V4l2CaptureGraph&) = delete;
    V4l2CaptureGraph& operator=(const V4l2CaptureGraph&) = delete;

    bool devicePaths(QStringList& paths) override;
    OpenResult open(const QString& path, const QSize& size) override;
    bool isOpen() const override { return m_fd >= 0; }
    QSize frameSize() const override { return m_size; }
    void close() override;

    bool hasControlGroup(CameraControlGroup group) const override;
    bool controlRange(CameraControl control, CameraControlRange& range) const override;
    bool controlValue(CameraControl control, int& value) const override;
    bool frameSizes(QList<QSize>& sizes) const override;
    bool setControl(CameraControl control, int value, bool automatic) override;

    void setCallback(ISampleGrabberCB* callback) override;
    bool run() override;
    bool stop() override;

private:
    struct Buffer
    {
        void* start = nullptr;
        size_t length = 0;
    };

    OpenResult openNode(const QString& node, const QSize& size);
    bool queueAll();
    void freeBuffers();
    // The reader thread: waits for a filled buffer or the wake-up, hands the sample on, gives
    // the buffer back. Ends at the wake-up or when the device fails (unplugged).
    void readLoop();
    bool setValue(quint32 id, int value);

    QString m_devDir;
    QString m_sysDir;
    int m_fd = -1;
    QSize m_size;
    std::vector<Buffer> m_buffers;
    bool m_streaming = false;
    int m_wakeFd = -1;           // eventfd that ends the reader
    std::thread m_reader;

    std::mutex m_callbackMutex;  // held while a sample is handed on
    ISampleGrabberCB* m_callback = nullptr;
};

// A V4L2 graph over /dev.
std::unique_ptr<ICaptureGraph> makeV4l2CaptureGraph();

#endif // PLATFORM_V4L2CAPTUREGRAPH_H
