// Size, place and close button of the split-screen view and the picture pane.
#include "customui/splitpane.h"

#include <QIcon>
#include <QToolButton>

#include "customui/pointerscreen.h"
#include "customui/uiscale.h"

namespace {

QRect availableArea(bool defaultScreen)
{
    return defaultScreen ? primaryScreenArea() : pointerScreenArea();
}

} // namespace

QSize splitPaneSize(const QSize& window)
{
    // The cast covers the whole difference, and the integer division then drops an odd pixel: at
    // scale 1 a window 1921 wide gives 1661 / 2 = 830.
    const int width = int(window.width() - 200 * g_scale - 60 * g_scale) / 2;
    const int height = int(window.height() - 40 * g_scale - 100 * g_scale);
    return QSize(width, height);
}

QSize splitPaneDefaultSize()
{
    return splitPaneSize(availableArea(true).size());
}

QPoint splitPanePosition(bool defaultScreen)
{
    const QRect area = availableArea(defaultScreen);
    // The area's own origin is added because a screen can start away from zero: with x at 1920 and
    // scale 1 the pane goes to 2120.
    return QPoint(int(area.x() + 200 * g_scale), int(area.y() + 40 * g_scale));
}

QToolButton* createSplitPaneCloseButton(QWidget* pane)
{
    auto* button = new QToolButton(pane);
    button->setStyleSheet(QStringLiteral("border:none;background-color:transparent"));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(QStringLiteral(":/root/root/tsclose.svg")));
    const int icon = int(60 * g_scale);
    button->setIconSize(QSize(icon, icon));
    const int side = int(62 * g_scale);
    button->setFixedSize(side, side);
    // Reads the pane's width once, so the pane needs its size before this call; a later resize
    // leaves the button where it is.
    button->move(int(pane->width() - side - 20 * g_scale), int(20 * g_scale));
    return button;
}
