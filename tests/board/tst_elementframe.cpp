/*
 * Checks an element frame widget that surrounds selected board items: when it shows, where it
 * stands, which handle a point hits, how locking spreads and is reported, and what gets painted.
 * Box stands in for a held element whose lock state and handle capabilities each test sets. The
 * helpers work out the drawn rectangle inside the larger widget and count pixels by colour in a
 * rendered image. Tests about visibility, placement and clicks put the frame on a board from the
 * fixture, while those about hit testing, locking and painting use a plain parent widget or none.
 * Where a _data slot exists, it feeds rows to the test slot of the same name.
 */
#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include "boardfixture.h"
#include "service/iboardservice.h"
#include "board/item/icommonelementframe.h"
#include "testelements.h"

namespace {

// A figure with a chosen rectangle and chosen handle capabilities.
class Box : public TestFigure
{
public:
    explicit Box(const QRectF& rect = QRectF(0, 0, 10, 10)) : m_rect(rect) {}
    QRectF boundingRect() const override { return m_rect; }
    bool canRotate() const override { return rotate; }
    bool canResizeTopLeft() const override { return corners; }
    bool canResizeTopRight() const override { return corners; }
    bool canResizeBottomRight() const override { return corners; }
    bool canResizeBottomLeft() const override { return corners; }
    bool canResizeTop() const override { return edges; }
    bool canResizeRight() const override { return edges; }
    bool canResizeBottom() const override { return edges; }
    bool canResizeLeft() const override { return edges; }

