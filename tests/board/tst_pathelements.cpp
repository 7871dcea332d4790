/*
 * Checks path and pencil elements, and a set of image helpers, by their geometry, their stored
 * properties and the pixels they produce. Most element tests build a stroke with pencil(), render
 * it with paintItem() without a view, and read single pixels or opaqueBounds() from the result.
 * The image helpers are run on tiny pictures whose outcome can be worked out by hand. The tests
 * share no state, since the class has no fields, so each can run alone. Where a debug message is
 * expected, it is announced just before the call that prints it.
 */
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtTest>

#include "board/path/capsulepolygon.h"
#include "board/imagehelpers.h"
#include "board/path/ipencilpathelement.h"
#include "board/islide.h"
#include "testelements.h"

namespace {

// Paints the item (as its scene would) onto a transparent image of the given size.
QImage paintItem(QGraphicsItem* item, const QSize& size = QSize(200, 200))
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the alpha checks would read
    // leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    // Without a view nobody fills in the option, so the whole item is marked as exposed.
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    return image;
}

// Returns a heap object that the caller must own; the tests wrap it in a unique_ptr. The pen width
// is set before the points, so that a dot's outline is built with the right width. Two equal
// points make a dot and print "one point", which callers have to expect.
IPencilPathElement* pencil(const QVector<QPointF>& points, int width = 7,
                           const QColor& color = Qt::red, int alpha = 255)
{
    auto* element = new IPencilPathElement;
    element->setPenWidth(width);
    element->setPenColor(color);
    element->setAlpha(alpha);
    element->addDrawPoints(points);
    return element;
}

// Grows the box pixel by pixel; uniting with a null QRect gives the other rectangle, so the first
// hit starts it. An image with nothing visible returns a null rectangle, which erasing() relies
// on. Even faint edge pixels count, so a smooth rim can widen the box by a pixel.
QRect opaqueBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// ARGB32 is not premultiplied, so the colour channels survive even at alpha 0, which
// lightnessAndAlpha() depends on.
QImage onePixel(const QColor& color)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, color);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table of the slot with the same name, which then runs once per row.
class TstPathElements : public QObject
{
    Q_OBJECT
private slots:
    void capsule();

    void pathElementBasics();
    void areaFallback();
    void erasing();
    void copyAndParameters();

    void pencilDot();
    void pencilLines_data();
    void pencilLines();
    void pencilPaintsColourAndAlpha();
    void pencilClone();

    void boundedWrap_data();
    void boundedWrap();
    void recolor_data();
    void recolor();
    void recolorKeepsUnmappablePixels();
    void nineSlice();
    void lightnessAndAlpha();
    void labelled();
};

void TstPathElements::capsule()
{
    const QPolygonF bar = capsulePolygon(QLineF(0, 0, 10, 0), 4);
    QVERIFY(bar.isClosed());
    // Width 4 means a radius of 2 around the line, ends included: x runs from 0 - 2 to 10 + 2 and
    // y from -2 to 2.
    const QRectF box = bar.boundingRect();
    QVERIFY(qAbs(box.left() + 2) < 1e-6 && qAbs(box.right() - 12) < 1e-6);
    QVERIFY(qAbs(box.top() + 2) < 1e-6 && qAbs(box.bottom() - 2) < 1e-6);
    QVERIFY(bar.containsPoint(QPointF(5, 1.9), Qt::OddEvenFill));
    // The point lies inside the bounding box, but about 2.55 from the end point (10, 0), beyond
    // the radius of 2. A square end would contain it.
    QVERIFY(!bar.containsPoint(QPointF(11.8, 1.8), Qt::OddEvenFill)); // the round end

    // A point gives a circle of the width.
    const QPolygonF dot = capsulePolygon(QLineF(5, 5, 5, 5), 6);
    for (const QPointF& p : dot)
        QVERIFY(qAbs(QLineF(QPointF(5, 5), p).length() - 3) < 1e-6);

    // Any direction: the capsule is as wide as the pen all along.
    const QPolygonF slanted = capsulePolygon(QLineF(0, 0, 30, -40), 10);
    // The line's direction is (0.6, -0.8), so (0.8, 0.6) points straight across it. From the
    // midpoint (15, -20), 4 steps across stay within the half width of 5, and 6 steps do not.
    QVERIFY(slanted.containsPoint(QPointF(15 + 4 * 0.8, -20 + 4 * 0.6), Qt::OddEvenFill));
    QVERIFY(!slanted.containsPoint(QPointF(15 + 6 * 0.8, -20 + 6 * 0.6), Qt::OddEvenFill));
}

