// The text frame on a real board: its fit around the element, and typing, moving, widening,
// scaling, clicking and attaching through real viewport events at several zooms and turns.

#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include "board/item/itextelement.h"
#include "board/item/itextelementframe.h"
#include "board/model/imode.h"
#include "boardfixture.h"

namespace {

// Hands presses on the frame's text element (or on the frame's band) to the page's text frame,
// attaching a text element that it does not hold yet, as the selector does.
class FrameDriver : public IMode
{
public:
    explicit FrameDriver(IBoard* board)
        : IMode(board)
        , m_board(board)
    {
    }
    // Looks up the topmost item at the press and hands the press on only for a text element or the
    // frame itself. A press elsewhere is dropped here together with its moves and release.
    void devicePress(IDeviceInput* input) override
    {
        ISceneElementFrame* frame = m_board->textFrame();
        QGraphicsItem* item = m_board->itemAtViewPos(input->pos());
        // Cleared before the early return, so that a press on empty board cannot carry on an
        // earlier drag.
        m_active = false;
        if (!frame || !item)
            return;
        if (item->type() == ElementItemType::Text) {
            // An element that the frame already holds is not attached again, so a press on it goes
            // straight to the drag or click.
            if (frame->textItem() != item)
                frame->setTextItem(item);
            // The cast in the next branch is needed because the frame interface and QGraphicsItem
            // are different bases of one object, whose addresses may differ.
            m_active = true;
        } else if (item == dynamic_cast<QGraphicsItem*>(frame)) {
            m_active = true;
        }
        if (m_active)
            frame->inputMousePress(input->pos(), Qt::NoModifier);
    }
    void deviceMove(IDeviceInput* input) override
    {
        if (m_active)
            m_board->textFrame()->inputMouseMove(input->pos(), Qt::NoModifier);
    }
    void deviceRelease(IDeviceInput* input) override
    {
        if (!m_active)
            return;
        m_active = false;
        ISceneElementFrame* frame = m_board->textFrame();
        frame->inputMouseRelease(input->pos(), Qt::NoModifier);
        // Showing and selecting the frame comes after its own release handling, so the frame is
        // back in place whatever the gesture did.
        frame->setFrameVisible(true);
        frame->setSelected(true);
    }

private:
    IBoard* m_board;
    bool m_active = false;
};

// A board at a zoom and turn, in the selector with the frame driver, its window active.
struct TextBoard : BoardFixture
{
    // Built with the board of the base class, which is complete before any member is made.
    FrameDriver driver{board};
    ITextElementFrame* frame = nullptr;

    TextBoard(qreal zoom = 1.0, int angle = 0)
    {
        window.activateWindow();
        // Key events reach the text only in an active window. As in a failed wait elsewhere, the
        // test goes on with a warning.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("board window not active");
        board->setFocus();
        if (angle)
            board->rotateView(angle);
        if (zoom != 1.0)
            board->zoomView(zoom);
        board->setMode(&driver);
        // Null if the page's frame is of another class; pageMakesTheFrame() checks for that, the
        // other tests rely on it.
        frame = dynamic_cast<ITextElementFrame*>(page->textFrame());
    }
    // The body runs before the members are destroyed, so the board lets go of the driver while it
    // still exists.
    ~TextBoard() { board->setModeSilently(KT_IBOARD_ENUM::ModeNone); }

    // Sets the font before the width, whose lower limit depends on it, and adds the element last,
    // when it is complete. From then on it belongs to the page, so tests keep only a plain
    // pointer.
    ITextElement* addText(const QString& text, const QPointF& at, qreal width = 160)
    {
        auto* element = new ITextElement(text, nullptr);
        element->setFont(QFont(QStringLiteral("Arial"), 16));
        element->setDefaultTextColor(Qt::black);
        element->adjustTextWidth(width);
        element->setPos(at);
        page->addElement(element);
        return element;
    }
    void attach(ITextElement* element) { frame->showOnItems({element}, true); }

    QPoint viewOf(QGraphicsItem* item) const { return view(item->sceneBoundingRect().center()); }
    QPointF scene(const QPoint& viewPoint) const { return board->mapToScene(viewPoint); }

