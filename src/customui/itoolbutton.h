#ifndef ITOOLBUTTON_H
#define ITOOLBUTTON_H

#include <QString>
#include <QVariant>

#include "customui/iconbuttonbase.h"

// Tool button of the light panels (text bar, text element menu). Carries a QVariant id and
// reports clicks as sgButtonClick(bool, QVariant). A button with a checked icon is checkable
// and a click never unchecks it. Constructor sizes are design pixels; the id, size, text and
// icon accessors come from IconButtonBase.
class IToolButton : public IconButtonBase
{
    Q_OBJECT
public:
    // Icon button.
    IToolButton(const QVariant& id, const QString& normalIcon, int corners, int width, int height,
                QWidget* parent = nullptr);
    // Text button without an id.
    IToolButton(const QString& text, int corners, int width, int height, QWidget* parent = nullptr);
    // Two-icon button.
    IToolButton(const QString& normalIcon, const QString& checkedIcon, const QVariant& id, int corners,
                int width, int height, QWidget* parent = nullptr);
    // Text under an icon.
    IToolButton(const QVariant& id, const QString& text, const QString& normalIcon, int corners,
                int width, int height, QWidget* parent = nullptr);
    // Text under two icons, square corners.
    IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                const QString& checkedIcon, int width, int height, QWidget* parent = nullptr);
    // Every field given.
    IToolButton(const QVariant& id, const QString& text, const QString& normalIcon,
                const QString& checkedIcon, int corners, int width, int height,
                QWidget* parent = nullptr);

    // Also shows the checked icon while the flag is set and a checked icon exists, the normal
    // icon otherwise.
    void setButtonChecked(const bool& checked) override;
    // Border-radius rules of a corner code (see cornerRadiusRules) with the radius 10 x g_scale
    // in general notation.
    virtual QString cornerRadiusStyle(int corners);
    virtual void initButton();

signals:
    void sgButtonClick(bool checked, QVariant id);

private:
    void onClicked(bool checked);
    void showIconOfState();
};

#endif // ITOOLBUTTON_H
