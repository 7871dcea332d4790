#ifndef IPIXMAPITEM_H
#define IPIXMAPITEM_H

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QSizeF>

#include <functional>

// The camera picture layer of the board: the current picture fitted into a target size keeping
// its aspect ratio, at (0, 0) below every element. It keeps the camera's image as it comes and
// scales it while painting; the picture may be smaller than the camera's frame (the camera
// reduces large frames towards the painted size, which this item reports). A picture painted
// pixel for pixel on the device (also at a zoom or a screen pixel ratio that undoes its fitting)
// is copied there as it is, whatever its format. A picture to be scaled in a format
// that QPainter scales slowly (the cameras' 24-bit RGB: about four times the time of 32-bit) is
// converted once per painted frame into a kept 32-bit buffer, and that is scaled.
class IPixmapItem : public QGraphicsPixmapItem
{
public:
    static constexpr qreal kZValue = -9999999;

    explicit IPixmapItem(const QSizeF& targetSize = QSizeF(), QGraphicsItem* parent = nullptr);

    // Takes the new picture and repaints.
    virtual void setImage(const QImage& image);
    // Makes the picture a deep copy of itself, so it no longer shares memory with the camera.
    virtual void detachImage();
    QImage image() const { return m_image; }

    // New target size; the picture is fitted anew.
    virtual void setSize(const QSize& target);

    // The size the picture is fitted into; an empty size keeps the picture's own size.
    void setTargetSize(const QSizeF& size);
    QSizeF targetSize() const { return m_targetSize; }

    // (0, 0) and the picture's size fitted into the target size.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;
    // The whole picture when it has no alpha channel, else nothing.
    QPainterPath opaqueArea() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    // Called (GUI thread) with the picture after every paint that drew one; for measuring
    // the live picture. An empty function removes it.
    using PaintObserver = std::function<void(const QImage&)>;
    static void setPaintObserver(PaintObserver observer);

    // Called (GUI thread) when the size the picture is painted at, in device pixels, changes:
    // after zooming, resizing or a new fitted size. An empty function removes it.
    using ShownSizeObserver = std::function<void(const QSize&)>;
    void setShownSizeObserver(ShownSizeObserver observer);
    QSize shownSize() const { return m_shownSize; }

private:
    QSizeF fittedSize(const QSize& imageSize) const;
    // The picture in a format QPainter scales fast: m_image itself or m_paintImage.
    const QImage& paintableImage();
    // Whether the painter puts the picture's pixels one to one on whole device pixels, upright
    // and unmirrored, and if so the device pixel of its top-left corner.
    bool pixelForPixelOrigin(const QPainter* painter, QPoint* origin) const;

    QImage m_image;
    QImage m_paintImage;       // m_image as 32 bits, when its own format scales slowly
    qint64 m_paintKey = 0;     // cacheKey of the m_image m_paintImage holds
    QSizeF m_targetSize;
    QSizeF m_size = QSizeF(0, 0);
    QSize m_shownSize;
    ShownSizeObserver m_shownObserver;
};

#endif // IPIXMAPITEM_H
