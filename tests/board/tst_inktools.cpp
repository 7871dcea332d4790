// The polygon pencil and the point eraser, driven through the board's viewport.

#include <QGraphicsEllipseItem>
#include <QSignalSpy>
#include <QtTest>

#include "boardfixture.h"
#include "board/item/iinkelement.h"
#include "board/item/ipolygoninkelement.h"
#include "board/model/imodemanager.h"
#include "board/model/ipencilmode.h"
#include "board/model/ipointerasemode.h"

Q_DECLARE_METATYPE(IElement*)

using namespace KT_IBOARD_ENUM;

namespace {

const int kDevice = 175; // the board's one pointer
const QColor kRed(255, 0, 0);

struct InkFixture : BoardFixture
{
    InkFixture()
    {
        IBoardState* state = board->boardState();
        state->setInkColor(kRed);
        state->setInkThickness(10);
        state->setPointEraserSize(QSizeF(20, 20));
        // No tool type selects the ink tools: the board keeps type "none" (no view drags).
        board->setMode(ModeNone);
    }

    IPencilMode* pencil() const { return board->modeManager()->pencilMode(); }
    IPointEraseMode* eraser() const { return board->modeManager()->pointEraseMode(); }

    void use(IModeBase* mode)
    {
        board->setMode(mode);
        mode->activate();
    }

    // A stroke through scene points with the pencil: press, a move to every later point, release.
    IInkElement* draw(const QVector<QPointF>& points)
    {
        use(pencil());
        press(view(points.first()));
        for (int i = 1; i < points.size(); ++i)
            move(view(points.at(i)));
        release(view(points.last()));
        return dynamic_cast<IInkElement*>(page->elements().last());
    }

    // A stroke from the ink segment text, on the page.
    IInkElement* addStroke(const QString& text)
    {
        auto* stroke = new IInkElement;
        if (!stroke->setInkPoints(text, QColor(), QString(), QString()))
            qWarning("bad ink text");
        page->addElement(stroke);
        return stroke;
    }

    // An eraser sweep through scene points.
    void rub(const QVector<QPointF>& points)
    {
        use(eraser());
        press(view(points.first()));
        for (int i = 1; i < points.size(); ++i)
            move(view(points.at(i)));
        release(view(points.last()));
    }

    QImage layer() const { return board->renderBoardImage(1, 1); }

    // Segments on the page that belong to no stroke.
    int looseSegments() const
    {
        int n = 0;
        for (QGraphicsItem* item : page->items())
            n += item->type() == ElementItemType::PolygonInk && !item->parentItem();
        return n;
    }
};

QList<IInkElement*> strokesOf(ISlide* page)
{
    QList<IInkElement*> list;
    for (IElement* element : page->elements()) {
        if (auto* stroke = dynamic_cast<IInkElement*>(element))
            list << stroke;
    }
    return list;
}

// Pixels of the cursor picture near the colour's hue.
int pixelsOfHue(const QCursor& cursor, const QColor& colour)
{
    const QImage image = cursor.pixmap().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && c.hsvSaturation() > 100 && c.hsvHue() >= 0) {
                const int d = qAbs(c.hsvHue() - colour.hsvHue());
                n += qMin(d, 360 - d) < 20;
            }
        }
    }
    return n;
}

} // namespace

class TstInkTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    // Pencil.
    void tapIsADot_data();
    void tapIsADot();
    void releaseMakesOneStroke();
    void translucentSegmentsGiveUpOverlaps_data();
    void translucentSegmentsGiveUpOverlaps();
    void lostReleaseLeavesNoLooseSegment();
    void deactivationFinishesTheStroke();
    void cursorTakesTheInkColour();

    // Point eraser.
    void tapLeavesAPieceWithAHole();
    void widerEraserCutsTwoPieces();
    void fullCoverRemovesTheSegment();
    void lockedStrokeStays();
    void touchedStrokesReportedOnceInOrder_data();
    void touchedStrokesReportedOnceInOrder();
    void sweepAndIndicatorFollowTheZoom_data();
    void sweepAndIndicatorFollowTheZoom();
    void pencilStrokesCanBeErased();
};

