// Tells when a dialog opens anywhere in the program.
#ifndef DIALOGOPENWATCH_H
#define DIALOGOPENWATCH_H

#include <QObject>

#include <functional>

class QEvent;

// Watches the application's events and calls opened each time a modal window (a dialog run
// for an answer, a message box, a file dialog) is shown. Owned by its parent; GUI thread only.
class DialogOpenWatch : public QObject
{
    Q_OBJECT
public:
    DialogOpenWatch(QObject* parent, std::function<void()> opened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_opened;
};

#endif // DIALOGOPENWATCH_H
