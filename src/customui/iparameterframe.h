// The colour-adjustment pop-up of the camera tool bar.
#ifndef IPARAMETERFRAME_H
#define IPARAMETERFRAME_H

#include "customui/icamerapopupframe.h"
#include "devices/icamerainfo.h"

class ICustomSlider;
class IIToolButton;

// Contrast, brightness and saturation of the current camera, each a slider of 0-100 percent of
// the camera's range. The user's slider moves are sent to the camera at once; "Default" sends
// the camera's default values; "OK" hides the pop-up. A camera start only places the sliders at
// the camera's current values and sends nothing. Stands above camera-bar button 7. GUI thread
// only.
class IParameterFrame : public ICameraPopupFrame
{
    Q_OBJECT
public:
    // Selectors of the three properties.
    enum Property { Contrast = 0, Brightness = 1, Saturation = 2 };

    IParameterFrame(QObject* app, QWidget* parent);

    // Moves one slider (selector 0, 1 or 2; any other does nothing) to the percent, truncated;
    // a change is sent to the camera.
    virtual void setSliderValue(int which, const double& percent);
    // Reads the camera's ranges and values and places the sliders at the current values.
    virtual void initDefaultValues();

    // The slider of a selector, or null.
    ICustomSlider* slider(int which) const;
    IIToolButton* defaultButton() const { return m_pDefaultButton; }
    IIToolButton* okButton() const { return m_pOkButton; }

protected:
    virtual void CreateUI();
    virtual CameraParameterData readParameters();

    // The record of a selector within the camera parameters.
    const CameraParameterItem& item(int which) const;
    // Sends the camera value of the percent for the selector.
    void sendPercent(int which, int percent);
    void sendValue(int which, int value);
    // Places the slider at the percent of the value without sending.
    void placeSlider(int which, int value);
    // "Default": each camera default sent as it is, the sliders placed at its percent.
    void restoreDefaults();

    ICustomSlider* m_pContrastSlider = nullptr;
    ICustomSlider* m_pBrightnessSlider = nullptr;
    ICustomSlider* m_pSaturationSlider = nullptr;
    IIToolButton* m_pDefaultButton = nullptr;
    IIToolButton* m_pOkButton = nullptr;
    CameraParameterData m_parameters;
};

#endif // IPARAMETERFRAME_H
