/*
 * Keeps an input event usable after Qt has destroyed the original, by owning a heap copy of it
 * together with the position, id, modifiers and buttons. Each object deletes its own copy, so
 * copying an input duplicates the event as well.
 */
#include "board/model/ideviceinput.h"

#include <QEvent>
#include <QInputEvent>
#include <QMouseEvent>

IDeviceInput::IDeviceInput() = default;

// The event is dereferenced at once and must not be null.
IDeviceInput::IDeviceInput(const QPointF& pos, const QEvent* event, int id)
    : m_event(new QEvent(*event))
    , m_pos(pos)
    , m_notMouseEvent(dynamic_cast<const QMouseEvent*>(event) == nullptr)
    , m_id(id)
{
    // The copy is a plain QEvent: read what the tools need from the original now.
    if (auto input = dynamic_cast<const QInputEvent*>(event))
        m_modifiers = input->modifiers();
    // For other events, such as touch, the button fields keep their defaults.
    if (auto mouse = dynamic_cast<const QMouseEvent*>(event)) {
        m_button = mouse->button();
        m_buttons = mouse->buttons();
    }
}

IDeviceInput::IDeviceInput(const IDeviceInput& other)
    : m_event(other.m_event ? new QEvent(*other.m_event) : nullptr)
    , m_pos(other.m_pos)
    , m_notMouseEvent(other.m_notMouseEvent)
    , m_id(other.m_id)
    , m_modifiers(other.m_modifiers)
    , m_button(other.m_button)
    , m_buttons(other.m_buttons)
{
}

IDeviceInput& IDeviceInput::operator=(const IDeviceInput& other)
{
    if (this == &other)
        return *this;
    // Copied before the old event is deleted, so a failed allocation leaves this object intact.
    QEvent* copy = other.m_event ? new QEvent(*other.m_event) : nullptr;
    delete m_event;
    m_event = copy;
    m_pos = other.m_pos;
    m_notMouseEvent = other.m_notMouseEvent;
    m_id = other.m_id;
    m_modifiers = other.m_modifiers;
    m_button = other.m_button;
    m_buttons = other.m_buttons;
    return *this;
}

IDeviceInput::~IDeviceInput()
{
    delete m_event;
}

// Takes both pointers as given; the input is not cloned here.
IDeviceArgs::IDeviceArgs(IMode* mode, IDeviceInput* input)
    : m_input(input)
    , m_mode(mode)
{
}
