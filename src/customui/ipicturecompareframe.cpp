// The picture pane.
#include "customui/ipicturecompareframe.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include "customui/imsgbox.h"
#include "customui/uiscale.h"

// Shows the picture selected last in a floating pane that can be zoomed and dragged. showFrame
// fits the picture to the pane once; after that only the zoom factor changes, and pictureRect
// turns it into the rectangle that paintEvent draws into. The wheel reaches the factor through
// scale, while dragging moves the window and leaves the picture alone. A picture source must be
// set before showFrame(true), otherwise the selection counts as empty.
IPictureCompareFrame::IPictureCompareFrame(QObject* app, QWidget* parent)
    : QLabel(parent)
    , m_pApp(app)
{
    CreateUI();
    // Qt::Tool makes the label a window of its own although it has a parent, so move takes screen
    // coordinates.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

void IPictureCompareFrame::CreateUI()
{
    setFixedSize(splitPaneDefaultSize());
    move(splitPanePosition(true));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background-color:rgb(105,105,105);"));
    m_pCloseButton = createSplitPaneCloseButton(this);
    connect(m_pCloseButton, &QToolButton::clicked, this, &QWidget::close, Qt::DirectConnection);
}

void IPictureCompareFrame::showFrame(const bool& show)
{
    if (!show) {
        hide();
        return;
    }
    if (const QWidget* owner = parentWidget())
        setFixedSize(splitPaneSize(owner->size()));
    move(splitPanePosition());
    // A pane already on screen is resized and moved but keeps its fitted picture and zoom.
    if (isVisible())
        return;

    const QStringList selected = m_pictureSource ? m_pictureSource() : QStringList();
    if (selected.isEmpty()) {
        IMsgBox::information(tr("Please select a picture first"), parentWidget());
        return;
    }
    // Reset first because scale multiplies the current factor; scale(1.0) then leaves it at 1.
    m_zoomFactor = 1.0;
    const QPixmap file(selected.last());
    // An unreadable file leaves a null picture and the pane opens plain grey. Pictures smaller
    // than the pane are enlarged to fit.
    m_picture = file.isNull() ? QPixmap() : file.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scale(1.0);
    setVisible(true);
}

void IPictureCompareFrame::scale(qreal factor)
{
    // At 6.8 a step of 1.1 would give 7.48 and is held at 7.
    m_zoomFactor = qBound(kMinZoom, m_zoomFactor * factor, kMaxZoom);
    update();
    qDebug().noquote() << "picture pane zoom:" << m_zoomFactor;
}

QRectF IPictureCompareFrame::pictureRect() const
{
    const QSizeF shown = QSizeF(m_picture.size()) * m_zoomFactor;
    // The offsets turn negative once the picture outgrows the pane: 600 wide in a pane of 400
    // starts at -100, cutting both sides equally.
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void IPictureCompareFrame::paintEvent(QPaintEvent* event)
{
    // The grey background; the label holds no pixmap of its own.
    QLabel::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setClipRect(event->rect());
    painter.drawPixmap(pictureRect(), m_picture, QRectF(m_picture.rect()));
}

void IPictureCompareFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastPos = event->localPos().toPoint();
    }
    QLabel::mousePressEvent(event);
}

void IPictureCompareFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(pos() + (event->localPos().toPoint() - m_lastPos));
    QLabel::mouseMoveEvent(event);
}

void IPictureCompareFrame::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QLabel::mouseReleaseEvent(event);
}

void IPictureCompareFrame::wheelEvent(QWheelEvent* event)
{
    // The steps are not exact inverses: one up and one down from 1.0 gives 0.99.
    scale(event->angleDelta().y() > 0 ? 1.1 : 0.9);
    QLabel::wheelEvent(event);
}

void IPictureCompareFrame::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Keeps the button 20 scaled pixels from the top and right edges; the pointer is null until
    // CreateUI has made it.
    if (m_pCloseButton)
        m_pCloseButton->move(int(width() - m_pCloseButton->width() - 20 * g_scale), int(20 * g_scale));
}
