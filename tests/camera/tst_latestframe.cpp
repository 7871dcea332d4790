// The latest-frame hand-over: a receiver that falls behind gets only the newest picture, one
// wake-up per batch, and the pictures it missed are counted.
#include <QtTest>

#include <QImage>
#include <QThread>

#include <atomic>

#include "camera/latestframe.h"

namespace {

QImage numbered(int n)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(n, 0, 0));
    return image;
}

int numberOf(const QImage& image)
{
    return qRed(image.pixel(0, 0));
}

} // namespace

class tst_LatestFrame : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheNewestIsDeliveredOnce_data();
    void onlyTheNewestIsDeliveredOnce();
    void workerThreadFramesArriveInOrderWithoutBacklog();
    void takeAndClear();
};

void tst_LatestFrame::onlyTheNewestIsDeliveredOnce_data()
{
    QTest::addColumn<int>("puts");
    QTest::newRow("one") << 1;
    QTest::newRow("three while the receiver is busy") << 3;
    QTest::newRow("a hundred") << 100;
}

void tst_LatestFrame::onlyTheNewestIsDeliveredOnce()
{
    QFETCH(int, puts);
    LatestFrame box;
    QList<int> got;
    connect(&box, &LatestFrame::delivered, this, [&](const QImage& image) { got.append(numberOf(image)); });
    // The receiver's thread is busy (no events served) while the worker puts.
    for (int i = 1; i <= puts; ++i)
        box.put(numbered(i));
    QCOMPARE(box.dropped(), quint64(puts - 1));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(got, QList<int>{puts});
    // No second wake-up is left behind.
    QCoreApplication::processEvents();
    QCOMPARE(got.size(), 1);

    // The next picture after a delivery goes out again, nothing dropped.
    box.put(numbered(200));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(got, (QList<int>{puts, 200}));
    QCOMPARE(box.dropped(), quint64(puts - 1));
}

void tst_LatestFrame::workerThreadFramesArriveInOrderWithoutBacklog()
{
    // A worker puts 250 pictures as fast as it can; a receiver that takes 2 ms per picture
    // sees a rising sequence that ends with the last, and every picture is either delivered
    // or counted as dropped.
    LatestFrame box;
    QList<int> got;
    connect(&box, &LatestFrame::delivered, this, [&](const QImage& image) {
        got.append(numberOf(image));
        QThread::msleep(2);
    });
    constexpr int kFrames = 250;
    std::atomic<bool> done{false};
    QThread* worker = QThread::create([&] {
        for (int i = 1; i <= kFrames; ++i)
            box.put(numbered(i));
        done = true;
    });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(done && !got.isEmpty() && got.last() == kFrames, 20000);
    worker->wait();
    delete worker;
    for (int i = 1; i < got.size(); ++i)
        QVERIFY2(got[i] > got[i - 1], qPrintable(QString("%1 after %2").arg(got[i]).arg(got[i - 1])));
    QCOMPARE(quint64(got.size()) + box.dropped(), quint64(kFrames));
}

void tst_LatestFrame::takeAndClear()
{
    LatestFrame box;
    int delivered = 0;
    connect(&box, &LatestFrame::delivered, this, [&] { ++delivered; });
    box.put(numbered(1));
    box.put(numbered(2));
    QCOMPARE(numberOf(box.take()), 2);
    QVERIFY(box.take().isNull());
    box.put(numbered(3));
    box.clear();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(delivered, 0);  // taken or cleared: the wake-up finds nothing
    QCOMPARE(box.dropped(), quint64(1));
}

QTEST_GUILESS_MAIN(tst_LatestFrame)
#include "tst_latestframe.moc"
