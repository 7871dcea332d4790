#ifndef IICOLORBUTTON_H
#define IICOLORBUTTON_H

#include <QColor>
#include <QSize>
#include <QVariant>

#include "customui/swatchbuttonbase.h"

// Round colour swatch of the dark pen pop-ups. Qt::transparent stands for a free choice of
// colour and is drawn as a five-colour wheel. Reports clicks as sgButtonClick(bool, QVariant).
// The id, colour and size accessors come from SwatchButtonBase.
class IIColorButton : public SwatchButtonBase
{
    Q_OBJECT
public:
    IIColorButton(const QVariant& id, const QColor& color, const bool& checkable, const QSize& size,
                  QWidget* parent = nullptr);

    virtual void initButton();

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // IICOLORBUTTON_H
