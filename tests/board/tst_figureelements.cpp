// The outline figures: the common base (pen, fill, gradient, identity, properties, copy and
// clone), the line and the wave, the plane figures and the solids, checked by geometry, bounding
// rectangles, rendered pixels and the recorded drawing commands.

#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>

#include "board/item/figureoutlines.h"
#include "board/item/ifigureelement.h"
#include "board/item/ilinefigureelement.h"
#include "board/item/iwavelinefigureelement.h"
#include "board/item/planefigures.h"
#include "board/item/solidfigures.h"
#include "paintrecorder.h"
#include "testelements.h"

namespace {

// Names here and in kAllKinds must match the strings makeFigure tests, because a name it does not
// know gives a null pointer. fillColour_data also uses this list to choose its expected values: a
// kind listed here must read back transparent white after a fill colour is set, any other kind the
// colour itself.
const QStringList kSolids = {"cube", "cone", "cylinder", "dihedral", "hemisphere", "pyramid", "ball"};
// Supplies the rows for the narrower pen, fill colour and clone tests, so a kind added here runs
// through those three at once. It needs a branch in makeFigure first.
const QStringList kAllKinds = {"line", "wave", "triangle", "parallelogram", "star", "rectangle",
                               "pentagon", "hexagon", "circle", "ellipse", "cube", "cone",
                               "cylinder", "dihedral", "hemisphere", "pyramid", "ball"};

// A figure of the given kind drawn over r (item coordinates for the lines, position plus size for
// the others).
IFigureElement* makeFigure(const QString& kind, const QRectF& r)
{
    // A generic lambda, so setRect is called on the concrete class and the pointer turns into
    // IFigureElement* only on return. It holds r by reference, which is fine as it never outlives
    // this call.
    auto box = [&r](auto* f) {
        f->setRect(r);
        return f;
    };
    if (kind == "line") {
        auto* f = new ILineFigureElement;
        f->setLine(r.topLeft(), r.bottomRight());
        return f;
    }
    if (kind == "wave") {
        auto* f = new IWaveLineFigureElement;
        f->setLine(r.topLeft(), r.bottomRight());
        return f;
    }
    // Regular polygons are drawn as a drag from an anchor to a point and take the shorter side of
    // r: the 60 x 40 box of the clone test gives a polygon fitted to a 40 x 40 square, not to the
    // whole box.
    if (kind == "pentagon" || kind == "hexagon") {
        auto* f = new IVerticsPolygonFigureElement(kind == "pentagon" ? 5 : 6);
        f->setAnchorPoint(r.topLeft());
        f->updateToPoint(r.bottomRight());
        return f;
    }
    if (kind == "triangle") return box(new IIsoscelesTriangleFigureElement);
    if (kind == "parallelogram") return box(new IParallelQuadrilateralFigureElement);
    if (kind == "star") return box(new IStarFigureElement);
    if (kind == "rectangle") return box(new IRectangleFigureElement);
    if (kind == "circle") return box(new ICircleFigureElement);
    if (kind == "ellipse") return box(new IEllipseFigureElement);
    if (kind == "cube") return box(new ICubeFigureElement);
    if (kind == "cone") return box(new IConeFigureElement);
    if (kind == "cylinder") return box(new ICylinderFigureElement);
    if (kind == "dihedral") return box(new IDihedralFigureElement);
    if (kind == "hemisphere") return box(new IHemisphereFigureElement);
    if (kind == "pyramid") return box(new ITriangularPyramidFigureElement);
    if (kind == "ball") return box(new IBallFigureElement);
    // Callers use the result without a null check, so an unknown kind would crash the test rather
    // than fail it. The caller owns whatever is returned.
    return nullptr;
}

// The scene area source drawn on a white picture of the same size.
QImage renderScene(QGraphicsItem* item, const QRectF& source)
{
    // A scene of its own for each picture, so nothing else can show in it. The item must not be in
    // another scene that the caller still relies on, since adding it here moves it.
    QGraphicsScene scene;
    scene.addItem(item);
    // The picture has the size of source and is drawn at scale 1, so scene point p lands on pixel
    // p - source.topLeft(). With source at (-10, -10), the point (30, 0) is pixel (40, 10), which
    // is why the tests write 10 + 30.
    QImage image(source.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
    painter.end();
    // A scene deletes the items it still holds when it is destroyed. Callers pass stack objects or
    // items held by a unique_ptr, so the item has to leave before this function returns.
    scene.removeItem(item);
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    // The range check comes first, so a pixel outside the picture counts as blank and pixel() is
    // never asked for it. The limit lets colours count as well as black: pure red has a qGray of
    // 255 * 11 / 32 = 87, while white is 255.
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 160;
}

int inkCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isInk(image, x, y) ? 1 : 0;
    return n;
}

// How many of the columns x0..x1 have ink within rows y - 3..y + 3.
int inkedColumns(const QImage& image, int x0, int x1, int y)
{
    // Counts columns, not pixels: a column adds one however many of its seven rows have ink. A
    // solid line therefore gives x1 - x0 + 1, and the gaps of a dashed line lower the count.
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        bool any = false;
        for (int dy = -3; dy <= 3 && !any; ++dy)
            any = isInk(image, x, y + dy);
        n += any ? 1 : 0;
    }
    return n;
}

// The drawing commands of one paint of the item, in item coordinates.
QVector<PaintCall> recordPaint(QGraphicsItem* item)
{
    // Calls the item's own paint() without a scene, so its position, transform and child items
    // play no part. Arrow heads, which are child items of a line, are not recorded here.
    PaintRecorder device;
    QPainter painter(&device);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    // Painting is finished before the calls are read, and they are returned by value because the
    // device dies with this function.
    painter.end();
    return device.calls();
}

QVector<QLineF> linesOfStyle(const QVector<PaintCall>& calls, Qt::PenStyle style)
{
    // Joins the lines of all matching commands into one list in drawing order. The size is thus
    // the number of lines, whether they were drawn by one command or by several.
    QVector<QLineF> lines;
    for (const PaintCall& c : calls)
        if (c.kind == PaintCall::Lines && c.pen.style() == style)
            lines += c.lines;
    return lines;
}

QVector<QPainterPath> pathsOfStyle(const QVector<PaintCall>& calls, Qt::PenStyle style)
{
    // Keeps one entry for each path command, so here the size is the number of paths drawn with
    // that pen style.
    QVector<QPainterPath> paths;
    for (const PaintCall& c : calls)
        if (c.kind == PaintCall::Path && c.pen.style() == style)
            paths += c.path;
    return paths;
}

QPointF pathEnd(const QPainterPath& path)
{
    // The path must not be empty, or the index would be -1. For a curve the last element is its
    // end point, as the control points are stored before it.
    return path.elementAt(path.elementCount() - 1);
}

bool near(const QPointF& a, const QPointF& b, qreal tolerance = 1e-6)
{
    // Measures the straight distance between the points, so the tolerance is a radius and not a
    // limit for x and y separately.
    return QLineF(a, b).length() <= tolerance;
}

bool finite(const QRectF& r)
{
    // Catches both infinities and NaN. A NaN would slip through many ordinary comparisons, since
    // it compares false with everything.
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
        && std::isfinite(r.height());
}

// The periods of a wave: subpaths that draw at least one curve.
int drawnSubpaths(const QPainterPath& path)
{
    // A move counts only if the element right after it draws something. Move, curve, move, curve,
    // move gives 2: the last move starts nothing, and of two moves in a row only the second can
    // count.
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).type == QPainterPath::MoveToElement && i + 1 < path.elementCount()
            && path.elementAt(i + 1).type != QPainterPath::MoveToElement)
            ++n;
    }
    return n;
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds, or once if it has none. The class
// has no fields and no init or cleanup slots, so the tests share no state and can be run alone or
// in any order.
class TstFigureElements : public QObject
{
    Q_OBJECT
private slots:
    // Base.
    void penWidth_data();
    void penWidth();
    void fillColour_data();
    void fillColour();
    void solidFillBrush();
    void gradient_data();
    void gradient();
    void defaultStyleAndOpacity();
    void penAdjustedRect_data();
    void penAdjustedRect();
    void narrowerPenLeavesNoTraceInTheScene_data();
    void narrowerPenLeavesNoTraceInTheScene();
    void identityInItemData();
    void parameterTable();
    void clone_data();
    void clone();
    void copyOnlyOntoFigures();
    // Lines and waves.
    void snapping_data();
    void snapping();
    void arrowHeads();
    void arrowKindChangeAndCopy();
    void wavePeriods_data();
    void wavePeriods();
    void waveSmallUnit_data();
    void waveSmallUnit();
    void waveFromOrigin();
    void waveHandlesAndCopy();
    // Plane figures.
    void triangleAndParallelogram();
    void star();
    void starWithoutExtent();
    void hexagon_data();
    void hexagon();
    void polygonCopyKeepsVertexCount();
    void circleFlips();
    void ellipseNegativeRadii();
    void rectangleWholePixels();
    // Solids.
    void cubeHiddenEdges();
    void pyramidDraggedUpLeft();
    void baseEllipses_data();
    void baseEllipses();
    void halfEllipsesSplitLevel_data();
    void halfEllipsesSplitLevel();
    void coneAuxiliaryLinesAndBall();
    void zeroWidthStillPaints_data();
    void zeroWidthStillPaints();
};