void TstPathElements::pathElementBasics()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(100, 50);
    IPathElement element(path);
    QCOMPARE(element.type(), 65551);
    QCOMPARE(element.z(), -9000000.0);
    element.setPenWidth(10);
    // The box grows by the full pen width on each side, not half of it: 100 + 2 * 10 = 120 and 50
    // + 2 * 10 = 70. The shape below leaves the pen out.
    QCOMPARE(element.boundingRect(), QRectF(-10, -10, 120, 70));
    QCOMPARE(element.shape().boundingRect(), QRectF(0, 0, 100, 50));

    ISlide page;
    auto* added = new IPathElement(path);
    page.addElement(added);
    // Adding to the page lifts the element 0.01 above its starting z, and the graphics item's own
    // zValue() must agree with z().
    QCOMPARE(added->z(), -9000000.0 + 0.01);
    QCOMPARE(added->zValue(), -9000000.0 + 0.01);
}

void TstPathElements::areaFallback()
{
    std::unique_ptr<IPencilPathElement> element(pencil({{10, 10}, {60, 30}}, 4));
    // With no area set, the answer is the box of the points widened by the pen width of 4 on each
    // side: 10 - 4 = 6, 50 + 8 = 58, 20 + 8 = 28.
    QVERIFY(element->areaRegion() == QRegion(QRect(6, 6, 58, 28)));
    // Painting fills an empty area the same way, and it stays.
    std::unique_ptr<IPencilPathElement> other(pencil({{10, 10}, {60, 30}}, 4));
    paintItem(other.get());
    // An area worked out afresh for width 20 would be (-10, -10, 90, 60), so the old value below
    // proves that painting stored it.
    other->setPenWidth(20);
    QVERIFY(other->areaRegion() == QRegion(QRect(6, 6, 58, 28)));
}

// Erasing only hides parts; the path stays. Wholly erased is reported once nothing is left.
void TstPathElements::erasing()
{
    std::unique_ptr<IPencilPathElement> element(pencil({{20, 50}, {180, 50}}, 10));
    // This is the stroke's box with the pen width of 10 added. "Wholly erased" is judged against
    // this area, so it has to be known before the first erase.
    element->setAreaRegion(QRegion(10, 40, 180, 20));
    const QPainterPath before = element->path();

    // Columns 0 to 99 go, while 100 to 189 of the area remain, so the result is false.
    QVERIFY(!element->addEraseRegion(QRegion(0, 0, 100, 200)));
    QCOMPARE(element->path(), before);
    const QImage half = paintItem(element.get());
    QCOMPARE(half.pixelColor(60, 50).alpha(), 0);
    QCOMPARE(half.pixelColor(140, 50), QColor(Qt::red));

    // ignoreMessage() must come before the call that prints, and the test fails if the message
    // never appears.
    QTest::ignoreMessage(QtDebugMsg, "delete path item");
    // Erased regions add up: this one covers only the right half, but together with the first
    // nothing of the area is left.
    QVERIFY(element->addEraseRegion(QRegion(100, 0, 100, 200)));
    QVERIFY(opaqueBounds(paintItem(element.get())).isNull());

    // An element whose area was never set or painted counts as erased at once.
    std::unique_ptr<IPencilPathElement> fresh(pencil({{0, 0}, {5, 5}}));
    QTest::ignoreMessage(QtDebugMsg, "delete path item");
    // The erased pixel is far from the stroke, yet true comes back, because there is no area left
    // to keep. Neither areaRegion() nor a paint has run on this element.
    QVERIFY(fresh->addEraseRegion(QRegion(100, 100, 1, 1)));
}

