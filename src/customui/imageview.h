#ifndef IMAGEVIEW_H
#define IMAGEVIEW_H

// The split-screen view: a frameless window over the left half of the board area that shows the
// picture chosen last in the gallery, fitted, to compare it with the live camera picture.

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QImage>
#include <QPoint>
#include <QSize>

#include "customui/splitpane.h"

class QToolButton;

// The picture of the split-screen view, fitted into a target box with its aspect ratio kept and
// drawn scaled at paint time. The item stands at the scene origin; its bounding rectangle is the
// fitted size, and every change of it is announced to the scene first.
class ImageItem : public QGraphicsPixmapItem
{
public:
    explicit ImageItem(const QSize& target, QGraphicsItem* parent = nullptr);

    // Reads the picture (format from the content); a file that cannot be read gives an empty one.
    virtual void loadImage(const QString& path);
    virtual void setImage(const QImage& image);
    void setSize(const QSize& size);

    const QImage& image() const { return m_image; }
    QSize targetSize() const { return m_targetSize; }

    QRectF boundingRect() const override;
    // The whole fitted rectangle (the base's shape follows its own, empty, pixmap).
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QImage m_image;
    QSize m_targetSize{-1, -1};
};

// Owns its scene and the one ImageItem in it. A child window of the main window (tool window,
// frameless) that MainFrame makes once; the camera bar's Split-screen button toggles it through
// showFrame. The wheel and a pinch zoom (scale kept within 0.05 to 30: over the picture around
// the point under the pointer, beside it around the picture's centre), a drag on the picture
// pans, a drag beside it moves the window, a double click fits the picture again. The close
// button only hides the view. GUI thread only.
class ImageView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr qreal kMinScale = 0.05;
    static constexpr qreal kMaxScale = 30.0;

    ImageView(QObject* app, QWidget* parent);

    // Where the selected gallery pictures come from; none: nothing is ever selected.
    void setPictureSource(PictureSource source) { m_pictureSource = std::move(source); }

    void rotate(qreal degrees);
    void panBy(qreal dx, qreal dy);
    // No rotation, no zoom, the picture centred.
    void resetView();
    qreal currentScale() const;
    bool isCursorOverPicture(const QPoint& global) const;
    // Zooms by the factor around the pointer (see the class comment).
    void zoom(qreal factor);
    qreal rotationAngle() const { return m_rotation; }

    ImageItem* imageItem() const { return m_pImageItem; }
    QToolButton* closeButton() const { return m_pCloseButton; }

public slots:
    // true: sized from the parent, placed on the screen under the pointer, the last selected
    // picture loaded and fitted, shown; the box "Please select a picture first" when none is
    // selected, and a box naming the file and why when its picture cannot be read (the view then
    // stays hidden). false: hidden.
    virtual void showFrame(const bool& show);

protected:
    virtual void CreateUI();

    // The zoom of zoom(), around a global point of the pointer.
    void zoomAround(qreal factor, const QPoint& global);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    ImageItem* m_pImageItem = nullptr;
    bool m_draggingPicture = false;
    bool m_draggingWindow = false;
    QPoint m_lastPos;
    qreal m_rotation = 0;
    QObject* m_pApp = nullptr;
    QToolButton* m_pCloseButton = nullptr;
    PictureSource m_pictureSource;
};

#endif // IMAGEVIEW_H
