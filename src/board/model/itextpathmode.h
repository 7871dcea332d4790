#ifndef ITEXTPATHMODE_H
#define ITEXTPATHMODE_H

// The text-as-drawing tool: a release places a hidden text element (the editor) at the pointer
// and edits it in the page's text frame; the next press turns the typed text into a text path
// element, filled in the ink colour and clipped to the camera picture.

#include <QCursor>

#include "board/item/ielement.h"
#include "board/model/imode.h"

class ITextElement;

// The editor lives on the page as an element; the tool only watches it (a clear may destroy it)
// and makes a new one when it is gone. GUI thread only.
class ITextPathMode : public IMode
{
public:
    explicit ITextPathMode(QGraphicsView* view);
    ~ITextPathMode();

    // Marks the board busy and converts the typed text.
    void devicePress(IDeviceInput* input) override;
    void deviceMove(IDeviceInput* input) override;
    // Places the editor at the pointer, empty, and starts editing it.
    void deviceRelease(IDeviceInput* input) override;
    // The I-beam cursor; deactivate gives the view its cursor back and ends editing.
    void activate() override;
    void deactivate() override;

    // Converts what is typed, hides the editor and leaves the text frame's editing.
    virtual void endEditing();
    // Turns the editor's text into a text path element on the page and empties the editor.
    virtual void convertText();

    // The editor while it is on the current page, else null.
    ITextElement* editor() const;

private:
    bool m_drawEnabled = true;
    bool m_pressed = false;
    QCursor m_savedCursor;
    IElementGuard m_editor;
};

#endif // ITEXTPATHMODE_H
