// The rich-text element: element values, editing on focus and the placeholder, whole-element
// fonts, widths, copy and clone, parameters and painting.

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include "board/islide.h"
#include "board/item/itextelement.h"

namespace {

// A scene in a shown, active view, so that items really get and lose the focus.
struct FocusScene
{
    // The scene is declared before the view: the view is built on its address, and members are
    // destroyed in reverse order, so the view goes first.
    QGraphicsScene scene;
    QGraphicsView view{&scene};

    FocusScene()
    {
        view.resize(400, 300);
        view.show();
        view.activateWindow();
        view.setFocus();
        // Items get the focus only while their scene is active, so the wait comes before a test
        // uses it. A timeout only warns; the focus checks of the test then tell the rest.
        if (!QTest::qWaitForWindowActive(&view))
            qWarning("view not active");
    }
};

// Makes an element with no parent and no scene. The caller either holds it in a unique_ptr or
// gives it to a scene, which then deletes it; doing both would delete it twice.
ITextElement* makeText(const QString& text = QString(), int points = 24)
{
    auto* element = new ITextElement(text, nullptr);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    element->setFont(font);
    // The width comes after the font because its lower limit depends on the font's line height.
    element->adjustTextWidth(500);
    return element;
}

// The item painted on its own, with the given style state.
QImage paintOf(ITextElement* element, QStyle::State state)
{
    // The element paints straight into an image through its own paint(), without a scene, so the
    // style state is exactly the one passed in.
    const QRectF r = element->boundingRect();
    QImage image(r.size().toSize() + QSize(4, 4), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The image is 4 pixels larger than the bounding rectangle and the origin moves by 2, which
    // leaves a margin on each side where an outline on the edge would still show.
    painter.translate(2, 2);
    QStyleOptionGraphicsItem option;
    option.state = state | QStyle::State_Enabled;
    option.rect = r.toRect();
    option.exposedRect = r;
    element->paint(&painter, &option, nullptr);
    return image;
}

// Pixels to points, 72 to the inch: at 96 DPI 500 pixels give "375". The 16 digits matter because
// the result is compared as text with the element's own parameter.
QString points(qreal pixels)
{
    return QString::number(pixels * 72.0 / ITextElement::screenDpi(), 'g', 16);
}

} // namespace

class TstTextElement : public QObject
{
    Q_OBJECT
private slots:
    void elementValues();
    void focusStartsAndEndsEditing();
    void emptiedShowsPlaceholder();
    // The test runner calls a slot ending in _data first, then runs the slot of the same name once
    // for each row it made.
    void focusOutThatKeepsEditing_data();
    void focusOutThatKeepsEditing();
    void toggles_data();
    void toggles();
    void pointSizeIsTruncated();
    void widthRules();
    void resizeWidthFollowsSceneWidth();
    void cloneCopiesWithoutCharacterFormats();
    void fontAndGeometryTexts();
    void writeParameters();
    void positionWritesNeedARealMove_data();
    void positionWritesNeedARealMove();
    void neverDrawsTheSelectionOutline();
};

void TstTextElement::elementValues()
{
    std::unique_ptr<ITextElement> element(makeText());
    // Equals QGraphicsItem::UserType (65536) plus 11. The same number has to come from type() and
    // from the generic parameter.
    QCOMPARE(element->type(), 65547);
    QCOMPARE(element->parameter(ParamItemType).toInt(), 65547);
    QCOMPARE(element->z(), -8990001.0);
    QCOMPARE(element->zValue(), -8990001.0);
    // The length of a UUID's text without braces: 32 hex digits and 4 hyphens.
    QCOMPARE(element->name().size(), 36);
    QVERIFY(!element->name().contains(QLatin1Char('{')));
    QVERIFY(!element->isLocked());
    QVERIFY(!element->isEditing());
    QVERIFY(element->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(element->acceptedMouseButtons(), Qt::LeftButton);

    // The values live under the text family's data keys.
    element->setName(QStringLiteral("n1"));
    element->setZ(7.5);
    element->setLocked(true);
    // The setters store under fixed data keys: 0 for the name, 1 for the z value, 3 for the lock.
    // Code that reads data() by number depends on them.
    QCOMPARE(element->data(0).toString(), QStringLiteral("n1"));
    QCOMPARE(element->data(1).toDouble(), 7.5);
    QCOMPARE(element->data(3).toBool(), true);
    QCOMPARE(element->zValue(), 7.5);
    QCOMPARE(element->parameter(ParamName).toString(), QStringLiteral("n1"));
    QCOMPARE(element->parameter(ParamLocked).toBool(), true);

    // On a page it lies 0.01 above its own value, above the paths.
    ISlide page;
    ITextElement* onPage = makeText(QStringLiteral("x"));
    page.addElement(onPage);
    // The comparison of doubles is relative, about 1 in 10^12. At this size that is some 0.000009,
    // so the step of 0.01 is still told apart.
    QCOMPARE(onPage->z(), -8990001.0 + 0.01);
    QCOMPARE(onPage->zValue(), -8990001.0 + 0.01);
}

void TstTextElement::focusStartsAndEndsEditing()
{
    FocusScene s;
    ITextElement* element = makeText(QStringLiteral("abc"));
    s.scene.addItem(element);
    QSignalSpy ended(element, &ITextElement::endEdit);

    // A new element does not edit until it gets the focus.
    element->setFocus();
    QVERIFY(!element->hasFocus());
    QVERIFY(!element->isEditing());

    // setEditable() only permits editing; the focus that follows starts it and selects the element
    // too.
    element->setEditable(true);
    element->setFocus(Qt::OtherFocusReason);
    QVERIFY(element->hasFocus());
    QVERIFY(element->isEditing());
    QVERIFY(element->isSelected());
    // 19 is 1 + 2 + 16: selectable by mouse, selectable by keyboard, editable. The link flags, 4
    // and 8, stay off.
    QCOMPARE(int(element->textInteractionFlags()), 19);

    // Typing reaches it, at the text cursor (the focus does not move it).
    QTest::keyClicks(&s.view, QStringLiteral("de"));
    QCOMPARE(element->toPlainText(), QStringLiteral("deabc"));

    // Losing the focus does the whole end of an edit: editing and selection go off, endEdit comes
    // once and the width shrinks from 500 to fit the text.
    element->clearFocus();
    QVERIFY(!element->isEditing());
    QVERIFY(!element->isSelected());
    QCOMPARE(ended.size(), 1);
    // The width fits the text now.
    QVERIFY(element->textWidth() < 500);
    QCOMPARE(element->textWidth(), qMax(element->document()->idealWidth(),
                                        QFontMetricsF(element->font()).height()));
}

void TstTextElement::emptiedShowsPlaceholder()
{
    FocusScene s;
    ITextElement* element = makeText(QStringLiteral("abc"));
    s.scene.addItem(element);
    element->setEditable(true);
    element->setFocus(Qt::OtherFocusReason);
    // The font changes while the text is still there, so 30 points is what the element has at the
    // moment it is emptied.
    QFont big = element->font();
    big.setPointSize(30);
    element->setFont(big);
    // Select all and Backspace go through the view as real keys, so the text is emptied by the
    // editor and not by a setter.
    QTest::keyClick(&s.view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&s.view, Qt::Key_Backspace);
    QVERIFY(element->toPlainText().isEmpty());
    element->clearFocus();

    QVERIFY(element->isPlaceholderShown());
    QCOMPARE(element->parameter(ParamTextFlag).toBool(), true);
    // An element has a least width of one line height of its font, and of 20 where the line is
    // lower than that.
    const qreal least = qMax(QFontMetricsF(element->font()).height(), 20.0);
    QCOMPARE(element->textWidth(), qMax(element->document()->idealWidth(), least));

    // The next edit starts empty, in the font the element had when it was emptied.
    element->setFont(QFont(QStringLiteral("Arial"), 10));
    element->setEditable(true);
    element->setFocus(Qt::OtherFocusReason);
    QVERIFY(!element->isPlaceholderShown());
    QVERIFY(element->isEditing());
    QTest::keyClicks(&s.view, QStringLiteral("xy"));
    QCOMPARE(element->toPlainText(), QStringLiteral("xy"));
    QTextCursor typed(element->document());
    // A cursor's charFormat() describes the character before it, so position 1 reads the first
    // typed letter. Position 0 would have no character before it.
    typed.setPosition(1);
    QCOMPARE(typed.charFormat().font().pointSize(), 30);
}

void TstTextElement::focusOutThatKeepsEditing_data()
{
    QTest::addColumn<bool>("endOnFocusOut");
    QTest::addColumn<int>("reason");
    // Each row has one single reason to keep editing: here the pop-up reason, although ending on
    // focus out is on; in the next row the switch, although the mouse reason would otherwise end
    // it.
    QTest::newRow("pop-up") << true << int(Qt::PopupFocusReason);
    QTest::newRow("switched off") << false << int(Qt::MouseFocusReason);
}

void TstTextElement::focusOutThatKeepsEditing()
{
    QFETCH(bool, endOnFocusOut);
    QFETCH(int, reason);
    FocusScene s;
    ITextElement* element = makeText(QStringLiteral("abc"));
    s.scene.addItem(element);
    QSignalSpy ended(element, &ITextElement::endEdit);
    element->setEndEditOnFocusOut(endOnFocusOut);
    element->setEditable(true);
    element->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = element->textCursor();
    // Moved away from the start, so that a cursor reset to 0 on focus out would be noticed.
    cursor.setPosition(1);
    element->setTextCursor(cursor);

    // The focus is taken through the scene because an item's clearFocus() takes no reason.
    s.scene.setFocusItem(nullptr, Qt::FocusReason(reason));
    QVERIFY(element->isEditing());
    QVERIFY(element->isSelected());
    QCOMPARE(element->textCursor().position(), 1);
    // Still the 500 from makeText(): the width is fitted only when an edit really ends.
    QCOMPARE(element->textWidth(), 500.0);
    QCOMPARE(ended.size(), 0);
}

void TstTextElement::toggles_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("toggled");
    // The rows pin the limit of what counts as bold. A weight up to 57 turns to 75, while 58 and
    // above is taken as bold already and falls back to 50.
    QTest::newRow("57") << 57 << 75;
    QTest::newRow("58") << 58 << 50;
    QTest::newRow("demi bold") << 63 << 50;
    QTest::newRow("normal") << 50 << 75;
}

void TstTextElement::toggles()
{
    QFETCH(int, weight);
    QFETCH(int, toggled);
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("abc")));
    QFont f = element->font();
    f.setWeight(weight);
    f.setStyle(QFont::StyleOblique);
    element->setFont(f);

    element->toggleBold();
    QCOMPARE(element->font().weight(), toggled);
    // An oblique font is not normal: it becomes normal, and back to italic.
    element->toggleItalic();
    QCOMPARE(element->font().style(), QFont::StyleNormal);
    element->toggleItalic();
    QCOMPARE(element->font().style(), QFont::StyleItalic);
    element->toggleUnderline();
    QVERIFY(element->font().underline());
    element->toggleUnderline();
    QVERIFY(!element->font().underline());
    element->setFontFamily(QStringLiteral("Liberation Serif"));
    QCOMPARE(element->font().family(), QStringLiteral("Liberation Serif"));
    // The whole text takes the font: no character of it keeps its own.
    QTextCursor c(element->document());
    // Reads the format of the second character, where a format left over from the earlier font
    // would show.
    c.setPosition(2);
    QCOMPARE(c.charFormat().font().family(), QStringLiteral("Liberation Serif"));
}

