// The pen colour pop-up of the board tool bar.
#ifndef ICOLORFRAME_H
#define ICOLORFRAME_H

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include "customui/boardbarpopup.h"

class IIColorButton;
class IIToolButton;

// Eight round swatches (red, green, blue, yellow, pink, cyan, black, white) and a "..." button
// for the standard colour dialog, beside the board bar's Color button. A choice marks the
// swatch of that colour alone (none for another colour) and stores the colour at once through
// the settings service, which writes it and gives it to the board's pen. The current colour is
// invalid until the first choice. The buttons are Qt children of the pop-up.
class IColorFrame : public BoardBarPopup
{
    Q_OBJECT
public:
    IColorFrame(QObject* app, QWidget* parent);

    // The id of the "..." button; the swatches' ids are their colours.
    enum { CustomColorButton = 9 };

    virtual void setCurrentColor(const QColor& color);
    virtual QColor currentColor();
    virtual void CreateUI();

    // The swatches, top to bottom.
    QList<IIColorButton*> swatches() const { return m_buttons; }
    IIToolButton* customButton() const { return m_customButton; }

public slots:
    void slButtonClick(bool checked, QVariant id);

protected:
    IIColorButton* CreateButton(const QVariant& id, const QString& tooltip, const QColor& color);
    // Runs the colour dialog modally over the main window, opened at the current colour; a
    // confirmed colour becomes the current.
    void chooseCustomColor();

    QColor m_currentColor;
    QList<IIColorButton*> m_buttons;
    IIToolButton* m_customButton = nullptr;
};

#endif // ICOLORFRAME_H
