/*
 * Checks a picture item without a window: its geometry through boundingRect, its pixels by
 * painting it into an image in memory. For the pixel tests, testFrame makes a patterned picture,
 * paintItem paints it through the item, and paintAs32Bits paints the same picture straight with
 * QPainter as the reference. largestDifference then reduces the two results to one number,
 * compared with a tolerance of 0 or 1. The item and the reference must therefore start from the
 * same black ground and cover the same area.
 */
#include <QPainter>
#include <QtTest>

#include "board/ipixmapitem.h"

namespace {

// Pure colours in the quadrants and a gradient through them: a swapped channel or a stale
// picture shows in every pixel.
QImage testFrame(const QSize& size, int shift = 0)
{
    // Only red in the right half depends on shift, so frames with different shifts are equal on
    // the left. At width 100 and x = 75 red is 191; with shift 90 it is 281 % 256 = 25. Every
    // third column is half transparent, which counts only in formats that keep alpha.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int r = x < size.width() / 2 ? 230 : (x * 255 / size.width() + shift) % 256;
            const int g = y < size.height() / 2 ? 20 : (y * 255 / size.height()) % 256;
            const int b = (x + y) % 2 ? 200 : 40;
            const int a = x % 3 ? 255 : 128;
            image.setPixel(x, y, qRgba(r, g, b, a));
        }
    }
    return image;
}

