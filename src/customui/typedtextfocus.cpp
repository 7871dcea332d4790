// The rule that tells text entry apart from the rest of a window.
#include "customui/typedtextfocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool itemTakesTypedText(const QGraphicsItem* item)
{
    if (!item)
        return false;
    if (const QGraphicsObject* object = item->toGraphicsObject()) {
        // A text item can hold the focus merely for selecting or following links; the TextEditable
        // flag is what makes it text entry.
        if (const auto* text = qobject_cast<const QGraphicsTextItem*>(object))
            return text->textInteractionFlags() & Qt::TextEditable;
        // A proxy embeds a widget tree, so the question goes back to takesTypedText for the inner
        // widget with the focus; with none, the null check there answers false.
        if (const auto* proxy = qobject_cast<const QGraphicsProxyWidget*>(object))
            return proxy->widget() && takesTypedText(proxy->widget()->focusWidget());
    }
    // Items that are neither text items nor proxies count as text entry when they accept input
    // methods.
    return item->flags() & QGraphicsItem::ItemAcceptsInputMethod;
}

} // namespace

bool takesTypedText(const QWidget* widget)
{
    if (!widget)
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    // A view's viewport may hold the keyboard in place of the view itself.
    const auto* view = qobject_cast<const QGraphicsView*>(widget);
    if (!view) {
        // The parent counts only if the widget is that view's viewport; any other direct child of
        // the view is turned away by the next check.
        view = qobject_cast<const QGraphicsView*>(widget->parentWidget());
        if (view && view->viewport() != widget)
            view = nullptr;
    }
    // With no focused item in the scene, itemTakesTypedText receives null and answers false.
    if (view && view->scene())
        return itemTakesTypedText(view->scene()->focusItem());
    return false;
}
