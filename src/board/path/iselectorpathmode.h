#ifndef ISELECTORPATHMODE_H
#define ISELECTORPATHMODE_H

// The selector: picks text elements and hands them to the page's text frame; a press anywhere
// else (strokes, figures, the picture, empty space) hides the frames and ends a text edit.

#include "board/item/ielement.h"
#include "board/model/imode.h"

class QGraphicsItem;

// Owns nothing; the frames belong to the board and the page. GUI thread only.
class ISelectorPathMode : public IMode
{
public:
    explicit ISelectorPathMode(QGraphicsView* view);
    virtual ~ISelectorPathMode();

    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    // A press on a text element ends with the text frame shown and selected on it.
    void deviceRelease(IDeviceInput* input) override;
    QCursor cursor() const override;
    void activate() override;
    // Hides both frames and ends a text edit.
    void deactivate() override;
    virtual bool isSelector() const { return true; }

    QGraphicsItem* pressedItem() const { return m_pressedItem; }

private:
    static bool isTextElementItem(QGraphicsItem* item);

    // The topmost item under the last press; only compared, never followed.
    QGraphicsItem* m_pressedItem = nullptr;
    // The text element of the last press, null once it is destroyed.
    IElementGuard m_pressedText;
    bool m_itemPress = false;
    bool m_framePress = false;
};

#endif // ISELECTORPATHMODE_H
