#ifndef ISERVICE_H
#define ISERVICE_H

#include <QObject>

class IBoard;
class MainFrame;
class IApplication;

// What a service takes from the application: the application as an object, its main window
// and that window's board.
struct ServiceContext
{
    QObject* application = nullptr;
    MainFrame* mainFrame = nullptr;
    IBoard* board = nullptr;
};

// Base of the process-wide services: keeps the application, its main window and the board.
class IService : public QObject
{
    Q_OBJECT
public:
    explicit IService(QObject* parent = nullptr);

    // Stores the application; takes its main window (when there is one) and that window's board.
    virtual bool init(IApplication* app);
    virtual IApplication* application();
    virtual MainFrame* mainFrame();
    virtual IBoard* board();

    // How init() finds the main window and the board of an application; set by the
    // application object, which knows both.
    using ContextResolver = ServiceContext (*)(IApplication* app);
    static void setContextResolver(ContextResolver resolver);

protected:
    // The application as a QObject, for connections to its signals.
    QObject* applicationObject() const;

    IBoard* m_board = nullptr;
    MainFrame* m_mainFrame = nullptr;
    IApplication* m_application = nullptr;
    QObject* m_applicationObject = nullptr;
};

#endif // ISERVICE_H
