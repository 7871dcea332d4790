/*
 * Tracks which device ids are down and passes their input on as signals of the event handle. A
 * press opens an id, moves count while it is open, and a release or deactivate closes it. The page
 * is looked up through the view on each call, so it follows page changes.
 */
#include "board/model/imode.h"

#include <QFile>
#include <QPixmap>

#include "board/iboard.h"
#include "board/model/ideviceinput.h"

IMode::IMode(QGraphicsView* view)
    : IModeBase(view)
{
}

IMode::~IMode() = default;

void IMode::devicePress(IDeviceInput* input)
{
    if (m_pressedDevices.contains(input->id()))
        return;
    // Recorded before the signal, so receivers already see the device as pressed; a release
    // likewise removes it first.
    m_pressedDevices.append(input->id());
    if (m_eventHandle) {
        IDeviceArgs args(this, input);
        emit m_eventHandle->devicePress(&args);
    }
}

void IMode::deviceMove(IDeviceInput* input)
{
    if (!m_pressedDevices.contains(input->id()) || !m_eventHandle)
        return;
    IDeviceArgs args(this, input);
    emit m_eventHandle->deviceMove(&args);
}

void IMode::deviceRelease(IDeviceInput* input)
{
    if (!m_pressedDevices.contains(input->id()))
        return;
    m_pressedDevices.removeAll(input->id());
    if (m_eventHandle) {
        IDeviceArgs args(this, input);
        emit m_eventHandle->deviceRelease(&args);
    }
}

void IMode::setCursor(const QCursor& cursor)
{
    m_cursor = cursor;
}

void IMode::setCursorFromFile(const QString& path, int width, int height)
{
    if (!QFile::exists(path)) {
        m_cursor = QCursor(Qt::ArrowCursor);
        return;
    }
    const QPixmap pixmap = QPixmap(path).scaled(width, height, Qt::IgnoreAspectRatio,
                                                 Qt::FastTransformation);
    m_cursor = QCursor(pixmap, -1, -1);
}

void IMode::activate()
{
}

void IMode::deactivate()
{
    // Later moves and releases of these devices are ignored until a new press.
    m_pressedDevices.clear();
}

ISlide* IMode::scene() const
{
    IBoard* board = qobject_cast<IBoard*>(m_view);
    return board ? board->currentSlide() : nullptr;
}

bool IMode::isDevicePressed(int id) const
{
    return m_pressedDevices.contains(id);
}

INoneMode::INoneMode()
    : IMode(nullptr)
{
}

INoneMode::~INoneMode() = default;

INoneMode* INoneMode::instance()
{
    // Separate from the none mode the mode manager creates for itself.
    static INoneMode mode;
    return &mode;
}
