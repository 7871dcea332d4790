#ifndef IMSGBOX_H
#define IMSGBOX_H

#include <QString>

class QWidget;

// Modal message box; returns the QMessageBox::StandardButton value of the button pressed.
// Types: 0 Yes/No, 1 Yes/No/Cancel, 2 Ok/Cancel, 3 Cancel, 5 Yes/No/Save, any other Ok.
class IMsgBox
{
public:
    static int information(const QString& text, QWidget* parent = nullptr);
    static int messageBox(const QString& text, int type, const QString& title, QWidget* parent = nullptr);
    static int messageBoxTitled(const QString& text, const QString& title, int type, QWidget* parent = nullptr);
};

#endif // IMSGBOX_H
