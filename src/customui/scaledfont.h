#ifndef SCALEDFONT_H
#define SCALEDFONT_H

#include <QFont>

// Family of every font of the widget kit; installUiFontFamilies (customui/uifontfamilies.h) maps
// it to installed families.
extern const char* const kUiFontFamily;

// "微软雅黑" at the scaled point size of the design size (scaledFontPointSize), given weight,
// not italic.
QFont scaledFont(int designSize, int weight);

#endif // SCALEDFONT_H
