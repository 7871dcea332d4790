/*
 * Turns a press, the moves after it and a release into one figure on the page. The press creates
 * the element and adds it with no size, moves shift its end point, and settleFigure tidies or
 * removes it. Settling also happens on deactivation and on a press that finds m_drawing still set.
 * Between events the figure is held by a guard and looked up again through currentFigure, because
 * it may have been destroyed meanwhile.
 */
#include "board/path/ifigurepathmode.h"

#include "board/iboard.h"
#include "board/item/ifigureelement.h"
#include "board/model/iboardstate.h"
#include "board/model/ifiguremode.h"
#include "board/path/iclosedpathelement.h"
#include "board/model/ideviceinput.h"
#include "board/path/ilinepathelement.h"
#include "board/islide.h"

namespace {

// Distances up to this count as zero; it absorbs rounding error, not a small movement of the hand.
const double kSamePoint = 1e-12;

// Must agree with the switch in createFigure: a closed type added there but not here is not drawn,
// because drawsType rejects it.
bool isClosedType(int type)
{
    return type == FigureType::Circle || type == FigureType::Ellipse || type == FigureType::Rectangle
        || type == FigureType::IsoscelesTriangle;
}

} // namespace

IFigurePathMode::IFigurePathMode(QGraphicsView* view)
    : IMode(view)
{
}

IFigurePathMode::~IFigurePathMode() = default;

void IFigurePathMode::activate()
{
    IMode::activate();
    const QString picture = IFigureMode::cursorPicture(m_figureType);
    if (picture.isEmpty())
        return;
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(picture);
}

void IFigurePathMode::deactivate()
{
    if (m_drawing)
        settleFigure();
    IMode::deactivate();
}

IPathElement* IFigurePathMode::currentFigure() const
{
    return dynamic_cast<IPathElement*>(m_currentFigure.element());
}

bool IFigurePathMode::drawsType() const
{
    return m_figureType == FigureType::Line || isClosedType(m_figureType);
}

QPointF IFigurePathMode::scenePoint(IDeviceInput* input) const
{
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        return board->mapToSceneRounded(input->pos());
    // Without a board the position is rounded but not mapped to a scene.
    return QPointF(input->pos().toPoint());
}

IPathElement* IFigurePathMode::createFigure()
{
    IPathElement* figure = nullptr;
    switch (m_figureType) {
    case FigureType::Circle: figure = new ICirclePathElement; break;
    case FigureType::Ellipse: figure = new IEllipsePathElement; break;
    case FigureType::Rectangle: figure = new IRectanglePathElement; break;
    case FigureType::IsoscelesTriangle: figure = new IIsoscelesTrianglePathElement; break;
    // Takes the line and also unknown types; devicePress filters the latter out with drawsType
    // before it calls this.
    default: figure = new ILinePathElement; break;
    }
    if (IBoardState* state = boardState()) {
        figure->setPenColor(state->inkColor());
        figure->setAlpha(state->inkOpacity());
        // The width has to be set before the first geometry, which derives the area from it. The
        // fraction is dropped: a thickness of 3.7 gives 3.
        figure->setPenWidth(int(state->inkThickness()));
        figure->setFillColor(state->inkColor());
    }
    m_currentFigure = IElementGuard(figure);
    return figure;
}

void IFigurePathMode::devicePress(IDeviceInput* input)
{
    // The last figure lost its release: keep it as it was drawn.
    if (m_drawing)
        settleFigure();
    m_drawing = true;
    if (!drawsType())
        return;
    ISlide* page = scene();
    if (!page)
        return;
    const QPointF p = scenePoint(input);
    IPathElement* figure = createFigure();
    // Both points start at the press. This fixes the start point, since the moves change the end
    // point alone.
    if (auto* line = dynamic_cast<ILinePathElement*>(figure))
        line->setLine(p, p);
    else if (auto* closed = dynamic_cast<IClosedPathElement*>(figure))
        closed->setGeometry(p, p);
    page->addElement(figure, true);
    figure->setVisible(true);
}

