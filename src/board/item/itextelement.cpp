// The board's rich-text element: editing on focus, the placeholder of an emptied element, the
// width rules, whole-element and selection formats, copy and clone, and its parameters.

#include "board/item/itextelement.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QUuid>

#include <cmath>
#include <memory>

namespace {

const qreal kStartZ = -8990001.0;
const qreal kPlaceholderPadding = 20.0;
const int kEditorFlags = Qt::TextEditorInteraction; // 19
const int kBoldFrom = 58;                           // a weight from here on counts as bold
// The narrowest width kept inside a rectangle, in lines of the element's font.
const qreal kNarrowestKeptLines = 4.0;
// Shifts smaller than this are rounding, not a way out of the kept rectangle.
const qreal kShiftEpsilon = 1e-6;

QString number(qreal value)
{
    // Sixteen significant digits instead of the default six: 123.456789 stays whole, where six
    // digits would give 123.457.
    return QString::number(value, 'g', 16);
}

} // namespace

void IResizableItem::resize(const QSizeF& size)
{
    resizeWidth(size.width(), size.height());
}

ITextElement::ITextElement(QGraphicsItem* parent)
    : OwnElementData(parent)
{
    init();
}

ITextElement::ITextElement(const QString& text, QGraphicsItem* parent)
    : OwnElementData(text, parent)
{
    init();
}

ITextElement::~ITextElement() = default;

