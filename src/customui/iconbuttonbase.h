#ifndef ICONBUTTONBASE_H
#define ICONBUTTONBASE_H

#include <QSize>
#include <QString>
#include <QToolButton>
#include <QVariant>

// Border-radius rules of a corner code (1 all, 2 left, 3 right, 4 top, 5 bottom, 6 top left,
// 7 top right, 8 bottom left, 9 bottom right; anything else none) with the radius text in place
// of every "%1". The rules of codes 1 to 5 end without a semicolon.
QString cornerRadiusRules(int corners, const QString& radius);

// What the bar and panel tool buttons hold alike: id, size, text, normal and checked icon
// paths, the check flag, text under icon and the corner code, with their accessors. It has no
// signals of its own (hence no Q_OBJECT): each button class declares its own click report.
// A disabled button is drawn faded (style sheets draw their images alike in every state).
class IconButtonBase : public QToolButton
{
public:
    virtual QString buttonText() const;
    virtual QSize buttonSize() const;
    virtual QString normalIcon() const;
    virtual bool isButtonChecked() const;
    virtual QVariant buttonId() const;
    virtual QString checkedIcon() const;
    virtual bool isTextUnderIcon() const;
    // Stores the flag and sets the check state; reports no click.
    virtual void setButtonChecked(const bool& checked);
    virtual void setButtonId(const QVariant& id);
    // Takes the size as it stands (no UI scale); the icon gets half its height.
    virtual void setButtonSize(const QSize& size);
    virtual void setButtonText(const QString& text);
    // Shown at once while the button is not checked.
    virtual void setNormalIcon(const QString& path);
    // Shown at once while the button is checked.
    virtual void setCheckedIcon(const QString& path);
    // Only a button with a text changes.
    virtual void setTextUnderIcon(const bool& under);

protected:
    IconButtonBase(const QVariant& id, const QSize& size, const QString& text, const QString& normalIcon,
                   const QString& checkedIcon, int corners, QWidget* parent);

    void changeEvent(QEvent* event) override;

    // The stored size as the fixed size; a width of 0 fixes the height only and lets the button
    // stretch sideways, a height of 0 fixes the width and lets it stretch upwards.
    void fixStretchableSize();

    QSize m_size;
    QString m_text;
    QString m_normalIconPath;
    QString m_checkedIconPath;
    bool m_checked = false;
    bool m_textUnderIcon = false;
    QVariant m_id;
    int m_corners = 0;
};

#endif // ICONBUTTONBASE_H