// ---------------------------------------------------------------------------------------------
// Base

void TstFigureElements::penWidth_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("stored");
    QTest::newRow("1") << 1.0 << 2.0;
    QTest::newRow("0") << 0.0 << 2.0;
    QTest::newRow("-3") << -3.0 << 2.0;
    QTest::newRow("1.5") << 1.5 << 1.5;
    QTest::newRow("7") << 7.0 << 7.0;
}

// The setter and the parameter table must apply the same minimum. A width of 1 or less is stored
// as 2, while 1.5 is kept, so the change lies just above 1 and not at 2.
void TstFigureElements::penWidth()
{
    QFETCH(qreal, width);
    QFETCH(qreal, stored);
    // Each route gets a fresh figure, so the second cannot pass on a width left behind by the
    // first.
    IRectangleFigureElement direct;
    direct.setPenWidth(width);
    QCOMPARE(direct.pen().widthF(), stored);
    IRectangleFigureElement byParameter;
    byParameter.setParameter(ParamFigurePenWidth, width);
    QCOMPARE(byParameter.parameter(ParamFigurePenWidth).toDouble(), stored);
}

void TstFigureElements::narrowerPenLeavesNoTraceInTheScene_data()
{
    QTest::addColumn<QString>("kind");
    // A triangle head at either end of a line.
    QTest::addColumn<bool>("heads");
    // How the pen becomes narrower: "width" (setPenWidth), "parameter", "default style".
    QTest::addColumn<QString>("how");
    // Each kind is tried through setPenWidth alone. The other two routes and the arrow heads are
    // tried on the line, the only class here the test gives heads to.
    for (const QString& kind : kAllKinds)
        QTest::newRow(qPrintable(kind)) << kind << false << "width";
    QTest::newRow("line with heads") << "line" << true << "width";
    QTest::newRow("line with heads, by parameter") << "line" << true << "parameter";
    QTest::newRow("line with heads, default style") << "line" << true << "default style";
}

// A figure on a scene whose pen gets narrower: its bounds change only as the scene is told (not
// later, when it paints), so that the scene's index keeps no cell that points at it once it is
// taken off and deleted.
void TstFigureElements::narrowerPenLeavesNoTraceInTheScene()
{
    QFETCH(QString, kind);
    QFETCH(bool, heads);
    QFETCH(QString, how);
    // The scene rectangle is fixed and has the size of the image, so render() without rectangles
    // draws at scale 1, and the wide pen cannot make the scene grow.
    QGraphicsScene scene(0, 0, 800, 600);
    QImage image(800, 600, QImage::Format_ARGB32);
    const auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter);
    };
    // Across the middle of the scene, where its index splits.
    IFigureElement* figure = makeFigure(kind, QRectF(330, 240, 60, 40));
    // The wide pen is set before the figure joins the scene, so the scene first knows it by its
    // large bounds. A pen of 40 reaches 20 beyond the outline, enough for the later change to 2 to
    // be plain.
    figure->setPenWidth(40);
    if (heads) {
        // The cast is unchecked and holds only because the rows with heads set are of kind "line".
        auto* line = static_cast<ILineFigureElement*>(figure);
        line->setStartArrow(ILineFigureElement::TriangleArrow);
        line->setEndArrow(ILineFigureElement::TriangleArrow);
    }
    scene.addItem(figure);
    // Painting and then querying while the pen is still wide makes the scene file the figure under
    // its wide bounds. Without this step there would be no old entry for the change to leave
    // behind.
    paint();
    QVERIFY(scene.items(scene.sceneRect()).contains(figure));
    const QRectF wide = figure->sceneBoundingRect();

    if (how == "width")
        figure->setPenWidth(2);
    else if (how == "parameter")
        figure->setParameter(ParamFigurePenWidth, 2);
    else
        figure->applyDefaultStyle();
    QCOMPARE(figure->pen().widthF(), 2.0);
    // Taken before the next paint, so that the comparison after it shows whether painting itself
    // moved the bounds.
    const QRectF narrow = figure->sceneBoundingRect();
    QVERIFY(scene.items(scene.sceneRect()).contains(figure));
    paint();
    QCOMPARE(figure->sceneBoundingRect(), narrow);
    // The new bounds must lie within the old ones and differ from them. If they stayed the same,
    // the checks after the deletion would prove nothing about a change of bounds.
    QVERIFY2(wide.contains(narrow) && wide != narrow, qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                  .arg(narrow.width()).arg(narrow.height())
                                                                  .arg(narrow.x()).arg(narrow.y())));

    // Removing the figure first lets the scene take it out while the object is still whole, and
    // hands ownership back to the test, which then deletes it.
    scene.removeItem(figure);
    delete figure;
    QVERIFY(scene.items(scene.sceneRect()).isEmpty());
    // Walks 40 x 30 = 1200 points so that lookups reach cells across the whole scene, including
    // those only the wide bounds touched. A pointer left in one of them would be met here or in
    // the last paint.
    for (int x = 0; x < 800; x += 20)
        for (int y = 0; y < 600; y += 20)
            QVERIFY(!scene.itemAt(QPointF(x, y), QTransform()));
    paint();
}

void TstFigureElements::fillColour_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("alpha");
    for (const QString& kind : kAllKinds) {
        const bool solid = kSolids.contains(kind);
        QTest::newRow(qPrintable(kind)) << kind << (solid ? "#ffffff" : "#ff0000") << (solid ? 0.0 : 1.0);
    }
}

// Setting red switches every kind to solid fill mode, the solids too, though these keep
// transparent white as their colour. The brush takes the colour but not a pattern: whether
// anything is filled is decided by the fill mode when the painter is prepared.
void TstFigureElements::fillColour()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(qreal, alpha);
    std::unique_ptr<IFigureElement> f(makeFigure(kind, QRectF(0, 0, 40, 30)));
    f->setFillColor(Qt::red);
    QCOMPARE(f->fillMode(), int(IFigureElement::SolidFill));
    QCOMPARE(f->parameter(ParamFigureFillColor).toString(), name);
    QCOMPARE(f->parameter(ParamFigureFillAlpha).toDouble(), alpha);
    QCOMPARE(f->brush().color(), f->fillColor());
    // The brush style is left as it was.
    QCOMPARE(f->brush().style(), Qt::NoBrush);
}

// Works on the state preparePainter leaves in a painter; nothing is drawn. The yellow brush set
// beforehand is a marker that tells "switched to no brush" from "not touched".
void TstFigureElements::solidFillBrush()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    IRectangleFigureElement f;
    f.setPenColor(Qt::blue);
    // A fill with alpha 0 turns the brush off altogether, in place of a solid brush that paints
    // nothing. An alpha of only 10, used further down, already gives a solid brush.
    f.setFillColor(QColor(0, 255, 0, 0));
    painter.setBrush(Qt::yellow);
    f.preparePainter(&painter);
    QCOMPARE(painter.brush().style(), Qt::NoBrush);
    QCOMPARE(painter.pen().color(), QColor(Qt::blue));

    f.setFillColor(QColor(0, 255, 0, 10));
    f.preparePainter(&painter);
    QCOMPARE(painter.brush().style(), Qt::SolidPattern);
    QCOMPARE(painter.brush().color(), QColor(0, 255, 0, 10));

    // No fill of its own: the painter's brush stays.
    IRectangleFigureElement plain;
    painter.setBrush(Qt::yellow);
    plain.preparePainter(&painter);
    QCOMPARE(painter.brush().color(), QColor(Qt::yellow));
}

void TstFigureElements::gradient_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    // Rectangle 101 x 51: the bounding rectangle is (0, 0, 101, 51) for a pen of width 1.
    QTest::newRow("horizontal") << int(Qt::HorPattern) << QPointF(0, 25) << QPointF(101, 25);
    // The middle is taken in whole numbers while the far edges are not reduced: for 101 x 51 the
    // axes run through 50 and 25, not 50.5 and 25.5, and end at 101 and 51.
    QTest::newRow("vertical") << int(Qt::VerPattern) << QPointF(50, 0) << QPointF(50, 51);
    QTest::newRow("backward diagonal") << int(Qt::BDiagPattern) << QPointF(101, 0) << QPointF(0, 51);
    QTest::newRow("forward diagonal") << int(Qt::FDiagPattern) << QPointF(0, 0) << QPointF(101, 51);
    // Two null points mark the row in which no gradient is set and the painter's brush must stay
    // as it was.
    QTest::newRow("cross pattern: unchanged") << int(Qt::CrossPattern) << QPointF() << QPointF();
}

