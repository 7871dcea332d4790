#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtTest>

#include "boardfixture.h"
#include "board/path/iclosedpathelement.h"
#include "board/path/ifigurepathmode.h"
#include "iimagetansformthread.h"
#include "board/path/ilinepathelement.h"
#include "board/model/imodemanager.h"
#include "testelements.h"

using namespace KT_IBOARD_ENUM;

namespace {

const int kPen = 6;
const QColor kInk(0, 0, 255);
const int kOpacity = 128;

// The bounding box of every pixel that is not transparent.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Paints the item as its scene would, onto a transparent image.
QImage paintItem(QGraphicsItem* item, const QSize& size = QSize(200, 200))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    return image;
}

QList<IPathElement*> pathElements(ISlide* page)
{
    QList<IPathElement*> found;
    for (IElement* element : page->elements()) {
        if (auto* path = dynamic_cast<IPathElement*>(element))
            found << path;
    }
    return found;
}

QVector<QPointF> pathCorners(const QPainterPath& path)
{
    QVector<QPointF> corners;
    for (int i = 0; i < path.elementCount(); ++i)
        corners << QPointF(path.elementAt(i));
    return corners;
}

bool near(const QRectF& a, const QRectF& b, qreal tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance
        && qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

QString text(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TstPathFigures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void circleSquare_data();
    void circleSquare();
    void triangleCorners_data();
    void triangleCorners();
    void lineStadium();
    void closedFigurePaint();
    void cloneAndCopy();

    void dragEveryDirection_data();
    void dragEveryDirection();
    void clickWithoutDrag_data();
    void clickWithoutDrag();
    void circleCutAtThePicture();
    void releasePositionIgnored();
    void lostReleaseSettlesTheFigure();
    void cursors_data();
    void cursors();
    void typeWithoutFigureDrawsNothing();

    void captureDrawsRealPathElements();

private:
    static void useInk(IBoard* board)
    {
        board->boardState()->setInkColor(kInk);
        board->boardState()->setInkThickness(kPen);
        board->boardState()->setInkOpacity(kOpacity);
    }
};

void TstPathFigures::initTestCase()
{
    lumadeskInitResources();
}

// The circle fits the square on the side of the drag; drags along an axis give a circle of the
// drag's length (to the right or downward the square lies right and down of the press point).
void TstPathFigures::circleSquare_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("right-down, taller") << QPointF(130, 160) << QRectF(100, 100, 60, 60);
    QTest::newRow("right-up") << QPointF(150, 80) << QRectF(100, 100, 50, -50);
    QTest::newRow("left-down") << QPointF(90, 140) << QRectF(100, 100, -40, 40);
    QTest::newRow("up-left") << QPointF(70, 90) << QRectF(100, 100, -30, -30);
    QTest::newRow("left along the axis") << QPointF(70, 100) << QRectF(100, 100, -30, -30);
    QTest::newRow("up along the axis") << QPointF(100, 75) << QRectF(100, 100, -25, -25);
    QTest::newRow("right along the axis") << QPointF(130, 100) << QRectF(100, 100, 30, 30);
    QTest::newRow("down along the axis") << QPointF(100, 120) << QRectF(100, 100, 20, 20);
    QTest::newRow("no drag") << QPointF(100, 100) << QRectF(100, 100, 0, 0);
}

void TstPathFigures::circleSquare()
{
    QFETCH(QPointF, end);
    QFETCH(QRectF, rect);
    ICirclePathElement circle;
    circle.setPenWidth(4);
    circle.setGeometry(QPointF(100, 100), end);
    QCOMPARE(circle.rect(), rect);
    QCOMPARE(circle.startPoint(), QPointF(100, 100));
    QCOMPARE(circle.endPoint(), rect.bottomRight());
    if (rect.isNull())
        QVERIFY(circle.path().isEmpty());
    else
        QCOMPARE(circle.path().boundingRect(), rect.normalized());
    QCOMPARE(circle.pathKind(), int(IPathElement::CirclePath));

    // The area is the ellipse around what is drawn, the outline included.
    const QRect area = rect.normalized().adjusted(-4, -4, 4, 4).toRect();
    QVERIFY(circle.areaRegion() == QRegion(area, QRegion::Ellipse));
}

