#include <QGesture>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "boardfixture.h"
#include "board/model/imodemanager.h"
#include "board/path/ipathrenderwidget.h"
#include "board/path/ipencilpathelement.h"
#include "board/path/ipencilpathmode.h"
#include "testelements.h"

using namespace KT_IBOARD_ENUM;

namespace {

QList<IPencilPathElement*> pencilElements(ISlide* page)
{
    QList<IPencilPathElement*> found;
    for (IElement* element : page->elements()) {
        if (auto* pencil = dynamic_cast<IPencilPathElement*>(element))
            found << pencil;
    }
    return found;
}

class TestException : public QException
{
public:
    void raise() const override { throw *this; }
    TestException* clone() const override { return new TestException(*this); }
};

// A tool that fails on every press.
class ThrowingMode : public IMode
{
public:
    ThrowingMode()
        : IMode(nullptr)
    {
    }
    void devicePress(IDeviceInput*) override
    {
        ++presses;
        throw TestException();
    }
    int presses = 0;
};

// A tool that records what the board hands it, as "press x,y" etc. in scene points.
class RecordingMode : public IMode
{
public:
    explicit RecordingMode(IBoard* board)
        : IMode(board)
        , m_board(board)
    {
    }
    void devicePress(IDeviceInput* input) override { log("press", input); }
    void deviceMove(IDeviceInput* input) override { log("move", input); }
    void deviceRelease(IDeviceInput* input) override { log("release", input); }
    QStringList entries;

private:
    void log(const char* what, IDeviceInput* input)
    {
        const QPointF p = m_board->mapToSceneTruncated(input->pos());
        entries << QString("%1 %2,%3 #%4").arg(what).arg(qRound(p.x())).arg(qRound(p.y())).arg(input->id());
    }
    IBoard* m_board;
};

// A tool that keeps a copy of every record the board hands it.
class KeepingMode : public IMode
{
public:
    explicit KeepingMode(IBoard* board)
        : IMode(board)
    {
    }
    void devicePress(IDeviceInput* input) override { records << *input; }
    void deviceMove(IDeviceInput* input) override { records << *input; }
    void deviceRelease(IDeviceInput* input) override { records << *input; }
    QList<IDeviceInput> records;
};

// Whether every coloured, opaque pixel of a cursor has the hue (within 2 degrees), and there
// are enough of them to be the pencil's body.
bool bodyHasHue(const QCursor& cursor, int hue)
{
    const QImage picture = cursor.pixmap().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() < 200 || c.hsvSaturation() < 100)
                continue;
            if (qAbs(c.hsvHue() - hue) > 2) {
                qWarning("pixel %d,%d is %s", x, y, qPrintable(c.name()));
                return false;
            }
            ++count;
        }
    }
    return count >= 20;
}

bool near(int a, int b, int tolerance = 3)
{
    return qAbs(a - b) <= tolerance;
}

} // namespace

class TstBoardInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void recordsReachTheTool();
    void recordsCarryButtonsAndModifiers();
    void strokeLeavingThePicture();
    void pressOffThePicture();
    void rightButtonIsIgnored();
    void toolExceptionIsLogged();

    void selectorDragPansThePage_data();
    void selectorDragPansThePage();
    void noPanOnText();
    void wheelZoomsBySteps_data();
    void wheelZoomsBySteps();
    void pinchZoomsInTheSelectorOnly();
    void doubleClickFitsInTheSelectorOnly();
    void dropsAreAccepted();

    void strokeBecomesElement_data();
    void strokeBecomesElement();
    void liveOverlayDuringStroke();
    void tapIsADot();
    void pressAndReleaseApartIsASegment();
    void doubleClickDrawsTwoDots();
    void lostReleaseStartsANewStroke();
    void lostReleaseSeenOnMove();
    void toolChangeKeepsTheStroke();
    void overlayFollowsThePage();
    void pencilCursor();
};

