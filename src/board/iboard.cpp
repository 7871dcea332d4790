#include "board/iboard.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGesture>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

#include "board/item/iabstractframe.h"
#include "board/model/iboardstate.h"
#include "board/item/ielement.h"
#include "board/model/imodebase.h"
#include "board/model/imodemanager.h"
#include "ipixmapitem.h"
#include "board/islide.h"

using namespace KT_IBOARD_ENUM;

namespace {

const int kDeviceId = 175;
const qreal kMinScale = 0.05;
const qreal kMaxScale = 10.0;
const int kWheelStep = 120;
const int kToastMsec = 1000;
const int kPixmapCacheKb = 128 * 1024;

IBoard::ElementFrameFactory& elementFrameFactory()
{
    static IBoard::ElementFrameFactory factory;
    return factory;
}

bool sameLength(qreal a, qreal b)
{
    return qFuzzyCompare(a, b) || (qFuzzyIsNull(a) && qFuzzyIsNull(b));
}

// True for an element, or an item inside one (the segments of an ink stroke).
bool belongsToElement(QGraphicsItem* item)
{
    for (QGraphicsItem* it = item; it; it = it->parentItem()) {
        if (IElement::fromItem(it))
            return true;
    }
    return false;
}

} // namespace

IBoardException::IBoardException(const QString& text)
    : m_text(text.toUtf8())
{
}

IBoard::IBoard(QWidget* parent)
    : IBoard(nullptr, parent)
{
}

IBoard::IBoard(void* context, QWidget* parent)
    : QGraphicsView(parent)
    , m_context(context)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_displaySize = screen->geometry().size();
    init();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFrameStyle(0);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                   | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCacheMode(QGraphicsView::CacheBackground);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setOptimizationFlag(QGraphicsView::IndirectPainting, true);
    setInteractive(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // Moves without a button tell the board when a release went to another window.
    viewport()->setMouseTracking(true);
    for (Qt::GestureType gesture : {Qt::PanGesture, Qt::PinchGesture, Qt::SwipeGesture,
                                    Qt::TapGesture, Qt::TapAndHoldGesture})
        grabGesture(gesture);
    unsetCursor();
    // Path elements keep their painting in the pixmap cache; a full board must fit in it, or
    // every camera frame would paint every stroke anew.
    if (QPixmapCache::cacheLimit() < kPixmapCacheKb)
        QPixmapCache::setCacheLimit(kPixmapCacheKb);
}

IBoard::~IBoard()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_watchedSlides))
        disconnect(connection);
    m_watchedSlides.clear();
    delete m_modeManager;
    m_modeManager = nullptr;
    delete m_boardState;
    m_boardState = nullptr;
}

void IBoard::init()
{
    m_slides.clear();
    m_currentSlide = nullptr;
    delete m_modeManager;
    m_modeManager = nullptr;
    delete m_boardState;
    m_boardState = new IBoardState;
    applyStartState(m_boardState);
    m_modeManager = new IModeManager(this);

    delete m_toast;
    m_toast = new QLabel(this);
    m_toast->setObjectName(QStringLiteral("boardZoomToast"));
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setStyleSheet(QStringLiteral(
        "background-color:rgba(40,40,40,200);color:white;border-radius:6px;padding:8px 16px;"
        "font-size:16px;"));
    m_toast->hide();
    if (!m_toastTimer) {
        m_toastTimer = new QTimer(this);
        m_toastTimer->setSingleShot(true);
        connect(m_toastTimer, &QTimer::timeout, this, [this] {
            if (m_toast)
                m_toast->hide();
        });
    }
}

void IBoard::applyStartState(IBoardState* state)
{
    state->setInkOpacity(255);
    state->setInkThickness(5);
    state->setInkColor(Qt::red);
    state->setPointEraserSize(QSizeF(100, 100));
    state->setFigureForeground(Qt::black);
    state->setFigureThickness(5);
    state->setFigureBackground(Qt::blue);
}