void TstPathFigures::triangleCorners_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QVector<QPointF>>("corners");
    QTest::newRow("down-right") << QPointF(25, 40) << QVector<QPointF>{{12, 0}, {25, 40}, {0, 40}, {12, 0}};
    QTest::newRow("up-left: apex below")
        << QPointF(-25, -40) << QVector<QPointF>{{-12, 0}, {-25, -40}, {0, -40}, {-12, 0}};
    QTest::newRow("fractions cut toward zero")
        << QPointF(25.7, -40.9) << QVector<QPointF>{{12, 0}, {25, -40}, {0, -40}, {12, 0}};
}

void TstPathFigures::triangleCorners()
{
    QFETCH(QPointF, end);
    QFETCH(QVector<QPointF>, corners);
    IIsoscelesTrianglePathElement triangle(QPointF(0, 0), end);
    QCOMPARE(pathCorners(triangle.path()), corners);
    QCOMPARE(triangle.rect(), QRectF(QPointF(0, 0), QSizeF(end.x(), end.y())));
    // Whatever the drag's direction, the clip holds the whole triangle.
    const QRect area = triangle.areaRegion().boundingRect();
    QVERIFY2(area.contains(triangle.path().boundingRect().toAlignedRect()), qPrintable(text(area)));
}

void TstPathFigures::lineStadium()
{
    ILinePathElement line;
    line.setPenWidth(8);
    line.setLine(QPointF(0, 0), QPointF(100, 0));
    QCOMPARE(line.line(), QLineF(0, 0, 100, 0));
    QCOMPARE(line.pathKind(), int(IPathElement::LinePath));
    QVERIFY(near(line.path().boundingRect(), QRectF(-4, -4, 108, 8), 1e-6));
    const QRect area = line.areaRegion().boundingRect();
    QVERIFY2(area.top() == -9 && area.bottom() == 8, qPrintable(text(area)));

    // A filled stadium in the pen colour at the element's alpha, without an outline pen.
    line.setPenColor(Qt::red);
    line.setAlpha(100);
    line.setLine(QPointF(20, 50), QPointF(120, 50));
    const QImage image = paintItem(&line);
    QCOMPARE(image.pixelColor(70, 50), QColor(255, 0, 0, 100));
    QCOMPARE(image.pixelColor(70, 58).alpha(), 0);
    QCOMPARE(line.paintPen().style(), Qt::NoPen);
    QCOMPARE(line.paintBrush().color(), QColor(255, 0, 0, 100));

    // A segment of length zero is a disc of the pen width.
    line.setLine(QPointF(50, 50), QPointF(50, 50));
    QVERIFY(near(line.path().boundingRect(), QRectF(46, 46, 8, 8), 1e-6));
}

