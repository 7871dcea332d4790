// Uses the debug log window, runs and quits the event loop, and reports whether the window is
// still alive once the loop has ended (it must be gone before the application object).
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "customui/idebugframe.h"

void lumadeskInitResources();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lumadeskInitResources();

    QPointer<IDebugFrame> frame = IDebugFrame::instance();
    frame->appendText(QStringLiteral("probe started"));
    frame->appendNumber(42);
    frame->show();

    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    const int code = app.exec();

    std::printf("alive after quit: %d\n", int(!frame.isNull()));
    std::fflush(stdout);
    return code == 0 && frame.isNull() ? 0 : 1;
}