void TstBoardInput::initTestCase()
{
    lumadeskInitResources();
}

void TstBoardInput::recordsReachTheTool()
{
    BoardFixture f;
    RecordingMode tool(f.board);
    f.board->setModeSilently(ModePencil);
    f.board->setMode(&tool);
    QSignalSpy clicks(f.board, &IBoard::sgClickOnBoard);

    f.stroke({f.view({10, 20}), f.view({30, 40}), f.view({50, 60})});
    QCOMPARE(tool.entries,
             QStringList({"press 10,20 #175", "move 30,40 #175", "release 50,60 #175"}));
    QCOMPARE(clicks.size(), 1);
    // The scene never sees the mouse outside the selector.
    QCOMPARE(f.page->mouseGrabberItem(), nullptr);
}

// The record's own event copy is a plain QEvent; buttons and modifiers travel in the record,
// also in its copies and in the repeated last record of a release off the picture.
void TstBoardInput::recordsCarryButtonsAndModifiers()
{
    BoardFixture f;
    KeepingMode tool(f.board);
    f.board->setModeSilently(ModePencil);
    f.board->setMode(&tool);
    QWidget* viewport = f.board->viewport();
    auto send = [&](QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons,
                          modifiers);
        QApplication::sendEvent(viewport, &event);
    };
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    send(QEvent::MouseButtonPress, f.view({100, 100}), Qt::LeftButton, Qt::LeftButton, shiftCtrl);
    send(QEvent::MouseMove, f.view({120, 100}), Qt::NoButton, Qt::LeftButton | Qt::MiddleButton,
         Qt::AltModifier);
    send(QEvent::MouseButtonRelease, f.view({120, 400}), Qt::LeftButton, Qt::MiddleButton,
         Qt::NoModifier);

    QCOMPARE(tool.records.size(), 3);
    QCOMPARE(tool.records.at(0).modifiers(), shiftCtrl);
    QCOMPARE(tool.records.at(0).button(), Qt::LeftButton);
    QCOMPARE(tool.records.at(0).buttons(), Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(tool.records.at(1).modifiers(), Qt::KeyboardModifiers(Qt::AltModifier));
    QCOMPARE(tool.records.at(1).button(), Qt::NoButton);
    QCOMPARE(tool.records.at(1).buttons(), Qt::LeftButton | Qt::MiddleButton);
    // Released below the picture: the tool gets the last record on it again.
    QCOMPARE(tool.records.at(2).modifiers(), Qt::KeyboardModifiers(Qt::AltModifier));
    QCOMPARE(tool.records.at(2).pos(), tool.records.at(1).pos());
    // Each record's event copy is its own plain event.
    QVERIFY(tool.records.at(0).event() != tool.records.at(1).event());
    QCOMPARE(tool.records.at(0).event()->type(), QEvent::MouseButtonPress);

    IDeviceInput assigned;
    assigned = tool.records.at(0);
    QCOMPARE(assigned.modifiers(), shiftCtrl);
    QCOMPARE(assigned.buttons(), Qt::MouseButtons(Qt::LeftButton));
}

// Moves off the picture reach nobody; the release off it repeats the last point on it.
void TstBoardInput::strokeLeavingThePicture()
{
    BoardFixture f;
    RecordingMode tool(f.board);
    f.board->setModeSilently(ModePencil);
    f.board->setMode(&tool);

    f.press(f.view({100, 300}));
    f.move(f.view({100, 350}));
    f.move(f.view({100, 400})); // below the picture (it ends at 360)
    f.release(f.view({100, 420}));
    QCOMPARE(tool.entries,
             QStringList({"press 100,300 #175", "move 100,350 #175", "release 100,350 #175"}));

    // A press off the picture and a release on it: the tool sees only the release.
    tool.entries.clear();
    f.press(f.view({100, 400}));
    f.release(f.view({100, 300}));
    QCOMPARE(tool.entries, QStringList({"release 100,300 #175"}));
}