// The outline in the pen colour (its own alpha), the inside in the fill colour at the
// element's alpha.
void TstPathFigures::closedFigurePaint()
{
    IRectanglePathElement box;
    box.setPenWidth(6);
    box.setPenColor(Qt::black);
    box.setFillColor(Qt::green);
    box.setAlpha(128);
    box.setGeometry(QPointF(150, 150), QPointF(30, 40)); // dragged up and to the left
    const QImage image = paintItem(&box);
    QCOMPARE(image.pixelColor(90, 40), QColor(Qt::black));
    QCOMPARE(image.pixelColor(30, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(90, 100), QColor(0, 255, 0, 128));
    QVERIFY2(near(inkBounds(image), QRectF(27, 37, 126, 116), 1), qPrintable(text(inkBounds(image))));
    QCOMPARE(box.paintPen().width(), 6);
    QCOMPARE(box.paintPen().capStyle(), Qt::RoundCap);
    QCOMPARE(box.paintPen().joinStyle(), Qt::RoundJoin);
    QCOMPARE(box.paintBrush().color(), QColor(0, 255, 0, 128));
}

void TstPathFigures::cloneAndCopy()
{
    ICirclePathElement circle(QPointF(10, 10), QPointF(40, 70));
    circle.setPenWidth(6);
    circle.setGeometry(QPointF(10, 10), QPointF(40, 70));
    circle.setPenColor(Qt::red);
    circle.setFillColor(Qt::yellow);
    circle.setAlpha(77);
    circle.addEraseRegion(QRegion(0, 0, 20, 20));

    std::unique_ptr<QGraphicsItem> copyItem(IElement::toItem(circle.clone()));
    auto* copy = dynamic_cast<ICirclePathElement*>(copyItem.get());
    QVERIFY(copy);
    QCOMPARE(copy->rect(), QRectF(10, 10, 60, 60));
    QCOMPARE(copy->penColor(), QColor(Qt::red));
    QCOMPARE(copy->fillColor(), QColor(Qt::yellow));
    QCOMPARE(copy->alpha(), 77);
    QCOMPARE(copy->penWidth(), 6);
    QVERIFY(copy->eraseRegion() == circle.eraseRegion());
    // The copy's clip is built with its own width, so its outline is not cut.
    QVERIFY(copy->areaRegion() == circle.areaRegion());
    QVERIFY(copy->name() != circle.name());
    QCOMPARE(copy->name().size(), 36);
    QVERIFY(copy->scene() == nullptr);

    // Settings go only to a figure of the same class.
    IEllipsePathElement ellipse(QPointF(0, 0), QPointF(5, 5));
    circle.copyItemParameters(&ellipse);
    QCOMPARE(ellipse.alpha(), 255);
    QVERIFY(!ellipse.penColor().isValid());
    ILinePathElement line(QPointF(0, 0), QPointF(5, 5));
    ILinePathElement otherLine;
    line.setAlpha(9);
    line.copyItemParameters(&ellipse);
    line.copyItemParameters(&otherLine);
    QCOMPARE(ellipse.alpha(), 255);
    QCOMPARE(otherLine.alpha(), 9);
}

// A drag with each tool in every direction leaves one figure on the page whose outline is drawn
// whole (not cut by its clip) where the drag put it, and whose inside is filled at the opacity.
void TstPathFigures::dragEveryDirection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("drag");
    // The box of the figure's corners or extreme points, relative to the press point.
    QTest::addColumn<QRect>("box");

    struct Direction
    {
        const char* name;
        QPoint drag;
    };
    const Direction directions[] = {{"right-down", {40, 30}}, {"up-left", {-40, -30}},
                                    {"up-right", {40, -30}},  {"down-left", {-40, 30}},
                                    {"right", {40, 0}},       {"left", {-40, 0}},
                                    {"down", {0, 30}},        {"up", {0, -30}}};
    for (const Direction& d : directions) {
        const QRect exact(qMin(0, d.drag.x()), qMin(0, d.drag.y()), qAbs(d.drag.x()), qAbs(d.drag.y()));
        QTest::addRow("line %s", d.name) << int(ModeLine) << d.drag << exact;
        QTest::addRow("ellipse %s", d.name) << int(ModeEllipse) << d.drag << exact;
        QTest::addRow("rectangle %s", d.name) << int(ModeRectangle) << d.drag << exact;
        QTest::addRow("triangle %s", d.name) << int(ModeIsoscelesTriangle) << d.drag << exact;
    }
    // Drags shorter than twice the pen: the clip must still follow the drag's direction.
    QTest::newRow("triangle short up-left") << int(ModeIsoscelesTriangle) << QPoint(-10, -8) << QRect(-10, -8, 10, 8);
    QTest::newRow("triangle short down-left") << int(ModeIsoscelesTriangle) << QPoint(-10, 8) << QRect(-10, 0, 10, 8);
    // The circle takes the square of the longer side, on the side of the drag.
    QTest::newRow("circle right-down") << int(ModeCircle) << QPoint(40, 30) << QRect(0, 0, 40, 40);
    QTest::newRow("circle up-left") << int(ModeCircle) << QPoint(-40, -30) << QRect(-40, -40, 40, 40);
    QTest::newRow("circle up-right") << int(ModeCircle) << QPoint(40, -30) << QRect(0, -40, 40, 40);
    QTest::newRow("circle down-left") << int(ModeCircle) << QPoint(-40, 30) << QRect(-40, 0, 40, 40);
    QTest::newRow("circle right") << int(ModeCircle) << QPoint(40, 0) << QRect(0, 0, 40, 40);
    QTest::newRow("circle left") << int(ModeCircle) << QPoint(-40, 0) << QRect(-40, -40, 40, 40);
    QTest::newRow("circle down") << int(ModeCircle) << QPoint(0, 30) << QRect(0, 0, 30, 30);
    QTest::newRow("circle up") << int(ModeCircle) << QPoint(0, -30) << QRect(-30, -30, 30, 30);
}

