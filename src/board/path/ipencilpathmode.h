#ifndef IPENCILPATHMODE_H
#define IPENCILPATHMODE_H

#include <QMap>
#include <QVector>

#include <memory>

#include "board/model/iinkbasemode.h"

class IPathRenderWidget;
class IPencilPathElement;

// The freehand pencil: paints each piece of the stroke on the live overlay at once and, on
// release, adds the whole stroke to the page as one pencil element.
//
// The overlay belongs to the tool; once it is on a page, destroying that page destroys it too,
// and the tool makes a new one at its next press.
class IPencilPathMode : public IInkBaseMode
{
public:
    explicit IPencilPathMode(QGraphicsView* view);
    ~IPencilPathMode();

    // A press while the device still has a stroke (its release was lost) finishes that stroke
    // first and starts a new one.
    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    void deviceRelease(IDeviceInput* input) override;
    // Sets the pencil cursor in the ink colour.
    void activate() override;
    // A stroke under way is finished (kept on the page), then the base's deactivation.
    void deactivate() override;

    // A new pencil element with the board's ink, added to the current page.
    virtual IPencilPathElement* createElement();

    // The live overlay (made when the tool is built or after its page destroyed it).
    IPathRenderWidget* overlay();
    bool hasStroke(int id) const { return m_strokes.contains(id); }
    // The pencil cursor for a colour: the red pencil picture recoloured, hot spot at the tip.
    static QCursor pencilCursor(const QColor& color);

private:
    QPointF scenePoint(IDeviceInput* input) const;
    void finishStroke(int id);

    QMap<int, QVector<QPointF>> m_strokes;
    std::shared_ptr<IPathRenderWidget*> m_overlay;
};

#endif // IPENCILPATHMODE_H
