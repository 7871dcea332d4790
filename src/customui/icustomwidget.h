#ifndef ICUSTOMWIDGET_H
#define ICUSTOMWIDGET_H

#include <QString>

#include "customui/ititleddialog.h"

// Frameless, translucent dark dialog base of the bars, pop-ups and dialogs: flat or gradient
// background, optional title band with a close icon, drag by the title band, Escape swallowed,
// sgClose at every close.
class ICustomWidget : public ITitledDialog
{
    Q_OBJECT
public:
    explicit ICustomWidget(QWidget* parent = nullptr);
    ICustomWidget(const QString& title, QWidget* parent);
    ICustomWidget(const QString& title, const bool& showClose, QWidget* parent);

    virtual void setGradientBackground(const bool& gradient);
    virtual void initWidget();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool m_gradient = false;
};

#endif // ICUSTOMWIDGET_H