void TstPathElements::copyAndParameters()
{
    std::unique_ptr<IPencilPathElement> source(pencil({{0, 0}, {10, 0}, {10, 10}}, 9, Qt::blue, 77));
    source->setOpacity(0.5);
    source->setFillColor(Qt::yellow);
    source->appendErasePoint({3, 3});
    source->setEraseRegion(QRegion(0, 0, 2, 2));
    source->setZ(-8999999.99);
    source->setSourceFile("a.png");

    IPencilPathElement target;
    source->copyItemParameters(&target);
    QCOMPARE(target.penColor(), QColor(Qt::blue));
    QCOMPARE(target.fillColor(), QColor(Qt::yellow));
    QCOMPARE(target.alpha(), 77);
    QCOMPARE(target.penWidth(), 9);
    QCOMPARE(target.opacity(), 0.5);
    QCOMPARE(target.erasePoints(), QVector<QPointF>({{3, 3}}));
    QVERIFY(target.eraseRegion() == QRegion(0, 0, 2, 2));
    QCOMPARE(target.z(), -8999999.99);
    QCOMPARE(target.sourceFile(), QString("a.png"));
    // The name identifies one element, so it is left out of the copy.
    QVERIFY(target.name() != source->name());

    // Onto another kind of element nothing is copied.
    TestPath other;
    other.setZ(3);
    source->copyItemParameters(&other);
    QCOMPARE(other.z(), 3.0);
    IPathElement plain;
    source->copyItemParameters(&plain);
    // Even a plain IPathElement, which has a pen width of its own, takes nothing from a pencil.
    QCOMPARE(plain.penWidth(), 0);

    // Only the file, resource and tag properties are answered.
    QVERIFY(!source->parameter(ParamName).isValid());
    QVERIFY(!source->parameter(ParamZ).isValid());
    QCOMPARE(source->parameter(ParamSourceFile).toString(), QString("a.png"));
    source->setParameter(ParamTag, 4);
    source->setParameter(ParamZ, 12.0);
    QCOMPARE(source->parameter(ParamTag).toInt(), 4);
    // Setting ParamZ to 12 was ignored without an error; z changes through setZ().
    QCOMPARE(source->z(), -8999999.99);
}

void TstPathElements::pencilDot()
{
    QTest::ignoreMessage(QtDebugMsg, "one point");
    std::unique_ptr<IPencilPathElement> dot(pencil({{10, 20}, {10, 20}}, 7));
    QVERIFY(dot->isDot());
    // The circle starts at 10 - 3 = 7 and 20 - 3 = 17: half of 7 is rounded down to 3, while the
    // size stays 7.
    QCOMPARE(dot->path().boundingRect(), QRectF(7, 17, 7, 7));
    QCOMPARE(dot->drawPoints().size(), 2);
    // 36 characters without braces fits a UUID in text form: 32 hex digits and 4 hyphens.
    QCOMPARE(dot->name().size(), 36);
    QVERIFY(!dot->name().contains('{'));
    QVERIFY(dot->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(dot->flags() & QGraphicsItem::ItemIsMovable));

    const QImage image = paintItem(dot.get());
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::red));
    QVERIFY(qAbs(opaqueBounds(image).width() - 7) <= 1);
    // A dot is a filled circle, so the ink colour sits in the brush and there is no outline. For
    // lines the pen carries the ink.
    QCOMPARE(dot->paintPen().style(), Qt::NoPen);
    QCOMPARE(dot->paintBrush().color(), QColor(Qt::red));
}

// Each row gives the stroke's points, one pixel that must be inked and one that must stay clear.
// In the first row (20, 62) is 12 below a stroke that reaches only 3 to each side.
void TstPathElements::pencilLines_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPoint>("drawn");
    QTest::addColumn<QPoint>("empty");
    // Two different points are a segment, not a dot at the first one.
    QTest::newRow("press and release apart") << QVector<QPointF>{{20, 50}, {120, 50}} << QPoint(110, 50)
                                             << QPoint(20, 62);
    // An open polyline: (10, 110) is not joined back to (10, 10).
    QTest::newRow("three points")
        << QVector<QPointF>{{10, 10}, {110, 10}, {110, 110}} << QPoint(110, 60) << QPoint(40, 60);
}

