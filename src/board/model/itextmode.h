#ifndef ITEXTMODE_H
#define ITEXTMODE_H

// The text tool: a click on the picture places a new text element there, hands it to the page's
// text frame and starts editing it at once.

#include <QCursor>

#include "board/model/imode.h"

// Owns nothing: the element it makes belongs to the page once added. GUI thread only.
class ITextMode : public IMode
{
public:
    explicit ITextMode(QGraphicsView* view);
    ~ITextMode();

    void devicePress(IDeviceInput* input) override;
    // Keeps the board busy while a press of this tool is down.
    void deviceMove(IDeviceInput* input) override;
    // Makes the element ("Arial", 24 points, 500 wide, in the pen's colour and opacity, upright on
    // the screen) at the release point and starts its edit; nothing without a press of this tool.
    // The element is kept inside the part of the picture that shows: narrower where the picture
    // ends sooner, moved back in when it grows past the picture's bottom.
    void deviceRelease(IDeviceInput* input) override;
    // The I-beam cursor; the view's own cursor comes back on deactivate.
    void activate() override;
    // Ends the current text edit and hides the text frame.
    void deactivate() override;

private:
    bool m_pressed = false;
    QCursor m_savedCursor;
};

#endif // ITEXTMODE_H