void IBoard::setContext(void* context)
{
    m_context = context;
}

// ---------------------------------------------------------------------------------------------
// Pages

void IBoard::watchSlide(ISlide* slide)
{
    if (m_watchedSlides.contains(slide))
        return;
    m_watchedSlides.insert(slide, connect(slide, &QObject::destroyed, this,
                                          [this, slide] { forgetSlide(slide); }));
}

// The page is being destroyed: nothing may point at it, or at the items it held, any more.
void IBoard::forgetSlide(ISlide* slide)
{
    m_watchedSlides.remove(slide);
    m_slides.removeAll(slide);
    if (m_currentSlide == slide)
        m_currentSlide = nullptr;
    if (m_backgroundSlide == slide) {
        m_backgroundSlide = nullptr;
        m_backgroundItem = nullptr;
    }
}

ISlide* IBoard::makeSlide()
{
    return new ISlide(this);
}

void IBoard::insertSlide(ISlide* slide, int index, bool makeCurrent)
{
    if (!slide)
        return;
    index = qBound(0, index, m_slides.size());
    const int current = m_slides.indexOf(m_currentSlide);
    emit sgBeforeSlideInsert(current, index);
    m_slides.insert(index, slide);
    watchSlide(slide);
    if (makeCurrent)
        showScene(slide);
    emit sgAfterSlideInsert(current, index);
}

void IBoard::appendSlide(ISlide* slide, bool makeCurrent)
{
    insertSlide(slide, m_slides.size(), makeCurrent);
}

void IBoard::showScene(ISlide* slide)
{
    if (!slide)
        return;
    emit sgBeforeSlideChanged();
    setScene(slide);
    centerOn(slide->sceneRect().center());
    m_currentSlide = slide;
    emit sgAfterSlideChanged();
}

ISlide* IBoard::slideAt(int index) const
{
    return isValidSlideIndex(index) ? m_slides.at(index) : nullptr;
}

ISlide* IBoard::slideById(const QString& id) const
{
    for (ISlide* slide : m_slides) {
        if (slide->id() == id)
            return slide;
    }
    return nullptr;
}

int IBoard::indexOfSlide(ISlide* slide) const
{
    if (!slide)
        return -1;
    for (int i = 0; i < m_slides.size(); ++i) {
        if (m_slides.at(i)->id() == slide->id())
            return i;
    }
    return -1;
}

int IBoard::slideIndex(ISlide* slide) const
{
    return m_slides.indexOf(slide);
}

bool IBoard::isValidSlideIndex(int index) const
{
    return index >= 0 && index < m_slides.size();
}

void IBoard::setCurrentSlide(int index)
{
    if (!isValidSlideIndex(index))
        throw IBoardException(QStringLiteral("slide not exist"));
    if (m_currentSlide)
        m_currentSlide->clearSelection();
    showScene(m_slides.at(index));
}

void IBoard::setCurrentSlide(ISlide* slide)
{
    setCurrentSlide(slideIndex(slide));
}

void IBoard::nextSlide()
{
    const int index = slideIndex(m_currentSlide);
    if (index < m_slides.size() - 1)
        setCurrentSlide(index + 1);
}

void IBoard::previousSlide()
{
    const int index = slideIndex(m_currentSlide);
    if (index > 0)
        setCurrentSlide(index - 1);
}

void IBoard::deleteSlide(int index)
{
    if (m_currentSlide && index == slideIndex(m_currentSlide)) {
        if (index == m_slides.size() - 1) {
            if (m_slides.size() > 1) {
                previousSlide();
            } else {
                insertSlide(makeSlide(), m_slides.size(), true);
            }
        } else {
            nextSlide();
        }
    }
    ISlide* slide = slideAt(index);
    emit sgBeforeSlideDelete(slide);
    if (isValidSlideIndex(index)) {
        m_slides.removeAt(index);
        if (!m_slides.contains(slide)) {
            disconnect(m_watchedSlides.take(slide));
        }
    }
    emit sgAfterSlideDelete(slide);
}