void TstPathElements::pencilLines()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPoint, drawn);
    QFETCH(QPoint, empty);
    std::unique_ptr<IPencilPathElement> line(pencil(points, 6));
    QVERIFY(!line->isDot());
    QCOMPARE(line->drawPoints(), points);
    const QImage image = paintItem(line.get());
    QCOMPARE(image.pixelColor(drawn), QColor(Qt::red));
    QCOMPARE(image.pixelColor(empty).alpha(), 0);
    QCOMPARE(line->paintPen().capStyle(), Qt::RoundCap);
    QCOMPARE(line->paintPen().joinStyle(), Qt::RoundJoin);
    QCOMPARE(line->paintPen().width(), 6);

    line->addDrawPoint({10, 150});
    QCOMPARE(line->drawPoints().size(), points.size() + 1);
    // The path's current position is its end, so a later point extends the same line.
    QCOMPARE(line->path().currentPosition(), QPointF(10, 150));
}

void TstPathElements::pencilPaintsColourAndAlpha()
{
    std::unique_ptr<IPencilPathElement> line(pencil({{20, 50}, {120, 50}}, 10, QColor(0, 108, 185), 128));
    const QImage image = paintItem(line.get());
    const QColor c = image.pixelColor(70, 50);
    // rgb() ignores alpha, so this compares the colour alone: half-transparent ink must not be
    // darkened by the transparent background.
    QCOMPARE(c.rgb(), QColor(0, 108, 185).rgb());
    QVERIFY(qAbs(c.alpha() - 128) <= 1);
    QCOMPARE(line->paintPen().color().alpha(), 128);
}

void TstPathElements::pencilClone()
{
    QTest::ignoreMessage(QtDebugMsg, "one point");
    std::unique_ptr<IPencilPathElement> dot(pencil({{50, 50}, {50, 50}}, 12, Qt::green, 99));
    dot->setEraseRegion(QRegion(0, 0, 50, 200));
    dot->setZ(-8999999.99);
    // Announced a second time because clone() builds the dot again and prints once more.
    QTest::ignoreMessage(QtDebugMsg, "one point");
    IElement* copy = dot->clone();
    auto* twin = dynamic_cast<IPencilPathElement*>(copy);
    QVERIFY(twin);
    QVERIFY(twin->isDot());
    QCOMPARE(twin->penColor(), QColor(Qt::green));
    QCOMPARE(twin->alpha(), 99);
    QCOMPARE(twin->penWidth(), 12);
    QVERIFY(twin->eraseRegion() == dot->eraseRegion());
    QCOMPARE(twin->z(), dot->z());
    QVERIFY(twin->name() != dot->name());
    QCOMPARE(twin->scene(), nullptr);
    // The twin's dot has the width it was given, not the width of a bare new element.
    QCOMPARE(twin->path().boundingRect(), dot->path().boundingRect());
    // Its left half is erased like the original's.
    const QImage image = paintItem(twin);
    // The dot spans 44 to 56 and the erased region ends at column 49, so 47 is hidden and 53 still
    // shows.
    QCOMPARE(image.pixelColor(47, 50).alpha(), 0);
    QCOMPARE(image.pixelColor(53, 50).green(), 255);
    delete twin;
}

// Each turn takes off the length of the range: 1.3 - 1 = 0.3. A value below the minimum is raised
// to it, not wrapped. The turns are capped, so 20 - 11 = 9 and the result can stay above the
// maximum.
void TstPathElements::boundedWrap_data()
{
    QTest::addColumn<qreal>("min");
    QTest::addColumn<qreal>("max");
    QTest::addColumn<qreal>("value");
    QTest::addColumn<qreal>("result");
    QTest::newRow("inside") << 0.0 << 1.0 << 0.4 << 0.4;
    QTest::newRow("one turn") << 0.0 << 1.0 << 1.3 << 0.3;
    QTest::newRow("below") << 0.0 << 1.0 << -0.2 << 0.0;
    // A range of length 0 could never bring the value down, so it comes back unchanged.
    QTest::newRow("empty range") << 1.0 << 1.0 << 5.0 << 5.0;
    QTest::newRow("at most eleven turns") << 0.0 << 1.0 << 20.0 << 9.0;
}