    // The public flags let a test change what the element allows at any time, even while a frame
    // holds it. By default it may turn and resize by its corners but not by its edge middles.
    bool rotate = true;
    bool corners = true;
    bool edges = false;

private:
    QRectF m_rect;
};

// Hands a board to the service by setting the inherited m_board directly, so a test can call the
// service without any other setup.
class ServiceWithBoard : public IBoardService
{
public:
    explicit ServiceWithBoard(IBoard* board) { m_board = board; }
};

// The drawn frame rectangle in the frame widget's own coordinates.
QRectF drawnRect(const ICommonElementFrame& frame)
{
    // The widget is larger than the rectangle it draws: handles and margins surround it. The left
    // edge therefore starts at handleSize() plus the left margin, which construction() expects to
    // be 0, and the top edge lies lower by the top margin, which leaves room for the rotation
    // handle.
    return QRectF(QPointF(frame.handleSize() + frame.leftMargin(),
                          frame.handleSize() + frame.topMargin()),
                  frame.frameSize());
}

// Paints the frame into an image of its own size, which works without showing the widget.
QImage render(ICommonElementFrame& frame)
{
    QImage image(frame.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background. With it, pixels would be filled
    // behind the handles, and a pale background would count as an icon disc in isDisc().
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts the pixels in an area that are more than half opaque and pass the colour test. The alpha
// limit leaves out untouched transparent pixels and the faint rims of smoothed shapes.
int countPixels(const QImage& image, const QRectF& area, const std::function<bool(QColor)>& test)
{
    // Handle rectangles have fractional coordinates, so they are rounded to whole pixels first.
    // Clipping to the image keeps pixelColor() within range, and an area wholly outside gives an
    // empty rectangle and a count of 0.
    const QRect r = area.toRect().intersected(image.rect());
    int n = 0;
    // The bounds are inclusive because QRect::bottom() is top + height - 1, and right() works the
    // same way.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && test(c))
                ++n;
        }
    return n;
}

// The three colour tests cannot overlap, so a pixel counts for one kind of drawing at most. Red
// alone separates them: a padlock pixel has at most 54, a frame pen pixel 76 to 114, and a disc
// pixel more than 200.
bool isPadlock(const QColor& c)
{
    return qAbs(c.red() - 0x1F) < 24 && qAbs(c.green() - 0x2B) < 24 && qAbs(c.blue() - 0x3C) < 24;
}

// The white or pale-blue disc of the resize and rotation icons.
bool isDisc(const QColor& c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

bool isFramePen(const QColor& c)
{
    return qAbs(c.red() - 95) < 20 && qAbs(c.green() - 177) < 20 && qAbs(c.blue() - 222) < 20;
}

} // namespace

// Needed so that value<IElement*>() can take the pointer back out of the QVariant in which a
// signal spy stores each argument.
Q_DECLARE_METATYPE(IElement*)

class TstElementFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void construction();
    void hiddenUntilShownOnItems();
    void placesAroundItems_data();
    void placesAroundItems();
    void hitTest_data();
    void hitTest();
    void lockNotifies_data();
    void lockNotifies();
    void setItemsLocksAll();
    void destroyedElementLeaves();
    void lockButtonPress();
    void painting_data();
    void painting();
    void boardAndServiceHideIt();
};

// Qt Test runs this slot once before all the others. Registering the pointer type here lets every
// later QSignalSpy record the argument of sgItemPropertyChanged.
void TstElementFrame::initTestCase()
{
    lumadeskInitResources();
    qRegisterMetaType<IElement*>();
}

void TstElementFrame::construction()
{
    const QPixmap lock(":/itemframe/lock.svg");
    const QPixmap rotate(":/itemframe/rotate.svg");
    const QPixmap resize(":/itemframe/resize.svg");
    QVERIFY(!lock.isNull());
    QVERIFY(!rotate.isNull());
    QVERIFY(!resize.isNull());
    // The padlock is taller than wide; the round icons are square.
    QVERIFY(lock.height() > lock.width());
    QCOMPARE(resize.width(), resize.height());

    // Made and hidden before its window shows, as the main window does.
    QWidget window;
    auto* board = new IBoard(nullptr, &window);
    auto* frame = new ICommonElementFrame(board);
    // Qt shows child widgets along with their parent unless they were hidden explicitly. This call
    // has to count as such a hide, or the frame would appear when the window shows.
    frame->setFrameVisible(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->parentWidget(), board);

    // The margins follow the icon sizes, so the expected values are computed from the loaded
    // pixmaps; replacing an icon with one of another size moves the layout and the expectations
    // together.
    QCOMPARE(frame->topMargin(), 2.0 * resize.height());
    QCOMPARE(frame->rightMargin(), lock.width() + 4.0);
    QCOMPARE(frame->leftMargin(), 0.0);
    QCOMPARE(frame->bottomMargin(), qreal(lock.height()));
    QCOMPARE(frame->handleRectSize(), QSize(12, 12));
    // Equal cache keys mean that both handles share one pixmap rather than holding separately
    // loaded copies.
    QCOMPARE(frame->handleIcon(HandleBottom).cacheKey(), frame->handleIcon(HandleTop).cacheKey());
    QVERIFY(!frame->handleIcon(HandleRotation).isNull());

    // A new frame stands at the least size: 20 x 20 plus the margin on each side.
    QCOMPARE(frame->frameSize(), QSizeF(40, 40));
    // The 64 is the least frame size of 40 plus 12 pixels of handle on both sides. The width then
    // gains the right margin, and the height gains the top and bottom margins.
    QCOMPARE(frame->size(), QSize(64 + lock.width() + 4, 64 + 2 * resize.height() + lock.height()));
    // The lock button sits right of the top-right handle, inside the widget.
    QCOMPARE(frame->lockHandleRect().left(), frame->topRightHandleRect().right());
    QVERIFY(QRectF(frame->rect()).contains(frame->lockHandleRect()));
    QVERIFY(QRectF(frame->rect()).contains(frame->rotateHandleRect()));
    QVERIFY(frame->rotateHandleRect().top() >= 0);
}

void TstElementFrame::hiddenUntilShownOnItems()
{
    BoardFixture f;
    auto* frame = new ICommonElementFrame(f.board);
    frame->setFrameVisible(false);
    auto* box = new Box(QRectF(0, 0, 50, 40));
    f.page->addElement(box);
    box->setPos(100, 100);

    // Asking for visibility is not enough while the frame holds nothing: it stays hidden until
    // showOnItems() gives it at least one item.
    frame->setFrameVisible(true);
    QVERIFY(!frame->isVisible());
    frame->showOnItems({}, true);
    QVERIFY(!frame->isVisible());
    QVERIFY(frame->items().isEmpty());

    // The spy starts after the empty calls, so its count covers only real selections. Taking the
    // box makes it 1, hiding and showing again on the same box leaves it at 1, and deselecting
    // makes it 2.
    QSignalSpy selection(frame, &IElementFrame::selectionChanged);
    frame->showOnItems({box}, true);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->items(), QList<QGraphicsItem*>({box}));
    QCOMPARE(selection.count(), 1);

    frame->setFrameVisible(false);
    QVERIFY(!frame->isVisible());
    frame->showOnItems({box}, true);
    QVERIFY(frame->isVisible());
    QCOMPARE(selection.count(), 1);
    frame->showOnItems({box}, false);
    QVERIFY(!frame->isVisible());
    QVERIFY(!frame->isSelected());
    QCOMPARE(selection.count(), 2);
}

