#ifndef IBOARDSERVICE_H
#define IBOARDSERVICE_H

#include <QColor>

#include "iservice.h"

// The board service: the way the rest of the program drives the board.
class IBoardService : public IService
{
    Q_OBJECT
public:
    static IBoardService* instance();

    virtual void init();

    // Each does nothing while the service has no board.
    virtual void setInkColor(const QColor& color);
    virtual void setInkThickness(const int& thickness);
    virtual void setInkOpacity(const int& opacity);
    virtual void setEraserSize(const int& size);

protected:
    IBoardService() = default;
};

#endif // IBOARDSERVICE_H
