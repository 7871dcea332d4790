#ifndef DSHOWTESTCAMERA_H
#define DSHOWTESTCAMERA_H

// A camera manager for tests whose graph switch can be turned on: the switch's setter exists
// only here. Its graph threads run on the fake capture graph; it counts the threads it makes.

#include <memory>

#include "directshow/idshowthread.h"
#include "fakecapturegraph.h"
#include "icamera.h"

class DShowTestCamera : public ICamera
{
public:
    explicit DShowTestCamera(std::shared_ptr<FakeGraphState> state) : m_state(std::move(state)) {}

    void setDirectShow(bool on) { m_bDirectShow = on; }

    IDShowThread* graphThread() const { return dshowThread(); }
    IOpencvThread* opencvThread() const { return usbThread(); }
    int graphThreadsMade() const { return m_made; }

    IDShowThread* createDShowThread() override
    {
        ++m_made;
        IDShowThread* thread = ICamera::createDShowThread();
        thread->setGraphFactory(fakeGraphFactory(m_state));
        return thread;
    }

private:
    std::shared_ptr<FakeGraphState> m_state;
    int m_made = 0;
};

#endif // DSHOWTESTCAMERA_H
