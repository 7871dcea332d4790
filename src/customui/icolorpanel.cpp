/*
 * Shows the spectrum as the icon of a button and turns a click on it into the colour under the
 * cursor. Both constructors take the image from the shared IColorImage and hand over to
 * addPicture, which gives the button the image's size so that pick can use the cursor position
 * directly as a pixel position.
 */
#include "customui/icolorpanel.h"

#include <QBoxLayout>
#include <QCursor>
#include <QPixmap>
#include <QToolButton>

#include "customui/uiscale.h"
#include "customui/icolorimage.h"

IColorPanel::IColorPanel(QWidget* parent)
    : IBaseWidget(IColorPanel::tr("Color Panel"), true, parent)
{
    setMovable(true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(Qt::FramelessWindowHint);

    // addPicture reads m_spectrum, so the image has to be made first.
    m_spectrum = IColorImage::instance()->spectrumImage(QSize(int(500 * g_scaleX), int(300 * g_scaleY)));

    auto* layout = new QVBoxLayout(this);
    const int margin = int(10 * g_scale);
    // The top margin adds 30 scaled units: at a scale of 1 it is 40, against 10 on the other
    // sides.
    layout->setContentsMargins(margin, int(10 * g_scale + 30 * g_scaleY), margin, margin);
    addPicture(layout);
}

IColorPanel::IColorPanel(const QSize& size, QWidget* parent)
    : IBaseWidget(parent)
{
    setFixedSize(size);
    m_spectrum = IColorImage::instance()->spectrumImage(size);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    addPicture(layout);
}

void IColorPanel::addPicture(QLayout* layout)
{
    m_picture = new QToolButton(this);
    m_picture->setIcon(QIcon(QPixmap::fromImage(m_spectrum)));
    m_picture->setIconSize(m_spectrum.size());
    m_picture->setStyleSheet(QStringLiteral("border:none;"));
    // The button is exactly the picture, so its pixels are the picture's pixels.
    m_picture->setFixedSize(m_spectrum.size());
    layout->addWidget(m_picture);
    connect(m_picture, &QToolButton::clicked, this, &IColorPanel::pick);
}

void IColorPanel::showPanel(const bool&)
{
    raise();
    exec();
}

QImage IColorPanel::spectrum() const
{
    return m_spectrum;
}

void IColorPanel::pick()
{
    // clicked() carries no position, so the cursor is asked for it.
    const QPoint at = m_picture->mapFromGlobal(QCursor::pos());
    // A click made without the cursor on the picture (the keyboard) has no colour to report.
    if (!m_spectrum.rect().contains(at))
        return;
    emit sgChangeColor(true, QVariant(m_spectrum.pixelColor(at)));
}
