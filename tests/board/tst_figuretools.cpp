// The outline-figure tool on a real board through viewport events: every figure id with a class
// dragged both ways, the mirrored figures, the rectangle's truncated corner, clicks and lines
// that leave nothing, ids without a class, the cursor pictures and a clear during a drag.

#include <QSignalSpy>
#include <QtTest>

#include "board/item/ilinefigureelement.h"
#include "board/item/iwavelinefigureelement.h"
#include "board/item/planefigures.h"
#include "board/item/solidfigures.h"
#include "board/model/ifiguremode.h"
#include "board/model/imodemanager.h"
#include "boardfixture.h"
#include "customui/uiscale.h"

Q_DECLARE_METATYPE(IElement*)

using namespace KT_IBOARD_ENUM;

namespace {

const int kPenWidth = 4;

// The fixture's board with the figure tool drawing one figure id.
struct FigureBoard : BoardFixture
{
    IFigureMode* tool() const { return board->modeManager()->figureMode(); }

    FigureBoard()
    {
        board->boardState()->setInkColor(QColor(200, 30, 30));
        board->boardState()->setFigureThickness(kPenWidth);
        board->boardState()->setFigureBackground(QColor(30, 200, 30));
    }

    // Through the tool type that selects the id when there is one, else through the dot line's
    // type with the id told to the tool afterwards.
    void select(int id, int modeType)
    {
        board->setMode(ModeType(modeType ? modeType : ModeDotLine));
        if (!modeType)
            tool()->setFigureType(id);
    }

    QList<IFigureElement*> figures() const
    {
        QList<IFigureElement*> found;
        for (IElement* element : page->elements()) {
            if (auto* figure = dynamic_cast<IFigureElement*>(element))
                found << figure;
        }
        return found;
    }

    void drag(const QPointF& from, const QPointF& to)
    {
        const QPoint a = view(from);
        const QPoint b = view(to);
        press(a);
        for (int i = 1; i <= 4; ++i)
            move(a + (b - a) * i / 4);
        release(b);
    }
};

// Whether the figure is of the class that the id names.
bool hasClassOf(IFigureElement* figure, int id)
{
    if (id >= 1 && id <= 10)
        return dynamic_cast<ILineFigureElement*>(figure) != nullptr;
    if (id >= 19 && id <= 22) {
        auto* polygon = dynamic_cast<IVerticsPolygonFigureElement*>(figure);
        const int vertices[] = {3, 5, 6, 8};
        return polygon && polygon->vertexCount() == vertices[id - 19];
    }
    return figure->figureType() == id;
}

// The stored rectangle of a box figure; false for the others.
bool boxOf(IFigureElement* figure, QRectF* r)
{
#define TRY_BOX(T)                                                                                \
    if (auto* f = dynamic_cast<T*>(figure)) {                                                     \
        *r = f->rect();                                                                           \
        return true;                                                                              \
    }
    TRY_BOX(ICircleFigureElement)
    TRY_BOX(IEllipseFigureElement)
    TRY_BOX(IRectangleFigureElement)
    TRY_BOX(IParallelQuadrilateralFigureElement)
    TRY_BOX(IIsoscelesTriangleFigureElement)
    TRY_BOX(IStarFigureElement)
    TRY_BOX(ICubeFigureElement)
    TRY_BOX(IConeFigureElement)
    TRY_BOX(ICylinderFigureElement)
    TRY_BOX(IDihedralFigureElement)
    TRY_BOX(IHemisphereFigureElement)
    TRY_BOX(ITriangularPyramidFigureElement)
    TRY_BOX(IBallFigureElement)
#undef TRY_BOX
    return false;
}

} // namespace

class TstFigureTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        qRegisterMetaType<QList<IElement*>>("QList<IElement*>");
    }
    void init() { g_scale = g_scaleX = g_scaleY = 1.0; }

    void dragLeavesOneFigureOverTheArea_data();
    void dragLeavesOneFigureOverTheArea();
    void linesTakeTheirStyleAndHeads_data();
    void linesTakeTheirStyleAndHeads();
    void rectangleCornerIsTheTruncatedPress();
    void nothingIsLeft_data();
    void nothingIsLeft();
    void idsWithoutAClassChangeNothing_data();
    void idsWithoutAClassChangeNothing();
    void cursorPictures_data();
    void cursorPictures();
    void clearWhileDraggingEndsTheDrawing();
    void normaliserAndMirror();
    void screenshot();
};

