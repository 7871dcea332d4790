// Tells when a dialog opens anywhere in the program.
#ifndef DIALOGOPENWATCH_H
#define DIALOGOPENWATCH_H

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEvent;

// Watches the application's events and calls opened each time a modal window (a dialog run
// for an answer, a message box, a file dialog) is shown, with the window in which the last
// mouse press was (the one whose button opened the dialog; null when gone). Owned by its
// parent; GUI thread only.
class DialogOpenWatch : public QObject
{
    Q_OBJECT
public:
    DialogOpenWatch(QObject* parent, std::function<void(QWidget* pressedIn)> opened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)> m_opened;
    QPointer<QWidget> m_pressedIn;
};

#endif // DIALOGOPENWATCH_H
