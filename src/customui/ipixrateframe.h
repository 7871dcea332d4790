// The resolution pop-up of the camera tool bar.
#ifndef IPIXRATEFRAME_H
#define IPIXRATEFRAME_H

#include <QList>
#include <QSizeF>

#include "customui/icamerapopupframe.h"

class QAbstractButton;
class QRadioButton;

// One radio button per size the current camera offers (property "pixrate", a QSizeF), the
// stored resolution marked; a click stores and applies the size and hides the pop-up. Rebuilt
// by refreshResolutions at every camera start. Stands above camera-bar button 2. The buttons
// are children of the pop-up; the list holds exactly the buttons on screen. GUI thread only.
class IPixRateFrame : public ICameraPopupFrame
{
    Q_OBJECT
public:
    IPixRateFrame(QObject* app, QWidget* parent);

    // Marks the first button of that size; unless markOnly it is then applied (and the pop-up
    // hidden). True when a button of that size exists. No match: markOnly marks nothing,
    // otherwise the first listed size is marked and applied.
    virtual bool setCurrentResolution(const QSizeF& size, bool markOnly);
    // Rebuilds the buttons from the current camera's sizes and marks the stored resolution
    // (nothing when it is not offered).
    virtual void refreshResolutions();

    // The buttons shown, in order.
    QList<QAbstractButton*> resolutionButtons() const { return m_buttons; }

public slots:
    // A resolution button was clicked: hide, store and apply its size.
    virtual void slButtonClick();

protected:
    virtual void CreateUI();
    virtual QRadioButton* CreateRadioButton(QSizeF size);

    // Checks the button at the index alone; -1 leaves every button unchecked.
    void markButton(int index);
    // The index of the first button of the size, or -1.
    int indexOf(const QSizeF& size) const;

    QList<QAbstractButton*> m_buttons;
};

#endif // IPIXRATEFRAME_H