void TstBoardInput::pressOffThePicture()
{
    BoardFixture f;
    RecordingMode tool(f.board);
    f.board->setModeSilently(ModePencil);
    f.board->setMode(&tool);
    QSignalSpy clicks(f.board, &IBoard::sgClickOnBoard);
    const QPoint off(5, 5);
    QVERIFY(!f.board->backgroundRect().contains(f.board->mapToScene(off)));
    QMouseEvent press(QEvent::MouseButtonPress, off, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.ignore();
    QApplication::sendEvent(f.board->viewport(), &press);
    QVERIFY(press.isAccepted());
    f.release(off);
    QCOMPARE(clicks.size(), 1);
    QVERIFY(tool.entries.isEmpty());
    QVERIFY(pencilElements(f.page).isEmpty());

    // The text tool takes a press off the picture and does nothing more.
    f.board->setMode(ModeText);
    QMouseEvent textPress(QEvent::MouseButtonPress, off, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
    textPress.ignore();
    QApplication::sendEvent(f.board->viewport(), &textPress);
    QVERIFY(textPress.isAccepted());
    QCOMPARE(clicks.size(), 2);
}

void TstBoardInput::rightButtonIsIgnored()
{
    BoardFixture f;
    RecordingMode tool(f.board);
    f.board->setMode(&tool);
    QSignalSpy clicks(f.board, &IBoard::sgClickOnBoard);
    const QPoint at = f.view({100, 100});
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    press.accept();
    QApplication::sendEvent(f.board->viewport(), &press);
    QVERIFY(!press.isAccepted());
    f.release(at, Qt::RightButton);
    QVERIFY(tool.entries.isEmpty());
    QCOMPARE(clicks.size(), 0);
}

// A tool's exception is logged; the press goes on (here: it still arms the view drag).
void TstBoardInput::toolExceptionIsLogged()
{
    BoardFixture f;
    ThrowingMode tool;
    QCOMPARE(f.board->currentModeType(), ModeSelector);
    f.board->setMode(&tool);
    const QPoint corner = f.view({0, 0});
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Exception\\]:iboard\\.cpp;\\d+$"));
    f.press(f.view({100, 100}));
    QCOMPARE(tool.presses, 1);
    f.move(f.view({100, 100}) + QPoint(25, 10));
    f.release(f.view({100, 100}) + QPoint(25, 10));
    QCOMPARE(f.view({0, 0}), corner + QPoint(25, 10));
}

void TstBoardInput::selectorDragPansThePage_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
}

void TstBoardInput::selectorDragPansThePage()
{
    QFETCH(int, button);
    QFETCH(int, clicks);
    BoardFixture f;
    QSignalSpy clickSpy(f.board, &IBoard::sgClickOnBoard);
    const auto b = Qt::MouseButton(button);
    const QPoint corner = f.view({0, 0});
    const QPoint start = f.view({200, 200});
    f.press(start, b);
    f.move(start + QPoint(10, 5), b);
    f.move(start + QPoint(40, -30), b);
    f.release(start + QPoint(40, -30), b);
    QCOMPARE(f.view({0, 0}), corner + QPoint(40, -30));
    QCOMPARE(clickSpy.size(), clicks);

    // After the release, moves no longer pan.
    f.move(start, Qt::NoButton);
    QCOMPARE(f.view({0, 0}), corner + QPoint(40, -30));
}