void TstElementFrame::placesAroundItems_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<int>("rotation");
    // The two rectangles join into one from (100, 50) that is 240 x 180, so at zoom 1 the drawn
    // rectangle should be 260 x 200, and at zoom 2 it should be 500 x 380. The 10 pixel gap is in
    // view pixels and does not scale.
    const QList<QRectF> one{QRectF(100, 50, 80, 60)};
    const QList<QRectF> two{QRectF(100, 50, 80, 60), QRectF(300, 200, 40, 30)};
    QTest::newRow("one item") << one << 1.0 << 0;
    QTest::newRow("two items") << two << 1.0 << 0;
    QTest::newRow("zoomed in") << two << 2.0 << 0;
    QTest::newRow("zoomed out") << one << 0.5 << 0;
    // An item of 6 x 4 is below the least size, so it counts as 20 x 20 and the frame becomes 40 x
    // 40. The centre check in the test proves that the extra size is spread equally over both
    // sides.
    QTest::newRow("small item grows evenly") << QList<QRectF>{QRectF(200, 150, 6, 4)} << 1.0 << 0;
    QTest::newRow("turned 90") << two << 1.0 << 90;
    QTest::newRow("turned 180") << one << 1.0 << 180;
    QTest::newRow("turned 270") << two << 1.0 << 270;
}

// The drawn rectangle stands 10 pixels outside the items' rectangle as the board shows it.
void TstElementFrame::placesAroundItems()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(qreal, zoom);
    QFETCH(int, rotation);
    BoardFixture f;
    auto* frame = new ICommonElementFrame(f.board);
    frame->setFrameVisible(false);
    // Zoom and rotation are applied before the frame takes the items, so the placement must come
    // from the board's current view transform.
    if (zoom != 1.0)
        f.board->zoomView(zoom);
    if (rotation)
        f.board->rotateView(rotation);
    QCOMPARE(f.board->rotationAngle(), rotation);

    QList<QGraphicsItem*> items;
    QRectF sceneRect;
    for (const QRectF& r : rects) {
        // The box starts at its own origin and setPos() supplies the offset. Using r itself as the
        // bounding rectangle would add the offset twice.
        auto* box = new Box(QRectF(QPointF(0, 0), r.size()));
        f.page->addElement(box);
        box->setPos(r.topLeft());
        items << box;
        // Uniting with a null rectangle returns the other one, so the empty start value does not
        // pull the origin into the result.
        sceneRect |= r;
    }
    frame->showOnItems(items, true);
    QVERIFY(frame->isVisible());

    // Mapping through the view gives a polygon, whose bounding rectangle stays upright at quarter
    // turns. At 90 degrees the two items' 240 x 180 becomes 180 x 240, and the expected frame 200
    // x 260.
    const QRectF shown = f.board->mapFromScene(sceneRect).boundingRect();
    const QRectF drawn = drawnRect(*frame).translated(frame->pos());
    // framePos() is the corner of the drawn rectangle in the board's coordinates, not the corner
    // of the widget, which lies further up and left.
    QCOMPARE(drawn.topLeft(), frame->framePos());
    const QSizeF expected(qMax(shown.width(), 20.0) + 20, qMax(shown.height(), 20.0) + 20);
    // View coordinates are rounded to whole pixels at several steps, so sizes and centres may
    // differ by up to 2.
    QVERIFY2(qAbs(drawn.width() - expected.width()) <= 2 && qAbs(drawn.height() - expected.height()) <= 2,
             qPrintable(QString("drawn %1 x %2, shown %3 x %4").arg(drawn.width()).arg(drawn.height())
                            .arg(shown.width()).arg(shown.height())));
    const QPointF offset = drawn.center() - shown.center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
             qPrintable(QString("centre off by %1, %2").arg(offset.x()).arg(offset.y())));
    // The items still stand where they were.
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->sceneBoundingRect(), rects.at(i));
}

