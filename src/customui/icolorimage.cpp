/*
 * Paints a colour spectrum on a widget and returns it as an image, without needing the widget on
 * screen. spectrumImage sets the widget's size, grab() runs paintEvent at that size, and the
 * result is brought to the requested pixel count.
 */
#include "customui/icolorimage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "platform/quitreaper.h"

IColorImage::IColorImage(QWidget* parent)
    : QWidget(parent)
{
}

IColorImage* IColorImage::instance()
{
    // The QPointer turns null when the widget is deleted, so a later call makes a new one.
    static QPointer<IColorImage> shared;
    if (!shared) {
        shared = new IColorImage(nullptr);
        deleteOnQuit(shared);
    }
    return shared;
}

QImage IColorImage::spectrumImage(const QSize& size)
{
    setFixedSize(size);
    update();
    QImage image = grab(rect()).toImage();
    // On a high-density screen the grab holds more pixels than asked for; callers sample the
    // picture in widget pixels.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

void IColorImage::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    QLinearGradient hue(0, h / 2, w, h / 2);
    hue.setColorAt(0.0, Qt::darkRed);
    hue.setColorAt(0.2, Qt::yellow);
    hue.setColorAt(0.4, Qt::green);
    hue.setColorAt(0.6, Qt::blue);
    hue.setColorAt(0.7, Qt::darkBlue);
    hue.setColorAt(0.9, Qt::magenta);
    hue.setColorAt(1.0, Qt::red);
    painter.setBrush(hue);
    painter.drawRect(0, 0, w, h);

    // At a height of 300 the band is 60: white fades out from row 0 to 60, black from the bottom
    // edge up to 240. Both lie over the hue, so they must be drawn after it.
    const int band = h / 5;
    QLinearGradient white(w / 2, 0, w / 2, band);
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(white);
    painter.drawRect(0, 0, w, band);

    QLinearGradient black(w / 2, h, w / 2, h - band);
    black.setColorAt(0, QColor(0, 0, 0, 255));
    black.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(black);
    painter.drawRect(0, h - band, w, band);
}