void TstTextElement::pointSizeIsTruncated()
{
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("abc")));
    // The fraction is cut, not rounded: 13.5 gives 13 and 8.8 gives 8, where rounding would give
    // 14 and 9.
    element->setFontPointSize(13.5);
    QCOMPARE(element->font().pointSize(), 13);
    element->setFontPointSize(8.8);
    QCOMPARE(element->font().pointSize(), 8);
    // 0.5 is cut to 0, which is no valid point size, so the element keeps the 8 it had.
    element->setFontPointSize(0.5);
    QCOMPARE(element->font().pointSize(), 8);
}

void TstTextElement::widthRules()
{
    std::unique_ptr<ITextElement> element(makeText(QString(), 24));
    // A new element from the text tool: 24 points, 500 wide.
    QCOMPARE(element->textWidth(), 500.0);
    const qreal line = QFontMetricsF(element->font()).height();
    // 3 is under the least width and is raised to it, not refused: the width changes from 500 to
    // the limit.
    element->adjustTextWidth(3);
    QCOMPARE(element->textWidth(), qMax(line, 20.0));

    // A fixed height cannot go below one line plus the document margin above and below it, so 5 is
    // raised. The 400 further down is over that limit and is taken as it is.
    element->setFixedHeight(5);
    QCOMPARE(element->fixedHeight(), 2 * element->document()->documentMargin() + line);
    QCOMPARE(element->boundingRect(), QRectF(0, 0, element->textWidth(), element->fixedHeight()));
    element->setFixedHeight(400);
    QCOMPARE(element->boundingRect().height(), 400.0);
}

