// Keys that act for a whole window wherever its keyboard focus is.
#ifndef WINDOWWIDEKEYS_H
#define WINDOWWIDEKEYS_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEvent;

// Watches the application's key presses. A press of one of the keys goes to act and no
// further when the widget that has the keyboard is the window or lies inside it, in a window
// it owns (its bars, pop-ups and panels) or inside one of those, unless a modal window (a
// dialog) or a popup window (an open menu or list) lies on that way or the widget takes typed
// text (takesTypedText). Nothing acts while the window
// is disabled, nor while `when` (if given) says no: the key then goes its usual way. A child of
// the window; GUI thread only.
class WindowWideKeys : public QObject
{
    Q_OBJECT
public:
    WindowWideKeys(QWidget* window, QList<int> keys, std::function<void(int key)> act,
                   std::function<bool()> when = {});

    // Whether a press that reaches the widget belongs to the window (see above).
    bool reachesWindow(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QList<int> m_keys;
    std::function<void(int)> m_act;
    std::function<bool()> m_when;
};

#endif // WINDOWWIDEKEYS_H
