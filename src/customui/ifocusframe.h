// The focus and exposure pop-up of the camera tool bar.
#ifndef IFOCUSFRAME_H
#define IFOCUSFRAME_H

#include "customui/icamerapopupframe.h"
#include "devices/icamerainfo.h"

class ICustomSlider;

// Focus and exposure of the current camera, each automatic (its "Automatic" box checked) or a
// slider percent 0-100 of the camera's range. The choice is kept in g_cameraFocus and
// g_cameraExposure (-1 automatic, else the percent; in memory, written at the close) and given
// to every camera when it starts, exposure first (-999 to the camera for automatic). Stands
// above camera-bar button 0, its left edge kept on the screen. GUI thread only.
class IFocusFrame : public ICameraPopupFrame
{
    Q_OBJECT
public:
    // Selectors of the two properties.
    enum Property { Focus = 1, Exposure = 2 };

    IFocusFrame(QObject* app, QWidget* parent);

    // Reads the camera's ranges and gives the camera the stored choices.
    virtual void initDefaultValues();

    ICustomSlider* focusSlider() const { return m_pFocusSlider; }
    ICustomSlider* exposureSlider() const { return m_pExposureSlider; }

protected:
    virtual void CreateUI();

    const CameraParameterItem& item(int which) const;
    ICustomSlider* slider(int which) const;
    int& stored(int which) const;
    // Sends the camera value of the percent, or -999 for automatic.
    void sendPercent(int which, int percent);
    void sendAutomatic(int which);
    // The user moved a slider, or changed an "Automatic" box.
    void onValueChanged(int which, int percent);
    void onStateChanged(int which, int state);
    // Places the slider and box of a property at its stored choice and sends that choice.
    void applyStored(int which);

    CameraParameterData m_parameters;
    ICustomSlider* m_pFocusSlider = nullptr;
    ICustomSlider* m_pExposureSlider = nullptr;
    // Set while applyStored places a slider: its reports are not the user's.
    bool m_placing = false;
};

#endif // IFOCUSFRAME_H
