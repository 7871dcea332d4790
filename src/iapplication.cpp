#include "iapplication.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFont>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "iboardservice.h"
#include "iconfigureservice.h"
#include "mainframe.h"
#include "quitreaper.h"

double g_scale = 1.0;
double g_scaleX = 1.0;
double g_scaleY = 1.0;

void lumadeskInitResources();

UiScale computeUiScale(const QSize& screen)
{
    const double w = screen.width();
    const double h = screen.height();
    UiScale s;
    s.scaleX = w / 1920.0;
    s.scaleY = h / 1080.0;
    // 16:9 or wider: the height limits; narrower: the width does.
    const float wideness = float(w / h - 1.7777777777777777);
    s.scale = wideness >= 0.0f ? s.scaleY : s.scaleX;
    if (s.scaleX < 1.0) {
        const double all = s.scaleX < 0.7395833333333334 ? w / 1420.0 : 1.0;
        s.scaleX = s.scaleY = s.scale = all;
    }
    return s;
}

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

int scaledFontPointSize(double designSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const float dpiRatio = screen ? float(96.0 / screen->logicalDotsPerInchX()) : 1.0f;
    return int(dpiRatio * designSize * g_scale);
}

IApplication::IApplication(const QString& id, int& argc, char** argv)
    : QtSingleApplication(id, argc, argv)
{
    lumadeskInitResources();
    QFont::insertSubstitution(QString::fromUtf8("微软雅黑"), "WenQuanYi Micro Hei");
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
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(1920, 1080);
        const UiScale s = computeUiScale(size);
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

    if (g_currentCamera.index == -1) {
        qDebug().noquote() << "not find device quit app.";
        return 0;
    }
    m_eventLoopRunning = true;
    const int code = QApplication::exec();
    m_eventLoopRunning = false;
    return code;
}

bool IApplication::isEventLoopRunning() const
{
    return m_eventLoopRunning;
}
