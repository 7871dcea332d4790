#ifndef UISCALE_H
#define UISCALE_H

#include <QSize>

// UI scale: design pixels (for 1920 x 1080) times these factors. Set once before any window.
extern double g_scale;
extern double g_scaleX;
extern double g_scaleY;

struct UiScale
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scale = 1.0;
};

// The UI scale for a primary screen of the given full size.
UiScale computeUiScale(const QSize& screen);

// Point size of a design font size under the UI scale (96 / logical DPI * size * g_scale).
int scaledFontPointSize(double designSize);

#endif // UISCALE_H