void TstPathFigures::dragEveryDirection()
{
    QFETCH(int, mode);
    QFETCH(QPoint, drag);
    QFETCH(QRect, box);
    BoardFixture f;
    useInk(f.board);
    f.board->setMode(ModeType(mode));
    const QPoint start(320, 180);
    f.press(f.view(start));
    f.move(f.view(start + drag / 2));
    f.move(f.view(start + drag));
    f.release(f.view(start + drag));

    const QList<IPathElement*> figures = pathElements(f.page);
    QCOMPARE(figures.size(), 1);
    IPathElement* figure = figures.first();
    QCOMPARE(figure->penColor(), kInk);
    QCOMPARE(figure->fillColor(), kInk);
    QCOMPARE(figure->alpha(), kOpacity);
    QCOMPARE(figure->penWidth(), kPen);
    QVERIFY(figure->isVisible());
    if (auto* closed = dynamic_cast<IClosedPathElement*>(figure)) {
        // Settled with a positive size, except the triangle, which keeps the drag's direction.
        // A drag along an axis gives no area to normalise, so the rectangle stays as dragged.
        const bool flat = mode != ModeCircle && (drag.x() == 0 || drag.y() == 0);
        if (mode == ModeIsoscelesTriangle || flat)
            QCOMPARE(closed->rect(), QRectF(start, QSizeF(drag.x(), drag.y())));
        else
            QCOMPARE(closed->rect(), QRectF(box.translated(start)));
    }

    // The ink covers the figure's box grown by half the pen: nothing cut off, nothing more.
    const QImage layer = f.board->renderBoardImage(1, 1);
    const QRectF expected = QRectF(box.translated(start)).adjusted(-kPen / 2.0, -kPen / 2.0, kPen / 2.0, kPen / 2.0);
    const QRect ink = inkBounds(layer);
    QVERIFY2(near(ink, expected, 1.5), qPrintable(text(ink) + " expected " + text(expected)));

    // A closed figure with an inside is filled at the ink's opacity.
    if (mode != ModeLine && box.width() > 2 * kPen && box.height() > 2 * kPen) {
        QPoint inside = box.translated(start).center();
        if (mode == ModeIsoscelesTriangle)
            inside = start + QPoint(drag.x() / 2, drag.y() * 3 / 4);
        const QColor fill = layer.pixelColor(inside);
        QCOMPARE(fill.rgb(), kInk.rgb());
        QVERIFY2(qAbs(fill.alpha() - kOpacity) <= 2, qPrintable(QString::number(fill.alpha())));
    }
}

// A click without a drag leaves nothing with any figure: the figure is taken away and destroyed
// at the release, and clicks do not pile figures up on the page.
void TstPathFigures::clickWithoutDrag_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("line") << int(ModeLine);
    QTest::newRow("circle") << int(ModeCircle);
    QTest::newRow("ellipse") << int(ModeEllipse);
    QTest::newRow("rectangle") << int(ModeRectangle);
    QTest::newRow("triangle") << int(ModeIsoscelesTriangle);
}

