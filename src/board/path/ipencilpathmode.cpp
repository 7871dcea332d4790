/*
 * Collects the points of each device's stroke under its input id and shows the stroke on the
 * overlay until it becomes an element. A press opens an entry in m_strokes and sets the overlay
 * live, moves extend both, and a release adds the last point and calls finishStroke. That takes
 * the entry out, switches the overlay off and puts a pencil element on the page. The board stays
 * busy until no stroke is open.
 */
#include "board/path/ipencilpathmode.h"

#include <QImage>
#include <QPixmap>

#include "board/iboard.h"
#include "board/model/iboardstate.h"
#include "board/model/ideviceinput.h"
#include "board/imagehelpers.h"
#include "board/path/ipathrenderwidget.h"
#include "board/path/ipencilpathelement.h"
#include "board/islide.h"

namespace {
const char* const kPencilCursor = ":/cursors/cursors/pencil_red.png";
const QPoint kPencilHotSpot(4, 16);
const int kHueTolerance = 40;
}

IPencilPathMode::IPencilPathMode(QGraphicsView* view)
    : IInkBaseMode(view)
{
    // Builds the overlay ahead of the first press; it joins no page until a press sets it live.
    overlay()->setLive(false);
}

IPencilPathMode::~IPencilPathMode()
{
    // A null here means that a page has already destroyed the overlay, and deleting it again would
    // be a double free.
    if (IPathRenderWidget* live = m_overlay ? *m_overlay : nullptr) {
        if (live->scene())
            live->scene()->removeItem(live);
        delete live;
    }
}

IPathRenderWidget* IPencilPathMode::overlay()
{
    // Covers both a tool that has no overlay yet and one whose overlay went with its page. Callers
    // should ask again rather than keep the pointer.
    if (!m_overlay || !*m_overlay) {
        auto* made = new IPathRenderWidget(m_view);
        made->hide();
        m_overlay = made->selfRef();
    }
    return *m_overlay;
}

QCursor IPencilPathMode::pencilCursor(const QColor& color)
{
    const QImage picture(QString::fromLatin1(kPencilCursor));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    const QPixmap pixmap = QPixmap::fromImage(recolorImage(picture, Qt::red, color, kHueTolerance));
    return QCursor(pixmap, kPencilHotSpot.x(), kPencilHotSpot.y());
}

void IPencilPathMode::activate()
{
    IInkBaseMode::activate();
    IBoardState* state = boardState();
    const QCursor cursor = pencilCursor(state ? state->inkColor() : QColor(Qt::red));
    setCursor(cursor);
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        board->setViewCursor(cursor);
}

void IPencilPathMode::deactivate()
{
    // A copy of the keys, since finishStroke removes entries from the map while this loop runs.
    const QList<int> ids = m_strokes.keys();
    for (int id : ids)
        finishStroke(id);
    IInkBaseMode::deactivate();
}

QPointF IPencilPathMode::scenePoint(IDeviceInput* input) const
{
    // The same truncation as in the overlay's scenePoint, so the finished element lies where the
    // live stroke was drawn.
    if (IBoard* board = qobject_cast<IBoard*>(m_view))
        return board->mapToSceneTruncated(input->pos());
    return QPointF(int(input->pos().x()), int(input->pos().y()));
}

void IPencilPathMode::devicePress(IDeviceInput* input)
{
    IMode::devicePress(input);
    // With no page no entry is opened, so the moves and the release that follow find no stroke and
    // return.
    if (!scene())
        return;
    const QPointF p = scenePoint(input);
    // A stroke still open here lost its release: keep it as it was drawn and begin anew.
    if (m_strokes.contains(input->id()))
        finishStroke(input->id());
    m_strokes.insert(input->id(), QVector<QPointF>{p});
    if (IBoardState* state = boardState())
        state->setBusy(true);
    IPathRenderWidget* live = overlay();
    // Must come before beginStroke: it empties the dirty region and may replace the image, so a
    // piece drawn earlier would be lost.
    live->setLive(true);
    live->beginStroke(input);
}

void IPencilPathMode::deviceMove(IDeviceInput* input)
{
    auto stroke = m_strokes.find(input->id());
    if (stroke == m_strokes.end())
        return;
    if (IBoardState* state = boardState())
        state->setBusy(true);
    stroke->append(scenePoint(input));
    overlay()->continueStroke(input);
}

void IPencilPathMode::deviceRelease(IDeviceInput* input)
{
    auto stroke = m_strokes.find(input->id());
    if (stroke == m_strokes.end())
        return;
    // Added before finishStroke takes the points. A tap without moves thus has two equal points,
    // which the element draws as a dot.
    stroke->append(scenePoint(input));
    overlay()->endStroke(input);
    // This removes the entry, so the iterator must not be used afterwards.
    finishStroke(input->id());
    // Keeps the device bookkeeping in step with the strokes.
    IMode::deviceRelease(input);
}

void IPencilPathMode::finishStroke(int id)
{
    const QVector<QPointF> points = m_strokes.take(id);
    IPathRenderWidget* live = overlay();
    live->setLive(false);
    if (!points.isEmpty() && scene()) {
        // The element gets its pen width here, before its points, because a dot's disc is built
        // from the width: 8 gives a radius of 4.
        IPencilPathElement* element = createElement();
        element->setAreaRegion(live->dirtyRegion());
        element->addDrawPoints(points);
    }
    // With strokes 1 and 2 open, finishing 1 leaves the board busy until 2 is finished too.
    if (m_strokes.isEmpty()) {
        if (IBoardState* state = boardState())
            state->setBusy(false);
    }
}

IPencilPathElement* IPencilPathMode::createElement()
{
    auto* element = new IPencilPathElement;
    element->setVisible(true);
    if (IBoardState* state = boardState()) {
        element->setAlpha(state->inkOpacity());
        element->setPenColor(state->inkColor());
        element->setPenWidth(int(state->inkThickness()));
    }
    // With no page the element is returned unattached and belongs to the caller.
    if (ISlide* page = scene())
        page->addElement(element, false);
    return element;
}
