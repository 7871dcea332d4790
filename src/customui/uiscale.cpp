/*
 * Computes scale factors from a screen size and font sizes from its DPI; the globals stay 1.0
 * until assigned elsewhere.
 */
#include "customui/uiscale.h"

#include <QGuiApplication>
#include <QScreen>

double g_scale = 1.0;
double g_scaleX = 1.0;
double g_scaleY = 1.0;

UiScale computeUiScale(const QSize& screen)
{
    const double w = screen.width();
    const double h = screen.height();
    UiScale s;
    s.scaleX = w / 1920.0;
    s.scaleY = h / 1080.0;
    // 16:9 or wider: the height limits; narrower: the width does.
    const float wideness = float(w / h - 1.7777777777777777);
    s.scale = wideness >= 0.0f ? s.scaleY : s.scaleX;
    // Below 1920 wide all three factors become equal: 1 down to 1420 pixels, then width / 1420, so
    // 1366 gives about 0.962.
    if (s.scaleX < 1.0) {
        const double all = s.scaleX < 0.7395833333333334 ? w / 1420.0 : 1.0;
        s.scaleX = s.scaleY = s.scale = all;
    }
    return s;
}

int scaledFontPointSize(double designSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const float dpiRatio = screen ? float(96.0 / screen->logicalDotsPerInchX()) : 1.0f;
    return int(dpiRatio * designSize * g_scale);
}
