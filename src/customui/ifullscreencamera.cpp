// The full-screen camera window.
#include "customui/ifullscreencamera.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

IFullScreenCamera::IFullScreenCamera(QWidget* parent)
    : QLabel(parent)
{
    // Qt::Tool keeps the window off the taskbar on common desktops, and the flags only take effect
    // visibly once the owner calls show.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void IFullScreenCamera::setImage(const QImage& image)
{
    m_image = image;
}

QImage IFullScreenCamera::turnedImage(const QImage& image, const double& angle)
{
    QTransform turn;
    turn.rotate(angle, Qt::ZAxis);
    // The result is as large as the turned picture's bounding box: 100 x 50 turned by 90 degrees
    // gives 50 x 100. The (0, 0) used below is that box's corner.
    QImage turned = image.transformed(turn, Qt::FastTransformation);
    // Without a kept picture the turned copy goes back unpainted, and a null image cannot carry a
    // painter.
    if (turned.isNull() || m_image.isNull())
        return turned;
    // A painter needs a format it can draw on.
    if (turned.format() == QImage::Format_Indexed8 || turned.format() == QImage::Format_Mono
        || turned.format() == QImage::Format_MonoLSB)
        turned = turned.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&turned);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QPoint(0, 0), m_image);
    return turned;
}

void IFullScreenCamera::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Hidden first, so a directly connected receiver already finds the window invisible.
        hide();
        emit sgShutDown();
    }
}
