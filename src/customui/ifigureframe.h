// The figure chooser of the board tool bar.
#ifndef IFIGUREFRAME_H
#define IFIGUREFRAME_H

#include <QMap>
#include <QString>
#include <QVariant>

#include "customui/boardbarpopup.h"

class IIToolButton;

// A column of five exclusive figure buttons (straight line, circle, oval, isosceles triangle,
// rectangle) beside the board bar's Shape button. A choice, and every opening
// of the chooser, puts the board into the drawing tool of that figure through the board
// service. The choice lives in memory only; it starts at the straight line. The buttons are Qt
// children of the chooser.
class IFigureFrame : public BoardBarPopup
{
    Q_OBJECT
public:
    IFigureFrame(QObject* app, QWidget* parent);

    // The ids of the figure buttons, top to bottom (not FigureType values of the board).
    enum FigureButton { LineButton = 0, CircleButton = 1, OvalButton = 2, TriangleButton = 3, RectangleButton = 4 };

    // Switches the board to the tool of figure id (0 to 4); any other id does nothing.
    virtual void setFigure(const QVariant& id);
    virtual void CreateUI();
    // checked: every button unchecked, then that one checked and its tool selected. The
    // current figure becomes id in every case.
    virtual void setCheckedButton(const QVariant& id, bool checked);
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& tooltip, const QString& icon,
                                       const bool& checkable, int width, int height);

    QVariant currentFigure() const { return m_currentFigure; }
    IIToolButton* button(int id) const { return m_buttons.value(id, nullptr); }

protected:
    void stepOnShowing() override;

    // Figure id to its button.
    QMap<int, IIToolButton*> m_buttons;
    QVariant m_currentFigure = QVariant(LineButton);
};

#endif // IFIGUREFRAME_H
