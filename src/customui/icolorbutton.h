#ifndef ICOLORBUTTON_H
#define ICOLORBUTTON_H

#include <QColor>
#include <QSize>
#include <QVariant>

#include "customui/swatchbuttonbase.h"

// Round colour swatch of the light colour palette. Qt::transparent marks the custom-colour
// swatch, painted as a five-colour wheel. Once checked, a click never unchecks it. The id,
// colour and size accessors come from SwatchButtonBase.
class IColorButton : public SwatchButtonBase
{
    Q_OBJECT
public:
    IColorButton(const QVariant& id, const QColor& color, const bool& checkable, const QSize& size,
                 QWidget* parent = nullptr);

    virtual void initButton();

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // ICOLORBUTTON_H
