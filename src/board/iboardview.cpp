// The board's view transform: zoom (with its "N%" toast at the top of the free area), rotation,
// scrolling, the fit to the whole screen, centring on the picture within the margins, and mapping
// between view and scene; after each change the note being edited stays in sight.

#include "board/iboard.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include "board/islide.h"
#include "board/item/itextelement.h"
#include "board/item/itextelementframe.h"
#include "customui/itimemsgbox.h"
#include "customui/percenttext.h"
#include "customui/pointerscreen.h"

namespace {

const qreal kMinScale = 0.05;
const qreal kMaxScale = 10.0;
const int kToastMsec = 1000;

} // namespace

// Maps the picture's middle to view pixels, shifts that point for the margins and centres the view
// there. The rectangle is the item's own, so it fits the scene only while the item lies
// untransformed at the scene's origin.
void IBoard::centerOnBackground()
{
    if (!m_backgroundItem)
        return;
    const QRectF r = m_backgroundItem->boundingRect();
    const QPoint middle = mapFromScene(QPointF(r.x() + 0.5 * r.width(), r.y() + 0.5 * r.height()));
    qreal cx = middle.x();
    qreal cy = middle.y();
    if (!m_fullScreen) {
        int taskBar = 0;
        const bool parentFullScreen = parentWidget() && parentWidget()->isFullScreen();
        if (!parentFullScreen) {
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                taskBar = screen->geometry().height() - screen->availableGeometry().height();
        }
        // Margins 1 to 4 are left, right, top and bottom, as in openArea(). The point moves
        // against the picture's shift: with 100 left and 20 right, dx is 40, the view centres 40
        // pixels left of the middle, and the picture shows 40 pixels further right, in the middle
        // of the free width.
        const int dx = (m_margins[1] - m_margins[2]) / 2;
        const int dy = (taskBar - m_margins[3] + m_margins[4]) / 2;
        cx -= dx;
        cy += dy;
    }
    centerOn(mapToScene(QPoint(qRound(cx), qRound(cy))));
    keepEditedTextInView();
}

void IBoard::rotateView(qreal degrees)
{
    // The angle is kept beside the transform because toggleFullScreen() rebuilds the transform
    // from it. A quarter turn from 270 gives 360, which becomes 0.
    m_rotationAngle = int(m_rotationAngle + degrees);
    if (m_rotationAngle > 359)
        m_rotationAngle = 0;
    QTransform t = transform();
    t.rotate(degrees);
    setTransform(t);
    centerOnBackground();
}

void IBoard::panView(qreal dx, qreal dy)
{
    QTransform t = transform();
    t.translate(dx, dy);
    setTransform(t);
    keepEditedTextInView();
}

qreal IBoard::currentScale() const
{
    const QTransform t = transform();
    // Upright or half turned, the scale is in m11, negative after 180 degrees. After a quarter
    // turn m11 is 0 and m12 holds it: scale 2 at 90 degrees gives m11 0 and m12 2. An identity or
    // a mere shift has scale 1.
    switch (t.type()) {
    case QTransform::TxScale:
        return qAbs(t.m11());
    case QTransform::TxRotate:
        return qAbs(t.m12());
    default:
        return 1.0;
    }
}

void IBoard::zoomView(qreal factor)
{
    scaleView(factor);
    showZoomPercent();
}

void IBoard::scaleView(qreal factor)
{
    const qreal s = currentScale();
    // At scale 8 a factor of 2 would reach 16, so it becomes 10 / 8 = 1.25 and the zoom stops at
    // 10.
    if (s * factor < kMinScale)
        factor = kMinScale / s;
    else if (s * factor > kMaxScale)
        factor = kMaxScale / s;
    QTransform t = transform();
    t.scale(factor, factor);
    setTransform(t);
    centerOnBackground();
}

void IBoard::showZoomPercent()
{
    // The scale counts from the displayed size, the percentage from the source's: a 1920 wide
    // source displayed 960 wide is at 50% when the scale is 1. The two axes are averaged and the
    // fraction is dropped.
    const qreal s = currentScale();
    const qreal sw = m_sourceSize.width();
    const qreal sh = m_sourceSize.height();
    // A source without a size shows the plain scale.
    const qreal fx = sw > 0 ? s * m_displaySize.width() / sw : s;
    const qreal fy = sh > 0 ? s * m_displaySize.height() / sh : s;
    const int percent = int((fx + fy) * 0.5 * 100);
    showZoomText(percentText(percent));
}