// The item's picture painted scaled into a 50 x 30 area, as the board paints it.
QImage paintItem(IPixmapItem& item)
{
    // The canvas takes its size from the item's own bounds, so a wrongly fitted item gives a
    // canvas of another size, which largestDifference reports. The null option means that paint
    // must manage without one.
    QImage canvas(item.boundingRect().size().toSize(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    item.paint(&painter, nullptr);
    return canvas;
}

QImage paintDirect(const QImage& picture, const QSize& area)
{
    QImage canvas(area, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // Scaling without this hint picks nearest pixels and would not match a smoothly scaled item.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(area)), picture);
    return canvas;
}

// What the picture looks like painted from 32 bits, the format QPainter scales best.
QImage paintAs32Bits(const QImage& picture, const QSize& area)
{
    return paintDirect(picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                          : QImage::Format_RGB32),
                       area);
}

// The largest difference in any one channel of any pixel, not an average, so a single wrong pixel
// counts. Alpha is left out, as both canvases are opaque.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                             qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

} // namespace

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
        // The smaller of the two scale factors decides: 880 / 1080 = 0.815 against 1640 / 1920 =
        // 0.854, so the height is filled and the width is 1920 * 0.815 = 1564.4, kept as 1564.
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
        // The braces are needed: with round brackets this would declare a function with a
        // parameter named target.
        IPixmapItem item{QSizeF(target)};
        // QSize() is invalid, so the "empty" row sets no picture and checks the bounds of a fresh
        // item.
        if (frame.isValid()) {
            QImage image(frame, QImage::Format_RGB32);
            image.fill(Qt::gray);
            item.setImage(image);
        }
        QCOMPARE(item.boundingRect(), bounds);
        // The fitted picture is not centred by the item, which stays at the origin.
        QCOMPARE(item.pos(), QPointF(0, 0));
    }

    void anotherSizeChangesGeometryAtOnce()
    {
        IPixmapItem item(QSizeF(1640, 880));
        item.setImage(QImage(1920, 1080, QImage::Format_RGB32));
        QCOMPARE(item.boundingRect().size(), QSizeF(1564, 880));
        item.setImage(QImage(1080, 1920, QImage::Format_RGB32));
        QCOMPARE(item.boundingRect().size(), QSizeF(495, 880));
        // The picture set last is fitted again into the new size without being handed over once
        // more: 1080 * 600 / 1920 = 337.5, cut to 337.
        item.setSize(QSize(800, 600));
        QCOMPARE(item.boundingRect().size(), QSizeF(337, 600));
    }

    void detachCopiesPixels()
    {
        IPixmapItem item(QSizeF(100, 100));
        // Detaching with no picture set must do nothing.
        item.detachImage();
        QVERIFY(item.image().isNull());

        QImage frame(4, 4, QImage::Format_RGB32);
        frame.fill(Qt::red);
        item.setImage(frame);
        // constBits() does not detach, unlike bits(), so comparing the pointers leaves the sharing
        // as it is.
        QCOMPARE(item.image().constBits(), frame.constBits());  // shared until detached
        item.detachImage();
        QVERIFY(item.image().constBits() != frame.constBits());
        QCOMPARE(item.image(), frame);
    }

    // Pictures of formats that scale slowly are painted from a 32-bit copy when scaled, as they
    // are when not: the result must be the picture's own colours, as the same picture painted in
    // 32 bits.
    void paintsThePicturesColours_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("area");
        const struct
        {
            const char* name;
            QImage::Format format;
        } formats[] = {{"RGB888 (cameras)", QImage::Format_RGB888},
                       {"RGB32", QImage::Format_RGB32},
                       {"Grayscale8", QImage::Format_Grayscale8},
                       {"RGBA8888 with alpha", QImage::Format_RGBA8888},
                       {"ARGB32 with alpha", QImage::Format_ARGB32}};
        // Both areas have the 5:3 shape of the 100 x 60 frame, so the fitted picture fills them
        // exactly and the canvases compared are of equal size.
        for (const auto& format : formats) {
            QTest::addRow("%s, scaled", format.name) << int(format.format) << QSize(50, 30);
            QTest::addRow("%s, pixel for pixel", format.name) << int(format.format) << QSize(100, 60);
        }
    }

    void paintsThePicturesColours()
    {
        QFETCH(int, format);
        QFETCH(QSize, area);
        const QImage frame = testFrame(QSize(100, 60)).convertToFormat(QImage::Format(format));
        IPixmapItem item{QSizeF(area)};
        item.setImage(frame);
        const QImage shown = paintItem(item);
        const QImage wanted = paintAs32Bits(frame, area);
        // Blending half transparent pixels may round differently by one step; opaque pictures must
        // match exactly.
        const int allowed = frame.hasAlphaChannel() ? 1 : 0;
        QVERIFY2(largestDifference(shown, wanted) <= allowed, qPrintable(QString::number(largestDifference(shown, wanted))));
        QCOMPARE(item.image(), frame);  // the picture itself stays as it came
    }

    // The view leaves out its fill under the opaque area only.
    void opaqueAreaIsThePictureWithoutAlpha_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("RGB888") << int(QImage::Format_RGB888) << true;
        QTest::newRow("RGB32") << int(QImage::Format_RGB32) << true;
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << false;
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << false;
        QTest::newRow("no picture") << int(QImage::Format_Invalid) << false;
    }

    void opaqueAreaIsThePictureWithoutAlpha()
    {
        QFETCH(int, format);
        QFETCH(bool, opaque);
        IPixmapItem item(QSizeF(50, 30));
        if (format != QImage::Format_Invalid)
            item.setImage(testFrame(QSize(100, 60)).convertToFormat(QImage::Format(format)));
        // With no opaque area the path is empty, and its bounding rectangle is the null QRectF.
        QCOMPARE(item.opaqueArea().boundingRect(), opaque ? QRectF(0, 0, 50, 30) : QRectF());
        QCOMPARE(item.opaqueArea().isEmpty(), !opaque);
    }

    // The camera thread refills a picture's buffer in place once no one else holds it.
    void aNewFrameInTheSameBufferIsPaintedAnew()
    {
        IPixmapItem item(QSizeF(50, 30));
        QImage first = testFrame(QSize(100, 60)).convertToFormat(QImage::Format_RGB888);
        item.setImage(first);
        QVERIFY(largestDifference(paintItem(item), paintAs32Bits(first, QSize(50, 30))) <= 1);
        paintItem(item);  // painting again keeps it

        const QImage second = testFrame(QSize(100, 60), 90).convertToFormat(QImage::Format_RGB888);
        item.setImage(second);
        // The difference from the first frame is checked as well, to prove that the two frames can
        // be told apart.
        QVERIFY(largestDifference(paintItem(item), paintAs32Bits(first, QSize(50, 30))) > 40);
        QVERIFY(largestDifference(paintItem(item), paintAs32Bits(second, QSize(50, 30))) <= 1);

        // Since the item has been given the second picture, nothing else should share this buffer.
        // If something did, the painter would detach first to a new one, and the address check
        // below would fail.
        const uchar* buffer = first.constBits();
        QPainter refill(&first);
        // The new frame has half transparent columns and is blended over the old content, so the
        // item is compared with first itself and not with testFrame.
        refill.drawImage(0, 0, testFrame(QSize(100, 60), 170));
        refill.end();
        QCOMPARE(first.constBits(), buffer);
        item.setImage(first);
        QVERIFY(largestDifference(paintItem(item), paintAs32Bits(first, QSize(50, 30))) <= 1);
    }
};

// A core application is enough, as the tests paint only into QImage and need no window, font or
// QPixmap.
QTEST_GUILESS_MAIN(TestPixmapItem)
#include "tst_ipixmapitem.moc"