void TstPathFigures::clickWithoutDrag()
{
    QFETCH(int, mode);
    BoardFixture f;
    useInk(f.board);
    f.board->setMode(ModeType(mode));
    QSignalSpy removed(f.page, &ISlide::sgElementsRemovedEvent);
    QSignalSpy added(f.page, &ISlide::sgElementsAddedEvent);
    f.press(f.view(QPoint(100, 100)));
    IElementGuard figure(f.board->modeManager()->figurePathMode()->currentFigure());
    QVERIFY(figure);
    QVERIFY(f.page->containsElement(figure.element()));
    f.release(f.view(QPoint(100, 100)));
    QVERIFY(figure.isNull());
    QVERIFY(f.page->elements().isEmpty());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(added.size(), 0); // figures join the page silently

    // More clicks leave nothing either; a drag of one pixel still draws: only a figure of no
    // size at all is taken away.
    for (int i = 0; i < 3; ++i) {
        f.press(f.view(QPoint(200 + 20 * i, 120)));
        f.release(f.view(QPoint(200 + 20 * i, 120)));
    }
    QVERIFY(f.page->elements().isEmpty());
    f.press(f.view(QPoint(100, 100)));
    f.move(f.view(QPoint(101, 101)));
    f.release(f.view(QPoint(101, 101)));
    QCOMPARE(pathElements(f.page).size(), 1);
}

// A circle drawn against the picture's edge loses what lies beyond the picture grown by the pen
// width; an ellipse drawn the same way keeps its whole outline.
void TstPathFigures::circleCutAtThePicture()
{
    BoardFixture f;
    useInk(f.board);
    for (int mode : {int(ModeCircle), int(ModeEllipse)}) {
        f.board->setMode(ModeType(mode));
        f.press(f.view(QPoint(480, 290)));
        f.move(f.view(QPoint(560, 358)));
        f.release(f.view(QPoint(560, 358)));
    }
    const QList<IPathElement*> figures = pathElements(f.page);
    QCOMPARE(figures.size(), 2);
    IPathElement* circle = figures.at(0);
    IPathElement* ellipse = figures.at(1);
    QVERIFY(dynamic_cast<ICirclePathElement*>(circle));
    // The picture ends at y = 360; the circle's square reaches 290 + 80, its outline 3 further.
    QCOMPARE(static_cast<ICirclePathElement*>(circle)->rect(), QRectF(480, 290, 80, 80));
    QVERIFY(circle->eraseRegion().contains(QPoint(520, 362)));
    QVERIFY(circle->eraseRegion().contains(QPoint(520, 372)));
    QVERIFY(!circle->eraseRegion().contains(QPoint(520, 358)));
    QVERIFY(!circle->eraseRegion().contains(QPoint(520, 300)));
    // The ellipse's outline passes the edge by a pixel and is kept.
    QVERIFY(ellipse->eraseRegion().isEmpty());
    QVERIFY(f.page->containsElement(circle));
}

void TstPathFigures::releasePositionIgnored()
{
    BoardFixture f;
    useInk(f.board);
    f.board->setMode(ModeRectangle);
    f.press(f.view(QPoint(100, 100)));
    f.move(f.view(QPoint(150, 130)));
    f.release(f.view(QPoint(300, 300)));
    auto* box = dynamic_cast<IRectanglePathElement*>(pathElements(f.page).value(0));
    QVERIFY(box);
    QCOMPARE(box->rect(), QRectF(100, 100, 50, 30));
}

// A press that comes while a figure is still being drawn (the release went elsewhere) keeps
// that figure, settled, and starts a new one at the press.
void TstPathFigures::lostReleaseSettlesTheFigure()
{
    BoardFixture f;
    useInk(f.board);
    f.board->setMode(ModeRectangle);
    f.press(f.view(QPoint(200, 200)));
    f.move(f.view(QPoint(150, 160)));
    f.press(f.view(QPoint(300, 100)));
    f.move(f.view(QPoint(340, 120)));
    f.release(f.view(QPoint(340, 120)));
    const QList<IPathElement*> figures = pathElements(f.page);
    QCOMPARE(figures.size(), 2);
    QCOMPARE(static_cast<IRectanglePathElement*>(figures.at(0))->rect(), QRectF(150, 160, 50, 40));
    QCOMPARE(static_cast<IRectanglePathElement*>(figures.at(1))->rect(), QRectF(300, 100, 40, 20));
    QVERIFY(!f.board->modeManager()->figurePathMode()->isDrawing());
}

