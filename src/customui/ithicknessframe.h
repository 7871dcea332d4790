// The pen thickness pop-up of the board tool bar.
#ifndef ITHICKNESSFRAME_H
#define ITHICKNESSFRAME_H

#include <QMap>
#include <QString>
#include <QVariant>

#include "customui/boardbarpopup.h"

class IIColorButton;

// Seven white discs, one per pen width (1, 3, 5, 7, 10, 20, 30), beside the Thickness button
// (board bar id 2). A click marks that disc alone and stores the width at once through the
// settings service, which writes it and gives it to the board's pen. The buttons are Qt
// children of the pop-up; the map only finds them by width.
class IThicknessFrame : public BoardBarPopup
{
    Q_OBJECT
public:
    IThicknessFrame(QObject* app, QWidget* parent);

    // As a click on the disc of that width; a width without a disc marks none and is still
    // stored.
    virtual void setCurrentThickness(const int& value);
    virtual int currentThickness();
    virtual void CreateUI();

    IIColorButton* button(int thickness) const { return m_buttons.value(thickness, nullptr); }

public slots:
    void slButtonClick(bool checked, QVariant id);

protected:
    IIColorButton* CreateButton(const QVariant& id, const QString& tooltip, int width, int height);

    int m_currentThickness = 0;
    // Width to its disc, in width order.
    QMap<int, IIColorButton*> m_buttons;
};

#endif // ITHICKNESSFRAME_H
