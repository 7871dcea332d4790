#ifndef IMODE_H
#define IMODE_H

#include <QList>

#include "board/model/imodebase.h"

class ISlide;

// The common tool: keeps track of the devices that are down and notifies through the event
// handle. Tools that keep this bookkeeping call these operations first from their overrides.
class IMode : public IModeBase
{
public:
    explicit IMode(QGraphicsView* view);

    // A second press of a device that is down is ignored.
    void devicePress(IDeviceInput* input) override;
    // Moves and releases of devices that are not down are ignored.
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    void setCursor(const QCursor& cursor) override;
    // The picture scaled to width x height with its hot spot in the middle; the arrow cursor when
    // no file exists at path.
    void setCursorFromFile(const QString& path, int width, int height) override;
    void activate() override;
    // Forgets the devices that are down.
    void deactivate() override;

    // The board view's current page.
    ISlide* scene() const;
    bool isDevicePressed(int id) const;

protected:
    ~IMode();

    QList<int> m_pressedDevices;
};

// The mode of ModeNone: does nothing of its own.
class INoneMode : public IMode
{
public:
    INoneMode();
    ~INoneMode();

    // A process-wide none mode, made on first use.
    static INoneMode* instance();
};

#endif // IMODE_H