void TstBoardInput::noPanOnText()
{
    BoardFixture f;
    auto* text = new TestText;
    text->setPlainText("Hello board");
    text->setPos(100, 100);
    f.page->addElement(text);
    const QPoint corner = f.view({0, 0});
    const QPoint on = f.view(text->mapToScene(text->boundingRect().center()));
    f.press(on);
    f.move(on + QPoint(30, 30));
    f.release(on + QPoint(30, 30));
    QCOMPARE(f.view({0, 0}), corner);

    // Nor while the page's text frame shows.
    auto* frame = new TestSceneFrame;
    f.page->setTextFrame(frame);
    frame->setFrameVisible(true);
    const QPoint empty = f.view({400, 250});
    f.press(empty);
    f.move(empty + QPoint(30, 30));
    f.release(empty + QPoint(30, 30));
    QCOMPARE(f.view({0, 0}), corner);

    frame->setFrameVisible(false);
    f.press(empty);
    f.move(empty + QPoint(30, 30));
    f.release(empty + QPoint(30, 30));
    QCOMPARE(f.view({0, 0}), corner + QPoint(30, 30));
}

void TstBoardInput::wheelZoomsBySteps_data()
{
    QTest::addColumn<QList<QPoint>>("deltas");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("steps");
    QTest::newRow("notch up") << QList<QPoint>{{0, 120}} << 1.1 << 1;
    QTest::newRow("notch down") << QList<QPoint>{{0, -120}} << 0.9 << 1;
    QTest::newRow("fine steps make one notch") << QList<QPoint>{{0, 40}, {0, 40}, {0, 40}} << 1.1 << 1;
    QTest::newRow("fine steps short of a notch") << QList<QPoint>{{0, 40}, {0, 40}} << 1.0 << 0;
    QTest::newRow("two notches at once") << QList<QPoint>{{0, 240}} << 1.21 << 2;
    QTest::newRow("sideways is ignored") << QList<QPoint>{{120, 0}, {-120, 0}} << 1.0 << 0;
    QTest::newRow("diagonal counts its vertical part") << QList<QPoint>{{120, 120}} << 1.1 << 1;
    QTest::newRow("turning back starts afresh") << QList<QPoint>{{0, 100}, {0, -120}} << 0.9 << 1;
}

void TstBoardInput::wheelZoomsBySteps()
{
    QFETCH(QList<QPoint>, deltas);
    QFETCH(qreal, scale);
    QFETCH(int, steps);
    BoardFixture f;
    f.board->setMode(ModePencil);
    for (const QPoint& delta : deltas)
        f.wheel(delta);
    QVERIFY2(qFuzzyCompare(f.board->currentScale(), scale),
             qPrintable(QString::number(f.board->currentScale())));
    // One toast per step.
    QCOMPARE(f.board->toasts.size(), steps);
}

void TstBoardInput::pinchZoomsInTheSelectorOnly()
{
    BoardFixture f;
    QPinchGesture pinch;
    pinch.setLastScaleFactor(2.0);
    {
        QGestureEvent event(QList<QGesture*>() << &pinch);
        QVERIFY(QApplication::sendEvent(f.board, &event));
    }
    QCOMPARE(f.board->currentScale(), 2.0);

    f.board->setMode(ModePencil);
    QGestureEvent event(QList<QGesture*>() << &pinch);
    QApplication::sendEvent(f.board, &event);
    QCOMPARE(f.board->currentScale(), 2.0);
}

void TstBoardInput::doubleClickFitsInTheSelectorOnly()
{
    BoardFixture f;
    QSignalSpy fit(f.board, &IBoard::sgIsFullScreen);
    const QPoint at = f.view({300, 200});
    f.press(at);
    f.release(at);
    f.doubleClick(at);
    f.release(at);
    QCOMPARE(fit.size(), 1);
    QCOMPARE(fit.at(0).at(0).toBool(), true);
    QVERIFY(f.board->isFullScreenFit());

    // Off the picture nothing toggles.
    const QPoint off = QPoint(5, 5);
    QVERIFY(!f.board->backgroundRect().contains(f.board->mapToScene(off)));
    f.doubleClick(off);
    f.release(off);
    QCOMPARE(fit.size(), 1);

    f.board->setMode(ModePencil);
    const QPoint again = f.view({300, 200});
    f.press(again);
    f.release(again);
    f.doubleClick(again);
    f.release(again);
    QCOMPARE(fit.size(), 1);
}

