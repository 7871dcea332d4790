// The outline-figure tool: the figure table, the factory, press / drag / release per figure type,
// the rectangle normaliser and the mirror.

#include "board/model/ifiguremode.h"

#include <QGraphicsView>
#include <QtMath>

#include <cmath>

#include "board/iboard.h"
#include "board/islide.h"
#include "board/item/ilinefigureelement.h"
#include "board/item/iwavelinefigureelement.h"
#include "board/item/planefigures.h"
#include "board/item/solidfigures.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"

namespace {

// Relies on the FigureType values of the straight lines forming one run from Line to StartDotLine.
// WaveLine has a class of its own and is tested separately by the callers.
bool isLineType(int type)
{
    return type >= FigureType::Line && type <= FigureType::StartDotLine;
}

// Needs the regular polygons to be consecutive in FigureType. setFigureType supplies the vertex
// count for this group, and createFigure builds the whole group from one class.
bool isPolygonType(int type)
{
    return type >= FigureType::Triangle && type <= FigureType::Octagon;
}

// The figures placed and dragged as one rectangle through setRect.
bool isBoxType(int type)
{
    // Circle, Ellipse and Rectangle are left out because the press places them in branches of
    // their own, although setBoxRect accepts their classes too.
    switch (type) {
    case FigureType::Parallelogram:
    case FigureType::IsoscelesTriangle:
    case FigureType::Star:
    case FigureType::Cube:
    case FigureType::Cone:
    case FigureType::Cylinder:
    case FigureType::Dihedral:
    case FigureType::Hemisphere:
    case FigureType::TriangularPyramid:
    case FigureType::Ball:
        return true;
    default:
        return false;
    }
}

// Equal within a relative tolerance of 1e-12.
bool sameValue(qreal a, qreal b)
{
    // The plain comparison comes first because qFuzzyCompare is relative: near zero its tolerance
    // shrinks to nothing, so 0 against 1e-15 counts as different.
    return a == b || qFuzzyCompare(a, b);
}

// Compares the stored sides with their signs, so a rectangle with a negative width differs from
// its normalised form even though both cover the same area. finishFigure uses this to detect a
// backward drag.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return sameValue(a.x(), b.x()) && sameValue(a.y(), b.y()) && sameValue(a.width(), b.width())
        && sameValue(a.height(), b.height());
}

// setRect and rect of the figure classes that have them, tried class by class.
template <class T>
bool setRectOf(IFigureElement* figure, const QRectF& r)
{
    // The dynamic cast turns a figure of another class into false instead of a wrong call, which
    // lets the caller go on to the next class.
    if (auto* f = dynamic_cast<T*>(figure)) {
        f->setRect(r);
        return true;
    }
    return false;
}

template <class... T>
bool setFigureRect(IFigureElement* figure, const QRectF& r)
{
    // The fold over || stops at the first class that accepts the figure, so at most one setRect
    // runs. False means that no listed class matched and the figure is unchanged.
    return (setRectOf<T>(figure, r) || ...);
}

template <class T>
bool rectOf(IFigureElement* figure, QRectF* r)
{
    // *r is written only on a match. A caller that ignores the result must start with a rectangle
    // it can live with.
    if (auto* f = dynamic_cast<T*>(figure)) {
        *r = f->rect();
        return true;
    }
    return false;
}

template <class... T>
bool figureRect(IFigureElement* figure, QRectF* r)
{
    return (rectOf<T>(figure, r) || ...);
}

// One list feeds both the setter and the getter, so the two cannot drift apart. A new
// rectangle-shaped figure class has to be added here, or setBoxRect returns false for it and drags
// leave its geometry alone. It is a macro because the names are pasted in as template arguments.
#define LUMADESK_BOX_FIGURES                                                                      \
    ICircleFigureElement, IEllipseFigureElement, IRectangleFigureElement,                        \
        IParallelQuadrilateralFigureElement, IIsoscelesTriangleFigureElement, IStarFigureElement, \
        ICubeFigureElement, IConeFigureElement, ICylinderFigureElement, IDihedralFigureElement,   \
        IHemisphereFigureElement, ITriangularPyramidFigureElement, IBallFigureElement

