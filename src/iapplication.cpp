/*
 * Carries the program from construction to its exit code: it links the services to the window and
 * board, builds the main window on the first exec(), serves events for a second, then enters Qt's
 * loop if a camera was found. The services get callbacks in the constructor, before any window
 * exists, and reach window and board through the application object when they ask. The exit state
 * is shared: exitSoon() writes it, and exec() reads it both before and after the loop. Mouse
 * events passing through notify() are also announced as global signals.
 */
#include "iapplication.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>

#include "board/iboard.h"
#include "customui/uifontfamilies.h"
#include "service/iboardservice.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"
#include "mainframe.h"
#include "customui/pointerscreen.h"
#include "platform/quitreaper.h"

void lumadeskInitResources();

namespace {

// A context asked for before exec() has built the window holds a null main frame and therefore a
// null board.
ServiceContext serviceContext(IApplication* app)
{
    ServiceContext context;
    context.application = app;
    context.mainFrame = app->mainFrame();
    context.board = context.mainFrame ? context.mainFrame->m_pBoard : nullptr;
    return context;
}

// The services sit below the window and the board: tell them where both are.
void linkServices()
{
    IService::setContextResolver(&serviceContext);
    BoardSettingsLink link;
    link.inkColor = [](const QColor& color) { IBoardService::instance()->setInkColor(color); };
    link.inkThickness = [](int thickness) { IBoardService::instance()->setInkThickness(thickness); };
    link.inkOpacity = [](int opacity) { IBoardService::instance()->setInkOpacity(opacity); };
    link.eraserSize = [](int size) { IBoardService::instance()->setEraserSize(size); };
    link.sourceSize = [](IBoard* board, const QSize& size) { board->setSourceSize(size.width(), size.height()); };
    IConfigureService::setBoardSettingsLink(link);
}

} // namespace

// With 1000 ms the timer fires about every 100 ms, and each firing lets the loop look at the clock
// again, so the wait ends even when no other event comes. With 0 nothing is served.
void processEventsFor(int msec)
{
    // The timer wakes the wait, so the loop neither spins nor overruns the deadline by much.
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(qMin(msec, 100));
    while (clock.elapsed() < msec)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

IApplication::IApplication(const QString& id, int& argc, char** argv)
    : QtSingleApplication(id, argc, argv)
{
    lumadeskInitResources();
    linkServices();
    installUiFontFamilies(g_languageId);
}

IApplication::~IApplication()
{
    // The main window and the shared widgets go before the application object they were built on.
    delete m_mainFrame;
    reapQuitObjects();
}

MainFrame* IApplication::mainFrame()
{
    return m_mainFrame;
}

// The signal goes out before the receiver gets the event, whether or not it accepts it. Qt hands a
// click to the window object and then to the widget, so one click can emit the signal more than
// once.
bool IApplication::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
        const QPointF global = static_cast<QMouseEvent*>(event)->screenPos();
        const QPoint pos(int(std::round(global.x())), int(std::round(global.y())));
        if (type == QEvent::MouseButtonRelease)
            emit sgGMouseReleaseEvent(pos);
        else if (type == QEvent::MouseMove)
            emit sgGMouseMoveEvent(pos);
        else
            emit sgGMousePressEvent(pos);
    }
    return QApplication::notify(receiver, event);
}

int IApplication::exec()
{
    if (!m_mainFrame) {
        const QSize size = primaryScreenSize();
        const UiScale s = computeUiScale(size);
        // Set before MainFrame is constructed, so that whatever its constructor builds can already
        // read the scale.
        g_scaleX = s.scaleX;
        g_scaleY = s.scaleY;
        g_scale = s.scale;
        qDebug().noquote() << "auto adjsize: "
                                  + QString("%1 %2 %3 %4 %5").arg(g_scaleX).arg(g_scaleY).arg(g_scale).arg(size.width()).arg(size.height());

        m_mainFrame = new MainFrame(this, nullptr);

        IBoardService* boardService = IBoardService::instance();
        boardService->IService::init(this);
        boardService->init();
        IConfigureService::instance()->IService::init(this);

        m_mainFrame->InitBoardGeometry();
    }

    processEventsFor(1000);

    // Tested before the early exit below: without a camera the result is 0 even if exitSoon()
    // asked for another code.
    if (g_currentCamera.index == -1) {
        qDebug().noquote() << "not find device quit app.";
        return 0;
    }
    // The window may have been closed during start-up (a language change that restarts the
    // program, say): the quit it asked for could not end a loop that was not running yet.
    if (m_exitBeforeLoop)
        return m_exitCode;
    m_eventLoopRunning = true;
    const int code = QApplication::exec();
    m_eventLoopRunning = false;
    // -1 stands for no exitSoon() call, and Qt's own code counts; after exitSoon(3) the result is
    // 3.
    return m_exitCode >= 0 ? m_exitCode : code;
}

void IApplication::exitSoon(int code)
{
    m_exitCode = code;
    if (m_eventLoopRunning) {
        QCoreApplication::exit(code);
        return;
    }
    m_exitBeforeLoop = true;
}

bool IApplication::isEventLoopRunning() const
{
    return m_eventLoopRunning;
}
