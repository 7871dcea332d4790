// The recorder's ticker threads: emission rate, stopping, deletion while an emission runs,
// restarting a finished ticker; and the microphone input on a machine without sound devices.
#include "ffmpeg/iaudioinputfromqt.h"
#include "ffmpeg/istreamthread.h"

#include "../wifirtsp/logcapture.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

// Drives real IStreamThread tickers from the test's thread and watches them through directly
// connected slots, which run inside the ticker's own thread. Such a slot either counts in an
// atomic or blocks on a semaphore, so a test can hold an emission open while it stops or deletes
// the ticker. The slots capture locals by reference, so a ticker has to end before those locals
// go. The last test calls the microphone singleton with no device to open.
class TestIStreamThread : public QObject
{
    Q_OBJECT

private slots:
    void emitsAtTheInterval_data();
    void emitsAtTheInterval();
    void stopEndsAfterTheEmission();
    void stopRightAfterStart();
    void deleteWaitsForTheRunningEmission();
    void destroyWaitsAndLogs();
    void finishedTickerTicksAgain();
    void microphoneWithoutDevices();
};

void TestIStreamThread::emitsAtTheInterval_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<double>("atMost");  // emissions a second
    QTest::addColumn<double>("atLeast");

    // The upper bounds sit just above 1000 / interval (100 and 20 a second); the lower ones are 40
    // % of it (40 and 8), which leaves room for a busy machine.
    QTest::newRow("10 ms") << 10 << 101.0 << 40.0;
    QTest::newRow("50 ms") << 50 << 20.5 << 8.0;
    // With no interval there is nothing to cap, so 1e9 is no real ceiling; a sleep of a few
    // milliseconds left in the loop would miss the 1000.
    QTest::newRow("back to back") << 0 << 1e9 << 1000.0;
}

void TestIStreamThread::emitsAtTheInterval()
{
    QFETCH(int, interval);
    QFETCH(double, atMost);
    QFETCH(double, atLeast);

    IStreamThread ticker;
    ticker.setInterval(interval);
    std::atomic<int> emissions{0};
    std::atomic<bool> inTicker{true};
    // The receiver lives in the test's thread, so without DirectConnection the slot would be
    // queued there and the check of the current thread would fail.
    connect(&ticker, &IStreamThread::sgReadStream, this, [&] {
        if (QThread::currentThread() != &ticker)
            inTicker = false;
        ++emissions;
    }, Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 1000 && emissions > 0, 30000);
    ticker.stopThread();
    QVERIFY(ticker.wait(30000));
    // The count is final once wait() has returned; 98 emissions in 1005 ms give 97.5 a second.
    const double perSecond = emissions * 1000.0 / clock.elapsed();
    QVERIFY2(perSecond <= atMost && perSecond >= atLeast, qPrintable(QString::number(perSecond)));
    QVERIFY(inTicker);
}

void TestIStreamThread::stopEndsAfterTheEmission()
{
    LogCapture log;
    IStreamThread ticker;
    QSemaphore entered, release;
    connect(&ticker, &IStreamThread::sgReadStream, this, [&] {
        entered.release();
        release.acquire();
    }, Qt::DirectConnection);
    ticker.start();
    QVERIFY(entered.tryAcquire(1, 30000));
    ticker.stopThread(); // returns at once, the emission still runs
    QVERIFY(ticker.isRunning());
    // The slot is still blocked on its semaphore, so this wait has to run into its timeout.
    QVERIFY(!ticker.wait(200));
    release.release();
    QVERIFY(ticker.wait(30000));
    QCOMPARE(log.count(QStringLiteral("stop encode thread")), 1);
    QVERIFY(!entered.tryAcquire(1, 0)); // no second emission
}

void TestIStreamThread::stopRightAfterStart()
{
    // The stop may come before the thread has begun its loop: it still ends after one emission at most.
    for (int i = 0; i < 20; ++i) {
        IStreamThread ticker;
        ticker.setInterval(10);
        // Twenty fresh tickers, since whether the loop or the stop comes first can vary; a lost
        // stop would show as a wait that times out.
        ticker.start();
        ticker.stopThread();
        QVERIFY(ticker.wait(30000));
    }
}

void TestIStreamThread::deleteWaitsForTheRunningEmission()
{
    auto* ticker = new IStreamThread;
    QSemaphore entered, deleting, release;
    std::atomic<bool> slotDone{false};
    connect(ticker, &IStreamThread::sgReadStream, this, [&] {
        entered.release();
        release.acquire();
        slotDone = true;
    }, Qt::DirectConnection);
    ticker->start();
    QVERIFY(entered.tryAcquire(1, 30000));
    ticker->stopThread();
    // The emission ends only a while after the delete has begun, however late that comes.
    std::thread releaser([&deleting, &release] {
        deleting.acquire();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.release();
    });
    deleting.release();
    delete ticker; // must wait for the emission (else Qt aborts: destroyed while running)
    // The slot sets this after its permit, which comes about 100 ms into the delete, so it is true
    // here if the destructor waited.
    QVERIFY(slotDone);
    // The thread uses the local semaphores, and destroying a std::thread that was not joined ends
    // the program.
    releaser.join();
}

void TestIStreamThread::destroyWaitsAndLogs()
{
    LogCapture log;
    IStreamThread ticker;
    ticker.setInterval(10);
    std::atomic<int> emissions{0};
    connect(&ticker, &IStreamThread::sgReadStream, this, [&] { ++emissions; }, Qt::DirectConnection);
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(emissions >= 3, 30000);
    ticker.destroyThread();
    // There is no wait() before this check: destroyThread() itself must block until the thread has
    // ended.
    QVERIFY(ticker.isFinished());
    QCOMPARE(log.countStartingWith(QStringLiteral("thread exit:")), 1);
    const int after = emissions;
    ticker.destroyThread(); // already stopped: nothing
    QCOMPARE(log.countStartingWith(QStringLiteral("thread exit:")), 1);
    QCOMPARE(emissions.load(), after);
}

void TestIStreamThread::finishedTickerTicksAgain()
{
    IStreamThread ticker;
    ticker.setInterval(10);
    std::atomic<int> emissions{0};
    connect(&ticker, &IStreamThread::sgReadStream, this, [&] { ++emissions; }, Qt::DirectConnection);
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(emissions >= 3, 30000);
    ticker.stopThread();
    QVERIFY(ticker.wait(30000));
    // Read after the thread has ended, so the 3 further emissions asked for below must come from
    // the second start.
    const int first = emissions;
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(emissions >= first + 3, 30000);
    ticker.stopThread();
    QVERIFY(ticker.wait(30000));
}

void TestIStreamThread::microphoneWithoutDevices()
{
    if (!IAudioInputFromQt::inputDevices().isEmpty())
        QSKIP("this machine has an audio input device");
    LogCapture log;
    IAudioInputFromQt* microphone = IAudioInputFromQt::instance();
    QVERIFY(!microphone->initializeAudioCapture(QStringLiteral("USB Camera")));
    QVERIFY(log.contains(QStringLiteral("No Audio Input Device Available.")));
    QVERIFY(!microphone->isInitialised());
    // Nothing to start, stop or release.
    microphone->startCapture();
    microphone->suspendCapture();
    microphone->resumeCapture();
    microphone->stopCapture();
    microphone->destroyAudioCapture();
    QVERIFY(!log.contains(QStringLiteral("IAudioInputFromQt destroy.")));
    // The failed initialisation must not have moved the object to another thread.
    QCOMPARE(microphone->thread(), QThread::currentThread());
}

QTEST_MAIN(TestIStreamThread)
#include "tst_istreamthread.moc"