bool setBoxRect(IFigureElement* figure, const QRectF& r)
{
    return setFigureRect<LUMADESK_BOX_FIGURES>(figure, r);
}

bool boxRect(IFigureElement* figure, QRectF* r)
{
    return figureRect<LUMADESK_BOX_FIGURES>(figure, r);
}

#undef LUMADESK_BOX_FIGURES

} // namespace

// Moves the origin by each negative side and flips that side's sign: (100, 80, -30, 20) becomes
// (70, 80, 30, 20). The strict comparisons let a rectangle with one zero side through unchanged,
// so (100, 80, -30, 0) keeps its negative width.
QRectF normalizeFigureRect(const QRectF& r)
{
    const qreal x = r.x();
    const qreal y = r.y();
    const qreal w = r.width();
    const qreal h = r.height();
    if (w < 0 && h < 0)
        return QRectF(x + w, y + h, -w, -h);
    if (w > 0 && h < 0)
        return QRectF(x, y + h, w, -h);
    if (h > 0 && w < 0)
        return QRectF(x + w, y, -w, h);
    return r;
}

void mirrorFigure(QGraphicsItem* figure, qreal sx, qreal sy)
{
    if (!figure)
        return;
    // Taken before anything on the item changes, because the last step uses it to bring the figure
    // back to the same place in the scene.
    const QPointF sceneCorner = figure->sceneBoundingRect().topLeft();
    const QPointF corner = figure->boundingRect().topLeft();
    const QTransform scene = figure->sceneTransform();
    // Recovers the turn of the item from its scene matrix. For a pure rotation m11 is the cosine
    // and -m21 the sine, so an item turned by 30 degrees gives about 0.52 radians.
    const qreal angle = std::atan2(-scene.m21(), scene.m11());
    figure->setTransformOriginPoint(figure->sceneBoundingRect().center());
    QTransform t = figure->transform();
    // QTransform puts each new operation in front of the earlier ones, so points meet these five
    // calls from the last to the first: the corner goes to the origin, the shape is turned by
    // angle, flipped, turned back and returned to the corner. Swapping calls changes the axis of
    // the flip.
    t.translate(corner.x(), corner.y());
    t.rotateRadians(-angle, Qt::ZAxis);
    t.scale(sx, sy);
    t.rotateRadians(angle, Qt::ZAxis);
    t.translate(-corner.x(), -corner.y());
    figure->setTransform(t);
    // The flip is about the corner and therefore moves the shape. With no turn, a figure 30 wide
    // flipped with sx = -1 lands 30 to the left, and this adds the 30 back. The scene rectangle
    // has to be read after setTransform to include the flip.
    figure->setPos(figure->pos() + sceneCorner - figure->sceneBoundingRect().topLeft());
}

IFigureMode::IFigureMode(QGraphicsView* view)
    : IMode(view)
{
}

IFigureMode::~IFigureMode() = default;

// Choosing a type also enables drawing. The vertex count changes just for the four regular
// polygons: after Hexagon then Circle it is still 6, which does no harm because createFigure reads
// it only for polygons. Change the type between drawings, since the drag and the release choose
// their casts by it.
void IFigureMode::setFigureType(int type)
{
    m_drawEnabled = true;
    m_figureType = type;
    switch (type) {
    case FigureType::Triangle: m_vertexCount = 3; break;
    case FigureType::Pentagon: m_vertexCount = 5; break;
    case FigureType::Hexagon: m_vertexCount = 6; break;
    case FigureType::Octagon: m_vertexCount = 8; break;
    default: break;
    }
}

