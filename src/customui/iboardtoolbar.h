// The board tool bar: the annotation tools, in the right tool bar's place in board mode.
#ifndef IBOARDTOOLBAR_H
#define IBOARDTOOLBAR_H

#include "customui/itoolbarbase.h"

// The board tool bar's button ids, as sgButtonClick reports them.
namespace BoardButton {
enum : int {
    Move = 0,
    Pencil = 1,
    Thickness = 2,
    Color = 3,
    Transparency = 4,
    Text = 5,
    Shape = 6,
    Eraser = 7,
    Clear = 8,
    Home = 9,
    Desktop = 10  // hidden
};
}

// A column 60 wide (times the UI scale) of eleven flat single-icon buttons: Move (0), Pencil (1),
// Thickness (2), Color (3), Transparency (4), Text (5), Shape (6), Eraser (7), Clear (8),
// Home (9) and the hidden Desktop (10). The five drawing tools (0, 1, 5, 6, 7) are checkable and
// the bar keeps exactly one of them checked: Move from construction on, then the last one
// clicked. A click is reported first (the listener still sees the previous tool checked too),
// then the clicked tool becomes the only checked one.
class IBoardToolBar : public IToolBarBase
{
    Q_OBJECT
public:
    IBoardToolBar(QObject* app, QWidget* parent = nullptr);

    virtual void setCheckedButton(const QVariant& id, bool checked);

    // Whether the id names one of the five drawing tools.
    static bool isDrawingTool(int id);

protected:
    virtual void CreateUI();
    // A flat single-icon button (padding 8) entered under the id; its click goes to the tool handler.
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& text, const QString& icon,
                                       const bool& checkable, int width, int height);

private:
    void buttonClicked(bool checked, const QVariant& id);
};

#endif // IBOARDTOOLBAR_H