void IBoard::deleteSlide(ISlide* slide)
{
    const int index = slide ? slideIndex(slide) : -1;
    Q_ASSERT_X(index >= 0, "IBoard::deleteSlide", "page not on the board");
    if (index < 0)
        return;
    deleteSlide(indexOfSlide(slide));
}

void IBoard::clearBoard()
{
    emit sgBeforeBoardClear();
    ISlide* fresh = makeSlide();
    if (m_currentSlide)
        m_currentSlide->clearSelection();
    insertSlide(fresh, m_slides.size(), true);
    while (m_slides.size() > 1) {
        const int other = m_slides.first() == fresh ? 1 : 0;
        deleteSlide(other);
    }
    emit sgAfterBoardClear();
}

// ---------------------------------------------------------------------------------------------
// Tools

void IBoard::setMode(KT_IBOARD_ENUM::ModeType type)
{
    emit sgBeforeModeChanged();
    m_modeManager->setMode(type);
    emit sgAfterModeChanged();
}

void IBoard::setMode(IModeBase* mode)
{
    emit sgBeforeModeChanged();
    m_modeManager->setMode(mode);
    emit sgAfterModeChanged();
}

void IBoard::setModeSilently(KT_IBOARD_ENUM::ModeType type)
{
    m_modeManager->setMode(type);
}

IModeBase* IBoard::currentMode() const
{
    return m_modeManager->currentMode();
}

KT_IBOARD_ENUM::ModeType IBoard::currentModeType() const
{
    return m_modeManager->currentType();
}

void IBoard::setViewCursor(const QCursor& cursor)
{
    releaseMouse();
    setCursor(cursor);
}

void IBoard::setViewCursor(const QString& pixmapPath)
{
    releaseMouse();
    const QPixmap pixmap(pixmapPath);
    if (pixmap.isNull())
        return;
    setCursor(QCursor(pixmap, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// Background picture

void IBoard::setBackgroundItem(QGraphicsItem* item)
{
    if (item == m_backgroundItem)
        return;
    if (m_backgroundItem && m_backgroundItem->scene())
        m_backgroundItem->scene()->removeItem(m_backgroundItem);
    m_backgroundItem = item;
    m_backgroundSlide = nullptr;
    if (item && m_currentSlide) {
        if (item->scene() != m_currentSlide) {
            if (item->scene())
                item->scene()->removeItem(item);
            m_currentSlide->addItem(item);
        }
        m_backgroundSlide = m_currentSlide;
    }
}

QGraphicsItem* IBoard::backgroundItem() const
{
    return m_backgroundItem;
}

QRectF IBoard::backgroundRect() const
{
    if (!m_backgroundItem)
        return QRectF();
    return QRectF(m_backgroundItem->pos(), m_backgroundItem->boundingRect().size());
}

QRectF IBoard::backgroundScreenRect() const
{
    if (!m_backgroundItem)
        return QRectF();
    const QRect r = mapFromScene(m_backgroundItem->boundingRect()).boundingRect();
    const QPoint corner = mapToGlobal(r.topLeft());
    return QRectF(corner, QSizeF(r.size()));
}

void IBoard::setBackgroundImage(const QImage& image)
{
    if (auto* picture = dynamic_cast<IPixmapItem*>(m_backgroundItem))
        picture->setImage(image);
    const QSizeF size(image.size());
    if (sameLength(size.width(), m_backgroundImageSize.width())
        && sameLength(size.height(), m_backgroundImageSize.height()))
        return;
    m_backgroundImageSize = size;
    centerOnBackground();
}

void IBoard::detachBackgroundImage()
{
    if (auto* picture = dynamic_cast<IPixmapItem*>(m_backgroundItem))
        picture->detachImage();
}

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
        const int dx = (m_margins[1] - m_margins[2]) / 2;
        const int dy = (taskBar - m_margins[3] + m_margins[4]) / 2;
        cx -= dx;
        cy += dy;
    }
    centerOn(mapToScene(QPoint(qRound(cx), qRound(cy))));
}

// ---------------------------------------------------------------------------------------------
// View transform

void IBoard::rotateView(qreal degrees)
{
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
}

qreal IBoard::currentScale() const
{
    const QTransform t = transform();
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
    const qreal s = currentScale();
    if (s * factor < kMinScale)
        factor = kMinScale / s;
    else if (s * factor > kMaxScale)
        factor = kMaxScale / s;
    QTransform t = transform();
    t.scale(factor, factor);
    setTransform(t);
    centerOnBackground();
    showZoomPercent();
}

void IBoard::showZoomPercent()
{
    const qreal s = currentScale();
    const qreal sw = m_sourceSize.width();
    const qreal sh = m_sourceSize.height();
    // A source without a size shows the plain scale.
    const qreal fx = sw > 0 ? s * m_displaySize.width() / sw : s;
    const qreal fy = sh > 0 ? s * m_displaySize.height() / sh : s;
    const int percent = int((fx + fy) * 0.5 * 100);
    showZoomText(QStringLiteral("%1%").arg(percent));
}

void IBoard::showZoomText(const QString& text)
{
    if (!m_toast)
        return;
    m_toast->setText(text);
    m_toast->adjustSize();
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
    m_toast->raise();
    m_toast->show();
    m_toastTimer->start(kToastMsec);
}

void IBoard::zoomToOriginal()
{
    zoomView(1.0 / currentScale());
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
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize screenSize = screen ? screen->geometry().size() : QSize(1920, 1080);
        const QSize source = m_sourceSize.toSize();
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
        QTransform t = transform();
        t.translate(m_savedBackgroundX - place.x(), m_savedBackgroundY - place.y());
        t.rotate(m_savedAngle);
        t.scale(m_savedScale, m_savedScale);
        setTransform(t);
    }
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
}

