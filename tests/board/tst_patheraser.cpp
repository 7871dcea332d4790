#include <QGraphicsEllipseItem>
#include <QSignalSpy>
#include <QtTest>

#include "boardfixture.h"
#include "board/model/imodemanager.h"
#include "board/path/ipatherasemode.h"
#include "board/path/ipencilpathelement.h"
#include "testelements.h"

using namespace KT_IBOARD_ENUM;

namespace {

const QColor kRed(255, 0, 0);

// A board with a red pencil 10 wide and an eraser of a given size.
struct EraserFixture : BoardFixture
{
    explicit EraserFixture(int eraserSize = 100)
    {
        IBoardState* state = board->boardState();
        state->setInkColor(kRed);
        state->setInkThickness(10);
        state->setInkOpacity(255);
        state->setPointEraserSize(QSizeF(eraserSize, eraserSize));
    }

    IPathEraseMode* eraser() const { return board->modeManager()->pathEraseMode(); }

    // A pencil stroke between two scene points, drawn through the board.
    IPencilPathElement* draw(const QPoint& from, const QPoint& to)
    {
        board->setMode(ModePencil);
        stroke({view(from), view((from + to) / 2), view(to)});
        return dynamic_cast<IPencilPathElement*>(page->elements().last());
    }

    // An eraser sweep through scene points: press at the first, moves, release at the last.
    void rub(const QVector<QPoint>& points)
    {
        board->setMode(ModeEraser);
        press(view(points.first()));
        for (int i = 1; i < points.size(); ++i)
            move(view(points.at(i)));
        release(view(points.last()));
    }

    QImage layer() const { return board->renderBoardImage(1, 1); }
    bool inked(const QPoint& p) const { return layer().pixelColor(p).alpha() > 0; }
};

int ellipsesOn(ISlide* page)
{
    int n = 0;
    for (QGraphicsItem* item : page->items())
        n += item->type() == QGraphicsEllipseItem::Type;
    return n;
}

} // namespace

class TstPathEraser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void rubbedPartGoesTheRestStays();
    void wholeElementLeavesAndIsDestroyed();
    void lockedElementStaysHidden();
    void textAndOtherKindsUntouched();
    void bandAndCircleKeepTheirScreenSize_data();
    void bandAndCircleKeepTheirScreenSize();
    void circleOnlyWhilePressed();
    void newPressStartsNewRub();
    void unpaintedElementIsNotWipedByATouch();
};

void TstPathEraser::initTestCase()
{
    lumadeskInitResources();
}

// Half a stroke rubbed away: the other half still shows; the path itself is unchanged.
void TstPathEraser::rubbedPartGoesTheRestStays()
{
    EraserFixture f;
    IPencilPathElement* stroke = f.draw({100, 100}, {500, 100});
    const QPainterPath before = stroke->path();
    QVERIFY(f.inked({300, 100}));

    f.rub({{320, 100}, {440, 100}, {560, 100}});
    QVERIFY(f.page->containsElement(stroke));
    QCOMPARE(stroke->path(), before);
    QCOMPARE(stroke->erasePoints(), QVector<QPointF>({{320, 100}, {440, 100}, {560, 100}}));
    const QImage layer = f.layer();
    for (int x : {105, 150, 200, 260})
        QVERIFY2(layer.pixelColor(x, 100) == kRed, qPrintable(QString::number(x)));
    for (int x : {280, 300, 400, 495})
        QVERIFY2(layer.pixelColor(x, 100).alpha() == 0, qPrintable(QString::number(x)));
    QVERIFY(!f.board->boardState()->isBusy());
}

// A stroke rubbed away whole leaves the page at once and is destroyed; a stroke out of the
// band's reach is not touched.
void TstPathEraser::wholeElementLeavesAndIsDestroyed()
{
    EraserFixture f;
    IElementGuard rubbed(f.draw({100, 100}, {140, 100}));
    IPencilPathElement* far = f.draw({400, 300}, {450, 300});
    QSignalSpy removed(f.page, &ISlide::sgElementsRemovedEvent);

    QTest::ignoreMessage(QtDebugMsg, "delete path item");
    f.rub({{80, 100}, {160, 100}});
    QVERIFY(rubbed.isNull());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(f.page->elements(), QList<IElement*>{far});
    QVERIFY(far->eraseRegion().isEmpty());
    QVERIFY(f.inked({420, 300}));
}

void TstPathEraser::lockedElementStaysHidden()
{
    EraserFixture f;
    IPencilPathElement* stroke = f.draw({100, 100}, {140, 100});
    stroke->setLocked(true);
    IElementGuard guard(stroke);
    QTest::ignoreMessage(QtDebugMsg, "delete path item");
    f.rub({{80, 100}, {160, 100}});
    QCoreApplication::sendPostedEvents();
    QVERIFY(!guard.isNull());
    QVERIFY(f.page->containsElement(stroke));
    QVERIFY(!f.inked({120, 100}));
}

