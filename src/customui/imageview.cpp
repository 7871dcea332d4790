// The split-screen view and its picture item.
#include "customui/imageview.h"

#include <QGestureEvent>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QToolButton>
#include <QWheelEvent>

#include "customui/imsgbox.h"
#include "customui/pointerscreen.h"
#include "customui/uiscale.h"
#include "platform/picturefile.h"

// Keeps the picture at full size in a QImage and draws it itself; the pixmap of the base class is
// not filled here. The target is the area the picture is fitted into.
ImageItem::ImageItem(const QSize& target, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , m_targetSize(target)
{
}

void ImageItem::loadImage(const QString& path)
{
    setImage(readPictureFile(path).image);
}

void ImageItem::setImage(const QImage& image)
{
    // The fitted size follows the picture: the scene's index must learn of it before.
    prepareGeometryChange();
    m_image = image;
    update();
}

void ImageItem::setSize(const QSize& size)
{
    prepareGeometryChange();
    m_targetSize = size;
    update();
}

// A 4000 x 3000 picture in an 800 x 800 target gives 800 x 600, and a smaller picture is enlarged
// the same way. A target with a side of 0 or less leaves the picture at its own size; without a
// picture the rectangle is empty.
QRectF ImageItem::boundingRect() const
{
    if (m_image.isNull())
        return QRectF();
    QSizeF size(m_image.size());
    if (m_targetSize.width() > 0 && m_targetSize.height() > 0)
        size.scale(QSizeF(m_targetSize), Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), size);
}

// The base class derives the shape from its pixmap, which is not filled here, so the fitted
// rectangle is given instead.
QPainterPath ImageItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void ImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (!m_image.isNull())
        painter->drawImage(boundingRect(), m_image, QRectF(m_image.rect()));
    QGraphicsPixmapItem::paint(painter, option, widget);
}

ImageView::ImageView(QObject* app, QWidget* parent)
    : QGraphicsView(parent)
    , m_pApp(app)
{
    setInteractive(true);
    // Without a frame the viewport starts at the view's own corner. The zoom code depends on this:
    // it passes positions from the view's mapFromGlobal to mapToScene, which expects viewport
    // coordinates.
    setFrameStyle(0);
    // Panning and zooming work out the shift themselves. Any other anchor would make Qt move the
    // view again after each setTransform.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (Qt::GestureType gesture : {Qt::TapGesture, Qt::TapAndHoldGesture, Qt::PanGesture, Qt::PinchGesture,
                                    Qt::SwipeGesture})
        grabGesture(gesture);
    CreateUI();
}

void ImageView::CreateUI()
{
    // The tool flag makes the view a window of its own even when it has a parent.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color:rgb(105,105,105)"));
    setFixedSize(splitPaneDefaultSize());
    // This rectangle belongs to the view and takes precedence over the smaller one given to the
    // scene below. Its size leaves room to pan the picture far past its edges.
    setSceneRect(-1073741824.0, -1073741824.0, 2147483647.0, 2147483647.0);
    move(splitPanePosition(true));

    const QRect area = primaryScreenArea();
    auto* scene = new QGraphicsScene(QRectF(area.x(), area.y(), area.width() - 260 * g_scale,
                                            area.height() - 140 * g_scale),
                                     this);
    // Takes the view's size as the target, so it must follow setFixedSize. addItem then hands the
    // item to the scene, which is a child of the view.
    m_pImageItem = new ImageItem(size());
    scene->addItem(m_pImageItem);
    setScene(scene);

    m_pCloseButton = createSplitPaneCloseButton(this);
    connect(m_pCloseButton, &QToolButton::clicked, this, &QWidget::close, Qt::DirectConnection);
}

// A visible view is only resized and moved and keeps its picture, zoom and pan. The selected
// picture is read only when the view comes up from hidden.
void ImageView::showFrame(const bool& show)
{
    if (!show) {
        hide();
        return;
    }
    const QWidget* owner = parentWidget();
    if (owner) {
        const QSize fitted = splitPaneSize(owner->size());
        setFixedSize(fitted);
        m_pImageItem->setSize(fitted);
    }
    move(splitPanePosition());
    if (isVisible())
        return;

    // A view without a picture source is treated like one with nothing selected.
    const QStringList selected = m_pictureSource ? m_pictureSource() : QStringList();
    if (selected.isEmpty()) {
        IMsgBox::information(tr("Please select a picture first"), parentWidget());
        return;
    }
    // A picture that cannot be read is told as the gallery's double click tells it, and no empty
    // view comes up.
    const QString path = selected.last();
    const PictureFile picture = readPictureFile(path);
    if (!picture.ok()) {
        qDebug().noquote() << QStringLiteral("split view not shown: %1").arg(picture.error);
        const QString reason = QFileInfo::exists(path) ? picture.reason : tr("it does not exist.");
        IMsgBox::information(tr("%1 could not be opened: %2").arg(QDir::toNativeSeparators(path), reason),
                             parentWidget());
        return;
    }
    m_pImageItem->setImage(picture.image);
    // Fitted once the viewport has the view's new size.
    setVisible(true);
    resetView();
}

void ImageView::rotate(qreal degrees)
{
    // Only a record of the angle; the turn itself is held in the transform. 270 + 90 reaches 360
    // and is stored as 0.
    m_rotation = m_rotation + degrees >= 360 ? 0 : m_rotation + degrees;
    setTransform(transform().rotate(degrees));
    centerOn(m_pImageItem);
}

