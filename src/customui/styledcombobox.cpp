/*
 * Builds a combo box whose look comes from one style sheet template filled with lengths at the UI
 * scale. The box and its list get separate fonts, and each length is multiplied by g_scale when
 * the box is made, so a later change of the scale does not reach boxes already built.
 */
#include "customui/styledcombobox.h"

#include <QComboBox>
#include <QListView>

#include "customui/uiscale.h"

namespace {

// %1 is the border width and vertical padding, %2 the side padding, %3 the corner radius, %4 the
// drop-down width, %5 the box height, %6 the item height and %7 the arrow side. The arguments in
// createStyledComboBox must keep this order.
const char* const kComboStyle =
    "QComboBox {"
    "                                       border: %1px solid gray;"
    "                                       border-radius: %3px;"
    "                                       padding: %1px %2px %1px %2px;"
    "                                         height: %5px;"
    "                                        min-width: 5em;"
    "                                      }"
    "                                        QComboBox QAbstractItemView::item {"
    "height: %6px;"
    "}"
    "                                        QComboBox::drop-down {"
    "                                        subcontrol-origin: padding;"
    "                                        subcontrol-position: top right;"
    "                                        width: %4px;"
    "                                        border-left-width: %1px;"
    "                                        border-left-color: darkgray;"
    "                                        border-left-style: solid;"
    "                                        border-top-right-radius: %3px;"
    "                                        border-bottom-right-radius: %3px;"
    "                                    }"
    "                                    QComboBox::down-arrow {"
    "                                        width: %7px;"
    "                                        height: %7px;"
    "                                        image: url(:/ui/ui/downArrow.svg);"
    "                                    }"
    "                                    ";

// Keeps fractions to six significant digits instead of rounding to whole pixels: 4 / 3 becomes
// "1.33333", and 30.0 becomes plain "30".
QString general(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

QComboBox* createStyledComboBox(const QStringList& items, const int& height, const QFont& boxFont,
                                const int& itemHeight, const QFont& listFont, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    // A view of its own lets the list carry listFont while the box carries boxFont; setView makes
    // the box its owner.
    auto* view = new QListView();
    view->setFont(listFont);
    box->setView(view);
    box->setFont(boxFont);
    const double k = g_scale;
    box->setStyleSheet(QString::fromLatin1(kComboStyle)
                           .arg(general(k), general(2 * k), general(3 * k), general(30 * k),
                                general(height * k), general(itemHeight * k), general(20 * k)));
    return box;
}