// Text is left alone (each erase step that reaches it says so); other element kinds too.
void TstPathEraser::textAndOtherKindsUntouched()
{
    EraserFixture f;
    auto* text = new TestText;
    text->setPlainText("Note");
    text->setPos(300, 200);
    f.page->addElement(text);
    auto* figure = new TestFigure;
    figure->setPos(320, 200);
    f.page->addElement(figure);
    IPencilPathElement* stroke = f.draw({200, 205}, {460, 205});

    QTest::ignoreMessage(QtDebugMsg, "erase KT_RichText...");
    QTest::ignoreMessage(QtDebugMsg, "erase KT_RichText...");
    f.rub({{310, 205}, {330, 205}});
    QCOMPARE(f.page->elements().size(), 3);
    QVERIFY(f.page->containsElement(text));
    QVERIFY(f.page->containsElement(figure));
    QCOMPARE(text->toPlainText(), QString("Note"));
    QVERIFY(!stroke->eraseRegion().isEmpty());
}

// The eraser's size is in view pixels: zoomed in twice, it rubs a band half as wide on the page,
// and its circle is half as wide too.
void TstPathEraser::bandAndCircleKeepTheirScreenSize_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 2") << 2.0;
}

void TstPathEraser::bandAndCircleKeepTheirScreenSize()
{
    QFETCH(qreal, zoom);
    EraserFixture f(100);
    IPencilPathElement* stroke = f.draw({200, 180}, {440, 180});
    f.board->zoomView(zoom);
    QCOMPARE(f.board->currentScale(), zoom);

    f.board->setMode(ModeEraser);
    f.press(f.view(QPoint(320, 180)));
    QGraphicsEllipseItem* circle = f.eraser()->circle();
    QVERIFY(circle);
    const qreal d = 100 / zoom;
    QCOMPARE(circle->rect(), QRectF(320 - d / 2, 180 - d / 2, d, d));
    f.release(f.view(QPoint(320, 180)));

    const QRect erased = stroke->eraseRegion().boundingRect();
    QVERIFY2(qAbs(erased.width() - d) <= 2 && qAbs(erased.center().x() - 320) <= 1,
             qPrintable(QStringLiteral("%1 wide at %2").arg(erased.width()).arg(erased.center().x())));
}

void TstPathEraser::circleOnlyWhilePressed()
{
    EraserFixture f(40);
    f.board->setMode(ModeEraser);
    QCOMPARE(f.eraser()->circle(), nullptr);
    QCOMPARE(ellipsesOn(f.page), 0);

    f.press(f.view(QPoint(100, 100)));
    QGraphicsEllipseItem* circle = f.eraser()->circle();
    QVERIFY(circle);
    QVERIFY(circle->isVisible());
    QCOMPARE(circle->scene(), static_cast<QGraphicsScene*>(f.page));
    QCOMPARE(circle->zValue(), 10001000.0);
    QVERIFY(f.board->boardState()->isBusy());
    f.move(f.view(QPoint(150, 120)));
    QCOMPARE(circle->rect(), QRectF(130, 100, 40, 40));
    f.release(f.view(QPoint(150, 120)));
    QCOMPARE(f.eraser()->circle(), nullptr);
    QCOMPARE(ellipsesOn(f.page), 0);
    QVERIFY(!f.board->boardState()->isBusy());

    // Leaving the tool with the pointer down takes the circle away too.
    f.press(f.view(QPoint(100, 100)));
    QVERIFY(f.eraser()->circle());
    f.board->setMode(ModeSelector);
    QCOMPARE(f.eraser()->circle(), nullptr);
    QCOMPARE(ellipsesOn(f.page), 0);
    QVERIFY(!f.board->boardState()->isBusy());
    f.release(f.view(QPoint(100, 100)));

    // A page that goes away while the pointer is down takes its circle with it.
    f.board->setMode(ModeEraser);
    f.press(f.view(QPoint(100, 100)));
    QVERIFY(f.eraser()->circle());
    delete f.page;
    f.page = nullptr;
    QCOMPARE(f.eraser()->circle(), nullptr);
}

// The release of a sweep was lost (the button came up elsewhere): the next press starts a new
// sweep there instead of rubbing a straight band across from where the last one stopped.
void TstPathEraser::newPressStartsNewRub()
{
    EraserFixture f(20);
    f.draw({100, 100}, {500, 100});
    f.board->setMode(ModeEraser);
    f.press(f.view(QPoint(150, 60)));
    f.move(f.view(QPoint(150, 70)));
    f.press(f.view(QPoint(450, 140)));
    f.move(f.view(QPoint(455, 140)));
    f.release(f.view(QPoint(455, 140)));
    const QImage layer = f.layer();
    for (int x = 110; x <= 490; x += 5)
        QVERIFY2(layer.pixelColor(x, 100) == kRed, qPrintable(QString::number(x)));
    QCOMPARE(f.eraser()->circle(), nullptr);
}

// An element that has never been painted is erased only where the band passes.
void TstPathEraser::unpaintedElementIsNotWipedByATouch()
{
    EraserFixture f(20);
    auto* line = new IPencilPathElement;
    line->setPenWidth(10);
    line->setPenColor(kRed);
    line->addDrawPoints({{100, 200}, {500, 200}});
    f.page->addElement(line);
    IElementGuard guard(line);
    f.rub({{120, 200}});
    QVERIFY(!guard.isNull());
    QVERIFY(f.page->containsElement(line));
    QVERIFY(f.inked({300, 200}));
    QVERIFY(!f.inked({120, 200}));
}

QTEST_MAIN(TstPathEraser)
#include "tst_patheraser.moc"
