/*
 * Builds the widget fonts from one UTF-8 family name and a screen-dependent size.
 */
#include "customui/scaledfont.h"

#include "customui/uiscale.h"

const char* const kUiFontFamily = "微软雅黑";

QFont scaledFont(int designSize, int weight)
{
    return QFont(QString::fromUtf8(kUiFontFamily), scaledFontPointSize(designSize), weight, false);
}
