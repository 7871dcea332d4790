#ifndef IDEVICEINPUT_H
#define IDEVICEINPUT_H

#include <QPointF>

class QEvent;
class IMode;

// One pointer event as a tool sees it. The record owns a copy of the originating event, which keeps
// only its type and accepted flag (a plain QEvent copy: never downcast it); the buttons and
// keyboard modifiers are read from the originating event and kept in the record itself. Copies of
// the record make copies of the event.
class IDeviceInput
{
public:
    IDeviceInput();
    // event must not be null.
    IDeviceInput(const QPointF& pos, const QEvent* event, int id);
    IDeviceInput(const IDeviceInput& other);
    IDeviceInput& operator=(const IDeviceInput& other);
    ~IDeviceInput();

    QEvent* event() const { return m_event; }
    // Position in the board view's viewport coordinates.
    QPointF pos() const { return m_pos; }
    // True when the originating event was no mouse event.
    bool isNotMouseEvent() const { return m_notMouseEvent; }
    int id() const { return m_id; }
    // Keyboard modifiers of the originating event (none for events without modifiers).
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    // The button that caused the event and the buttons held (none for events without buttons).
    Qt::MouseButton button() const { return m_button; }
    Qt::MouseButtons buttons() const { return m_buttons; }

private:
    QEvent* m_event = nullptr;
    QPointF m_pos;
    bool m_notMouseEvent = false;
    int m_id = 0;
    Qt::KeyboardModifiers m_modifiers;
    Qt::MouseButton m_button = Qt::NoButton;
    Qt::MouseButtons m_buttons;
};

// Argument of the modes' notification signals. It owns nothing: a mode emits it from the stack,
// so receivers connect directly and do not keep the pointer beyond the call.
class IDeviceArgs
{
public:
    IDeviceArgs(IMode* mode, IDeviceInput* input);
    IDeviceInput* input() const { return m_input; }
    IMode* mode() const { return m_mode; }

private:
    IDeviceInput* m_input;
    IMode* m_mode;
};

#endif // IDEVICEINPUT_H
