// The element frame on a real board: its item group, handle drags, rotation, moves, the lock
// button, cursors, touch points, pinches and pages that take held elements out.

#include <QGesture>
#include <QGestureEvent>
#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QTouchDevice>
#include <QtTest>

#include <cmath>
#include <functional>

#include "boardfixture.h"
#include "board/item/icommonelementframe.h"
#include "board/item/itextelement.h"
#include "board/path/iclosedpathelement.h"
#include "board/path/ipencilpathelement.h"
#include "testelements.h"

namespace {

// A rectangle figure that also offers the four edge handles.
class EdgeRect : public IRectanglePathElement
{
public:
    bool canResizeLeft() const override { return true; }
    bool canResizeRight() const override { return true; }
    bool canResizeTop() const override { return true; }
    bool canResizeBottom() const override { return true; }
};

const int kPen = 2;

// Gives a figure the pen and fill it is drawn with and the scene rectangle it covers, its pen
// included.
template <class T>
T* shaped(T* figure, const QRectF& box, const QColor& fill)
{
    figure->setPenWidth(kPen);
    figure->setPenColor(QColor(20, 40, 200));
    figure->setFillColor(fill);
    figure->setAlpha(255);
    figure->setGeometry(box.topLeft() + QPointF(kPen, kPen), box.bottomRight() - QPointF(kPen, kPen));
    return figure;
}

// The angle by which an item shows turned, clockwise on the screen, in degrees.
qreal shownAngle(QGraphicsItem* item)
{
    const QTransform t = item->sceneTransform();
    return std::atan2(t.m12(), t.m11()) * 180.0 / M_PI;
}

QRectF unitedSceneRect(const QList<QGraphicsItem*>& items)
{
    QRectF r;
    for (QGraphicsItem* item : items)
        r |= item->sceneBoundingRect();
    return r;
}

bool near(qreal a, qreal b, qreal tolerance)
{
    return std::abs(a - b) <= tolerance;
}

bool nearPoint(const QPointF& a, const QPointF& b, qreal tolerance)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}

bool nearTransform(const QTransform& a, const QTransform& b)
{
    const qreal e = 1e-6;
    return near(a.m11(), b.m11(), e) && near(a.m12(), b.m12(), e) && near(a.m21(), b.m21(), e)
        && near(a.m22(), b.m22(), e) && near(a.dx(), b.dx(), e) && near(a.dy(), b.dy(), e);
}

int opaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++n;
    return n;
}

// Pixels whose colour or alpha differs by more than a rounding step.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8
                || std::abs(qBlue(p) - qBlue(q)) > 8 || std::abs(qAlpha(p) - qAlpha(q)) > 8)
                ++n;
        }
    return n;
}

// A board with the frame installed as the main window installs it, and pointer helpers that
// send real mouse events to the frame widget. Pointer positions are board widget points, turned
// into frame points when each event is sent (the frame moves during a body drag).
struct FrameRig
{
    BoardFixture f;
    ICommonElementFrame* frame = nullptr;
    QPoint pointer;

    FrameRig()
    {
        frame = new ICommonElementFrame(f.board);
        frame->setFrameVisible(false);
        f.board->setElementFrame(frame);
    }
    ~FrameRig() { f.board->setElementFrame(nullptr); }

    QPointF sceneCentre() const { return f.board->mapToScene(f.board->viewport()->rect().center()); }
    QPointF toScene(const QPoint& boardPoint) const
    {
        return f.board->mapToScene(f.board->viewport()->mapFrom(f.board, boardPoint));
    }

    template <class T = IRectanglePathElement>
    T* addBox(const QRectF& box, const QColor& fill = QColor(230, 120, 40))
    {
        auto* figure = shaped(new T, box, fill);
        f.page->addElement(figure);
        return figure;
    }
    ITextElement* addText(const QPointF& pos)
    {
        auto* text = new ITextElement(QStringLiteral("Note"));
        f.page->addElement(text);
        text->setPos(pos);
        return text;
    }
    void hold(const QList<QGraphicsItem*>& items)
    {
        f.board->attachItemsToFrame(items, true);
        QVERIFY(frame->isVisible());
    }

