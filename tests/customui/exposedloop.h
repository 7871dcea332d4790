// Runs an application's event loop until each of the windows has been on the screen (or is
// gone), then quits it; returns the loop's exit code. For the exit probes.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

inline int runUntilExposed(QApplication& app, QList<QPointer<QWidget>> waiting)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        for (auto it = waiting.begin(); it != waiting.end();)
            it = (!*it || ((*it)->windowHandle() && (*it)->windowHandle()->isExposed())) ? waiting.erase(it) : it + 1;
        if (waiting.isEmpty())
            app.quit();
    });
    poll.start(10);
    return app.exec();
}