void TstFigureElements::gradient()
{
    QFETCH(int, direction);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    IRectangleFigureElement f;
    // Set through setPen because setPenWidth(1) would store 2. That would widen the bounding
    // rectangle by 1 on each side and shift the gradient's points with it.
    f.setPen(QPen(Qt::black, 1));
    f.setRect(QRectF(0, 0, 101, 51));
    f.setGradient(Qt::red, Qt::blue, direction);
    QCOMPARE(f.fillMode(), int(IFigureElement::GradientFill));

    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setBrush(Qt::yellow);
    f.preparePainter(&painter);
    // Both points have to be tested: the forward diagonal also starts at (0, 0), and only its end
    // at (101, 51) tells it from the unchanged row.
    if (start.isNull() && end.isNull()) {
        QCOMPARE(painter.brush().color(), QColor(Qt::yellow));
        return;
    }
    // gradient() returns null for a plain brush, which the next check catches. The cast is made
    // before the type is known, so the type is compared before any method of QLinearGradient is
    // called.
    const auto* g = static_cast<const QLinearGradient*>(painter.brush().gradient());
    QVERIFY(g);
    QCOMPARE(g->type(), QGradient::LinearGradient);
    QCOMPARE(g->start(), start);
    QCOMPARE(g->finalStop(), end);
    QCOMPARE(g->stops().first().second, QColor(Qt::red));
    QCOMPARE(g->stops().last().second, QColor(Qt::blue));
}

void TstFigureElements::defaultStyleAndOpacity()
{
    IEllipseFigureElement f;
    f.applyDefaultStyle();
    QCOMPARE(f.pen().color(), QColor(Qt::black));
    QCOMPARE(f.pen().widthF(), 2.0);
    QCOMPARE(f.pen().capStyle(), Qt::RoundCap);
    QCOMPARE(f.pen().joinStyle(), Qt::RoundJoin);
    QCOMPARE(f.brush().color(), QColor(Qt::transparent));

    f.setPenColor(QColor(10, 20, 30));
    QBrush b = f.brush();
    b.setColor(QColor(40, 50, 60));
    f.setBrush(b);
    // Opacity goes into the alpha of the pen and the brush colour and leaves red, green and blue
    // alone. The 0.01 of slack allows for rounding to whole alpha steps, such as 128 / 255 =
    // 0.502.
    f.setOpacity(0.5);
    // rgb() reports every colour as opaque, so this compares the colours without their alpha.
    QCOMPARE(f.pen().color().rgb(), QColor(10, 20, 30).rgb());
    QVERIFY(qAbs(f.pen().color().alphaF() - 0.5) < 0.01);
    QVERIFY(qAbs(f.brush().color().alphaF() - 0.5) < 0.01);
    QCOMPARE(f.parameter(ParamFigurePenAlpha).toDouble(), f.pen().color().alphaF());
}

void TstFigureElements::penAdjustedRect_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRectF>("adjusted");
    QTest::newRow("1") << 1 << QRectF(0, 0, 10, 10);
    QTest::newRow("2") << 2 << QRectF(-1, -1, 12, 12);
    // The margin is half the width in whole numbers: 1 gives 0, 2 gives 1 and 3 gives 1 again. A
    // side of 10 therefore becomes 12 for both 2 and 3.
    QTest::newRow("3") << 3 << QRectF(-1, -1, 12, 12);
}

void TstFigureElements::penAdjustedRect()
{
    QFETCH(int, width);
    QFETCH(QRectF, adjusted);
    ICubeFigureElement f;
    f.setPen(QPen(Qt::black, width));
    QCOMPARE(f.penAdjustedRect(QRectF(0, 0, 10, 10)), adjusted);
    // The corner (5, 5) becomes the item's position and does not show in boundingRect(), which is
    // in item coordinates. The result is the same as for a rectangle at the origin.
    f.setRect(QRectF(5, 5, 10, 10));
    QCOMPARE(f.boundingRect(), adjusted);
}

void TstFigureElements::identityInItemData()
{
    IStarFigureElement f;
    // 65540 is QGraphicsItem::UserType, 65536, plus 4, which keeps it clear of Qt's own item
    // types. The same number must come out through the parameter table.
    QCOMPARE(f.type(), 65540);
    QCOMPARE(f.parameter(ParamItemType).toInt(), 65540);
    QCOMPARE(f.figureType(), int(FigureType::Star));
    // The setters mirror their values into the item's data slots: the name under 0, z under 1 and
    // the lock under 3. Code that holds a bare QGraphicsItem can read them there, so these keys
    // must not move. setZ also sets the real stacking value.
    f.setName("star one");
    f.setZ(3.5);
    f.setLocked(true);
    QCOMPARE(f.data(0).toString(), QString("star one"));
    QCOMPARE(f.data(1).toDouble(), 3.5);
    QCOMPARE(f.data(3).toBool(), true);
    QCOMPARE(f.zValue(), 3.5);
    QCOMPARE(f.name(), QString("star one"));
    // Through the element interface as well.
    IElement* e = &f;
    QCOMPARE(e->name(), QString("star one"));
    QCOMPARE(e->z(), 3.5);
    QVERIFY(e->isLocked());
    // Both sides are IElement pointers, so this shows that the way back from the bare item reaches
    // the very same element.
    QCOMPARE(IElement::fromItem(&f), e);
}

// One figure is carried through the whole table, so each block starts from the values the one
// before it left. Moving a block can change what a later one expects, such as the position (40,
// 7.5) checked again after the transform is set.
void TstFigureElements::parameterTable()
{
    IRectangleFigureElement f;
    f.setRect(QRectF(10, 20, 30, 40));
    f.setPenWidth(3);
    f.setPenColor(QColor(255, 0, 0, 128));
    f.setFillColor(QColor(0, 0, 255, 51));

    f.setParameter(ParamName, "box");
    QCOMPARE(f.pos(), QPointF(10, 20));
    QCOMPARE(f.parameter(ParamName).toString(), QString("box"));
    // X and Y are separate parameters, and setting one must keep the other: (10, 20) becomes (40,
    // 20) and then (40, 7.5).
    f.setParameter(ParamPosX, 40.0);
    QCOMPARE(f.pos(), QPointF(40, 20));
    f.setParameter(ParamPosY, 7.5);
    QCOMPARE(f.pos(), QPointF(40, 7.5));
    QCOMPARE(f.parameter(ParamPosX).toDouble(), 40.0);

    QCOMPARE(f.parameter(ParamFigurePlaceholder).toInt(), 0);
    QCOMPARE(f.parameter(ParamFigurePenColor).toString(), QString("#ff0000"));
    // Alpha is reported as a fraction of 255: 128 reads as about 0.502, and the fill's 51 as 0.2.
    QVERIFY(qAbs(f.parameter(ParamFigurePenAlpha).toDouble() - 128 / 255.0) < 1e-9);
    QCOMPARE(f.parameter(ParamFigureFillColor).toString(), QString("#0000ff"));
    QVERIFY(qAbs(f.parameter(ParamFigureFillAlpha).toDouble() - 0.2) < 1e-9);
    QCOMPARE(f.parameter(ParamFigurePenWidth).toDouble(), 3.0);

    // The alphas are read only.
    f.setParameter(ParamFigurePenAlpha, 1.0);
    f.setParameter(ParamFigureFillAlpha, 1.0);
    QCOMPARE(f.pen().color().alpha(), 128);
    QCOMPARE(f.fillColor().alpha(), 51);

    // A colour parameter takes a name string as well as a QColor.
    f.setParameter(ParamFigurePenColor, "#00ff00");
    QCOMPARE(f.pen().color(), QColor(Qt::green));
    f.setParameter(ParamFigurePenColor, QColor(Qt::cyan));
    QCOMPARE(f.pen().color(), QColor(Qt::cyan));
    // A string that names no colour is not ignored: it replaces the cyan set before it with an
    // invalid colour.
    f.setParameter(ParamFigurePenColor, "no colour");
    QVERIFY(!f.pen().color().isValid());
    f.setParameter(ParamFigureFillColor, "#123456");
    QCOMPARE(f.fillColor(), QColor("#123456"));

    // Codes 1 to 5 are Qt::PenStyle values and come back as they went in. The 9 names no pen style
    // and reads back as SolidLine.
    for (int code : {2, 3, 4, 5, 1, 9}) {
        f.setParameter(ParamFigurePenStyle, code);
        QCOMPARE(f.parameter(ParamFigurePenStyle).toInt(), code == 9 ? int(Qt::SolidLine) : code);
    }

    f.setParameter(ParamLocked, true);
    QVERIFY(f.isLocked());
    f.setParameter(ParamZ, 6.0);
    QCOMPARE(f.z(), 6.0);
    QCOMPARE(f.zValue(), 6.0);
    // The six numbers stand in the order of QTransform's constructor: m11, m12, m21, m22, dx, dy.
    // The shift (5, 6) stays in the transform and is not added to the position.
    f.setParameter(ParamTransform, "matrix(2, 0, 0, 3, 5, 6)");
    QCOMPARE(f.transform(), QTransform(2, 0, 0, 3, 5, 6));
    QCOMPARE(f.pos(), QPointF(40, 7.5));
    f.setParameter(ParamTag, 12);
    QCOMPARE(f.parameter(ParamTag).toInt(), 12);

    // Ids outside the table.
    const QRectF before = f.boundingRect();
    // This id has a name but does not belong to the figures, while 99 is a bare number. Both are
    // ignored when set and give an invalid QVariant when read.
    f.setParameter(ParamInkThickness, 50.0);
    f.setParameter(99, 1);
    QCOMPARE(f.boundingRect(), before);
    QVERIFY(!f.parameter(ParamInkThickness).isValid());
    QVERIFY(!f.parameter(99).isValid());
}