    QPoint boardPointOf(const QPointF& framePoint) const
    {
        return frame->mapTo(f.board, framePoint.toPoint());
    }
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPoint local = frame->mapFrom(f.board, pointer);
        QMouseEvent event(type, QPointF(local), QPointF(frame->mapToGlobal(local)), button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void press(const QPointF& framePoint)
    {
        pointer = boardPointOf(framePoint);
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    }
    void moveBy(const QPoint& delta)
    {
        pointer += delta;
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    void moveTo(const QPointF& framePoint)
    {
        pointer = boardPointOf(framePoint);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    void hover(const QPointF& framePoint)
    {
        pointer = boardPointOf(framePoint);
        send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    }
    void release() { send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); }

    QPointF bodyCentre() const
    {
        return QRectF(QPointF(frame->handleSize() + frame->leftMargin(),
                              frame->handleSize() + frame->topMargin()),
                      frame->frameSize())
            .center();
    }
    QImage paintedFrame() const
    {
        QImage image(frame->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        frame->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

// Counts of the three change signals of one drag.
struct TransformSpies
{
    explicit TransformSpies(IElementFrame* frame)
        : before(frame, &IElementFrame::transformBeforeChanged)
        , changing(frame, &IElementFrame::transformChanging)
        , after(frame, &IElementFrame::transformAfterChanged)
    {
    }
    QSignalSpy before;
    QSignalSpy changing;
    QSignalSpy after;
};

// Exposes the transform notifications, which nothing in the board calls.
class NotifyingFrame : public IElementFrame
{
public:
    using IElementFrame::IElementFrame;
    using IElementFrame::notifyMoveCompleted;
    using IElementFrame::notifyMoveDelta;
    using IElementFrame::notifyMoveStarted;
    using IElementFrame::notifyRotateCompleted;
    using IElementFrame::notifyRotateDelta;
    using IElementFrame::notifyRotateStarted;
    using IElementFrame::notifyScaleCompleted;
    using IElementFrame::notifyScaleDelta;
    using IElementFrame::notifyScaleStarted;
    using IElementFrame::setNotifyRect;
};

} // namespace

Q_DECLARE_METATYPE(IElement*)

class TstElementFrameDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void groupHoldsElements();
    void groupingKeepsLook();
    void handleDrag_data();
    void handleDrag();
    void rotation();
    void onlyTextHeld();
    void bodyDrag_data();
    void bodyDrag();
    void lockButton();
    void hoverCursor_data();
    void hoverCursor();
    void twoFingers();
    void pinch();
    void cancelledPinch();
    void gesturesWhileLocked();
    void pageTakesHeldElements_data();
    void pageTakesHeldElements();
    void notificationRecords();

private:
    QTouchDevice* m_touch = nullptr;
};

void TstElementFrameDrag::initTestCase()
{
    lumadeskInitResources();
    qRegisterMetaType<IElement*>();
    qRegisterMetaType<QSet<QGraphicsItem*>>();
    m_touch = QTest::createTouchDevice();
}

// The held elements become children of one group per scene at the top of the page; they come
// back as top-level items with their own stacking values. Items that are no elements stay put.
void TstElementFrameDrag::groupHoldsElements()
{
    FrameRig rig;
    auto* a = rig.addBox(QRectF(100, 100, 60, 40));
    auto* b = rig.addBox(QRectF(200, 150, 30, 30));
    auto* plain = new QGraphicsRectItem(0, 0, 20, 20);
    rig.f.page->addItem(plain);
    plain->setPos(50, 200);
    const qreal za = a->zValue();
    QVERIFY(za < 0);

    QTest::ignoreMessage(QtCriticalMsg,
                         "GroupElement::addToGroup: only board elements join the frame's group");
    rig.hold({a, b, plain});
    FrameInternalItemGroup* group = rig.frame->internalGroup();
    QVERIFY(group);
    QCOMPARE(group->type(), int(0x80010003u));
    QCOMPARE(group->zValue(), 2147483647.0);
    QCOMPARE(group->scene(), static_cast<QGraphicsScene*>(rig.f.page));
    QCOMPARE(a->parentItem(), static_cast<QGraphicsItem*>(group));
    QCOMPARE(b->parentItem(), static_cast<QGraphicsItem*>(group));
    QVERIFY(!plain->parentItem());
    QCOMPARE(rig.frame->items(), QList<QGraphicsItem*>({a, b, plain}));
    QVERIFY(rig.frame->isFrameGroup(group));
    QVERIFY(!rig.frame->isFrameGroup(a));
    QCOMPARE(a->sceneBoundingRect(), QRectF(100, 100, 60, 40));

    // Giving other items hands the first ones back; the group stays the same.
    QTest::ignoreMessage(QtCriticalMsg,
                         "GroupElement::addToGroup: only board elements join the frame's group");
    rig.hold({b, plain});
    QVERIFY(!a->parentItem());
    QCOMPARE(a->scene(), static_cast<QGraphicsScene*>(rig.f.page));
    QCOMPARE(a->zValue(), za);
    QCOMPARE(rig.frame->internalGroup(), group);

    rig.f.board->hideFrames();
    QVERIFY(!b->parentItem());
    QCOMPARE(b->zValue(), IElement::fromItem(b)->z());
    QVERIFY(!group->isVisible());
    QVERIFY(group->childItems().isEmpty());
    QVERIFY(rig.frame->items().isEmpty());

    // Grouped again from what the group holds: nothing.
    rig.frame->setItemsGrouped(true);
    QVERIFY(rig.frame->items().isEmpty());
    QVERIFY(group->isVisible());

    // A frame without a view has no group and leaves the items where they are.
    QWidget parent;
    ICommonElementFrame loose(&parent);
    loose.setItems({a});
    QVERIFY(!loose.internalGroup());
    QVERIFY(!a->parentItem());
    QVERIFY(!loose.isFrameGroup(group));
}

// The page's annotation layer looks the same before the items are held, while the group holds
// them, and after they are handed back.
void TstElementFrameDrag::groupingKeepsLook()
{
    FrameRig rig;
    auto* turned = rig.addBox(QRectF(80, 60, 120, 70));
    turned->setTransformOriginPoint(140, 95);
    turned->setRotation(30);
    auto* scaled = rig.addBox(QRectF(260, 80, 60, 60), QColor(40, 160, 90));
    scaled->setTransformOriginPoint(290, 110);
    scaled->setScale(1.3);
    auto* stroke = new IPencilPathElement(
        QVector<QPointF>{{300, 220}, {340, 250}, {380, 230}, {420, 280}});
    stroke->setPenWidth(5);
    stroke->setPenColor(QColor(200, 30, 30));
    stroke->setAlpha(255);
    rig.f.page->addElement(stroke);
    stroke->setTransform(QTransform().shear(0.2, 0));
    auto* text = rig.addText(QPointF(120, 240));
    text->setRotation(-15);
    // An element that is itself a Qt item group keeps its members.
    auto* ink = new TestInkStroke;
    auto* member = new QGraphicsRectItem(0, 0, 40, 12);
    member->setBrush(QColor(90, 30, 160));
    member->setPen(Qt::NoPen);
    member->setPos(480, 150);
    ink->addToGroup(member);
    rig.f.page->addElement(ink);
    ink->setRotation(10);

    const QList<QGraphicsItem*> items{turned, scaled, stroke, text, ink};
    QList<QTransform> transforms;
    for (QGraphicsItem* item : items)
        transforms << item->sceneTransform();
    const QImage before = rig.f.board->renderBoardImage(1, 1);
    QVERIFY(opaquePixels(before) > 5000);

    rig.hold(items);
    for (QGraphicsItem* item : items)
        QVERIFY(rig.frame->isFrameGroup(item->parentItem()));
    QCOMPARE(member->parentItem(), static_cast<QGraphicsItem*>(ink));
    const QImage held = rig.f.board->renderBoardImage(1, 1);

    rig.frame->setItemsGrouped(false);
    for (QGraphicsItem* item : items)
        QVERIFY(!item->parentItem());
    QCOMPARE(member->parentItem(), static_cast<QGraphicsItem*>(ink));
    const QImage after = rig.f.board->renderBoardImage(1, 1);

    QCOMPARE(differingPixels(before, held), 0);
    QCOMPARE(differingPixels(before, after), 0);
    for (int i = 0; i < items.size(); ++i)
        QVERIFY2(nearTransform(items.at(i)->sceneTransform(), transforms.at(i)),
                 qPrintable(QString("item %1 moved").arg(i)));
}

void TstElementFrameDrag::handleDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<QSizeF>("dragged");
    QTest::addColumn<qreal>("sx");
    QTest::addColumn<qreal>("sy");
    QTest::addColumn<QString>("fixed");
    for (qreal zoom : {1.0, 2.0}) {
        const QByteArray z = zoom == 1.0 ? " zoom 1" : " zoom 2";
        QTest::newRow("bottom-right" + z) << int(HandleBottomRight) << QPoint(10, 30) << zoom
                                          << QSizeF(110, 130) << 1.2 << 1.2 << "topLeft";
        QTest::newRow("right middle" + z) << int(HandleRight) << QPoint(10, 5) << zoom
                                          << QSizeF(110, 100) << 1.1 << 1.0 << "left";
        QTest::newRow("top-left past the other corner" + z)
            << int(HandleTopLeft) << QPoint(250, 300) << zoom << QSizeF(20, 20) << 0.2 << 0.2
            << "bottomRight";
        QTest::newRow("left middle" + z) << int(HandleLeft) << QPoint(-30, 8) << zoom
                                         << QSizeF(130, 100) << 1.3 << 1.0 << "right";
    }
}

// A handle drag scales the items about the opposite corner or edge, checked on their scene
// rectangles; the frame follows the pointer during the drag and fits the items at the release.
void TstElementFrameDrag::handleDrag()
{
    QFETCH(int, handle);
    QFETCH(QPoint, delta);
    QFETCH(qreal, zoom);
    QFETCH(QSizeF, dragged);
    QFETCH(qreal, sx);
    QFETCH(qreal, sy);
    QFETCH(QString, fixed);
    FrameRig rig;
    if (zoom != 1.0)
        rig.f.board->zoomView(zoom);
    QCOMPARE(rig.f.board->currentScale(), zoom);

    // Items that the board shows as 100 x 100 pixels.
    const qreal side = 100 / zoom;
    const QPointF c = rig.sceneCentre();
    const QPointF corner(std::round(c.x() - side / 2), std::round(c.y() - side / 2));
    QList<QGraphicsItem*> items;
    const bool edges = handle == HandleRight || handle == HandleLeft;
    if (edges) {
        items << rig.addBox<EdgeRect>(QRectF(corner, QSizeF(side, side)));
    } else {
        items << rig.addBox(QRectF(corner, QSizeF(side, side * 0.6)));
        items << rig.addBox(QRectF(corner + QPointF(side * 0.4, side * 0.6), QSizeF(side * 0.6, side * 0.4)));
    }
    const QRectF start = unitedSceneRect(items);
    QCOMPARE(start.size(), QSizeF(side, side));
    QList<QRectF> itemStarts;
    for (QGraphicsItem* item : items)
        itemStarts << item->sceneBoundingRect();
    rig.hold(items);
    QCOMPARE(rig.frame->requestedSize(), QSizeF(100, 100));

    const QRectF handleRect = handle == HandleBottomRight ? rig.frame->bottomRightHandleRect()
        : handle == HandleRight                           ? rig.frame->rightHandleRect()
        : handle == HandleLeft                            ? rig.frame->leftHandleRect()
                                                          : rig.frame->topLeftHandleRect();
    QCOMPARE(int(rig.frame->hitTestHandle(handleRect.center().toPoint())), handle);
    TransformSpies spies(rig.frame);
    rig.press(handleRect.center());
    rig.moveBy(delta);
    QCOMPARE(rig.frame->requestedSize(), dragged);
    QVERIFY(rig.frame->isDragging());
    rig.release();
    QVERIFY(!rig.frame->isDragging());
    QCOMPARE(spies.before.count(), 1);
    QCOMPARE(spies.changing.count(), 1);
    QCOMPARE(spies.after.count(), 1);
    QCOMPARE(spies.after.at(0).at(0).value<QSet<QGraphicsItem*>>(),
             QSet<QGraphicsItem*>(items.begin(), items.end()));

    const QRectF end = unitedSceneRect(items);
    const qreal e = 0.01;
    QVERIFY2(near(end.width(), side * sx, e) && near(end.height(), side * sy, e),
             qPrintable(QString("items %1 x %2").arg(end.width()).arg(end.height())));
    // Each item scales on its own too, not only the group's outline.
    for (int i = 0; i < items.size(); ++i) {
        const QRectF r = items.at(i)->sceneBoundingRect();
        QVERIFY(near(r.width(), itemStarts.at(i).width() * sx, e));
        QVERIFY(near(r.height(), itemStarts.at(i).height() * sy, e));
    }
    if (fixed == "topLeft")
        QVERIFY(nearPoint(end.topLeft(), start.topLeft(), e));
    else if (fixed == "bottomRight")
        QVERIFY(nearPoint(end.bottomRight(), start.bottomRight(), e));
    else if (fixed == "left")
        QVERIFY(near(end.left(), start.left(), e) && near(end.center().y(), start.center().y(), e));
    else
        QVERIFY(near(end.right(), start.right(), e) && near(end.center().y(), start.center().y(), e));
    // The scale is written into the items; the frame fits them again.
    QVERIFY(rig.frame->internalGroup()->transform().isIdentity());
    QVERIFY(near(rig.frame->requestedSize().width(), 100 * sx, 1.5));
    QVERIFY(near(rig.frame->requestedSize().height(), 100 * sy, 1.5));
}

// The rotation handle turns the items about their centre; a text element keeps its angle and
// place and is held in the group again afterwards.
void TstElementFrameDrag::rotation()
{
    FrameRig rig;
    auto* a = rig.addBox(QRectF(200, 120, 120, 60));
    auto* b = rig.addBox(QRectF(260, 200, 60, 40), QColor(60, 150, 200));
    auto* text = rig.addText(QPointF(210, 200));
    const QList<QGraphicsItem*> turning{a, b};
    const QPointF centre = unitedSceneRect(turning).center();
    const QTransform textTransform = text->sceneTransform();
    rig.hold({a, b, text});

    TransformSpies spies(rig.frame);
    const QPointF c((rig.frame->width() - 1) / 2, (rig.frame->height() - 1) / 2);
    const QPointF from = rig.frame->rotateHandleRect().center();
    QCOMPARE(int(rig.frame->hitTestHandle(from.toPoint())), int(HandleRotation));
    rig.press(from);
    // Sweep the pointer a quarter turn clockwise about the frame's centre, in three steps.
    for (int step = 1; step <= 3; ++step) {
        const qreal t = step * 30.0 * M_PI / 180.0;
        const QPointF v = from - c;
        rig.moveTo(c + QPointF(v.x() * std::cos(t) - v.y() * std::sin(t),
                               v.x() * std::sin(t) + v.y() * std::cos(t)));
        QVERIFY(!text->parentItem() || !rig.frame->isFrameGroup(text->parentItem()));
    }
    QCOMPARE(rig.paintedFrame(), [&] {
        QImage empty(rig.frame->size(), QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }());
    rig.release();
    QCOMPARE(spies.before.count(), 1);
    QCOMPARE(spies.changing.count(), 3);
    QCOMPARE(spies.after.count(), 1);

    for (QGraphicsItem* item : turning)
        QVERIFY2(near(shownAngle(item), 90, 2), qPrintable(QString::number(shownAngle(item))));
    QVERIFY(nearPoint(unitedSceneRect(turning).center(), centre, 1.0));
    QVERIFY(nearTransform(text->sceneTransform(), textTransform));
    QVERIFY(rig.frame->isFrameGroup(text->parentItem()));
    QVERIFY(opaquePixels(rig.paintedFrame()) > 100);

    // Handed back, the items keep their turn.
    rig.f.board->hideFrames();
    QVERIFY(near(shownAngle(a), 90, 2));
    QVERIFY(nearTransform(text->sceneTransform(), textTransform));
}

// With only text held nothing turns: the rotation handle starts no drag and a pinch turn ends
// the pinch.
void TstElementFrameDrag::onlyTextHeld()
{
    FrameRig rig;
    auto* text = rig.addText(QPointF(200, 150));
    const QTransform t = text->sceneTransform();
    rig.hold({text});
    TransformSpies spies(rig.frame);
    rig.press(rig.frame->rotateHandleRect().center());
    rig.moveBy(QPoint(40, 40));
    QVERIFY(!rig.frame->isDragging());
    rig.release();
    QCOMPARE(spies.before.count(), 0);
    QCOMPARE(spies.changing.count(), 0);
    QCOMPARE(spies.after.count(), 0);
    QVERIFY(nearTransform(text->sceneTransform(), t));
    QVERIFY(rig.frame->isFrameGroup(text->parentItem()));

    rig.frame->applyPinch({}, 1.0, 0, 0, Qt::GestureStarted);
    QVERIFY(rig.frame->isGestureActive());
    rig.frame->applyPinch(QPinchGesture::RotationAngleChanged, 1.0, 0, 10, Qt::GestureUpdated);
    QVERIFY(!rig.frame->isGestureActive());
    QVERIFY(nearTransform(text->sceneTransform(), t));
    QVERIFY(rig.frame->isFrameGroup(text->parentItem()));
}

void TstElementFrameDrag::bodyDrag_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<int>("rotation");
    QTest::newRow("plain") << 1.0 << 0;
    QTest::newRow("zoom 2") << 2.0 << 0;
    QTest::newRow("turned 90") << 1.0 << 90;
    QTest::newRow("zoom 2, turned 270") << 2.0 << 270;
}

// A drag on the body moves the items with the pointer, whatever the board's zoom and turn; the
// frame travels with the pointer and paints nothing until the release.
void TstElementFrameDrag::bodyDrag()
{
    QFETCH(qreal, zoom);
    QFETCH(int, rotation);
    FrameRig rig;
    if (zoom != 1.0)
        rig.f.board->zoomView(zoom);
    if (rotation)
        rig.f.board->rotateView(rotation);
    const QPointF c = rig.sceneCentre();
    auto* a = rig.addBox(QRectF(c - QPointF(40, 30), QSizeF(50, 30)));
    auto* b = rig.addBox(QRectF(c + QPointF(0, 5), QSizeF(25, 25)));
    const QRectF ra = a->sceneBoundingRect();
    const QRectF rb = b->sceneBoundingRect();
    rig.hold({a, b});
    QVERIFY(opaquePixels(rig.paintedFrame()) > 100);

    TransformSpies spies(rig.frame);
    const QPointF grip = rig.bodyCentre();
    QCOMPARE(int(rig.frame->hitTestHandle(grip.toPoint())), int(HandleNone));
    rig.press(grip);
    const QPoint startPointer = rig.pointer;
    const QPointF startScene = rig.toScene(startPointer);
    for (const QPoint& step : {QPoint(12, 4), QPoint(9, -7), QPoint(15, 21)}) {
        rig.moveBy(step);
        // The grip stays under the pointer.
        QCOMPARE(rig.frame->mapFrom(rig.f.board, rig.pointer), grip.toPoint());
        QCOMPARE(opaquePixels(rig.paintedFrame()), 0);
    }
    rig.release();
    QCOMPARE(spies.before.count(), 1);
    QCOMPARE(spies.changing.count(), 3);
    QCOMPARE(spies.after.count(), 1);

    const QPointF moved = rig.toScene(rig.pointer) - startScene;
    QVERIFY(moved.manhattanLength() > 10);
    QVERIFY2(nearPoint(a->sceneBoundingRect().topLeft(), ra.topLeft() + moved, 0.01),
             qPrintable(QString("moved (%1, %2), item by (%3, %4)")
                            .arg(moved.x()).arg(moved.y())
                            .arg(a->sceneBoundingRect().left() - ra.left())
                            .arg(a->sceneBoundingRect().top() - ra.top())));
    QVERIFY(nearPoint(b->sceneBoundingRect().topLeft(), rb.topLeft() + moved, 0.01));
    QCOMPARE(a->sceneBoundingRect().size(), ra.size());
    // The frame surrounds the items where they are now.
    QVERIFY(opaquePixels(rig.paintedFrame()) > 100);
    const QRectF shown = rig.f.board->mapFromScene(unitedSceneRect({a, b})).boundingRect();
    const QPointF framed = QRectF(rig.frame->framePos(), rig.frame->frameSize()).center();
    const QPointF shownCentre = rig.f.board->viewport()->mapTo(rig.f.board, shown.center().toPoint());
    QVERIFY(nearPoint(framed, shownCentre, 2));
}

// The lock button of a locked frame unlocks and starts no drag; on an unlocked frame it is part
// of the body.
void TstElementFrameDrag::lockButton()
{
    FrameRig rig;
    auto* a = rig.addBox(QRectF(150, 120, 80, 50));
    auto* b = rig.addBox(QRectF(260, 160, 40, 40));
    a->setLocked(true);
    rig.hold({a, b});
    QVERIFY(rig.frame->isLocked());
    const QRectF ra = a->sceneBoundingRect();

    TransformSpies spies(rig.frame);
    QSignalSpy changed(rig.frame, &ICommonElementFrame::sgItemPropertyChanged);
    // A locked body does not move.
    rig.press(rig.bodyCentre());
    rig.moveBy(QPoint(30, 20));
    rig.release();
    QCOMPARE(a->sceneBoundingRect(), ra);

    rig.press(rig.frame->lockHandleRect().center());
    QVERIFY(!rig.frame->isLocked());
    QVERIFY(!a->isLocked() && !b->isLocked());
    QCOMPARE(changed.count(), 2);
    rig.moveBy(QPoint(30, 20));
    rig.release();
    QCOMPARE(a->sceneBoundingRect(), ra);
    QCOMPARE(spies.before.count(), 0);
    QCOMPARE(spies.after.count(), 0);

    rig.press(rig.frame->lockHandleRect().center());
    rig.moveBy(QPoint(30, 20));
    rig.release();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(a->sceneBoundingRect(), ra.translated(30, 20));
    QCOMPARE(spies.before.count(), 1);
    QCOMPARE(spies.after.count(), 1);
}

void TstElementFrameDrag::hoverCursor_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("picture");
    const QString rotate = ":/cursors/cursors/rotateCursor.png";
    const QString move = ":/cursors/cursors/move.png";
    QTest::newRow("rotation") << "rotation" << false << int(Qt::BitmapCursor) << rotate;
    QTest::newRow("body") << "body" << false << int(Qt::BitmapCursor) << move;
    QTest::newRow("lock button") << "lock" << false << int(Qt::ArrowCursor) << QString();
    QTest::newRow("top-left") << "topLeft" << false << int(Qt::SizeFDiagCursor) << QString();
    QTest::newRow("bottom-right") << "bottomRight" << false << int(Qt::SizeFDiagCursor) << QString();
    QTest::newRow("top-right") << "topRight" << false << int(Qt::SizeBDiagCursor) << QString();
    QTest::newRow("bottom-left") << "bottomLeft" << false << int(Qt::SizeBDiagCursor) << QString();
    QTest::newRow("top") << "top" << false << int(Qt::SizeVerCursor) << QString();
    QTest::newRow("right") << "right" << false << int(Qt::SizeHorCursor) << QString();
    QTest::newRow("locked body") << "body" << true << int(Qt::ArrowCursor) << QString();
    QTest::newRow("locked rotation") << "rotation" << true << int(Qt::ArrowCursor) << QString();
}

void TstElementFrameDrag::hoverCursor()
{
    QFETCH(QString, where);
    QFETCH(bool, locked);
    QFETCH(int, shape);
    QFETCH(QString, picture);
    FrameRig rig;
    auto* box = rig.addBox<EdgeRect>(QRectF(200, 120, 100, 80));
    box->setLocked(locked);
    rig.hold({box});
    const QHash<QString, QRectF> places{
        {"rotation", rig.frame->rotateHandleRect()},
        {"lock", rig.frame->lockHandleRect()},
        {"topLeft", rig.frame->topLeftHandleRect()},
        {"bottomRight", rig.frame->bottomRightHandleRect()},
        {"topRight", rig.frame->topRightHandleRect()},
        {"bottomLeft", rig.frame->bottomLeftHandleRect()},
        {"top", rig.frame->topHandleRect()},
        {"right", rig.frame->rightHandleRect()},
        {"body", QRectF(rig.bodyCentre(), QSizeF(1, 1))},
    };
    rig.frame->setCursor(Qt::WaitCursor);
    rig.hover(places.value(where).center());
    const QCursor cursor = rig.frame->cursor();
    QCOMPARE(int(cursor.shape()), shape);
    if (picture.isEmpty())
        return;
    const QPixmap expected(picture);
    QVERIFY(!expected.isNull());
    QCOMPARE(cursor.pixmap().toImage(), expected.toImage());
    QCOMPARE(cursor.hotSpot(), QPoint(expected.width() / 2, expected.height() / 2));
}

// Two fingers down at once: mouse input is dropped until the touch ends.
void TstElementFrameDrag::twoFingers()
{
    FrameRig rig;
    auto* box = rig.addBox(QRectF(200, 120, 100, 80));
    rig.hold({box});
    const QRectF start = box->sceneBoundingRect();
    const QPoint p1 = (rig.bodyCentre() - QPointF(20, 0)).toPoint();
    const QPoint p2 = (rig.bodyCentre() + QPointF(20, 0)).toPoint();

    QTest::touchEvent(rig.frame, m_touch).press(0, p1, rig.frame).press(1, p2, rig.frame);
    QTRY_VERIFY(rig.frame->isMouseIgnored());
    rig.press(rig.bodyCentre());
    rig.moveBy(QPoint(40, 25));
    rig.release();
    QCOMPARE(box->sceneBoundingRect(), start);

    QTest::touchEvent(rig.frame, m_touch).release(0, p1, rig.frame).release(1, p2, rig.frame);
    QTRY_VERIFY(!rig.frame->isMouseIgnored());
    rig.press(rig.bodyCentre());
    rig.moveBy(QPoint(40, 25));
    rig.release();
    QCOMPARE(box->sceneBoundingRect(), start.translated(40, 25));
}

// A pinch scales the items about their centre and turns them; a jump of 20 degrees or more in
// one event is ignored. One before and one after signal per pinch.
void TstElementFrameDrag::pinch()
{
    FrameRig rig;
    auto* a = rig.addBox(QRectF(200, 120, 100, 60));
    auto* b = rig.addBox(QRectF(240, 190, 40, 40));
    const QList<QGraphicsItem*> items{a, b};
    const QRectF start = unitedSceneRect(items);
    rig.hold(items);
    TransformSpies spies(rig.frame);

    rig.frame->applyPinch({}, 1.0, 0, 0, Qt::GestureStarted);
    QVERIFY(rig.frame->isGestureActive());
    rig.frame->applyPinch(QPinchGesture::ScaleFactorChanged, 1.5, 0, 0, Qt::GestureUpdated);
    QRectF r = unitedSceneRect(items);
    QVERIFY(near(r.width(), start.width() * 1.5, 0.01) && near(r.height(), start.height() * 1.5, 0.01));
    QVERIFY(nearPoint(r.center(), start.center(), 0.01));
    // The frame follows the items as the board shows them.
    QVERIFY(near(rig.frame->requestedSize().width(), r.width(), 1.5));

    // The items turn about their centre.
    FrameInternalItemGroup* group = rig.frame->internalGroup();
    const auto centre = [group] { return group->mapToScene(group->boundingRect().center()); };
    rig.frame->applyPinch(QPinchGesture::RotationAngleChanged, 1.0, 0, 10, Qt::GestureUpdated);
    QVERIFY(near(shownAngle(a), 10, 0.01));
    rig.frame->applyPinch(QPinchGesture::RotationAngleChanged, 1.0, 10, 35, Qt::GestureUpdated);
    QVERIFY(near(shownAngle(a), 10, 0.01));
    rig.frame->applyPinch(QPinchGesture::RotationAngleChanged, 1.0, 35, 30, Qt::GestureUpdated);
    QVERIFY(near(shownAngle(a), 5, 0.01));
    QVERIFY(nearPoint(centre(), start.center(), 0.01));
    // The mouse does nothing to the items while the pinch runs.
    const QTransform during = a->sceneTransform();
    rig.press(rig.bodyCentre());
    rig.moveBy(QPoint(30, 0));
    rig.release();
    QVERIFY(nearTransform(a->sceneTransform(), during));
    QCOMPARE(spies.after.count(), 0);

    rig.frame->applyPinch({}, 1.0, 30, 30, Qt::GestureFinished);
    QVERIFY(!rig.frame->isGestureActive());
    QVERIFY(!rig.frame->isDragging());
    QCOMPARE(spies.before.count(), 1);
    QCOMPARE(spies.changing.count(), 3);
    QCOMPARE(spies.after.count(), 1);
}

// A pinch that Qt cancels ends like a finished one: mouse drags work again afterwards.
void TstElementFrameDrag::cancelledPinch()
{
    FrameRig rig;
    auto* box = rig.addBox(QRectF(200, 120, 100, 80));
    rig.hold({box});
    rig.frame->applyPinch({}, 1.0, 0, 0, Qt::GestureStarted);
    rig.frame->applyPinch(QPinchGesture::ScaleFactorChanged, 1.2, 0, 0, Qt::GestureUpdated);
    rig.frame->applyPinch({}, 1.0, 0, 0, Qt::GestureCanceled);
    QVERIFY(!rig.frame->isGestureActive());
    QVERIFY(!rig.frame->isDragging());

    const QRectF start = box->sceneBoundingRect();
    rig.press(rig.bodyCentre());
    rig.moveBy(QPoint(25, 15));
    rig.release();
    QVERIFY(nearPoint(box->sceneBoundingRect().topLeft(), start.topLeft() + QPointF(25, 15), 0.01));
}

// Gesture events reach the frame as Qt delivers them; while locked they are ignored.
void TstElementFrameDrag::gesturesWhileLocked()
{
    FrameRig rig;
    auto* box = rig.addBox(QRectF(200, 120, 100, 80));
    box->setLocked(true);
    rig.hold({box});
    const QRectF start = box->sceneBoundingRect();

    QPinchGesture pinch;
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    pinch.setLastScaleFactor(2.0);
    {
        QGestureEvent event({&pinch});
        QApplication::sendEvent(rig.frame, &event);
    }
    QCOMPARE(box->sceneBoundingRect(), start);
    QVERIFY(!rig.frame->isGestureActive());

    rig.frame->unlockItems(false);
    {
        QGestureEvent event({&pinch});
        QApplication::sendEvent(rig.frame, &event);
    }
    QVERIFY(rig.frame->isGestureActive());
    QVERIFY(near(box->sceneBoundingRect().width(), start.width() * 2, 0.01));
    QVERIFY(nearPoint(box->sceneBoundingRect().center(), start.center(), 0.01));
}

void TstElementFrameDrag::pageTakesHeldElements_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("clear") << "clear";
    QTest::newRow("clear graphics") << "graphics";
    QTest::newRow("remove one") << "remove";
    QTest::newRow("erase and delete") << "delete";
}

