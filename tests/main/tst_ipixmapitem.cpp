#include <QtTest>

#include "ipixmapitem.h"

// The camera picture layer: geometry follows the latest picture fitted into the target size.
class TestPixmapItem : public QObject
{
    Q_OBJECT

private slots:
    void fittedGeometry_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("landscape") << QSize(1920, 1080) << QSize(1640, 880) << QRectF(0, 0, 1564, 880);
        QTest::newRow("portrait") << QSize(1080, 1920) << QSize(1640, 880) << QRectF(0, 0, 495, 880);
        QTest::newRow("4:3") << QSize(640, 480) << QSize(1640, 880) << QRectF(0, 0, 1173, 880);
        QTest::newRow("empty") << QSize() << QSize(1640, 880) << QRectF(0, 0, 0, 0);
    }

    void fittedGeometry()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, target);
        QFETCH(QRectF, bounds);
        IPixmapItem item{QSizeF(target)};
        if (frame.isValid()) {
            QImage image(frame, QImage::Format_RGB32);
            image.fill(Qt::gray);
            item.setImage(image);
        }
        QCOMPARE(item.boundingRect(), bounds);
        QCOMPARE(item.pos(), QPointF(0, 0));
    }

    void anotherSizeChangesGeometryAtOnce()
    {
        IPixmapItem item(QSizeF(1640, 880));
        item.setImage(QImage(1920, 1080, QImage::Format_RGB32));
        QCOMPARE(item.boundingRect().size(), QSizeF(1564, 880));
        item.setImage(QImage(1080, 1920, QImage::Format_RGB32));
        QCOMPARE(item.boundingRect().size(), QSizeF(495, 880));
        item.setSize(QSize(800, 600));
        QCOMPARE(item.boundingRect().size(), QSizeF(337, 600));
    }

    void detachCopiesPixels()
    {
        IPixmapItem item(QSizeF(100, 100));
        item.detachImage();
        QVERIFY(item.image().isNull());

        QImage frame(4, 4, QImage::Format_RGB32);
        frame.fill(Qt::red);
        item.setImage(frame);
        QCOMPARE(item.image().constBits(), frame.constBits());  // shared until detached
        item.detachImage();
        QVERIFY(item.image().constBits() != frame.constBits());
        QCOMPARE(item.image(), frame);
    }
};

QTEST_GUILESS_MAIN(TestPixmapItem)
#include "tst_ipixmapitem.moc"
