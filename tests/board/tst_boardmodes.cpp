/*
 * Qt Test suite that pins down how the board's tools, its drawing state and its input records
 * behave. The tests build their own boards, states and modes on the stack, so their order does not
 * matter; what they share is one picture file made in initTestCase and the global g_scale, which
 * one test changes and puts back. Input is fed in as synthetic IDeviceInput records, and a mode's
 * reaction is read from a NotificationLog, from activation counters or from signal spies. Because
 * a press is forgotten on deactivate, a press left on a mode serves as the probe for whether a
 * switch deactivated it.
 */
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "iapplication.h"
#include "board/iboard.h"
#include "service/iboardservice.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/model/ifiguremode.h"
#include "board/path/ifigurepathmode.h"
#include "board/model/imode.h"
#include "board/model/imodemanager.h"
#include "board/model/iobjecterasemode.h"
#include "board/path/ipatherasemode.h"
#include "board/model/ipencilmode.h"
#include "board/path/ipencilpathmode.h"
#include "board/model/ipointerasemode.h"
#include "board/model/iselectormode.h"
#include "board/path/iselectorpathmode.h"
#include "board/islide.h"
#include "board/model/itextmode.h"
#include "board/model/itextpathmode.h"

using namespace KT_IBOARD_ENUM;

namespace {

// Default device id of the helpers. The expected log strings spell the number out, as in "press
// 175", so a change here has to be made there too.
const int kDevice = 175;

// An input record for a mouse event of the given type at pos.
IDeviceInput mouseInput(QEvent::Type type, const QPointF& pos = QPointF(10, 10), int id = kDevice)
{
    // The event is a local that dies on return, so the returned record is usable only because it
    // keeps an event of its own, which inputRecordOwnsItsEvent checks.
    QMouseEvent event(type, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt creates events as accepted. Clearing the flag lets inputReachesEnabledModeOnly tell a
    // delivered press from a dropped one.
    event.ignore();
    return IDeviceInput(pos, &event, id);
}

// Records a mode's notifications as "press 175", "move 175", "release 175".
struct NotificationLog
{
    QStringList entries;
    // The lambdas capture this log by address and are tied to the handle's lifetime, not the
    // log's. The log must therefore stay in place, uncopied, and no notification may be sent after
    // it is gone.
    explicit NotificationLog(IModeBase* mode)
    {
        IModeEventHandle* handle = mode->eventHandle();
        QObject::connect(handle, &IModeEventHandle::devicePress, [this, mode](IDeviceArgs* a) {
            // A failing QCOMPARE returns from the lambda only: the test is marked as failed and
            // carries on, with this entry missing from the log.
            QCOMPARE(static_cast<IModeBase*>(a->mode()), mode);
            entries << QString("press %1").arg(a->input()->id());
        });
        QObject::connect(handle, &IModeEventHandle::deviceMove, [this](IDeviceArgs* a) {
            entries << QString("move %1").arg(a->input()->id());
        });
        QObject::connect(handle, &IModeEventHandle::deviceRelease, [this](IDeviceArgs* a) {
            entries << QString("release %1").arg(a->input()->id());
        });
    }
};

// A mode that counts its activations.
class CountingMode : public IMode
{
public:
    CountingMode()
        : IMode(nullptr)
    {
    }
    void activate() override
    {
        ++activations;
        IMode::activate();
    }
    void deactivate() override
    {
        ++deactivations;
        IMode::deactivate();
    }
    int activations = 0;
    int deactivations = 0;
};

// Presses the device on whatever mode is current, so a later deactivate shows as a cleared list.
void pressOnCurrent(IBoard& board)
{
    // The record lives only for this call; what remains afterwards is the mode's note that kDevice
    // is down.
    IDeviceInput press = mouseInput(QEvent::MouseButtonPress);
    board.modeManager()->devicePress(&press);
}

// True while the current mode still has kDevice down, meaning no deactivate has come since
// pressOnCurrent. The static cast is unchecked, so the current mode has to be an IMode.
bool currentHoldsPress(IBoard& board)
{
    return static_cast<IMode*>(board.currentMode())->isDevicePressed(kDevice);
}

// Opens up the board pointer of the service base class, so a test can run the setters first
// without a board and then with one.
class TestBoardService : public IBoardService
{
public:
    void setBoard(IBoard* board) { m_board = board; }
};

} // namespace

class TstBoardModes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void inputRecordOwnsItsEvent();
    void pressedDeviceBookkeeping();
    void deactivateForgetsPresses();
    void cursorFromFile();

