#ifndef ICOMMONTEXTELEMENTFRAME_H
#define ICOMMONTEXTELEMENTFRAME_H

// The text frame that board pages use: the text frame with handle pictures sized for the UI
// scale, the padlock under the frame, a small Copy / Delete menu under the frame while a text
// element is selected but not edited, and the format bar under it while it is edited.
//
// Ownership: the menu and the format bar are children of the board view (made on the first
// setFrameVisible) and are never deleted by the frame; the pop-up menu (made on the first
// onMenu) is the frame's own; the frame goes with its page's scene.
// The board view is followed through a guard. GUI thread only.

#include <QPoint>
#include <QPointer>
#include <QSet>

#include <memory>

#include "board/iboard.h"
#include "board/item/itextelementframe.h"
#include "board/item/itextelementtoolbar.h"
#include "board/model/kt_iboard_enum.h"
#include "customui/ibasewidget.h"

class IElement;
class IToolButton;
class QMenu;

class ICommonTextElementFrame : public ITextElementFrame
{
    Q_OBJECT
public:
    ICommonTextElementFrame(bool flag, IBoard* board, QGraphicsItem* parent = nullptr);
    ~ICommonTextElementFrame() override;

    void updateFrame() override;
    void paintHandles(QPainter* painter) override;
    void setFrameVisible(bool visible) override;
    // A square of 36 x UI scale under the middle of the bottom edge.
    QRectF lockHandleRect() const override;
    void leaveTextEditor() override;
    void lockItems() override;
    void unlockItems() override;

    IBaseWidget* toolMenu() const { return m_toolMenu; }
    ITextElementToolBar* formatBar() const { return m_formatBar; }
    IToolButton* lockButton() const { return m_lockButton; }
    IToolButton* copyButton() const { return m_copyButton; }
    IToolButton* deleteButton() const { return m_deleteButton; }
    bool isFormatBarShown() const { return m_formatBarShown; }
    // Null until the first onMenu.
    QMenu* popupMenu() const { return m_popupMenu.get(); }

signals:
    void sgItemPropertyChanged(IElement* elem);
    void sgModeChanged(KT_IBOARD_ENUM::ModeType curMode);
    // For a receiver that turns pages; the frame itself never emits it.
    void sgGotoPage(int);

public slots:
    void onTransformBeforeChanged();
    void onTransformChanging();
    void onTransformAfterChanged(QSet<QGraphicsItem*> items);
    // Takes the element off the current page (a locked one stays) and hides the frame.
    void onDelete();
    void onLock();
    // Adds a copy 15 right and 15 down of the element and selects it in this frame.
    void onClone();
    // Pops the (empty) pop-up menu up 6 pixels right of the lower right corner of the widget
    // that sent the signal; nothing without a sending widget.
    void onMenu();
    void onEnterTextEditor();
    void onLeaveTextEditor();
    void onSelectionChanged(bool bSelected);
    // Announces both elements, the first one first.
    void onItemPropertyChanged(IElement* elem01, IElement* elem02);
    // Ends the edit, returns the board to the selector and hides the frame.
    void onEndTextEditState();
    void setCustomMenuVisible(bool bVisible);
    void showCustomMenuWidget();

private:
    void makeWidgets();
    IToolButton* makeMenuButton(const char* id, const QString& text, const char* picture, int corners);
    // Shows Copy and the width handles for text; the Lock button never shows.
    void updateToolMenu();
    void placeToolMenu();
    void placeFormatBar();
    // The bar's place inside the board's open area (IBoard::openArea): below the frame, else
    // above it; for text as tall as the board, beside the frame at the line being typed, else
    // at the top or bottom of the board away from that line (beside it, when the line itself
    // crosses the board's height), so that line stays in sight.
    QPoint keptOnBoard(const QPoint& below) const;
    bool isAttachedLocked() const;
    // Where a point of the frame item shows in the board view.
    QPoint viewPoint(const QPointF& itemPoint) const;

    QPoint m_menuPos;
    QPointer<IBaseWidget> m_toolMenu;
    QPoint m_formatBarPos;
    QPointer<ITextElementToolBar> m_formatBar;
    bool m_formatBarShown = false;
    QPointer<IBoard> m_board;
    IToolButton* m_deleteButton = nullptr;
    IToolButton* m_lockButton = nullptr;
    IToolButton* m_copyButton = nullptr;
    bool m_menuEnabled = true;
    std::unique_ptr<QMenu> m_popupMenu;
};

#endif // ICOMMONTEXTELEMENTFRAME_H