void TstFigureTools::dragLeavesOneFigureOverTheArea_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("modeType"); // the tool type that selects the id, 0 for none

    const QList<QPair<int, int>> rows = {
        {1, 0},  {2, 0},  {3, ModeDotLine},  {4, 0},  {5, ModeEndArrowLine},  {6, 0},
        {7, ModeDoubleArrowLine},  {8, 0},  {9, ModeStartArrowLine},  {10, 0},  {13, 0},
        {14, 0},  {15, 0},  {17, ModeParallelogram},  {18, 0},  {19, ModeTriangle},
        {20, ModePentagon},  {21, ModeHexagon},  {22, ModeOctagon},  {23, ModeStar},
        {24, ModeCube},  {25, ModeCone},  {26, ModeCylinder},  {28, ModeDihedral},
        {29, ModeHemisphere},  {30, ModeTriangularPyramid},  {31, ModeBall},
        {32, ModeWaveLine}};
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString("figure %1").arg(row.first))) << row.first << row.second;
}

// Up-left and down-right: one figure of the class, on the page once and announced once, over the
// dragged square; box figures end with a positive rectangle; the triangle and the parallelogram
// dragged up-left are mirrored both ways, the regular polygons only horizontally.
void TstFigureTools::dragLeavesOneFigureOverTheArea()
{
    QFETCH(int, id);
    QFETCH(int, modeType);

    const ILineFigureElement fresh;
    const qreal startZ = fresh.z();
    for (const bool upLeft : {true, false}) {
        FigureBoard f;
        f.select(id, modeType);
        QCOMPARE(f.board->currentMode(), static_cast<IModeBase*>(f.tool()));
        QCOMPARE(f.tool()->figureType(), id);
        QSignalSpy added(f.page, &ISlide::sgElementsAddedEvent);

        const QPointF a(400, 260);
        const QPointF b(280, 140);
        const QPointF from = upLeft ? a : b;
        const QPointF to = upLeft ? b : a;
        f.drag(from, to);

        const QList<IFigureElement*> figures = f.figures();
        QCOMPARE(figures.size(), 1);
        IFigureElement* figure = figures.first();
        QVERIFY2(hasClassOf(figure, id), upLeft ? "up-left" : "down-right");
        QCOMPARE(f.page->elements().size(), 1);
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().at(1).value<QList<IElement*>>(),
                 QList<IElement*>() << static_cast<IElement*>(figure));
        QVERIFY(qFuzzyCompare(figure->z(), startZ + 0.01));
        auto* item = static_cast<QGraphicsItem*>(figure);
        QCOMPARE(item->scene(), static_cast<QGraphicsScene*>(f.page));
        QVERIFY(item->isVisible());
        QCOMPARE(f.tool()->currentFigure(), nullptr);
        QVERIFY(!f.board->boardState()->isBusy());

        const QRectF dragged = QRectF(a, b).normalized();
        const QRectF shown = item->sceneBoundingRect();
        QVERIFY2(dragged.adjusted(-20, -20, 20, 20).contains(shown),
                 qPrintable(QString("%1,%2 %3x%4").arg(shown.x()).arg(shown.y())
                                .arg(shown.width()).arg(shown.height())));
        const QRectF common = shown.intersected(dragged);
        QVERIFY(common.width() * common.height() >= 0.5 * dragged.width() * dragged.height());

        QRectF box;
        if (boxOf(figure, &box)) {
            QVERIFY(box.width() > 0);
            QVERIFY(box.height() > 0);
        }
        const QTransform t = item->transform();
        const bool mirrorsBoth = upLeft && (id == 17 || id == 18);
        const bool mirrorsX = mirrorsBoth || (upLeft && id >= 19 && id <= 22);
        QCOMPARE(t.m11() < 0, mirrorsX);
        QCOMPARE(t.m22() < 0, mirrorsBoth);
    }
}

