#ifndef IPICTURECOMPAREFRAME_H
#define IPICTURECOMPAREFRAME_H

// The picture pane: a simpler split-screen view on a label that shows the picture chosen last in
// the gallery, zoomed with the wheel and moved as a whole by dragging.

#include <QLabel>
#include <QPixmap>
#include <QPoint>

#include "customui/splitpane.h"

class QToolButton;

// Not used by the program; kept as the picture-pane form of split screen. Exercised by tst_picturepane.
// A frameless grey tool window over the left half of the board area. Keeps the picture fitted
// to the pane once at showFrame and a zoom factor within 0.1 to 7 from it; the zoomed picture is
// only ever painted (scaled from the fitted one at paint time, centred), never built, so a zoom
// step costs no memory and no sharpness. A press anywhere drags the whole pane; the close
// button hides it. Nothing in the program makes one. GUI thread only.
class IPictureCompareFrame : public QLabel
{
    Q_OBJECT
public:
    static constexpr qreal kMinZoom = 0.1;
    static constexpr qreal kMaxZoom = 7.0;

    IPictureCompareFrame(QObject* app, QWidget* parent);

    // Where the selected gallery pictures come from; none: nothing is ever selected.
    void setPictureSource(PictureSource source) { m_pictureSource = std::move(source); }

    qreal zoomFactor() const { return m_zoomFactor; }
    // The picture fitted to the pane, before the zoom.
    const QPixmap& picture() const { return m_picture; }
    // Where the zoomed picture is painted: its fitted size times the zoom, centred.
    QRectF pictureRect() const;
    QToolButton* closeButton() const { return m_pCloseButton; }

public slots:
    // true: sized from the parent, placed on the screen under the pointer, the last selected
    // picture fitted, zoom 1, shown; the box "Please select a picture first" when none is
    // selected. false: hidden.
    virtual void showFrame(const bool& show);
    // Multiplies the zoom factor (kept within 0.1 to 7) and repaints.
    virtual void scale(qreal factor);
    virtual void CreateUI();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QPixmap m_picture;
    qreal m_zoomFactor = 1.0;
    bool m_dragging = false;
    QPoint m_lastPos;
    QObject* m_pApp = nullptr;
    QToolButton* m_pCloseButton = nullptr;
    PictureSource m_pictureSource;
};

#endif // IPICTURECOMPAREFRAME_H
