/*
 * Shows a picture fitted into a target area and picks the way to draw it by the painter's
 * transform. setImage() and setTargetSize() both derive m_size from the picture's logical size,
 * and the bounds and shape answer from m_size, so it changes only after prepareGeometryChange().
 * paint() measures the size on the device and reports a new one, then either copies the pixels one
 * to one or scales what paintableImage() returns. The paint observer is shared by all items, while
 * a shown-size observer belongs to one.
 */
#include "board/ipixmapitem.h"

#include <QPainter>
#include <QtMath>
#include <QStyleOptionGraphicsItem>
#include <QSysInfo>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

bool scalesFast(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

IPixmapItem::PaintObserver& paintObserver()
{
    static IPixmapItem::PaintObserver observer;
    return observer;
}

} // namespace

void IPixmapItem::setPaintObserver(PaintObserver observer)
{
    paintObserver() = std::move(observer);
}

IPixmapItem::IPixmapItem(const QSizeF& targetSize, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , m_targetSize(targetSize)
{
    setPos(0, 0);
    setZValue(kZValue);
    setTransformationMode(Qt::SmoothTransformation);
}

QSizeF IPixmapItem::fittedSize(const QSize& imageSize) const
{
    if (imageSize.isEmpty())
        return QSizeF(0, 0);
    // 1920 x 1080 in a 1000 x 700 target gives 1000 x 562, the 562.5 being cut.
    if (m_targetSize.isEmpty())
        return QSizeF(imageSize);
    // Whole pixels: scene units then match the displayed picture's pixels exactly.
    return QSizeF(imageSize.scaled(m_targetSize.toSize(), Qt::KeepAspectRatio));
}

// The size the picture stands for: a picture reduced for the screen carries a pixel ratio below 1.
static QSize logicalSize(const QImage& image)
{
    // 960 x 540 at ratio 0.5 counts as 1920 x 1080, so a reduced picture leaves m_size unchanged.
    return (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
}

void IPixmapItem::setImage(const QImage& image)
{
    const QSizeF size = fittedSize(logicalSize(image));
    if (size != m_size) {
        prepareGeometryChange();
        m_size = size;
    }
    m_image = image;
    if (m_image.isNull() || scalesFast(m_image.format()))
        m_paintImage = QImage();  // no 32-bit copy kept that is not needed
    update();
}

void IPixmapItem::detachImage()
{
    // The copy has the same size, so the geometry stands, but a new cacheKey(), so the next scaled
    // paint converts it again if its format needs that.
    m_image = m_image.copy();
    update();
}

void IPixmapItem::setTargetSize(const QSizeF& size)
{
    m_targetSize = size;
    const QSizeF fitted = fittedSize(logicalSize(m_image));
    if (fitted != m_size) {
        prepareGeometryChange();
        m_size = fitted;
    }
    update();
}

void IPixmapItem::setSize(const QSize& target)
{
    setTargetSize(QSizeF(target));
}

QRectF IPixmapItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

// The base class would answer from its own pixmap, which this class does not set.
QPainterPath IPixmapItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

bool IPixmapItem::contains(const QPointF& point) const
{
    return boundingRect().contains(point);
}

QPainterPath IPixmapItem::opaqueArea() const
{
    if (m_image.isNull() || m_size.isEmpty() || m_image.hasAlphaChannel())
        return QPainterPath();
    return shape();
}

bool IPixmapItem::pixelForPixelOrigin(const QPainter* painter, QPoint* origin) const
{
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    // Rounding noise of the view's transform is far below what a pixel shows.
    constexpr qreal kSlack = 1e-6;
    const auto whole = [](qreal v) { return qAbs(v - qRound(v)) < kSlack; };
    const QPointF corner = t.map(QPointF(0, 0));
    // A mirrored picture fails the test below because its size comes out negative. One of 2000 x
    // 1000 fitted to 1000 x 500 passes at a device scale of 2.
    const QSizeF size(m_size.width() * t.m11(), m_size.height() * t.m22());
    if (!whole(corner.x()) || !whole(corner.y()) || qAbs(size.width() - m_image.width()) >= kSlack
        || qAbs(size.height() - m_image.height()) >= kSlack)
        return false;
    *origin = QPoint(qRound(corner.x()), qRound(corner.y()));
    return true;
}

const QImage& IPixmapItem::paintableImage()
{
    if (scalesFast(m_image.format()))
        return m_image;
    // The key changes whenever the pixels may have: a camera picture refilled in place too.
    if (!m_paintImage.isNull() && m_paintKey == m_image.cacheKey())
        return m_paintImage;
    const QImage::Format format =
        m_image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (m_paintImage.size() != m_image.size() || m_paintImage.format() != format)
        m_paintImage = QImage(m_image.size(), format);
    if (m_paintImage.isNull())
        return m_image;
    if (m_image.format() == QImage::Format_RGB888 && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // RGB32 is B, G, R, 0xff in memory here.
        const cv::Mat source(m_image.height(), m_image.width(), CV_8UC3, const_cast<uchar*>(m_image.constBits()),
                             size_t(m_image.bytesPerLine()));
        // Both matrices wrap the images' memory without copying. Their line lengths are passed
        // because QImage pads lines to 4 bytes: 5 pixels of 24 bits take 16 bytes, not 15. The
        // target's size and type already match, so cvtColor() writes straight into m_paintImage.
        cv::Mat target(m_paintImage.height(), m_paintImage.width(), CV_8UC4, m_paintImage.bits(),
                       size_t(m_paintImage.bytesPerLine()));
        cv::cvtColor(source, target, cv::COLOR_RGB2BGRA);
    } else {
        QPainter copy(&m_paintImage);
        // Replaces the buffer's old pixels; blending would let the last frame show through
        // transparent parts.
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, m_image);
    }
    m_paintKey = m_image.cacheKey();
    return m_paintImage;
}

void IPixmapItem::setShownSizeObserver(ShownSizeObserver observer)
{
    m_shownObserver = std::move(observer);
    // An observer set after the first paint learns the current size at once; before it the size is
    // invalid.
    if (m_shownObserver && m_shownSize.isValid())
        m_shownObserver(m_shownSize);
}

void IPixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_image.isNull() || m_size.isEmpty())
        return;
    // The painted size along the picture's own axes, also when the view turns it.
    const QTransform t = painter->deviceTransform();
    // Turned by 90 degrees at scale 2, m11 is 0 and m12 is 2, and the length is still 2.
    const QSize shown(qCeil(m_size.width() * std::hypot(t.m11(), t.m12())),
                      qCeil(m_size.height() * std::hypot(t.m21(), t.m22())));
    if (shown != m_shownSize) {
        m_shownSize = shown;
        if (m_shownObserver)
            m_shownObserver(shown);
    }
    QPoint origin;
    if (pixelForPixelOrigin(painter, &origin)) {
        // A plain copy at whole device pixels: QPainter converts the format while it copies, and
        // neither scales nor smooths.
        painter->save();
        // The device transform t is the world transform followed by the device's own part, so
        // t.inverted() * worldTransform() cancels that part. What remains is the shift to origin,
        // and one image pixel lands on one device pixel.
        painter->setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) * t.inverted()
                                   * painter->worldTransform());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawImage(QRectF(m_image.rect()), m_image, QRectF(m_image.rect()));
        painter->restore();
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform,
                               transformationMode() == Qt::SmoothTransformation);
        painter->drawImage(boundingRect(), paintableImage());
    }
    if (const PaintObserver& observer = paintObserver())
        observer(m_image);
}