    // Press at a view point, move in steps to the view point of (press's scene point + by),
    // release there; returns the scene distance that the pointer really went.
    QPointF drag(const QPoint& from, const QPointF& by, int steps = 4)
    {
        const QPointF start = scene(from);
        press(from);
        QPoint to = from;
        for (int i = 1; i <= steps; ++i) {
            // Each step is measured from the start, not from the step before, so rounding does not
            // add up. The number of moves equals steps, which the signal counts rely on.
            to = view(start + by * (qreal(i) / steps));
            move(to);
        }
        release(to);
        return scene(to) - scene(from);
    }
    void click(const QPoint& at)
    {
        press(at);
        release(at);
    }
};

// An absolute tolerance: a relative comparison would fail for values next to 0, which differences
// and mapped points often are.
bool near(qreal a, qreal b, qreal tolerance = 1e-6)
{
    return qAbs(a - b) <= tolerance;
}

bool near(const QPointF& a, const QPointF& b, qreal tolerance = 1e-6)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}

// Scene point of the text position in the element's first line, at a fraction of the character
// that follows it, on the line's middle.
QPointF charPoint(ITextElement* element, int position, qreal fraction)
{
    const QTextLayout* layout = element->document()->firstBlock().layout();
    const QTextLine line = layout->lineAt(0);
    const qreal x0 = line.cursorToX(position);
    const qreal x1 = line.cursorToX(position + 1);
    // The line's coordinates are relative to the layout and the layout's to the document, so both
    // offsets are added before mapping to the scene.
    const QPointF local(layout->position().x() + x0 + fraction * (x1 - x0),
                        layout->position().y() + line.y() + line.height() / 2);
    return element->mapToScene(local);
}

// Shared by the _data slots whose tests take a zoom and an angle. The combinations matter because
// turned views swap the axes between view and scene.
void addViews()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<int>("angle");
    QTest::newRow("zoom 1") << 1.0 << 0;
    QTest::newRow("zoom 2") << 2.0 << 0;
    QTest::newRow("zoom 1, turned 90") << 1.0 << 90;
    QTest::newRow("zoom 2, turned 90") << 2.0 << 90;
}

} // namespace

class TstTextFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void pageMakesTheFrame();
    void fitsTheElement_data();
    void fitsTheElement();
    void clickPlacesTheCaretAndTypes_data();
    void clickPlacesTheCaretAndTypes();
    void bodyDragFollowsThePointer_data();
    void bodyDragFollowsThePointer();
    void clickTolerance_data();
    void clickTolerance();
    void newAttachmentReleaseOnlySetsTheCursor();
    void destroyedElementIsLetGo();
    void sideHandlesChangeTheWidth_data();
    void sideHandlesChangeTheWidth();
    void narrowingStopsAtTheMinimum();
    void cornersScaleUniformly_data();
    void cornersScaleUniformly();
    void emptiedElementLeavesForAnother();
    void lockedFrame();
    void renderedLayerHasOnlyTheText();
};

void TstTextFrame::initTestCase()
{
    lumadeskInitResources();
    // Registered under the name used in the signals, so that QSignalSpy can record the argument
    // and bodyDragFollowsThePointer() can read the set back.
    qRegisterMetaType<QSet<QGraphicsItem*>>("QSet<QGraphicsItem*>");
}

void TstTextFrame::pageMakesTheFrame()
{
    TextBoard f;
    QVERIFY(f.frame);
    auto* item = static_cast<QGraphicsItem*>(f.frame);
    QCOMPARE(item->scene(), f.page);
    // The value does not fit a signed int, so the cast makes it negative: 0x80010000 becomes
    // -2147418112. The handles use the next number.
    QCOMPARE(item->type(), int(0x80010000u));
    // The largest 32-bit int, far above the z values that text elements start with, so the frame
    // lies over them.
    QCOMPARE(item->zValue(), 2147483647.0);
    QVERIFY(!item->isVisible());
    QCOMPARE(f.page->textFrame(), static_cast<ISceneElementFrame*>(f.frame));
    // The frame is in the scene but is not counted among the page's elements.
    QVERIFY(f.page->elements().isEmpty());

    // Seven handles: the corners, left, right and the padlock.
    const QList<ITextElementFrame::HandlePlace> made = {
        ITextElementFrame::PadlockPlace, ITextElementFrame::TopLeftPlace,
        ITextElementFrame::TopRightPlace, ITextElementFrame::BottomLeftPlace,
        ITextElementFrame::BottomRightPlace, ITextElementFrame::LeftPlace,
        ITextElementFrame::RightPlace};
    for (int place = 0; place < ITextElementFrame::PlaceCount; ++place) {
        ITextFrameButton* handle = f.frame->handle(ITextElementFrame::HandlePlace(place));
        // Checks both ways: a listed place must have a handle, and any other place must give null.
        QCOMPARE(handle != nullptr, made.contains(ITextElementFrame::HandlePlace(place)));
        if (handle) {
            QCOMPARE(handle->parentItem(), item);
            QCOMPARE(handle->type(), int(0x80010001u));
            QVERIFY(!handle->pixmap().isNull());
            QVERIFY(f.frame->isFrameGroup(handle));
        }
    }
    QVERIFY(!f.frame->cursor().pixmap().isNull());
}