void TstPathFigures::cursors_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("picture");
    QTest::newRow("line") << int(ModeLine) << ":/cursors/cursors/fe_line_line.png";
    QTest::newRow("circle") << int(ModeCircle) << ":/cursors/cursors/fe_2d_circl.png";
    QTest::newRow("ellipse") << int(ModeEllipse) << ":/cursors/cursors/fe_2d_circl.png";
    QTest::newRow("rectangle") << int(ModeRectangle) << ":/cursors/cursors/fe_2d_rectangle.png";
    QTest::newRow("triangle") << int(ModeIsoscelesTriangle) << ":/cursors/cursors/fe_2d_tri.png";
    QTest::newRow("eraser") << int(ModeEraser) << ":/cursors/cursors/eraser.png";
}

void TstPathFigures::cursors()
{
    QFETCH(int, mode);
    QFETCH(QString, picture);
    IBoard board;
    const QImage expected(picture);
    QVERIFY(!expected.isNull());
    board.setMode(ModeType(mode));
    QCOMPARE(board.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(board.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(board.cursor().hotSpot(), QPoint(16, 16));
}

// A figure type of the other figure tool shows its cursor, but presses draw nothing.
void TstPathFigures::typeWithoutFigureDrawsNothing()
{
    BoardFixture f;
    IFigurePathMode* tool = f.board->modeManager()->figurePathMode();
    f.board->setModeSilently(ModeLine);
    tool->setFigureType(17);
    tool->activate();
    const QImage parallelogram(":/cursors/cursors/fe_2d_parallelquadrilateral.png");
    QVERIFY(!parallelogram.isNull());
    QCOMPARE(f.board->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             parallelogram.convertToFormat(QImage::Format_ARGB32));
    f.stroke({f.view(QPoint(100, 100)), f.view(QPoint(150, 150)), f.view(QPoint(160, 160))});
    QVERIFY(f.page->elements().isEmpty());

    // A type without a picture leaves the cursor as it was.
    f.board->setViewCursor(QCursor(Qt::IBeamCursor));
    tool->setFigureType(12);
    tool->activate();
    QCOMPARE(f.board->cursor().shape(), Qt::IBeamCursor);
}

// The capture thread's element painter draws real path elements from what their last paint
// kept: pen, brush, area less the erased part, and path.
void TstPathFigures::captureDrawsRealPathElements()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ISlide page;
    auto* box = new IRectanglePathElement(QPointF(10, 10), QPointF(90, 50));
    box->setPenWidth(4);
    box->setPenColor(Qt::red);
    box->setFillColor(Qt::red);
    box->setAlpha(255);
    box->setGeometry(QPointF(10, 10), QPointF(90, 50));
    box->addEraseRegion(QRegion(0, 0, 50, 100)); // the left half is rubbed out
    page.addElement(box);
    // Painted once, as the board does for every frame.
    paintItem(box);

    IImageTansformThread thread(nullptr);
    CaptureTask task;
    task.image = QImage(200, 120, QImage::Format_RGB32);
    task.image.fill(Qt::white);
    task.scaleX = 2;
    task.scaleY = 2;
    task.savePath = dir.path() + "/";
    task.items = {box};
    thread.addTask(task);
    QImage picture;
    connect(&thread, &IImageTansformThread::sgCaptureImage, this,
            [&picture](const QImage& image, const QString&) { picture = image; });
    thread.processTaskWithItems();

    QCOMPARE(picture.size(), QSize(200, 120));
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.pixel(140, 60), qRgb(255, 0, 0));     // board (70, 30): inside
    QCOMPARE(picture.pixel(60, 60), qRgb(255, 255, 255));  // board (30, 30): erased
    QCOMPARE(picture.pixel(190, 60), qRgb(255, 255, 255)); // board (95, 30): outside
}

QTEST_MAIN(TstPathFigures)
#include "tst_pathfigures.moc"
