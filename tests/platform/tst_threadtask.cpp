// Waiting for a thread's kernel task: gone after the thread has ended, still there (time-out)
// while it runs.
#include <QSemaphore>
#include <QtTest>

#include <atomic>

#include "platform/threadtask.h"

// Each test compares what waitForThreadTaskEnd reports with a thread whose state the test
// controls. The worker publishes its own task id through an atomic that starts at 0, so a positive
// value means the id has been set. The wait must return true once the thread has been joined, and
// false when the time-out passes first.
class TestThreadTask : public QObject
{
    Q_OBJECT
private slots:
    void endedThread()
    {
        std::atomic<long> task{0};
        QThread* thread = QThread::create([&task] { task = platform::currentThreadTaskId(); });
        thread->start();
        QVERIFY(thread->wait(300000));
        QVERIFY(task.load() > 0);
        QVERIFY(task.load() != platform::currentThreadTaskId());
        QVERIFY(platform::waitForThreadTaskEnd(task.load(), 300000));
        delete thread;
    }

    void runningThread()
    {
        std::atomic<long> task{0};
        QSemaphore stop;
        QThread* thread = QThread::create([&] {
            task = platform::currentThreadTaskId();
            // The semaphore starts with no permits, so the worker blocks here until
            // stop.release().
            stop.acquire();
        });
        thread->start();
        QVERIFY(QTest::qWaitFor([&task] { return task.load() > 0; }, 300000));
        // It runs until told to stop.
        QVERIFY(!platform::waitForThreadTaskEnd(task.load(), 50));
        stop.release();
        QVERIFY(thread->wait(300000));
        QVERIFY(platform::waitForThreadTaskEnd(task.load(), 300000));
        delete thread;
    }

    // Id 0 counts as already ended, even with no time to wait.
    void noTask() { QVERIFY(platform::waitForThreadTaskEnd(0, 0)); }
};

QTEST_GUILESS_MAIN(TestThreadTask)
#include "tst_threadtask.moc"
