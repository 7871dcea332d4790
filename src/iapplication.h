#ifndef IAPPLICATION_H
#define IAPPLICATION_H

#include <QPoint>
#include <QSize>

#include "qtsingleapplication.h"

class MainFrame;

// UI scale: design pixels (for 1920 x 1080) times these factors. Set once before any window.
extern double g_scale;
extern double g_scaleX;
extern double g_scaleY;

struct UiScale
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scale = 1.0;
};

// The UI scale for a primary screen of the given full size.
UiScale computeUiScale(const QSize& screen);

// Serves events of the calling thread for the given time.
void processEventsFor(int msec);

// Point size of a design font size under the UI scale (96 / logical DPI * size * g_scale).
int scaledFontPointSize(double designSize);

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

signals:
    void sgGMouseMoveEvent(QPoint pos);
    void sgGMousePressEvent(QPoint pos);
    void sgGMouseReleaseEvent(QPoint pos);

protected:
    MainFrame* m_mainFrame = nullptr;
    bool m_eventLoopRunning = false;
};

#endif // IAPPLICATION_H
