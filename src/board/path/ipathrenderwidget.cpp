/*
 * Paints the stroke in progress into an image laid over the page. setLive(true) must come first:
 * it prepares the image, joins the current page and empties the dirty region. The stroke methods
 * then pass drawSegment one piece at a time, each starting at m_lastPoint. A piece is painted into
 * m_raster and its widened outline is added to m_dirtyRegion, and paint copies the exposed part of
 * the image to the screen.
 */
#include "board/path/ipathrenderwidget.h"

#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "board/path/capsulepolygon.h"
#include "board/iboard.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/islide.h"

IPathRenderWidget::IPathRenderWidget(QGraphicsView* view, QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_view(view)
    , m_self(std::make_shared<IPathRenderWidget*>(this))
{
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    setAcceptedMouseButtons(Qt::NoButton);
    // Without this flag Qt reports the whole bounding rectangle as exposed, and paint would copy
    // the full image for each small update.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setZValue(0);
}

// The pointer behind m_self is shared with the holders of selfRef, so writing null through it
// reaches them all.
IPathRenderWidget::~IPathRenderWidget()
{
    *m_self = nullptr;
}

IBoard* IPathRenderWidget::board() const
{
    return qobject_cast<IBoard*>(m_view);
}

QPointF IPathRenderWidget::scenePoint(IDeviceInput* input) const
{
    if (IBoard* b = board())
        return b->mapToSceneTruncated(input->pos());
    // The casts cut toward zero, so 10.9 becomes 10. With no view the position is used as it is.
    return m_view ? m_view->mapToScene(int(input->pos().x()), int(input->pos().y())) : input->pos();
}

void IPathRenderWidget::setLive(bool on)
{
    // Only the pixels are cleared. m_dirtyRegion is kept, because the pencil mode reads it after
    // switching the overlay off.
    if (!on) {
        if (!m_raster.isNull())
            m_raster.fill(Qt::transparent);
        update();
        hide();
        return;
    }
    IBoard* b = board();
    // With no view this size is invalid and the image stays null, which drawSegment and paint both
    // check for.
    const QSize viewSize = m_view ? m_view->size() : QSize();
    // Made on first use; made again when the view has changed its size since.
    if (m_firstUse || m_raster.size() != viewSize) {
        m_raster = QImage(viewSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before it is shown.
        m_raster.fill(Qt::transparent);
        setRect(0, 0, m_raster.width(), m_raster.height());
        setPos(0, 0);
        m_firstUse = false;
    }
    // Follows the board to the page it shows now.
    ISlide* page = b ? b->currentSlide() : nullptr;
    if (page && scene() != page) {
        if (scene())
            scene()->removeItem(this);
        page->addItem(this);
    }
    m_dirtyRegion = QRegion();
    const IBoardState* state = b ? b->boardState() : nullptr;
    setOpacity(state ? state->inkOpacity() / 255.0 : 1.0);
    update();
    show();
}

void IPathRenderWidget::beginStroke(IDeviceInput* input)
{
    const QPointF p = scenePoint(input);
    m_lastPoint = p;
    // A piece of no length, so the press leaves a mark before the pointer moves.
    drawSegment(p, p);
}

void IPathRenderWidget::continueStroke(IDeviceInput* input)
{
    const QPointF p = scenePoint(input);
    drawSegment(m_lastPoint, p);
    m_lastPoint = p;
}

void IPathRenderWidget::endStroke(IDeviceInput* input)
{
    continueStroke(input);
}

QRegion IPathRenderWidget::dirtyRegion() const
{
    return m_dirtyRegion;
}

void IPathRenderWidget::drawSegment(const QPointF& from, const QPointF& to)
{
    const IBoard* b = board();
    const IBoardState* state = b ? b->boardState() : nullptr;
    const qreal thickness = state ? state->inkThickness() : 1.0;
    QColor color = state ? state->inkColor() : QColor(Qt::black);
    // Painted opaque because setLive already gave the ink opacity to the item; using it here too
    // would apply it twice.
    color.setAlpha(255);

    const QLineF line(from, to);
    const QPolygonF polygon = capsulePolygon(line, thickness);
    if (!m_raster.isNull()) {
        QPainter painter(&m_raster);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    update(polygon.boundingRect());
    // The region is wider than the ink: a thickness of 6 marks a band 16 wide. It is rounded to
    // whole units, as QRegion holds integers.
    m_dirtyRegion += QRegion(capsulePolygon(line, thickness + 10).toPolygon(), Qt::OddEvenFill);
}

void IPathRenderWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (m_raster.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF exposed = option ? option->exposedRect.intersected(rect()) : rect();
    // Source and target are the same rectangle, which works because setLive gives the item the
    // image's size at the scene's origin.
    painter->drawImage(exposed, m_raster, exposed);
}