void ITextElement::init()
{
    m_restoreFont = font();
    m_placeholderShown = false;
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    m_placeholderText.clear();
    m_placeholderHtml.clear();
    QString id = QUuid::createUuid().toString();
    // QUuid writes its text in braces; the name is kept without them.
    id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    setName(id);
    setLocked(false);
    setZ(kStartZ);
    m_selectionForeground = Qt::black;
    m_selectionBackground = QColor(255, 255, 255, 0);
    m_alignment = Qt::AlignLeft;
    m_scaleMatrix = QTransform();

    QTextDocument* doc = document(); // also makes the item's text control
    QTextOption option = doc->defaultTextOption();
    // A word wider than the line may be broken in the middle. unbrokenWordsWidth measures on a
    // copy with the stricter mode to find the width that would avoid this.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    // Qt's text control asks every view of the scene to scroll the caret into sight; the board's
    // view is not to move under a note that is being typed.
    for (QObject* child : children()) {
        // The control is found by class name among the item's children, so document() must have
        // created it by now. The null slot drops whatever connection the signal has to this item.
        if (child->inherits("QWidgetTextControl"))
            disconnect(child, SIGNAL(visibilityRequest(QRectF)), this, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Element values

qreal ITextElement::screenDpi()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}

QString ITextElement::fontText() const
{
    // Family, point size, weight and a slant flag, in the order in which setParameter reads them
    // back; an oblique font also writes 1. Underline is not part of the text.
    const QFont f = font();
    return QStringLiteral("%1,%2,%3,%4")
        .arg(f.family(), QString::number(f.pointSize()), QString::number(f.weight()),
             QString::number(f.style() != QFont::StyleNormal ? 1 : 0));
}

QString ITextElement::geometryText() const
{
    // Widths and scene sizes go out in points: at 96 dpi a text width of 200 is written as 150,
    // and setParameter turns 150 back into 200. The fixed height is written and read unconverted.
    const qreal toPoints = 72.0 / screenDpi();
    const QSizeF scene = sceneSizeOf();
    return QStringLiteral("%1,%2,%3,%4")
        .arg(number(textWidth() * toPoints), number(m_fixedHeight),
             number(scene.width() * toPoints), number(scene.height() * toPoints));
}

QVariant ITextElement::parameter(int id) const
{
    switch (id) {
    case ParamTransform:
        // setScaleMatrix puts its scale on the left of the transform, so multiplying by the
        // inverse from the left takes it out again and leaves the rest of the scene transform.
        return matrixToString(toMatrix(m_scaleMatrix.inverted() * sceneTransform()));
    case ParamTextHtml:
        return toHtml();
    case ParamTextFlag:
        return m_placeholderShown;
    case ParamTextFont:
        return fontText();
    case ParamTextGeometry:
        return geometryText();
    default:
        return IAbstractGraphicsTextElement::parameter(id);
    }
}

void ITextElement::setParameter(int id, const QVariant& value)
{
    switch (id) {
    case ParamPosX: {
        // Only a real move of an item whose transform carries no translation.
        const qreal v = value.toReal();
        // The distance is measured from the transform's translation, not from x(). With dx at 0, a
        // value of 1.9 truncates to 1 and is ignored, while 2 or -3.5 moves the item.
        const qreal dx = transform().dx();
        if (std::trunc(qAbs(v - dx)) > 1 && dx == 0)
            setX(v);
        break;
    }
    case ParamPosY: {
        const qreal v = value.toReal();
        const qreal dy = transform().dy();
        if (std::trunc(qAbs(v - dy)) > 1 && dy == 0)
            setY(v);
        break;
    }
    case ParamTextFlag:
        // Sets the flag and leaves the text alone. While it is true, the next focusInEvent throws
        // the current text away as a placeholder.
        m_placeholderShown = value.toBool();
        break;
    case ParamTextFont: {
        const QStringList parts = value.toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() < 4)
            break;
        const QFont f(parts.at(0), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt() != 0);
        setFont(f);
        // The restore font follows, so that text typed after a placeholder gets this font and not
        // the earlier one.
        m_restoreFont = font();
        break;
    }
    case ParamTextGeometry: {
        const QStringList parts = value.toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() < 4)
            break;
        // The first two of the four fields are used; the scene size is not read back. A width or
        // height of -1 means unset and is skipped. Text that is not a number reads as 0, which the
        // setters below raise to their minimum.
        const qreal w = parts.at(0).toDouble();
        const qreal h = parts.at(1).toDouble();
        if (w != -1)
            adjustTextWidth(w * screenDpi() / 72.0);
        if (h != -1)
            setFixedHeight(h);
        break;
    }
    default:
        IAbstractGraphicsTextElement::setParameter(id, value);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Copy

void ITextElement::copyItemParameters(IElement* target) const
{
    auto* other = dynamic_cast<ITextElement*>(target);
    if (!other)
        return;
    IAbstractGraphicsTextElement::copyItemParameters(target);
    // Carries the characters without their individual formats; font and colour follow for the
    // element as a whole. Text and font must be in place before adjustTextWidth, whose lower limit
    // depends on both.
    other->setPlainText(toPlainText());
    other->m_placeholderShown = m_placeholderShown;
    other->setFont(font());
    other->m_restoreFont = font();
    other->setDefaultTextColor(defaultTextColor());
    if (textWidth() != -1)
        other->adjustTextWidth(textWidth());
    if (m_fixedHeight != -1)
        other->setFixedHeight(m_fixedHeight);
    // Brings the copy to the same width in the scene, which can still differ after equal text
    // widths when the two items have different transforms.
    const QSizeF size = sceneSizeOf();
    other->resizeWidth(size.width(), size.height());
    other->m_selectionBackground = QColor(255, 255, 255, 0);
}

IElement* ITextElement::clone()
{
    // The copy has no parent and is in no scene; the caller owns it.
    auto* copy = new ITextElement(static_cast<QGraphicsItem*>(nullptr));
    copyItemParameters(copy);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Geometry

QSizeF ITextElement::sceneSizeOf() const
{
    return sceneBoundingRect().size();
}

void ITextElement::adjustTextWidth(qreal width)
{
    const QFontMetricsF metrics(font());
    // Never narrower than one line is high, and an empty element also has room for its placeholder
    // text. With a line height of 16 and a placeholder 100 wide, a request for 30 gives 120 when
    // empty and 30 with text; a request for 5 with text gives 16.
    qreal w = qMax(width, metrics.height());
    if (toPlainText().isEmpty())
        w = qMax(w, metrics.horizontalAdvance(m_placeholderText) + kPlaceholderPadding);
    setTextWidth(w);
}

void ITextElement::setFixedHeight(qreal height)
{
    // Needed before the height changes, because boundingRect is built from it.
    prepareGeometryChange();
    const QFontMetricsF metrics(font());
    // At least one line with the document margin above and below: margin 4 and line height 16 give
    // 24. Zero or a negative height therefore gives this minimum and does not release the fixed
    // height.
    m_fixedHeight = qMax(height, 2 * document()->documentMargin() + metrics.height());
}

qreal ITextElement::narrowestKeptWidth() const
{
    return kNarrowestKeptLines * QFontMetricsF(font()).height();
}

void ITextElement::setKeptInside(const QRectF& sceneArea)
{
    // Stored even when empty: an empty area turns the keeping off, since keepInside and moveInside
    // then return at once.
    m_keptInside = sceneArea;
    if (sceneArea.isEmpty())
        return;
    const QRectF area = mapRectFromScene(sceneArea);
    // From the element's left edge (x = 0), or from the area's, where the element moves to.
    const qreal room = area.right() - qMax(0.0, area.left());
    // A text width that is not positive means none has been set, so the laid-out width counts.
    const qreal width = textWidth() > 0 ? textWidth() : boundingRect().width();
    if (width > room) {
        // Narrowed again (the view changed while it was edited): the width to go back to stays.
        m_widthBeforeNarrowing = qMax(m_widthBeforeNarrowing, width);
        // Close to the right edge the room may be too small to write in, so the element keeps its
        // narrowest width and moveInside shifts it. With room 20, a narrowest width of 64 and an
        // area 350 wide, it becomes 64 wide and then moves left by 44.
        adjustTextWidth(qMax(room, qMin(narrowestKeptWidth(), area.width())));
    }
    moveInside();
}

qreal ITextElement::unbrokenWordsWidth() const
{
    // A copy laid out with breaks at word boundaries only: a word wider than a line widens it.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    copy->setDefaultTextOption(option);
    copy->setTextWidth(textWidth());
    // With a text width of 64, a word that needs 90 gives 90, while words that all fit leave it at
    // 64. The element's own layout is not touched.
    return qMax(textWidth(), copy->size().width());
}

bool ITextElement::keepInside()
{
    if (m_keptInside.isEmpty())
        return false;
    bool changed = false;
    // Grows a narrowed element back as far as its longest word needs, but not beyond its earlier
    // width or the area. Narrowed from 200 to 64 in an area 150 wide, a need of 89.3 is rounded up
    // and gives 90.
    if (m_widthBeforeNarrowing > textWidth() && textWidth() > 0) {
        const qreal widest = qMin(m_widthBeforeNarrowing, mapRectFromScene(m_keptInside).width());
        const qreal wanted = qMin(std::ceil(unbrokenWordsWidth()), widest);
        if (wanted > textWidth() + kShiftEpsilon) {
            adjustTextWidth(wanted);
            changed = true;
        }
    }
    // moveInside has to stand first: with the operands swapped, a widened element would skip the
    // move by short-circuit and could stick out of the area.
    return moveInside() || changed;
}

QRectF ITextElement::cursorLineRect() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    // Without a laid-out line there is nothing to show, and the null rectangle tells moveInside to
    // leave the cursor out of its reckoning.
    if (!layout || layout->lineCount() == 0)
        return QRectF();
    const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    if (!line.isValid())
        return QRectF();
    // A line's rectangle is relative to its block; the layout's position brings it into document
    // coordinates, which moveInside uses as item coordinates.
    return line.rect().translated(layout->position());
}

bool ITextElement::moveInside()
{
    if (m_keptInside.isEmpty())
        return false;
    const QRectF area = mapRectFromScene(m_keptInside);
    const QRectF box = boundingRect();
    // Right and bottom first, so that an element wider than the area keeps its left edge inside.
    auto shift = [](qreal low, qreal high, qreal areaLow, qreal areaHigh) {
        // In an area from 0 to 100, a box from 30 to 130 moves by -30. A box from 10 to 160 would
        // first move by -60, which puts its low edge at -50, so the second test settles on -10.
        qreal d = 0;
        if (high > areaHigh)
            d = areaHigh - high;
        if (low + d < areaLow)
            d = areaLow - low;
        return d;
    };
    const qreal dx = shift(box.left(), box.right(), area.left(), area.right());
    qreal dy = shift(box.top(), box.bottom(), area.top(), area.bottom());
    // The cursor's line with the document's margin around it: the first and the last line reach
    // the element's edges.
    const qreal margin = document()->documentMargin();
    // A null cursor line becomes exactly two margins high here, which the test below rejects, so
    // the plain shift stands.
    const QRectF line = cursorLineRect().adjusted(0, -margin, 0, margin);
    if (box.height() > area.height() && line.height() > 2 * margin) {
        // Taller than the area: it covers the area, and the cursor's line shows (its top when the
        // line itself is taller), moved as little as that allows.
        if (line.height() > area.height()) {
            dy = area.top() - line.top();
        } else {
            const qreal low = qMax(area.bottom() - box.bottom(), area.top() - line.top());
            const qreal high = qMin(area.top() - box.top(), area.bottom() - line.bottom());
            dy = qBound(low, 0.0, high);
        }
    }
    // Rounding residue from the mapping counts as no move, so callers are not told of a change
    // that nobody can see.
    const qreal mx = qAbs(dx) < kShiftEpsilon ? 0.0 : dx;
    const qreal my = qAbs(dy) < kShiftEpsilon ? 0.0 : dy;
    if (mx == 0 && my == 0)
        return false;
    // The shift is in item coordinates and has to pass through the item's transform. At x = 10
    // with a plain scale of 2, a shift of -30 gives x = -50.
    setPos(mapToParent(QPointF(mx, my)));
    return true;
}

void ITextElement::resizeWidth(qreal width, qreal)
{
    const qreal b = sceneBoundingRect().width();
    // An unchanged width returns before the width from before narrowing is forgotten, and a width
    // of 0 would be divided by below.
    if (width == b || b <= 0)
        return;
    m_widthBeforeNarrowing = -1; // the user chose this width
    qreal t = textWidth();
    if (t <= 0)
        t = boundingRect().width();
    // The width asked for is in scene units, so the text width changes in proportion. A text width
    // of 100 that shows as 200 in the scene and is to show as 300 becomes 100 + 100 * 100 / 200 =
    // 150.
    adjustTextWidth(t + t * (width - b) / b);
}

void ITextElement::resizeFit(qreal width, qreal height)
{
    const QRectF scene = sceneBoundingRect();
    qDebug() << "current textWidth,brWidth,brHeight:" << textWidth() << scene.width() << scene.height();
    qDebug() << "new item width,height" << width << height;
}

void ITextElement::setScaleMatrix(qreal sx, qreal sy)
{
    m_scaleMatrix = QTransform::fromScale(sx, sy);
    setTransform(m_scaleMatrix * transform());
}

QRectF ITextElement::boundingRect() const
{
    // With a fixed height the box no longer follows the amount of text.
    if (m_fixedHeight > 0)
        return QRectF(0, 0, textWidth(), m_fixedHeight);
    return QGraphicsTextItem::boundingRect();
}

// Never Qt's dashed selection outline: the text frame marks the edited element.
void ITextElement::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The flags are cleared on a copy, so the item itself stays selected and focused.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QGraphicsTextItem::paint(painter, &plain, widget);
}

// ---------------------------------------------------------------------------------------------
// Editing

void ITextElement::setEditable(bool editable)
{
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
}

bool ITextElement::isEditing() const
{
    // One of these flags is enough, so text that can be selected but not changed also counts as
    // being edited.
    return textInteractionFlags()
        & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable);
}

