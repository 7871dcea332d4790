/*
 * Lays a frame over a screen or a parent widget and lets the user move and resize a selection
 * rectangle in it by eight handles. The selection is held in widget coordinates; the setters and
 * the drag steps check it against the frame, and globalSelectRect maps it to the screen. A press
 * records the point and what was hit, each move applies the distance since the previous one, and
 * the release clears the hit. Dragging and painting happen only while the widget is editable. The
 * frame geometry has to be set before the selection, because centring and bounds use the widget's
 * size.
 */
#include "customui/ifreezonewidget.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

#include "customui/pointerscreen.h"
#include "customui/uiscale.h"
#include "platform/quitreaper.h"

namespace {

const QSize kDefaultSelection(800, 600);

QPoint rounded(const QPointF& p)
{
    // Rounds halves away from zero, so 10.5 becomes 11 and -0.5 becomes -1; a plain cast would cut
    // both towards zero.
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

IFreeZoneWidget::IFreeZoneWidget(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and updateCursor could not
    // follow a hovering pointer.
    setAttribute(Qt::WA_MouseTracking, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    initWidget();
}

IFreeZoneWidget* IFreeZoneWidget::instance()
{
    // Turns null when the widget is deleted, so a later call makes a new one.
    static QPointer<IFreeZoneWidget> shared;
    if (!shared) {
        shared = new IFreeZoneWidget(nullptr);
        deleteOnQuit(shared);
    }
    return shared;
}

void IFreeZoneWidget::showFrame(const bool&)
{
}

void IFreeZoneWidget::resetSelectRect()
{
    // Selects the whole frame: a size equal to the widget's own is centred at 0,0.
    setSelectSize(QSize(m_frameWidth, m_frameHeight));
}

QRect IFreeZoneWidget::centred(const QSize& size) const
{
    // In a 1920x1080 widget, 800x600 lands at x 960 - 400 = 560 and y 540 - 300 = 240.
    return QRect(width() / 2 - size.width() / 2, height() / 2 - size.height() / 2, size.width(), size.height());
}

void IFreeZoneWidget::setSelectSize(const QSize& size)
{
    qDebug().noquote() << QStringLiteral("free zone: widget %1,%2 %3x%4 centre %5,%6")
                              .arg(x())
                              .arg(y())
                              .arg(width())
                              .arg(height())
                              .arg(rect().center().x())
                              .arg(rect().center().y());
    setSelectRect(centred(size));
}

void IFreeZoneWidget::setSelectRect(const QRect& rect)
{
    const QRect bounds(0, 0, width(), height());
    QRect chosen = rect;
    // The intersection equals the rectangle only if all of it lies in the frame. One that sticks
    // out is replaced, not shifted: 800x600 at 1500,100 in a 1920x1080 frame becomes the default
    // at 560,240. In a 640x480 frame the default does not fit either, and the selection becomes
    // 0,0 640x480.
    if ((chosen & bounds) != chosen) {
        // The centred default, or on a frame too small for it the whole frame.
        chosen = centred(kDefaultSelection);
        if ((chosen & bounds) != chosen)
            chosen = bounds;
    }
    m_selection = chosen;
    update();
}

QRect IFreeZoneWidget::selectRect()
{
    return m_selection;
}

QRect IFreeZoneWidget::globalSelectRect()
{
    const QRect selection = selectRect();
    // Only the corner needs mapping; the size is the same in both coordinate systems.
    return QRect(mapToGlobal(selection.topLeft()), selection.size());
}

int IFreeZoneWidget::hitCode()
{
    return m_hitCode;
}

void IFreeZoneWidget::setEditable(const bool& editable)
{
    m_editable = editable;
    update();
}

bool IFreeZoneWidget::isEditable()
{
    return m_editable;
}

void IFreeZoneWidget::setFrameGeometry(const QRect& rect)
{
    // The drag steps take their limits from these two fields, so they must match the widget's
    // fixed size. The selection is not adjusted here; initWidget sets it afterwards.
    m_frameWidth = rect.width();
    m_frameHeight = rect.height();
    setFixedSize(rect.size());
    move(rect.topLeft());
}

void IFreeZoneWidget::setFrameGeometry(const int& x, const int& y, const int& width, const int& height)
{
    setFrameGeometry(QRect(x, y, width, height));
}

void IFreeZoneWidget::initWidget()
{
    m_editable = false;
    m_pressed = false;
    m_hitCode = Elsewhere;
    if (QWidget* parent = parentWidget()) {
        // Covers the parent at the size it has at this moment.
        setFrameGeometry(QRect(0, 0, parent->width(), parent->height()));
    } else {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        const QRect area = pointerScreenArea(kNoScreenFullArea);
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setFrameGeometry(area);
    }
    // Comes after the geometry in both branches, since centring uses the widget's final size.
    setSelectSize(kDefaultSelection);
}

QRect IFreeZoneWidget::editRect()
{
    return m_selection;
}

int IFreeZoneWidget::minimumSide() const
{
    return int(200 * g_scale);
}

QRect IFreeZoneWidget::handleRect(int x, int y) const
{
    // The square is centred on the point: at a g_scale of 1 the side is 16, and a handle at
    // 100,100 starts at 92,92.
    const int side = int(16 * g_scale);
    return QRect(x - side / 2, y - side / 2, side, side);
}

QRect IFreeZoneWidget::topLeftRect()
{
    const QRect r = editRect();
    return handleRect(r.left(), r.top());
}

QRect IFreeZoneWidget::topMiddleRect()
{
    const QRect r = editRect();
    // With left 560 and right 1359 the middle is 1919 / 2 = 959, rounded down.
    return handleRect((r.left() + r.right()) / 2, r.top());
}

QRect IFreeZoneWidget::topRightRect()
{
    const QRect r = editRect();
    return handleRect(r.right(), r.top());
}

QRect IFreeZoneWidget::bottomLeftRect()
{
    const QRect r = editRect();
    return handleRect(r.left(), r.bottom());
}

QRect IFreeZoneWidget::bottomMiddleRect()
{
    const QRect r = editRect();
    return handleRect((r.left() + r.right()) / 2, r.bottom());
}

QRect IFreeZoneWidget::bottomRightRect()
{
    const QRect r = editRect();
    return handleRect(r.right(), r.bottom());
}

QRect IFreeZoneWidget::middleLeftRect()
{
    const QRect r = editRect();
    return handleRect(r.left(), (r.top() + r.bottom()) / 2);
}

QRect IFreeZoneWidget::middleRightRect()
{
    const QRect r = editRect();
    return handleRect(r.right(), (r.top() + r.bottom()) / 2);
}

void IFreeZoneWidget::moveTopLeft(const QPoint& delta)
{
    // The two axes are checked separately, so one edge can still move when the other is at its
    // limit. A step that goes too far is dropped whole: with left at 3, a delta of -5 leaves it at
    // 3.
    const int m = minimumSide();
    const int left = m_selection.left() + delta.x();
    // QRect::right() is left + width - 1, so a difference of 200 is a width of 201.
    if (left >= 0 && m_selection.right() - left >= m)
        m_selection.setLeft(left);
    const int top = m_selection.top() + delta.y();
    if (top >= 0 && m_selection.bottom() - top >= m)
        m_selection.setTop(top);
}

void IFreeZoneWidget::moveBottomRight(const QPoint& delta)
{
    const int m = minimumSide();
    const int right = m_selection.right() + delta.x();
    // The last column inside the frame is width - 1, for example 1919 in a frame 1920 wide.
    if (right <= m_frameWidth - 1 && right - m_selection.left() >= m)
        m_selection.setRight(right);
    const int bottom = m_selection.bottom() + delta.y();
    if (bottom <= m_frameHeight - 1 && bottom - m_selection.top() >= m)
        m_selection.setBottom(bottom);
}

void IFreeZoneWidget::moveSelectRect(const QPoint& delta)
{
    const int left = m_selection.left() + delta.x();
    const int right = m_selection.right() + delta.x();
    if (left >= 0 && right <= m_frameWidth - 1)
        m_selection.moveLeft(left);
    const int top = m_selection.top() + delta.y();
    const int bottom = m_selection.bottom() + delta.y();
    if (top >= 0 && bottom <= m_frameHeight - 1)
        m_selection.moveTop(top);
}

void IFreeZoneWidget::hitTest(const QPoint& point)
{
    // The hit code is the index into this array, so its order must follow the codes from TopLeft
    // to MiddleRight.
    const QRect handles[] = {topLeftRect(),    topMiddleRect(),    topRightRect(),   bottomLeftRect(),
                             bottomMiddleRect(), bottomRightRect(), middleLeftRect(), middleRightRect()};
    for (int code = TopLeft; code <= MiddleRight; ++code) {
        if (handles[code].contains(point)) {
            m_hitCode = code;
            return;
        }
    }
    // The interior comes last because the handles overlap it; tested first, it would take presses
    // on the inner part of a handle.
    m_hitCode = editRect().contains(point) ? Inside : Elsewhere;
}

void IFreeZoneWidget::updateCursor(const QPoint& point)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Handles are tested before the interior, as in hitTest, so the cursor announces what a press
    // there would do. Opposite corners share a diagonal shape.
    if (topLeftRect().contains(point) || bottomRightRect().contains(point))
        shape = Qt::SizeFDiagCursor;
    else if (topRightRect().contains(point) || bottomLeftRect().contains(point))
        shape = Qt::SizeBDiagCursor;
    else if (topMiddleRect().contains(point) || bottomMiddleRect().contains(point))
        shape = Qt::SizeVerCursor;
    else if (middleLeftRect().contains(point) || middleRightRect().contains(point))
        shape = Qt::SizeHorCursor;
    else if (editRect().contains(point))
        shape = Qt::SizeAllCursor;
    setCursor(shape);
}

void IFreeZoneWidget::drawHandles(QPainter* painter)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(Qt::white));
    painter->drawEllipse(topLeftRect());
    painter->drawEllipse(topMiddleRect());
    painter->drawEllipse(topRightRect());
    painter->drawEllipse(bottomLeftRect());
    painter->drawEllipse(bottomMiddleRect());
    painter->drawEllipse(bottomRightRect());
    painter->drawEllipse(middleLeftRect());
    painter->drawEllipse(middleRightRect());
}

void IFreeZoneWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_editable && event->button() == Qt::LeftButton) {
        // Rounded the same way as in mouseMoveEvent, so a move event at the press position gives a
        // delta of 0.
        const QPoint at = rounded(event->localPos());
        m_pressX = at.x();
        m_pressY = at.y();
        m_pressed = true;
        hitTest(at);
    }
    QWidget::mousePressEvent(event);
}

void IFreeZoneWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_editable) {
        const QPoint at = rounded(event->localPos());
        if (m_pressed) {
            const int dx = at.x() - m_pressX;
            const int dy = at.y() - m_pressY;
            switch (m_hitCode) {
            case TopLeft:
                moveTopLeft(QPoint(dx, dy));
                break;
            case TopMiddle:
                moveTopLeft(QPoint(0, dy));
                break;
            case TopRight:
                // This corner joins one edge from each helper: the top through moveTopLeft, the
                // right through moveBottomRight. The zero in each delta keeps the helper's other
                // edge where it is.
                moveTopLeft(QPoint(0, dy));
                moveBottomRight(QPoint(dx, 0));
                break;
            case BottomLeft:
                moveTopLeft(QPoint(dx, 0));
                moveBottomRight(QPoint(0, dy));
                break;
            case BottomMiddle:
                moveBottomRight(QPoint(0, dy));
                break;
            case BottomRight:
                moveBottomRight(QPoint(dx, dy));
                break;
            case MiddleLeft:
                moveTopLeft(QPoint(dx, 0));
                break;
            case MiddleRight:
                moveBottomRight(QPoint(dx, 0));
                break;
            case Inside:
                moveSelectRect(QPoint(dx, dy));
                break;
            default:
                break;
            }
            // Deltas count from the previous move. After a press at x 100, moves to 110 and 115
            // give 10 and 5; without this update the second would add 15 again.
            m_pressX = at.x();
            m_pressY = at.y();
            update();
        } else {
            // Chosen only while nothing is dragged, so the cursor keeps its shape when the pointer
            // runs ahead of a handle.
            updateCursor(at);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void IFreeZoneWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_editable && event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_hitCode = Elsewhere;
        setCursor(Qt::ArrowCursor);
    }
    QWidget::mouseReleaseEvent(event);
}

void IFreeZoneWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void IFreeZoneWidget::paintEvent(QPaintEvent*)
{
    // A widget that is not editable paints nothing and stays fully transparent.
    if (!m_editable)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(Qt::transparent));

    const QRect selection = editRect();
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, width(), height()));
    QPainterPath inside;
    inside.addRect(QRectF(selection.left(), selection.top(), selection.width(), selection.height()));
    // Cutting the selection out of the path dims only the surroundings and leaves the selected
    // area clear.
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 100));

    painter.setPen(QPen(QBrush(Qt::white), g_scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // An alpha of 1 is practically invisible but not fully transparent. On Windows, fully
    // transparent pixels of a translucent window let clicks through, and the inside must receive
    // presses to be dragged.
    painter.setBrush(QColor(0, 0, 0, 1));
    painter.drawRect(selection);

    // Drawn last so that the handles lie over the outline.
    drawHandles(&painter);
}
