// Polygon ink segments, their proxies, ink strokes and the ink segment text.

#include <QGraphicsScene>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "board/item/iinkelement.h"
#include "board/item/ipolygoninkelement.h"
#include "board/path/capsulepolygon.h"

namespace {

// Checks ink segments, the proxies that group them and the strokes that own them by calling the
// items directly, without a board or any pointer input. Most stroke tests feed a text of
// semicolon-separated records to setInkPoints, then look at the child segments and at the text
// written back. Where the result on screen matters, the items go into a scene that is drawn into
// an image, and single pixels are read. Proxy lifetime is followed through a counter shared by the
// whole process, so a test must reset it before counting.
const QString kTwoRed = QStringLiteral("10,20,30,40,0,0,5,#ffff0000;30,40,50,60,0,0,5,#ffff0000;");

// A proxy that counts its destructions.
class CountedProxy : public IInkProxy
{
public:
    // Returns a reference so that a test can set the count back to 0 as well as read it.
    static int& destroyed()
    {
        static int n = 0;
        return n;
    }
    ~CountedProxy() override { ++destroyed(); }
};

// The scene drawn 1:1 onto a transparent picture of the given size, without antialiasing.
QImage render(QGraphicsScene& scene, const QSize& size)
{
    // A QImage made from a size has undefined pixels, so without the fill below, spots that no
    // item covers could hold any alpha.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The same rectangle serves as target and source, so scene point (40, 20) lands on pixel (40,
    // 20). Without the arguments the scene's own rectangle would be scaled to fit, and the pixel
    // checks would miss.
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// The file lives in the caller's temporary directory and goes when that object is destroyed, so
// dir must outlive the use of the path. The name is fixed: a second call with the same dir
// overwrites the first picture. One flat colour means that a sample from anywhere in the texture
// gives the same answer.
QString pngFile(const QTemporaryDir& dir, const QColor& colour)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = dir.filePath(QStringLiteral("texture.png"));
    picture.save(path);
    return path;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row, so the two names must stay in step.
class TstInkElements : public QObject
{
    Q_OBJECT
private slots:
    // Segments and proxies.
    void segmentConstructors();
    void colourDecidesTranslucency_data();
    void colourDecidesTranslucency();
    void proxyKeepsEachSegmentOnceAndDiesWithTheLast();
    void shapeIsTheBoundingRectangle();
    void replacePolygonClearsTheFlag();
    void cloneCopiesColourLineAndTexture();
    void textureComesBackAtPainting();

    // Strokes.
    void strokeIdentity();
    void strokeParameters_data();
    void strokeParameters();
    void strokeParameterSetters();
    void segmentText_data();
    void segmentText();
    void readingRunsNoEvents();
    void translucentRecordsDoNotOverlap_data();
    void translucentRecordsDoNotOverlap();
    void cloneKeepsCutPiecesOnlyForKindTwo_data();
    void cloneKeepsCutPiecesOnlyForKindTwo();
    void thicknessRebuildsTheCapsules();
    void textureFromTheReader();
};

void TstInkElements::segmentConstructors()
{
    IPolygonInkElement empty;
    QVERIFY(empty.polygon().isEmpty());
    QCOMPARE(empty.width(), 0.0);
    QVERIFY(!empty.proxy());
    QVERIFY(!empty.color().isValid());
    // Custom item types start at QGraphicsItem::UserType, 65536, so this is the second value of
    // that range; strokes have the next one, 65538.
    QCOMPARE(empty.type(), 65537);

    const QLineF line(10, 20, 50, 20);
    IPolygonInkElement fromLine(line, 8);
    QCOMPARE(fromLine.polygon(), capsulePolygon(line, 8));
    QCOMPARE(fromLine.line(), line);
    QCOMPARE(fromLine.width(), 8.0);
    QVERIFY(!fromLine.proxy());
    QVERIFY(!fromLine.isTransparent());
    QVERIFY(!fromLine.segmentFlag());
    QVERIFY(!fromLine.parentItem());

    // The third argument is the translucency and the fourth the segment flag. With both on, the
    // segment has a proxy from the start and is registered in it; with both off, as above, it has
    // none.
    IPolygonInkElement withFlags(line, 8, true, true);
    QVERIFY(withFlags.isTransparent());
    QVERIFY(withFlags.segmentFlag());
    QVERIFY(withFlags.proxy());
    QCOMPARE(withFlags.proxy()->segments(), QList<IPolygonInkElement*>{&withFlags});

    // A dot: a circle of the width's diameter.
    IPolygonInkElement dot(QLineF(100, 100, 100, 100), 10);
    // The circle is a polygon, so its box is compared within a hundredth and not exactly.
    QVERIFY(qAbs(dot.boundingRect().width() - 10) < 0.01);
    QVERIFY(qAbs(dot.boundingRect().height() - 10) < 0.01);
}

void TstInkElements::colourDecidesTranslucency_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("opaque") << QColor(255, 0, 0, 255) << false;
    // The boundary case: 254 already counts as translucent, so full opacity needs exactly 255.
    QTest::newRow("alpha 254") << QColor(255, 0, 0, 254) << true;
    QTest::newRow("alpha 0") << QColor(0, 0, 255, 0) << true;
}

void TstInkElements::colourDecidesTranslucency()
{
    QFETCH(QColor, colour);
    QFETCH(bool, transparent);
    // Starts with the opposite of the expected translucency, so the test passes only if setColor
    // itself changes it.
    IPolygonInkElement segment(QLineF(0, 0, 10, 0), 4, !transparent, false);
    segment.setColor(colour);
    QCOMPARE(segment.isTransparent(), transparent);
    QCOMPARE(segment.color(), colour);
    QCOMPARE(segment.brush().color(), colour);
    QCOMPARE(segment.brush().style(), Qt::SolidPattern);
    if (transparent)
        QCOMPARE(segment.pen().color(), QColor(Qt::transparent));
    else
        QCOMPARE(segment.pen().style(), Qt::NoPen);
}

void TstInkElements::proxyKeepsEachSegmentOnceAndDiesWithTheLast()
{
    // The counter outlives a single test, so it is cleared before the first proxy is made.
    CountedProxy::destroyed() = 0;
    auto* proxy = new CountedProxy;
    auto* a = new IPolygonInkElement(QLineF(0, 0, 1, 1), 2);
    auto* b = new IPolygonInkElement(QLineF(1, 1, 2, 2), 2);
    a->setProxy(proxy);
    b->setProxy(proxy);
    proxy->addSegment(a);
    // The list was a, b. Adding a again does not enter it twice but moves it to the end, which
    // gives b, a.
    QCOMPARE(proxy->segments(), (QList<IPolygonInkElement*>{b, a}));

    delete a;
    QCOMPARE(CountedProxy::destroyed(), 0);
    QCOMPARE(proxy->segments(), QList<IPolygonInkElement*>{b});
    // Moving to another proxy leaves the old one, which goes with its last segment.
    b->setProxy(new IInkProxy);
    // The counted proxy is gone from here on, so the variable proxy dangles and must not be read
    // again. The plain proxy that replaced it is not counted, and b takes it along when it is
    // deleted.
    QCOMPARE(CountedProxy::destroyed(), 1);
    delete b;

    IInkProxy* own = IInkProxy::create();
    QVERIFY(own->segments().isEmpty());
    QVERIFY(!own->hasTransparentInk());
    IPolygonInkElement c(QLineF(0, 0, 1, 0), 2);
    c.setColor(QColor(0, 0, 0, 100));
    c.setProxy(own);
    QVERIFY(own->hasTransparentInk());
    // Clearing leaves the segments as they are; the segment still leaves (and deletes) it.
    own->clear();
    QVERIFY(own->segments().isEmpty());
    QCOMPARE(c.proxy(), own);
    // Puts c back into the list, so that the list and c's proxy pointer agree again. When c goes
    // out of scope it is then the last segment, and own goes with it; nothing else here deletes
    // own.
    own->addSegment(&c);
}

// A point just beside a diagonal capsule, but inside its bounding rectangle, hits it.
void TstInkElements::shapeIsTheBoundingRectangle()
{
    IPolygonInkElement segment(QLineF(0, 0, 100, 100), 10);
    // The diagonal runs through (0, 0) and (100, 100), so this point is 90 / √2, about 64, away
    // from it, while the capsule reaches only 5 to each side. The bounding rectangle still holds
    // it, and a hit test goes by that rectangle.
    const QPointF corner(95, 5);
    QVERIFY(!segment.polygon().containsPoint(corner, Qt::OddEvenFill));
    QVERIFY(segment.contains(corner));
    QCOMPARE(segment.boundingRect(), segment.polygon().boundingRect());
    QCOMPARE(segment.shape().boundingRect(), segment.boundingRect());
}

void TstInkElements::replacePolygonClearsTheFlag()
{
    // The flag starts on, so the check below fails if replacePolygon leaves it alone.
    IPolygonInkElement segment(QLineF(0, 0, 10, 0), 4, false, true);
    const QPolygonF triangle({{0, 0}, {5, 5}, {0, 5}, {0, 0}});
    segment.replacePolygon(triangle);
    QVERIFY(!segment.segmentFlag());
    QCOMPARE(segment.polygon(), triangle);
    QCOMPARE(segment.boundingRect(), triangle.boundingRect());
}

void TstInkElements::cloneCopiesColourLineAndTexture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString texture = pngFile(dir, Qt::green);

