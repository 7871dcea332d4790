// The item selector and the object eraser on a real board through viewport events: picking
// strokes, paths and text into the frames, drags, Ctrl presses, locked text, selecting the element
// under a point and the group above an item; the eraser's taps,
// closed trails, locked and 65548 items, the trail's width, and elements that leave the page
// while a frame or a drag still holds them.

#include <QGraphicsPathItem>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

#include "board/item/icommonelementframe.h"
#include "board/item/icommontextelementframe.h"
#include "board/item/iinkelement.h"
#include "board/item/ipolygoninkelement.h"
#include "board/item/itextelement.h"
#include "board/model/ideviceinput.h"
#include "board/model/imodemanager.h"
#include "board/model/iobjecterasemode.h"
#include "board/model/iselectormode.h"
#include "board/path/ipencilpathelement.h"
#include "boardfixture.h"
#include "testelements.h"


using namespace KT_IBOARD_ENUM;

namespace {

using Test65548 = TestElement<Drawn<IAbstractGraphicsShapeElement>, ElementItemType::TextKind65548>;
using TestGroup = TestElement<IAbstractGraphicsElementGroup, ElementItemType::GroupAncestor>;

// An item that reports any type code.
class CodeItem : public QGraphicsRectItem
{
public:
    // Overriding type() lets a plain rectangle item pass for a group, a stroke or a path, so
    // chains of items can be built from type codes alone, without a page or real elements.
    explicit CodeItem(int code)
        : m_code(code)
    {
    }
    int type() const override { return m_code; }

private:
    int m_code;
};

// Marks the eraser's trail: trailsOnPage() recognises a trail by this stacking value together with
// the item type, and the trail test compares the trail's zValue() with it directly.
const qreal kTrailZ = 11111111;

// The fixture's board with the element frame that the main window installs; no tool type is
// chosen, so the board itself never drags the view.
struct SelectorBoard : BoardFixture
{
    // Created in the constructor, with the board as its argument, and not deleted in this struct.
    // The tests read it to see what the element frame holds.
    ICommonElementFrame* ef = nullptr;

    // The base fixture is complete before this body runs, so board is already there to take the
    // frame. The frame is hidden before it is installed, so a test that finds it visible knows
    // that something in the test showed it.
    SelectorBoard()
    {
        ef = new ICommonElementFrame(board);
        ef->setFrameVisible(false);
        board->setElementFrame(ef);
        board->setMode(ModeNone);
    }
    // This body runs before the destruction of BoardFixture, so the board lets go of the frame
    // while both still exist.
    ~SelectorBoard() { board->setElementFrame(nullptr); }

    ISelectorMode* selector() const { return board->modeManager()->selectorMode(); }
    IObjectEraseMode* eraser() const { return board->modeManager()->objectEraseMode(); }
    // Null if the board's text frame is missing or of another class. The tests use the result
    // unchecked, so they rely on the board having a common text frame.
    ICommonTextElementFrame* tf() const
    {
        return dynamic_cast<ICommonTextElementFrame*>(board->textFrame());
    }

    // Installs the selector by its mode object, not by a type number as the eraser tests do for
    // their tool, and then activates it explicitly.
    void useSelector()
    {
        board->setMode(selector());
        selector()->activate();
    }

    // The view position is worked out once, so press and release fall on the same pixel with no
    // move between them: a click, not a drag.
    void click(const QPointF& scenePoint)
    {
        const QPoint at = view(scenePoint);
        press(at);
        release(at);
    }
    // The events are built by hand because they must carry the Control modifier. sendEvent()
    // delivers them before it returns, which is why they can live on the stack.
    void ctrlClick(const QPointF& scenePoint)
    {
        const QPoint at = view(scenePoint);
        QWidget* viewport = board->viewport();
        const QPointF global(viewport->mapToGlobal(at));
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                         Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(viewport, &down);
        // The button that caused the release is no longer among the held ones, hence NoButton
        // here, while the press above lists the left button as held.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                       Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(viewport, &up);
    }
    // Press at the first scene point, a move to every later one, release at the last.
    void gesture(const QVector<QPointF>& points)
    {
        // The list must not be empty, since first() needs a point. A list of one point skips the
        // loop and becomes a tap: press and release at the same place, as in the eraser's tap
        // rows.
        press(view(points.first()));
        for (int i = 1; i < points.size(); ++i)
            move(view(points.at(i)));
        release(view(points.last()));
    }