void IFigurePathMode::deviceMove(IDeviceInput* input)
{
    if (!m_drawing || !drawsType())
        return;
    IPathElement* figure = currentFigure();
    if (!figure)
        return;
    const QPointF p = scenePoint(input);
    if (auto* line = dynamic_cast<ILinePathElement*>(figure))
        line->setEndPoint(p);
    else if (auto* closed = dynamic_cast<IClosedPathElement*>(figure))
        closed->setEndPoint(p);
}

// The figure keeps the geometry of the last move; the release position is not used.
void IFigurePathMode::deviceRelease(IDeviceInput*)
{
    if (!m_drawing)
        return;
    settleFigure();
}

void IFigurePathMode::settleFigure()
{
    // Cleared first, so the early returns below end the drawing too.
    m_drawing = false;
    if (!drawsType())
        return;
    IPathElement* figure = currentFigure();
    if (!figure)
        return;

    if (auto* line = dynamic_cast<ILinePathElement*>(figure)) {
        const QPointF d = line->endPoint() - line->startPoint();
        // A click without a drag leaves nothing.
        if (qAbs(d.x()) <= kSamePoint && qAbs(d.y()) <= kSamePoint)
            removeFigure(line);
        return;
    }

    auto* closed = dynamic_cast<IClosedPathElement*>(figure);
    if (!closed)
        return;
    // Nor does a closed figure: without a drag it has no size and would draw nothing. One
    // dragged along an axis keeps its outline.
    const QRectF drawn = closed->rect();
    // Both distances must vanish: a drag of (40, 0) is kept.
    if (qAbs(drawn.width()) <= kSamePoint && qAbs(drawn.height()) <= kSamePoint) {
        removeFigure(closed);
        return;
    }
    // The triangle keeps its signed size, because normalizing would turn one dragged upward the
    // other way round.
    if (m_figureType == FigureType::IsoscelesTriangle)
        return;
    const QRectF r = normalizedRect(drawn);
    // The start point becomes the top-left corner. A circle's square passes through figureSize
    // unchanged.
    closed->setRect(r);
    if (m_figureType != FigureType::Circle)
        return;

    // The circle is cut at the picture's edge, grown by the pen width.
    IBoard* board = qobject_cast<IBoard*>(m_view);
    // With no board or an empty picture there is no edge to cut at, and the circle stays whole.
    const QRectF picture = board ? board->backgroundRect() : QRectF();
    if (picture.isEmpty())
        return;
    const qreal w = closed->penWidth();
    const QRectF grown = r.adjusted(-w, -w, w, w);
    // A circle at (-20, 30) of size 100 with width 4 grows to (-24, 26) and 108. A picture from
    // (0, 0) to (1920, 1080) leaves x from 0 to 84, so the part of the area left of 0 is erased.
    // The path itself stays a full circle.
    const QRegion keep((grown & picture).toRect());
    const QRegion outside = closed->areaRegion().subtracted(keep);
    if (!outside.isEmpty()) {
        closed->addEraseRegion(outside);
        closed->update();
    }
}

void IFigurePathMode::removeFigure(IPathElement* figure)
{
    if (auto* page = qobject_cast<ISlide*>(figure->scene())) {
        page->removeElement(figure, false);
        // Deleted here just when neither a scene nor a parent item holds it any longer.
        if (!figure->scene() && !figure->parentItem())
            delete figure;
    }
}

QRectF IFigurePathMode::normalizedRect(const QRectF& rect)
{
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    // (50, 80) with size (-20, -30) becomes (30, 50) with size (20, 30).
    if (w < 0 && h < 0)
        return QRectF(x + w, y + h, -w, -h);
    if (w > 0 && h < 0)
        return QRectF(x, y + h, w, -h);
    if (w < 0 && h > 0)
        return QRectF(x + w, y, -w, h);
    // Also reached when one side is 0: a size of (-20, 0) comes back with its negative width.
    return rect;
}