void TstTextElement::resizeWidthFollowsSceneWidth()
{
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("abc")));
    element->adjustTextWidth(200);
    element->setTransform(QTransform::fromScale(1.5, 1.5));
    const qreal sceneWidth = element->sceneSizeOf().width();
    QCOMPARE(sceneWidth, 300.0);

    // Takes a width in scene units and divides it by the item's scale: 300 / 1.5 = 200. The height
    // argument, 10 here, has no effect on the text width.
    element->resizeWidth(sceneWidth, 10);
    QCOMPARE(element->textWidth(), 200.0);
    // 600 scene units / 1.5 = 400 of text width, which the scale brings back to 600 in the scene.
    element->resize(QSizeF(2 * sceneWidth, 1));
    QCOMPARE(element->textWidth(), 400.0);
    QCOMPARE(element->sceneSizeOf().width(), 600.0);
    // Never below the text width rule.
    element->resizeWidth(1, 1);
    QCOMPARE(element->textWidth(), QFontMetricsF(element->font()).height());
}

void TstTextElement::cloneCopiesWithoutCharacterFormats()
{
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("bold part")));
    element->setDefaultTextColor(Qt::red);
    element->setPos(30, 40);
    element->setTransform(QTransform::fromScale(2, 2));
    element->setZ(12);
    element->setLocked(true);
    element->adjustTextWidth(321);
    QTextCursor c(element->document());
    c.setPosition(0);
    // Selects characters 0 to 3, the word "bold", so the text has two formats. Position 2 then
    // reads a bold character and position 7 a normal one.
    c.setPosition(4, QTextCursor::KeepAnchor);
    element->setTextCursor(c);
    element->setSelectionBold();
    QTextCursor at(element->document());
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    at.setPosition(7);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));

    IElement* copy = element->clone();
    QVERIFY(copy);
    // clone() hands over a new element that the caller owns. If the cast fails the pointer is null
    // and the next check ends the test.
    std::unique_ptr<ITextElement> clone(dynamic_cast<ITextElement*>(copy));
    QVERIFY(clone);
    QCOMPARE(clone->scene(), nullptr);
    QCOMPARE(clone->toPlainText(), QStringLiteral("bold part"));
    QCOMPARE(clone->font(), element->font());
    QCOMPARE(clone->defaultTextColor(), QColor(Qt::red));
    QCOMPARE(clone->textWidth(), 321.0);
    QCOMPARE(clone->pos(), QPointF(30, 40));
    QCOMPARE(clone->transform(), QTransform::fromScale(2, 2));
    QCOMPARE(clone->z(), 12.0);
    QVERIFY(clone->isLocked());
    // Everything set above is copied except the name: a clone gets its own, so that two elements
    // never share one.
    QVERIFY(clone->name() != element->name());
    QTextCursor cloned(clone->document());
    cloned.setPosition(2);
    // The same character was bold in the source. In the clone it has the weight of the
    // whole-element font, since only the plain text is taken over.
    QCOMPARE(cloned.charFormat().fontWeight(), clone->font().weight());

    // Copying onto an element of another kind does nothing.
    element->copyItemParameters(nullptr);
}