// A page that takes held elements out makes them leave the group and the frame before it
// destroys them; what stays held is still held, and the frame goes on working.
void TstElementFrameDrag::pageTakesHeldElements()
{
    QFETCH(QString, how);
    FrameRig rig;
    auto* a = rig.addBox(QRectF(200, 120, 100, 60));
    auto* b = rig.addBox(QRectF(240, 200, 50, 40));
    auto* text = rig.addText(QPointF(320, 140));
    rig.hold({a, b, text});
    // Turn them first, so that the group's transform is not plain.
    rig.press(rig.frame->rotateHandleRect().center());
    rig.moveBy(QPoint(40, 30));
    rig.release();
    const QTransform turned = a->sceneTransform();
    QVERIFY(!nearTransform(turned, QTransform()));
    IElementGuard ga(a), gb(b), gt(text);
    FrameInternalItemGroup* group = rig.frame->internalGroup();

    QList<QGraphicsItem*> kept;
    if (how == "clear") {
        rig.f.page->clearElements();
    } else if (how == "graphics") {
        // Path elements go, the text stays held.
        rig.f.page->clearGraphicElements();
        kept << text;
    } else if (how == "remove") {
        rig.f.page->removeElement(a);
        kept << b << text;
    } else {
        // As the area eraser does: take it out and delete it at once.
        rig.f.page->removeElement(a);
        QVERIFY(!a->parentItem() && !a->scene());
        delete a;
        kept << b << text;
    }
    QCOMPARE(rig.frame->items(), kept);
    QCOMPARE(group->childItems().size(), kept.size());
    if (!ga.isNull()) {
        QVERIFY(!a->parentItem());
        QVERIFY(!a->scene());
        QVERIFY(nearTransform(a->sceneTransform(), turned));
    }
    QVERIFY(rig.frame->isVisible() == !kept.isEmpty());
    QTRY_VERIFY(ga.isNull());

    // The frame carries on with what it holds, and lets go of it cleanly.
    if (!kept.isEmpty()) {
        const QRectF before = unitedSceneRect(kept);
        rig.press(rig.bodyCentre());
        rig.moveBy(QPoint(20, 10));
        rig.release();
        QVERIFY(nearPoint(unitedSceneRect(kept).topLeft(), before.topLeft() + QPointF(20, 10), 0.01));
    }
    rig.f.board->hideFrames();
    QVERIFY(group->childItems().isEmpty());
    QTRY_COMPARE(gb.isNull(), how == "clear" || how == "graphics");
    QTRY_COMPARE(gt.isNull(), how == "clear");
}

