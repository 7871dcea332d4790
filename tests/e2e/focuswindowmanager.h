#ifndef FOCUSWINDOWMANAGER_H
#define FOCUSWINDOWMANAGER_H

// A small window manager for the whole-program tests, on the test's own X display. It behaves
// towards the keyboard focus as desktop window managers do: every window mapped gets the focus,
// unless it asks not to (WM_HINTS input false, or a _NET_WM_USER_TIME of 0 on the window or on
// its _NET_WM_USER_TIME_WINDOW). Windows in the state _NET_WM_STATE_ABOVE stay above the others;
// moves and resizes are done as asked. It keeps a record of the windows it mapped, saw unmapped
// and focused. Runs on a thread of its own with its own
// connection, so that the test may block (waiting for a helper program) without holding up the
// windows of the program under test.
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <thread>

class FocusWindowManager
{
public:
    enum Kind { Mapped, Unmapped, Focused };
    struct Event
    {
        Kind kind;
        quint32 window;
        qint64 ms; // since start
    };

    ~FocusWindowManager() { stop(); }

    // False when there is no display or another window manager runs on it.
    bool start()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (!m_connection || xcb_connection_has_error(m_connection)) {
            m_error = QStringLiteral("no X display");
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask));
        if (error) {
            std::free(error);
            m_error = QStringLiteral("another window manager runs");
            return false;
        }
        m_userTime = atom("_NET_WM_USER_TIME");
        m_userTimeWindow = atom("_NET_WM_USER_TIME_WINDOW");
        m_state = atom("_NET_WM_STATE");
        m_stateAbove = atom("_NET_WM_STATE_ABOVE");
        m_clock.start();
        m_stop = false;
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }

    QString error() const { return m_error; }

    QList<Event> events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }

    // When the window was first seen so, or -1.
    qint64 firstTime(Kind kind, quint32 window) const
    {
        for (const Event& e : events())
            if (e.kind == kind && e.window == window)
                return e.ms;
        return -1;
    }

    bool isMapped(quint32 window) const
    {
        bool mapped = false;
        for (const Event& e : events())
            if (e.window == window && e.kind != Focused)
                mapped = e.kind == Mapped;
        return mapped;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    // The first 32-bit values of a window property; empty when it is not set.
    QList<quint32> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        QList<quint32> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 16), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                values << data[i];
        }
        std::free(reply);
        return values;
    }

    bool acceptsFocus(xcb_window_t window)
    {
        // WM_HINTS: flags, input; the input hint counts when flag bit 0 is set.
        const QList<quint32> hints = property(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
        if (hints.size() >= 2 && (hints[0] & 1) && hints[1] == 0)
            return false;
        xcb_window_t timeWindow = window;
        const QList<quint32> indirect = property(window, m_userTimeWindow, XCB_ATOM_WINDOW);
        if (!indirect.isEmpty())
            timeWindow = indirect.first();
        const QList<quint32> time = property(timeWindow, m_userTime, XCB_ATOM_CARDINAL);
        return time.isEmpty() || time.first() != 0;
    }

    // Windows kept above the others go back to the top of the stack.
    void raiseAbove()
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        for (xcb_window_t window : qAsConst(m_above))
            xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }

    void record(Kind kind, quint32 window)
    {
        QMutexLocker lock(&m_mutex);
        m_events.append({kind, window, m_clock.elapsed()});
    }

    void handle(xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
            xcb_map_window(m_connection, window);
            record(Mapped, window);
            if (property(window, m_state, XCB_ATOM_ATOM).contains(m_stateAbove) && !m_above.contains(window))
                m_above.append(window);
            raiseAbove();
            if (acceptsFocus(window)) {
                xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                record(Focused, window);
            }
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
            uint32_t values[7];
            int n = 0;
            const uint16_t mask = request->value_mask;
            if (mask & XCB_CONFIG_WINDOW_X)
                values[n++] = uint32_t(request->x);
            if (mask & XCB_CONFIG_WINDOW_Y)
                values[n++] = uint32_t(request->y);
            if (mask & XCB_CONFIG_WINDOW_WIDTH)
                values[n++] = request->width;
            if (mask & XCB_CONFIG_WINDOW_HEIGHT)
                values[n++] = request->height;
            if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
                values[n++] = request->border_width;
            if (mask & XCB_CONFIG_WINDOW_SIBLING)
                values[n++] = request->sibling;
            if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
                values[n++] = request->stack_mode;
            xcb_configure_window(m_connection, request->window, mask, values);
            raiseAbove();
            break;
        }
        case XCB_CIRCULATE_REQUEST: {
            const auto* request = reinterpret_cast<xcb_circulate_request_event_t*>(event);
            xcb_circulate_window(m_connection, request->place, request->window);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            record(Unmapped, reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
            break;
        case XCB_DESTROY_NOTIFY:
            m_above.removeAll(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break; // errors of windows gone meanwhile, and notices we do not need
        }
    }

    void run()
    {
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (!m_stop && !xcb_connection_has_error(m_connection)) {
            ::poll(&fd, 1, 50);
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                handle(event);
                std::free(event);
            }
            xcb_flush(m_connection);
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_userTime = XCB_ATOM_NONE;
    xcb_atom_t m_userTimeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_stateAbove = XCB_ATOM_NONE;
    QList<xcb_window_t> m_above; // the manager's thread only
    QString m_error;
    QElapsedTimer m_clock;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable QMutex m_mutex;
    QList<Event> m_events; // guarded by m_mutex
};

#endif // FOCUSWINDOWMANAGER_H
