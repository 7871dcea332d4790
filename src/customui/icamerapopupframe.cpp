// The frame the camera tool bar's pop-ups share.
#include "customui/icamerapopupframe.h"

#include <QRadioButton>
#include <QScreen>

#include "customui/icameratoolbar.h"
#include "customui/pointerscreen.h"
#include "customui/radiomarkstyle.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "mainframe.h"

// Places a pop-up above its camera-bar button and supplies the look its contents share. Showing
// asks the bar for the button's position each time, so the pop-up follows a window that has moved
// since. The derived class must have sized itself first, because the placement uses its width and
// height.
ICameraPopupFrame::ICameraPopupFrame(QObject* app, int buttonId, bool keepLeftOnScreen, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
    , m_buttonId(buttonId)
    , m_keepLeftOnScreen(keepLeftOnScreen)
{
    setGradientBackground(true);
}

void ICameraPopupFrame::showFrame(const bool& show)
{
    if (!show) {
        setVisible(false);
        return;
    }
    move(framePosition());
    setVisible(true);
}

QPoint ICameraPopupFrame::framePosition()
{
    // Without a main window or camera bar the button's corner counts as (0, 0).
    QPoint pos;
    auto* app = qobject_cast<IApplication*>(m_pApp);
    MainFrame* frame = app ? app->mainFrame() : nullptr;
    if (frame && frame->m_pCameraToolBar)
        pos = frame->m_pCameraToolBar->buttonPos(m_buttonId);
    // Centred on a point 42 right of the button's left edge, the bottom edge 10 above the button.
    int x = int(pos.x() + 42 * g_scale - width() / 2);
    const int y = int(pos.y() - height() - 10 * g_scale);
    // At scale 1, a pop-up 300 wide over a button at x = 20 gets 20 + 42 - 150 = -88; on a screen
    // starting at 0 this becomes 0. The right edge is not limited.
    if (m_keepLeftOnScreen) {
        if (const QScreen* screen = pointerScreen())
            x = qMax(x, screen->availableGeometry().left());
    }
    return QPoint(x, y);
}

QString ICameraPopupFrame::labelStyleSheet()
{
    return QStringLiteral("color:white;background-color:transparent;");
}

QFont ICameraPopupFrame::labelFont(int size, int weight)
{
    return scaledFont(size, weight);
}

QRadioButton* ICameraPopupFrame::createStyledRadioButton(const QString& text)
{
    // Created without a parent: the caller must put it in a layout or otherwise take ownership.
    auto* button = new QRadioButton(text);
    button->setStyleSheet(radioMarkStyleSheet());
    button->setFont(scaledFont(14, 87));
    return button;
}
