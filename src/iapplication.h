#ifndef IAPPLICATION_H
#define IAPPLICATION_H

#include <QPoint>
#include <QSize>

#include "customui/uiscale.h"
#include "platform/qtsingleapplication.h"

class MainFrame;

// Serves events of the calling thread for the given time.
void processEventsFor(int msec);

// The program's application object: single instance, UI scale, global mouse signals.
class IApplication : public QtSingleApplication
{
    Q_OBJECT
public:
    IApplication(const QString& id, int& argc, char** argv);
    ~IApplication() override;

    virtual MainFrame* mainFrame();

    bool notify(QObject* receiver, QEvent* event) override;

    // Builds the main window and opens the camera, settles for a second, then runs the event
    // loop; 0 without entering it when no camera could be opened.
    int exec();

    // True once the Qt event loop of exec() runs.
    bool isEventLoopRunning() const;

    // Ends the program with the code, which exec() then returns: the event loop ends now, or,
    // while start-up has yet to enter it, exec() returns the code instead of entering it.
    void exitSoon(int code);

signals:
    void sgGMouseMoveEvent(QPoint pos);
    void sgGMousePressEvent(QPoint pos);
    void sgGMouseReleaseEvent(QPoint pos);

protected:
    MainFrame* m_mainFrame = nullptr;
    bool m_eventLoopRunning = false;
    int m_exitCode = -1;
    bool m_exitBeforeLoop = false;
};

#endif // IAPPLICATION_H