void TstBoardInput::dropsAreAccepted()
{
    BoardFixture f;
    QSignalSpy drops(f.board, &IBoard::sgDropEvent);
    QMimeData mime;
    mime.setText("picture.png");
    const QPoint at = f.view({100, 100});
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.board->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.board->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drops.size(), 1);
}

void TstBoardInput::strokeBecomesElement_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("opacity");
    QTest::newRow("default red") << QColor(Qt::red) << 5 << 255;
    QTest::newRow("thick half-transparent blue") << QColor(0, 108, 185) << 12 << 128;
    QTest::newRow("thin faint green") << QColor(0, 176, 78) << 3 << 60;
}

// A stroke becomes one pencil element with the board's pen; the annotation layer holds exactly
// the stroke, in its colour and alpha, and nothing of the picture.
void TstBoardInput::strokeBecomesElement()
{
    QFETCH(QColor, color);
    QFETCH(int, thickness);
    QFETCH(int, opacity);
    BoardFixture f;
    IBoardState* state = f.board->boardState();
    state->setInkColor(color);
    state->setInkThickness(thickness);
    state->setInkOpacity(opacity);
    f.board->setMode(ModePencil);
    QSignalSpy added(f.page, &ISlide::sgElementsAddedEvent);

    f.stroke({f.view({100, 100}), f.view({150, 100}), f.view({200, 100}), f.view({200, 200})});

    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 1);
    QCOMPARE(added.size(), 1);
    IPencilPathElement* element = strokes.first();
    QCOMPARE(element->type(), 65551);
    QCOMPARE(element->z(), -9000000.0 + 0.01);
    QCOMPARE(element->zValue(), -9000000.0 + 0.01);
    QCOMPARE(element->penWidth(), thickness);
    QCOMPARE(element->penColor(), color);
    QCOMPARE(element->alpha(), opacity);
    QCOMPARE(element->drawPoints(),
             QVector<QPointF>({{100, 100}, {150, 100}, {200, 100}, {200, 200}}));
    QVERIFY(!element->isDot());
    QCOMPARE(element->name().size(), 36);

    // The area is the stroke widened by 5, not its bounding box.
    const QRegion area = element->areaRegion();
    QVERIFY(area.contains(QPoint(150, 100)));
    QVERIFY(area.contains(QPoint(150, 100 + thickness / 2 + 4)));
    QVERIFY(!area.contains(QPoint(150, 150)));

    // Rendered at camera resolution (twice the picture area).
    const QImage layer = f.board->renderBoardImage(2, 2);
    QCOMPARE(layer.size(), BoardFixture::cameraSize());
    for (const QPoint& on : {QPoint(300, 200), QPoint(400, 300), QPoint(400, 380)}) {
        const QColor c = layer.pixelColor(on);
        // Faint colours lose a little precision on their way through premultiplied alpha.
        QVERIFY2(near(c.red(), color.red()) && near(c.green(), color.green())
                     && near(c.blue(), color.blue()),
                 qPrintable(QString("%1 at %2,%3").arg(c.name()).arg(on.x()).arg(on.y())));
        QVERIFY2(near(c.alpha(), opacity), qPrintable(QString::number(c.alpha())));
    }
    for (const QPoint& off : {QPoint(300, 300), QPoint(10, 10), QPoint(1270, 710), QPoint(200, 400)})
        QCOMPARE(layer.pixelColor(off).alpha(), 0);
}

