#ifndef IFIGUREPATHMODE_H
#define IFIGUREPATHMODE_H

#include <QRectF>

#include "board/item/ielement.h"
#include "board/model/imode.h"

class IPathElement;

// The path figure tool: draws a line, circle, ellipse, rectangle or isosceles triangle by
// dragging. The figure joins the page at the press, follows the pointer and is settled at the
// release: a figure of no size (a click without a drag) is taken away and destroyed, the
// circle, ellipse and rectangle are normalised to a positive size and the circle loses what
// lies outside the camera picture.
class IFigurePathMode : public IMode
{
public:
    explicit IFigurePathMode(QGraphicsView* view);
    ~IFigurePathMode();

    // A press while a figure is still being drawn (its release was lost) settles that figure
    // first.
    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    // Sets the cursor of the figure type (IFigureMode::cursorPicture).
    void activate() override;
    // A figure under way is settled as at a release.
    void deactivate() override;

    // A new figure of the tool's type in the board's ink, on no page yet.
    virtual IPathElement* createFigure();
    // The rectangle with a positive width and height; one with a width or height of 0 as given.
    virtual QRectF normalizedRect(const QRectF& rect);

    // Which figure (FigureType id) the tool draws.
    void setFigureType(int type) { m_figureType = type; }
    int figureType() const { return m_figureType; }

    bool isDrawing() const { return m_drawing; }
    // The figure drawn last (null once it has been destroyed).
    IPathElement* currentFigure() const;

private:
    QPointF scenePoint(IDeviceInput* input) const;
    void settleFigure();
    // Takes the figure off its page and destroys it once nothing holds it.
    void removeFigure(IPathElement* figure);
    bool drawsType() const;

    bool m_drawing = false;
    IElementGuard m_currentFigure;
    int m_figureType = 0;
};

#endif // IFIGUREPATHMODE_H
