#include "icustomwidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "dialogchrome.h"
#include "iapplication.h"
#include "scaledfont.h"

namespace {
const int kCloseSide = 20;
const char* const kCloseIcon = ":/root/root/close.svg";
} // namespace

ICustomWidget::ICustomWidget(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    initWidget();
}

ICustomWidget::ICustomWidget(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_title(title)
{
    initWidget();
}

ICustomWidget::ICustomWidget(const QString& title, const bool& showClose, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_title(title)
    , m_closeVisible(showClose)
{
    initWidget();
}

void ICustomWidget::setTitleAlignment(int alignment)
{
    setTitleInfo(m_title, m_titleFontSize, alignment);
}

void ICustomWidget::setTitle(const QString& title)
{
    setTitleInfo(title, m_titleFontSize, 0);
}

void ICustomWidget::setTitleFontSize(const int& size)
{
    setTitleInfo(m_title, size, 0);
}

void ICustomWidget::setTitleInfo(const QString& title, const int& fontSize, int alignment)
{
    m_title = title;
    m_titleFontSize = fontSize;
    m_titleAlignment = alignment;
    update();
}

void ICustomWidget::setMovable(const bool& movable)
{
    m_movable = movable;
}

void ICustomWidget::setCloseButtonVisible(const bool& visible)
{
    m_closeVisible = visible;
    update();
}

void ICustomWidget::setCloseLocked(const bool& locked)
{
    m_closeLocked = locked;
    update();
}

bool ICustomWidget::isCloseLocked() const
{
    return m_closeLocked;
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

void ICustomWidget::mousePressEvent(QMouseEvent* event)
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

void ICustomWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty() && m_movable && m_dragging && !m_closePressed) {
        move(pos() + (event->pos() - QPoint(m_pressX, m_pressY)));
        if (m_closeLocked)
            setCloseLocked(false);
    }
    QWidget::mouseMoveEvent(event);
}

void ICustomWidget::mouseReleaseEvent(QMouseEvent* event)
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

void ICustomWidget::keyPressEvent(QKeyEvent* event)
{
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

    if (m_title.isEmpty())
        return;

    const double band = DialogChrome::bandHeight();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 255));
    painter.drawRoundedRect(QRectF(0, 0, w, int(band)), 10 * g_scale, 10 * g_scale, Qt::AbsoluteSize);
    painter.drawRect(QRectF(0, int(15 * g_scaleY), w, int(15 * g_scaleY)));

    const int flags = DialogChrome::titleTextFlags(m_titleAlignment);
    if (flags != 0) {
        painter.setFont(scaledFont(m_titleFontSize, 75));
        painter.setPen(QColor(255, 255, 255, 255));
        painter.drawText(QRectF(10 * g_scale, 0, w - 20 * g_scale, band), flags, m_title);
    }

    if (m_closeVisible) {
        QSvgRenderer renderer(QString::fromLatin1(kCloseIcon));
        renderer.render(&painter, DialogChrome::closeRect(w, kCloseSide, m_closePressed));
    }
}

void ICustomWidget::closeEvent(QCloseEvent* event)
{
    emit sgClose();
    QDialog::closeEvent(event);
}
