#ifndef STYLEDCOMBOBOX_H
#define STYLEDCOMBOBOX_H

#include <QFont>
#include <QStringList>

class QComboBox;
class QWidget;

// A combo box with the items, a thin grey rounded border and a drop-down part with an arrow,
// sized by the UI scale. height and itemHeight are design pixels of the box and the list items.
QComboBox* createStyledComboBox(const QStringList& items, const int& height, const QFont& boxFont,
                                const int& itemHeight, const QFont& listFont, QWidget* parent);

#endif // STYLEDCOMBOBOX_H
