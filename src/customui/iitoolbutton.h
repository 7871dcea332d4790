#ifndef IITOOLBUTTON_H
#define IITOOLBUTTON_H

#include <QString>
#include <QVariant>

#include "customui/iconbuttonbase.h"

// Backgrounds of the bar buttons, inserted as they stand after "background-color:".
extern const QString g_buttonGradient;
extern const QString g_buttonActiveGradient;

// Style-sheet tool button of the dark bars and dialogs. Carries a QVariant id and reports
// every click as sgButtonClick(bool, QVariant). Constructor sizes are design pixels; the id,
// size, text and icon accessors come from IconButtonBase.
class IIToolButton : public IconButtonBase
{
    Q_OBJECT
public:
    // Icon button: gradient background, corner radius 2 x g_scale.
    IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                 const QString& checkedIcon, bool checkable, int width, int height, int padding,
                 QWidget* parent = nullptr);
    // Framed icon button: as the icon button with a black border and an unscaled radius, at most
    // half the shorter scaled side.
    IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                 const QString& checkedIcon, const int& radius, bool checkable, int width, int height,
                 int padding, QWidget* parent = nullptr);
    // Flat icon button: transparent until hovered, pressed or checked.
    IIToolButton(const QVariant& id, const QString& toolTip, const QString& icon, bool checkable,
                 int width, int height, int padding, QWidget* parent = nullptr);
    // Image button: the image changes on hover and press; never checkable.
    IIToolButton(const QVariant& id, const QString& text, int width, int height,
                 const QString& normalIcon, const QString& hoverIcon, QWidget* parent = nullptr);
    // Cornered icon button: rounded at the chosen corners; never checkable, reports the flag
    // last given to setButtonChecked.
    IIToolButton(const QVariant& id, const QString& toolTip, const QString& normalIcon,
                 const QString& checkedIcon, int width, int height, int corners, int padding,
                 QWidget* parent = nullptr);
    // Text button: white bold text, orange on hover, press and check. A width or height of 0
    // stretches the button in that direction; a text wider than the width widens it.
    IIToolButton(const QVariant& id, const QString& text, int width, int height, int corners,
                 bool checkable, QWidget* parent = nullptr);

    // Border-radius rules of a corner code (see cornerRadiusRules) with the radius in pixels.
    virtual QString cornerRadiusStyle(int corners, int radius);

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    int m_padding = 0;

private:
    enum Form { IconForm = 1, FramedForm, FlatForm, ImageForm, CorneredForm, TextForm };

    void finish(Form form, const QString& styleSheet, const QString& toolTip);
};

#endif // IITOOLBUTTON_H