// Several types share a picture, for example all three dashed and dotted lines. The empty string
// for other ids is what activate tests for.
QString IFigureMode::cursorPicture(int type)
{
    const char* name = nullptr;
    switch (type) {
    case FigureType::Line: case FigureType::EndDotLine: case FigureType::DoubleDotLine:
    case FigureType::StartDotLine: case FigureType::WaveLine: name = "fe_line_line"; break;
    case FigureType::DashLine: case FigureType::DotLine: case FigureType::DashDotDotLine:
        name = "fe_line_dashline"; break;
    case FigureType::EndArrowLine: case FigureType::StartArrowLine: name = "fe_line_startarrowline"; break;
    case FigureType::DoubleArrowLine: name = "fe_line_doublearrowline"; break;
    case FigureType::Circle: case FigureType::Ellipse: name = "fe_2d_circl"; break;
    case FigureType::Rectangle: name = "fe_2d_rectangle"; break;
    case FigureType::Parallelogram: name = "fe_2d_parallelquadrilateral"; break;
    // The regular triangle shares the isosceles triangle's picture.
    case FigureType::IsoscelesTriangle: case FigureType::Triangle: name = "fe_2d_tri"; break;
    case FigureType::Pentagon: name = "fe_2d_pentagon"; break;
    case FigureType::Hexagon: name = "fe_2d_hexagon"; break;
    case FigureType::Octagon: name = "fe_2d_octagon"; break;
    case FigureType::Star: name = "fe_2d_star"; break;
    case FigureType::Cube: name = "fe_3d_cube"; break;
    case FigureType::Cone: name = "fe_3d_cone"; break;
    case FigureType::Cylinder: name = "fe_3d_cylinder"; break;
    case FigureType::Dihedral: name = "fe_3d_dihedral"; break;
    case FigureType::Hemisphere: name = "fe_3d_hemispheres"; break;
    case FigureType::TriangularPyramid: name = "fe_3d_triangularpyramid"; break;
    case FigureType::Ball: name = "fe_3d_ball"; break;
    default: return QString();
    }
    // Builds a Qt resource path, so Cube gives ":/cursors/cursors/fe_3d_cube.png".
    return QStringLiteral(":/cursors/cursors/%1.png").arg(QLatin1String(name));
}

// Uses the type current at this moment, so setFigureType has to come first, as the mode manager
// does it. Without a board view or a picture the view's cursor is left as it was.
void IFigureMode::activate()
{
    IMode::activate();
    const QString picture = cursorPicture(m_figureType);
    auto* board = qobject_cast<IBoard*>(m_view);
    if (board && !picture.isEmpty())
        board->setViewCursor(picture);
}

void IFigureMode::deactivate()
{
    IMode::deactivate();
}

