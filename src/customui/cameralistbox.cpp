// The camera list box: its view, style and size.
#include "customui/cameralistbox.h"

#include <QComboBox>
#include <QListView>

#include "customui/uiscale.h"

QComboBox* createCameraListBox(const QFont& font, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    auto* view = new QListView;
    view->setFont(font);
    box->setView(view);
    box->setFont(font);
    const double s = g_scale;
    box->setStyleSheet(QString("QComboBox {"
                               " color: white;"
                               " background-color: rgb(50,50,50);"
                               " border: %1px solid black;"
                               " border-radius: %3px;"
                               " padding: %1px %2px %1px %2px;"
                               " height: %5px;"
                               "}"
                               "QComboBox QAbstractItemView { border: none; }"
                               "QComboBox QAbstractItemView::item {"
                               " border: none; height: %6px; color: white; background-color: rgb(50,50,50);"
                               "}"
                               "QComboBox::drop-down {"
                               " subcontrol-origin: padding;"
                               " subcontrol-position: top right;"
                               " width: %4px;"
                               " border-left-width: %1px;"
                               " border-left-color: darkgray;"
                               " border-left-style: solid;"
                               " border-top-right-radius: %3px;"
                               " border-bottom-right-radius: %3px;"
                               "}"
                               "QComboBox::down-arrow {"
                               " width: %7px;"
                               " height: %7px;"
                               " image: url(:/ui/ui/downArrow.svg);"
                               "}")
                           .arg(1 * s)
                           .arg(2 * s)
                           .arg(3 * s)
                           .arg(30 * s)
                           .arg(25 * s)
                           .arg(25 * s)
                           .arg(20 * s));
    box->setFixedSize(int(160 * s), int(28 * s));
    box->hide();
    return box;
}
