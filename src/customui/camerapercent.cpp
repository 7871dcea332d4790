// Conversion between a slider's percent and a camera property's value.
#include "customui/camerapercent.h"

#include <QtGlobal>

int cameraValueOfPercent(int minimum, int maximum, int percent)
{
    // Whole numbers throughout: C++ division truncates toward zero.
    const qint64 hundredfold = qint64(minimum) * 100 + (qint64(maximum) - minimum) * percent;
    return int(hundredfold / 100);
}

int percentOfCameraValue(int minimum, int maximum, int value)
{
    const qint64 range = qint64(maximum) - minimum;
    if (range == 0)
        return 0;
    return int((qint64(value) - minimum) * 100 / range);
}
