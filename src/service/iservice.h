#ifndef ISERVICE_H
#define ISERVICE_H

#include <QObject>

class IBoard;
class MainFrame;
class IApplication;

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

protected:
    IBoard* m_board = nullptr;
    MainFrame* m_mainFrame = nullptr;
    IApplication* m_application = nullptr;
};

#endif // ISERVICE_H
