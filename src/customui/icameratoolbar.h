// The camera tool bar: the row along the bottom of the main window.
#ifndef ICAMERATOOLBAR_H
#define ICAMERATOOLBAR_H

#include "customui/itoolbarbase.h"

// The camera tool bar's button ids, as sgButtonClick reports them.
namespace CameraButton {
enum : int {
    FocusExposure = 0,
    Magnifier = 1,      // hidden
    Resolution = 2,
    ZoomIn = 3,         // hidden
    ZoomOut = 4,        // hidden
    Rotate = 5,         // hidden
    Freeze = 6,
    ColorAdjusting = 7,
    SelfAdapting = 8,   // hidden
    AutoEdging = 9,
    Snap = 10,
    PhotoMode = 11,
    VideoRecording = 12,
    Ocr = 13,
    Pdf = 14,
    Camera = 15,        // hidden
    PictureInPicture = 16,
    SplitScreen = 17
};
}

// A row 100 high (times the UI scale): the logo, the camera tools, then the split Snap button
// (Snap 10 with its Photo-mode drop-down 11) and the wide Video-Recording (12), OCR (13) and
// PDF (14) buttons, centred in the room left. Framed two-icon buttons: the click icon shows while
// pressed and while checked. Freeze (6), Automatic edging (9) and Video-Recording (12) are
// checkable, each on its own; Magnifier (1), Zoom-in (3), Zoom-out (4), Rotate (5),
// Self-adapting (8) and Camera (15) are hidden but kept in the id map. Clicks go out as
// sgButtonClick straight from the buttons.
class ICameraToolBar : public IToolBarBase
{
    Q_OBJECT
public:
    ICameraToolBar(QObject* app, QWidget* parent = nullptr);

    virtual void setButtonEnabled(int id, bool enabled);
    // Checks or unchecks that button alone, emitting nothing; a button that is not checkable
    // and an unknown id stay as they are.
    virtual void setButtonChecked(int id, bool checked);

protected:
    virtual void CreateUI();
    // Split form: one half of the Snap button, never checkable, padding 8, rounded on the side the
    // corner code names (2 left, 3 right).
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& text, const QString& normalIcon,
                                       const QString& clickIcon, int width, int height, int corners);
    // Tool form: framed two-icon button with a corner radius of 10 (times the UI scale).
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& text, const QString& normalIcon,
                                       const QString& clickIcon, const bool& checkable, int width, int height,
                                       const int& padding);

private:
    void enter(int id, IIToolButton* button);
};

#endif // ICAMERATOOLBAR_H