void TstBoardInput::liveOverlayDuringStroke()
{
    BoardFixture f;
    IBoardState* state = f.board->boardState();
    state->setInkColor(QColor(0, 0, 255));
    state->setInkOpacity(128);
    f.board->setMode(ModePencil);
    IPencilPathMode* pencil = f.board->modeManager()->pencilPathMode();

    f.press(f.view({100, 100}));
    f.move(f.view({160, 100}));
    IPathRenderWidget* overlay = pencil->overlay();
    QCOMPARE(overlay->scene(), static_cast<QGraphicsScene*>(f.page));
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->zValue(), 0.0);
    QVERIFY(qAbs(overlay->opacity() - 128 / 255.0) < 1e-9);
    // The raster holds the full colour; the opacity is the overlay's.
    QCOMPARE(overlay->raster().pixelColor(130, 100), QColor(0, 0, 255));
    QCOMPARE(overlay->raster().pixelColor(130, 130).alpha(), 0);
    QVERIFY(pencilElements(f.page).isEmpty());
    QVERIFY(state->isBusy());

    f.release(f.view({160, 100}));
    QVERIFY(!overlay->isVisible());
    QCOMPARE(overlay->raster().pixelColor(130, 100).alpha(), 0);
    QCOMPARE(pencilElements(f.page).size(), 1);
    QVERIFY(!state->isBusy());
    // Only elements reach the annotation layer: the hidden overlay leaves no trace beside them.
    QCOMPARE(pencilElements(f.page).first()->areaRegion(), overlay->dirtyRegion());
}

void TstBoardInput::tapIsADot()
{
    BoardFixture f;
    f.board->boardState()->setInkThickness(10);
    f.board->setMode(ModePencil);
    QTest::ignoreMessage(QtDebugMsg, "one point");
    f.press(f.view({300, 200}));
    f.release(f.view({300, 200}));
    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 1);
    QVERIFY(strokes.first()->isDot());
    QCOMPARE(strokes.first()->drawPoints(), QVector<QPointF>({{300, 200}, {300, 200}}));

    const QImage layer = f.board->renderBoardImage(1, 1);
    QCOMPARE(layer.pixelColor(300, 200), QColor(Qt::red));
    QCOMPARE(layer.pixelColor(303, 200), QColor(Qt::red));
    QCOMPARE(layer.pixelColor(300, 209).alpha(), 0);
}

void TstBoardInput::pressAndReleaseApartIsASegment()
{
    BoardFixture f;
    f.board->setMode(ModePencil);
    f.press(f.view({100, 200}));
    f.release(f.view({200, 200}));
    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 1);
    QVERIFY(!strokes.first()->isDot());
    const QImage layer = f.board->renderBoardImage(1, 1);
    for (int x : {110, 150, 190})
        QCOMPARE(layer.pixelColor(x, 200), QColor(Qt::red));
}

// A quick second tap arrives as a double click: it draws a second dot.
void TstBoardInput::doubleClickDrawsTwoDots()
{
    BoardFixture f;
    f.board->setMode(ModePencil);
    QTest::ignoreMessage(QtDebugMsg, "one point");
    QTest::ignoreMessage(QtDebugMsg, "one point");
    f.press(f.view({100, 100}));
    f.release(f.view({100, 100}));
    f.doubleClick(f.view({104, 100}));
    f.release(f.view({104, 100}));
    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 2);
    QCOMPARE(strokes.at(1)->drawPoints().first(), QPointF(104, 100));
    QVERIFY(!f.board->isFullScreenFit());
}

// The release of a stroke was lost: the next press keeps the first stroke as drawn and begins a
// stroke of its own instead of joining the two.
void TstBoardInput::lostReleaseStartsANewStroke()
{
    BoardFixture f;
    f.board->setMode(ModePencil);
    f.press(f.view({100, 100}));
    f.move(f.view({150, 100}));
    // no release
    f.press(f.view({100, 250}));
    f.move(f.view({150, 250}));
    f.release(f.view({150, 250}));
    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 2);
    QCOMPARE(strokes.at(0)->drawPoints(), QVector<QPointF>({{100, 100}, {150, 100}}));
    QCOMPARE(strokes.at(1)->drawPoints(), QVector<QPointF>({{100, 250}, {150, 250}, {150, 250}}));
    // Nothing joins (150, 100) to (100, 250).
    const QImage layer = f.board->renderBoardImage(1, 1);
    QCOMPARE(layer.pixelColor(125, 175).alpha(), 0);
}