    void newStateValues();
    void boardStartNotifications();
    void stateNotifications();
    void pointEraserSizeFuzzy();
    void inkThicknessProperty();
    void inkTexture();

    void toolOrderAndStart();
    void switchTable_data();
    void switchTable();
    void reselectingTools();
    void unknownTypeCyclesCurrentTool();
    void noneModeIsNeverCycled();
    void figureToolRetold();
    void objectSwitch();
    void inputReachesEnabledModeOnly();

    void boardToolSide();
    void viewCursor();
    void serviceSetsBoardState();

private:
    // The directory and its contents are removed when the test object is destroyed. Names in it
    // that were not created double as paths of missing files.
    QTemporaryDir m_dir;
    QString m_cursorFile;
};

// Qt Test runs this once before the other test functions and skips them if it fails, so they may
// rely on m_cursorFile being a readable 32 by 32 picture.
void TstBoardModes::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cursorFile = m_dir.filePath("cursor.png");
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_cursorFile));
}

void TstBoardModes::inputRecordOwnsItsEvent()
{
    // Allocated on the heap so that the original can be deleted while its copies are still in use.
    auto* first = new IDeviceInput(mouseInput(QEvent::MouseMove, QPointF(3, 4), 9));
    QCOMPARE(first->pos(), QPointF(3, 4));
    QCOMPARE(first->id(), 9);
    QVERIFY(!first->isNotMouseEvent());
    QCOMPARE(first->event()->type(), QEvent::MouseMove);
    QVERIFY(!first->event()->isAccepted());

    IDeviceInput copy(*first);
    IDeviceInput assigned;
    QCOMPARE(assigned.event(), nullptr);
    assigned = *first;
    QVERIFY(copy.event() != first->event());
    delete first;
    // The copies keep events of their own.
    QCOMPARE(copy.event()->type(), QEvent::MouseMove);
    QCOMPARE(assigned.event()->type(), QEvent::MouseMove);
    QCOMPARE(assigned.id(), 9);
    // Self-assignment must not release the held event before copying from it; the type is read
    // afterwards to show the event survived.
    assigned = assigned;
    QCOMPARE(assigned.event()->type(), QEvent::MouseMove);

    QEvent other(QEvent::TouchBegin);
    IDeviceInput touch(QPointF(), &other, kDevice);
    QVERIFY(touch.isNotMouseEvent());

    QMouseEvent withCtrl(QEvent::MouseButtonPress, QPointF(), Qt::LeftButton, Qt::LeftButton,
                         Qt::ControlModifier);
    QCOMPARE(IDeviceInput(QPointF(), &withCtrl, kDevice).modifiers(), Qt::ControlModifier);
}

void TstBoardModes::pressedDeviceBookkeeping()
{
    INoneMode mode;
    NotificationLog log(&mode);
    IDeviceInput press = mouseInput(QEvent::MouseButtonPress);
    IDeviceInput move = mouseInput(QEvent::MouseMove);
    IDeviceInput release = mouseInput(QEvent::MouseButtonRelease);
    IDeviceInput otherRelease = mouseInput(QEvent::MouseButtonRelease, QPointF(), 3);

    // Moves and releases of a device that is not down are dropped.
    mode.deviceMove(&move);
    mode.deviceRelease(&release);
    QVERIFY(log.entries.isEmpty());

    // Of these six calls three are logged. The second press is dropped because 175 is already
    // down, the release of device 3 is dropped because 3 is not, and the last move comes after 175
    // was released.
    mode.devicePress(&press);
    mode.devicePress(&press);
    mode.deviceMove(&move);
    mode.deviceRelease(&otherRelease);
    mode.deviceRelease(&release);
    mode.deviceMove(&move);
    QCOMPARE(log.entries, QStringList({"press 175", "move 175", "release 175"}));
    QVERIFY(!mode.isDevicePressed(kDevice));

    // A new handle carries on; the old one is gone with its connections.
    mode.recreateEventHandle(false);
    // The press is still tracked by the mode, but the log was connected to the old handle and so
    // stays at three entries.
    mode.devicePress(&press);
    QCOMPARE(log.entries.size(), 3);
    QVERIFY(mode.isDevicePressed(kDevice));
}