void TstInkTools::initTestCase()
{
    lumadeskInitResources();
}

void TstInkTools::tapIsADot_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<qreal>("rotation");
    QTest::newRow("100%") << 1.0 << 0.0;
    QTest::newRow("200%") << 2.0 << 0.0;
    QTest::newRow("rotated 90") << 1.0 << 90.0;
    QTest::newRow("rotated 180 at 200%") << 2.0 << 180.0;
}

// A press and release in one place leaves one stroke of one segment: a dot of diameter
// thickness / zoom, so the ink keeps its width on the screen.
void TstInkTools::tapIsADot()
{
    QFETCH(qreal, zoom);
    QFETCH(qreal, rotation);
    InkFixture f;
    f.board->boardState()->setInkThickness(20);
    const qreal before = f.board->currentScale();
    if (zoom != 1.0)
        f.board->zoomView(zoom);
    if (rotation != 0.0)
        f.board->rotateView(rotation);
    const qreal scale = f.board->currentScale();
    QVERIFY(qAbs(scale - before * zoom) < 1e-9);

    const QPointF centre(320, 180);
    IInkElement* stroke = f.draw({centre});
    QVERIFY(stroke);
    QCOMPARE(f.page->elements().size(), 1);
    const QList<IPolygonInkElement*> segments = stroke->segments();
    QCOMPARE(segments.size(), 1);
    const qreal w = 20 / scale;
    QCOMPARE(segments.first()->width(), w);
    QCOMPARE(stroke->thickness(), w);
    const QRectF box = segments.first()->sceneBoundingRect();
    QVERIFY2(qAbs(box.width() - w) < 0.05 && qAbs(box.height() - w) < 0.05,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    QVERIFY(box.contains(centre));
    QCOMPARE(segments.first()->color(), kRed);
}

// While drawing, the segments lie loose on the page at z 5000; the release gathers them, in
// order, into one stroke that the page announces once.
void TstInkTools::releaseMakesOneStroke()
{
    InkFixture f;
    QSignalSpy added(f.page, &ISlide::sgElementsAddedEvent);
    f.use(f.pencil());
    f.press(f.view({100, 100}));
    f.move(f.view({150, 100}));
    f.move(f.view({200, 120}));
    QVERIFY(f.board->boardState()->isBusy());
    const QList<IPolygonInkElement*> drawn = f.pencil()->strokeSegments(kDevice);
    QCOMPARE(drawn.size(), 3);
    for (IPolygonInkElement* segment : drawn) {
        QCOMPARE(segment->scene(), f.page);
        QVERIFY(!segment->parentItem());
        QCOMPARE(segment->zValue(), 5000.0);
        QVERIFY(!segment->ownerElement());
        QCOMPARE(segment->proxy(), drawn.first()->proxy());
    }
    QCOMPARE(drawn.at(1)->line(), QLineF(100, 100, 150, 100));
    QCOMPARE(f.looseSegments(), 3);
    QCOMPARE(added.size(), 0);

    f.release(f.view({200, 120}));
    QVERIFY(!f.board->boardState()->isBusy());
    QVERIFY(!f.pencil()->hasStroke(kDevice));
    QCOMPARE(added.size(), 1);
    QCOMPARE(f.page->elements().size(), 1);
    auto* stroke = dynamic_cast<IInkElement*>(f.page->elements().first());
    QVERIFY(stroke);
    QCOMPARE(added.first().at(1).value<QList<IElement*>>(), QList<IElement*>{stroke});
    QCOMPARE(stroke->segments(), drawn);
    for (IPolygonInkElement* segment : drawn) {
        QCOMPARE(segment->parentItem(), stroke);
        QCOMPARE(segment->ownerElement(), stroke);
    }
    QCOMPARE(f.looseSegments(), 0);
    QCOMPARE(stroke->thickness(), 10.0);
    QCOMPARE(stroke->inkKind(), 0);
    QCOMPARE(stroke->inkPointsText(),
             QStringLiteral("100,100,100,100,0,0,10,#ffff0000;100,100,150,100,0,0,10,#ffff0000;"
                            "150,100,200,120,0,0,10,#ffff0000;"));
    const QImage layer = f.layer();
    QCOMPARE(layer.pixelColor(125, 100), kRed);
    QCOMPARE(layer.pixelColor(175, 110), kRed);
    QCOMPARE(layer.pixelColor(125, 120).alpha(), 0);

    // A release without a press adds nothing.
    f.release(f.view({300, 300}));
    QCOMPARE(f.page->elements().size(), 1);
    QCOMPARE(added.size(), 1);
}

void TstInkTools::translucentSegmentsGiveUpOverlaps_data()
{
    QTest::addColumn<int>("alpha");
    QTest::newRow("translucent") << 128;
    QTest::newRow("opaque") << 255;
}

// Translucent ink shows one even alpha where successive segments meet; opaque segments are
// left overlapping.
void TstInkTools::translucentSegmentsGiveUpOverlaps()
{
    QFETCH(int, alpha);
    InkFixture f;
    f.board->boardState()->setInkThickness(20);
    f.board->boardState()->setInkColor(QColor(0, 0, 255, alpha));
    IInkElement* stroke = f.draw({{200, 200}, {212, 200}, {224, 204}, {236, 200}});
    const QList<IPolygonInkElement*> segments = stroke->segments();
    QCOMPARE(segments.size(), 4);
    QCOMPARE(segments.first()->color().alpha(), alpha);
    // (205, 200) lies in the dot and in the second segment's capsule.
    QVERIFY(segments.at(0)->polygon().containsPoint({205, 200}, Qt::OddEvenFill));
    QCOMPARE(segments.at(1)->polygon().containsPoint({205, 200}, Qt::OddEvenFill), alpha == 255);

    const QImage layer = f.layer();
    for (const QPoint& p : {QPoint(195, 200), QPoint(205, 200), QPoint(214, 200), QPoint(218, 202),
                            QPoint(230, 202), QPoint(240, 200)}) {
        const int a = layer.pixelColor(p).alpha();
        QVERIFY2(qAbs(a - alpha) <= 2,
                 qPrintable(QStringLiteral("(%1, %2) alpha %3").arg(p.x()).arg(p.y()).arg(a)));
    }
}

// A press while the pointer still has a stroke (its release was lost) ends that stroke on the
// page: nothing stays behind as loose segments, and every item is accounted for.
void TstInkTools::lostReleaseLeavesNoLooseSegment()
{
    InkFixture f;
    // The page's text frame, made at the first press, is counted from the start.
    f.board->textFrame();
    const int itemsBefore = f.page->items().size();
    f.use(f.pencil());
    f.press(f.view({100, 100}));
    f.move(f.view({140, 100}));
    f.press(f.view({100, 200}));
    QCOMPARE(strokesOf(f.page).size(), 1);
    f.move(f.view({140, 200}));
    f.move(f.view({180, 200}));
    f.release(f.view({180, 200}));

    const QList<IInkElement*> strokes = strokesOf(f.page);
    QCOMPARE(strokes.size(), 2);
    QCOMPARE(strokes.at(0)->segments().size(), 2);
    QCOMPARE(strokes.at(1)->segments().size(), 3);
    QCOMPARE(f.looseSegments(), 0);
    QCOMPARE(f.page->items().size(), itemsBefore + 2 + 2 + 3);
    QVERIFY(!f.board->boardState()->isBusy());
    QCOMPARE(strokes.at(0)->inkPointsText(),
             QStringLiteral("100,100,100,100,0,0,10,#ffff0000;100,100,140,100,0,0,10,#ffff0000;"));
}

// Switching tools in the middle of a stroke keeps the stroke as drawn.
void TstInkTools::deactivationFinishesTheStroke()
{
    InkFixture f;
    f.use(f.pencil());
    f.press(f.view({100, 100}));
    f.move(f.view({160, 100}));
    f.board->setMode(ModeSelector);
    QCOMPARE(strokesOf(f.page).size(), 1);
    QCOMPARE(strokesOf(f.page).first()->segments().size(), 2);
    QCOMPARE(f.looseSegments(), 0);
    QVERIFY(!f.board->boardState()->isBusy());
    f.release(f.view({160, 100}));
    QCOMPARE(strokesOf(f.page).size(), 1);
    QCOMPARE(f.looseSegments(), 0);
}

// The cursor is tinted with the ink colour when the tool is chosen, and again at the first
// segment in a new colour; the mode's own cursor keeps the colour it was chosen with.
void TstInkTools::cursorTakesTheInkColour()
{
    InkFixture f;
    f.use(f.pencil());
    QVERIFY(pixelsOfHue(f.board->cursor(), kRed) > 0);
    const QImage chosen = f.pencil()->cursor().pixmap().toImage();
    QCOMPARE(f.board->cursor().hotSpot(), QPoint(4, 16));

    const QColor blue(0, 0, 255);
    f.board->boardState()->setInkColor(blue);
    f.press(f.view({100, 100}));
    QCOMPARE(f.pencil()->cursorColor(), blue);
    QVERIFY(pixelsOfHue(f.board->cursor(), blue) > 0);
    QCOMPARE(pixelsOfHue(f.board->cursor(), kRed), 0);
    QCOMPARE(f.pencil()->cursor().pixmap().toImage(), chosen);
    f.release(f.view({100, 100}));
}

// A tap of a small eraser in a wide dot leaves one cut piece with a round hole, in the ink
// colour; the segment it replaces is destroyed, and the stroke is reported.
void TstInkTools::tapLeavesAPieceWithAHole()
{
    InkFixture f;
    IInkElement* stroke = f.addStroke(QStringLiteral("200,150,200,150,0,0,60,#ffff0000;"));
    IElementGuard original(stroke->segments().first());
    QSignalSpy erased(f.page, &ISlide::sgElementsEraseredEvent);

    f.use(f.eraser());
    f.press(f.view({200, 150}));
    // Taken out at once, destroyed at the end of the erase.
    QVERIFY(original);
    QVERIFY(!original.item()->scene());
    QVERIFY(!original.item()->parentItem());
    QVERIFY(f.eraser()->indicator());
    QCOMPARE(f.eraser()->indicator()->zValue(), 10001000.0);
    QCOMPARE(f.eraser()->indicator()->scene(), f.page);
    f.release(f.view({200, 150}));
    QVERIFY(original.isNull());
    QVERIFY(!f.eraser()->indicator());
    QVERIFY(!f.board->boardState()->isBusy());

    const QList<IPolygonInkElement*> pieces = stroke->segments();
    QCOMPARE(pieces.size(), 1);
    QCOMPARE(stroke->cutPieces(), QList<QGraphicsItem*>{pieces.first()});
    QCOMPARE(pieces.first()->ownerElement(), stroke);
    QCOMPARE(pieces.first()->color(), kRed);
    QCOMPARE(stroke->inkPointsText(), QString());
    const QImage layer = f.layer();
    QCOMPARE(layer.pixelColor(200, 150).alpha(), 0);
    QCOMPARE(layer.pixelColor(205, 150).alpha(), 0);
    QCOMPARE(layer.pixelColor(200, 144).alpha(), 0);
    QCOMPARE(layer.pixelColor(216, 150), kRed);
    QCOMPARE(layer.pixelColor(200, 175), kRed);
    QCOMPARE(layer.pixelColor(180, 150), kRed);

    QCOMPARE(erased.size(), 1);
    QCOMPARE(erased.first().at(0).toString(), f.page->id());
    QCOMPARE(erased.first().at(1).value<QList<IElement*>>(), QList<IElement*>{stroke});
}

// An eraser wider than a segment cuts it in two.
void TstInkTools::widerEraserCutsTwoPieces()
{
    InkFixture f;
    f.board->boardState()->setPointEraserSize(QSizeF(60, 60));
    IInkElement* stroke = f.addStroke(QStringLiteral("100,150,300,150,0,0,20,#ff00ff00;"));
    f.rub({{200, 150}});
    QCOMPARE(stroke->segments().size(), 2);
    QCOMPARE(stroke->cutPieces().size(), 2);
    const QImage layer = f.layer();
    for (int x : {180, 200, 220})
        QCOMPARE(layer.pixelColor(x, 150).alpha(), 0);
    for (int x : {110, 165, 235, 290})
        QCOMPARE(layer.pixelColor(x, 150), QColor(Qt::green));
    for (IPolygonInkElement* piece : stroke->segments())
        QCOMPARE(piece->width(), 20.0);
}

// A segment that the sweep covers wholly goes without remains; the empty stroke stays.
void TstInkTools::fullCoverRemovesTheSegment()
{
    InkFixture f;
    f.board->boardState()->setPointEraserSize(QSizeF(100, 100));
    IInkElement* stroke = f.addStroke(QStringLiteral("200,150,210,150,0,0,10,#ffff0000;"));
    IElementGuard original(stroke->segments().first());
    QSignalSpy erased(f.page, &ISlide::sgElementsEraseredEvent);
    f.rub({{205, 150}});
    QVERIFY(original.isNull());
    QVERIFY(stroke->childItems().isEmpty());
    QVERIFY(f.page->containsElement(stroke));
    QCOMPARE(erased.size(), 1);
    QCOMPARE(f.layer().pixelColor(205, 150).alpha(), 0);
}

void TstInkTools::lockedStrokeStays()
{
    InkFixture f;
    IInkElement* stroke = f.addStroke(QStringLiteral("100,150,300,150,0,0,20,#ffff0000;"));
    stroke->setLocked(true);
    IPolygonInkElement* segment = stroke->segments().first();
    const QPolygonF before = segment->polygon();
    QSignalSpy erased(f.page, &ISlide::sgElementsEraseredEvent);
    f.rub({{150, 150}, {250, 150}});
    QCOMPARE(stroke->segments(), QList<IPolygonInkElement*>{segment});
    QCOMPARE(segment->polygon(), before);
    QCOMPARE(erased.size(), 0);
    QCOMPARE(f.layer().pixelColor(200, 150), kRed);
}

void TstInkTools::touchedStrokesReportedOnceInOrder_data()
{
    QTest::addColumn<bool>("leftFirst");
    QTest::newRow("left first") << true;
    QTest::newRow("right first") << false;
}

// A sweep back and forth over two strokes reports both, once each, in the order first touched.
void TstInkTools::touchedStrokesReportedOnceInOrder()
{
    QFETCH(bool, leftFirst);
    InkFixture f;
    IInkElement* left = f.addStroke(QStringLiteral("100,150,200,150,0,0,20,#ffff0000;"));
    IInkElement* right = f.addStroke(QStringLiteral("300,150,400,150,0,0,20,#ffff0000;"));
    QSignalSpy erased(f.page, &ISlide::sgElementsEraseredEvent);
    QVector<QPointF> path = {{150, 150}, {350, 150}, {150, 150}, {350, 160}};
    if (!leftFirst) {
        for (QPointF& p : path)
            p.setX(500 - p.x());
    }
    f.rub(path);
    QCOMPARE(erased.size(), 1);
    const QList<IElement*> expected =
        leftFirst ? QList<IElement*>{left, right} : QList<IElement*>{right, left};
    QCOMPARE(erased.first().at(1).value<QList<IElement*>>(), expected);
    QVERIFY(f.eraser()->touchedStrokes().isEmpty());
    const QImage layer = f.layer();
    QCOMPARE(layer.pixelColor(190, 150).alpha(), 0);
    QCOMPARE(layer.pixelColor(310, 150).alpha(), 0);
    QCOMPARE(layer.pixelColor(105, 150), kRed);
    QCOMPARE(layer.pixelColor(395, 150), kRed);
}

void TstInkTools::sweepAndIndicatorFollowTheZoom_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("200%") << 2.0;
}

