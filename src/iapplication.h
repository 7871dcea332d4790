#ifndef IAPPLICATION_H
#define IAPPLICATION_H

#include <QApplication>
#include <QPoint>

class MainFrame;

// UI scale: design pixels (for 1920 x 1080) times these factors.
extern double g_scale;
extern double g_scaleX;
extern double g_scaleY;

// The program's application object.
class IApplication : public QApplication
{
    Q_OBJECT
public:
    IApplication(const QString& id, int& argc, char** argv);

    virtual MainFrame* mainFrame();

signals:
    void sgGMouseMoveEvent(QPoint pos);
    void sgGMousePressEvent(QPoint pos);
    void sgGMouseReleaseEvent(QPoint pos);

protected:
    MainFrame* m_mainFrame = nullptr;
};

#endif // IAPPLICATION_H