void TstBoardModes::deactivateForgetsPresses()
{
    INoneMode mode;
    NotificationLog log(&mode);
    IDeviceInput press = mouseInput(QEvent::MouseButtonPress);
    IDeviceInput release = mouseInput(QEvent::MouseButtonRelease);
    mode.devicePress(&press);
    // Activating keeps the press and only the deactivate clears it. The release that follows then
    // belongs to a device that is not down, so it is not announced.
    mode.activate();
    QVERIFY(mode.isDevicePressed(kDevice));
    mode.deactivate();
    mode.deviceRelease(&release);
    QCOMPARE(log.entries, QStringList({"press 175"}));
}

void TstBoardModes::cursorFromFile()
{
    INoneMode mode;
    QCOMPARE(mode.cursor().shape(), Qt::ArrowCursor);
    // The 32 by 32 picture is stretched to exactly 20 by 40 without keeping its proportions, and
    // the hot spot lies in the middle, at (10, 20).
    mode.setCursorFromFile(m_cursorFile, 20, 40);
    QCOMPARE(mode.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(mode.cursor().pixmap().size(), QSize(20, 40));
    QCOMPARE(mode.cursor().hotSpot(), QPoint(10, 20));

    // A file that cannot be loaded puts the arrow back instead of keeping the bitmap cursor. The
    // board's setViewCursor differs here: it keeps the cursor it had.
    mode.setCursorFromFile(m_dir.filePath("missing.png"), 20, 40);
    QCOMPARE(mode.cursor().shape(), Qt::ArrowCursor);

    mode.setCursor(QCursor(Qt::CrossCursor));
    QCOMPARE(mode.cursor().shape(), Qt::CrossCursor);
}

void TstBoardModes::newStateValues()
{
    // A bare state has its own defaults, which differ from those on a board: black ink of
    // thickness 10 here, red ink of thickness 5 below. The board's values come from the start
    // state it applies.
    IBoardState state;
    QCOMPARE(state.inkColor(), QColor(Qt::black));
    QCOMPARE(state.inkThickness(), 10.0);
    QCOMPARE(state.inkOpacity(), 255);
    QCOMPARE(state.pointEraserSize(), QSizeF(-1, -1));
    QVERIFY(!state.figureForeground().isValid());
    QVERIFY(!state.figureBackground().isValid());
    QVERIFY(!state.isBusy());
    QCOMPARE(state.currentTextItem(), nullptr);

    IBoard board;
    IBoardState* s = board.boardState();
    QCOMPARE(s->inkColor(), QColor(Qt::red));
    QCOMPARE(s->inkThickness(), 5.0);
    QCOMPARE(s->inkOpacity(), 255);
    QCOMPARE(s->pointEraserSize(), QSizeF(100, 100));
    QCOMPARE(s->figureForeground(), QColor(Qt::black));
    QCOMPARE(s->figureBackground(), QColor(Qt::blue));
    QCOMPARE(s->figureThickness(), 5);
}

void TstBoardModes::boardStartNotifications()
{
    IBoardState state;
    QSignalSpy spy(&state, &IBoardState::notifyStateChanged);
    // The spy is attached before the start values go in, and the loop below compares by index, so
    // both the set of notifications and their order are fixed.
    IBoard::applyStartState(&state);
    const QList<QPair<int, QVariant>> expected = {
        {IBoardState::InkThickness, 5.0},
        {IBoardState::InkColor, QColor(Qt::red)},
        {IBoardState::PointEraserSize, QSizeF(100, 100)},
        {IBoardState::FigureForeground, QColor(Qt::black)},
        {IBoardState::FigureThickness, 5},
        {IBoardState::FigureBackground, QColor(Qt::blue)},
    };
    QCOMPARE(spy.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(spy.at(i).at(0).toInt(), expected[i].first);
        QCOMPARE(spy.at(i).at(1), expected[i].second);
    }
    // QVariant can compare an int equal to a double of the same value, so the loop would not
    // notice a thickness sent as int 5. The type is checked separately.
    QCOMPARE(spy.at(0).at(1).userType(), int(QMetaType::Double));
}

void TstBoardModes::stateNotifications()
{
    IBoardState state;
    QSignalSpy spy(&state, &IBoardState::notifyStateChanged);

    // The figure setters announce every call; the ink setters only changes.
    state.setFigureThickness(5);
    state.setFigureThickness(5);
    state.setFigureForeground(Qt::green);
    state.setFigureForeground(Qt::green);
    QCOMPARE(spy.size(), 4);
    spy.clear();

    // Traced from the defaults: thickness 10 to 5 is announced and its repeat is not; opacity 255
    // is already set, 128 is announced once; black is already set, blue is announced once, since
    // QColor(0, 0, 255) equals Qt::blue. That makes three, with opacity at index 1 and colour at
    // index 2.
    state.setInkThickness(5);
    state.setInkThickness(5);
    state.setInkOpacity(255);
    state.setInkOpacity(128);
    state.setInkOpacity(128);
    state.setInkColor(Qt::black);
    state.setInkColor(QColor(0, 0, 255));
    state.setInkColor(Qt::blue);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(1).at(1).toInt(), 128);
    QCOMPARE(spy.at(2).at(1).value<QColor>(), QColor(Qt::blue));

    // Working state is not announced.
    spy.clear();
    state.setBusy(true);
    state.setLastInput(mouseInput(QEvent::MouseMove, QPointF(1, 2)));
    QVERIFY(spy.isEmpty());
    QVERIFY(state.isBusy());
    QCOMPARE(state.lastInput().pos(), QPointF(1, 2));

    // The text item is watched: a destroyed item is no longer named.
    auto* text = new QGraphicsTextItem;
    state.setCurrentTextItem(text);
    QCOMPARE(state.currentTextItem(), text);
    delete text;
    QCOMPARE(state.currentTextItem(), nullptr);
}

