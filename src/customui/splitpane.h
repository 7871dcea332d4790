#ifndef SPLITPANE_H
#define SPLITPANE_H

// What the split-screen view and the picture pane share: their size and place over the left
// half of the main window's board area, their close button, and where their picture comes from.

#include <QPoint>
#include <QSize>
#include <QStringList>

#include <functional>

class QToolButton;
class QWidget;

// The selected gallery pictures in list order; the panes show the last one.
using PictureSource = std::function<QStringList()>;

// The left half of the board area of a window of this size: ((width - 260) / 2, height - 140)
// design pixels, each difference truncated after scaling, the width then halved.
QSize splitPaneSize(const QSize& window);
// The same for the available geometry of the default screen (the size at construction).
QSize splitPaneDefaultSize();
// (200, 40) design pixels from the top left of the available geometry of the screen under the
// pointer (of the default screen with defaultScreen set).
QPoint splitPanePosition(bool defaultScreen = false);

// The round close button at the top right of the pane as it is sized now: transparent, icon
// only, 60 design pixels in a 62 square, 20 from the top and right edges.
QToolButton* createSplitPaneCloseButton(QWidget* pane);

#endif // SPLITPANE_H