    IPolygonInkElement source(QLineF(5, 5, 40, 5), 6, false, true);
    source.setColor(QColor(0, 0, 255, 90));
    source.setTransform(QTransform::fromTranslate(3, 4));
    source.setZ(12.5);
    // The caller owns what clone returns. The cast is needed because the result comes as a more
    // general type, and it gives null if the copy is not a segment.
    std::unique_ptr<IPolygonInkElement> plain(dynamic_cast<IPolygonInkElement*>(source.clone()));
    QVERIFY(plain);
    QCOMPARE(plain->polygon(), source.polygon());
    QCOMPARE(plain->color(), source.color());
    QCOMPARE(plain->brush().color(), source.color());
    QVERIFY(plain->isTransparent());
    QVERIFY(plain->segmentFlag());
    QCOMPARE(plain->line(), source.line());
    QCOMPARE(plain->width(), 6.0);
    QCOMPARE(plain->transform(), source.transform());
    QCOMPARE(plain->z(), 12.5);
    QVERIFY(plain->proxy());
    // The copy gets a proxy of its own. Sharing the source's would enter the copy in the source's
    // group and tie the proxy's lifetime to both.
    QVERIFY(plain->proxy() != source.proxy());
    QVERIFY(!plain->parentItem());

    // Path and name are set by one call and the picture in the brush by another, so the clone is
    // checked for both parts.
    source.setTexture(texture, QStringLiteral("leaf"));
    source.setTexturePixmap(QPixmap(texture));
    std::unique_ptr<IPolygonInkElement> textured(dynamic_cast<IPolygonInkElement*>(source.clone()));
    QCOMPARE(textured->texturePath(), texture);
    QCOMPARE(textured->textureName(), QStringLiteral("leaf"));
    QVERIFY(!textured->brush().texture().isNull());
    QCOMPARE(textured->brush().texture().toImage().pixelColor(2, 2), QColor(Qt::green));