void TstFigureTools::linesTakeTheirStyleAndHeads_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("startArrow");
    QTest::addColumn<int>("endArrow");
    QTest::newRow("solid") << 1 << int(Qt::SolidLine) << 0 << 0;
    QTest::newRow("dash") << 2 << int(Qt::DashLine) << 0 << 0;
    QTest::newRow("dot") << 3 << int(Qt::DotLine) << 0 << 0;
    QTest::newRow("dash dot dot") << 4 << int(Qt::DashDotDotLine) << 0 << 0;
    QTest::newRow("end triangle") << 5 << int(Qt::SolidLine) << 0 << 2;
    QTest::newRow("end dot") << 6 << int(Qt::SolidLine) << 0 << 1;
    QTest::newRow("both triangles") << 7 << int(Qt::SolidLine) << 2 << 2;
    QTest::newRow("both dots") << 8 << int(Qt::SolidLine) << 1 << 1;
    QTest::newRow("start triangle") << 9 << int(Qt::SolidLine) << 2 << 0;
    QTest::newRow("start dot") << 10 << int(Qt::SolidLine) << 1 << 0;
}

// The line's pen, heads and colours come from the table and the board state; its ends are the
// press and the release point.
void TstFigureTools::linesTakeTheirStyleAndHeads()
{
    QFETCH(int, id);
    QFETCH(int, style);
    QFETCH(int, startArrow);
    QFETCH(int, endArrow);

    FigureBoard f;
    f.select(id, 0);
    f.drag(QPointF(100, 100), QPointF(300, 100));
    QCOMPARE(f.figures().size(), 1);
    auto* line = dynamic_cast<ILineFigureElement*>(f.figures().first());
    QVERIFY(line);
    QCOMPARE(int(line->pen().style()), style);
    QCOMPARE(line->pen().color().rgb(), QColor(200, 30, 30).rgb());
    QCOMPARE(line->pen().widthF(), qreal(kPenWidth));
    QCOMPARE(line->startArrow(), startArrow);
    QCOMPARE(line->endArrow(), endArrow);
    QCOMPARE(line->mapToScene(line->startPoint()), QPointF(100, 100));
    QCOMPARE(line->mapToScene(line->endPoint()), QPointF(300, 100));
}

// With the view zoomed the press lands between scene pixels: the rectangle starts at the point
// cut to whole numbers, the triangle at the exact point.
void TstFigureTools::rectangleCornerIsTheTruncatedPress()
{
    for (const int id : {15, 18}) {
        FigureBoard f;
        f.board->zoomView(1.7);
        f.select(id, 0);
        const QPoint pressAt = f.view(QPointF(200.3, 150.6));
        const QPointF exact = f.board->mapToScene(pressAt);
        QVERIFY(exact.x() != int(exact.x()) || exact.y() != int(exact.y()));
        f.press(pressAt);
        f.move(pressAt + QPoint(60, 40));
        f.move(pressAt + QPoint(120, 80));
        f.release(pressAt + QPoint(120, 80));
        QCOMPARE(f.figures().size(), 1);
        QRectF box;
        QVERIFY(boxOf(f.figures().first(), &box));
        if (id == 15)
            QCOMPARE(box.topLeft(), QPointF(int(exact.x()), int(exact.y())));
        else
            QCOMPARE(box.topLeft(), exact);
    }
}

void TstFigureTools::nothingIsLeft_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("dragBack"); // drag away and back to the press point
    QTest::newRow("line click") << 1 << false;
    QTest::newRow("line back to its start") << 1 << true;
    QTest::newRow("arrow line back to its start") << 7 << true;
    QTest::newRow("rectangle click") << 15 << false;
    QTest::newRow("circle click") << 13 << false;
    QTest::newRow("pentagon click") << 20 << false;
    QTest::newRow("cube click") << 24 << false;
    QTest::newRow("wave click") << 32 << false;
}

