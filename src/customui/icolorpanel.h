#ifndef ICOLORPANEL_H
#define ICOLORPANEL_H

#include <QImage>
#include <QSize>
#include <QVariant>

#include "customui/ibasewidget.h"

class QToolButton;

// Free-colour panel on the light dialog base: shows the spectrum and reports the colour of
// every click on it as sgChangeColor(true, colour) until it is closed.
class IColorPanel : public IBaseWidget
{
    Q_OBJECT
public:
    // Titled, movable panel with a close icon and a spectrum sized by the UI scale.
    explicit IColorPanel(QWidget* parent = nullptr);
    // Untitled panel of a fixed size filled by the spectrum.
    IColorPanel(const QSize& size, QWidget* parent = nullptr);

    // Raises the panel and runs it modally until it is closed; the argument is not used.
    virtual void showPanel(const bool& show);

    QImage spectrum() const;

signals:
    void sgChangeColor(bool changed, QVariant color);

protected:
    QImage m_spectrum;

private:
    void addPicture(QLayout* layout);
    void pick();

    QToolButton* m_picture = nullptr;
};

#endif // ICOLORPANEL_H
