/*
 * Sets up and paints the frameless dark dialog that other windows here build on. The two shorter
 * constructors pass to the three-argument one, which gives the title to ITitledDialog and then
 * resets the dialog state through initWidget. Painting runs back to front: background, title band,
 * title text, close icon. A derived class adjusts flags and options after this constructor has
 * run, because initWidget overwrites them.
 */
#include "customui/icustomwidget.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

#include "customui/dialogchrome.h"
#include "customui/uiscale.h"
#include "customui/scaledfont.h"

ICustomWidget::ICustomWidget(QWidget* parent)
    : ICustomWidget(QString(), false, parent)
{
}

ICustomWidget::ICustomWidget(const QString& title, QWidget* parent)
    : ICustomWidget(title, false, parent)
{
}

ICustomWidget::ICustomWidget(const QString& title, const bool& showClose, QWidget* parent)
    : ITitledDialog(title, showClose, 20, ":/root/root/close.svg", parent)
{
    // During construction this runs ICustomWidget's own initWidget, even if a derived class
    // overrides it.
    initWidget();
}

void ICustomWidget::setGradientBackground(const bool& gradient)
{
    m_gradient = gradient;
    update();
}

void ICustomWidget::initWidget()
{
    m_closePressed = false;
    m_dragging = false;
    m_closeLocked = false;
    m_movable = false;
    m_gradient = false;
    m_titleFontSize = 12;
    m_titleAlignment = 0;
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

void ICustomWidget::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Escape with reject(), which would hide the dialog, so the key stops here.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void ICustomWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(Qt::transparent));

    const int w = width();
    const int h = height();
    int radius = 0;
    if (m_gradient) {
        QLinearGradient gradient(0, 0, 0, h - 1);
        gradient.setColorAt(0, QColor(50, 50, 50, 255));
        gradient.setColorAt(1, QColor(10, 10, 10, 180));
        painter.setBrush(gradient);
        radius = int(10 * g_scale);
    } else {
        painter.setBrush(QColor(52, 52, 52, 255));
    }
    painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius, Qt::AbsoluteSize);

    // Without a title there is no band, and the close icon is not painted either.
    if (m_title.isEmpty())
        return;

    const double band = DialogChrome::bandHeight();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 255));
    painter.drawRoundedRect(QRectF(0, 0, w, int(band)), 10 * g_scale, 10 * g_scale, Qt::AbsoluteSize);
    // Square-cornered strip over the lower part of the band, y 15 to 30 at a g_scaleY of 1; it
    // fills the rounded corners it covers.
    painter.drawRect(QRectF(0, int(15 * g_scaleY), w, int(15 * g_scaleY)));

    const int flags = DialogChrome::titleTextFlags(m_titleAlignment);
    // Flags of 0 leave the title text out, while the band and close icon are still painted.
    if (flags != 0) {
        painter.setFont(scaledFont(m_titleFontSize, 75));
        painter.setPen(QColor(255, 255, 255, 255));
        painter.drawText(QRectF(10 * g_scale, 0, w - 20 * g_scale, band), flags, m_title);
    }

    paintCloseIcon(painter);
}