QList<int> IBoard::viewMargins() const
{
    return {m_margins[0], m_margins[1], m_margins[2], m_margins[3], m_margins[4]};
}

QPointF IBoard::mapToSceneTruncated(const QPointF& viewPos) const
{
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

// ---------------------------------------------------------------------------------------------
// Capture

QImage IBoard::renderBoardImage(qreal sx, qreal sy)
{
    const QRectF source = backgroundRect();
    if (!m_currentSlide || source.isEmpty())
        return QImage();
    const QRectF target(0, 0, sx * source.width(), sy * source.height());
    QImage image(qRound(target.width()), qRound(target.height()), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderElements(&painter, target, source);
    painter.end();
    return image;
}

// Paints the elements of the current page that lie in source into target, bottom first, as the
// page would (keeping the aspect ratio), but without the camera picture, the frames, the live
// overlay or the selection marks.
void IBoard::renderElements(QPainter* painter, const QRectF& target, const QRectF& source)
{
    qreal xratio = target.width() / source.width();
    qreal yratio = target.height() / source.height();
    xratio = yratio = qMin(xratio, yratio);
    const QTransform base = QTransform()
                                .translate(target.left(), target.top())
                                .scale(xratio, yratio)
                                .translate(-source.left(), -source.top());
    painter->setClipRect(target, Qt::IntersectClip);

    const QList<QGraphicsItem*> items = m_currentSlide->items(
        source, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (item == m_backgroundItem || !item->isVisible()
            || (item->flags() & QGraphicsItem::ItemHasNoContents) || !belongsToElement(item))
            continue;
        QStyleOptionGraphicsItem option;
        option.state = QStyle::State_None;
        if (item->isEnabled())
            option.state |= QStyle::State_Enabled;
        option.rect = item->boundingRect().toAlignedRect();
        option.exposedRect = item->boundingRect();
        painter->save();
        painter->setTransform(item->sceneTransform() * base, true);
        painter->setOpacity(item->effectiveOpacity());
        item->paint(painter, &option, nullptr);
        painter->restore();
    }
}

// ---------------------------------------------------------------------------------------------
// Frames

void IBoard::setElementFrame(IAbstractFrame* frame)
{
    if (frame != m_elementFrame)
        m_elementFrame = frame;
}

IAbstractFrame* IBoard::elementFrame()
{
    if (!m_elementFrame && elementFrameFactory()) {
        m_elementFrame = elementFrameFactory()(this);
        if (m_elementFrame)
            m_elementFrame->setFrameVisible(false);
    }
    return m_elementFrame;
}

void IBoard::setElementFrameFactory(const ElementFrameFactory& factory)
{
    elementFrameFactory() = factory;
}

ISceneElementFrame* IBoard::textFrame()
{
    return m_currentSlide ? m_currentSlide->textFrame() : nullptr;
}

void IBoard::attachItemToFrame(QGraphicsItem* item, bool selected)
{
    if (!item)
        return;
    const int type = item->type();
    const bool text = type == ElementItemType::TextKind65546 || type == ElementItemType::Text
        || type == ElementItemType::TextKind65548 || type == QGraphicsTextItem::Type;
    IAbstractFrame* frame = text ? textFrame() : elementFrame();
    if (frame)
        frame->showOnItems(QList<QGraphicsItem*>() << item, selected);
}

void IBoard::attachItemsToFrame(const QList<QGraphicsItem*>& items, bool selected)
{
    if (items.isEmpty())
        return;
    if (IAbstractFrame* frame = elementFrame())
        frame->showOnItems(items, selected);
}

void IBoard::hideFrames()
{
    if (IAbstractFrame* frame = elementFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
    }
    if (ISceneElementFrame* frame = textFrame()) {
        frame->setFrameVisible(false);
        frame->setItemsGrouped(false);
        frame->leaveTextEditor();
        frame->setSelected(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Item tests

bool IBoard::isElementItem(QGraphicsItem* item)
{
    if (!item)
        return false;
    switch (item->type()) {
    case ElementItemType::InkStroke:
    case ElementItemType::Figure:
    case ElementItemType::Reserved65541:
    case ElementItemType::Reserved65542:
    case ElementItemType::Reserved65543:
    case ElementItemType::Reserved65544:
    case ElementItemType::Reserved65545:
    case ElementItemType::TextKind65546:
    case ElementItemType::Text:
    case ElementItemType::TextKind65548:
    case ElementItemType::GroupAncestor:
    case ElementItemType::Path:
    case ElementItemType::Reserved65552:
        return true;
    default:
        return false;
    }
}

bool IBoard::isElementLocked(IElement* element)
{
    return element && element->isLocked();
}

bool IBoard::isItemExcluded(QGraphicsItem* item) const
{
    if (!item || !m_currentSlide)
        return false;
    return m_currentSlide->isItemExcluded(item);
}

// ---------------------------------------------------------------------------------------------
// Input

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
    if (event->button() == Qt::LeftButton && isInteractive()) {
        try {
            emit sgClickOnBoard();
            if (!m_currentSlide) {
                event->accept();
                return;
            }
            if (isOnPicture(pos)) {
                m_inputOnPicture = true;
                IDeviceInput record(pos, event, kDeviceId);
                m_modeManager->devicePress(&record);
                m_lastRecord = record;
            } else if (currentModeType() == ModeText) {
                // Off the picture the text tool does nothing.
                event->accept();
                return;
            }
        } catch (const QException&) {
            qDebug().noquote()
                << QStringLiteral("[Exception]:%1;%2").arg(QFileInfo(QStringLiteral(__FILE__)).fileName()).arg(__LINE__);
        }
    }
    if (currentModeType() != ModeSelector) {
        event->accept();
        return;
    }
    if (m_currentSlide) {
        QGraphicsItem* item = itemAtViewPos(pos);
        ISceneElementFrame* frame = textFrame();
        if ((item && item->type() == ElementItemType::Text)
            || (frame && frame->isFrameItemVisible()))
            m_pressOnText = true;
    }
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