void TstFigureElements::clone_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kAllKinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

// The source gets values that differ from the defaults before it is cloned, so a property the
// clone fails to take over shows up as a difference.
void TstFigureElements::clone()
{
    QFETCH(QString, kind);
    std::unique_ptr<IFigureElement> source(makeFigure(kind, QRectF(4, 6, 60, 40)));
    source->setPenColor(QColor(200, 30, 30, 220));
    source->setPenWidth(3);
    source->setPenStyle(kind == "line" ? 2 : 1);
    source->setFillColor(QColor(30, 200, 30, 90));
    source->setZ(4.5);
    source->setLocked(true);
    source->setName("source");
    source->setSourceFile("/tmp/figure.png");
    // setRect has already placed a box figure at (4, 6), so the shift brings it to (34, 26). The
    // position then no longer follows from the rectangle, and the clone has to take it over on its
    // own.
    source->setPos(source->pos() + QPointF(30, 20));
    source->setTransform(QTransform().rotate(30));
    // The cast gives null for a figure that is not an ILineFigureElement, and the heads are then
    // skipped here and again in the checks on the copy.
    if (auto* line = dynamic_cast<ILineFigureElement*>(source.get())) {
        line->setStartArrow(ILineFigureElement::DotArrow);
        line->setEndArrow(ILineFigureElement::TriangleArrow);
    }

    IElement* copy = source->clone();
    QVERIFY(copy);
    // The clone belongs to the caller. It is held as a QGraphicsItem, whose destructor is virtual,
    // and the figure pointer below only looks at it.
    std::unique_ptr<QGraphicsItem> copyItem(IElement::toItem(copy));
    auto* figure = dynamic_cast<IFigureElement*>(copy);
    QVERIFY(figure);
    // typeid on the dereferenced pointers gives the real classes, so a clone of a base class would
    // fail here even if its settings were right.
    QCOMPARE(typeid(*figure).name(), typeid(*source).name());
    QVERIFY(!figure->parentItem());
    QVERIFY(!figure->scene());
    QCOMPARE(figure->figureType(), source->figureType());
    QCOMPARE(figure->z(), 4.5);
    QVERIFY(figure->isLocked());
    QCOMPARE(figure->pos(), source->pos());
    QCOMPARE(figure->transform(), source->transform());
    QCOMPARE(figure->pen(), source->pen());
    QCOMPARE(figure->fillColor(), source->fillColor());
    QCOMPARE(figure->fillMode(), source->fillMode());
    // The name is left behind although the source has one, and the resource name is made anew, so
    // neither can make two elements look like one. The source file is kept, as both show the same
    // content.
    QCOMPARE(figure->name(), QString());
    QCOMPARE(figure->sourceFile(), QString("/tmp/figure.png"));
    QVERIFY(!figure->resourceName().isEmpty());
    QVERIFY(figure->resourceName() != source->resourceName());
    if (auto* line = dynamic_cast<ILineFigureElement*>(figure)) {
        QCOMPARE(line->startArrow(), int(ILineFigureElement::DotArrow));
        QCOMPARE(line->endArrow(), int(ILineFigureElement::TriangleArrow));
    }

    // The same geometry: the same bounds and the same picture.
    QCOMPARE(figure->boundingRect(), source->boundingRect());
    const QRectF area(-40, -40, 200, 200);
    const QImage original = renderScene(source.get(), area);
    // Guards the comparison below, which two blank pictures would also pass. The pale fill is too
    // light to count as ink, so what is counted here is the outline.
    QVERIFY(inkCount(original) > 20);
    // Compares whole pictures, so position, rotation, pen, fill and arrow heads are checked
    // together. The two figures are drawn one after the other, each in a scene of its own.
    QCOMPARE(renderScene(figure, area), original);
}

void TstFigureElements::copyOnlyOntoFigures()
{
    IRectangleFigureElement source;
    source.setRect(QRectF(1, 2, 30, 40));
    source.setPenWidth(5);
    source.setZ(2);
    // A null target must be accepted without effect.
    source.copyItemParameters(nullptr);

    // Not a figure: nothing.
    TestFigure other;
    source.copyItemParameters(&other);
    QCOMPARE(other.pos(), QPointF());
    QCOMPARE(other.z(), 0.0);

    // A figure of another class: nothing from a box figure.
    IStarFigureElement star;
    source.copyItemParameters(&star);
    // 1.0 is the width a star has before anything is set, below the 2 that setPenWidth would
    // store, so it shows that the source's 5 was not passed on.
    QCOMPARE(star.pen().widthF(), 1.0);
    QCOMPARE(star.z(), 0.0);

    // The wave gives the common settings to any figure; its unit follows the copied width.
    IWaveLineFigureElement wave;
    wave.setLine(QPointF(10, 10), QPointF(90, 10));
    wave.setPenWidth(4);
    wave.setZ(9);
    wave.copyItemParameters(&star);
    QCOMPARE(star.pen().widthF(), 4.0);
    QCOMPARE(star.z(), 9.0);
    IWaveLineFigureElement target;
    source.copyItemParameters(&target);
    QCOMPARE(target.pen().widthF(), 1.0);
    wave.copyItemParameters(&target);
    QCOMPARE(target.line(), wave.line());
    // A new wave has a unit of 5, so the path compared next can only match if the target took the
    // 4 over and built its curve again with it.
    QCOMPARE(target.waveUnit(), 4.0);
    QCOMPARE(target.path(), wave.path());
}

// ---------------------------------------------------------------------------------------------
// Lines and waves

void TstFigureElements::snapping_data()
{
    QTest::addColumn<bool>("moveStart");
    QTest::addColumn<qreal>("angle");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("44.5 snaps to 45") << false << 44.5 << 45.0;
    QTest::newRow("47.2 stays") << false << 47.2 << 47.2;
    QTest::newRow("359.5 snaps to 0") << false << 359.5 << 0.0;
    QTest::newRow("89.1 snaps to 90") << false << 89.1 << 90.0;
    QTest::newRow("start moved: 225.6 snaps to 225") << true << 225.6 << 225.0;
    QTest::newRow("start moved: 30 stays") << true << 30.0 << 30.0;
}

void TstFigureElements::snapping()
{
    QFETCH(bool, moveStart);
    QFETCH(qreal, angle);
    QFETCH(qreal, expected);
    const QPointF fixed(100, 100);
    // fromPolar counts angles anticlockwise as seen on screen, where y grows downwards. For 44.5
    // degrees the end is near (157.1, 43.9), up and to the right of the fixed point.
    QLineF drag = QLineF::fromPolar(80, angle).translated(fixed);
    ILineFigureElement line;
    line.setLine(fixed, fixed);
    if (!moveStart) {
        line.setEndPointSnapped(drag.p2());
        QCOMPARE(line.startPoint(), fixed);
    } else {
        // The start is dragged; the line from the start to the fixed end has the given angle.
        line.setStartPointSnapped(fixed - (drag.p2() - fixed));
        QVERIFY(near(line.endPoint(), fixed));
    }
    const QLineF result(line.startPoint(), line.endPoint());
    // Snapping turns the line about its fixed end and keeps its length of 80. Dropping the point
    // straight onto the snapped direction would make the line slightly shorter.
    QVERIFY2(qAbs(result.length() - 80) < 1e-4, qPrintable(QString::number(result.length())));
    qreal got = result.angle();
    // A line snapped to 0 can come back as a hair under 360, for instance 359.9995. Taking off 360
    // makes that -0.0005, which is then within the tolerance of 0.
    if (got > 359.99)
        got -= 360;
    QVERIFY2(qAbs(got - expected) < 1e-3, qPrintable(QString::number(got)));
}

