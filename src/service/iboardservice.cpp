#include "iboardservice.h"

#include "iboard.h"

IBoardService* IBoardService::instance()
{
    static IBoardService service;
    return &service;
}

void IBoardService::init()
{
}

void IBoardService::setInkColor(const QColor&)
{
    if (!board())
        return;
}

void IBoardService::setInkThickness(const int&)
{
    if (!board())
        return;
}

void IBoardService::setInkOpacity(const int&)
{
    if (!board())
        return;
}

void IBoardService::setEraserSize(const int&)
{
    if (!board())
        return;
}