// A move without the button down tells the board that the release went elsewhere.
void TstBoardInput::lostReleaseSeenOnMove()
{
    BoardFixture f;
    f.board->setMode(ModePencil);
    f.press(f.view({100, 100}));
    f.move(f.view({150, 100}));
    f.move(f.view({300, 300}), Qt::NoButton);
    f.move(f.view({350, 300}), Qt::NoButton);
    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 1);
    QCOMPARE(strokes.first()->drawPoints(), QVector<QPointF>({{100, 100}, {150, 100}, {150, 100}}));
}

void TstBoardInput::toolChangeKeepsTheStroke()
{
    BoardFixture f;
    f.board->setMode(ModePencil);
    f.press(f.view({100, 100}));
    f.move(f.view({150, 100}));
    f.board->setMode(ModeSelector);
    const QList<IPencilPathElement*> strokes = pencilElements(f.page);
    QCOMPARE(strokes.size(), 1);
    QCOMPARE(strokes.first()->drawPoints(), QVector<QPointF>({{100, 100}, {150, 100}}));
    QVERIFY(!f.board->modeManager()->pencilPathMode()->overlay()->isVisible());
    QVERIFY(!f.board->boardState()->isBusy());
}

// The overlay follows the board to another page, and a page destroyed with the overlay on it
// does not leave the pencil with a dangling overlay.
void TstBoardInput::overlayFollowsThePage()
{
    BoardFixture f;
    f.board->setMode(ModePencil);
    f.stroke({f.view({100, 100}), f.view({120, 100})});
    IPencilPathMode* pencil = f.board->modeManager()->pencilPathMode();
    QCOMPARE(pencil->overlay()->scene(), static_cast<QGraphicsScene*>(f.page));

    auto* second = new ISlide;
    f.board->appendSlide(second, true);
    f.board->setBackgroundItem(nullptr);
    auto* picture = new IPixmapItem(QSizeF(BoardFixture::pictureArea()));
    f.board->setBackgroundItem(picture);
    f.board->setBackgroundImage(BoardFixture::frame(BoardFixture::cameraSize()));
    f.press(f.view({100, 100}));
    QCOMPARE(pencil->overlay()->scene(), static_cast<QGraphicsScene*>(second));
    f.move(f.view({120, 100}));
    f.release(f.view({120, 100}));
    QCOMPARE(pencilElements(second).size(), 1);

    delete second;
    QCOMPARE(f.board->slides().size(), 1);
    QCOMPARE(f.board->currentSlide(), nullptr);
    QCOMPARE(f.board->backgroundItem(), nullptr);
    f.board->setCurrentSlide(0);
    QVERIFY(pencil->overlay() != nullptr);
    QCOMPARE(pencil->overlay()->scene(), nullptr);
    // The old picture went away with its page; the first page's picture is still there.
    f.board->setBackgroundItem(f.picture);
    f.stroke({f.view({100, 150}), f.view({120, 150})});
    QCOMPARE(pencilElements(f.page).size(), 2);
}

void TstBoardInput::pencilCursor()
{
    BoardFixture f;
    f.board->boardState()->setInkColor(QColor(0, 0, 255));
    f.board->setMode(ModePencil);
    const QCursor cursor = f.board->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(4, 16));
    QCOMPARE(cursor.pixmap().size(), QSize(20, 20));
    // The body of the pencil turns to the pen colour; nothing red is left.
    QVERIFY(bodyHasHue(cursor, 240));

    // Choosing the pencil again picks up a new colour.
    f.board->boardState()->setInkColor(QColor(0, 176, 78));
    f.board->setMode(ModePencil);
    QVERIFY(bodyHasHue(f.board->cursor(), QColor(0, 176, 78).hsvHue()));
    QVERIFY(!bodyHasHue(f.board->cursor(), 240));
}

QTEST_MAIN(TstBoardInput)
#include "tst_boardinput.moc"