void TstTextFrame::fitsTheElement_data()
{
    addViews();
}

void TstTextFrame::fitsTheElement()
{
    QFETCH(qreal, zoom);
    QFETCH(int, angle);
    TextBoard f(zoom, angle);
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QVERIFY(f.frame->isVisible());

    // The second round repeats all checks on a scaled element; the margin has to stay 10 scene
    // units and not grow to 15.
    for (qreal scale : {1.0, 1.5}) {
        e->setTransform(QTransform::fromScale(scale, scale));
        // The test refits the frame itself after changing the transform directly on the element.
        f.frame->updateFrame();
        const QRectF s = e->sceneBoundingRect();
        const QRectF c = f.frame->mapRectToScene(f.frame->contentRect());
        QVERIFY2(near(c.topLeft(), s.topLeft() - QPointF(10, 10))
                     && near(c.bottomRight(), s.bottomRight() + QPointF(10, 10)),
                 qPrintable(QString::number(scale)));

        const struct {
            ITextElementFrame::HandlePlace place;
            QPointF at;
        } handles[] = {
            {ITextElementFrame::TopLeftPlace, c.topLeft()},
            {ITextElementFrame::TopRightPlace, c.topRight()},
            {ITextElementFrame::BottomLeftPlace, c.bottomLeft()},
            {ITextElementFrame::BottomRightPlace, c.bottomRight()},
            {ITextElementFrame::LeftPlace, QPointF(c.left(), c.center().y())},
            {ITextElementFrame::RightPlace, QPointF(c.right(), c.center().y())},
        };
        for (const auto& h : handles) {
            ITextFrameButton* handle = f.frame->handle(h.place);
            QVERIFY(handle->isVisible());
            // Half a unit is allowed, as a handle is a pixmap whose middle need not fall exactly
            // on the corner.
            QVERIFY(near(handle->sceneBoundingRect().center(), h.at, 0.5));
        }
        QVERIFY(!f.frame->handle(ITextElementFrame::PadlockPlace)->isVisible());

        // Presses inside the text reach the text; the band around it is the frame's.
        QCOMPARE(f.board->itemAtViewPos(f.view(s.center())), static_cast<QGraphicsItem*>(e));
        // 5 units above the text is halfway into the 10-unit band, and at the middle of the top
        // side there is no handle to get in the way.
        QCOMPARE(f.board->itemAtViewPos(f.view(QPointF(s.center().x(), s.top() - 5))),
                 static_cast<QGraphicsItem*>(f.frame));
    }
}

void TstTextFrame::clickPlacesTheCaretAndTypes_data()
{
    addViews();
}

void TstTextFrame::clickPlacesTheCaretAndTypes()
{
    QFETCH(qreal, zoom);
    QFETCH(int, angle);
    TextBoard f(zoom, angle);
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QSignalSpy entered(f.frame, &ITextElementFrame::sgEnterTextEditor);
    const QPointF before = e->pos();

    // The left quarter of the "w": the caret goes before it.
    f.click(f.view(charPoint(e, 6, 0.25)));
    QCOMPARE(entered.size(), 1);
    QVERIFY(e->isEditing());
    QVERIFY(e->hasFocus());
    QVERIFY(f.frame->isTextEditing());
    QCOMPARE(e->textCursor().position(), 6);
    // A click also passes through the code that moves the element, so the position has to be
    // unchanged.
    QCOMPARE(e->pos(), before);

    QTest::keyClicks(f.board, QStringLiteral("new "));
    QCOMPARE(e->toPlainText(), QStringLiteral("Hello new world"));

    // A click on the edited text moves the caret (the text gets the press itself).
    f.click(f.view(charPoint(e, 1, 0.25)));
    QCOMPARE(e->textCursor().position(), 1);
    // Still 1: a click inside a running edit moves the caret but does not enter the editor again.
    QCOMPARE(entered.size(), 1);
    // Delete removes the character after the caret. At position 1 that is the "e", which proves
    // where the caret really is.
    QTest::keyClick(f.board, Qt::Key_Delete);
    QCOMPARE(e->toPlainText(), QStringLiteral("Hllo new world"));
}