    // Only segments take a segment's parameters.
    IInkElement stroke;
    source.copyItemParameters(&stroke);
    // The source is 6 wide, so a thickness still at 0 shows that nothing crossed over to the other
    // item type.
    QCOMPARE(stroke.thickness(), 0.0);
}

void TstInkElements::textureComesBackAtPainting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString texture = pngFile(dir, Qt::green);
    QGraphicsScene scene;
    auto* segment = new IPolygonInkElement(QLineF(20, 20, 60, 20), 20);
    // Just the path is given, no picture. The brush has to get its texture from the file while the
    // item is painted.
    segment->setTexture(texture, QString());
    segment->setColor(Qt::red);
    // The scene takes ownership, so the segment is made with new and not deleted here.
    scene.addItem(segment);
    const QImage image = render(scene, QSize(80, 40));
    // The capsule covers y 10 to 30 around the line, so this pixel is well inside it. Red here
    // would mean that the plain colour was painted instead of the texture.
    QCOMPARE(image.pixelColor(40, 20), QColor(Qt::green));
    QVERIFY(!segment->brush().texture().isNull());
}

void TstInkElements::strokeIdentity()
{
    IInkElement stroke;
    QCOMPARE(stroke.type(), 65538);
    // The default name has the form of a lower-case UUID without braces: 36 characters, hex digits
    // and dashes.
    QVERIFY(QRegularExpression("^[0-9a-f-]{36}$").match(stroke.name()).hasMatch());
    QCOMPARE(stroke.data(0).toString(), stroke.name());
    QCOMPARE(stroke.data(3).toBool(), false);
    QVERIFY(stroke.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(stroke.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QVERIFY(!(stroke.flags() & QGraphicsItem::ItemIsMovable));
    QCOMPARE(stroke.inkKind(), 0);
    IInkElement other(2);
    QCOMPARE(other.inkKind(), 2);
    QVERIFY(other.name() != stroke.name());

    stroke.setName(QStringLiteral("ink-1"));
    stroke.setZ(7.5);
    stroke.setLocked(true);
    // Name, z and lock are mirrored into the item's data under keys 0, 1 and 3, so code that holds
    // just a QGraphicsItem can read them. Their setters must keep both in step.
    QCOMPARE(stroke.data(0).toString(), QStringLiteral("ink-1"));
    QCOMPARE(stroke.data(1).toDouble(), 7.5);
    QCOMPARE(stroke.zValue(), 7.5);
    QCOMPARE(stroke.data(3).toBool(), true);
    // The wrapper family's keys stay unused.
    QVERIFY(!stroke.data(24).isValid());
    QVERIFY(!stroke.data(25).isValid());

    stroke.setThicknessValue(4);
    stroke.setInkKind(2);
    QVERIFY(stroke.setInkPoints(kTwoRed, QColor(), QString(), QString()));
    IInkElement target;
    stroke.copyItemParameters(&target);
    QCOMPARE(target.z(), 7.5);
    QVERIFY(target.isLocked());
    // The records are 5 wide, yet the thickness is still the 4 set before: reading the text does
    // not overwrite the stroke's own value.
    QCOMPARE(target.thickness(), 4.0);
    QCOMPARE(target.inkKind(), 2);
    // The name identifies one stroke, so copying parameters must leave the target's name alone.
    QVERIFY(target.name() != stroke.name());
}

void TstInkElements::strokeParameters_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("0 item type") << 0 << QVariant(65538);
    QTest::newRow("1 name") << 1 << QVariant(QStringLiteral("stroke-a"));
    QTest::newRow("2 kind") << 2 << QVariant(2);
    // The colour is given without its alpha, which has its own id, 4. The record's #80ff0000
    // splits into #ff0000 and 128 / 255, as hex 80 is 128.
    QTest::newRow("3 colour") << 3 << QVariant(QStringLiteral("#ff0000"));
    QTest::newRow("4 alpha") << 4 << QVariant(128.0 / 255.0);
    QTest::newRow("5 thickness") << 5 << QVariant(5.0);
    QTest::newRow("6 text") << 6
                            << QVariant(QStringLiteral("10,20,30,40,1,0,5,#80ff0000;"));
    QTest::newRow("7 texture name") << 7 << QVariant(QStringLiteral("chalk"));
    // The file does not exist, but the path is kept and reported all the same, and reading the
    // points still succeeds.
    QTest::newRow("8 texture path") << 8 << QVariant(QStringLiteral("/no/such/chalk.png"));
    QTest::newRow("24 locked") << 24 << QVariant(true);
    QTest::newRow("25 z") << 25 << QVariant(3.25);
    // The position is folded into the matrix as its translation: scale 2 at position (15, 25)
    // gives 2, 0, 0, 2, 15, 25. Ids 27 and 28 give the same position on its own.
    QTest::newRow("26 transform") << 26
                                  << QVariant(QStringLiteral("matrix(2, 0, 0, 2, 15, 25)"));
    QTest::newRow("27 x") << 27 << QVariant(15.0);
    QTest::newRow("28 y") << 28 << QVariant(25.0);
    QTest::newRow("33 source file") << 33 << QVariant(QStringLiteral("a.ink"));
    QTest::newRow("35 tag") << 35 << QVariant(9);
    // An id that is not known yields an invalid QVariant, not a zero or an empty string.
    QTest::newRow("40 unknown") << 40 << QVariant();
}

void TstInkElements::strokeParameters()
{
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    IInkElement stroke(2);
    stroke.setName(QStringLiteral("stroke-a"));
    stroke.setThicknessValue(5);
    // Blue is passed as the colour, but the record carries its own, and that one wins: the
    // expected values for ids 3, 4 and 6 are red.
    QVERIFY(stroke.setInkPoints(QStringLiteral("10,20,30,40,1,0,5,#80ff0000"), QColor(Qt::blue),
                                QStringLiteral("/no/such/chalk.png"), QStringLiteral("chalk")));
    stroke.setLocked(true);
    stroke.setZ(3.25);
    stroke.setPos(15, 25);
    stroke.setTransform(QTransform::fromScale(2, 2));
    stroke.setSourceFile(QStringLiteral("a.ink"));
    stroke.setTag(9);
    const QVariant value = stroke.parameter(id);
    // Doubles get a small tolerance because a value such as 128 / 255 has no exact binary form and
    // may be rounded on its way through the colour.
    if (expected.userType() == QMetaType::Double)
        QVERIFY2(qAbs(value.toDouble() - expected.toDouble()) < 1e-9, qPrintable(value.toString()));
    else
        QCOMPARE(value, expected);
}

void TstInkElements::strokeParameterSetters()
{
    IInkElement stroke;
    QVERIFY(stroke.setInkPoints(kTwoRed, QColor(), QString(), QString()));
    // One call recolours the segments already there; the colour is not just kept for later ink.
    stroke.setParameter(3, QStringLiteral("#0000ff"));
    for (IPolygonInkElement* segment : stroke.segments())
        QCOMPARE(segment->color(), QColor(Qt::blue));

    stroke.setPos(5, 6);
    stroke.setParameter(2, 2);
    stroke.setParameter(5, 9.5);
    QCOMPARE(stroke.inkKind(), 2);
    QCOMPARE(stroke.thickness(), 9.5);
    QCOMPARE(stroke.pos(), QPointF(5, 6));
    // Parameter 5 does not rebuild the segments.
    QCOMPARE(stroke.segments().first()->width(), 5.0);

    stroke.setParameter(27, 40.0);
    QCOMPARE(stroke.pos(), QPointF(40, 6));
    stroke.setParameter(28, 41.0);
    QCOMPARE(stroke.pos(), QPointF(40, 41));

    // Writing the matrix moves the whole placement into the transform and sets the position to (0,
    // 0). Had (40, 41) stayed, it would be added to the 7 and 8 and the stroke would shift.
    stroke.setParameter(26, QStringLiteral("matrix(1, 0, 0, 1, 7, 8)"));
    QCOMPARE(stroke.pos(), QPointF(0, 0));
    QCOMPARE(stroke.transform(), QTransform::fromTranslate(7, 8));
    // A matrix with too few numbers resets the transform to identity; the earlier one is not kept.
    stroke.setParameter(26, QStringLiteral("matrix(2, 0, 0)"));
    QVERIFY(stroke.transform().isIdentity());
    QCOMPARE(stroke.pos(), QPointF(0, 0));

    stroke.setParameter(1, QStringLiteral("named"));
    stroke.setParameter(24, true);
    stroke.setParameter(25, 4.0);
    QCOMPARE(stroke.name(), QStringLiteral("named"));
    QVERIFY(stroke.isLocked());
    QCOMPARE(stroke.z(), 4.0);
    QCOMPARE(stroke.zValue(), 4.0);

    // Read-only ones change nothing.
    const QString text = stroke.inkPointsText();
    // An empty text would remove the segments if this id could be written, so the unchanged text
    // below proves that it is ignored.
    stroke.setParameter(6, QString());
    stroke.setParameter(0, 1);
    QCOMPARE(stroke.inkPointsText(), text);
    QCOMPARE(stroke.type(), 65538);
}

void TstInkElements::segmentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QString>("written");

    // A record has eight fields: start x and y, end x and y, translucency, segment flag, width and
    // colour.
    QTest::newRow("two opaque red") << kTwoRed << true << 2 << kTwoRed;
    QTest::newRow("no closing semicolon")
        << QStringLiteral("1,2,3,4,0,0,5,#ff000000") << true << 1
        << QStringLiteral("1,2,3,4,0,0,5,#ff000000;");
    // An empty text is valid and gives a stroke without segments; it is not a format error.
    QTest::newRow("empty") << QString() << true << 0 << QString();
    QTest::newRow("empty records skipped")
        << QStringLiteral(";;1,2,3,4,0,0,5,#ff000000;;") << true << 1
        << QStringLiteral("1,2,3,4,0,0,5,#ff000000;");
    // One record with a wrong field count rejects the whole text, and the good record before it
    // leaves no segment behind.
    QTest::newRow("seven fields after a good record")
        << QStringLiteral("1,2,3,4,0,0,5,#ff000000;1,2,3,4,0,0,#ff000000;") << false << 0 << QString();
    QTest::newRow("nine fields after a good record")
        << QStringLiteral("1,2,3,4,0,0,5,#ff000000;1,2,3,4,0,0,5,5,#ff000000;") << false << 0
        << QString();
    // The second record's translucency is given as 0 but written as 1, since its alpha is hex 40.
    // Its segment flag, the sixth field, is kept as given.
    QTest::newRow("colours with alpha")
        << QStringLiteral("0,0,10,0,1,0,4,#800000ff;50,50,60,50,0,1,4,#4000ff00;") << true << 2
        << QStringLiteral("0,0,10,0,1,0,4,#800000ff;50,50,60,50,1,1,4,#4000ff00;");
    QTest::newRow("translucency follows the colour, not the flag")
        << QStringLiteral("0,0,10,0,0,0,4,#800000ff;50,50,60,50,1,0,4,#ff00ff00;") << true << 2
        << QStringLiteral("0,0,10,0,1,0,4,#800000ff;50,50,60,50,0,0,4,#ff00ff00;");
    // Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06 and some
    // precision is lost on the first write.
    QTest::newRow("six significant digits")
        << QStringLiteral("1.23456789,-0.5,1234567,0.000012345,0,0,2.5,#ff102030") << true << 1
        << QStringLiteral("1.23457,-0.5,1.23457e+06,1.2345e-05,0,0,2.5,#ff102030;");
    // A field that is not a number counts as 0 and does not reject the record. A colour without
    // alpha is opaque and is written with a leading ff.
    QTest::newRow("six-digit colour and bad numbers")
        << QStringLiteral("x,2,3,4,0,0,5,#00ff00") << true << 1
        << QStringLiteral("0,2,3,4,0,0,5,#ff00ff00;");
}