void TstTextElement::fontAndGeometryTexts()
{
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("abc"), 24));
    QFont f = element->font();
    f.setWeight(QFont::Bold);
    f.setItalic(true);
    element->setFont(f);
    // The fields are family, point size, weight and 1 for italic.
    QCOMPARE(element->parameter(ParamTextFont).toString(), QStringLiteral("Arial,24,75,1"));

    const QSizeF scene = element->sceneSizeOf();
    // The fields are text width, fixed height, scene width and scene height. The widths and the
    // scene height are in points; -1 stands for no fixed height.
    const QString expected = QStringLiteral("%1,-1,%2,%3")
                                 .arg(points(500), points(scene.width()), points(scene.height()));
    QCOMPARE(element->parameter(ParamTextGeometry).toString(), expected);
    // The running screen's DPI.
    QCOMPARE(ITextElement::screenDpi(), QGuiApplication::primaryScreen()->logicalDotsPerInchX());

    // Written back: the width comes back, the fixed height stays unset.
    std::unique_ptr<ITextElement> other(makeText(QStringLiteral("abc"), 24));
    // Starts at another width, so that the 500 below can only come from the text written back.
    other->adjustTextWidth(100);
    other->setParameter(ParamTextGeometry, element->parameter(ParamTextGeometry));
    QCOMPARE(other->textWidth(), 500.0);
    QCOMPARE(other->fixedHeight(), -1.0);
    other->setParameter(ParamTextFont, element->parameter(ParamTextFont));
    QCOMPARE(other->parameter(ParamTextFont).toString(), QStringLiteral("Arial,24,75,1"));
}

