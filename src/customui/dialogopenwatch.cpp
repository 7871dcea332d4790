// The dialog watch: a Show event of a modal window.
#include "customui/dialogopenwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

DialogOpenWatch::DialogOpenWatch(QObject* parent, std::function<void()> opened)
    : QObject(parent)
    , m_opened(std::move(opened))
{
    qApp->installEventFilter(this);
}

bool DialogOpenWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            m_opened();
    }
    return false;
}