// The notification records live on the stack for one emission and carry the running total.
void TstElementFrameDrag::notificationRecords()
{
    QWidget parent;
    NotifyingFrame frame(&parent);
    QList<int> kinds;
    QList<float> scales;
    QList<QRectF> rects;
    connect(&frame, &IElementFrame::transformStarted, this,
            [&](TransformStartedParamter* r) { kinds << r->kind; QCOMPARE(r->frame, &frame); });
    connect(&frame, &IElementFrame::transformDelta, this, [&](TransformDeltaParamter* r) {
        kinds << r->kind;
        scales << r->delta->scaleX;
        rects << r->newRect;
    });
    connect(&frame, &IElementFrame::transformCompleted, this, [&](TransformCompletedParamter* r) {
        kinds << r->kind;
        scales << r->total->scaleX;
    });
    frame.setNotifyRect(QRectF(0, 0, 100, 50));
    frame.notifyScaleStarted();
    frame.notifyScaleDelta(0, 0, 100, 0, HandleRight);
    frame.notifyScaleDelta(0, 0, 100, 0, HandleRight);
    frame.notifyScaleDelta();
    frame.notifyScaleCompleted();
    QCOMPARE(kinds, QList<int>({2, 2, 2, 2, 2}));
    QCOMPARE(scales, QList<float>({2.0f, 1.5f, 1.0f, 3.0f}));
    QCOMPARE(rects.at(1), QRectF(0, 0, 300, 50));

    kinds.clear();
    frame.notifyMoveStarted();
    frame.notifyMoveDelta();
    frame.notifyMoveCompleted();
    frame.notifyRotateStarted();
    frame.notifyRotateDelta();
    frame.notifyRotateCompleted();
    QCOMPARE(kinds, QList<int>({1, 1, 1, 3, 3, 3}));
    // A delta without a started transform is not sent.
    frame.notifyMoveDelta();
    QCOMPARE(kinds.size(), 6);
}

QTEST_MAIN(TstElementFrameDrag)
#include "tst_elementframedrag.moc"
