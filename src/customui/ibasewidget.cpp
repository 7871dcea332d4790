#include "ibasewidget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "dialogchrome.h"
#include "iapplication.h"
#include "scaledfont.h"

namespace {
const int kCloseSide = 16;
const char* const kCloseIcon = ":/itemframe/redclose.svg";
} // namespace

IBaseWidget::IBaseWidget(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    initWidget();
}

IBaseWidget::IBaseWidget(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_title(title)
{
    initWidget();
}

IBaseWidget::IBaseWidget(const QString& title, const bool& showClose, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_title(title)
    , m_closeVisible(showClose)
{
    initWidget();
}

void IBaseWidget::setTitleAlignment(int alignment)
{
    setTitleInfo(m_title, m_titleFontSize, alignment);
}

void IBaseWidget::setTitle(const QString& title)
{
    setTitleInfo(title, m_titleFontSize, 0);
}

void IBaseWidget::setTitleFontSize(const int& size)
{
    setTitleInfo(m_title, size, 0);
}

void IBaseWidget::setTitleInfo(const QString& title, const int& fontSize, int alignment)
{
    m_title = title;
    m_titleFontSize = fontSize;
    m_titleAlignment = alignment;
    update();
}

void IBaseWidget::setMovable(const bool& movable)
{
    m_movable = movable;
}

void IBaseWidget::setCloseButtonVisible(const bool& visible)
{
    m_closeVisible = visible;
    update();
}

void IBaseWidget::setCloseLocked(const bool& locked)
{
    m_closeLocked = locked;
    update();
}

bool IBaseWidget::isCloseLocked() const
{
    return m_closeLocked;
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

void IBaseWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty() && event->button() == Qt::LeftButton) {
        const QPoint pos = event->pos();
        if (m_closeVisible && !m_closeLocked
            && DialogChrome::coversPixel(DialogChrome::closeRect(width(), kCloseSide, false), pos)) {
            m_closePressed = true;
            update();
        }
        if (m_movable && pos.y() <= DialogChrome::bandHeight()) {
            m_dragging = true;
            m_pressX = pos.x();
            m_pressY = pos.y();
        }
    }
    QWidget::mousePressEvent(event);
}

void IBaseWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty() && m_movable && m_dragging && !m_closePressed) {
        move(pos() + (event->pos() - QPoint(m_pressX, m_pressY)));
        if (m_closeLocked)
            setCloseLocked(false);
    }
    QWidget::mouseMoveEvent(event);
}

void IBaseWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty()) {
        if (m_closePressed) {
            const bool onIcon =
                DialogChrome::coversPixel(DialogChrome::closeRect(width(), kCloseSide, false), event->pos());
            m_closePressed = false;
            update();
            if (onIcon)
                close();
        }
        m_dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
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

    if (m_title.isEmpty())
        return;

    const double band = DialogChrome::bandHeight();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(197, 228, 249, 255));
    painter.drawRoundedRect(QRectF(int(s), int(s), int(w - 2 * s), int(band)), radius, radius,
                            Qt::AbsoluteSize);
    painter.drawRect(QRectF(int(s), int(15 * g_scaleY + s), int(w - 2 * s), int(15 * g_scaleY)));

    const int flags = DialogChrome::titleTextFlags(m_titleAlignment);
    if (flags != 0) {
        painter.setFont(scaledFont(m_titleFontSize, 75));
        painter.setPen(QColor(0, 0, 0, 255));
        painter.drawText(QRectF(10 * s, s, w - 20 * s, band), flags, m_title);
    }

    if (m_closeVisible) {
        QSvgRenderer renderer(QString::fromLatin1(kCloseIcon));
        renderer.render(&painter, DialogChrome::closeRect(w, kCloseSide, m_closePressed));
    }
}

void IBaseWidget::closeEvent(QCloseEvent* event)
{
    emit sgClose();
    QDialog::closeEvent(event);
}
