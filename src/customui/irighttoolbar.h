// The right tool bar: the view tools beside the camera picture.
#ifndef IRIGHTTOOLBAR_H
#define IRIGHTTOOLBAR_H

#include "customui/itoolbarbase.h"

// The right tool bar's button ids, as sgButtonClick reports them.
namespace RightButton {
enum : int { Board = 0, Magnifier = 1, ZoomIn = 2, ZoomOut = 3, Rotate = 4, SelfAdapting = 5 };
}

// A column 60 wide (times the UI scale) with six plain buttons, none checkable, gathered at the
// top: Board (0), Magnifier (1), Zoom-in (2), Zoom-out (3), Rotate (4), Self-adapting (5). The
// texts are tool tips only. Every click goes out as sgButtonClick; the main window acts on it.
class IRightToolBar : public IToolBarBase
{
    Q_OBJECT
public:
    IRightToolBar(QObject* app, QWidget* parent = nullptr);

    virtual void setCheckedButton(const QVariant& id, bool checked);
    virtual void setButtonEnabled(int id, bool enabled);

protected:
    virtual void CreateUI();
    // A flat single-icon button (padding 8) entered under the id; its click is re-emitted.
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& text, const QString& icon,
                                       const bool& checkable, int width, int height);
};

#endif // IRIGHTTOOLBAR_H