void TstTextFrame::bodyDragFollowsThePointer_data()
{
    addViews();
}

void TstTextFrame::bodyDragFollowsThePointer()
{
    QFETCH(qreal, zoom);
    QFETCH(int, angle);
    TextBoard f(zoom, angle);
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QSignalSpy before(f.frame, &ITextElementFrame::sgTransformBeforeChanged);
    QSignalSpy changing(f.frame, &ITextElementFrame::sgTransformChanging);
    QSignalSpy after(f.frame, &ITextElementFrame::sgTransformAfterChanged);

    const QPoint from = f.view(e->sceneBoundingRect().center());
    // The grabbed point in the element's own coordinates. If the drag is right, the same point is
    // found under the pointer after it.
    const QPointF grabbed = e->mapFromScene(f.scene(from));
    const QPointF startPos = e->pos();
    const QPointF went = f.drag(from, QPointF(-23, 31), 5);

    // The point of the text under the pointer stays under it.
    QVERIFY(near(e->pos(), startPos + went));
    const QPoint to = f.view(f.scene(from) + went);
    QVERIFY(near(e->mapFromScene(f.scene(to)), grabbed, 1e-6));
    QCOMPARE(before.size(), 1);
    // One signal before, one for each of the 5 moves and one after, so a listener can treat the
    // three as one change.
    QCOMPARE(changing.size(), 5);
    QCOMPARE(after.size(), 1);
    const auto moved = after.first().first().value<QSet<QGraphicsItem*>>();
    // The signal carries the set of items that were moved, here the one element.
    QCOMPARE(moved, QSet<QGraphicsItem*>({e}));
    // A drag is no click: no editing; the frame sits around the element again.
    QVERIFY(!e->isEditing());
    QVERIFY(near(f.frame->mapRectToScene(f.frame->contentRect()).topLeft(),
                 e->sceneBoundingRect().topLeft() - QPointF(10, 10)));
}

void TstTextFrame::clickTolerance_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("edits");
    // The Manhattan lengths of the rows are 0, 2, 2, 3 and 3, so the limit falls between 2 and 3.
    // "2 and 1" fails although neither part reaches 3.
    QTest::newRow("still") << QPoint(0, 0) << true;
    QTest::newRow("2 across") << QPoint(0, 2) << true;
    QTest::newRow("1 and 1") << QPoint(1, -1) << true;
    QTest::newRow("2 and 1") << QPoint(-2, 1) << false;
    QTest::newRow("3 along") << QPoint(3, 0) << false;
}

// Less than 3 pixels between press and release (Manhattan) is a click.
void TstTextFrame::clickTolerance()
{
    QFETCH(QPoint, by);
    QFETCH(bool, edits);
    // Zoom 2 tells view pixels from scene units: 3 pixels are only 1.5 units here, yet they count
    // as a drag.
    TextBoard f(2.0);
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QSignalSpy entered(f.frame, &ITextElementFrame::sgEnterTextEditor);
    const QPoint from = f.viewOf(e);
    f.press(from);
    f.move(from + by);
    f.release(from + by);
    QCOMPARE(e->isEditing(), edits);
    QCOMPARE(entered.size(), edits ? 1 : 0);
}

// The release after a press that attached the element (as the selector marks it) does not edit.
void TstTextFrame::newAttachmentReleaseOnlySetsTheCursor()
{
    TextBoard f;
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    f.frame->setSceneFrameOption(true);
    // The first click uses up the mark and only sets the frame's cursor on the element. The
    // second, equal click starts the edit and turns the cursor into the text beam.
    f.click(f.viewOf(e));
    QVERIFY(!e->isEditing());
    QVERIFY(!e->cursor().pixmap().isNull());
    // The pictures are compared as images because QPixmap has no comparison of contents.
    QCOMPARE(e->cursor().pixmap().toImage(), f.frame->cursor().pixmap().toImage());
    f.click(f.viewOf(e));
    QVERIFY(e->isEditing());
    QCOMPARE(e->cursor().shape(), Qt::IBeamCursor);
}