// The eraser keeps its size on the screen: in scene units the hole and the circle are
// size / zoom wide, from the first position of the press on.
void TstInkTools::sweepAndIndicatorFollowTheZoom()
{
    QFETCH(qreal, zoom);
    InkFixture f;
    f.board->boardState()->setPointEraserSize(QSizeF(40, 40));
    IInkElement* stroke = f.addStroke(QStringLiteral("320,180,320,180,0,0,150,#ffff0000;"));
    const qreal before = f.board->currentScale();
    if (zoom != 1.0)
        f.board->zoomView(zoom);
    const qreal scale = f.board->currentScale();
    QVERIFY(qAbs(scale - before * zoom) < 1e-9);

    // The scene point that the pointer reaches at this zoom.
    const QPointF at = f.board->mapToScene(f.view({320, 180}));
    QVERIFY(QLineF(at, QPointF(320, 180)).length() < 1);
    f.use(f.eraser());
    f.press(f.view({320, 180}));
    QVERIFY(f.eraser()->indicator());
    QVERIFY(qAbs(f.eraser()->indicator()->rect().width() - 40 / scale) < 1e-9);
    QCOMPARE(f.eraser()->indicator()->rect().center(), at);
    f.release(f.view({320, 180}));

    const qreal r = 20 / scale;
    QCOMPARE(stroke->segments().size(), 1);
    const QPolygonF piece = stroke->segments().first()->polygon();
    for (const QPointF& d : {QPointF(1, 0), QPointF(0, 1), QPointF(-0.6, 0.8)}) {
        QVERIFY(!piece.containsPoint(at + d * r * 0.9, Qt::OddEvenFill));
        QVERIFY(piece.containsPoint(at + d * r * 1.1, Qt::OddEvenFill));
    }
}