    // The text holds one record per segment, each ended by a semicolon; the strings with two
    // records used below give a stroke of two segments. Text that is refused prints a warning, and
    // the stroke still joins the page, so the checks that follow have something to report on.
    IInkElement* addStroke(const QString& text)
    {
        auto* stroke = new IInkElement;
        if (!stroke->setInkPoints(text, QColor(), QString(), QString()))
            qWarning("bad ink text");
        page->addElement(stroke);
        return stroke;
    }
    // A pencil path is hit inside the area its points outline, so the tests draw open triangles.
    IPencilPathElement* addPath(const QVector<QPointF>& points)
    {
        auto* path = new IPencilPathElement;
        path->setPenWidth(10);
        path->setPenColor(Qt::blue);
        path->setAlpha(255);
        path->addDrawPoints(points);
        page->addElement(path);
        return path;
    }
    ITextElement* addText(const QPointF& pos, const QString& text = QStringLiteral("Note"))
    {
        auto* element = new ITextElement(text);
        page->addElement(element);
        element->setPos(pos);
        return element;
    }
    // sceneBoundingRect() takes the item's position into account, so the tests can aim at a text
    // without knowing how large the font makes it, and can measure a drag as the difference of two
    // centres.
    QPointF centreOf(QGraphicsItem* item) const { return item->sceneBoundingRect().center(); }

    // Items of the page that show the eraser's trail.
    int trailsOnPage() const
    {
        // Each match adds one, as the bool converts to an int. Both conditions are needed: the
        // type singles out Qt's own path items, and the stacking value tells the trail from
        // another item of that type.
        int n = 0;
        for (QGraphicsItem* item : page->items())
            n += item->type() == QGraphicsPathItem::Type && qFuzzyCompare(item->zValue(), kTrailZ);
        return n;
    }

    // Saves a picture of the window if the environment variable names a directory. Without it the
    // call does nothing, so no check may depend on it.
    void shot(const QString& name)
    {
        const QByteArray dir = qgetenv("LUMADESK_SHOT_DIR");
        if (!dir.isEmpty())
            window.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + ".png");
    }
};

