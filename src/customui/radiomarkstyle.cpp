// The round radio mark's style sheet at the UI scale.
#include "customui/radiomarkstyle.h"

#include <QtGlobal>

#include "customui/uiscale.h"

int radioMarkSide()
{
    // Rounding half the side before doubling keeps the result even: at scale 0.7, 5.6 rounds to 6
    // and gives 12. The floor of 2 keeps the radius at least 1.
    return qMax(2, 2 * qRound(8 * g_scale));
}

QString radioMarkStyleSheet()
{
    const int side = radioMarkSide();
    return QString("QRadioButton { color:white; background-color:transparent; border:none;}"
                   "QRadioButton::indicator {width:%1px;height:%1px;border-radius:%2px}"
                   "QRadioButton::indicator:checked {background-color:rgb(51,133,255);}"
                   "QRadioButton::indicator:unchecked {background-color:white;}")
        .arg(side)
        .arg(side / 2);
}