// The page destroys an element that it took out, also while the frame holds it.
void TstTextFrame::destroyedElementIsLetGo()
{
    TextBoard f;
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    // Turns null by itself when the element is destroyed, which a plain pointer would not show.
    QPointer<ITextElement> alive(e);
    f.attach(e);
    // The element is being edited when it is removed, so the frame has to drop both the item and
    // its editing state.
    f.click(f.viewOf(e));
    QVERIFY(e->isEditing());
    f.page->removeElement(e);
    // The element is deleted from the event loop and not inside removeElement(), so the check
    // waits and lets events run.
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(f.frame->textItem(), nullptr);
    QVERIFY(f.frame->items().isEmpty());
    QVERIFY(!f.frame->isTextEditing());
    // These calls have no checks of their own: without an element they just have to return without
    // touching the destroyed one.
    f.frame->updateFrame();
    f.frame->leaveTextEditor();
    f.frame->setFrameVisible(false);

    ITextElement* next = f.addText(QStringLiteral("next"), {240, 200});
    // The frame has to work again afterwards: it takes another element, and a drag moves that one.
    f.attach(next);
    QCOMPARE(f.frame->items(), QList<QGraphicsItem*>({next}));
    const QPointF went = f.drag(f.viewOf(next), QPointF(10, 5));
    QVERIFY(near(next->pos(), QPointF(240, 200) + went));
}

void TstTextFrame::sideHandlesChangeTheWidth_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("left");
    QTest::addColumn<qreal>("by");
    // The sign of the distance depends on the side: a positive one widens at the right handle and
    // narrows at the left one.
    QTest::newRow("right wider") << 1.0 << 0 << false << 18.0;
    QTest::newRow("right narrower, zoom 2") << 2.0 << 0 << false << -31.0;
    QTest::newRow("left wider, turned 90") << 1.0 << 90 << true << -17.0;
    QTest::newRow("left narrower, zoom 2, turned 90") << 2.0 << 90 << true << 25.0;
}

void TstTextFrame::sideHandlesChangeTheWidth()
{
    QFETCH(qreal, zoom);
    QFETCH(int, angle);
    QFETCH(bool, left);
    QFETCH(qreal, by);
    TextBoard f(zoom, angle);
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QSignalSpy before(f.frame, &ITextElementFrame::sgTransformBeforeChanged);
    QSignalSpy changing(f.frame, &ITextElementFrame::sgTransformChanging);
    QSignalSpy after(f.frame, &ITextElementFrame::sgTransformAfterChanged);
    const QRectF start = e->sceneBoundingRect();
    const int points = e->font().pointSize();

    ITextFrameButton* handle =
        f.frame->handle(left ? ITextElementFrame::LeftPlace : ITextElementFrame::RightPlace);
    const QPointF went = f.drag(f.viewOf(handle), QPointF(by, 0), 3);

    const QRectF now = e->sceneBoundingRect();
    // For the left handle the distance counts the other way: a drag of -17 makes the element 17
    // wider.
    QVERIFY2(near(now.width(), start.width() + (left ? -went.x() : went.x())),
             qPrintable(QString("%1 -> %2").arg(start.width()).arg(now.width())));
    QVERIFY(near(now.height(), start.height()));
    // The opposite side stays.
    if (left)
        QVERIFY(near(now.right(), start.right()));
    else
        QVERIFY(near(now.left(), start.left()));
    QVERIFY(near(now.top(), start.top()));
    // The font size and the transform are untouched: a side handle changes only the text width,
    // while the corners scale the whole item.
    QCOMPARE(e->font().pointSize(), points);
    QVERIFY(e->transform().isIdentity());
    QCOMPARE(before.size(), 1);
    QCOMPARE(changing.size(), 3);
    QCOMPARE(after.size(), 1);
    // After a handle drag the text is edited, the frame fitted and its handles opaque again.
    QVERIFY(e->isEditing());
    QVERIFY(near(f.frame->mapRectToScene(f.frame->contentRect()).topLeft(),
                 now.topLeft() - QPointF(10, 10)));
    QCOMPARE(handle->opacity(), 1.0);
}