void TstElementFrame::hitTest_data()
{
    QTest::addColumn<QString>("holding");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("handle");
    // The three number lists below run parallel to this one, so a new place needs an entry in each
    // of them at the same index. Handles count from 1 for the lock clockwise to 10 for the left
    // edge, and 0 means that no handle was hit.
    const QStringList all{"lock", "rotation", "topLeft", "top", "topRight", "right", "bottomRight",
                          "bottom", "bottomLeft", "left", "body", "outside"};
    // Several items get rotation and corners but no edge middles, and a frame that holds nothing
    // answers in the same way.
    const QList<int> twoItems{1, 2, 3, 0, 5, 0, 7, 0, 9, 0, 0, 0};
    const QList<int> edges{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0};
    // Even an element that allows no change keeps the lock handle, since locking does not depend
    // on its capabilities.
    const QList<int> fixed{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < all.size(); ++i) {
        QTest::addRow("two items %s", qPrintable(all[i])) << "two" << all[i] << twoItems[i];
        QTest::addRow("no items %s", qPrintable(all[i])) << "none" << all[i] << twoItems[i];
        QTest::addRow("edges %s", qPrintable(all[i])) << "edges" << all[i] << edges[i];
        QTest::addRow("fixed %s", qPrintable(all[i])) << "fixed" << all[i] << fixed[i];
    }
    // One item that is no element: the capabilities of several items.
    QTest::newRow("no element top") << "plain" << "top" << 0;
    // A plain graphics item has no capabilities to ask for, yet rotation is still offered.
    QTest::newRow("no element rotation") << "plain" << "rotation" << 2;
}

void TstElementFrame::hitTest()
{
    QFETCH(QString, holding);
    QFETCH(QString, where);
    QFETCH(int, handle);
    QWidget parent;
    auto* frame = new ICommonElementFrame(&parent);
    Box a, b;
    QGraphicsRectItem plain(0, 0, 10, 10);
    // The "none" rows match no branch, so the frame keeps its initial state without items.
    if (holding == "two")
        frame->setItems({&a, &b});
    else if (holding == "edges") {
        a.edges = true;
        frame->setItems({&a});
    } else if (holding == "fixed") {
        a.rotate = a.corners = false;
        frame->setItems({&a});
    } else if (holding == "plain")
        frame->setItems({&plain});
    frame->setFrameGeometry(QPointF(100, 100), 200, 120);

    // Points on the drawn rectangle: its edges are the pixel rows and columns L .. L + W - 1
    // and T .. T + H - 1.
    const QRectF d = drawnRect(*frame);
    // With a geometry of 200 x 120, the 10 pixel gap on each side gives W = 220 and H = 140. The
    // last pixel column is L + 219, hence the - 1 in the points on the right and bottom edges.
    const int L = int(d.left()), T = int(d.top()), W = int(d.width()), H = int(d.height());
    QCOMPARE(W, 220);
    QCOMPARE(H, 140);
    // The lock point lies 12 pixels right of the top-right corner, past that corner's handle. The
    // rotation point lies a full top margin above the top edge, at y = handleSize().
    const QHash<QString, QPoint> points{
        {"lock", {L + W - 1 + 12, T}},
        {"rotation", {L + W / 2, T - int(frame->topMargin())}},
        {"topLeft", {L, T}},
        {"top", {L + W / 2, T}},
        {"topRight", {L + W - 1, T}},
        {"right", {L + W - 1, T + H / 2}},
        {"bottomRight", {L + W - 1, T + H - 1}},
        {"bottom", {L + W / 2, T + H - 1}},
        {"bottomLeft", {L, T + H - 1}},
        {"left", {L, T + H / 2}},
        {"body", {L + W / 2, T + H / 2}},
        {"outside", {0, 0}},
    };
    QCOMPARE(int(frame->hitTestHandle(points.value(where))), handle);
}

void TstElementFrame::lockNotifies_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("reported");
    // The last row shows that a frame without a parent widget still changes its items but reports
    // nothing, even when asked to notify.
    QTest::newRow("unlock, notify") << true << false << true << true;
    QTest::newRow("lock, notify") << true << true << true << true;
    QTest::newRow("unlock, silent") << true << false << false << false;
    QTest::newRow("lock, silent") << true << true << false << false;
    QTest::newRow("unlock, no parent") << false << false << true << false;
}

