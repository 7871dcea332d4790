#ifndef SCALEDFONT_H
#define SCALEDFONT_H

#include <QFont>

// Family of every font of the widget kit.
extern const char* const kUiFontFamily;

// Point size of a design font size: 96 / the desktop's logical horizontal DPI (single
// precision), times the size, times g_scale, truncated toward zero.
int scaledFontPointSize(int designSize);

// "微软雅黑" at scaledFontPointSize(designSize) with the given weight, not italic.
QFont scaledFont(int designSize, int weight);

#endif // SCALEDFONT_H
