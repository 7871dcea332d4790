#include "imsgbox.h"

#include <QMessageBox>

#include "iconfigureservice.h"

int IMsgBox::information(const QString& text, QWidget* parent)
{
    return messageBox(text, 4, g_appTitle, parent);
}

int IMsgBox::messageBox(const QString& text, int type, const QString& title, QWidget* parent)
{
    QMessageBox::StandardButtons buttons;
    switch (type) {
    case 0: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case 1: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case 2: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case 3: buttons = QMessageBox::Cancel; break;
    case 5: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Save; break;
    default: buttons = QMessageBox::Ok; break;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
    box.setEscapeButton(QMessageBox::NoButton);
    const int result = box.exec();
    return result == 0 ? int(QMessageBox::Cancel) : result;
}

int IMsgBox::messageBoxTitled(const QString& text, const QString& title, int type, QWidget* parent)
{
    return messageBox(text, type, title, parent);
}
