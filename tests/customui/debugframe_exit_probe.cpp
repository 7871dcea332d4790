// Uses the debug log window, runs and quits the event loop, and reports whether the window is
// still alive once the loop has ended (it must be gone before the application object).
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "exposedloop.h"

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

    // The loop runs until each window has been on the screen, then quits.
    const int code = runUntilExposed(app, {static_cast<QWidget*>(frame)});

    std::printf("alive after quit: %d\n", int(!frame.isNull()));
    std::fflush(stdout);
    return code == 0 && frame.isNull() ? 0 : 1;
}
