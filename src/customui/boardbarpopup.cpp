// Placement and show/hide of the board tool bar's pop-ups.
#include "customui/boardbarpopup.h"

#include "customui/iboardtoolbar.h"
#include "customui/uiscale.h"

// Places a pop-up afresh each time it is shown, from where its button is then, and runs the
// subclass's step before the visibility changes, so that step already finds the pop-up in its
// place.
BoardBarPopup::BoardBarPopup(QObject* app, int buttonId, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
    , m_buttonId(buttonId)
{
}

QPoint BoardBarPopup::popupPosition(const QPoint& buttonPos, const QSize& size, double scale)
{
    // At scale 1, a 200 x 100 pop-up for a button at (500, 300) stands at (290, 275).
    const double x = buttonPos.x() - size.width() - 10 * scale;
    const double y = buttonPos.y() + 25 * scale - size.height() / 2;
    return QPoint(int(x), int(y));
}

QPoint BoardBarPopup::barButtonPos() const
{
    QWidget* window = parentWidget();
    IBoardToolBar* bar = window ? window->findChild<IBoardToolBar*>() : nullptr;
    return bar ? bar->buttonPos(m_buttonId) : QPoint(0, 0);
}

void BoardBarPopup::showFrame(const bool& show)
{
    if (show) {
        move(popupPosition(barButtonPos(), size(), g_scale));
        stepOnShowing();
        setVisible(true);
    } else {
        stepOnHiding();
        setVisible(false);
    }
}