void TstBoardModes::pointEraserSizeFuzzy()
{
    IBoardState state;
    state.setPointEraserSize(QSizeF(100, 100));
    QSignalSpy spy(&state, &IBoardState::notifyStateChanged);
    state.setPointEraserSize(QSizeF(100, 100));
    // The limits match qFuzzyCompare, which tolerates a relative difference of about 1e-12. Near
    // 100 that is about 1e-10, so 1e-11 counts as the same size and 1e-9 as a new one.
    state.setPointEraserSize(QSizeF(100, 100 + 1e-11));
    QVERIFY(spy.isEmpty());
    state.setPointEraserSize(QSizeF(100, 100 + 1e-9));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(1).toSizeF(), QSizeF(100, 100 + 1e-9));
}

void TstBoardModes::inkThicknessProperty()
{
    IBoardState state;
    // Writing through the property drops the fraction: 7.9 is stored, and read back, as 7.
    QVERIFY(state.setProperty("inkThickness", 7.9));
    QCOMPARE(state.inkThickness(), 7.0);
    QCOMPARE(state.property("inkThickness").toDouble(), 7.0);
    QVERIFY(state.setProperty("pointEraserSize", QSizeF(30, 30)));
    QCOMPARE(state.pointEraserSize(), QSizeF(30, 30));
    QVERIFY(state.setProperty("inkColor", QColor(Qt::green)));
    QCOMPARE(state.inkColor(), QColor(Qt::green));
}

