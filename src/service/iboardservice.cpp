#include "iboardservice.h"

#include "iapplication.h"
#include "iboard.h"
#include "iboardstate.h"

IBoardService* IBoardService::instance()
{
    static IBoardService service;
    return &service;
}

void IBoardService::init()
{
}

void IBoardService::setInkColor(const QColor& color)
{
    if (!board())
        return;
    board()->boardState()->setInkColor(color);
}

void IBoardService::setInkThickness(const int& thickness)
{
    if (!board())
        return;
    board()->boardState()->setInkThickness(thickness);
}

void IBoardService::setInkOpacity(const int& opacity)
{
    if (!board())
        return;
    board()->boardState()->setInkOpacity(opacity);
}

// The eraser is a square of the given size in UI-scaled pixels.
void IBoardService::setEraserSize(const int& size)
{
    if (!board())
        return;
    const qreal side = size * g_scale;
    board()->boardState()->setPointEraserSize(QSizeF(side, side));
}