void IBoard::showZoomText(const QString& text)
{
    if (m_toast)
        m_toast->showTimedTextAtTop(text, kToastMsec, zoomToastArea());
}

void IBoard::setZoomToastArea(const std::function<QRect()>& area)
{
    m_zoomToastArea = area;
}

QRect IBoard::zoomToastArea() const
{
    // Both branches give global coordinates. The function is asked anew for each toast, and an
    // empty answer falls back to the open area.
    if (m_zoomToastArea) {
        const QRect area = m_zoomToastArea();
        if (!area.isEmpty())
            return area;
    }
    const QRect open = openArea();
    return QRect(mapToGlobal(open.topLeft()), open.size());
}

void IBoard::zoomToOriginal()
{
    // The overlays that ask for it lie over the picture: no toast stands over them, and the
    // percentage of a zoom just before is no longer the zoom.
    scaleView(1.0 / currentScale());
    if (m_toast)
        m_toast->hideNow();
}

void IBoard::resetView()
{
    m_rotationAngle = 0;
    resetTransform();
    centerOnBackground();
    showZoomPercent();
}

void IBoard::toggleFullScreen()
{
    if (!parentWidget())
        return;
    // Switched first, because centerOnBackground() and openArea() read it to leave out the
    // margins.
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        const QSize screenSize = primaryScreenSize();
        const QSize source = m_sourceSize.toSize();
        // A 1920 x 1080 source with a 1000 x 700 display size and margin 0 of 20 fits as 960 x
        // 540; a 1920 x 1080 screen then makes k 2. The factor replaces the earlier zoom.
        const QSize area(int(m_displaySize.width() - 2 * m_margins[0]),
                         int(m_displaySize.height() - 2 * m_margins[0]));
        const QSize fit = source.scaled(area, Qt::KeepAspectRatio);
        const QSize full = fit.scaled(screenSize, Qt::KeepAspectRatio);
        const qreal k = fit.width() > 0 ? qreal(full.width()) / fit.width() : 1.0;

        m_savedScale = currentScale();
        m_savedAngle = m_rotationAngle;
        const QPoint place = m_backgroundItem ? mapFromScene(m_backgroundItem->pos()) : QPoint();
        m_savedBackgroundX = place.x();
        m_savedBackgroundY = place.y();

        resetTransform();
        QTransform t = transform();
        t.scale(k, k);
        t.rotate(m_rotationAngle);
        setTransform(t);
        centerOnBackground();
    } else {
        resetTransform();
        const QPoint place = m_backgroundItem ? mapFromScene(m_backgroundItem->pos()) : QPoint();
        // QTransform puts each later step in front, so the shift is applied last and counts in
        // unscaled view pixels: from a place of 100 back to a saved 300 it is 200.
        QTransform t = transform();
        t.translate(m_savedBackgroundX - place.x(), m_savedBackgroundY - place.y());
        t.rotate(m_savedAngle);
        t.scale(m_savedScale, m_savedScale);
        setTransform(t);
    }
    keepEditedTextInView();
    emit sgIsFullScreen(m_fullScreen);
}

void IBoard::setDisplaySize(const QSizeF& size)
{
    m_displaySize = size;
}

void IBoard::setSourceSize(qreal width, qreal height)
{
    m_sourceSize = QSizeF(width, height);
}

void IBoard::setSourceSize(const QSizeF& size)
{
    setSourceSize(size.width(), size.height());
}

QSizeF IBoard::sourceSize() const
{
    return m_sourceSize;
}

void IBoard::setViewMargins(int m0, int m1, int m2, int m3, int m4)
{
    m_margins[0] = m0;
    m_margins[1] = m1;
    m_margins[2] = m2;
    m_margins[3] = m3;
    m_margins[4] = m4;
    keepEditedTextInView();
}