void TstBoardModes::inkTexture()
{
    IBoardState state;
    QSignalSpy spy(&state, &IBoardState::notifyStateChanged);
    state.setInkTexture(m_cursorFile, "chalk");
    QCOMPARE(state.inkTexture().size(), QSize(32, 32));
    QCOMPARE(state.inkTextureName(), QString("chalk"));
    // The path alone decides whether the texture is new. With the same path the call is ignored as
    // a whole, so the name stays "chalk" and nothing is announced.
    state.setInkTexture(m_cursorFile, "other");
    QCOMPARE(state.inkTextureName(), QString("chalk"));

    const QString missing = m_dir.filePath("none.png");
    // A new path that cannot be loaded is still taken over: the picture becomes null, the path is
    // stored and announced. With the first texture that gives two notifications.
    state.setInkTexture(missing, "gone");
    QVERIFY(state.inkTexture().isNull());
    QCOMPARE(state.inkTexturePath(), missing);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(1).toString(), missing);
}

void TstBoardModes::toolOrderAndStart()
{
    IBoard board;
    IModeManager* manager = board.modeManager();
    const QList<IModeBase*> modes = manager->modes();
    // The positions matter beyond this test: the modeIndex column of switchTable_data refers to
    // the same list, so a tool added or moved means updating both.
    QCOMPARE(modes.size(), 12);
    QVERIFY(dynamic_cast<INoneMode*>(modes[0]));
    QVERIFY(dynamic_cast<ITextMode*>(modes[1]));
    QVERIFY(dynamic_cast<IPencilMode*>(modes[2]));
    QVERIFY(dynamic_cast<IFigureMode*>(modes[3]));
    QVERIFY(dynamic_cast<ISelectorMode*>(modes[4]));
    QVERIFY(dynamic_cast<IPointEraseMode*>(modes[5]));
    QVERIFY(dynamic_cast<IObjectEraseMode*>(modes[6]));
    QVERIFY(dynamic_cast<ITextPathMode*>(modes[7]));
    QVERIFY(dynamic_cast<IPathEraseMode*>(modes[8]));
    QVERIFY(dynamic_cast<IPencilPathMode*>(modes[9]));
    QVERIFY(dynamic_cast<IFigurePathMode*>(modes[10]));
    QVERIFY(dynamic_cast<ISelectorPathMode*>(modes[11]));

    // Every tool works on the board, but the none mode has no view.
    QCOMPARE(modes[0]->view(), nullptr);
    for (int i = 1; i < modes.size(); ++i) {
        QCOMPARE(modes[i]->view(), static_cast<QGraphicsView*>(&board));
        QCOMPARE(modes[i]->boardState(), board.boardState());
    }
    QCOMPARE(board.currentModeType(), ModeSelector);
    // A new board starts on the selector at index 11, not the one at index 4, although the type
    // reads ModeSelector.
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(manager->selectorPathMode()));
    QCOMPARE(manager->figureMode()->figureType(), 16);
}

