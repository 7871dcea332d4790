#ifndef IMACOSPERMISSIONBOX_H
#define IMACOSPERMISSIONBOX_H

// Never shown by the program (made hidden); kept as the permission box. Exercised by tst_videorecord.
// Modal box telling the user that recording needs an access right of the operating system
// (microphone or screen recording), with a button named after the matching preferences entry.
// The recording bar makes one, hidden, and keeps it; nothing here asks for such rights, so
// nothing shows it. When shown, its button closes it.

#include <QStringList>

#include "customui/icustomwidget.h"

class QLabel;
class IIToolButton;

class IMacosPermissionBox : public ICustomWidget
{
    Q_OBJECT
public:
    enum Kind { Microphone = 0, ScreenRecording = 1 };

    explicit IMacosPermissionBox(QWidget* parent = nullptr);

    // Puts the texts of the kind (0 microphone, 1 screen recording; any other keeps the texts
    // shown) into the box and runs it modally until its button closes it.
    virtual void showPermission(int kind);
    virtual void CreateUI();

    QString message() const;
    QString actionText() const;
    IIToolButton* actionButton() const { return m_action; }
    int kind() const { return m_kind; }

    // Fills the texts of the kind in and fits the button; showPermission then runs the box.
    void applyKind(int kind);

private:
    QLabel* m_message = nullptr;
    IIToolButton* m_action = nullptr;
    QStringList m_texts;
    int m_kind = -1;
};

#endif // IMACOSPERMISSIONBOX_H