// Points on a circle, the last one short of the first: a ring that does not close by itself.
QVector<QPointF> ring(const QPointF& centre, qreal radius)
{
    // Fifteen of sixteen steps of 22.5 degrees: the last point lies at 315 degrees, which leaves a
    // gap of 45 degrees. With radius 50 the ends are about 38 units apart, so the eraser does not
    // take the gesture for a tap, as it does a drag that ends where it began.
    QVector<QPointF> points;
    for (int i = 0; i < 15; ++i) {
        const qreal a = i * 2 * M_PI / 16;
        points << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

// The tolerance holds for each axis by itself and is not a distance: with 1.0, an offset of (0.9,
// 0.9) passes although the points are about 1.27 apart.
bool near(const QPointF& a, const QPointF& b, qreal tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace

// QTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Tests that need a board build their own SelectorBoard, so no page, frame or
// mode carries over from one test or row to the next.
class TstSelectorTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        // QSignalSpy can record an argument only if its type is known to the meta-type system, so
        // the list type is registered once, before the first test runs.
        qRegisterMetaType<QList<IElement*>>("QList<IElement*>");
    }

    // ----- the selector -----------------------------------------------------------------------

    void selectorIsDormantAndKeepsTheArrow()
    {
        SelectorBoard f;
        // Starts from a cross so that the arrow checked below must come from the selector and
        // cannot be a default left in place.
        f.board->setViewCursor(QCursor(Qt::CrossCursor));
        f.useSelector();
        QCOMPARE(f.board->currentMode(), static_cast<IModeBase*>(f.selector()));
        QCOMPARE(f.board->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(f.selector()->cursor().shape(), Qt::ArrowCursor);
    }

    void segmentPressFramesWholeStroke()
    {
        SelectorBoard f;
        IInkElement* stroke = f.addStroke(QStringLiteral(
            "100,150,200,150,0,0,20,#ffff0000;200,150,300,150,0,0,20,#ffff0000;"));
        QCOMPARE(stroke->segments().size(), 2);
        // x = 260 lies on the second segment, which runs from 200 to 300. The item found there is
        // the segment, a child of the stroke, and the frame must nevertheless receive the whole
        // stroke.
        const QPointF onSecond(260, 150);
        QGraphicsItem* hit = f.board->itemAtViewPos(f.view(onSecond));
        QVERIFY(hit);
        QCOMPARE(hit->type(), int(ElementItemType::PolygonInk));

        f.useSelector();
        f.press(f.view(onSecond));
        // While the button is down the frame holds the stroke but stays hidden.
        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{stroke});
        QVERIFY(!f.ef->isVisible());
        QVERIFY(f.board->boardState()->isBusy());
        f.release(f.view(onSecond));

        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{stroke});
        QVERIFY(f.ef->isVisible());
        QVERIFY(f.ef->isSelected());
        QVERIFY(!f.board->boardState()->isBusy());
        QVERIFY(!f.tf()->isFrameItemVisible());
        // The frame surrounds the whole stroke, both segments.
        const QRect onScreen(f.ef->mapTo(f.board, QPoint(0, 0)), f.ef->size());
        // The press was on the second segment, so a frame around the pressed item alone would miss
        // (110, 150). One point near each end of the stroke shows that both segments are
        // surrounded.
        QVERIFY2(onScreen.contains(f.view(QPointF(110, 150))), "first segment outside the frame");
        QVERIFY2(onScreen.contains(f.view(QPointF(290, 150))), "second segment outside the frame");
        f.shot(QStringLiteral("selector-stroke"));
    }

    void pathDragAtZoomTwoMovesBySceneDistance()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{300, 170}, {340, 170}, {340, 200}});
        f.board->zoomView(2.0);
        QVERIFY(qFuzzyCompare(f.board->currentScale(), 2.0));
        f.useSelector();
        const QPointF before = f.centreOf(path);
        const QPoint start = f.view(QPointF(320, 170));
        // Zooming changes where scene points appear. This makes sure that the start of the drag is
        // still inside the viewport before events are sent there.
        QVERIFY(f.board->viewport()->rect().contains(start));
        // Counted in view pixels. At zoom 2 a pixel is half a scene unit, so the path should
        // travel half of this; a drag that ignored the zoom would move it by the full 60 x 40.
        const QPoint delta(60, 40);
        f.press(start);
        // Four equal moves, ending at (15, 10), (30, 20), (45, 30) and (60, 40) from the start.
        // The steps must add up to the whole distance, with none lost or counted twice, and the
        // release at the last position adds nothing more.
        for (int i = 1; i <= 4; ++i)
            f.move(start + delta * i / 4);
        f.release(start + delta);

        // 60 x 40 pointer pixels are 30 x 20 scene units at zoom 2.
        QVERIFY2(near(f.centreOf(path) - before, QPointF(30, 20), 1.0),
                 qPrintable(QStringLiteral("moved by %1, %2")
                                .arg((f.centreOf(path) - before).x())
                                .arg((f.centreOf(path) - before).y())));
        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{path});
        QVERIFY(f.ef->isVisible());
        QVERIFY(f.ef->isSelected());
    }

    void textGoesToTextFrame()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        ITextElement* text = f.addText(QPointF(120, 120));
        f.useSelector();
        // Picking the path first brings the element frame up; otherwise the checks that the text
        // takes it down would hold without anything having happened.
        f.click(f.centreOf(path));
        QVERIFY(f.ef->isVisible());

        f.click(f.centreOf(text));
        QCOMPARE(f.tf()->textItem(), static_cast<QGraphicsItem*>(text));
        QVERIFY(f.tf()->isFrameItemVisible());
        QVERIFY(f.tf()->isFrameSelected());
        QCOMPARE(f.selector()->pickedText(), 1);
        // An unlocked text takes the element frame down.
        QVERIFY(!f.ef->isVisible());
        QVERIFY(f.ef->items().isEmpty());
        f.shot(QStringLiteral("selector-text"));
    }

    void emptyPressHidesBothFramesAndEndsEditing()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        ITextElement* text = f.addText(QPointF(120, 120));
        f.useSelector();
        f.click(f.centreOf(text));
        f.tf()->enterTextEditor();
        QVERIFY(f.tf()->isTextEditing());
        // Picking the text took the element frame down, so it is brought back by a direct call.
        // With both frames up and the text in editing, one press has to end all three states.
        f.ef->showOnItems({path}, true);
        QVERIFY(f.ef->isVisible());

        const QPointF empty(560, 60);
        // Guards the test's own layout: if an element lay at this point, the click would pick it
        // and the checks below would be about something else.
        QVERIFY(!IBoard::isElementItem(f.board->itemAtViewPos(f.view(empty))));
        f.click(empty);
        QVERIFY(!f.ef->isVisible());
        QVERIFY(f.ef->items().isEmpty());
        QVERIFY(!f.tf()->isFrameItemVisible());
        QVERIFY(!f.tf()->isTextEditing());
        QVERIFY(!f.selector()->isForwarding());
        QVERIFY(!f.selector()->currentItem());
    }

    void ctrlPressChangesNoFrame()
    {
        SelectorBoard f;
        IPencilPathElement* first = f.addPath({{100, 240}, {180, 240}, {140, 270}});
        IPencilPathElement* second = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        ITextElement* text = f.addText(QPointF(120, 120));
        f.useSelector();
        f.click(f.centreOf(first));
        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{first});

        // Tries an element meant for the element frame and one meant for the text frame. The list
        // type is spelled out because the two pointers have different classes and need
        // QGraphicsItem as their common base.
        for (QGraphicsItem* target : QList<QGraphicsItem*>{second, text}) {
            f.ctrlClick(f.centreOf(target));
            QVERIFY(f.selector()->isControlHeld() == false); // cleared by the release
            QVERIFY(!f.selector()->isForwarding());
            QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{first});
            QVERIFY(f.ef->isVisible());
            QVERIFY(!f.tf()->isFrameItemVisible());
            // A hidden text frame could still have been given the text, so what it holds is
            // checked separately from its visibility.
            QVERIFY(f.tf()->textItem() != text);
        }
        // Without Ctrl the same press picks.
        f.click(f.centreOf(second));
        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{second});
    }

    void lockedTextLeavesElementFrame()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        ITextElement* text = f.addText(QPointF(120, 120));
        // The lock is what sets this apart from textGoesToTextFrame(): the clicks are in the same
        // order, but here the element frame stays on the path, and both frames are up at the end.
        text->setLocked(true);
        f.useSelector();
        f.click(f.centreOf(path));
        QVERIFY(f.ef->isVisible());

        f.click(f.centreOf(text));
        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{path});
        QVERIFY(f.ef->isVisible());
        QCOMPARE(f.tf()->textItem(), static_cast<QGraphicsItem*>(text));
        QVERIFY(f.tf()->isFrameItemVisible());
        QVERIFY(f.tf()->isLocked());
    }

    void deactivationHidesBothFrames()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        ITextElement* text = f.addText(QPointF(120, 120));
        f.useSelector();
        f.click(f.centreOf(path));
        // Clicking an unlocked text would hide the element frame, so the text frame is shown
        // directly. Both must be visible before the mode changes, or the test would miss one that
        // is left up.
        f.tf()->showOnItems({text}, true);
        QVERIFY(f.ef->isVisible());
        QVERIFY(f.tf()->isFrameItemVisible());

        // Choosing a tool by type deactivates the current one.
        f.board->setModeSilently(ModeObjectEraser);
        QVERIFY(!f.ef->isVisible());
        QVERIFY(f.ef->items().isEmpty());
        QVERIFY(!f.tf()->isFrameItemVisible());
    }

    void selectAtPicksTheElementUnderThePoint_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("expected");
        // The page: a path about (440, 250), a stroke of two segments along y = 150 from x = 100
        // to 300, and a group at (500, 100) with a 10 x 10 member.
        QTest::newRow("path") << QPointF(440, 250) << QStringLiteral("path");
        QTest::newRow("segment of a stroke") << QPointF(260, 150) << QStringLiteral("stroke");
        // The member has no position of its own, so it covers (500, 100) to (510, 110), and this
        // point is its middle. The answer must be the group and not the member that was hit.
        QTest::newRow("member of a group") << QPointF(505, 105) << QStringLiteral("group");
        QTest::newRow("bare picture") << QPointF(560, 300) << QString();
        QTest::newRow("off the picture") << QPointF(320, -30) << QString();
    }

    void selectAtPicksTheElementUnderThePoint()
    {
        QFETCH(QPointF, point);
        QFETCH(QString, expected);
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        IInkElement* stroke = f.addStroke(QStringLiteral(
            "100,150,200,150,0,0,20,#ffff0000;200,150,300,150,0,0,20,#ffff0000;"));
        auto* group = new TestGroup;
        // Qt ignores setSelected(true) on an item without this flag. The group needs it to be
        // selectable at all, and the member has it too, so that selecting the member by mistake
        // would show up in the loop below.
        group->setFlag(QGraphicsItem::ItemIsSelectable);
        auto* member = new TestFigure;
        member->setFlag(QGraphicsItem::ItemIsSelectable);
        // Made a child before the group joins the page, so the member enters the scene with the
        // group and follows it when the group is moved.
        member->setParentItem(group);
        f.page->addElement(group);
        group->setPos(500, 100);
        const QMap<QString, QGraphicsItem*> named{{QStringLiteral("path"), path},
                                                  {QStringLiteral("stroke"), stroke},
                                                  {QStringLiteral("group"), group}};
        // Calls the selector directly instead of sending the event through the viewport, so no
        // press handling takes part. The input refers to the event by pointer, so the event is
        // declared first and outlives it. The result is true when nothing was found to select.
        auto selectAt = [&f](const QPointF& scenePoint) {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(f.view(scenePoint)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            IDeviceInput input(f.view(scenePoint), &event, 0);
            return f.selector()->selectAt(&input);
        };
        // An earlier pick elsewhere must not stand in for the point's own.
        QVERIFY(!selectAt(QPointF(440, 250)));
        // Clears the path's selected state but not what the selector remembers. In the rows with
        // no element at the point, currentItem() must therefore be reset by the next call and not
        // still answer the path.
        path->setSelected(false);

        const bool nothing = selectAt(point);
        // value() gives a null pointer for a name that is not in the map, so the rows without an
        // element expect a null current item and no selected item at all.
        QGraphicsItem* want = named.value(expected);
        QCOMPARE(nothing, want == nullptr);
        QCOMPARE(f.selector()->currentItem(), want);
        // Goes through children as well as elements: for a stroke or a group, neither the segments
        // nor the member may be selected along with it.
        for (QGraphicsItem* item : f.page->items()) {
            QVERIFY2(item->isSelected() == (item == want),
                     qPrintable(QStringLiteral("type %1").arg(item->type())));
        }
        // Selecting is all it does: no frame takes the element.
        QVERIFY(f.ef->items().isEmpty());
        QVERIFY(!f.ef->isVisible());
    }

    // The rows set out the rule: if the topmost ancestor is a group, the answer is that group; in
    // other cases it is the item passed in, or null for null.
    void findAncestorElementAnswersATopGroup_data()
    {
        QTest::addColumn<QVector<int>>("chain"); // type codes from the topmost item down
        QTest::addColumn<int>("answer");         // index into the chain; -1 for no item
        using namespace ElementItemType;
        QTest::newRow("no item") << QVector<int>{} << -1;
        QTest::newRow("lone element") << QVector<int>{Path} << 0;
        QTest::newRow("the group itself") << QVector<int>{GroupAncestor} << 0;
        QTest::newRow("member of a group") << QVector<int>{GroupAncestor, Figure} << 0;
        QTest::newRow("segment of a grouped stroke")
            << QVector<int>{GroupAncestor, InkStroke, PolygonInk} << 0;
        // The stroke is a parent but not a group, so the segment itself, at index 1, comes back.
        // Going from a segment to its stroke is not this function's work.
        QTest::newRow("segment of a stroke") << QVector<int>{InkStroke, PolygonInk} << 1;
        // A group counts only at the top of the chain. Here a path stands above it, so the answer
        // is the figure at index 2 and not the group at index 1.
        QTest::newRow("group under a path") << QVector<int>{Path, GroupAncestor, Figure} << 2;
    }

    void findAncestorElementAnswersATopGroup()
    {
        QFETCH(QVector<int>, chain);
        QFETCH(int, answer);
        QList<QGraphicsItem*> items;
        for (int code : chain) {
            // Each item becomes the child of the one before it: {GroupAncestor, Figure} gives a
            // figure inside a group. Parents own their children in Qt, so a single owner for the
            // first item is enough.
            auto* item = new CodeItem(code);
            if (!items.isEmpty())
                item->setParentItem(items.last());
            items << item;
        }
        // The topmost item takes the others along.
        const std::unique_ptr<QGraphicsItem> root(items.isEmpty() ? nullptr : items.first());
        QGraphicsItem* leaf = items.isEmpty() ? nullptr : items.last();
        // items.at() is evaluated only for an answer of 0 or more, so the row with the empty chain
        // does not index into an empty list.
        QCOMPARE(ISelectorMode::findAncestorElement(leaf), answer < 0 ? nullptr : items.at(answer));
    }

    void elementRemovedDuringDragStopsIt()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{300, 160}, {340, 160}, {320, 190}});
        // The guard turns null when the element is destroyed, which a plain pointer would not
        // show. Here it tells when the drag's element is really gone.
        IElementGuard guard(path);
        f.useSelector();
        const QPoint start = f.view(QPointF(320, 170));
        f.press(start);
        f.move(start + QPoint(10, 0));
        QVERIFY(f.selector()->isPressed());
        f.page->removeElement(path);
        // Destruction comes later than removal, so this keeps the event loop running until the
        // element is gone. The next move then reaches a selector whose pressed element no longer
        // exists.
        QTRY_VERIFY(guard.isNull());
        f.move(start + QPoint(20, 0));
        QVERIFY(!f.selector()->isPressed());
        // The drag has already ended at this point, so a late release must not bring up a frame or
        // restore the current item.
        f.release(start + QPoint(30, 0));
        QVERIFY(!f.selector()->currentItem());
        QVERIFY(!f.ef->isVisible());
        QVERIFY(f.ef->items().isEmpty());
        // The selector still works afterwards.
        IPencilPathElement* next = f.addPath({{100, 240}, {180, 240}, {140, 270}});
        f.click(f.centreOf(next));
        QCOMPARE(f.ef->items(), QList<QGraphicsItem*>{next});
    }

    // ----- the object eraser ------------------------------------------------------------------

    void eraserIsToolTypeFour()
    {
        SelectorBoard f;
        f.board->setMode(ModeObjectEraser);
        QCOMPARE(f.board->currentMode(), static_cast<IModeBase*>(f.eraser()));
        QCOMPARE(f.board->cursor().shape(), Qt::BitmapCursor);
    }

    void eraseGestures_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<QStringList>("survivors");
        // These names must match the keys of the guard map in eraseGestures(), because the rows
        // are compared with it by name.
        const QStringList all{QStringLiteral("stroke"), QStringLiteral("path"),
                              QStringLiteral("locked"), QStringLiteral("other")};
        // Copies the list and takes one name out, so each row starts from the full set.
        auto without = [&all](const QString& name) {
            QStringList list = all;
            list.removeAll(name);
            return list;
        };
        // The page: a stroke of two segments along y = 100 from x = 100 to 300, a path about
        // (450, 255), a locked path about (150, 270) and a 65548 item at (550, 100)-(560, 110).
        QTest::newRow("tap on a segment takes the whole stroke")
            << QVector<QPointF>{{260, 100}} << without(QStringLiteral("stroke"));
        QTest::newRow("tap on empty board") << QVector<QPointF>{{400, 40}} << all;
        QTest::newRow("ring around the path without crossing it")
            << ring({450, 255}, 50) << without(QStringLiteral("path"));
        QTest::newRow("drag beside the path")
            << QVector<QPointF>{{520, 200}, {520, 260}, {520, 320}} << all;
        // The path closes exactly on its first point, so it counts as a tap at (420, 180), where
        // there is no element. The next row ends one unit away in x and y and is taken as a trail,
        // which erases the path it runs around.
        QTest::newRow("drag ending where it started is a tap")
            << QVector<QPointF>{{420, 180}, {480, 180}, {480, 330}, {420, 180}} << all;
        QTest::newRow("drag over the same triangle, left open")
            << QVector<QPointF>{{420, 180}, {480, 180}, {480, 330}, {421, 181}}
            << without(QStringLiteral("path"));
        // This ring surrounds its path just as the one about (450, 255) does, so the lock alone
        // makes the difference between the two rows.
        QTest::newRow("locked path inside the ring") << ring({150, 270}, 50) << all;
        QTest::newRow("tap on the 65548 item") << QVector<QPointF>{{555, 105}} << all;
        QTest::newRow("ring around the 65548 item") << ring({555, 105}, 30) << all;
    }

    void eraseGestures()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(QStringList, survivors);
        SelectorBoard f;
        IInkElement* stroke = f.addStroke(QStringLiteral(
            "100,100,200,100,0,0,20,#ffff0000;200,100,300,100,0,0,20,#ffff0000;"));
        IPencilPathElement* path = f.addPath({{430, 250}, {470, 250}, {450, 265}});
        IPencilPathElement* locked = f.addPath({{130, 270}, {170, 270}});
        locked->setLocked(true);
        auto* other = new Test65548;
        f.page->addElement(other);
        other->setPos(550, 100);
        // Guards and not raw pointers, since an erased element is destroyed before the test ends
        // and the map is still read after that.
        const QMap<QString, IElementGuard> named{{QStringLiteral("stroke"), IElementGuard(stroke)},
                                                 {QStringLiteral("path"), IElementGuard(path)},
                                                 {QStringLiteral("locked"), IElementGuard(locked)},
                                                 {QStringLiteral("other"), IElementGuard(other)}};
        // Made after the page is filled, so it counts what the gesture removes and nothing from
        // the setup.
        QSignalSpy removed(f.page, &ISlide::sgElementsRemovedEvent);

        f.board->setMode(ModeObjectEraser);
        f.gesture(points);

        QStringList left;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            if (f.page->containsElement(it.value().element()))
                left << it.key();
        }
        QStringList expected = survivors;
        // The map yields its keys in alphabetical order while the rows list theirs in the order of
        // the page, so both lists are sorted before they are compared.
        expected.sort();
        left.sort();
        QCOMPARE(left, expected);
        // One signal for each element taken: 4 - 3 = 1 for a stroke, although it has two segments,
        // and 4 - 4 = 0 where everything survives.
        QCOMPARE(removed.count(), named.size() - survivors.size());
        QCOMPARE(f.trailsOnPage(), 0);
        QVERIFY(!f.eraser()->trail());
        QVERIFY(!f.board->boardState()->isBusy());
        // Taken-out elements are destroyed once the event loop runs; the others stay.
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            if (!survivors.contains(it.key()))
                QTRY_VERIFY2(it.value().isNull(), qPrintable(it.key()));
        }
        // Checked after the waiting above, so in a row that erases something the survivors have
        // also come through the deletion of the erased element.
        for (const QString& name : survivors)
            QVERIFY2(!named.value(name).isNull(), qPrintable(name));
    }

    void trailIsRedDottedAndThreeAndAHalfPixels_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<int>("turn");
        QTest::addColumn<qreal>("sceneWidth");
        QTest::newRow("zoom 0.5") << 0.5 << 0 << 7.0;
        QTest::newRow("zoom 1") << 1.0 << 0 << 3.5;
        // The width is 3.5 divided by the zoom: 3.5 / 0.5 = 7. In a view turned by 90 degrees the
        // horizontal scale entry of the matrix is zero, so a width taken from that entry alone
        // would fail in this row.
        QTest::newRow("zoom 0.5 turned 90") << 0.5 << 90 << 7.0;
    }

    void trailIsRedDottedAndThreeAndAHalfPixels()
    {
        QFETCH(qreal, zoom);
        QFETCH(int, turn);
        QFETCH(qreal, sceneWidth);
        SelectorBoard f;
        if (turn)
            f.board->rotateView(turn);
        if (zoom != 1.0)
            f.board->zoomView(zoom);
        f.board->setMode(ModeObjectEraser);
        // The button stays down during the checks, since the trail exists only while the drag
        // lasts. The moves draw a corner through (260, 150) to (260, 200), whose box holds the
        // point (250, 170) tested below.
        f.press(f.view(QPointF(200, 150)));
        f.move(f.view(QPointF(260, 150)));
        f.move(f.view(QPointF(260, 200)));
        QGraphicsPathItem* trail = f.eraser()->trail();
        QVERIFY(trail);
        QVERIFY(trail->isVisible());
        QCOMPARE(trail->scene(), static_cast<QGraphicsScene*>(f.page));
        QCOMPARE(trail->zValue(), kTrailZ);
        const QPen pen = trail->pen();
        QVERIFY2(qFuzzyCompare(pen.widthF(), sceneWidth), qPrintable(QString::number(pen.widthF())));
        QCOMPARE(pen.color(), QColor(255, 0, 0, 255));
        QCOMPARE(pen.style(), Qt::DotLine);
        QCOMPARE(pen.capStyle(), Qt::SquareCap);
        QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
        QVERIFY(trail->path().boundingRect().contains(QPointF(250, 170)));
        QVERIFY(f.board->boardState()->isBusy());
        // One row is enough for a picture, and a second with the same name would overwrite it.
        if (turn == 0 && zoom == 0.5)
            f.shot(QStringLiteral("eraser-trail"));
        // The local trail pointer must not be used from here on, because the release takes the
        // trail away. The checks ask the eraser and the page again.
        f.release(f.view(QPointF(200, 200)));
        QVERIFY(!f.eraser()->trail());
        QCOMPARE(f.trailsOnPage(), 0);
    }

    // The text frame's element and the element frame's element: the frame lets go before the
    // page takes the element, and nothing points at it once it is destroyed.
    void erasingAFramesElementLeavesNoFrameOnIt()
    {
        SelectorBoard f;
        IPencilPathElement* path = f.addPath({{400, 240}, {480, 240}, {440, 270}});
        ITextElement* text = f.addText(QPointF(120, 120));
        IElementGuard pathGuard(path);
        IElementGuard textGuard(text);
        f.useSelector();
        f.click(f.centreOf(text));
        f.tf()->enterTextEditor();
        // Switching tools while the text is being edited is part of the case: the editor must not
        // keep hold of an element that is about to be erased.
        QVERIFY(f.tf()->isTextEditing());
        const QPointF textPoint = f.centreOf(text);
        f.board->setMode(ModeObjectEraser);
        // Shown again, as another tool may leave them.
        f.tf()->showOnItems({text}, true);
        f.ef->showOnItems({path}, true);
        QVERIFY(f.tf()->isFrameItemVisible());
        QVERIFY(f.ef->isVisible());

        f.click(textPoint);
        QVERIFY(!f.page->containsElement(text));
        // Checked before the event loop runs again: the frame has to let go at the erasure itself
        // and not wait until the element is destroyed.
        QVERIFY(!f.tf()->textItem());
        QVERIFY(!f.tf()->isFrameItemVisible());
        QVERIFY(f.ef->isVisible()); // not its element

        f.click(QPointF(440, 250));
        QVERIFY(!f.page->containsElement(path));
        QVERIFY(!f.ef->isVisible());
        QVERIFY(f.ef->items().isEmpty());

        QTRY_VERIFY(textGuard.isNull() && pathGuard.isNull());
        // Both frames keep working on the page after the elements are gone.
        f.tf()->setFrameVisible(true);
        // Updating the frame now would reach into the destroyed text if the frame still kept a
        // pointer to it.
        f.tf()->updateFrame();
        f.tf()->setFrameVisible(false);
        f.board->setModeSilently(ModeNone);
        f.useSelector();
        ITextElement* again = f.addText(QPointF(300, 60));
        f.click(f.centreOf(again));
        QCOMPARE(f.tf()->textItem(), static_cast<QGraphicsItem*>(again));
        f.click(QPointF(560, 300));
        QVERIFY(!f.tf()->isFrameItemVisible());
    }

    void switchingToolsInADragDropsTheTrail()
    {
        SelectorBoard f;
        // Placed so that the trail drawn below, closed from (500, 300) back to (400, 200), would
        // run around part of it. Finishing the gesture on the tool change would therefore erase
        // the path, and the test would notice.
        IPencilPathElement* path = f.addPath({{430, 245}, {470, 245}, {450, 265}});
        f.board->setMode(ModeObjectEraser);
        f.press(f.view(QPointF(400, 200)));
        f.move(f.view(QPointF(500, 200)));
        f.move(f.view(QPointF(500, 300)));
        QCOMPARE(f.trailsOnPage(), 1);
        f.board->setMode(ModePencil);
        QCOMPARE(f.trailsOnPage(), 0);
        QVERIFY(!f.eraser()->trail());
        // Without this reset the eraser would believe that the button is still down when it is
        // chosen again.
        QVERIFY(!f.eraser()->isPressed());
        QVERIFY(!f.board->boardState()->isBusy());
        // The release goes to the new tool; nothing was erased.
        f.release(f.view(QPointF(400, 300)));
        QVERIFY(f.page->containsElement(path));
        // Back to the eraser: a new drag makes a new trail and works.
        f.board->setMode(ModeObjectEraser);
        f.gesture(ring({450, 250}, 45));
        QVERIFY(!f.page->containsElement(path));
        QCOMPARE(f.trailsOnPage(), 0);
    }

    void pageDestroyedUnderTheTrail()
    {
        // Kept on the heap so that the fixture can be deleted explicitly at the end, as a step of
        // the test: taking it down must also work after the page was exchanged.
        auto* f = new SelectorBoard;
        f->board->setMode(ModeObjectEraser);
        f->press(f->view(QPointF(200, 150)));
        f->move(f->view(QPointF(260, 150)));
        QVERIFY(f->eraser()->trail());
        // A new page replaces the old one, which is destroyed with the trail on it.
        auto* next = new ISlide(&f->window);
        f->board->appendSlide(next, true);
        // A graphics scene deletes the items in it, so the trail goes with the page and not
        // through the eraser, which must notice that its trail is gone.
        delete f->page;
        // The fixture has to point at the new page before it is used or destroyed again, as the
        // old pointer is no longer valid.
        f->page = next;
        QVERIFY(!f->eraser()->trail());
        // Leaves the eraser in the middle of its drag, with its trail already destroyed, so the
        // mode change must cope with having nothing to remove.
        f->board->setModeSilently(ModeNone);
        delete f;
    }
};

// Supplies main() with an application object, which the widgets and cursors need. The moc output
// is included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstSelectorTools)
#include "tst_selectortools.moc"