void TstBoardModes::switchTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("modeIndex"); // in IModeManager::modes(); -1 keeps the selector
    QTest::addColumn<int>("figure");    // told to the figure tool, 0 for none

    QTest::newRow("none") << int(ModeNone) << 0 << 0;
    // Choosing the type that is already current still counts as a switch: switchTable expects both
    // signals for this row too.
    QTest::newRow("selector (already current)") << int(ModeSelector) << 11 << 0;
    QTest::newRow("text") << int(ModeText) << 1 << 0;
    QTest::newRow("eraser") << int(ModeEraser) << 8 << 0;
    QTest::newRow("object eraser") << int(ModeObjectEraser) << 6 << 0;
    QTest::newRow("pencil") << int(ModePencil) << 9 << 0;
    // Five shapes, line, circle, ellipse, rectangle and isosceles triangle, go to the figure tool
    // at index 10. The remaining shapes below go to the one at index 3.
    QTest::newRow("line") << int(ModeLine) << 10 << 1;
    QTest::newRow("circle") << int(ModeCircle) << 10 << 13;
    QTest::newRow("ellipse") << int(ModeEllipse) << 10 << 14;
    QTest::newRow("rectangle") << int(ModeRectangle) << 10 << 15;
    QTest::newRow("isosceles triangle") << int(ModeIsoscelesTriangle) << 10 << 18;
    QTest::newRow("dot line") << int(ModeDotLine) << 3 << 3;
    QTest::newRow("end arrow") << int(ModeEndArrowLine) << 3 << 5;
    QTest::newRow("start arrow") << int(ModeStartArrowLine) << 3 << 9;
    QTest::newRow("double arrow") << int(ModeDoubleArrowLine) << 3 << 7;
    QTest::newRow("parallelogram") << int(ModeParallelogram) << 3 << 17;
    QTest::newRow("triangle") << int(ModeTriangle) << 3 << 19;
    QTest::newRow("pentagon") << int(ModePentagon) << 3 << 20;
    QTest::newRow("hexagon") << int(ModeHexagon) << 3 << 21;
    QTest::newRow("octagon") << int(ModeOctagon) << 3 << 22;
    QTest::newRow("star") << int(ModeStar) << 3 << 23;
    QTest::newRow("wave line") << int(ModeWaveLine) << 3 << 32;
    QTest::newRow("cube") << int(ModeCube) << 3 << 24;
    QTest::newRow("cone") << int(ModeCone) << 3 << 25;
    QTest::newRow("cylinder") << int(ModeCylinder) << 3 << 26;
    QTest::newRow("dihedral") << int(ModeDihedral) << 3 << 28;
    QTest::newRow("hemisphere") << int(ModeHemisphere) << 3 << 29;
    QTest::newRow("triangular pyramid") << int(ModeTriangularPyramid) << 3 << 30;
    QTest::newRow("ball") << int(ModeBall) << 3 << 31;
    // Numbers without a tool. The board still takes on the number as its current type and sends
    // both signals, but the tool stays the selector it started with.
    for (int unknown : {6, 7, 8, 10, 12, 14, 16, 18, 22, 31, 35, 40, 1000, -1})
        QTest::newRow(qPrintable(QString("no tool %1").arg(unknown))) << unknown << -1 << 0;
}

void TstBoardModes::switchTable()
{
    QFETCH(int, type);
    QFETCH(int, modeIndex);
    QFETCH(int, figure);

    IBoard board;
    IModeManager* manager = board.modeManager();
    const QList<IModeBase*> modes = manager->modes();
    QSignalSpy before(&board, &IBoard::sgBeforeModeChanged);
    QSignalSpy after(&board, &IBoard::sgAfterModeChanged);

    board.setMode(ModeType(type));
    QCOMPARE(int(board.currentModeType()), type);
    // A new board is on the selector, so an index of -1 means the tool did not change.
    IModeBase* expected = modeIndex < 0 ? manager->selectorPathMode() : modes[modeIndex];
    QCOMPARE(board.currentMode(), expected);
    // The two figure tools keep separate figure types, so only the one that was switched to is
    // asked. For other tools the figure column is not compared.
    if (modeIndex == 3)
        QCOMPARE(manager->figureMode()->figureType(), figure);
    if (modeIndex == 10)
        QCOMPARE(manager->figurePathMode()->figureType(), figure);
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);

    // The silent switch changes the same without the signals.
    board.setModeSilently(ModeText);
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(manager->textMode()));
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
}

void TstBoardModes::reselectingTools()
{
    IBoard board;
    board.setMode(ModePencil);
    pressOnCurrent(board);
    // Choosing the pencil again activates it without a deactivate: the press is kept.
    board.setMode(ModePencil);
    QVERIFY(currentHoldsPress(board));

    board.setMode(ModeSelector);
    pressOnCurrent(board);
    board.setMode(ModeSelector);
    QVERIFY(currentHoldsPress(board));

    // Leaving a tool deactivates it.
    IModeBase* selector = board.currentMode();
    board.setMode(ModeText);
    QVERIFY(!static_cast<IMode*>(selector)->isDevicePressed(kDevice));
}

