// The frame the board tool bar's pop-ups share: placement beside their bar button and the
// show/hide protocol with a step of each pop-up's own on showing and on hiding.
#ifndef BOARDBARPOPUP_H
#define BOARDBARPOPUP_H

#include <QPoint>
#include <QSize>

#include "customui/icustomwidget.h"

// A frameless, translucent tool window with the rounded gradient background, made once with the
// main window as parent and hidden or shown from then on. It finds the board tool bar among the
// main window's children; without one it stands at (0, 0) less its own size. GUI thread only.
class BoardBarPopup : public ICustomWidget
{
    Q_OBJECT
public:
    // true: placed at the bar button, the step on showing, shown; false: the step on hiding
    // (also when the pop-up was not open), hidden.
    virtual void showFrame(const bool& show);

    // Where a pop-up of the given size stands for a button whose top-left corner is at buttonPos:
    // its right edge 10 x scale left of the button, its middle 25 x scale below the button's top.
    static QPoint popupPosition(const QPoint& buttonPos, const QSize& size, double scale);

    // The board tool bar button the pop-up belongs to.
    int buttonId() const { return m_buttonId; }

protected:
    BoardBarPopup(QObject* app, int buttonId, QWidget* parent);

    virtual void stepOnShowing() {}
    virtual void stepOnHiding() {}

    // Global position of the top-left corner of the pop-up's bar button, or (0, 0).
    QPoint barButtonPos() const;

    QObject* m_pApp = nullptr;

private:
    int m_buttonId = 0;
};

#endif // BOARDBARPOPUP_H