// A click without a drag, and a line dragged back to where it started, leave an empty page; the
// element that was on the page goes away with the page's removal.
void TstFigureTools::nothingIsLeft()
{
    QFETCH(int, id);
    QFETCH(bool, dragBack);

    FigureBoard f;
    f.select(id, 0);
    QSignalSpy removed(f.page, &ISlide::sgElementsRemovedEvent);
    const QPoint at = f.view(QPointF(300, 200));
    f.press(at);
    if (dragBack) {
        f.move(at + QPoint(50, 0));
        f.move(at);
    }
    f.release(at);
    QVERIFY(f.page->elements().isEmpty());
    QCOMPARE(removed.size(), 1);
    for (QGraphicsItem* item : f.page->items())
        QVERIFY(!dynamic_cast<IFigureElement*>(item));
    QCOMPARE(f.tool()->currentFigure(), nullptr);
}

void TstFigureTools::idsWithoutAClassChangeNothing_data()
{
    QTest::addColumn<int>("id");
    for (const int id : {11, 12, 16, 27, 0, 33})
        QTest::newRow(qPrintable(QString("id %1").arg(id))) << id;
}

// Press, drag and release with an id without a figure class: no element, no announcement, and
// the next figure is drawn as usual.
void TstFigureTools::idsWithoutAClassChangeNothing()
{
    QFETCH(int, id);

    FigureBoard f;
    f.select(id, 0);
    QSignalSpy added(f.page, &ISlide::sgElementsAddedEvent);
    QSignalSpy removed(f.page, &ISlide::sgElementsRemovedEvent);
    f.drag(QPointF(100, 100), QPointF(200, 200));
    QVERIFY(f.page->elements().isEmpty());
    for (QGraphicsItem* item : f.page->items())
        QVERIFY(!dynamic_cast<IFigureElement*>(item));
    QCOMPARE(added.size(), 0);
    QCOMPARE(removed.size(), 0);
    QVERIFY(!f.board->boardState()->isBusy());

    f.tool()->setFigureType(15);
    f.drag(QPointF(100, 100), QPointF(200, 200));
    QCOMPARE(f.figures().size(), 1);
}

void TstFigureTools::cursorPictures_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("picture"); // empty: the view's cursor stays
    QTest::newRow("line") << 1 << ":/cursors/cursors/fe_line_line.png";
    QTest::newRow("dot line") << 3 << ":/cursors/cursors/fe_line_dashline.png";
    QTest::newRow("end triangle") << 5 << ":/cursors/cursors/fe_line_startarrowline.png";
    QTest::newRow("double triangle") << 7 << ":/cursors/cursors/fe_line_doublearrowline.png";
    QTest::newRow("ellipse") << 14 << ":/cursors/cursors/fe_2d_circl.png";
    QTest::newRow("parallelogram") << 17 << ":/cursors/cursors/fe_2d_parallelquadrilateral.png";
    QTest::newRow("regular triangle") << 19 << ":/cursors/cursors/fe_2d_tri.png";
    QTest::newRow("octagon") << 22 << ":/cursors/cursors/fe_2d_octagon.png";
    QTest::newRow("hemisphere") << 29 << ":/cursors/cursors/fe_3d_hemispheres.png";
    QTest::newRow("wave") << 32 << ":/cursors/cursors/fe_line_line.png";
    QTest::newRow("no class") << 16 << QString();
}

void TstFigureTools::cursorPictures()
{
    QFETCH(int, id);
    QFETCH(QString, picture);

    FigureBoard f;
    f.board->setCursor(Qt::CrossCursor);
    f.tool()->setFigureType(id);
    f.tool()->activate();
    const QCursor shown = f.board->cursor();
    if (picture.isEmpty()) {
        QCOMPARE(shown.shape(), Qt::CrossCursor);
        return;
    }
    QCOMPARE(shown.shape(), Qt::BitmapCursor);
    const QPixmap expected(picture);
    QVERIFY(!expected.isNull());
    QCOMPARE(shown.pixmap().toImage(), expected.toImage());
}

