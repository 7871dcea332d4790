#ifndef IMSGBOX_H
#define IMSGBOX_H

#include <QList>
#include <QString>

#include "customui/icustomwidget.h"

class QLabel;
class IIToolButton;

// Modal message box on the dark dialog base: a wrapped text and one to three buttons at the
// right edge. The static calls return the QMessageBox::StandardButton value of the button
// pressed, or QMessageBox::Cancel when the box is closed by its close icon. Return and Enter
// press the button with the keyboard focus, else the first one; Escape is ignored, and so is
// Space (the program's capture key: a box that a failed capture opens stays until answered).
// The type chooses the buttons; a type not listed gives Ok alone.
class IMsgBox : public ICustomWidget
{
    Q_OBJECT
public:
    enum Type : int {
        YesNo = 0,
        YesNoCancel = 1,
        OkCancel = 2,
        CancelOnly = 3,
        Ok = 4,
        YesNoSave = 5
    };

    IMsgBox(const QString& text, int type, const QString& title, QWidget* parent = nullptr);

    // An Ok box titled with the program title.
    static int information(const QString& text, QWidget* parent = nullptr);
    static int messageBox(const QString& text, int type, const QString& title, QWidget* parent = nullptr);
    static int messageBoxTitled(const QString& text, const QString& title, int type, QWidget* parent = nullptr);

    QString text() const;
    int type() const;
    // The standard-button code the box returns; QMessageBox::Cancel until a button is pressed.
    int buttonResult() const;

public slots:
    void onYes();
    void onOK();
    void onNo();
    void onCancel();
    void onSave();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Keeps Space from the buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_text;
    int m_type = Ok;
    int m_result;

private:
    void createContents();
    IIToolButton* addButton(const char* word, void (IMsgBox::*slot)());
    void finish(int result, bool accepted);

    QLabel* m_label = nullptr;
    // From left to right.
    QList<IIToolButton*> m_buttons;
};

#endif // IMSGBOX_H
