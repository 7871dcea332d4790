#ifndef IPATHRENDERWIDGET_H
#define IPATHRENDERWIDGET_H

#include <QGraphicsRectItem>
#include <QImage>
#include <QRegion>

#include <memory>

class QGraphicsView;
class IBoard;
class IDeviceInput;

// The pencil's live overlay: a raster over the page (one pixel per scene unit, from the scene's
// origin) on which the stroke in progress is painted piece by piece. Shown from press to release.
// The ink opacity applies to the whole overlay, so overlapping pieces do not darken each other.
class IPathRenderWidget : public QGraphicsRectItem
{
public:
    explicit IPathRenderWidget(QGraphicsView* view, QGraphicsItem* parent = nullptr);
    ~IPathRenderWidget() override;

    // On: the overlay joins the board's current page (made on first use, sized to the view),
    // forgets its dirty region, takes the ink opacity and shows. Off: cleared and hidden.
    virtual void setLive(bool on);
    virtual void beginStroke(IDeviceInput* input);
    virtual void continueStroke(IDeviceInput* input);
    virtual void endStroke(IDeviceInput* input);
    // What was painted since the overlay went live, widened by 5 on every side.
    virtual QRegion dirtyRegion() const;
    virtual void drawSegment(const QPointF& from, const QPointF& to);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    QImage raster() const { return m_raster; }
    // A handle that turns null once the overlay is destroyed (its page may destroy it).
    std::shared_ptr<IPathRenderWidget*> selfRef() const { return m_self; }

private:
    IBoard* board() const;
    QPointF scenePoint(IDeviceInput* input) const;

    bool m_firstUse = true;
    QGraphicsView* m_view = nullptr;
    QPointF m_lastPoint;
    QImage m_raster;
    QRegion m_dirtyRegion;
    std::shared_ptr<IPathRenderWidget*> m_self;
};

#endif // IPATHRENDERWIDGET_H