void TstPathElements::boundedWrap()
{
    QFETCH(qreal, min);
    QFETCH(qreal, max);
    QFETCH(qreal, value);
    QFETCH(qreal, result);
    // The leading :: is needed, since the test slot of the same name hides the free function.
    QVERIFY(qAbs(::boundedWrap(min, max, value) - result) < 1e-9);
}

// A pixel within the tolerance of the "from" hue is shifted by the difference between the two
// hues. Red to blue is +240, so 20 becomes 260, and 330 becomes 570, which wraps to 210. From 350
// the shift is -110, so 355 becomes 245.
void TstPathElements::recolor_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("hue");
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    // Red with tolerance 40: the band 320..40 wraps.
    QTest::newRow("hue 330 into blue") << red << blue << QColor::fromHsv(330, 200, 200) << true << 210;
    QTest::newRow("hue 20 into blue") << red << blue << QColor::fromHsv(20, 200, 200) << true << 260;
    QTest::newRow("hue 100 untouched") << red << blue << QColor::fromHsv(100, 200, 200) << false << 100;
    // QColor reports hue -1 for a grey. It is taken in by a band that wraps through 0, but lies
    // below the band 0..80, so the same grey is moved here and left alone for hue 40.
    QTest::newRow("grey taken in") << red << blue << QColor(128, 128, 128) << true << -1;
    // Hue 40: the band 0..80 does not wrap.
    const QColor orange = QColor::fromHsl(40, 255, 128);
    QTest::newRow("40: hue 90 untouched") << orange << blue << QColor::fromHsv(90, 200, 200) << false << 90;
    QTest::newRow("40: grey untouched") << orange << blue << QColor(128, 128, 128) << false << -1;
    // Hue 350: the band 310..30 wraps past 360.
    const QColor rose = QColor::fromHsl(350, 255, 128);
    QTest::newRow("350: hue 355 moved") << rose << blue << QColor::fromHsv(355, 200, 200) << true << 245;
    // 10 - 110 falls below 0, which the hue wrap keeps at 0.
    QTest::newRow("350: hue 10 moved") << rose << blue << QColor::fromHsv(10, 200, 200) << true << 0;
    QTest::newRow("350: hue 200 untouched") << rose << blue << QColor::fromHsv(200, 200, 200) << false << 200;
}

void TstPathElements::recolor()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(QColor, pixel);
    QFETCH(bool, moved);
    QFETCH(int, hue);
    QColor source = pixel;
    // A partly transparent pixel shows that recolouring keeps the alpha, whether the colour moves
    // or not.
    source.setAlpha(150);
    const QImage image = onePixel(source);
    const QImage result = recolorImage(image, from, to, 40);
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixelColor(0, 0).rgba(), source.rgba()); // the source stays as it was
    const QColor c = result.pixelColor(0, 0);
    QCOMPARE(c.alpha(), 150);
    if (!moved) {
        QCOMPARE(c.rgba(), source.rgba());
        return;
    }
    if (hue < 0) {
        // A grey keeps its saturation 0; its lightness moves by blue's minus red's (both 0.5).
        QCOMPARE(c.hsvSaturation(), 0);
        QVERIFY(qAbs(c.lightness() - pixel.lightness()) <= 1);
        return;
    }
    // HSV and HSL share the same hue, so pixels built with fromHsv can be checked here. The slack
    // of 2 covers rounding to 8-bit channels.
    QVERIFY2(qAbs(c.hslHue() - hue) <= 2, qPrintable(QString::number(c.hslHue())));
}

void TstPathElements::recolorKeepsUnmappablePixels()
{
    // Lightness from dark grey to white: a light pixel would go above 1 by every rule and stays.
    const QColor from(60, 60, 60);
    const QColor to(Qt::white);
    QColor light = QColor::fromHsl(0, 0, 240);
    light.setAlpha(90);
    // The shift is about 1 - 60 / 255 = 0.76, and the pixel is already at 240 / 255 = 0.94, so the
    // sum passes 1. A tolerance of 400 is wider than the whole hue circle.
    const QImage result = recolorImage(onePixel(light), from.toHsl(), to, 400);
    QCOMPARE(result.pixelColor(0, 0).rgba(), light.rgba());

    // A null image gives a null result.
    QVERIFY(recolorImage(QImage(), Qt::red, Qt::blue, 40).isNull());
}

