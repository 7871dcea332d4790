// Base of the main window's tool bars.
#ifndef ITOOLBARBASE_H
#define ITOOLBARBASE_H

#include <QList>
#include <QMap>
#include <QPoint>
#include <QVariant>

#include "customui/icustomwidget.h"

class QVBoxLayout;

class IIToolButton;

// What the main window's three tool bars share: the untitled flat panel of the dialog base, the
// application object (kept, not owned, not used by the bars), the buttons by id, their screen
// positions, exclusive checking and enabling, and the one click report sgButtonClick.
// The id map does not own the buttons: they are Qt children of the bar once its layout is set.
// GUI thread only.
class IToolBarBase : public ICustomWidget
{
    Q_OBJECT
public:
    // Global screen position of the top-left corner of the button with the id; (0,0) for an
    // id that no button has.
    virtual QPoint buttonPos(int id);

    // The button with the id, or null.
    IIToolButton* button(int id) const;
    // Every id, in id order.
    QList<int> buttonIds() const;

signals:
    // One click on a button: its checked state after the click (false when not checkable) and
    // its id. Changes of the checked state by program emit nothing.
    void sgButtonClick(bool checked, QVariant id);

protected:
    IToolBarBase(QObject* app, QWidget* parent);

    // Enters the button under its id (an id already there is replaced).
    void addButton(int id, IIToolButton* button);
    // (id, true): every button unchecked in id order, then that one checked; (id, false): that
    // one unchecked alone. An unknown id changes nothing but the unchecking of the others.
    void checkExclusively(const QVariant& id, bool checked);
    void enableButton(int id, bool enabled);
    // A side bar's button (icon inset 8), entered under its id.
    IIToolButton* newSideButton(const QVariant& id, const QString& text, const QString& icon, bool checkable,
                                int width, int height);
    // Ends the column with a stretch and makes it the bar's content, centred across the bar.
    void setCentredColumn(QVBoxLayout* column);

    QObject* m_pApp = nullptr;
    // Ids are small whole numbers, so the int key keeps the QVariant order of the ids.
    QMap<int, IIToolButton*> m_buttonMap;
};

#endif // ITOOLBARBASE_H
