// The board's input: mouse, wheel, gesture and drag-and-drop events, handed to the current tool
// on the picture and turned into view moves and zooms in the selector.

#include "board/iboard.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QGesture>
#include <QMouseEvent>
#include <QWheelEvent>

#include "board/item/iabstractframe.h"
#include "board/item/ielement.h"
#include "board/model/imodemanager.h"
#include "board/model/itextpathmode.h"

using namespace KT_IBOARD_ENUM;

namespace {

const int kDeviceId = 175;
const int kWheelStep = 120;

} // namespace

QPoint IBoard::roundedPos(const QMouseEvent* event)
{
    return event->localPos().toPoint();
}

bool IBoard::isOnPicture(const QPoint& viewPos) const
{
    if (!m_backgroundItem)
        return false;
    return backgroundRect().contains(mapToScene(viewPos));
}

void IBoard::mousePressEvent(QMouseEvent* event)
{
    handlePress(event, false);
}

void IBoard::handlePress(QMouseEvent* event, bool doubleClick)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    const QPoint pos = roundedPos(event);
    // Text under the press or a shown text frame keeps the view still, also when the tool's
    // press hides the frame.
    bool onText = false;
    if (m_currentSlide) {
        QGraphicsItem* item = itemAtViewPos(pos);
        ISceneElementFrame* frame = textFrame();
        onText = (item && item->type() == ElementItemType::Text) || (frame && frame->isFrameItemVisible());
    }
    if (event->button() == Qt::LeftButton && isInteractive()) {
        try {
            emit sgClickOnBoard();
            if (!m_currentSlide) {
                event->accept();
                return;
            }
            auto* textPath = dynamic_cast<ITextPathMode*>(currentMode());
            // A text click beside the picture starts the note at the nearest place that shows.
            QPoint at = pos;
            if (currentModeType() == ModeText && !textPath && !isOnPicture(pos))
                at = nearestOpenPicturePoint(pos);
            if (isOnPicture(at)) {
                m_inputOnPicture = true;
                IDeviceInput record(at, event, kDeviceId);
                m_modeManager->devicePress(&record);
                m_lastRecord = record;
            } else if (currentModeType() == ModeText) {
                // Off the picture the text path tool finishes.
                if (textPath)
                    textPath->endEditing();
                event->accept();
                return;
            }
        } catch (const QException&) {
            // The log names the board's source as "iboard.cpp", whichever of its files holds this.
            qDebug().noquote()
                << QStringLiteral("[Exception]:%1;%2").arg(QStringLiteral("iboard.cpp")).arg(__LINE__);
        }
    }
    if (currentModeType() != ModeSelector) {
        event->accept();
        return;
    }
    if (onText)
        m_pressOnText = true;
    m_dragArmed = true;
    m_pinchDone = false;
    m_lastDragPoint = pos;
    event->accept();
    if (doubleClick)
        QGraphicsView::mouseDoubleClickEvent(event);
    else
        QGraphicsView::mousePressEvent(event);
}

void IBoard::endLostPress()
{
    if (!m_inputOnPicture)
        return;
    m_inputOnPicture = false;
    IDeviceInput last(m_lastRecord);
    m_modeManager->deviceRelease(&last);
}

void IBoard::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = roundedPos(event);
    // The button came up where the board did not see it (another window took the release).
    if (m_inputOnPicture && !(event->buttons() & Qt::LeftButton))
        endLostPress();
    if (m_dragArmed && event->buttons() == Qt::NoButton) {
        m_dragArmed = false;
        m_pressOnText = false;
    }

    if (m_inputOnPicture && isOnPicture(pos)) {
        IDeviceInput record(pos, event, kDeviceId);
        m_modeManager->deviceMove(&record);
        m_lastRecord = record;
    }
    if (currentModeType() != ModeSelector) {
        event->accept();
        return;
    }
    if (m_dragArmed && !m_pressOnText && !m_pinchDone) {
        const QPointF a = mapToScene(m_lastDragPoint);
        const QPointF b = mapToScene(pos);
        panView(b.x() - a.x(), b.y() - a.y());
        m_lastDragPoint = pos;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void IBoard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = roundedPos(event);
    // Records stand for the left button; other buttons only end a view drag.
    if (event->button() == Qt::LeftButton) {
        if (isOnPicture(pos)) {
            IDeviceInput record(pos, event, kDeviceId);
            m_modeManager->deviceRelease(&record);
        } else if (m_inputOnPicture) {
            IDeviceInput last(m_lastRecord);
            m_modeManager->deviceRelease(&last);
        }
        m_inputOnPicture = false;
    }
    if (currentModeType() != ModeSelector) {
        event->accept();
        return;
    }
    m_pressOnText = false;
    m_dragArmed = false;
    QGraphicsView::mouseReleaseEvent(event);
}

// The second press of a double click is a press like any other (a quick second dot is drawn);
// in the selector a double click on the picture also fits the picture to the screen or back.
void IBoard::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool toggle = event->button() == Qt::LeftButton && isInteractive()
        && currentModeType() == ModeSelector && isOnPicture(roundedPos(event));
    handlePress(event, true);
    if (toggle)
        toggleFullScreen();
}

// One zoom step per 120 units of vertical wheel movement, so touchpads and fine wheels that send
// many small steps zoom as much as a notched wheel; sideways scrolling is ignored.
void IBoard::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int dy = event->angleDelta().y();
    if (dy == 0)
        return;
    if ((dy > 0) != (m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    m_wheelRemainder += dy;
    while (m_wheelRemainder >= kWheelStep) {
        m_wheelRemainder -= kWheelStep;
        zoomView(1.1);
    }
    while (m_wheelRemainder <= -kWheelStep) {
        m_wheelRemainder += kWheelStep;
        zoomView(0.9);
    }
}

bool IBoard::event(QEvent* event)
{
    // The window's resizes reach the board through its parent (eventFilter).
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    if (event->type() == QEvent::Gesture && m_modeManager
        && currentModeType() == ModeSelector) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            zoomView(pinch->lastScaleFactor());
            if (pinch->state() == Qt::GestureFinished)
                m_pinchDone = true;
        }
        return true;
    }
    return QGraphicsView::event(event);
}

void IBoard::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void IBoard::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void IBoard::dropEvent(QDropEvent* event)
{
    emit sgDropEvent(event);
    event->acceptProposedAction();
}
