/*
 * Draws a frameless light panel with an optional title band. The constructors all end in the
 * three-argument one, which passes the title and close icon to the base and then calls initWidget
 * to set the starting state and window flags. paintEvent works from back to front: border, panel,
 * band, title, close icon.
 */
#include "customui/ibasewidget.h"

#include <QPainter>

#include "customui/dialogchrome.h"
#include "customui/uiscale.h"
#include "customui/scaledfont.h"

IBaseWidget::IBaseWidget(QWidget* parent)
    : IBaseWidget(QString(), false, parent)
{
}

IBaseWidget::IBaseWidget(const QString& title, QWidget* parent)
    : IBaseWidget(title, false, parent)
{
}

IBaseWidget::IBaseWidget(const QString& title, const bool& showClose, QWidget* parent)
    : ITitledDialog(title, showClose, 16, ":/itemframe/redclose.svg", parent)
{
    // Called from the constructor, so this class's version runs here even when a subclass
    // overrides it.
    initWidget();
}

void IBaseWidget::initWidget()
{
    m_closePressed = false;
    m_dragging = false;
    m_closeLocked = false;
    m_movable = false;
    m_titleFontSize = 10;
    m_titleAlignment = 0;
    setAttribute(Qt::WA_TranslucentBackground, true);
    if (parentWidget())
        setWindowFlags(Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

void IBaseWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(Qt::transparent));

    const int w = width();
    const int h = height();
    const double s = g_scale;
    const double radius = 10 * s;
    painter.setBrush(QColor(230, 230, 230, 255));
    painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius, Qt::AbsoluteSize);
    painter.setBrush(QColor(250, 250, 250, 255));
    painter.drawRoundedRect(QRectF(int(s), int(s), int(w - 2 * s), int(h - 2 * s)), radius, radius,
                            Qt::AbsoluteSize);

    // Without a title neither the band nor the close icon is painted.
    if (m_title.isEmpty())
        return;

    const double band = DialogChrome::bandHeight();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(197, 228, 249, 255));
    painter.drawRoundedRect(QRectF(int(s), int(s), int(w - 2 * s), int(band)), radius, radius,
                            Qt::AbsoluteSize);
    // Squares off the band's lower corners: at scale 1 the band runs from y 1 to 31 and this
    // rectangle covers 16 to 31.
    painter.drawRect(QRectF(int(s), int(15 * g_scaleY + s), int(w - 2 * s), int(15 * g_scaleY)));

    const int flags = DialogChrome::titleTextFlags(m_titleAlignment);
    if (flags != 0) {
        painter.setFont(scaledFont(m_titleFontSize, 75));
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(QRectF(10 * s, s, w - 20 * s, band), flags, m_title);
    }

    paintCloseIcon(painter);
}

