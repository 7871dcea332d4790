#ifndef ITEXTELEMENT_H
#define ITEXTELEMENT_H

// The board's rich-text element (item type 65547) and the interface through which the text frame
// changes an item's width while a handle is dragged.
//
// Ownership: the element owns nothing beyond its own members (the document is the Qt item's);
// the page owns the element once it is added. GUI thread only.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <QTransform>

#include "board/item/iabstractgraphicselement.h"
#include "board/item/ownelementdata.h"

// An item whose width a frame can drag.
class IResizableItem
{
public:
    virtual ~IResizableItem() = default;
    // Calls resizeWidth with the size's width and height.
    virtual void resize(const QSizeF& size);
    virtual void resizeWidth(qreal width, qreal height) = 0;
    // The size of the item's scene bounding rectangle.
    virtual QSizeF sceneSizeOf() const = 0;
};

// A text box on the board. Editing (text interaction flags 19) starts when the element gets the
// focus and ends when it loses it (unless the focus went to a pop-up, or ending on focus out is
// switched off); an element that ends with no text shows its placeholder until the next edit.
// Name, z and lock state live in the item's data under keys 0, 1 and 3. Font changes always cover
// the whole element. Lines wrap at the text width, inside a word that is wider than a line. The
// element never scrolls a view to show its caret: the board's view moves only by its own
// operations.
class ITextElement : public OwnElementData<IAbstractGraphicsTextElement>, public IResizableItem
{
    Q_OBJECT
public:
    explicit ITextElement(QGraphicsItem* parent = nullptr);
    explicit ITextElement(const QString& text, QGraphicsItem* parent = nullptr);
    ~ITextElement() override;

    enum { Type = ElementItemType::Text };

    // IElement.
    void copyItemParameters(IElement* target) const override;
    QVariant parameter(int id) const override;
    void setParameter(int id, const QVariant& value) override;
    // Ends editing: clears the selection, shows the placeholder when the text is empty, fits the
    // text width to the widest line and leaves the editor.
    virtual void finishEditing();
    // The text width follows a dragged scene width; the height is not used.
    void resizeWidth(qreal width, qreal height) override;
    // A new element without parent, with this element's text, font, colour and width (without
    // per-character formats), on no page.
    IElement* clone() override;
    QSizeF sceneSizeOf() const override;

    // Editing.
    void setEndEditOnFocusOut(bool on) { m_endEditOnFocusOut = on; }
    bool endEditOnFocusOut() const { return m_endEditOnFocusOut; }
    void setEditable(bool editable);
    bool isEditing() const;
    bool isPlaceholderShown() const { return m_placeholderShown; }

    // Geometry.
    // Sets the text width to at least the font's height (and, without text, the placeholder's).
    void adjustTextWidth(qreal width);
    // A positive height fixes the bounding rectangle's height (at least one line).
    void setFixedHeight(qreal height);
    // The scene rectangle that the element keeps inside while it is being edited (an empty one,
    // the default, keeps it nowhere). Setting it narrows the text width to the room between the
    // element's left edge and the rectangle's right edge, yet not below a few characters, and
    // moves the element inside. Measured along the element's own axes, so a turned element too.
    void setKeptInside(const QRectF& sceneArea);
    QRectF keptInside() const { return m_keptInside; }
    // Keeps the element inside the kept-inside rectangle as its text changes: a narrowed element
    // widens again (up to the width it had before, and to the rectangle's width) where a word
    // would otherwise break inside, then moveInside. The text frame calls it after every change
    // and key of an edit. True when the element moved or changed its width.
    bool keepInside();
    // Moves the element just enough to lie inside the kept-inside rectangle: left for its width,
    // up for its height. One taller than the rectangle covers its height and keeps the line of
    // its text cursor inside, so the line being typed shows; one wider keeps its left edge inside.
    // True when it moved.
    bool moveInside();
    // The line of the text cursor, in item coordinates.
    QRectF cursorLineRect() const;
    // The text width at which no word breaks inside (the text width itself when none would).
    qreal unbrokenWordsWidth() const;
    // The narrowest text width that setKeptInside leaves.
    qreal narrowestKeptWidth() const;
    qreal fixedHeight() const { return m_fixedHeight; }
    // Writes the geometry in two debug lines; changes nothing.
    void resizeFit(qreal width, qreal height);
    void setScaleMatrix(qreal sx, qreal sy);

    // Whole-element font.
    void setFontFamily(const QString& family);
    // Truncated to a whole point size.
    void setFontPointSize(qreal size);
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();

    // Formats of the selected text only.
    void setSelectionFontFamily(const QString& family);
    void setSelectionFontPointSize(qreal size);
    void setSelectionBold();
    void unsetSelectionBold();
    void setSelectionItalic();
    void unsetSelectionItalic();
    void setSelectionUnderline();
    void unsetSelectionUnderline();
    void setSelectionForeground(const QColor& color);
    void setSelectionBackground(const QColor& color);
    QColor selectionForeground() const { return m_selectionForeground; }
    QColor selectionBackground() const { return m_selectionBackground; }
    // Only Qt::AlignLeft, Qt::AlignRight and Qt::AlignCenter are taken.
    void setAlignment(int alignment);
    int alignment() const { return m_alignment; }
    void setRightToLeft();

    // The font as "family,points,weight,italic" and the geometry as
    // "textWidth,fixedHeight,sceneWidth,sceneHeight" (widths and heights in points).
    QString fontText() const;
    QString geometryText() const;
    // Logical horizontal DPI of the screen the program runs on.
    static qreal screenDpi();

    // QGraphicsTextItem.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;
    int type() const override { return Type; }

signals:
    // Editing ended because the element lost the focus.
    void endEdit();
    // After every mouse press and key press on the element (a key press of an edit first keeps
    // the element inside, keepInside).
    void cursorPositionChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void init();
    // Merges one property into the selected text; false (and nothing done) without a selection.
    bool mergeIntoSelection(const QTextCharFormat& format);
    // Merges a format at the cursor, also without a selection.
    void mergeAtCursor(const QTextCharFormat& format);

    QString m_placeholderHtml;
    QString m_placeholderText;
    bool m_placeholderShown = false;
    qreal m_fixedHeight = -1;
    QFont m_restoreFont;
    bool m_endEditOnFocusOut = true;
    QColor m_selectionBackground = QColor(255, 255, 255, 0);
    QColor m_selectionForeground = Qt::black;
    int m_alignment = Qt::AlignLeft;
    QTransform m_scaleMatrix;
    QRectF m_keptInside;
    // The text width before setKeptInside narrowed it; a width drag forgets it (-1).
    qreal m_widthBeforeNarrowing = -1;
};

#endif // ITEXTELEMENT_H