void TstInkElements::segmentText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, segments);
    QFETCH(QString, written);

    IInkElement stroke;
    // The message must be announced before the call that prints it. Qt Test fails a test whose
    // announced message never comes, so this is limited to the rows that are refused.
    if (!ok)
        QTest::ignoreMessage(QtDebugMsg, "Create InkElement data format error!");
    QCOMPARE(stroke.setInkPoints(text, QColor(Qt::blue), QString(), QString()), ok);
    // Children and segments are counted separately, so a refused text cannot leave a stray child
    // item unnoticed.
    QCOMPARE(stroke.childItems().size(), segments);
    QCOMPARE(stroke.segments().size(), segments);
    for (IPolygonInkElement* segment : stroke.segments()) {
        QCOMPARE(segment->ownerElement(), &stroke);
        QVERIFY(segment->proxy());
    }
    QCOMPARE(stroke.inkPointsText(), written);
    QCOMPARE(stroke.parameter(6).toString(), written);

    // What is written reads back the same.
    IInkElement copy;
    // Reads the written text and not the row's input: rounding happens on the first write, and
    // from then on the text must stay stable.
    QVERIFY(copy.setInkPoints(stroke.inkPointsText(), QColor(), QString(), QString()));
    QCOMPARE(copy.inkPointsText(), written);
    const QList<IPolygonInkElement*> a = stroke.segments();
    const QList<IPolygonInkElement*> b = copy.segments();
    QCOMPARE(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(b.at(i)->color(), a.at(i)->color());
        QCOMPARE(b.at(i)->width(), a.at(i)->width());
    }
}