void TstElementFrame::lockNotifies()
{
    QFETCH(bool, withParent);
    QFETCH(bool, lock);
    QFETCH(bool, notify);
    QFETCH(bool, reported);
    QWidget parent;
    ICommonElementFrame frame(withParent ? &parent : nullptr);
    Box a, b, c;
    QGraphicsRectItem plain(0, 0, 10, 10);
    // The boxes start in the opposite state, so the later checks can pass only if the call really
    // changed them.
    a.setLocked(!lock);
    b.setLocked(!lock);
    c.setLocked(!lock);
    QSignalSpy changed(&frame, &ICommonElementFrame::sgItemPropertyChanged);
    // Taking the items never reports them.
    frame.setItems({&a, &plain, &b, &c});
    QCOMPARE(frame.isLocked(), !lock);
    QCOMPARE(changed.count(), 0);

    if (lock)
        frame.lockItems(notify);
    else
        frame.unlockItems(notify);
    QCOMPARE(frame.isLocked(), lock);
    for (Box* box : {&a, &b, &c})
        QCOMPARE(box->isLocked(), lock);
    if (!reported) {
        QCOMPARE(changed.count(), 0);
        return;
    }
    // One signal is sent for each held item, in the order they were given. The plain item is no
    // IElement, so its signal carries a null pointer, and receivers of the signal have to expect
    // that.
    QCOMPARE(changed.count(), 4);
    const QList<IElement*> expected{&a, nullptr, &b, &c};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(changed.at(i).at(0).value<IElement*>(), expected.at(i));
}

void TstElementFrame::setItemsLocksAll()
{
    QWidget parent;
    ICommonElementFrame frame(&parent);
    Box a, b, c;
    // One locked item is enough: taking it locks the frame and the other items too. Here b starts
    // locked, and a and c follow.
    b.setLocked(true);
    frame.setItems({&a, &b, &c});
    QVERIFY(frame.isLocked());
    QVERIFY(a.isLocked() && b.isLocked() && c.isLocked());
    frame.setItems({});
    QVERIFY(!frame.isLocked());
    // The items that left the frame keep their state.
    QVERIFY(a.isLocked());
}

// An element destroyed while held is no longer touched: the frame forgets it.
void TstElementFrame::destroyedElementLeaves()
{
    QWidget parent;
    ICommonElementFrame frame(&parent);
    Box kept;
    auto* gone = new Box;
    gone->setLocked(true);
    frame.setItems({gone, &kept});
    // The lock has spread from the other element, which proves that the frame held both before one
    // is deleted.
    QVERIFY(kept.isLocked());
    delete gone;
    QCOMPARE(frame.items(), QList<QGraphicsItem*>({&kept}));

    QSignalSpy changed(&frame, &ICommonElementFrame::sgItemPropertyChanged);
    frame.unlockItems(true);
    QVERIFY(!kept.isLocked());
    // A count of 1 shows that the deleted element is neither reported nor replaced by a null
    // entry.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<IElement*>(), static_cast<IElement*>(&kept));
    // The one element left decides the handles: it allows the edge middles.
    kept.edges = true;
    // The handle capabilities changed while the element was held. The frame is placed anew before
    // its left handle rectangle is read for the hit test.
    frame.setFrameGeometry(QPointF(50, 50), 100, 100);
    QCOMPARE(int(frame.hitTestHandle(frame.leftHandleRect().center().toPoint())), int(HandleLeft));
    frame.setItemsGrouped(false);
}

// A press on the padlock unlocks the held elements and reports each once.
void TstElementFrame::lockButtonPress()
{
    BoardFixture f;
    auto* frame = new ICommonElementFrame(f.board);
    frame->setFrameVisible(false);
    auto* a = new Box(QRectF(0, 0, 60, 40));
    auto* b = new Box(QRectF(0, 0, 30, 30));
    f.page->addElement(a);
    f.page->addElement(b);
    a->setPos(100, 100);
    b->setPos(200, 120);
    // Only a is locked by hand; showing the frame on both must lock b as well, so the later unlock
    // has two elements to change and report.
    a->setLocked(true);
    frame->showOnItems({a, b}, true);
    QVERIFY(frame->isVisible());
    QVERIFY(frame->isLocked());
    QVERIFY(b->isLocked());

    QSignalSpy changed(frame, &ICommonElementFrame::sgItemPropertyChanged);
    // Elsewhere on a locked frame a press does nothing.
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, drawnRect(*frame).center().toPoint());
    QVERIFY(frame->isLocked());
    QCOMPARE(changed.count(), 0);

    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier,
                      frame->lockHandleRect().center().toPoint());
    QVERIFY(!frame->isLocked());
    QVERIFY(!a->isLocked());
    QVERIFY(!b->isLocked());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<IElement*>(), static_cast<IElement*>(a));
    QCOMPARE(changed.at(1).at(0).value<IElement*>(), static_cast<IElement*>(b));

    // On an unlocked frame the lock button reports nothing.
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier,
                      frame->lockHandleRect().center().toPoint());
    // The padlock only unlocks. A second click at the same place neither locks the elements again
    // nor sends a signal, so the count stays at 2.
    QCOMPARE(changed.count(), 2);
    frame->setItemsGrouped(false);
}