// The shift is in scene units because translate applies before the existing scaling: at scale 2, a
// dx of 10 moves the picture 20 pixels.
void ImageView::panBy(qreal dx, qreal dy)
{
    setTransform(transform().translate(dx, dy));
}

void ImageView::resetView()
{
    m_rotation = 0;
    resetTransform();
    centerOn(m_pImageItem);
}

// A quarter turn moves the scale from m11 to m12: at zoom 2 turned by 90 degrees, m11 is 0 and m12
// is 2 in size. A half turn leaves it in m11 as -2, hence qAbs.
qreal ImageView::currentScale() const
{
    const QTransform t = transform();
    if (t.type() <= QTransform::TxScale)
        return qAbs(t.m11());
    if (t.type() == QTransform::TxRotate)
        return qAbs(t.m12());
    return 1.0;
}

// Takes a screen position. The comparison is made in view pixels, so the fitted size is multiplied
// by the zoom: 400 x 300 at scale 2 covers 800 x 600.
bool ImageView::isCursorOverPicture(const QPoint& global) const
{
    const QRectF picture(QPointF(mapFromScene(m_pImageItem->pos())),
                         m_pImageItem->boundingRect().size() * currentScale());
    return picture.contains(QPointF(mapFromGlobal(global)));
}

void ImageView::zoom(qreal factor)
{
    zoomAround(factor, QCursor::pos());
}

void ImageView::zoomAround(qreal factor, const QPoint& global)
{
    const qreal s = currentScale();
    // A step past a limit is shortened, not dropped: the new scale is s * (kMaxScale / s), which
    // lands on the limit itself.
    if (s * factor < kMinScale)
        factor = kMinScale / s;
    else if (s * factor > kMaxScale)
        factor = kMaxScale / s;

    // Keeps the scene point under the pointer in place. With the pointer at x = 100 and scale 1, a
    // factor of 2 makes that pixel show scene x 50, and panning by 50 - 100 = -50 brings 100 back
    // under it.
    if (isCursorOverPicture(global)) {
        const QPoint at = mapFromGlobal(global);
        const QPointF before = mapToScene(at);
        setTransform(transform().scale(factor, factor));
        const QPointF after = mapToScene(at);
        panBy(after.x() - before.x(), after.y() - before.y());
    } else {
        // Away from the picture, its centre is held instead. The drift is measured in view pixels
        // and divided by the new scale, as panBy wants scene units: a centre moving from 200 to
        // 400 at scale 2 is panned by -100.
        const QPointF centre = m_pImageItem->boundingRect().center();
        const QPointF before = QPointF(mapFromScene(centre));
        setTransform(transform().scale(factor, factor));
        const QPointF after = QPointF(mapFromScene(centre));
        const qreal scaled = currentScale();
        panBy(-(after.x() - before.x()) / scaled, -(after.y() - before.y()) / scaled);
    }
}

// Every gesture event is consumed here, but only a pinch has an effect, zooming about the cursor
// position.
bool ImageView::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        event->accept();
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture)))
            zoom(pinch->lastScaleFactor());
        return true;
    }
    return QGraphicsView::event(event);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // What is dragged is decided at the press and holds until release, even if the pointer
        // leaves the picture.
        if (isCursorOverPicture(event->globalPos()))
            m_draggingPicture = true;
        else
            m_draggingWindow = true;
        m_lastPos = event->localPos().toPoint();
    }
    QGraphicsView::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->localPos().toPoint();
    if (m_draggingPicture) {
        // Mapping both positions to the scene makes the picture follow the pointer at any zoom: 20
        // pixels at scale 2 are 10 scene units, which panBy turns back into 20 pixels.
        const QPointF delta = mapToScene(pos) - mapToScene(m_lastPos);
        panBy(delta.x(), delta.y());
        // Moved on only for the picture. A dragged window moves along with the pointer, so its
        // local position must still be compared with the original press point.
        m_lastPos = pos;
    } else if (m_draggingWindow) {
        // The press point stays under the pointer: the window moves with it.
        move(this->pos() + (pos - m_lastPos));
    }
    QGraphicsView::mouseMoveEvent(event);
}

// Releasing any button ends the drag, not just the left one.
void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    m_draggingPicture = false;
    m_draggingWindow = false;
    m_lastPos = QPoint(0, 0);
    QGraphicsView::mouseReleaseEvent(event);
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    resetView();
    QGraphicsView::mouseDoubleClickEvent(event);
    event->accept();
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    // Only the sign of the wheel movement counts, not its size. One step in and one out gives 1.1
    // * 0.9 = 0.99, not exactly the old scale. The base class is not called, so the wheel never
    // scrolls the view.
    zoomAround(event->angleDelta().y() > 0 ? 1.1 : 0.9, event->globalPosition().toPoint());
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    // CreateUI sizes the view before it makes the close button, which is why the pointer is tested
    // below. At scale 1, a 30 pixel button in an 800 pixel view goes to x = 750.
    QGraphicsView::resizeEvent(event);
    // The close button keeps its place at the top right of a view sized anew.
    if (m_pCloseButton)
        m_pCloseButton->move(int(width() - m_pCloseButton->width() - 20 * g_scale), int(20 * g_scale));
}