// The reader must not let the event loop run: input, timers and deferred deletes could destroy
// the stroke while it is half filled.
void TstInkElements::readingRunsNoEvents()
{
    bool ran = false;
    QObject context;
    // A queued call waits in this thread's event queue, so it can run only when something
    // processes events.
    QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
    QString text;
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("%1,0,%2,0,0,0,4,#ff000000;").arg(i * 10).arg(i * 10 + 10);
    IInkElement stroke;
    QVERIFY(stroke.setInkPoints(text, QColor(), QString(), QString()));
    QCOMPARE(stroke.segments().size(), 50);
    QVERIFY(!ran);
    // Now the event loop does turn and the call must arrive. Without this, the check above would
    // also pass if the call had never been queued.
    QTRY_VERIFY(ran);
}

void TstInkElements::translucentRecordsDoNotOverlap_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("subtracted");
    QTest::newRow("translucent") << QStringLiteral("#80ff0000") << 128 << true;
    QTest::newRow("opaque") << QStringLiteral("#ffff0000") << 255 << false;
}

// Two records that meet at (130, 100), 20 wide: the translucent second one gives up what the
// first covers, so the overlap shows one even alpha; opaque ones are left overlapping.
void TstInkElements::translucentRecordsDoNotOverlap()
{
    QFETCH(QString, colour);
    QFETCH(int, alpha);
    QFETCH(bool, subtracted);
    auto* stroke = new IInkElement;
    QVERIFY(stroke->setInkPoints(QStringLiteral("100,100,130,100,0,0,20,%1;130,100,160,100,0,0,20,%1;")
                                     .arg(colour),
                                 QColor(), QString(), QString()));
    const QList<IPolygonInkElement*> segments = stroke->segments();
    QCOMPARE(segments.size(), 2);
    // The first capsule ends at x 130 + 10 = 140 and the second begins at 130 - 10 = 120, so both
    // would cover x 135.
    const QPointF overlap(135, 100);
    QVERIFY(segments.at(0)->polygon().containsPoint(overlap, Qt::OddEvenFill));
    QCOMPARE(segments.at(1)->polygon().containsPoint(overlap, Qt::OddEvenFill), !subtracted);
    QCOMPARE(samePolygon(segments.at(1)->polygon(), capsulePolygon(QLineF(130, 100, 160, 100), 20)),
             !subtracted);

    QGraphicsScene scene;
    scene.addItem(stroke);
    const QImage image = render(scene, QSize(200, 200));
    // The samples run from the first record's round start, across the overlap at 125 and 135, to
    // the second's round end. Ink painted twice at alpha 128 would show about 192 there, far
    // outside the tolerance of 1.
    for (int x : {95, 105, 125, 135, 145, 155, 165}) {
        const int a = image.pixelColor(x, 100).alpha();
        QVERIFY2(qAbs(a - alpha) <= 1, qPrintable(QStringLiteral("x %1 alpha %2").arg(x).arg(a)));
    }
}

