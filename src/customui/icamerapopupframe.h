// The frame the camera tool bar's pop-ups share: untitled gradient panel, placement above the
// bar button that opens it, the labels' and radio buttons' look.
#ifndef ICAMERAPOPUPFRAME_H
#define ICAMERAPOPUPFRAME_H

#include <QFont>
#include <QString>

#include "customui/icustomwidget.h"

class QRadioButton;

// Base of the resolution, colour-adjustment, focus and exposure and camera chooser pop-ups.
// Keeps the application object (not owned); reaches the main window's camera tool bar through
// IApplication::mainFrame. GUI thread only.
class ICameraPopupFrame : public ICustomWidget
{
    Q_OBJECT
public:
    // buttonId: the camera-bar button the pop-up stands above; keepLeftOnScreen: the left edge
    // never leaves the screen under the cursor (the pop-up of the bar's leftmost button).
    ICameraPopupFrame(QObject* app, int buttonId, bool keepLeftOnScreen, QWidget* parent);

    // true: placed above its bar button and shown; false: hidden.
    virtual void showFrame(const bool& show);

    int buttonId() const { return m_buttonId; }

    // The look of the pop-ups' labels and radio buttons.
    static QString labelStyleSheet();
    static QFont labelFont(int size, int weight);
    static QRadioButton* createStyledRadioButton(const QString& text);

protected:
    // Where showFrame(true) puts the top-left corner.
    QPoint framePosition();

    QObject* m_pApp = nullptr;
    int m_buttonId = 0;
    bool m_keepLeftOnScreen = false;
};

#endif // ICAMERAPOPUPFRAME_H