void ITextElement::finishEditing()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    if (toPlainText().isEmpty()) {
        m_restoreFont = font();
        document()->setHtml(m_placeholderHtml);
        m_placeholderShown = true;
    }
    // Runs after the placeholder has gone in, so the width fits whichever text is now shown.
    // focusInEvent undoes the placeholder when editing starts again.
    adjustTextWidth(document()->idealWidth());
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSelected(false);
}

void ITextElement::focusInEvent(QFocusEvent* event)
{
    if (m_placeholderShown) {
        // The next text is typed in the font that the element had when it was emptied.
        setPlainText(QString());
        QTextCursor cursor = textCursor();
        cursor.setPosition(0);
        // A fresh format with nothing but the font, set on the emptied document, so what is typed
        // next does not take over the placeholder's look.
        QTextCharFormat format;
        format.setFont(m_restoreFont);
        cursor.setCharFormat(format);
        setTextCursor(cursor);
        m_restoreFont = font();
        m_placeholderShown = false;
    }
    // Has to come before the base handler: without interaction flags Qt's text control ignores the
    // focus event and shows no caret.
    setTextInteractionFlags(Qt::TextInteractionFlags(kEditorFlags));
    setSelected(true);
    QGraphicsTextItem::focusInEvent(event);
}

void ITextElement::focusOutEvent(QFocusEvent* event)
{
    // A pop-up of ours (a combo box list) takes the focus for a moment: editing goes on.
    if (event->reason() == Qt::PopupFocusReason) {
        QGraphicsTextItem::focusOutEvent(event);
        return;
    }
    // With this switch off, the element stays in editing state: no placeholder, no new width, no
    // endEdit.
    if (!m_endEditOnFocusOut)
        return;
    finishEditing();
    QGraphicsTextItem::focusOutEvent(event);
    // Sent last, so that receivers find the final text, width and flags.
    emit endEdit();
}