void TstElementFrame::painting_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("locked") << "locked";
    QTest::newRow("unlocked") << "unlocked";
    QTest::newRow("no rotation") << "no rotation";
    QTest::newRow("edges") << "edges";
}

// A locked frame draws only the padlock; an unlocked one the rotation and corner icons, as the
// held element allows, and never the padlock or icons on the edge middles.
void TstElementFrame::painting()
{
    QFETCH(QString, state);
    QWidget parent;
    auto* frame = new ICommonElementFrame(&parent);
    Box a, b;
    // Each row changes one property from the unlocked default. It is set before setItems(),
    // because the frame takes its lock state from the items it receives.
    a.setLocked(state == "locked");
    a.rotate = state != "no rotation";
    a.edges = state == "edges";
    frame->setItems({&a});
    frame->setFrameGeometry(QPointF(40, 60), 160, 100);
    const QImage image = render(*frame);

    const int padlock = countPixels(image, frame->lockHandleRect(), isPadlock);
    const int rotationDisc = countPixels(image, frame->rotateHandleRect(), isDisc);
    const int rotationLine = countPixels(image, frame->rotateHandleRect(), isFramePen);
    const QList<QRectF> corners{frame->topLeftHandleRect(), frame->topRightHandleRect(),
                                frame->bottomRightHandleRect(), frame->bottomLeftHandleRect()};
    const QList<QRectF> middles{frame->topHandleRect(), frame->rightHandleRect(),
                                frame->bottomHandleRect(), frame->leftHandleRect()};
    // The frame's own rectangle is drawn in every state.
    const QRectF d = drawnRect(*frame);
    // The sample is a 3 x 3 square a quarter of the way along the top edge. With a drawn width of
    // 180 that is 45 pixels from the left corner, clear of both the corner icon and the rotation
    // line in the middle, so only the frame's own pen can match.
    QVERIFY(countPixels(image, QRectF(d.left() + d.width() / 4 - 1, d.top() - 1, 3, 3), isFramePen) > 0);
    for (const QRectF& r : middles)
        QCOMPARE(countPixels(image, r, isDisc), 0);

    if (state == "locked") {
        // The minimum counts are set well below a full icon, so smoothing at its rim does not
        // matter, while a few stray pixels are not enough to pass.
        QVERIFY(padlock > 20);
        QCOMPARE(rotationDisc, 0);
        QCOMPARE(rotationLine, 0);
        for (const QRectF& r : corners)
            QCOMPARE(countPixels(image, r, isDisc), 0);
        return;
    }
    QCOMPARE(padlock, 0);
    for (const QRectF& r : corners)
        QVERIFY(countPixels(image, r, isDisc) > 10);
    // The rotation line is drawn even when the element may not turn.
    QVERIFY(rotationLine > 0);
    if (state == "no rotation")
        QCOMPARE(rotationDisc, 0);
    else
        QVERIFY(rotationDisc > 10);
}

void TstElementFrame::boardAndServiceHideIt()
{
    BoardFixture f;
    auto* frame = new ICommonElementFrame(f.board);
    frame->setFrameVisible(false);
    // The board must know the frame first, since attachItemToFrame() then works through the board
    // and not through the frame pointer.
    f.board->setElementFrame(frame);
    QCOMPARE(f.board->elementFrame(), static_cast<IAbstractFrame*>(frame));

    auto* box = new Box(QRectF(0, 0, 40, 40));
    f.page->addElement(box);
    box->setPos(120, 80);
    f.board->attachItemToFrame(box, true);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->items(), QList<QGraphicsItem*>({box}));

    f.board->hideFrames();
    QVERIFY(!frame->isVisible());
    QVERIFY(frame->items().isEmpty());
    // Hiding the frame only ends the selection; the element itself stays on the page and can be
    // attached again.
    QCOMPARE(box->scene(), f.page);

    // Clearing the page through the service hides the frame and lets go of the items first.
    f.board->attachItemToFrame(box, true);
    QVERIFY(frame->isVisible());
    // Declared after the fixture, the service is destroyed before it and so never outlives the
    // board it points to.
    ServiceWithBoard service(f.board);
    service.clearBoard();
    QVERIFY(!frame->isVisible());
    QVERIFY(frame->items().isEmpty());
    f.board->setElementFrame(nullptr);
}

QTEST_MAIN(TstElementFrame)
#include "tst_elementframe.moc"
