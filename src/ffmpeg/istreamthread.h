// The ticker thread of the in-process recorder: emits sgReadStream() in a loop with a pause between emissions.
#pragma once

#include <QThread>

#include <atomic>

// Not used by the program; the in-process recorder's ticker. Exercised by tst_istreamthread.
// IStreamThread does nothing but emit sgReadStream() over and over, sleeping the interval after
// each emission. Receivers connect directly, so they run in this thread; an emission usually
// enters a reading or encoding loop that returns only when the pipeline stops or fails.
// Threads: setInterval, stopThread and destroyThread are called by the controlling thread (never
// destroyThread from the ticker itself); the running flag and the interval are atomics read by
// the ticker at every turn. A finished ticker can be started again. Deleting a ticker waits for
// the emission in progress: the caller makes that emission return first.
class IStreamThread : public QThread
{
    Q_OBJECT

public:
    explicit IStreamThread(QObject* parent = nullptr);
    ~IStreamThread() override;

    // Starts the loop (again, once a previous run has finished). The running flag is set here,
    // in the caller's thread, so a stopThread() right after start() is never lost.
    void start(Priority priority = InheritPriority);

    virtual void setInterval(const int& ms);
    // Ends the loop and waits for it, when it still runs; logs the caller's thread id.
    virtual void destroyThread();
    // Ends the loop after the current emission and pause; returns at once.
    virtual void stopThread();

signals:
    void sgReadStream();

protected:
    void run() override;

private:
    std::atomic<bool> m_bRunning{true}; // written by the controller, read by the ticker
    std::atomic<int> m_nInterval{0};    // milliseconds after each emission
};