QList<int> IBoard::viewMargins() const
{
    return {m_margins[0], m_margins[1], m_margins[2], m_margins[3], m_margins[4]};
}

QRect IBoard::openArea() const
{
    QRect area = rect();
    if (const QWidget* parent = parentWidget())
        area &= QRect(mapFromParent(QPoint(0, 0)), parent->size());
    if (m_fullScreen)
        return area;
    return area.adjusted(m_margins[1], m_margins[3], -m_margins[2], -m_margins[4]);
}

QRectF IBoard::openPictureRect(int inset) const
{
    const QRectF picture = backgroundRect();
    const QRect area = openArea().adjusted(inset, inset, -inset, -inset);
    if (picture.isEmpty() || area.isEmpty())
        return QRectF();
    // viewportTransform() includes the scrolling, which transform() lacks; its inverse takes the
    // view pixels to the scene.
    return picture & viewportTransform().inverted().mapRect(QRectF(area));
}

QPoint IBoard::nearestOpenPicturePoint(const QPoint& viewPos, int inset) const
{
    const QRectF shown = openPictureRect(inset);
    if (shown.isEmpty())
        return viewPos;
    // Clamped in the scene a view pixel inside the edges, so that the whole pixel it rounds to
    // still lies on the picture.
    const qreal s = currentScale();
    const qreal pixel = s > 0 ? 1.0 / s : 1.0;
    // Half the size caps the inset, so qBound() gets ordered limits: at scale 0.5 a pixel is 2
    // scene units, but a strip 3 wide is inset by 1.5 and leaves its middle line.
    const QRectF inner = shown.adjusted(qMin(pixel, shown.width() / 2), qMin(pixel, shown.height() / 2),
                                        -qMin(pixel, shown.width() / 2), -qMin(pixel, shown.height() / 2));
    const QPointF p = mapToScene(viewPos);
    const QPointF clamped(qBound(inner.left(), p.x(), inner.right()), qBound(inner.top(), p.y(), inner.bottom()));
    return mapFromScene(clamped);
}

QRectF IBoard::keptTextArea()
{
    int handleRoom = 0;
    // The reach is multiplied by the scale to get view pixels and rounded up: 7.5 at scale 1.5 is
    // 11.25, so 12 stay free for the handles.
    if (const auto* frame = dynamic_cast<const ITextElementFrame*>(textFrame()))
        handleRoom = qCeil(frame->handleReach() * currentScale());
    return openPictureRect(handleRoom);
}

void IBoard::keepEditedTextInView()
{
    ISceneElementFrame* frame = m_currentSlide ? m_currentSlide->madeTextFrame() : nullptr;
    auto* note = frame ? dynamic_cast<ITextElement*>(frame->textItem()) : nullptr;
    // An empty kept area means the note is not held in sight, so a view change must not start
    // holding it.
    if (!note || !note->isEditing() || note->keptInside().isEmpty())
        return;
    // With nothing of the picture in sight the note stays where it was kept.
    const QRectF area = keptTextArea();
    if (!area.isEmpty())
        note->setKeptInside(area);
    frame->updateFrame();
}

void IBoard::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    keepEditedTextInView();
}

bool IBoard::eventFilter(QObject* watched, QEvent* event)
{
    // A parent's resize changes openArea() even when the view keeps its size. The event still goes
    // on to the base class.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        keepEditedTextInView();
    return QGraphicsView::eventFilter(watched, event);
}

QPointF IBoard::mapToSceneTruncated(const QPointF& viewPos) const
{
    // 10.7 becomes 10 here and 11 in mapToSceneRounded().
    return mapToScene(QPoint(int(viewPos.x()), int(viewPos.y())));
}

QPointF IBoard::mapToSceneRounded(const QPointF& viewPos) const
{
    return mapToScene(viewPos.toPoint());
}

QPoint IBoard::mapToGlobalRounded(const QPointF& viewPos) const
{
    return mapToGlobal(viewPos.toPoint());
}

QGraphicsItem* IBoard::itemAtViewPos(const QPointF& viewPos) const
{
    if (!m_currentSlide)
        return nullptr;
    return m_currentSlide->itemAt(mapToScene(viewPos.toPoint()), transform());
}
