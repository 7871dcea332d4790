// Whether the widget with the keyboard is one the user types text into.
#ifndef TYPEDTEXTFOCUS_H
#define TYPEDTEXTFOCUS_H

class QWidget;

// True for an editable line edit, text edit or spin box, a combo box whose text is edited, and
// a graphics view whose focused item is an editable text item (a text element on the board).
// There a key such as Space is the user's text, not a command of the window. GUI thread.
bool takesTypedText(const QWidget* widget);

#endif // TYPEDTEXTFOCUS_H
