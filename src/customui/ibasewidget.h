#ifndef IBASEWIDGET_H
#define IBASEWIDGET_H

#include <QString>

#include "customui/ititleddialog.h"

// Light twin of ICustomWidget for the board's text bar, the colour panel and the text element
// menu: rounded light panel with a pale blue title band and a red close icon. Built with a
// parent it is a child widget inside that parent. Escape is left to QDialog.
class IBaseWidget : public ITitledDialog
{
    Q_OBJECT
public:
    explicit IBaseWidget(QWidget* parent = nullptr);
    IBaseWidget(const QString& title, QWidget* parent);
    IBaseWidget(const QString& title, const bool& showClose, QWidget* parent);

    virtual void initWidget();

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // IBASEWIDGET_H
