// The window-wide keys: which presses belong to the window, and acting on them.
#include "customui/windowwidekeys.h"

#include <QApplication>
#include <QKeyEvent>

#include "customui/typedtextfocus.h"

WindowWideKeys::WindowWideKeys(QWidget* window, QList<int> keys, std::function<void(int key)> act,
                               std::function<bool()> when)
    : QObject(window)
    , m_window(window)
    , m_keys(std::move(keys))
    , m_act(std::move(act))
    , m_when(std::move(when))
{
    qApp->installEventFilter(this);
}

bool WindowWideKeys::reachesWindow(const QWidget* widget) const
{
    if (!m_window || !widget || !m_window->isEnabled() || takesTypedText(widget))
        return false;
    // parentWidget also leads from an owned window to its owner, which is how bars and panels
    // count. The match comes before the modal test, so m_window may itself be modal.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == m_window)
            return true;
        // A dialog, and an open menu or list, keep their keys.
        if (w->isWindow() && (w->isModal() || w->windowType() == Qt::Popup))
            return false;
    }
    return false;
}

bool WindowWideKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Qt passes a key press through the native window object before the widget; skipping objects
    // that are not widgets avoids acting on it there, and makes the cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (!m_keys.contains(key) || (m_when && !m_when()) || !reachesWindow(static_cast<QWidget*>(watched)))
        return false;
    m_act(key);
    // Returning true stops delivery, so the focused widget does not see the key.
    return true;
}