void TstInkElements::cloneKeepsCutPiecesOnlyForKindTwo_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("kind 0") << 0;
    QTest::newRow("kind 2") << 2;
}

void TstInkElements::cloneKeepsCutPiecesOnlyForKindTwo()
{
    QFETCH(int, kind);
    IInkElement stroke(kind);
    stroke.setThicknessValue(5);
    QVERIFY(stroke.setInkPoints(kTwoRed, QColor(), QString(), QString()));
    // A piece needs several links: the parent item, the owner element, membership in the group and
    // the entry in the list of cut pieces.
    auto* piece = new IPolygonInkElement(QPolygonF({{0, 0}, {4, 0}, {4, 4}, {0, 0}}), &stroke);
    piece->setColor(Qt::green);
    piece->setOwnerElement(&stroke);
    stroke.addToGroup(piece);
    stroke.addCutPiece(piece);
    stroke.addCutPiece(piece);
    // Adding the same piece twice enters it once.
    QCOMPARE(stroke.cutPieces().size(), 1);
    // Cut pieces are not in the text.
    QCOMPARE(stroke.inkPointsText(), kTwoRed);
    stroke.setPos(3, 4);

    std::unique_ptr<IInkElement> copy(dynamic_cast<IInkElement*>(stroke.clone()));
    QVERIFY(copy);
    QCOMPARE(copy->inkKind(), kind);
    QCOMPARE(copy->thickness(), 5.0);
    QCOMPARE(copy->pos(), QPointF(3, 4));
    QVERIFY(copy->name() != stroke.name());
    QCOMPARE(copy->inkPointsText(), kTwoRed);
    // The text gives two segments. Kind 2 also copies the cut piece, which makes three; kind 0
    // drops it.
    QCOMPARE(copy->segments().size(), kind == 2 ? 3 : 2);
    QCOMPARE(copy->cutPieces().size(), kind == 2 ? 1 : 0);
    for (IPolygonInkElement* segment : copy->segments())
        QCOMPARE(segment->ownerElement(), copy.get());
    // Without the piece, the copy's bounds are just those of the two text segments. Both sides
    // include the position (3, 4), so it must have been copied too.
    QCOMPARE(copy->sceneBoundingRect(), kind == 2 ? stroke.sceneBoundingRect()
                                                   : stroke.segments().at(0)->sceneBoundingRect().united(
                                                       stroke.segments().at(1)->sceneBoundingRect()));

    // A piece that leaves the stroke leaves its cut pieces; a destroyed one too.
    stroke.removeFromGroup(piece);
    QVERIFY(stroke.cutPieces().isEmpty());
    QVERIFY(!piece->ownerElement());
    // The piece has left the stroke and belongs to the test, which has to delete it.
    delete piece;
    if (kind == 2) {
        IPolygonInkElement* copiedPiece = copy->segments().last();
        QCOMPARE(copy->cutPieces(), QList<QGraphicsItem*>{copiedPiece});
        // Deleted while still inside the copy, without removeFromGroup first. The list must drop
        // the pointer by itself or it would dangle.
        delete copiedPiece;
        QVERIFY(copy->cutPieces().isEmpty());
    }
}

