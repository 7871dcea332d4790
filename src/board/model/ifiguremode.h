#ifndef IFIGUREMODE_H
#define IFIGUREMODE_H

// The outline-figure tool: a press starts the figure of the chosen FigureType at the pointer, each
// drag step gives it the dragged geometry and the release normalises it and announces it on the
// page. A click without a drag, a line without length and an id without a figure class leave
// nothing on the page.

#include <QRectF>

#include "board/item/ielement.h"
#include "board/model/imode.h"

class QGraphicsItem;
class IFigureElement;

// (x, y, w, h) with negative sides turned into the same rectangle with positive ones; a zero side
// leaves the rectangle as it is.
QRectF normalizeFigureRect(const QRectF& r);
// Mirrors the figure in place (sx, sy each 1 or -1) along its own turned axes: its scene bounding
// rectangle keeps its top-left corner.
void mirrorFigure(QGraphicsItem* figure, qreal sx, qreal sy);

// Owns the figure being drawn only until the press puts it on the page; keeps no figure between
// drawings. GUI thread only.
class IFigureMode : public IMode
{
public:
    explicit IFigureMode(QGraphicsView* view);
    ~IFigureMode();

    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    // The figure's cursor picture on the view.
    void activate() override;
    void deactivate() override;

    // Which figure (FigureType id) the tool draws; the regular polygons also set their vertex
    // count.
    void setFigureType(int type);
    int figureType() const { return m_figureType; }
    int vertexCount() const { return m_vertexCount; }
    // Makes the figure of the current type in the board state's pen and fill; null (and the
    // current figure kept) for an id without a figure class.
    IFigureElement* createFigure();
    IFigureElement* currentFigure() const { return m_figure; }

    // The cursor picture of a figure type; empty for ids without one.
    static QString cursorPicture(int type);

private:
    // The scene point under the input's viewport point, taken in whole pixels.
    QPointF scenePoint(const IDeviceInput* input) const;
    void finishFigure();
    // Forgets the current figure once it has left the page (a clear while dragging).
    bool keepFigure();

    IFigureElement* m_figure = nullptr;
    IElementGuard m_figureGuard;
    bool m_drawEnabled = true;
    bool m_pressed = false;
    bool m_moved = false;
    int m_figureType = 16;
    int m_vertexCount = 3;
};

#endif // IFIGUREMODE_H
