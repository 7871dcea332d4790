#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "iapplication.h"
#include "board/iboard.h"
#include "service/iboardservice.h"
#include "board/model/iboardstate.h"
#include "service/iconfigureservice.h"
#include "board/model/ifiguremode.h"
#include "board/path/ifigurepathmode.h"
#include "board/model/imodemanager.h"
#include "board/path/ipencilpathelement.h"
#include "board/islide.h"
#include "mainframe.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"
#include "refusedport.h"
#include "service/logwriter.h"
#include "testelements.h"

using namespace KT_IBOARD_ENUM;

namespace {

// An application whose main window is handed in by the test.
class TestApplication : public IApplication
{
public:
    using IApplication::IApplication;
    MainFrame* frame = nullptr;
    MainFrame* mainFrame() override { return frame; }
};

// A text frame that counts how often a text edit was ended.
class CountingTextFrame : public TestSceneFrame
{
public:
    int leaves = 0;
    void leaveTextEditor() override { ++leaves; }
};

// A service of its own, without a board unless given one.
class LooseBoardService : public IBoardService
{
public:
    void setBoard(IBoard* board) { m_board = board; }
};

QString todaysLog()
{
    QFile f(QStandardPaths::writableLocation(QStandardPaths::DataLocation) + "/other/log_"
            + QDate::currentDate().toString("yyyyMMdd") + ".txt");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestBoardService : public QObject
{
    Q_OBJECT

private:
    TestApplication* m_app = nullptr;
    MainFrame* m_frame = nullptr;
    // The window looks for a network camera: its control port is one this test holds without
    // listening, so none answers whatever else runs here.
    RefusedPort m_noCamera;
    QList<QPair<QVariant, bool>> m_checked;

    IBoard* board() const { return m_frame->m_pBoard; }
    // The offscreen screen is 800 x 600; at scale 1 the board area is (200, 40, 540, 460).
    QRect area() const
    {
        return IBoardService::boardArea(QGuiApplication::primaryScreen()->availableGeometry(), g_scale);
    }

private slots:
    void initTestCase()
    {
        qInstallMessageHandler(logMessageHandler);
        QVERIFY(m_noCamera.port());
        WifiProtocol::setControlPort(m_noCamera.port());
        m_app = static_cast<TestApplication*>(qApp);
        m_frame = new MainFrame(m_app, nullptr);
        m_app->frame = m_frame;
        IBoardService* service = IBoardService::instance();
        service->IService::init(m_app);
        service->init();
        service->init(); // a second call must not connect twice
        service->setBoardBarChecker([this](const QVariant& id, bool on) { m_checked << qMakePair(id, on); });
        QCOMPARE(service->board(), board());
    }

    void cleanupTestCase() { delete m_frame; }

    void init()
    {
        g_scale = 1.0;
        m_checked.clear();
    }

    void boardArea_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1040) << 1.0 << QRect(200, 40, 1660, 900);
        QTest::newRow("second screen") << QRect(1920, 0, 1920, 1040) << 1.0 << QRect(2120, 40, 1660, 900);
        QTest::newRow("scaled") << QRect(0, 0, 2560, 1400) << 1.3333 << QRect(266, 53, 2213, 1213);
    }

    void boardArea()
    {
        QFETCH(QRect, available);
        QFETCH(double, scale);
        QFETCH(QRect, expected);
        QCOMPARE(IBoardService::boardArea(available, scale), expected);
    }

    void pressOutsideEndsTextEditing()
    {
        board()->setMode(ModeText);
        QCOMPARE(board()->currentModeType(), ModeText);
        const QPoint outside(area().left() - 1, area().top() + 10);
        emit m_app->sgGMousePressEvent(outside);
        QCOMPARE(board()->currentModeType(), ModeSelector);
        QCOMPARE(m_checked.size(), 1);
        QCOMPARE(m_checked.first().first, QVariant(0));
        QCOMPARE(m_checked.first().second, true);
        QVERIFY(todaysLog().contains("text edit end!"));
    }

    void pressInsideOrInOtherToolsDoesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("inside");
        QTest::newRow("text, inside") << int(ModeText) << true;
        QTest::newRow("pencil, outside") << int(ModePencil) << false;
        QTest::newRow("eraser, outside") << int(ModeEraser) << false;
    }

    void pressInsideOrInOtherToolsDoesNothing()
    {
        QFETCH(int, mode);
        QFETCH(bool, inside);
        board()->setMode(ModeType(mode));
        const QPoint p = inside ? area().topLeft() : QPoint(area().left() - 1, area().top());
        m_app->sgGMousePressEvent(p);
        QCOMPARE(int(board()->currentModeType()), mode);
        QVERIFY(m_checked.isEmpty());
    }

    void pressOutsideInSelectorHidesFrames()
    {
        auto* frame = new TestSceneFrame;
        frame->setVisible(true);
        board()->setElementFrame(frame);
        board()->setMode(ModeSelector);
        emit m_app->sgGMousePressEvent(area().topLeft());
        QVERIFY(frame->isVisible());
        emit m_app->sgGMousePressEvent(QPoint(area().right() + 1, area().top()));
        QVERIFY(!frame->isVisible());
        QCOMPARE(board()->currentModeType(), ModeSelector);
        QVERIFY(m_checked.isEmpty());
        board()->setElementFrame(nullptr);
        delete frame;
    }

    // Every tool call reaches the board through its mode switch, with the figure it implies.
    void toolCalls_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("figure");
        QTest::newRow("text") << "text" << int(ModeText) << -1;
        QTest::newRow("eraser") << "eraser" << int(ModeEraser) << -1;
        QTest::newRow("pencil") << "pencil" << int(ModePencil) << -1;
        QTest::newRow("line") << "line" << int(ModeLine) << 1;
        QTest::newRow("circle") << "circle" << int(ModeCircle) << 13;
        QTest::newRow("ellipse") << "ellipse" << int(ModeEllipse) << 14;
        QTest::newRow("triangle") << "triangle" << int(ModeIsoscelesTriangle) << 18;
        QTest::newRow("rectangle") << "rectangle" << int(ModeRectangle) << 15;
        QTest::newRow("polygon") << "polygon" << int(ModeTriangle) << 19;
        QTest::newRow("select") << "select" << int(ModeSelector) << -1;
    }

    void toolCalls()
    {
        QFETCH(QString, call);
        QFETCH(int, mode);
        QFETCH(int, figure);
        board()->setMode(ModeText);
        if (call == "text")
            board()->setMode(ModeSelector);
        QSignalSpy after(board(), &IBoard::sgAfterModeChanged);
        IBoardService* service = IBoardService::instance();
        if (call == "select") service->selectMode(0);
        else if (call == "text") service->textMode(0);
        else if (call == "eraser") service->eraserMode(100, 0);
        else if (call == "pencil") service->pencilMode(Qt::blue, 3, 200, 0);
        else if (call == "line") service->lineMode(0);
        else if (call == "circle") service->circleMode(0);
        else if (call == "ellipse") service->ellipseMode(0);
        else if (call == "triangle") service->triangleMode(0);
        else if (call == "rectangle") service->rectangleMode(0);
        else if (call == "polygon") service->polygonMode(0);
        QCOMPARE(int(board()->currentModeType()), mode);
        QCOMPARE(after.size(), 1);
        IModeManager* manager = board()->modeManager();
        if (mode == ModeTriangle)
            QCOMPARE(manager->figureMode()->figureType(), figure);
        else if (figure > 0)
            QCOMPARE(manager->figurePathMode()->figureType(), figure);
        board()->setMode(ModeSelector);
    }

    // The board bar's eraser is 100 x 100 view pixels; the setting is scaled by the UI scale.
    // The pencil's thickness and opacity are cut to whole numbers.
    void eraserAndPencilSettings()
    {
        IBoardService* service = IBoardService::instance();
        IBoardState* state = board()->boardState();
        g_scale = 1.5;
        service->eraserMode(100, 0);
        QCOMPARE(state->pointEraserSize(), QSizeF(100, 100));
        service->setEraserSize(100);
        QCOMPARE(state->pointEraserSize(), QSizeF(150, 150));

        service->pencilMode(QColor(10, 20, 30), 4.9, 127.8, 0);
        QCOMPARE(state->inkColor(), QColor(10, 20, 30));
        QCOMPARE(state->inkThickness(), 4.0);
        QCOMPARE(state->inkOpacity(), 127);

        service->setInk(QColor(Qt::green), 9, 33);
        QCOMPARE(state->inkColor(), QColor(Qt::green));
        QCOMPARE(state->inkThickness(), 9.0);
        QCOMPARE(state->inkOpacity(), 33);
        board()->setMode(ModeSelector);
    }

    // Each clear hides both frames, ends a text edit and takes off the kinds it clears; locked
    // elements stay whatever their kind.
    void clears_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("left");
        const QStringList always{"locked path", "locked text"};
        QTest::newRow("paths and texts") << "pathsAndTexts" << (always + QStringList{"ink", "figure"});
        QTest::newRow("graphics") << "graphics" << (always + QStringList{"text"});
        QTest::newRow("board") << "board" << always;
    }

    void clears()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, left);
        auto* page = new ISlide(m_frame);
        board()->appendSlide(page, true);
        auto* textFrame = new CountingTextFrame;
        textFrame->setVisible(true);
        page->setTextFrame(textFrame);
        textFrame->setVisible(true);
        TestSceneFrame elementFrame;
        elementFrame.setVisible(true);
        board()->setElementFrame(&elementFrame);

        QMap<QString, IElementGuard> made;
        auto add = [&](const QString& name, IElement* element, bool locked) {
            element->setLocked(locked);
            page->addElement(element);
            made.insert(name, IElementGuard(element));
        };
        add("path", new IPencilPathElement({{1, 1}, {20, 20}}), false);
        add("locked path", new IPencilPathElement({{1, 1}, {30, 30}}), true);
        add("text", new TestText, false);
        add("locked text", new TestText, true);
        add("ink", new TestInkStroke, false);
        add("figure", new TestFigure, false);

        IBoardService* service = IBoardService::instance();
        if (call == "pathsAndTexts") service->clearPathsAndTexts();
        else if (call == "graphics") service->clearGraphics();
        else service->clearBoard();

        QVERIFY(!textFrame->isVisible());
        QVERIFY(!elementFrame.isVisible());
        QCOMPARE(textFrame->leaves, 1);
        QStringList onPage;
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            if (page->containsElement(it.value().element()))
                onPage << it.key();
        }
        left.sort();
        QCOMPARE(onPage, left);
        // What was taken off is destroyed once the event loop runs.
        QCoreApplication::sendPostedEvents();
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            QCOMPARE(it.value().isNull(), !left.contains(it.key()));

        board()->setElementFrame(nullptr);
        delete page;
    }

    // Without a board (before the application hands it over) every call does nothing.
    void withoutBoardNothingHappens()
    {
        LooseBoardService service;
        service.clearBoard();
        service.clearGraphics();
        service.clearPathsAndTexts();
        service.setInk(Qt::red, 3, 4);
        service.eraserMode(100, 0);
        service.pencilMode(Qt::red, 1, 2, 0);
        service.lineMode(0);
        service.selectMode(0);
        QCOMPARE(service.board(), nullptr);

        service.setBoard(board());
        board()->setMode(ModeSelector);
        service.circleMode(0);
        QCOMPARE(board()->currentModeType(), ModeCircle);
        board()->setMode(ModeSelector);
    }

    void penSettingsReachTheBoardState()
    {
        IConfigureService::instance()->IService::init(m_app);
        IConfigureService::instance()->setPencilColor(QColor(1, 2, 3));
        IConfigureService::instance()->setPencilThickness(7);
        IConfigureService::instance()->setPencilTransparent(99);
        g_scale = 1.5;
        IConfigureService::instance()->setEraseSize(40);
        IBoardState* state = board()->boardState();
        QCOMPARE(state->inkColor(), QColor(1, 2, 3));
        QCOMPARE(state->inkThickness(), 7.0);
        QCOMPARE(state->inkOpacity(), 99);
        QCOMPARE(state->pointEraserSize(), QSizeF(60, 60));
        IConfigureService::instance()->setCameraResolution(QSize(3264, 2448));
        QCOMPARE(board()->sourceSize(), QSizeF(3264, 2448));
    }
};

int main(int argc, char** argv)
{
    TestApplication app("Lumadesk", argc, argv);
    TestBoardService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_iboardservice.moc"