// A clear while a figure is dragged takes it away; the rest of the drag and the release leave
// the page empty and touch nothing that is gone.
void TstFigureTools::clearWhileDraggingEndsTheDrawing()
{
    FigureBoard f;
    f.select(24, ModeCube);
    const QPoint a = f.view(QPointF(100, 100));
    f.press(a);
    f.move(a + QPoint(30, 30));
    QCOMPARE(f.figures().size(), 1);
    f.page->clearElements();
    f.page->disposeRemovedElements();
    f.move(a + QPoint(60, 60));
    f.release(a + QPoint(60, 60));
    QVERIFY(f.page->elements().isEmpty());
    QCOMPARE(f.tool()->currentFigure(), nullptr);

    f.drag(QPointF(100, 100), QPointF(200, 200));
    QCOMPARE(f.figures().size(), 1);
}

void TstFigureTools::normaliserAndMirror()
{
    QCOMPARE(normalizeFigureRect(QRectF(10, 20, -4, -6)), QRectF(6, 14, 4, 6));
    QCOMPARE(normalizeFigureRect(QRectF(10, 20, 4, -6)), QRectF(10, 14, 4, 6));
    QCOMPARE(normalizeFigureRect(QRectF(10, 20, -4, 6)), QRectF(6, 20, 4, 6));
    QCOMPARE(normalizeFigureRect(QRectF(10, 20, 0, -6)), QRectF(10, 20, 0, -6));
    QCOMPARE(normalizeFigureRect(QRectF(10, 20, 4, 6)), QRectF(10, 20, 4, 6));

    // A turned triangle mirrored horizontally keeps the top-left corner of its scene bounding
    // rectangle and is mirrored; mirrored again it is upright in its axes once more.
    IIsoscelesTriangleFigureElement triangle;
    triangle.setRect(QRectF(50, 60, 80, 40));
    triangle.setRotation(30);
    const QRectF before = triangle.sceneBoundingRect();
    mirrorFigure(&triangle, -1, 1);
    const QRectF after = triangle.sceneBoundingRect();
    QVERIFY(qAbs(after.left() - before.left()) < 1e-6);
    QVERIFY(qAbs(after.top() - before.top()) < 1e-6);
    QVERIFY(triangle.sceneTransform().determinant() < 0);
    mirrorFigure(&triangle, -1, 1);
    QVERIFY(triangle.sceneTransform().determinant() > 0);
    QVERIFY(qAbs(triangle.sceneBoundingRect().left() - before.left()) < 1e-6);
}

// Figures as the board shows them, for a look by eye.
void TstFigureTools::screenshot()
{
    FigureBoard f;
    const QList<QPair<int, QPair<QPointF, QPointF>>> drawings = {
        {5, {{20, 20}, {120, 20}}},     {7, {{20, 50}, {120, 50}}},
        {2, {{20, 80}, {120, 80}}},     {32, {{20, 110}, {140, 110}}},
        {13, {{220, 100}, {160, 20}}},  {15, {{240, 20}, {320, 100}}},
        {17, {{420, 100}, {340, 20}}},  {18, {{440, 100}, {520, 20}}},
        {20, {{620, 100}, {540, 20}}},  {23, {{20, 140}, {100, 220}}},
        {24, {{120, 140}, {200, 220}}}, {25, {{220, 140}, {300, 220}}},
        {26, {{320, 140}, {400, 220}}}, {28, {{420, 140}, {500, 220}}},
        {29, {{520, 150}, {620, 220}}}, {30, {{20, 240}, {100, 340}}},
        {31, {{120, 240}, {200, 320}}}, {22, {{220, 240}, {300, 320}}},
        {14, {{420, 330}, {320, 250}}}, {21, {{440, 240}, {520, 320}}}};
    for (const auto& d : drawings) {
        f.select(d.first, 0);
        f.drag(d.second.first, d.second.second);
    }
    QCOMPARE(f.figures().size(), drawings.size());
    // With LUMADESK_SHOTS_DIR set, the board is saved there to be looked at.
    const QString dir = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
    if (!dir.isEmpty()) {
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(f.board->grab().save(QDir(dir).filePath(QStringLiteral("figures.png"))));
    }
}

QTEST_MAIN(TstFigureTools)
#include "tst_figuretools.moc"
