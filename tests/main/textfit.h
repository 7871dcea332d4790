// Whether the texts of a window show whole: each shown label, button text, line-edit placeholder
// and combo-box item measured with its widget's font against the room the widget gives it.
#ifndef TESTS_MAIN_TEXTFIT_H
#define TESTS_MAIN_TEXTFIT_H

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>

namespace textfit {

// Where a widget is: its window's class, then the chain of class names (object names where set).
inline QString place(const QWidget* widget)
{
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        if (w->isWindow())
            break;
    }
    return parts.join('/');
}

inline QString cut(const QWidget* widget, const QString& text, const QSize& needed, const QSize& room)
{
    return QString("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(place(widget), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The ink of one line of text, as high as its tallest glyph.
inline int inkHeight(const QFontMetrics& metrics, const QString& text)
{
    return metrics.tightBoundingRect(text).height();
}

inline QString plainText(const QLabel* label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A label fits when every line is whole in its contents rect; a word-wrapped one when every
// word fits the width and all its lines the height.
inline void checkLabel(const QLabel* label, QStringList& cuts)
{
    const QString text = plainText(label);
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics metrics(label->font());
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->wordWrap()) {
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > room.width())
                cuts << cut(label, word, QSize(metrics.horizontalAdvance(word), 0), room.size());
        }
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
        if (wrapped.height() - metrics.descent() > room.height())
            cuts << cut(label, text, wrapped.size(), room.size());
        return;
    }
    const QStringList lines = text.split('\n');
    int width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    const int height = lines.size() == 1 ? inkHeight(metrics, text) : lines.size() * metrics.lineSpacing();
    if (width > room.width() || height > room.height())
        cuts << cut(label, text, QSize(width, height), room.size());
}

// A text button fits when its own size hint (text, Qt's margins around it, icon, indicator,
// frame and padding of its style) is within its size.
inline void checkButton(const QAbstractButton* button, QStringList& cuts)
{
    const QString text = button->text();
    if (text.trimmed().isEmpty())
        return;
    const QSize hint = button->sizeHint();
    const int ink = inkHeight(QFontMetrics(button->font()), QString(text).remove('&'));
    if (hint.width() > button->width() || ink > button->height())
        cuts << cut(button, text, QSize(hint.width(), ink), button->size());
}

// The room a line edit leaves its placeholder (elided when longer): the style's contents rect
// less the text margins, the line edit's own two pixels at each side and the font's overhang.
inline int lineEditRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins());
    return room.width() - 2 * 2 - qMax(0, -QFontMetrics(edit->font()).minLeftBearing());
}

inline void checkLineEdit(const QLineEdit* edit, QStringList& cuts)
{
    const QString text = edit->placeholderText();
    if (text.isEmpty() || qobject_cast<const QComboBox*>(edit->parentWidget()))
        return;
    const int needed = QFontMetrics(edit->font()).horizontalAdvance(text);
    const int room = lineEditRoom(edit);
    if (needed > room)
        cuts << cut(edit, text, QSize(needed, 0), QSize(room, edit->height()));
}

// Each item as the closed box would show it, in the box's edit field.
inline void checkComboBox(const QComboBox* box, QStringList& cuts)
{
    const QFontMetrics metrics(box->font());
    for (int row = 0; row < box->count(); ++row) {
        const QString text = box->itemText(row);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.currentText = text;
        option.subControls = QStyle::SC_All;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int needed = metrics.horizontalAdvance(text);
        if (needed > field.width())
            cuts << cut(box, text, QSize(needed, 0), field.size());
    }
}

inline void checkWidget(const QWidget* widget, QStringList& cuts)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        checkLabel(label, cuts);
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        checkButton(button, cuts);
    else if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        checkLineEdit(edit, cuts);
    else if (auto* box = qobject_cast<const QComboBox*>(widget))
        checkComboBox(box, cuts);
}

// Every text shown in the widget (a window, or a part of one), every page of its stacked
// widgets included; cuts are appended, each once.
inline void checkShown(QWidget* root, QStringList& cuts)
{
    QWidget* window = root->window();
    QStringList found;
    const auto walk = [&] {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (widget->window() == window && widget->isVisibleTo(window))
                checkWidget(widget, found);
        }
    };
    walk();
    for (QStackedWidget* stack : root->findChildren<QStackedWidget*>()) {
        if (stack->window() != window)
            continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            stack->setCurrentIndex(page);
            QCoreApplication::processEvents();
            walk();
        }
        stack->setCurrentIndex(shown);
    }
    for (const QString& line : qAsConst(found)) {
        if (!cuts.contains(line))
            cuts << line;
    }
}

} // namespace textfit

#endif // TESTS_MAIN_TEXTFIT_H
