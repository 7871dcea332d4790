/*
 * Keeps the title, close-icon and drag state of a dialog and turns mouse events into a move or a
 * close. A left press marks the icon as held, a drag as begun, or both; a move drags the dialog
 * unless the icon is held, and the release decides whether to close. With an empty title the mouse
 * handlers skip all of this and just pass the event on. The title and close-icon setters also ask
 * for a repaint, while drawing the icon is left to a derived class calling paintCloseIcon.
 */
#include "customui/ititleddialog.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "customui/dialogchrome.h"

ITitledDialog::ITitledDialog(const QString& title, bool showClose, int closeSide, const char* closeIcon,
                             QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_title(title)
    , m_closeVisible(showClose)
    , m_closeSide(closeSide)
    , m_closeIcon(closeIcon)
{
}

void ITitledDialog::setTitleAlignment(int alignment)
{
    setTitleInfo(m_title, m_titleFontSize, alignment);
}

// The alignment falls back to 0 here and in setTitleFontSize, so an alignment set earlier does not
// outlast either call.
void ITitledDialog::setTitle(const QString& title)
{
    setTitleInfo(title, m_titleFontSize, 0);
}

void ITitledDialog::setTitleFontSize(const int& size)
{
    setTitleInfo(m_title, size, 0);
}

void ITitledDialog::setTitleInfo(const QString& title, const int& fontSize, int alignment)
{
    m_title = title;
    m_titleFontSize = fontSize;
    m_titleAlignment = alignment;
    update();
}

void ITitledDialog::setMovable(const bool& movable)
{
    m_movable = movable;
}

void ITitledDialog::setCloseButtonVisible(const bool& visible)
{
    m_closeVisible = visible;
    update();
}

void ITitledDialog::setCloseLocked(const bool& locked)
{
    m_closeLocked = locked;
    update();
}

bool ITitledDialog::isCloseLocked() const
{
    return m_closeLocked;
}

void ITitledDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty() && event->button() == Qt::LeftButton) {
        const QPoint pos = event->pos();
        if (m_closeVisible && !m_closeLocked
            && DialogChrome::coversPixel(DialogChrome::closeRect(width(), m_closeSide, false), pos)) {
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

void ITitledDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty() && m_movable && m_dragging && !m_closePressed) {
        // Event positions are relative to the dialog, so the difference from the press point is
        // the step still to make: pressed at x 40 and now at 55, the dialog moves 15 right and the
        // pointer is over its x 40 again.
        move(pos() + (event->pos() - QPoint(m_pressX, m_pressY)));
        if (m_closeLocked)
            setCloseLocked(false);
    }
    QWidget::mouseMoveEvent(event);
}

void ITitledDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_title.isEmpty()) {
        if (m_closePressed) {
            // The hit test uses the unpressed rectangle, as on the press, so the pressed look does
            // not shift the target. Letting go elsewhere cancels the close.
            const bool onIcon =
                DialogChrome::coversPixel(DialogChrome::closeRect(width(), m_closeSide, false), event->pos());
            m_closePressed = false;
            update();
            if (onIcon)
                close();
        }
        m_dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void ITitledDialog::paintCloseIcon(QPainter& painter) const
{
    if (!m_closeVisible)
        return;
    QSvgRenderer renderer(QString::fromLatin1(m_closeIcon));
    renderer.render(&painter, DialogChrome::closeRect(width(), m_closeSide, m_closePressed));
}

void ITitledDialog::closeEvent(QCloseEvent* event)
{
    emit sgClose();
    QDialog::closeEvent(event);
}
