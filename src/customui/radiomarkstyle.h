// The style sheet of the radio buttons on the dark pop-ups and dialogs: white text, and a round
// mark, blue when checked, white when not.
#ifndef CUSTOMUI_RADIOMARKSTYLE_H
#define CUSTOMUI_RADIOMARKSTYLE_H

#include <QString>

// Side of the mark in pixels at the UI scale: 16 design pixels, made whole and even. The style
// sheet rounds lengths to whole pixels and draws a mark whose radius exceeds half its side as a
// square, so the radius is exactly half this side.
int radioMarkSide();

// The radio button's style sheet with that mark.
QString radioMarkStyleSheet();

#endif // CUSTOMUI_RADIOMARKSTYLE_H