void TstFigureElements::arrowHeads()
{
    ILineFigureElement line;
    line.setPenWidth(4);
    line.setPenColor(Qt::darkGreen);
    line.setLine(QPointF(10, 20), QPointF(110, 20));
    line.setStartArrow(ILineFigureElement::DotArrow);
    line.setEndArrow(ILineFigureElement::TriangleArrow);

    QGraphicsPathItem* end = line.endArrowItem();
    QGraphicsPathItem* start = line.startArrowItem();
    QVERIFY(end && start);
    QCOMPARE(end->parentItem(), &line);
    // Triangle: half-height pen + 3 = 7, length 14, pointing away from the line.
    QCOMPARE(end->path().boundingRect(), QRectF(0, -7, 14, 14));
    QCOMPARE(end->pos(), QPointF(110, 20));
    // The tip lies at (14, 0) in the head's own coordinates and the head sits on the line's end,
    // so the tip is at 110 + 14 = 124.
    QVERIFY(near(end->mapToParent(QPointF(14, 0)), QPointF(124, 20), 1e-9));
    QCOMPARE(end->brush().color(), QColor(Qt::darkGreen));
    // Dot: 4 across whatever the pen.
    QCOMPARE(start->path().boundingRect(), QRectF(-2, -2, 4, 4));
    // The dot covers x 8 to 12 and y 18 to 22, the triangle x 110 to 124 and y 13 to 27. Together
    // that is (8, 13, 116, 14), which the bounding rectangle checked next widens by 2, half the
    // pen, on each side.
    QCOMPARE(start->pos(), QPointF(10, 20));
    // The bounding rectangle takes in the heads.
    QCOMPARE(line.boundingRect(), QRectF(8, 13, 116, 14).adjusted(-2, -2, 2, 2));

    // A line drawn straight down: the end triangle points down, the start triangle up.
    ILineFigureElement down;
    down.setPenWidth(4);
    down.setLine(QPointF(0, 0), QPointF(0, 50));
    down.setStartArrow(ILineFigureElement::TriangleArrow);
    down.setEndArrow(ILineFigureElement::TriangleArrow);
    down.updateArrowPath();
    // The head is turned with the line: its tip at x 14 ends up 14 below the end at y 50. The
    // start head is built the other way round, with its tip at x -14, and so points up to y -14.
    QVERIFY(near(down.endArrowItem()->mapToParent(QPointF(14, 0)), QPointF(0, 64), 1e-9));
    QVERIFY(near(down.startArrowItem()->mapToParent(QPointF(-14, 0)), QPointF(0, -14), 1e-9));

    // The very first picture shows the triangle past the line's end.
    ILineFigureElement painted;
    painted.setPenWidth(4);
    painted.setLine(QPointF(10, 30), QPointF(80, 30));
    painted.setEndArrow(ILineFigureElement::TriangleArrow);
    QVERIFY(painted.endArrowItem());
    const QImage image = renderScene(&painted, QRectF(0, 0, 120, 60));
    QVERIFY(isInk(image, 90, 30));
    // The triangle starts at x 80 with half-height 7 and is still about 6.5 high at x 81, so a
    // pixel 6 above the axis is inked. The line alone, 4 wide, would only reach 2 above it.
    QVERIFY(isInk(image, 81, 24));
    // The tip is at 80 + 14 = 94 and half the pen adds 2, so x 98 must be blank.
    QVERIFY(!isInk(image, 98, 30));
}

void TstFigureElements::arrowKindChangeAndCopy()
{
    ILineFigureElement line;
    line.setLine(QPointF(0, 0), QPointF(50, 50));
    line.setEndArrow(ILineFigureElement::TriangleArrow);
    line.updateArrowPath();
    QVERIFY(line.endArrowItem());
    // Setting the kind the line already has must not take the head away.
    line.setEndArrow(ILineFigureElement::TriangleArrow);
    QVERIFY(line.endArrowItem());
    line.setEndArrow(ILineFigureElement::DotArrow);
    // The old head is replaced, not kept beside the new one.
    QCOMPARE(line.childItems().size(), 1);
    QCOMPARE(line.endArrowItem()->path().boundingRect(), QRectF(-2, -2, 4, 4));

    // A copy gives the heads this line has and leaves the others.
    ILineFigureElement target;
    target.setStartArrow(ILineFigureElement::TriangleArrow);
    ILineFigureElement plain;
    plain.setLine(QPointF(5, 5), QPointF(9, 9));
    // The plain line has no heads, so only its points and common settings go over and the target's
    // start triangle survives.
    plain.copyItemParameters(&target);
    QCOMPARE(target.startArrow(), int(ILineFigureElement::TriangleArrow));
    QCOMPARE(target.startPoint(), QPointF(5, 5));
    QCOMPARE(target.endPoint(), QPointF(9, 9));
    line.copyItemParameters(&target);
    QCOMPARE(target.endArrow(), int(ILineFigureElement::DotArrow));
    QCOMPARE(target.startArrow(), int(ILineFigureElement::TriangleArrow));
}

void TstFigureElements::wavePeriods_data()
{
    QTest::addColumn<QPointF>("direction");
    QTest::addColumn<qreal>("length");
    // Each direction has length 1 (0.6 and 0.8 give 0.36 + 0.64), so multiplying by a length puts
    // the end at exactly that distance.
    const QList<QPair<const char*, QPointF>> directions = {
        {"right", QPointF(1, 0)}, {"left", QPointF(-1, 0)}, {"up", QPointF(0, -1)},
        {"down", QPointF(0, 1)}, {"diagonal", QPointF(0.6, 0.8)}, {"up-left", QPointF(-0.8, -0.6)}};
    for (const auto& d : directions) {
        // 100 is five whole periods of 20 and 90 is four and a half, so the shorter wave ends in
        // the middle of its fifth period and both must count five.
        for (qreal length : {100.0, 90.0})
            QTest::addRow("%s %g", d.first, length) << d.second << length;
    }
}

void TstFigureElements::wavePeriods()
{
    QFETCH(QPointF, direction);
    QFETCH(qreal, length);
    const QPointF p1(300, 300);
    const QPointF p2 = p1 + length * direction;
    IWaveLineFigureElement wave;
    wave.setStartPoint(p1);
    wave.setLine(p1, p2);
    QCOMPARE(wave.waveUnit(), 5.0);
    const QPainterPath path = wave.path();
    // Unit 5: a period of 20, so five periods, the fifth cut at the end.
    QCOMPARE(drawnSubpaths(path), 5);
    QVERIFY(near(path.elementAt(0), p1));
    const QPointF last = pathEnd(path);
    QVERIFY2(QLineF(last, p2).length() <= 1.0,
             qPrintable(QString("end (%1, %2)").arg(last.x()).arg(last.y())));
    // Nothing goes past the end along the line, nor far to its sides.
    const QLineF axis(p1, p2);
    for (const QPointF& q : path.toFillPolygon()) {
        const QPointF d = q - p1;
        // Splits the offset from the start into a part along the line and a part across it. For
        // the direction (1, 0) the first is d.x() and the second -d.y(), so one pair of limits
        // serves all six directions.
        const qreal along = QPointF::dotProduct(d, direction);
        const qreal side = d.x() * direction.y() - d.y() * direction.x();
        QVERIFY(along <= length + 1e-6 && along >= -1e-6);
        // The limit lies just above bulgeLength(), which is 11.4 for the unit of 5 used here.
        QVERIFY(qAbs(side) < 12);
    }
    QVERIFY(wave.boundingRect().contains(wave.path().boundingRect()));
    const QRectF scene(wave.boundingRect().adjusted(-5, -5, 5, 5));
    QVERIFY(inkCount(renderScene(&wave, scene)) > 100);
}

void TstFigureElements::waveSmallUnit_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("pen width 0") << 0;
    QTest::newRow("parameter 14 = 0.1") << 1;
    QTest::newRow("wave unit 0") << 2;
    QTest::newRow("pen width -2") << 3;
}

