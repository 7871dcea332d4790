#ifndef ITEXTELEMENTTOOLBAR_H
#define ITEXTELEMENTTOOLBAR_H

// The floating format bar of the text element being edited: font family and size lists and the
// colour, bold, italic and underline buttons, each applied to the whole element, with a colour
// palette that opens under the colour button.
//
// Ownership: a child of the board view; owns its lists and buttons through its layouts. The
// colour palette is a child of the board view too, deleted with the bar. The attached element is the page's: the bar
// only points at it, and the pointer reads as null once the element is destroyed.
// While the palette is open or the pointer is over a list, the element does not end its edit on
// losing the focus. GUI thread only.

#include <QPointer>

#include "board/item/ielement.h"
#include "customui/ibasewidget.h"
#include "customui/icolorpalette.h"

class QComboBox;
class QGraphicsItem;
class ICommonTextElementFrame;
class ITextElement;
class IToolButton;

class ITextElementToolBar : public IBaseWidget
{
    Q_OBJECT
public:
    ITextElementToolBar(QGraphicsItem* textItem, ICommonTextElementFrame* frame, QWidget* view,
                        QWidget* parent);
    ~ITextElementToolBar() override;

    // Hides the palette first.
    virtual void setToolBarVisible(const bool& visible);
    // Shows the element's size, family and colour in the lists and the palette.
    virtual void setTextItem(QGraphicsItem* item);
    virtual void showColorPalette(const bool& visible);
    virtual void createUi();

    QGraphicsItem* textItem() const;
    QComboBox* fontFamilyBox() const { return m_fontFamilyBox; }
    QComboBox* fontSizeBox() const { return m_fontSizeBox; }
    IColorPalette* colorPalette() const { return m_colorPalette; }
    IToolButton* button(const QString& id) const;

    // The size list, largest first; a size with a fraction selects the whole size below it.
    static QStringList fontSizeTexts();

public slots:
    void onTextColor();
    void onTextBold();
    void onTextItalic();
    void onTextUnderline();
    void onChangeFontSize(const QString& size);
    void onChangeFontFamily(const QString& family);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ITextElement* textElement() const;
    // The element takes the focus and the board view the keys again.
    void focusElement(ITextElement* element);
    void onPaletteColor(const QColor& color);

    QPointer<QWidget> m_view;
    QGraphicsItem* m_textItem = nullptr;
    IElementGuard m_textGuard;
    // The attached item is an element: it is followed only through the guard.
    bool m_textIsElement = false;
    // The lists are showing the attached element's values (setTextItem).
    bool m_showingItem = false;
    ICommonTextElementFrame* m_frame = nullptr;
    QComboBox* m_fontFamilyBox = nullptr;
    QComboBox* m_fontSizeBox = nullptr;
    QPointer<IColorPalette> m_colorPalette;
    QList<IToolButton*> m_buttons;
};

#endif // ITEXTELEMENTTOOLBAR_H
