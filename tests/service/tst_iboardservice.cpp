#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "iapplication.h"
#include "iboard.h"
#include "iboardservice.h"
#include "iboardstate.h"
#include "iconfigureservice.h"
#include "mainframe.h"
#include "startup.h"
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