void TstFigureElements::waveSmallUnit()
{
    QFETCH(int, how);
    IWaveLineFigureElement wave;
    wave.setLine(QPointF(10, 10), QPointF(60, 10));
    switch (how) {
    case 0: wave.setPenWidth(0); break;
    case 1: wave.setParameter(ParamFigurePenWidth, 0.1); break;
    case 2: wave.setWaveUnit(0); break;
    case 3: wave.setPenWidth(-2); break;
    }
    // The unit follows the width that was asked for, not the one stored: width 0 leaves a pen of
    // 2.0 but drives the unit to its lower limit of 0.25. Without that limit a unit of 0 would
    // give periods of no length, and building the path could not advance.
    QCOMPARE(wave.waveUnit(), 0.25);
    // Setting the unit directly is not expected to change the pen, so the pen is checked only in
    // the rows that set a width.
    if (how != 2)
        QCOMPARE(wave.pen().widthF(), 2.0);
    // Step 1: fifty periods, ending at the end point.
    QCOMPARE(drawnSubpaths(wave.path()), 50);
    QVERIFY(QLineF(pathEnd(wave.path()), QPointF(60, 10)).length() <= 1.0);
    QVERIFY(finite(wave.boundingRect()));
    // The picture is not looked at; drawing such a fine wave just has to come to an end.
    renderScene(&wave, QRectF(0, 0, 80, 30));

    // Pen width 1: pen 2.0, unit 1 (step 4).
    wave.setPenWidth(1);
    QCOMPARE(wave.pen().widthF(), 2.0);
    QCOMPARE(wave.waveUnit(), 1.0);
    // 50 / 4 = 12.5, so twelve whole periods and a thirteenth cut short.
    QCOMPARE(drawnSubpaths(wave.path()), 13);
}

void TstFigureElements::waveFromOrigin()
{
    IWaveLineFigureElement fresh;
    QVERIFY(fresh.path().isEmpty());
    QVERIFY(fresh.boundingRect().isNull());
    // The origin is a valid start, yet a start alone gives no curve, even when a rebuild is asked
    // for.
    fresh.setStartPoint(QPointF(0, 0));
    fresh.rebuildWave();
    QVERIFY(fresh.path().isEmpty());

    // One line starts at the origin and the other ends there, so (0, 0) must not be taken for a
    // missing point at either end. The length is about 107.7, which is 5.4 periods of 20 and gives
    // six subpaths.
    for (const QLineF& l : {QLineF(0, 0, 100, 40), QLineF(100, 40, 0, 0)}) {
        IWaveLineFigureElement wave;
        wave.setStartPoint(l.p1());
        wave.setLine(l.p1(), l.p2());
        QCOMPARE(drawnSubpaths(wave.path()), 6);
        QVERIFY(!wave.boundingRect().isEmpty());
        QVERIFY(inkCount(renderScene(&wave, QRectF(-20, -20, 140, 80))) > 100);
    }
}

void TstFigureElements::waveHandlesAndCopy()
{
    IWaveLineFigureElement wave;
    IElement* e = &wave;
    // A wave offers none of the eight resize handles but can still be rotated.
    QVERIFY(!e->canResizeTop() && !e->canResizeBottom() && !e->canResizeTopLeft()
            && !e->canResizeTopRight() && !e->canResizeBottomRight() && !e->canResizeBottomLeft());
    QVERIFY(!e->canResizeLeft() && !e->canResizeRight());
    QVERIFY(e->canRotate());
    // With the starting unit of 5 the half period is 2 * 5 = 10, which makes the period of 20 that
    // the period counts build on.
    QCOMPARE(wave.halfPeriod(), 10.0);
    QCOMPARE(wave.bulgeLength(), 11.4);

    // A wave that has only its start does not give a line to its copy.
    wave.setStartPoint(QPointF(20, 20));
    IWaveLineFigureElement target;
    wave.copyItemParameters(&target);
    QVERIFY(target.path().isEmpty());
    QVERIFY(target.boundingRect().isNull());
}

// ---------------------------------------------------------------------------------------------
// Plane figures

void TstFigureElements::triangleAndParallelogram()
{
    IIsoscelesTriangleFigureElement triangle;
    triangle.setPen(QPen(Qt::black, 1));
    triangle.setRect(QRectF(7, 8, 101, -40));
    QCOMPARE(triangle.pos(), QPointF(7, 8));
    const QPainterPath t = triangle.outline();
    // The apex stays at the drag's start, y 0, and the base goes to y -40, so this triangle stands
    // on its head. The apex x is half of 101 in whole numbers, 50.
    QCOMPARE(QPointF(t.elementAt(0)), QPointF(50, 0));
    QCOMPARE(QPointF(t.elementAt(1)), QPointF(101, -40));
    QCOMPARE(QPointF(t.elementAt(2)), QPointF(0, -40));
    QCOMPARE(triangle.boundingRect(), QRectF(0, -40, 101, 40));
    QCOMPARE(triangle.shape().boundingRect(), triangle.boundingRect());

    IParallelQuadrilateralFigureElement quad;
    quad.setRect(QRectF(0, 0, 90, 30));
    const QPainterPath q = quad.outline();
    QCOMPARE(QPointF(q.elementAt(0)), QPointF(0, 0));
    // The slant is a third of the width: for 90 the top edge runs from 0 to 60 and the bottom edge
    // from 30 to 90.
    QCOMPARE(QPointF(q.elementAt(1)), QPointF(60, 0));
    QCOMPARE(QPointF(q.elementAt(2)), QPointF(90, 30));
    QCOMPARE(QPointF(q.elementAt(3)), QPointF(30, 30));
    quad.setPenWidth(2);
    const QImage image = renderScene(&quad, QRectF(-10, -10, 110, 50));
    QVERIFY(isInk(image, 10 + 30, 10 + 0));   // top edge
    QVERIFY(isInk(image, 10 + 60, 10 + 30));  // bottom edge
    QVERIFY(!isInk(image, 10 + 75, 10 + 0));  // right of the top edge
    QVERIFY(!isInk(image, 10 + 15, 10 + 30)); // left of the bottom edge
}

void TstFigureElements::star()
{
    // The corners are stretched to fill the box in both directions. A true regular pentagon is
    // wider than it is high, so in a square box it could not touch all four sides without this.
    const QList<QPointF> p = IStarFigureElement::fitRegularPolygon(100, 100, 5);
    QCOMPARE(p.size(), 5);
    QVERIFY(near(p[0], QPointF(50, 0)));
    QPolygonF outer(p.toVector());
    QVERIFY(qAbs(outer.boundingRect().left()) < 1e-9);
    QVERIFY(qAbs(outer.boundingRect().right() - 100) < 1e-9);
    QVERIFY(qAbs(outer.boundingRect().bottom() - 100) < 1e-9);
    // Clockwise on screen from the top.
    QVERIFY(p[1].x() > 50 && p[4].x() < 50);

    IStarFigureElement star;
    star.setPenWidth(2);
    star.setRect(QRectF(0, 0, 100, 100));
    const QPainterPath path = star.outline();
    // Five outer and five inner corners take turns, starting with an outer one, and an eleventh
    // element leads back to the start. That is why the loop below picks the inner corners by odd
    // index.
    QCOMPARE(path.elementCount(), 11);
    const QRectF bounds = path.boundingRect();
    QVERIFY(qAbs(bounds.left()) < 1e-9 && qAbs(bounds.top()) < 1e-9);
    QVERIFY(qAbs(bounds.right() - 100) < 1e-9 && qAbs(bounds.bottom() - 100) < 1e-9);
    // The inner corners lie inside the outer pentagon.
    for (int i = 1; i < 11; i += 2)
        QVERIFY(outer.containsPoint(path.elementAt(i), Qt::OddEvenFill));
    // Drawn: ink on all four sides of the box.
    const QImage image = renderScene(&star, QRectF(-10, -10, 120, 120));
    QVERIFY(inkedColumns(image, 58, 62, 10) > 0);
    // Two neighbouring columns are accepted at the tips on the sides, because a pointed corner may
    // leave its ink a pixel further in.
    QVERIFY(isInk(image, 10, 10 + int(p[4].y())) || isInk(image, 11, 10 + int(p[4].y())));
    QVERIFY(isInk(image, 109, 10 + int(p[1].y())) || isInk(image, 108, 10 + int(p[1].y())));
    QVERIFY(inkedColumns(image, 10 + int(p[3].x()) - 1, 10 + int(p[3].x()) + 1, 109) > 0);
}

void TstFigureElements::starWithoutExtent()
{
    // One side of each box is shorter than 1, which counts as no extent whatever its sign. The
    // star must then be empty, not filled with NaN from a division by zero.
    for (const QRectF& r : {QRectF(0, 0, 0.6, 50), QRectF(0, 0, 50, -0.9)}) {
        IStarFigureElement star;
        star.setPenWidth(2);
        star.setRect(r);
        QVERIFY(star.outline().isEmpty());
        QVERIFY(finite(star.boundingRect()));
        const QVector<PaintCall> calls = recordPaint(&star);
        for (const PaintCall& c : calls)
            QVERIFY(c.kind != PaintCall::Path || finite(c.path.boundingRect()));
        QGraphicsScene scene;
        scene.addItem(&star);
        QVERIFY(finite(scene.itemsBoundingRect()));
        // The star lives on the stack and the scene is destroyed before it, so the scene must let
        // go of it first or it would try to delete it.
        scene.removeItem(&star);
    }
    // A width of 0 must put every corner at x 0 and still keep y finite.
    for (const QPointF& q : IStarFigureElement::fitRegularPolygon(0, 50, 5))
        QVERIFY(std::isfinite(q.x()) && std::isfinite(q.y()) && q.x() == 0);
}