// Works in three steps: make the object for the type, give it the board state's pen and fill, then
// set dash style and arrow ends on straight lines. The result is also stored in m_figure and
// belongs to the caller until a page takes it. A previous m_figure is replaced without being
// deleted.
IFigureElement* IFigureMode::createFigure()
{
    IFigureElement* made = nullptr;
    // Null when the view is no board; the figure then keeps the pen and fill its class starts
    // with.
    IBoardState* state = boardState();
    switch (m_figureType) {
    case FigureType::Line: case FigureType::DashLine: case FigureType::DotLine: case FigureType::DashDotDotLine:
    case FigureType::EndArrowLine: case FigureType::EndDotLine: case FigureType::DoubleArrowLine:
    case FigureType::DoubleDotLine: case FigureType::StartArrowLine: case FigureType::StartDotLine:
        made = new ILineFigureElement;
        break;
    case FigureType::Circle: made = new ICircleFigureElement; break;
    case FigureType::Ellipse: made = new IEllipseFigureElement; break;
    case FigureType::Rectangle: made = new IRectangleFigureElement; break;
    case FigureType::Parallelogram: made = new IParallelQuadrilateralFigureElement; break;
    case FigureType::IsoscelesTriangle: made = new IIsoscelesTriangleFigureElement; break;
    case FigureType::Triangle:
    case FigureType::Pentagon:
    case FigureType::Hexagon:
    case FigureType::Octagon:
        made = new IVerticsPolygonFigureElement(m_vertexCount);
        break;
    case FigureType::Star: made = new IStarFigureElement; break;
    case FigureType::Cube: made = new ICubeFigureElement; break;
    case FigureType::Cone: made = new IConeFigureElement; break;
    case FigureType::Cylinder: made = new ICylinderFigureElement; break;
    case FigureType::Dihedral: made = new IDihedralFigureElement; break;
    case FigureType::Hemisphere: made = new IHemisphereFigureElement; break;
    case FigureType::TriangularPyramid: made = new ITriangularPyramidFigureElement; break;
    case FigureType::Ball: made = new IBallFigureElement; break;
    case FigureType::WaveLine: {
        auto* wave = new IWaveLineFigureElement;
        if (state)
            wave->setPenWidth(state->figureThickness());
        made = wave;
        break;
    }
    default:
        break;
    }
    // For an id without a class m_figure is not touched, so an earlier figure would be restyled
    // and returned. devicePress clears m_figure beforehand to get null in that case.
    if (made)
        m_figure = made;
    if (!m_figure)
        return nullptr;

    if (state) {
        m_figure->setPenColor(state->inkColor());
        m_figure->setPenWidth(state->figureThickness());
        m_figure->setFillColor(state->figureBackground());
    }
    // All ten straight line types are one class and differ just in these three settings. The
    // defaults make a plain solid line, which is what Line gets.
    if (auto* line = dynamic_cast<ILineFigureElement*>(m_figure)) {
        int style = Qt::SolidLine;
        int startArrow = ILineFigureElement::NoArrow;
        int endArrow = ILineFigureElement::NoArrow;
        switch (m_figureType) {
        case FigureType::DashLine: style = Qt::DashLine; break;
        case FigureType::DotLine: style = Qt::DotLine; break;
        case FigureType::DashDotDotLine: style = Qt::DashDotDotLine; break;
        case FigureType::EndArrowLine: endArrow = ILineFigureElement::TriangleArrow; break;
        case FigureType::EndDotLine: endArrow = ILineFigureElement::DotArrow; break;
        case FigureType::DoubleArrowLine: startArrow = endArrow = ILineFigureElement::TriangleArrow; break;
        case FigureType::DoubleDotLine: startArrow = endArrow = ILineFigureElement::DotArrow; break;
        case FigureType::StartArrowLine: startArrow = ILineFigureElement::TriangleArrow; break;
        case FigureType::StartDotLine: startArrow = ILineFigureElement::DotArrow; break;
        default: break;
        }
        line->setPenStyle(style);
        line->setStartArrow(startArrow);
        line->setEndArrow(endArrow);
    }
    return m_figure;
}

// The int casts drop the fraction towards zero, so (10.9, 20.2) is mapped as (10, 20). Without a
// view the whole viewport point itself is returned.
QPointF IFigureMode::scenePoint(const IDeviceInput* input) const
{
    const QPointF pos = input->pos();
    const QPoint whole(int(pos.x()), int(pos.y()));
    return m_view ? m_view->mapToScene(whole) : QPointF(whole);
}