void TstTextFrame::narrowingStopsAtTheMinimum()
{
    TextBoard f;
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    const QRectF start = e->sceneBoundingRect();
    // Pulls the left side 30 units past the right one, so the width asked for would be negative.
    f.drag(f.viewOf(f.frame->handle(ITextElementFrame::LeftPlace)), QPointF(start.width() + 30, 0));
    const QRectF now = e->sceneBoundingRect();
    QCOMPARE(e->textWidth(), qMax(20.0, QFontMetricsF(e->font()).height()));
    // The left side stops where the least width is reached. If the position followed the pointer
    // instead, the right side would be pushed along.
    QVERIFY(near(now.right(), start.right()));
}

void TstTextFrame::cornersScaleUniformly_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QPointF>("by");
    // The rows take three corners; each has another fixed point and another pair of signs in the
    // test below.
    const int br = ITextElementFrame::BottomRightPlace;
    const int bl = ITextElementFrame::BottomLeftPlace;
    const int tr = ITextElementFrame::TopRightPlace;
    QTest::newRow("bottom-right grows") << 1.0 << 0 << br << QPointF(40, 20);
    QTest::newRow("bottom-right shrinks, zoom 2") << 2.0 << 0 << br << QPointF(-30, -6);
    QTest::newRow("bottom-left, turned 90") << 1.0 << 90 << bl << QPointF(-24, 12);
    QTest::newRow("top-right, zoom 2, turned 90") << 2.0 << 90 << tr << QPointF(20, -10);
}

void TstTextFrame::cornersScaleUniformly()
{
    QFETCH(qreal, zoom);
    QFETCH(int, angle);
    QFETCH(int, corner);
    QFETCH(QPointF, by);
    TextBoard f(zoom, angle);
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QSignalSpy before(f.frame, &ITextElementFrame::sgTransformBeforeChanged);
    QSignalSpy changing(f.frame, &ITextElementFrame::sgTransformChanging);
    QSignalSpy after(f.frame, &ITextElementFrame::sgTransformAfterChanged);
    const QRectF start = e->sceneBoundingRect();
    const qreal width = e->textWidth();
    const int points = e->font().pointSize();

    const auto place = ITextElementFrame::HandlePlace(corner);
    const QPointF went = f.drag(f.viewOf(f.frame->handle(place)), by, 4);

    // First the size that a free corner drag would give; the signs below depend on which sides the
    // corner moves. The anchor is the opposite corner, which must not move.
    qreal w = start.width();
    qreal h = start.height();
    QPointF anchor;
    QRectF now = e->sceneBoundingRect();
    QPointF fixed;
    switch (place) {
    case ITextElementFrame::BottomRightPlace:
        w += went.x(), h += went.y(), anchor = start.topLeft(), fixed = now.topLeft();
        break;
    case ITextElementFrame::BottomLeftPlace:
        w -= went.x(), h += went.y(), anchor = start.topRight(), fixed = now.topRight();
        break;
    default:
        // The default is the top-right corner: the width grows to the right, the height grows
        // upwards, hence the minus.
        w += went.x(), h -= went.y(), anchor = start.bottomLeft(), fixed = now.bottomLeft();
        break;
    }
    // Both directions share one factor, the mean of the two ratios. An element of 160 by 40
    // dragged by (40, 20) would give 200 / 160 = 1.25 and 60 / 40 = 1.5, so 1.375.
    const qreal factor = (w / start.width() + h / start.height()) / 2;
    QVERIFY(near(fixed, anchor, 1e-6));
    QVERIFY(near(now.width(), start.width() * factor, 1e-6));
    QVERIFY(near(now.height(), start.height() * factor, 1e-6));
    // The whole item scales; its font and text width stay.
    QVERIFY(near(e->transform().m11(), factor) && near(e->transform().m22(), factor));
    QCOMPARE(e->font().pointSize(), points);
    QCOMPARE(e->textWidth(), width);
    QCOMPARE(before.size(), 1);
    QCOMPARE(changing.size(), 4);
    QCOMPARE(after.size(), 1);
    QVERIFY(e->isEditing());
    QVERIFY(near(f.frame->mapRectToScene(f.frame->contentRect()).topLeft(),
                 now.topLeft() - QPointF(10, 10)));
}

