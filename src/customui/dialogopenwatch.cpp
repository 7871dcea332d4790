// The dialog watch: a Show event of a modal window.
#include "customui/dialogopenwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

DialogOpenWatch::DialogOpenWatch(QObject* parent, std::function<void(QWidget* pressedIn)> opened)
    : QObject(parent)
    , m_opened(std::move(opened))
{
    qApp->installEventFilter(this);
}

// The filter sits on the application, so events of widgets in all windows pass here. A press is
// remembered so that the later Show of a modal window can be matched to it; returning false lets
// the event go on to its target.
bool DialogOpenWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress)
        m_pressedIn = widget->window();
    else if (event->type() == QEvent::Show && widget->isWindow() && widget->isModal())
        m_opened(m_pressedIn.data());
    return false;
}
