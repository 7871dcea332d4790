#ifndef FAKECAPTUREGRAPH_H
#define FAKECAPTUREGRAPH_H

// A capture graph for tests: devices by path, JPEG frames of one colour at the opened size sent
// from a thread of its own, a still pin, and switches that make it refuse a size, a property or
// the run, list nothing, lack a property group, or send samples that do not decode.
//
// FakeGraphState is shared by the test and every graph its factory makes: the test sets it up
// and reads what the graphs did. All of it is guarded by its mutex (lock() around any access
// while a graph may run).

#include <QColor>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSize>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/capturegraph.h"

struct FakeControlCall
{
    CameraControl control;
    int value;
    bool automatic;
};

class FakeGraphState
{
public:
    FakeGraphState();

    // --- setup
    QStringList paths;                   // the devices; empty lists nothing
    QSize deviceSize{320, 240};          // the size an open without a size takes
    QList<QSize> offeredSizes;           // frameSizes(), in this order
    QList<QSize> refusedSizes;
    bool failOpen = false;
    bool failRun = false;
    bool cameraControls = true;          // focus and exposure
    bool pictureControls = true;         // brightness, contrast, saturation
    QList<CameraControl> refusedControls;
    QMap<CameraControl, CameraControlRange> ranges;
    QMap<CameraControl, int> values;
    QColor colour{200, 40, 90};
    int goodSamples = -1;                // samples that decode, then only bad ones; -1 all good
    int intervalMs = 15;
    bool stillPin = true;
    QSize stillSize{64, 48};
    std::function<void()> onOpened;      // called on the opening thread as an open succeeds

    // --- what the graphs did
    // "open <path> <w>x<h> -> opened|refused|failed", "close", "run", "run refused", "stop"
    QStringList events;
    QList<FakeControlCall> controlCalls;
    int samplesSent = 0;
    int stillsSent = 0;
    int graphsMade = 0;

    QMutex mutex;

    // Locked reads of the records.
    int countEvents(const QString& prefix);
    QStringList eventList();
    int samples();
    int stills();
    int graphs();
};

class FakeCaptureGraph : public ICaptureGraph
{
public:
    explicit FakeCaptureGraph(std::shared_ptr<FakeGraphState> state);
    ~FakeCaptureGraph() override;

    bool devicePaths(QStringList& paths) override;
    OpenResult open(const QString& path, const QSize& size) override;
    bool isOpen() const override { return m_open; }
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
    bool buildStillPath(ISampleGrabberCB* callback) override;
    bool triggerStill() override;

private:
    void loop();
    void record(const QString& event);

    std::shared_ptr<FakeGraphState> m_state;
    bool m_open = false;
    QSize m_size;
    QByteArray m_jpeg;
    QByteArray m_still;

    std::thread m_thread;
    std::mutex m_loopMutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    int m_stillsPending = 0;          // under m_loopMutex

    std::mutex m_callbackMutex;
    ISampleGrabberCB* m_callback = nullptr;
    ISampleGrabberCB* m_stillCallback = nullptr;
};

// Makes fake graphs over this state.
CaptureGraphFactory fakeGraphFactory(const std::shared_ptr<FakeGraphState>& state);

// One-colour JPEG picture.
QByteArray fakeJpeg(const QSize& size, const QColor& colour);

#endif // FAKECAPTUREGRAPH_H