void TstTextElement::writeParameters()
{
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("abc"), 24));
    // Texts with fewer fields than four are not taken.
    element->setParameter(ParamTextFont, QStringLiteral("Liberation Serif,12"));
    QCOMPARE(element->font().family(), QStringLiteral("Arial"));
    element->setParameter(ParamTextGeometry, QStringLiteral("10"));
    QCOMPARE(element->textWidth(), 500.0);

    element->setParameter(ParamTextFont, QStringLiteral("Liberation Serif,12,50,0"));
    QCOMPARE(element->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(element->font().pointSize(), 12);
    // The fixed height is taken as it stands, 80 for 80, unlike the width, which is converted from
    // points. The -1 in the first field is no width to set.
    element->setParameter(ParamTextGeometry, QStringLiteral("-1,80,0,0"));
    QCOMPARE(element->fixedHeight(), 80.0);

    element->setParameter(ParamTransform, QStringLiteral("matrix(2, 0, 0, 2, 5, 6)"));
    QCOMPARE(element->transform(), QTransform(2, 0, 0, 2, 5, 6));
    QCOMPARE(element->parameter(ParamTransform).toString(),
             QStringLiteral("matrix(2, 0, 0, 2, 5, 6)"));
    // Two numbers instead of six reset the transform to identity. A short font or geometry text,
    // by contrast, leaves the old value alone.
    element->setParameter(ParamTransform, QStringLiteral("matrix(2, 0)"));
    QVERIFY(element->transform().isIdentity());

    element->setParameter(ParamTextFlag, true);
    QVERIFY(element->isPlaceholderShown());
    element->setParameter(ParamTag, 4);
    QCOMPARE(element->parameter(ParamTag).toInt(), 4);
    // A parameter that a text does not have reads as an invalid QVariant, not as a default colour.
    QVERIFY(!element->parameter(ParamInkColor).isValid());
}

void TstTextElement::positionWritesNeedARealMove_data()
{
    QTest::addColumn<qreal>("value");
    QTest::addColumn<bool>("moves");
    // From position 0, a write of 1.5 is ignored and one of 2.0 is carried out, so the limit lies
    // between them. The negative row shows that the size of the move counts, not its sign.
    QTest::newRow("1.5") << 1.5 << false;
    QTest::newRow("2.0") << 2.0 << true;
    QTest::newRow("-3") << -3.0 << true;
}

void TstTextElement::positionWritesNeedARealMove()
{
    QFETCH(qreal, value);
    QFETCH(bool, moves);
    std::unique_ptr<ITextElement> element(makeText(QStringLiteral("abc")));
    element->setParameter(ParamPosX, value);
    element->setParameter(ParamPosY, value);
    QCOMPARE(element->pos(), moves ? QPointF(value, value) : QPointF(0, 0));
    // A transform with a translation keeps the position.
    element->setPos(0, 0);
    element->setTransform(QTransform::fromTranslate(1, 1));
    // 50 is far over the limit for a real move, so only the translation in the transform can hold
    // this write back.
    element->setParameter(ParamPosX, 50.0);
    QCOMPARE(element->pos(), QPointF(0, 0));
}

void TstTextElement::neverDrawsTheSelectionOutline()
{
    FocusScene s;
    ITextElement* element = makeText(QStringLiteral("Outline"));
    s.scene.addItem(element);
    // The item really is selected for both pictures; they differ only in the style state passed to
    // paint().
    element->setSelected(true);
    const QImage plain = paintOf(element, QStyle::State_None);
    const QImage marked = paintOf(element, QStyle::State_Selected | QStyle::State_HasFocus);
    QCOMPARE(marked, plain);
    // It does draw its text.
    int inked = 0;
    // Counts the pixels that are more than half opaque. Without this, two empty pictures would be
    // equal and the comparison above would pass.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            inked += qAlpha(plain.pixel(x, y)) > 128;
    QVERIFY(inked > 50);
}

QTEST_MAIN(TstTextElement)
#include "tst_textelement.moc"
