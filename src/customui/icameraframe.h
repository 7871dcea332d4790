// The camera chooser pop-up of the camera tool bar.
#ifndef ICAMERAFRAME_H
#define ICAMERAFRAME_H

#include <QVariant>

#include "customui/icamerapopupframe.h"

class QRadioButton;

// Never shown by the program (its button is hidden); the camera chooser. Exercised by tst_camerapopups.
// One radio button per USB camera listed at start (property "flag": the camera's index), the
// current one marked. A choice hides the pop-up, logs it and makes the focus, resolution and
// colour-adjustment pop-ups read the current camera again; it does not switch the camera.
// Stands above camera-bar button 15, which the bar keeps hidden, its left edge kept on the
// screen. GUI thread only.
class ICameraFrame : public ICameraPopupFrame
{
    Q_OBJECT
public:
    ICameraFrame(QObject* app, QWidget* parent);

public slots:
    virtual void slButtonClick();

protected:
    virtual void CreateUI();
    virtual QRadioButton* CreateRadioButton(const QVariant& flag, const QString& text);
};

#endif // ICAMERAFRAME_H
