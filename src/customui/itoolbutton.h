#ifndef ITOOLBUTTON_H
#define ITOOLBUTTON_H

#include <QSize>
#include <QString>
#include <QToolButton>
#include <QVariant>

// Tool button of the light panels (text bar, text element menu). Carries a QVariant id and
// reports clicks as sgButtonClick(bool, QVariant). A button with a checked icon is checkable
// and a click never unchecks it. Constructor sizes are design pixels.
class IToolButton : public QToolButton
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

    virtual QString buttonText() const;
    virtual QSize buttonSize() const;
    virtual QString normalIcon() const;
    virtual bool isButtonChecked() const;
    virtual QVariant buttonId() const;
    virtual QString checkedIcon() const;
    virtual bool isTextUnderIcon() const;
    virtual void setButtonChecked(const bool& checked);
    virtual void setButtonId(const QVariant& id);
    virtual void setButtonSize(const QSize& size);
    virtual void setButtonText(const QString& text);
    virtual void setNormalIcon(const QString& path);
    virtual void setCheckedIcon(const QString& path);
    virtual void setTextUnderIcon(const bool& under);
    // Border-radius rules of a corner code with the radius 10 x g_scale (codes as in
    // IIToolButton::cornerRadiusStyle).
    virtual QString cornerRadiusStyle(int corners);
    virtual void initButton();

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    int m_width = 0;
    int m_height = 0;
    QString m_text;
    QString m_normalIconPath;
    QString m_checkedIconPath;
    bool m_checked = false;
    bool m_textUnderIcon = false;
    QVariant m_id;
    int m_corners = 0;

private:
    void onClicked(bool checked);
    void showIconOfState();
};

#endif // ITOOLBUTTON_H