// Strokes drawn with the pencil are cut like any other; their pieces go back into them and a
// segment cut again in the same sweep is destroyed too.
void TstInkTools::pencilStrokesCanBeErased()
{
    InkFixture f;
    f.board->boardState()->setInkThickness(30);
    IInkElement* stroke = f.draw({{100, 200}, {200, 200}, {300, 200}});
    const QList<IPolygonInkElement*> drawn = stroke->segments();
    QCOMPARE(drawn.size(), 3);
    IPolygonInkElement* dot = drawn.at(0);
    const IElementGuard first(drawn.at(1));
    const IElementGuard second(drawn.at(2));

    // The piece left of (250, 200) is cut again at (260, 200) in the same sweep.
    f.rub({{150, 200}, {150, 260}, {250, 260}, {250, 200}, {260, 200}});
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
    const QList<IPolygonInkElement*> now = stroke->segments();
    QCOMPARE(now.first(), dot);
    QVERIFY(!stroke->cutPieces().contains(dot));
    QVERIFY(now.size() > 2);
    for (IPolygonInkElement* piece : now.mid(1)) {
        QVERIFY(stroke->cutPieces().contains(piece));
        QCOMPARE(piece->ownerElement(), stroke);
    }
    QCOMPARE(stroke->cutPieces().size(), now.size() - 1);
    QCOMPARE(stroke->inkPointsText(), dot->toText());
    const QImage layer = f.layer();
    QCOMPARE(layer.pixelColor(150, 200).alpha(), 0);
    QCOMPARE(layer.pixelColor(255, 200).alpha(), 0);
    QCOMPARE(layer.pixelColor(110, 200), kRed);
    QCOMPARE(layer.pixelColor(200, 200), kRed);
    QCOMPARE(layer.pixelColor(295, 200), kRed);
}

QTEST_MAIN(TstInkTools)
#include "tst_inktools.moc"