void TstInkElements::thicknessRebuildsTheCapsules()
{
    IInkElement stroke;
    QVERIFY(stroke.setInkPoints(QStringLiteral("10,20,30,40,0,1,5,#ffff0000;30,40,50,60,0,1,5,#ffff0000;"),
                                QColor(), QString(), QString()));
    auto* piece = new IPolygonInkElement(QPolygonF({{0, 0}, {4, 0}, {4, 4}, {0, 0}}), &stroke);
    piece->setOwnerElement(&stroke);
    stroke.addCutPiece(piece);
    // A rotation with a shift, so that a rebuild which loses the transform or applies it twice
    // cannot go unnoticed.
    const QTransform turned = QTransform().rotate(30).translate(5, 5);
    stroke.setTransform(turned);

    // Unlike parameter 5, which stores the value alone, this replaces the capsules with new
    // outlines around the same centre lines.
    stroke.setThickness(12);
    QCOMPARE(stroke.thickness(), 12.0);
    QCOMPARE(stroke.transform(), turned);
    QCOMPARE(stroke.cutPieces(), QList<QGraphicsItem*>{piece});
    const QList<IPolygonInkElement*> segments = stroke.segments();
    QCOMPARE(segments.size(), 3);
    // Stops after the two text segments; the third is the cut piece, which must merely survive.
    for (int i = 0; i < 2; ++i) {
        IPolygonInkElement* segment = segments.at(i);
        QCOMPARE(segment->width(), 12.0);
        QVERIFY(!segment->segmentFlag());
        QCOMPARE(segment->polygon(), capsulePolygon(segment->line(), 12));
        QCOMPARE(segment->ownerElement(), &stroke);
        // The turn stays on the stroke alone. If the segments carried it as well, it would take
        // effect twice.
        QVERIFY(segment->transform().isIdentity());
    }
    // The end points are unchanged, the width goes from 5 to 12 and the segment flag from 1 to 0.
    QCOMPARE(stroke.inkPointsText(),
             QStringLiteral("10,20,30,40,0,0,12,#ffff0000;30,40,50,60,0,0,12,#ffff0000;"));
}

void TstInkElements::textureFromTheReader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString texture = pngFile(dir, Qt::green);
    IInkElement stroke;
    QVERIFY(stroke.setInkPoints(kTwoRed, QColor(), texture, QStringLiteral("grass")));
    QCOMPARE(stroke.segmentTexturePath(), texture);
    QCOMPARE(stroke.segmentTextureName(), QStringLiteral("grass"));
    // The picture is in the brush right after reading, before anything is painted.
    QVERIFY(!stroke.segments().first()->brush().texture().isNull());
    QCOMPARE(stroke.segmentColor(), QColor(Qt::red));
    IInkElement target;
    stroke.copyItemParameters(&target);
    // The target was given no ink text, yet it has the path: the stroke keeps one of its own
    // beside those of its segments.
    QCOMPARE(target.texturePath(), texture);
}

// Supplies main with the application object that pixmaps and graphics items need. The class is
// defined in a source file, so its moc output has to be included below it.
QTEST_MAIN(TstInkElements)
#include "tst_inkelements.moc"
