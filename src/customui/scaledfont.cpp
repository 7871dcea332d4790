#include "scaledfont.h"

#include <QApplication>
#include <QDesktopWidget>

#include "iapplication.h"

const char* const kUiFontFamily = "微软雅黑";

int scaledFontPointSize(int designSize)
{
    const int dpi = QApplication::desktop()->logicalDpiX();
    const float factor = 96.0f / float(dpi > 0 ? dpi : 96);
    return int(factor * designSize * g_scale);
}

QFont scaledFont(int designSize, int weight)
{
    return QFont(QString::fromUtf8(kUiFontFamily), scaledFontPointSize(designSize), weight, false);
}