void TstFigureElements::hexagon_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("square");
    QTest::newRow("right and down") << QPointF(100, 60) << QRectF(0, 0, 60, 60);
    QTest::newRow("left and down") << QPointF(-100, 60) << QRectF(-60, 0, 60, 60);
    QTest::newRow("left and up") << QPointF(-30, -100) << QRectF(-30, -30, 30, 30);
}

// The square's side is the shorter of the two drag distances, and each axis keeps its own
// direction: (-30, -100) gives a side of 30 that runs left and up from the anchor.
void TstFigureElements::hexagon()
{
    QFETCH(QPointF, to);
    QFETCH(QRectF, square);
    IVerticsPolygonFigureElement hexagon(6);
    QCOMPARE(hexagon.figureType(), int(FigureType::Hexagon));
    hexagon.setAnchorPoint(QPointF(0, 0));
    hexagon.updateToPoint(to);
    QCOMPARE(hexagon.center(), square.center());
    QCOMPARE(hexagon.radius(), square.width() / 2);
    QCOMPARE(hexagon.circleTopLeft(), square.topLeft());
    const QPainterPath path = hexagon.polygonPath();
    QCOMPARE(path.elementCount(), 7);
    QVERIFY(near(path.elementAt(0), path.elementAt(6)));
    const QRectF b = path.boundingRect();
    QVERIFY(qAbs(b.left() - square.left()) < 1e-9 && qAbs(b.right() - square.right()) < 1e-9);
    // A hexagon with a flat top touches its circle only at the left and right. With radius 30 it
    // is about 52 high, which leaves some 4 free above and below in the square of 60.
    QVERIFY(b.top() > square.top() && b.bottom() < square.bottom());
    // Flat top and bottom: two vertices on each of those edges.
    int top = 0, bottom = 0;
    for (int i = 0; i < 6; ++i) {
        top += qAbs(path.elementAt(i).y - b.top()) < 1e-9 ? 1 : 0;
        bottom += qAbs(path.elementAt(i).y - b.bottom()) < 1e-9 ? 1 : 0;
    }
    QCOMPARE(top, 2);
    QCOMPARE(bottom, 2);
    QCOMPARE(hexagon.shape(), path);
    QCOMPARE(hexagon.boundingRect(), b.adjusted(-1, -1, 1, 1));
}

// The copy takes the circle and not the number of corners. The drag from (10, 10) to (50, 70) has
// 40 as its shorter side, hence centre (30, 30) and radius 20, and the pentagon builds five
// corners and a closing point on that.
void TstFigureElements::polygonCopyKeepsVertexCount()
{
    IVerticsPolygonFigureElement hexagon(6);
    hexagon.setAnchorPoint(QPointF(10, 10));
    hexagon.updateToPoint(QPointF(50, 70));
    IVerticsPolygonFigureElement pentagon(5);
    hexagon.copyItemParameters(&pentagon);
    QCOMPARE(pentagon.vertexCount(), 5);
    QCOMPARE(pentagon.figureType(), int(FigureType::Pentagon));
    QCOMPARE(pentagon.polygonPath().elementCount(), 6);
    QCOMPARE(pentagon.center(), QPointF(30, 30));
    QCOMPARE(pentagon.radius(), 20.0);
    // A pentagon has its first vertex at the top centre.
    QVERIFY(near(pentagon.polygonPath().elementAt(0), QPointF(30, 10)));
    IVerticsPolygonFigureElement odd(7);
    // A vertex count other than those of the pentagon and the hexagon is accepted here but has no
    // figure type of its own.
    QCOMPARE(odd.figureType(), 0);
}

void TstFigureElements::circleFlips()
{
    ICircleFigureElement circle;
    circle.setPen(QPen(Qt::black, 1));
    // The larger extent sets the diameter, 31, so the radius is 15.5. The left edge is at -30,
    // twice the whole part of the radius, while the width stays 31; rect() reports 30 for both
    // sides, with the sign of the drag.
    circle.setRect(QRectF(10, 10, -31, 20));
    QVERIFY(circle.flipX());
    QVERIFY(!circle.flipY());
    QCOMPARE(circle.radius(), 15.5);
    QCOMPARE(circle.circleRect(), QRectF(-30, 0, 31, 31));
    QCOMPARE(circle.boundingRect(), QRectF(-30, 0, 31, 31));
    QCOMPARE(circle.rect(), QRectF(10, 10, -30, 30));
    QCOMPARE(circle.pos(), QPointF(10, 10));

    circle.setRect(QRectF(0, 0, 20, -40));
    QVERIFY(!circle.flipX());
    QVERIFY(circle.flipY());
    QCOMPARE(circle.circleRect(), QRectF(0, -40, 40, 40));
    circle.setPenWidth(2);
    // The picture begins at (-10, -50), so the circle's top at y -40 is row 10 and its bottom at y
    // 0 is row 50.
    const QImage image = renderScene(&circle, QRectF(-10, -50, 60, 60));
    QVERIFY(inkedColumns(image, 28, 32, 10) > 0);  // the top of the circle at y -40
    QVERIFY(inkedColumns(image, 28, 32, 50) > 0);  // its bottom at y 0
    QVERIFY(!isInk(image, 30, 30));                // not filled
}

void TstFigureElements::ellipseNegativeRadii()
{
    IEllipseFigureElement ellipse;
    ellipse.setPen(QPen(Qt::black, 1));
    ellipse.setPos(5, 5);
    ellipse.setRadiusX(-20.7);
    ellipse.setRadiusY(10);
    // The radius is cut to whole units for drawing, so -20.7 gives a width of 40 to the left of
    // the position, while rect() keeps the exact -41.4.
    QCOMPARE(ellipse.ellipseRect(), QRectF(-40, 0, 40, 20));
    QCOMPARE(ellipse.boundingRect(), QRectF(-40, 0, 40, 20));
    QCOMPARE(ellipse.rect(), QRectF(5, 5, -41.4, 20));
    ellipse.setRect(QRectF(1, 2, 30, -10));
    QCOMPARE(ellipse.ellipseRect(), QRectF(0, -10, 30, 10));
}

void TstFigureElements::rectangleWholePixels()
{
    auto draw = [](qreal width) {
        IRectangleFigureElement r;
        r.setPenWidth(2);
        r.setRect(QRectF(0, 0, width, 20));
        return renderScene(&r, QRectF(-5, -5, 30, 30));
    };
    const QImage ten = draw(10);
    QVERIFY(inkCount(ten) > 40);
    // 10.7 must look like 10 and not like 11, which shows that the width is cut off and not
    // rounded.
    QCOMPARE(draw(10.7), ten);
    QVERIFY(draw(11) != ten);

    IRectangleFigureElement r;
    r.setRect(QRectF(3, 4, -10.7, 20));
    QCOMPARE(r.rect(), QRectF(3, 4, -10.7, 20));
    r.setPen(QPen(Qt::black, 1));
    // The cut goes towards zero on the negative side too: -10.7 becomes -10, although rect() still
    // returns the exact value.
    QCOMPARE(r.boundingRect(), QRectF(-10, 0, 10, 20));
    QVERIFY(!r.hasInscribedCircle());
}

// ---------------------------------------------------------------------------------------------
// Solids

void TstFigureElements::cubeHiddenEdges()
{
    ICubeFigureElement cube;
    cube.setPenWidth(2);
    // The size is cut to 90 x 60 before the edges are worked out. The depth is a third of each
    // side, 30 and 20, so the hidden corner lies at (30, 40) and the three dashed lines meet
    // there.
    cube.setRect(QRectF(0, 0, 90.8, 60.3));
    const QVector<PaintCall> calls = recordPaint(&cube);
    const QVector<QLineF> dashed = linesOfStyle(calls, Qt::DashLine);
    QCOMPARE(dashed.size(), 3);
    QCOMPARE(dashed[0], QLineF(30, 0, 30, 40));
    QCOMPARE(dashed[1], QLineF(30, 40, 90, 40));
    QCOMPARE(dashed[2], QLineF(30, 40, 0, 60));
    const QVector<QPainterPath> solid = pathsOfStyle(calls, Qt::SolidLine);
    QCOMPARE(solid.size(), 1);
    QCOMPARE(solid[0].boundingRect(), QRectF(0, 0, 90, 60));

    const QImage image = renderScene(&cube, QRectF(-10, -10, 110, 80));
    // The front edge is solid, the hidden vertical edge dashed.
    int solidRows = 0, dashedRows = 0;
    // The front face begins at y 20 and ends at y 60. Starting and stopping 2 inside leaves rows
    // 22 to 58, which are 37, and a solid edge must fill them all.
    for (int y = 10 + 22; y <= 10 + 58; ++y)
        solidRows += isInk(image, 10, y) ? 1 : 0;
    // The hidden edge is read over 37 rows as well, so the counts can be compared: dashes must
    // leave some rows blank but still ink a fair share.
    for (int y = 10 + 2; y <= 10 + 38; ++y)
        dashedRows += isInk(image, 10 + 30, y) || isInk(image, 10 + 29, y) ? 1 : 0;
    QCOMPARE(solidRows, 37);
    QVERIFY2(dashedRows > 15 && dashedRows < 37, qPrintable(QString::number(dashedRows)));
}

