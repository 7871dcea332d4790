#ifndef MAINFRAME_H
#define MAINFRAME_H

#include <QWidget>

class IApplication;
class IBoard;

// The main window.
class MainFrame : public QWidget
{
    Q_OBJECT
public:
    MainFrame(IApplication* app, QWidget* parent = nullptr);

    IBoard* m_pBoard = nullptr;

protected:
    IApplication* m_pApp = nullptr;
};

#endif // MAINFRAME_H