void TstPathElements::nineSlice()
{
    // A 30 x 30 picture: 10-pixel red corners, green edges, blue middle.
    QImage source(30, 30, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    QPainter p(&source);
    // The four green strips also cover the corners, so the red squares have to be painted last.
    p.fillRect(0, 0, 30, 10, Qt::green);
    p.fillRect(0, 20, 30, 10, Qt::green);
    p.fillRect(0, 0, 10, 30, Qt::green);
    p.fillRect(20, 0, 10, 30, Qt::green);
    for (const QPoint& corner : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(20, 20)})
        p.fillRect(QRect(corner, QSize(10, 10)), Qt::red);
    p.end();

    QImage canvas(200, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Corners keep their 10 x 10 size while the rest stretches to fill 100 x 40: the top and
    // bottom edges become 80 wide and the side edges 20 high.
    drawNineSlice(&painter, QRect(50, 50, 100, 40), 10, 10, source);
    painter.end();
    // The grid starts at the painter's origin, not at the target's corner.
    QCOMPARE(opaqueBounds(canvas), QRect(0, 0, 100, 40));
    QCOMPARE(canvas.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(94, 34), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(50, 5), QColor(Qt::green));
    QCOMPARE(canvas.pixelColor(50, 20), QColor(Qt::blue));
}

void TstPathElements::lightnessAndAlpha()
{
    const QColor bright = QColor::fromHsl(200, 200, 178); // lightness 0.7
    // 0.7 * 2 = 1.4 is capped at 1, which is white. With the flag set to true, as in the next
    // check, a pixel that would pass 1 is left unchanged instead.
    QCOMPARE(scaleLightness(onePixel(bright), false, 2.0).pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(scaleLightness(onePixel(bright), true, 2.0).pixelColor(0, 0).rgba(), bright.rgba());
    const QColor clear(10, 20, 30, 0);
    // A fully transparent pixel is skipped; halving its lightness would have changed the stored
    // channels.
    QCOMPARE(scaleLightness(onePixel(clear), false, 0.5).pixelColor(0, 0).rgba(), clear.rgba());
    const QColor halved = scaleLightness(onePixel(bright), false, 0.5).pixelColor(0, 0);
    QVERIFY(qAbs(halved.lightness() - 89) <= 1);

    const QColor faded = scaleAlpha(onePixel(QColor(10, 20, 30, 201)), 0.5).pixelColor(0, 0);
    // 201 * 0.5 = 100.5 is cut down to 100, and the colour channels are not touched.
    QCOMPARE(faded, QColor(10, 20, 30, 100));

    QPixmap left(4, 2);
    left.fill(Qt::black);
    QImage marked = left.toImage();
    marked.setPixelColor(0, 0, Qt::red);
    const QImage mirrored = mirroredPixmap(QPixmap::fromImage(marked), true, false).toImage();
    // Flipped left to right, column 0 of 4 lands in column 3.
    QCOMPARE(mirrored.pixelColor(3, 0), QColor(Qt::red));
}

void TstPathElements::labelled()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plain.png");
    QImage plain(80, 40, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    QVERIFY(plain.save(path));
    // Finds the label by its colour. The white picture has green 255 and is left out, while the
    // loose limits still accept slightly blended edges of the text.
    auto redBounds = [](const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 120)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    };
    const QRect up = redBounds(labelledPixmap(path, "Hi", false).toImage());
    const QRect down = redBounds(labelledPixmap(path, "Hi", true).toImage());
    QVERIFY(!up.isNull());
    // Passing true moves the label down by 3 pixels and changes neither its size nor its column.
    QCOMPARE(down, up.translated(0, 3));
    QVERIFY(labelledPixmap(dir.filePath("missing.png"), "Hi", false).isNull());
}

// Supplies main() with the application object that QPixmap needs. The .moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstPathElements)
#include "tst_pathelements.moc"
