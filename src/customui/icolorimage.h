#ifndef ICOLORIMAGE_H
#define ICOLORIMAGE_H

#include <QImage>
#include <QSize>
#include <QWidget>

// Invisible widget that paints the colour spectrum (hue band from dark red to red, lightened
// to white in its top fifth and darkened to black in its bottom fifth) and hands it out as an
// image of any size.
class IColorImage : public QWidget
{
    Q_OBJECT
public:
    explicit IColorImage(QWidget* parent = nullptr);

    // The shared instance; deleted when the application quits.
    static IColorImage* instance();

    // The spectrum at the given size. Resizes the widget.
    virtual QImage spectrumImage(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // ICOLORIMAGE_H