void TstFigureElements::pyramidDraggedUpLeft()
{
    ITriangularPyramidFigureElement pyramid;
    pyramid.setPen(QPen(Qt::black, 1));
    pyramid.setRect(QRectF(200, 200, -60, -90));
    QCOMPARE(pyramid.boundingRect(), QRectF(-60, -90, 60, 90));
    const QVector<PaintCall> calls = recordPaint(&pyramid);
    const QVector<QPainterPath> solid = pathsOfStyle(calls, Qt::SolidLine);
    const QVector<QPainterPath> dashed = pathsOfStyle(calls, Qt::DashLine);
    QCOMPARE(solid.size(), 1);
    QCOMPARE(dashed.size(), 1);
    // The apex is at the top of the box whichever way it was drawn, unlike the triangle, whose
    // apex stays at the drag's start. The hidden corner is a third of the height, 30, above the
    // base at y 0.
    QCOMPARE(QPointF(solid[0].elementAt(1)), QPointF(-30, -90)); // apex
    QCOMPARE(QPointF(dashed[0].elementAt(1)), QPointF(-30, -30)); // hidden corner
    QCOMPARE(QPointF(dashed[0].elementAt(3)), QPointF(-30, -30));
}

void TstFigureElements::baseEllipses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("cylinder") << "cylinder";
    QTest::newRow("cone") << "cone";
}

void TstFigureElements::baseEllipses()
{
    QFETCH(QString, kind);
    // Height 140: the base ellipse is centred at y 120 with vertical radius 20.
    std::unique_ptr<IFigureElement> f(makeFigure(kind, QRectF(0, 0, 210, 140)));
    f->setPenWidth(2);
    const QImage image = renderScene(f.get(), QRectF(-10, -10, 230, 170));
    const int cx = 10 + 105;
    // The lowest point of the base is at y 120 + 20 = 140. Within 12 columns of the middle the
    // curve rises by less than a pixel, so it stays in the seven rows searched, and a solid line
    // inks all 25 columns.
    QCOMPARE(inkedColumns(image, cx - 12, cx + 12, 10 + 140), 25); // front: solid
    const int back = inkedColumns(image, cx - 12, cx + 12, 10 + 100);
    QVERIFY2(back > 8 && back < 25, qPrintable(QString::number(back))); // back: dashed
}

void TstFigureElements::halfEllipsesSplitLevel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qreal>("centreY");
    QTest::newRow("cylinder") << "cylinder" << 120.0;
    QTest::newRow("cone") << "cone" << 120.0;
    QTest::newRow("hemisphere") << "hemisphere" << 69.5;
    // A ball takes the larger extent, 210, as its diameter, so its middle is at 105 although the
    // box is only 140 high.
    QTest::newRow("ball") << "ball" << 105.0;
}

void TstFigureElements::halfEllipsesSplitLevel()
{
    QFETCH(QString, kind);
    QFETCH(qreal, centreY);
    std::unique_ptr<IFigureElement> f(makeFigure(kind, QRectF(0, 0, 210, 140)));
    f->setPenWidth(2);
    const QVector<PaintCall> calls = recordPaint(f.get());
    const QVector<QPainterPath> dashed = pathsOfStyle(calls, Qt::DashLine);
    QCOMPARE(dashed.size(), 1);
    const QPainterPath back = dashed[0];
    // The hidden half runs from the right end over the top to the left end of the base.
    const QPointF right = back.elementAt(0);
    const QPointF left = pathEnd(back);
    QVERIFY2(qAbs(right.y() - centreY) < 1e-6 && qAbs(left.y() - centreY) < 1e-6,
             qPrintable(QString("%1 %2").arg(right.y()).arg(left.y())));
    QVERIFY(right.x() > left.x());
    QVERIFY(back.boundingRect().bottom() <= centreY + 1e-6);
    // The visible half ends at the same two points, through the bottom.
    bool found = false;
    // A figure may draw other solid outlines too, so the visible half is found by its ends. Both
    // halves must run from right to left, because the start is compared with the right end.
    for (const QPainterPath& p : pathsOfStyle(calls, Qt::SolidLine)) {
        if (near(p.elementAt(0), right) && near(pathEnd(p), left)) {
            QVERIFY(p.boundingRect().top() >= centreY - 1e-6);
            found = true;
        }
    }
    QVERIFY(found);

    // The free functions split the same way.
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 2));
    // The ellipse spans x 10 to 90 and splits at y 30. The last argument picks the half: 1 draws
    // the upper one, here in red, and 0 the lower one, in blue.
    drawSolidHalfEllipse(&painter, QPointF(10, 30), 80, 20, 180, 1);
    painter.setPen(QPen(Qt::blue, 2));
    drawSolidHalfEllipse(&painter, QPointF(10, 30), 80, 20, 180, 0);
    painter.end();
    // Just above the right end: upper half; just below: lower half.
    QCOMPARE(QColor(image.pixel(89, 27)).red() > 200 && QColor(image.pixel(89, 27)).blue() < 80, true);
    QCOMPARE(QColor(image.pixel(89, 33)).blue() > 200 && QColor(image.pixel(89, 33)).red() < 80, true);
}

void TstFigureElements::coneAuxiliaryLinesAndBall()
{
    IConeFigureElement cone;
    cone.setPenWidth(3);
    cone.setRect(QRectF(0, 0, 80, 60));
    QVERIFY(linesOfStyle(recordPaint(&cone), Qt::DashDotLine).isEmpty());
    cone.setShowAuxiliaryLines(true);
    QVERIFY(cone.showAuxiliaryLines());
    QVector<PaintCall> calls = recordPaint(&cone);
    const QVector<QLineF> aux = linesOfStyle(calls, Qt::DashDotLine);
    QCOMPARE(aux.size(), 2);
    // The first line runs across the base at its centre height, 50, and the second from the apex
    // down to the middle of the base. Both use a pen of width 1, although the figure's pen is 3.
    QCOMPARE(aux[0], QLineF(0, 50, 80, 50));
    QCOMPARE(aux[1], QLineF(40, 0, 40, 50));
    for (const PaintCall& c : calls)
        if (c.kind == PaintCall::Lines)
            QCOMPARE(c.pen.width(), 1);
    // The auxiliary lines are not copied.
    std::unique_ptr<QGraphicsItem> copy(IElement::toItem(cone.clone()));
    // The cast is unchecked and relies on clone() returning an object of the cone's own class.
    QVERIFY(!static_cast<IConeFigureElement*>(copy.get())->showAuxiliaryLines());

    IBallFigureElement ball;
    ball.setPen(QPen(Qt::black, 1));
    ball.setFillColor(Qt::green);
    // The larger extent, 100, is the diameter and only the height is negative, so the ball grows
    // to the right and upwards from the position. The green fill has no effect: the ellipse is
    // recorded with a red brush.
    ball.setRect(QRectF(0, 0, 40, -100));
    QCOMPARE(ball.boundingRect(), QRectF(0, -100, 100, 100));
    calls = recordPaint(&ball);
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls[0].kind, PaintCall::Ellipse);
    QCOMPARE(calls[0].rects[0], QRectF(0, -100, 100, 100));
    QCOMPARE(calls[0].brush.color(), QColor(Qt::red));
}

void TstFigureElements::zeroWidthStillPaints_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kSolids + QStringList{"triangle", "parallelogram"})
        QTest::newRow(qPrintable(kind)) << kind;
}

void TstFigureElements::zeroWidthStillPaints()
{
    QFETCH(QString, kind);
    std::unique_ptr<IFigureElement> f(makeFigure(kind, QRectF(20, 10, 0, 50)));
    f->setPenWidth(2);
    QVERIFY(finite(f->boundingRect()));
    QVERIFY(!recordPaint(f.get()).isEmpty());
    QVERIFY(inkCount(renderScene(f.get(), QRectF(0, 0, 40, 70))) > 10);

    // Both sizes zero: nothing is drawn.
    std::unique_ptr<IFigureElement> empty(makeFigure(kind, QRectF(20, 10, 0, 0)));
    QVERIFY(recordPaint(empty.get()).isEmpty());
}

// Supplies main() with the application object that scenes and painting need. The moc output is
// included afterwards because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TstFigureElements)
#include "tst_figureelements.moc"