void ITextElement::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mousePressEvent(event);
    // Sent after the base handler has placed the caret, so receivers read the new position.
    emit cursorPositionChanged();
}

void ITextElement::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseMoveEvent(event);
}

void ITextElement::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseReleaseEvent(event);
}

void ITextElement::keyPressEvent(QKeyEvent* event)
{
    QGraphicsTextItem::keyPressEvent(event);
    // The line being typed, or reached with the cursor keys, stays where it is kept.
    if (isEditing())
        keepInside();
    // Sent for each key event handled here, whether or not the caret moved, and after the element
    // has been shifted.
    emit cursorPositionChanged();
}

// ---------------------------------------------------------------------------------------------
// Whole-element font

void ITextElement::setFontFamily(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void ITextElement::setFontPointSize(qreal size)
{
    // 10.9 gives 10, and 0.5 gives 0 and is ignored. setSelectionFontPointSize, in contrast, keeps
    // fractions.
    const int points = int(size); // toward zero
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void ITextElement::toggleBold()
{
    QFont f = font();
    f.setWeight(f.weight() >= kBoldFrom ? QFont::Normal : QFont::Bold);
    // Gaining focus can run focusInEvent, which replaces a shown placeholder with empty text. The
    // new font is applied after that.
    setFocus(Qt::OtherFocusReason);
    setFont(f);
}

void ITextElement::toggleItalic()
{
    QFont f = font();
    // Oblique counts as italic here and goes back to normal.
    f.setStyle(f.style() == QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
    setFocus(Qt::OtherFocusReason);
    setFont(f);
}

void ITextElement::toggleUnderline()
{
    QFont f = font();
    f.setUnderline(!f.underline());
    setFocus(Qt::OtherFocusReason);
    setFont(f);
}

// ---------------------------------------------------------------------------------------------
// Selection formats

bool ITextElement::mergeIntoSelection(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    // Without a selection nothing changes, focus included. The colour setters rely on the result
    // to record just those colours that were applied.
    if (cursor.selectedText().isEmpty())
        return false;
    cursor.mergeCharFormat(format);
    setFocus(Qt::OtherFocusReason);
    // Put back after the focus change so that the selection survives and a further format can be
    // applied to it.
    setTextCursor(cursor);
    return true;
}

void ITextElement::mergeAtCursor(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(format);
    // textCursor() returns a copy. Without a selection the merged format lives in that copy, and
    // setting it back is what makes the next typed text use it.
    setTextCursor(cursor);
}

void ITextElement::setSelectionFontFamily(const QString& family)
{
    QTextCharFormat format = textCursor().charFormat();
    QFont f = format.font();
    f.setFamily(family);
    format.setFont(f);
    mergeAtCursor(format);
}

void ITextElement::setSelectionFontPointSize(qreal size)
{
    if (size <= 0)
        return;
    QTextCharFormat format = textCursor().charFormat();
    QFont f = format.font();
    f.setPointSizeF(size);
    format.setFont(f);
    mergeAtCursor(format);
}

void ITextElement::setSelectionBold()
{
    QTextCharFormat format = textCursor().charFormat();
    format.setProperty(QTextFormat::FontWeight, int(QFont::Bold));
    mergeIntoSelection(format);
}

void ITextElement::unsetSelectionBold()
{
    QTextCharFormat format = textCursor().charFormat();
    // Normal is written out because merging adds or replaces properties but removes none: a format
    // without a weight would leave bold text bold. The italic and underline counterparts pass an
    // explicit false for the same reason.
    format.setProperty(QTextFormat::FontWeight, int(QFont::Normal));
    mergeIntoSelection(format);
}

void ITextElement::setSelectionItalic()
{
    QTextCharFormat format = textCursor().charFormat();
    format.setFontItalic(true);
    mergeIntoSelection(format);
}

void ITextElement::unsetSelectionItalic()
{
    QTextCharFormat format = textCursor().charFormat();
    format.setFontItalic(false);
    mergeIntoSelection(format);
}

void ITextElement::setSelectionUnderline()
{
    QTextCharFormat format = textCursor().charFormat();
    format.setFontUnderline(true);
    mergeIntoSelection(format);
}

void ITextElement::unsetSelectionUnderline()
{
    QTextCharFormat format = textCursor().charFormat();
    format.setFontUnderline(false);
    mergeIntoSelection(format);
}

void ITextElement::setSelectionForeground(const QColor& color)
{
    // Starts from an empty format, so the colour alone is merged. The setters that start from the
    // cursor's format also spread its other attributes over the selection.
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    if (mergeIntoSelection(format))
        m_selectionForeground = color;
}

void ITextElement::setSelectionBackground(const QColor& color)
{
    QTextCharFormat format = textCursor().charFormat();
    format.setBackground(QBrush(color));
    if (mergeIntoSelection(format))
        m_selectionBackground = color;
}

void ITextElement::setAlignment(int alignment)
{
    // Other values, such as Qt::AlignJustify or Qt::AlignHCenter alone, are ignored.
    if (alignment != Qt::AlignLeft && alignment != Qt::AlignRight && alignment != Qt::AlignCenter)
        return;
    QTextCursor cursor = textCursor();
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(alignment));
    // Applies to whole paragraphs: those the selection touches, or the cursor's own when nothing
    // is selected. m_alignment records the last value set, not that of the paragraph the cursor
    // later moves to.
    cursor.mergeBlockFormat(format);
    setFocus(Qt::OtherFocusReason);
    setTextCursor(cursor);
    m_alignment = alignment;
}

void ITextElement::setRightToLeft()
{
    QTextCharFormat format = textCursor().charFormat();
    // Set as a character property, so it covers the selection or the text typed next; the
    // paragraph's block format is left as it is.
    format.setLayoutDirection(Qt::RightToLeft);
    mergeAtCursor(format);
}
