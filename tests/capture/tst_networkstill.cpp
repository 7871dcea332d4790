// The size check of the network camera's full-size stills: kept, scaled or refused.
#include <QtTest>

#include "camera/networkstill.h"

// Feeds solid-colour pictures of various sizes to checkedNetworkStill and compares the size and
// centre colour of what comes back. QtTest calls check once for each row of check_data, and a
// refusal shows up as a null image.
class TestNetworkStill : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QSize>("still");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("result");  // invalid: refused
        QTest::newRow("the size asked for") << QSize(2560, 1440) << QSize(2560, 1440) << QSize(2560, 1440);
        QTest::newRow("another listed size") << QSize(1920, 1080) << QSize(2560, 1440) << QSize(1920, 1080);
        // 2400x1350 has the 16:9 shape of the request but is not in the list check passes, so it
        // must come back as 2560x1440, whereas the listed 1920x1080 above keeps its size.
        QTest::newRow("unlisted, near: scaled") << QSize(2400, 1350) << QSize(2560, 1440) << QSize(2560, 1440);
        QTest::newRow("unlisted, small: scaled") << QSize(320, 180) << QSize(2560, 1440) << QSize(2560, 1440);
        QTest::newRow("far too wide") << QSize(6000, 1440) << QSize(2560, 1440) << QSize();
        QTest::newRow("far too high") << QSize(2560, 3000) << QSize(2560, 1440) << QSize();
        QTest::newRow("a sliver") << QSize(2560, 2) << QSize(2560, 1440) << QSize();
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(2560, 1440) << QSize();
        QTest::newRow("nothing asked for") << QSize(2560, 1440) << QSize() << QSize();
    }

    void check()
    {
        QFETCH(QSize, still);
        QFETCH(QSize, requested);
        QFETCH(QSize, result);
        const QList<QSizeF> sizes{QSizeF(2560, 1440), QSizeF(1920, 1080), QSizeF(1280, 720)};
        QImage picture(still, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        const QImage checked = checkedNetworkStill(picture, sizes, requested);
        // A null QImage reports 0x0 while a default QSize is -1x-1, so a refused row has to be
        // mapped before comparing.
        QCOMPARE(checked.size(), result.isValid() ? result : QSize(0, 0));
        // One flat colour survives scaling, so the centre pixel shows that the content was carried
        // over.
        if (!checked.isNull())
            QCOMPARE(checked.pixelColor(checked.width() / 2, checked.height() / 2), QColor(10, 200, 30));
    }

    void nullStill() { QVERIFY(checkedNetworkStill(QImage(), {}, QSize(2560, 1440)).isNull()); }
};

QTEST_MAIN(TestNetworkStill)
#include "tst_networkstill.moc"
