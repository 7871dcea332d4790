// The pacing queue: buffering of the first ten pictures, the intervals that follow the queue
// length, and no second buffering once the hand-out has begun.

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QtTest>

#include "ffmpeg/wifirtsp/iplaycontrolthread.h"

namespace {

// A picture that carries its number in its first pixel.
QImage numbered(int n)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(n, 0, 0));
    return image;
}

// What the worker handed on, recorded in its own thread as it happened.
struct HandOut
{
    int number = -1;
    int interval = 0; // the interval that preceded this picture
    qint64 at = 0;    // ms on the fixture's clock
};

class Fixture
{
public:
    Fixture()
    {
        clock.start();
        QObject::connect(&thread, &IPlayControlThread::sgCameraFrame, &thread, [this](const QImage& image) {
            QMutexLocker locker(&mutex);
            handOuts.append({qRed(image.pixel(0, 0)), thread.interval(), clock.elapsed()});
        }, Qt::DirectConnection);
        thread.start();
        // The worker empties the queue as it starts: feed it only once it ticks.
        ok = QTest::qWaitFor([this] { return thread.ticks() > 0; }, 20000);
    }
    QList<HandOut> recorded()
    {
        QMutexLocker locker(&mutex);
        return handOuts;
    }
    int count() { return recorded().size(); }

    IPlayControlThread thread;
    QElapsedTimer clock;
    QMutex mutex;
    QList<HandOut> handOuts;
    bool ok = false;
};

} // namespace

class TestPlayControlThread : public QObject
{
    Q_OBJECT
private slots:
    void ninePicturesWaitTheTenthStarts();
    void intervalsFollowTheQueueLength();
    void destructionDropsTheQueue();
};

void TestPlayControlThread::ninePicturesWaitTheTenthStarts()
{
    Fixture f;
    QVERIFY(f.ok);
    for (int i = 1; i <= 9; ++i)
        f.thread.addImage(numbered(i));
    // Many ticks pass with nine pictures waiting: nothing goes out.
    const int ticks = f.thread.ticks();
    QVERIFY(QTest::qWaitFor([&] { return f.thread.ticks() >= ticks + 30; }, 30000));
    QCOMPARE(f.count(), 0);
    QCOMPARE(f.thread.queued(), 9);

    f.thread.addImage(numbered(10));
    QVERIFY(QTest::qWaitFor([&] { return f.count() == 10; }, 30000));
    const QList<HandOut> out = f.recorded();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(out[i].number, i + 1);
    QCOMPARE(out[0].interval, 10);
    for (int i = 1; i < 10; ++i) {
        QCOMPARE(out[i].interval, 40);
        QVERIFY2(out[i].at - out[i - 1].at >= 39, qPrintable(QString::number(out[i].at - out[i - 1].at)));
    }

    // The queue ran empty; a later picture goes out on its own, without waiting for ten.
    f.thread.addImage(numbered(11));
    QVERIFY(QTest::qWaitFor([&] { return f.count() == 11; }, 30000));
    QCOMPARE(f.recorded().last().number, 11);
    QCOMPARE(f.thread.interval(), 40);
}

void TestPlayControlThread::intervalsFollowTheQueueLength()
{
    Fixture f;
    QVERIFY(f.ok);
    QList<QImage> pictures;
    for (int i = 1; i <= 35; ++i)
        pictures << numbered(i);
    f.thread.addImages(pictures);
    QVERIFY(QTest::qWaitFor([&] { return f.count() == 35; }, 60000));
    const QList<HandOut> out = f.recorded();

    // After picture k, 35 - k are left: 25 ms while 30 or more wait, then 28, 33 and 40 ms.
    QList<int> expected{10};
    for (int i = 0; i < 5; ++i)
        expected << 25;
    for (int i = 0; i < 10; ++i)
        expected << 28;
    for (int i = 0; i < 10; ++i)
        expected << 33;
    for (int i = 0; i < 9; ++i)
        expected << 40;
    QList<int> intervals;
    for (const HandOut& h : out)
        intervals << h.interval;
    QCOMPARE(intervals, expected);
    for (int i = 1; i < out.size(); ++i) {
        QCOMPARE(out[i].number, i + 1);
        QVERIFY2(out[i].at - out[i - 1].at >= out[i].interval - 1,
                 qPrintable(QString("picture %1 after %2 ms").arg(i + 1).arg(out[i].at - out[i - 1].at)));
    }
}

void TestPlayControlThread::destructionDropsTheQueue()
{
    QImage big(64, 64, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QElapsedTimer clock;
    clock.start();
    {
        Fixture f;
        QVERIFY(f.ok);
        for (int i = 0; i < 5; ++i)
            f.thread.addImage(big);
    }
    // The worker's event loop ends at once; the destructor does not wait for the queue.
    QVERIFY(clock.elapsed() < 60000);
}

QTEST_GUILESS_MAIN(TestPlayControlThread)
#include "tst_playcontrolthread.moc"