void IFigureMode::devicePress(IDeviceInput* input)
{
    if (!m_drawEnabled)
        return;
    // The base class records the device and notifies listeners before any figure exists, so a
    // receiver of this signal does not yet find the new figure in currentFigure.
    IMode::devicePress(input);
    IBoardState* state = boardState();
    if (state)
        state->setBusy(true);
    m_moved = false;
    // Set before the figure is made, so that a press that produces nothing still gets its release,
    // which clears the busy flag.
    m_pressed = true;

    const QPointF p = scenePoint(input);
    const int type = m_figureType;
    // Ids without a figure class make nothing; the drag and the release then leave the page alone.
    m_figure = nullptr;
    // The guard goes together with the pointer; one left from an earlier drawing would describe
    // the wrong element.
    m_figureGuard = IElementGuard();
    IFigureElement* figure = createFigure();
    if (!figure)
        return;
    // Each branch gives the figure a start without extent at p. The static casts hold because
    // createFigure chose the class from the same type value.
    if (isLineType(type)) {
        auto* line = static_cast<ILineFigureElement*>(figure);
        line->setLine(p, p);
        line->setVisible(true);
    } else if (type == FigureType::Circle || type == FigureType::Ellipse) {
        // The position is the fixed corner of the drag: deviceMove measures from pos() to the
        // pointer.
        figure->setPos(p);
    } else if (type == FigureType::Rectangle) {
        // Rectangles start on whole scene units, with the fraction cut off, unlike the other box
        // figures.
        static_cast<IRectangleFigureElement*>(figure)->setRect(
            QRectF(int(p.x()), int(p.y()), 0, 0));
    } else if (isBoxType(type)) {
        setBoxRect(figure, QRectF(p.x(), p.y(), 0, 0));
    } else if (isPolygonType(type)) {
        static_cast<IVerticsPolygonFigureElement*>(figure)->setAnchorPoint(p);
    } else if (type == FigureType::WaveLine) {
        static_cast<IWaveLineFigureElement*>(figure)->setStartPoint(p);
    }

    // The page takes the figure now, silently; the release announces it.
    ISlide* page = scene();
    // Nobody else owns the figure yet, so it is deleted here. m_pressed stays true and the release
    // ends the gesture normally.
    if (!page) {
        delete figure;
        m_figure = nullptr;
        return;
    }
    page->addElement(figure, true);
    // From here on the page can drop the figure in the middle of a drag, so later steps go through
    // keepFigure before they touch m_figure.
    m_figureGuard = IElementGuard(figure);
}

bool IFigureMode::keepFigure()
{
    if (!m_figure)
        return false;
    ISlide* page = scene();
    // The guard has to be tested first: m_figure may point to a destroyed element, and asking it
    // for its scene is valid only while the guard is not null. A figure on a page that is no
    // longer current is forgotten too, but not deleted.
    if (m_figureGuard.isNull() || !page || m_figure->scene() != page) {
        m_figure = nullptr;
        m_figureGuard = IElementGuard();
        return false;
    }
    return true;
}

void IFigureMode::deviceMove(IDeviceInput* input)
{
    if (!m_drawEnabled || !m_pressed)
        return;
    IMode::deviceMove(input);
    if (IBoardState* state = boardState())
        state->setBusy(true);
    // Recorded even if the figure has gone. Any move counts as a drag, however short.
    m_moved = true;
    if (!keepFigure())
        return;

    const QPointF p = scenePoint(input);
    const QPointF pos = m_figure->pos();
    // Sides are signed: from pos (100, 100) to the pointer at (70, 120) gives (100, 100, -30, 20).
    // The sign keeps the direction of the drag until finishFigure normalises it.
    const QRectF dragged(pos.x(), pos.y(), p.x() - pos.x(), p.y() - pos.y());
    const int type = m_figureType;
    if (isLineType(type)) {
        static_cast<ILineFigureElement*>(m_figure)->setEndPointSnapped(p);
    } else if (type == FigureType::Circle) {
        static_cast<ICircleFigureElement*>(m_figure)->setRect(dragged);
    } else if (type == FigureType::Ellipse) {
        auto* ellipse = static_cast<IEllipseFigureElement*>(m_figure);
        // The dragged box is the full diameter, so a drag from (100, 100) to (160, 140) gives
        // radii 30 and 20; dragging left or up gives negative ones.
        ellipse->setRadiusX((p.x() - pos.x()) / 2);
        ellipse->setRadiusY((p.y() - pos.y()) / 2);
    } else if (type == FigureType::Rectangle || isBoxType(type)) {
        setBoxRect(m_figure, dragged);
    } else if (isPolygonType(type)) {
        static_cast<IVerticsPolygonFigureElement*>(m_figure)->updateToPoint(p);
    } else if (type == FigureType::WaveLine) {
        auto* wave = static_cast<IWaveLineFigureElement*>(m_figure);
        // Keeps the start point from the press and moves just the far end.
        wave->setLine(wave->line().p1(), p);
    }
}