void TstBoardModes::unknownTypeCyclesCurrentTool()
{
    IBoard board;
    board.setMode(ModePencil);
    IModeBase* pencil = board.currentMode();
    pressOnCurrent(board);
    // No tool has type 7, so the pencil stays current while the type becomes 7. Unlike choosing
    // the pencil again, this does deactivate it, and the press is gone.
    board.setMode(ModeType(7));
    QCOMPARE(int(board.currentModeType()), 7);
    QCOMPARE(board.currentMode(), pencil);
    QVERIFY(!currentHoldsPress(board));

    // With a counting tool current, the cycle is visible as one deactivate and one activate.
    CountingMode counting;
    // Setting a mode by object activates nothing, so both counters are still 0 when type 8 arrives
    // and the ones below come from that call alone.
    board.setMode(&counting);
    board.setMode(ModeType(8));
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(&counting));
    QCOMPARE(counting.deactivations, 1);
    QCOMPARE(counting.activations, 1);
    // The counting mode is destroyed before the board, being declared after it, so the board must
    // be moved off it first. This deactivates it again, which is why the counters are compared
    // earlier.
    board.setMode(ModeSelector);
}

void TstBoardModes::noneModeIsNeverCycled()
{
    IBoard board;
    board.setMode(ModeNone);
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(board.modeManager()->noneMode()));
    // The press acts as a marker: it is still there after the switch to text, so the none mode was
    // left without a deactivate.
    pressOnCurrent(board);
    board.setMode(ModeText);
    QVERIFY(board.modeManager()->noneMode()->isDevicePressed(kDevice));
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(board.modeManager()->textMode()));
}

void TstBoardModes::figureToolRetold()
{
    IBoard board;
    board.setMode(ModeCircle);
    IFigurePathMode* figures = board.modeManager()->figurePathMode();
    QCOMPARE(figures->figureType(), 13);
    pressOnCurrent(board);
    // Circle and ellipse share one tool, so the mode object stays while its figure type goes from
    // 13 to 14. The tool is deactivated on the way, unlike a pencil chosen twice, so the press is
    // dropped.
    board.setMode(ModeEllipse);
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(figures));
    QCOMPARE(figures->figureType(), 14);
    QVERIFY(!figures->isDevicePressed(kDevice));
}

void TstBoardModes::objectSwitch()
{
    IBoard board;
    CountingMode counting;
    board.setMode(&counting);
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(&counting));
    // The type stays; object switches do not activate.
    QCOMPARE(board.currentModeType(), ModeSelector);
    QCOMPARE(counting.activations, 0);
    // Explicit requests pass over a mode that was set by object. The counters cannot be negative,
    // so a sum of 0 means neither was called.
    board.modeManager()->activateCurrent();
    board.modeManager()->deactivateCurrent();
    QCOMPARE(counting.activations + counting.deactivations, 0);

    // A type switch away deactivates it.
    board.setMode(ModeText);
    QCOMPARE(counting.deactivations, 1);
    QCOMPARE(board.currentMode(), static_cast<IModeBase*>(board.modeManager()->textMode()));

    // Without type switch activation nothing is activated or deactivated.
    board.setMode(&counting);
    // The counter already stands at 1 from the switch to text. Staying at 1 shows that with the
    // setting off, leaving by type no longer deactivates.
    board.modeManager()->setTypeSwitchActivation(false);
    board.setMode(ModeEraser);
    QCOMPARE(counting.deactivations, 1);
}

void TstBoardModes::inputReachesEnabledModeOnly()
{
    IBoard board;
    IModeManager* manager = board.modeManager();
    IModeBase* selector = board.currentMode();
    NotificationLog log(selector);

    // The manager has no enabled state apart from this here: it follows the current mode. A press
    // sent while that mode is disabled is neither logged nor accepted.
    selector->setEnabled(false);
    QVERIFY(!manager->isEnabled());
    IDeviceInput press = mouseInput(QEvent::MouseButtonPress);
    manager->devicePress(&press);
    QVERIFY(log.entries.isEmpty());
    QVERIFY(!press.event()->isAccepted());

    selector->setEnabled(true);
    QVERIFY(manager->isEnabled());
    IDeviceInput move = mouseInput(QEvent::MouseMove);
    IDeviceInput release = mouseInput(QEvent::MouseButtonRelease);
    // The same press record is sent again, its event still unaccepted from the first attempt, so
    // the accepted flag checked below stems from this delivery.
    manager->devicePress(&press);
    manager->deviceMove(&move);
    manager->deviceRelease(&release);
    QCOMPARE(log.entries, QStringList({"press 175", "move 175", "release 175"}));
    QVERIFY(press.event()->isAccepted());
    QVERIFY(release.event()->isAccepted());
}

