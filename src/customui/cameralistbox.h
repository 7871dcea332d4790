#ifndef CAMERALISTBOX_H
#define CAMERALISTBOX_H

// The dark drop-down list of cameras that the title bar and the picture-in-picture window open
// under their camera buttons.

#include <QFont>

class QComboBox;
class QWidget;

// A hidden combo box with a list view, the given font on both, the dark style and the fixed
// size 160 x 28, all sized by the UI scale. Its items are added by the caller. In the open
// list the box's current item is marked orange on a dark grey and the item under the pointer
// has a lighter grey.
QComboBox* createCameraListBox(const QFont& font, QWidget* parent);

#endif // CAMERALISTBOX_H