void IFigureMode::deviceRelease(IDeviceInput* input)
{
    // m_drawEnabled is not asked here, so a gesture that began is always finished and the busy
    // flag cleared.
    if (!m_pressed)
        return;
    IMode::deviceRelease(input);
    if (IBoardState* state = boardState())
        state->setBusy(false);
    m_pressed = false;
    // finishFigure needs a live figure on the current page, which keepFigure has just established.
    // Afterwards the pointer and guard are dropped either way; the page keeps the figure.
    if (keepFigure())
        finishFigure();
    m_figure = nullptr;
    m_figureGuard = IElementGuard();
}

void IFigureMode::finishFigure()
{
    IFigureElement* figure = m_figure;
    ISlide* page = scene();
    const int type = m_figureType;
    if (isLineType(type)) {
        auto* line = static_cast<ILineFigureElement*>(figure);
        const QPointF d = line->endPoint() - line->startPoint();
        // Both differences must be practically zero, so horizontal and vertical lines stay. The
        // early return means a line without length is removed without having been announced.
        if (std::abs(d.x()) <= 1e-12 && std::abs(d.y()) <= 1e-12) {
            if (page)
                page->removeElement(figure, false);
            return;
        }
    } else if (type == FigureType::Parallelogram || type == FigureType::IsoscelesTriangle) {
        QRectF r;
        boxRect(figure, &r);
        // These two shapes look different when mirrored, so normalising alone would lose the drag
        // direction. A drag to (100, 100, -30, 20) is set as (70, 100, 30, 20) and then flipped
        // left to right; dragging up adds a flip top to bottom, and both can apply.
        const QRectF n = r.normalized();
        if (sameRect(r, n)) {
            setBoxRect(figure, r);
        } else {
            setBoxRect(figure, n);
            if (r.width() < 0)
                mirrorFigure(figure, -1, 1);
            if (r.height() < 0)
                mirrorFigure(figure, 1, -1);
        }
    } else if (type == FigureType::Circle || type == FigureType::Ellipse
               || type == FigureType::Rectangle || isBoxType(type)) {
        // The remaining box figures are not mirrored: a cone dragged upwards gets positive sides
        // and no flip.
        QRectF r;
        if (boxRect(figure, &r))
            setBoxRect(figure, normalizeFigureRect(r));
    } else if (isPolygonType(type)) {
        auto* polygon = static_cast<IVerticsPolygonFigureElement*>(figure);
        // Spans from the press point to the last pointer position, so its width is negative after
        // a drag to the left: anchor (100, 100) and current (60, 150) give -40 and a flip. A drag
        // straight up does not flip the polygon.
        const QRectF r(polygon->anchorPoint(), polygon->currentPoint());
        if (!sameRect(r, r.normalized()) && r.width() < 0)
            mirrorFigure(figure, -1, 1);
    }

    if (!page)
        return;
    // The figure has been on the page since the press: announce it, do not add it again.
    emit page->sgElementsAddedEvent(page->id(), QList<IElement*>() << figure);
    // Both signals go out before the check for a click, so for a click listeners hear of the
    // figure first and its removal follows. Nothing may use the figure after that removal.
    emit page->sgSlideChangedEvent();
    // A click without a drag leaves nothing.
    if (!m_moved)
        page->removeElement(figure, false);
}