void TstBoardModes::boardToolSide()
{
    // Only the address of this variable is used, as a recognisable context pointer that the board
    // has to hand back unchanged.
    int token = 0;
    IBoard board(&token, nullptr);
    QCOMPARE(board.context(), static_cast<void*>(&token));
    QCOMPARE(board.sourceSize(), QSizeF(1920, 1080));
    board.setSourceSize(QSizeF(1280, 720));
    QCOMPARE(board.sourceSize(), QSizeF(1280, 720));
    QCOMPARE(board.frameStyle(), 0);
    QCOMPARE(board.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(board.acceptDrops());
    QVERIFY(board.testAttribute(Qt::WA_AcceptTouchEvents));

    // The tools reach the page the board shows.
    IMode* text = reinterpret_cast<IMode*>(0);
    text = static_cast<IMode*>(static_cast<IModeBase*>(board.modeManager()->textMode()));
    // No slide has been added yet, so the board shows no scene and its tools report none.
    QCOMPARE(text->scene(), nullptr);
    ISlide page;
    QSignalSpy inserted(&board, &IBoard::sgAfterSlideInsert);
    // The slide becomes current at once, and the text tool sees it as its scene without being
    // told, since it looks through its view. For this first slide the signal carries -1 and 0.
    board.appendSlide(&page, true);
    QCOMPARE(board.currentSlide(), &page);
    QCOMPARE(board.scene(), static_cast<QGraphicsScene*>(&page));
    QCOMPARE(text->scene(), &page);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), -1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);

    // A plain view has no board state.
    INoneMode loose;
    QGraphicsView plain;
    // The mode accepts an ordinary QGraphicsView, but only a board can supply a state, so
    // boardState() gives null rather than treating the view as a board.
    loose.setView(&plain);
    QCOMPARE(loose.boardState(), nullptr);
    QCOMPARE(loose.scene(), nullptr);
}

void TstBoardModes::viewCursor()
{
    IBoard board;
    board.setViewCursor(QCursor(Qt::IBeamCursor));
    QCOMPARE(board.cursor().shape(), Qt::IBeamCursor);

    // A missing file leaves the I-beam set above in place.
    board.setViewCursor(m_dir.filePath("missing.png"));
    QCOMPARE(board.cursor().shape(), Qt::IBeamCursor);

    // No size is given, so the picture keeps its 32 by 32 pixels and the hot spot is half of that,
    // (16, 16).
    board.setViewCursor(m_cursorFile);
    QCOMPARE(board.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(board.cursor().pixmap().size(), QSize(32, 32));
    QCOMPARE(board.cursor().hotSpot(), QPoint(16, 16));
}

void TstBoardModes::serviceSetsBoardState()
{
    TestBoardService service;
    // Without a board the setters do nothing (and do not crash).
    service.setInkColor(Qt::green);
    service.setEraserSize(10);

    IBoard board;
    service.setBoard(&board);
    // g_scale is global and is put back before the comparisons, because a failing QCOMPARE returns
    // from the function at once and would leave 1.5 behind for later tests.
    const double savedScale = g_scale;
    g_scale = 1.5;
    service.setInkColor(Qt::green);
    service.setInkThickness(12);
    service.setInkOpacity(90);
    // The eraser size is multiplied by g_scale and used for both sides: 30 times 1.5 gives 45 by
    // 45. The ink thickness of 12 is not scaled.
    service.setEraserSize(30);
    g_scale = savedScale;
    IBoardState* state = board.boardState();
    QCOMPARE(state->inkColor(), QColor(Qt::green));
    QCOMPARE(state->inkThickness(), 12.0);
    QCOMPARE(state->inkOpacity(), 90);
    QCOMPARE(state->pointEraserSize(), QSizeF(45, 45));
}

// Supplies main() with the application object that widgets such as IBoard need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstBoardModes)
#include "tst_boardmodes.moc"