void TstTextFrame::emptiedElementLeavesForAnother()
{
    TextBoard f;
    ITextElement* first = f.addText(QStringLiteral("abc"), {240, 140});
    ITextElement* second = f.addText(QStringLiteral("other"), {240, 230});
    QPointer<ITextElement> firstAlive(first);
    f.attach(first);

    f.click(f.viewOf(first));
    QVERIFY(first->isEditing());
    // Emptied while it is still being edited, so the frame holds an empty element when the next
    // one is pressed.
    QTest::keyClick(f.board, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.board, Qt::Key_Backspace);
    QVERIFY(first->toPlainText().isEmpty());

    // Pressing the other element attaches it: the empty one leaves the page.
    f.click(f.viewOf(second));
    QCOMPARE(f.frame->textItem(), static_cast<QGraphicsItem*>(second));
    QCOMPARE(f.frame->items(), QList<QGraphicsItem*>({second}));
    // Leaves the page's list at once, while the object lives on until the event loop runs.
    QVERIFY(!f.page->elements().contains(first));
    QVERIFY(f.page->elements().contains(second));
    // ... and is destroyed once the event loop runs.
    QTRY_VERIFY(firstAlive.isNull());
    QVERIFY(second->isEditing());
    QTest::keyClicks(f.board, QStringLiteral("!"));
    // The caret is wherever the click put it, so the test asks only that the typed character is in
    // the text.
    QVERIFY(second->toPlainText().contains(QLatin1Char('!')));

    // An element that still has text stays when another is attached.
    ITextElement* third = f.addText(QStringLiteral("third"), {240, 60});
    f.click(f.viewOf(third));
    QCOMPARE(f.frame->textItem(), static_cast<QGraphicsItem*>(third));
    QVERIFY(f.page->elements().contains(second));
}

void TstTextFrame::lockedFrame()
{
    TextBoard f;
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    // Locked before it is attached, so the frame has to take the state over from the element.
    e->setLocked(true);
    f.attach(e);
    ITextFrameButton* padlock = f.frame->handle(ITextElementFrame::PadlockPlace);
    QVERIFY(f.frame->isLocked());
    QVERIFY(padlock->isVisible());
    QVERIFY(!f.frame->handle(ITextElementFrame::BottomRightPlace)->isVisible());
    QVERIFY(!f.frame->handle(ITextElementFrame::LeftPlace)->isVisible());

    // The body neither moves nor edits.
    const QPointF pos = e->pos();
    // A drag and a plain click are both tried, since they end in different actions: moving and
    // editing.
    f.drag(f.viewOf(e), QPointF(20, 20));
    f.click(f.viewOf(e));
    QCOMPARE(e->pos(), pos);
    QVERIFY(!e->isEditing());

    // The padlock's release unlocks.
    f.click(f.viewOf(padlock));
    // The release changes the element and the frame together and swaps the padlock for the
    // ordinary handles.
    QVERIFY(!e->isLocked());
    QVERIFY(!f.frame->isLocked());
    QVERIFY(!padlock->isVisible());
    QVERIFY(f.frame->handle(ITextElementFrame::BottomRightPlace)->isVisible());
    // The same drag as before now moves the element, so it was the lock that held it back.
    const QPointF went = f.drag(f.viewOf(e), QPointF(20, 20));
    QVERIFY(near(e->pos(), pos + went));
}

void TstTextFrame::renderedLayerHasOnlyTheText()
{
    TextBoard f;
    ITextElement* e = f.addText(QStringLiteral("Hello world"), {240, 140});
    f.attach(e);
    QVERIFY(f.frame->isVisible());
    // At scale 1 a pixel of the picture is a scene unit.
    const QImage image = f.board->renderBoardImage(1, 1);
    QCOMPARE(image.size(), BoardFixture::pictureArea());
    // One unit wider on each side, for the soft edges of letters that reach a neighbouring pixel.
    const QRectF text = e->sceneBoundingRect().adjusted(-1, -1, 1, 1);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Even the faintest pixel counts, so a half-transparent frame or handle would be found
            // too.
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            // Tests the middle of the pixel: pixel 0 covers 0 to 1, so its middle is 0.5.
            if (text.contains(QPointF(x + 0.5, y + 0.5)))
                ++inside;
            else
                ++outside;
        }
    }
    QVERIFY(inside > 100);
    // The frame is visible and reaches 10 units beyond the text, so anything drawn of it would be
    // counted here. The check for inked pixels before it rules out a blank picture.
    QCOMPARE(outside, 0);
}

QTEST_MAIN(TstTextFrame)
#include "tst_textframe.moc"
