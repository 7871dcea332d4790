/*
 * Tests the element interface shared by the board's graphics items: stored values, numbered
 * parameters, matrix text, copying, guards, frame defaults and type predicates. Elements are often
 * reached from two sides, as a QGraphicsItem and as an IElement, so that a value written through
 * one is checked through the other. Table-driven tests take their rows from a slot of the same
 * name ending in _data; where a row must choose a class, it holds a string that a factory function
 * turns into a new object. Each test builds its own objects and none depends on the order in which
 * the tests run.
 */
#include <QGraphicsScene>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

#include "board/item/iabstractframe.h"
#include "board/item/iabstractgraphicselement.h"
#include "board/item/iinkelement.h"
#include "board/item/itextelement.h"
#include "board/item/planefigures.h"
#include "board/path/ipathelement.h"
#include "testelements.h"

namespace {

// One element of each wrapper base, keeping the wrapper's own type code.
QGraphicsItem* makeWrapperElement(const QString& wrapper)
{
    // The strings are the ones stored in the wrapper column of wrapperDataKeys_data. The caller
    // owns the returned object.
    if (wrapper == "path")
        return new TestElement<IAbstractPathElement, 0>;
    if (wrapper == "polygon")
        return new TestElement<IAbstractPolygonInkElement, 0>;
    if (wrapper == "group")
        return new TestElement<IAbstractGraphicsElementGroup, 0>;
    if (wrapper == "text")
        return new TestElement<IAbstractGraphicsTextElement, 0>;
    if (wrapper == "shape")
        return new TestElement<Drawn<IAbstractGraphicsShapeElement>, 0>;
    if (wrapper == "plain")
        return new TestElement<Drawn<IAbstractGraphicsElement>, 0>;
    if (wrapper == "pixmap")
        return new TestElement<IAbstractGraphicsPixmapElemnt, 0>;
    if (wrapper == "proxy")
        return new TestElement<IAbstractGraphicsProxyWidget, 0>;
    // A name without a branch yields null, so a new row in wrapperDataKeys_data needs a matching
    // branch above.
    return nullptr;
}

// One element of each class that answers parameters of its own.
QGraphicsItem* makeConcreteElement(const QString& kind)
{
    // Rows of elementParameters_data select these by their kind column. The classes are built as
    // they are, without TestElement, so their own type codes and parameter handling are what gets
    // tested.
    if (kind == "ink")
        return new IInkElement;
    if (kind == "text")
        return new ITextElement;
    if (kind == "figure")
        return new IRectangleFigureElement;
    if (kind == "path")
        return new IPathElement;
    return nullptr;
}

// Accepts lower-case hex only, without braces. The groups add up to 8+4+4+4+12 = 32 digits, and 4
// hyphens make 36 characters, the length that resourceName() checks first.
const QRegularExpression kUuidText(
    "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data is not a test itself: it fills the table for its namesake, which then runs
// once per row.
class TstElementModel : public QObject
{
    Q_OBJECT
private slots:
    void newElementDefaults();
    void matrixToString_data();
    void matrixToString();
    void matrixFromString_data();
    void matrixFromString();
    void resourceName_data();
    void resourceName();
    void wrapperDataKeys_data();
    void wrapperDataKeys();
    void wrapperParameters();
    void elementParameters_data();
    void elementParameters();
    void copyItemParameters();
    void copyOnlyBetweenSameWrapper();
    void guardFollowsDestruction();
    void frameDefaults();
    void itemTests_data();
    void itemTests();
};

void TstElementModel::newElementDefaults()
{
    TestSegment segment;
    QCOMPARE(segment.name(), QString());
    QCOMPARE(segment.z(), 0.0);
    QVERIFY(!segment.isLocked());
    QCOMPARE(segment.tag(), 0);
    // An invalid QVariant means that no data was ever set, which differs from data that is set but
    // empty.
    QVERIFY(!segment.tagData().isValid());
    QVERIFY(segment.sourceFile().isEmpty());
    QVERIFY(segment.resourceName().isEmpty());
    // Refreshing an element without a tag must not give it one.
    segment.refreshElement();
    QCOMPARE(segment.tag(), 0);

    // Turned and scaled from the corners, not stretched from the edge middles.
    QVERIFY(segment.canRotate());
    QVERIFY(segment.canResizeTopLeft() && segment.canResizeTopRight());
    QVERIFY(segment.canResizeBottomLeft() && segment.canResizeBottomRight());
    QVERIFY(!segment.canResizeLeft() && !segment.canResizeRight());
    QVERIFY(!segment.canResizeTop() && !segment.canResizeBottom());
}

void TstElementModel::matrixToString_data()
{
    QTest::addColumn<QMatrix>("matrix");
    QTest::addColumn<QString>("text");
    // The text lists the numbers in the order of the QMatrix constructor: m11, m12, m21, m22, dx,
    // dy.
    QTest::newRow("identity") << QMatrix() << "matrix(1, 0, 0, 1, 0, 0)";
    // 1e17 needs 18 digits written out, more than the 16 available, so it switches to an exponent,
    // while 1/3 is cut after sixteen threes.
    QTest::newRow("16 digits, exponent when large")
        << QMatrix(1.0 / 3, 0, 0, 1e17, 0, 0) << "matrix(0.3333333333333333, 0, 0, 1e+17, 0, 0)";
    QTest::newRow("small and negative")
        << QMatrix(1e-7, -2.5, 0.25, 1, -10, 20.125) << "matrix(1e-07, -2.5, 0.25, 1, -10, 20.125)";
}

void TstElementModel::matrixToString()
{
    QFETCH(QMatrix, matrix);
    QFETCH(QString, text);
    // The fetched text is compared exactly, so spacing after the commas and the form of the
    // exponent (1e-07, not 1e-7) are part of the format.
    QCOMPARE(IElement::matrixToString(matrix), text);
    // The text reads back to the same matrix.
    QCOMPARE(IElement::matrixFromString(text), matrix);
}

void TstElementModel::matrixFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMatrix>("matrix");
    QTest::newRow("translation") << "matrix(1, 0, 0, 1, 10, 20)" << QMatrix(1, 0, 0, 1, 10, 20);
    QTest::newRow("bare numbers") << "1,0,0,1,10,20" << QMatrix(1, 0, 0, 1, 10, 20);
    // A default QMatrix is the identity. With only four numbers nothing is taken over, not even
    // the two 2s, so the result is no scaling rather than a half-filled matrix.
    QTest::newRow("too few parts") << "matrix(2, 0, 0, 2)" << QMatrix();
    QTest::newRow("empty") << "" << QMatrix();
    // Unlike a missing part, an unreadable one does not reject the whole text. It counts as 0 and
    // keeps its place, so the numbers after it do not shift.
    QTest::newRow("not a number reads 0") << "matrix(a, 0, 0, 1, 0, 0)" << QMatrix(0, 0, 0, 1, 0, 0);
    QTest::newRow("empty part reads 0") << "matrix(2, , 0, 1, 0, 0)" << QMatrix(2, 0, 0, 1, 0, 0);
    QTest::newRow("extra parts ignored") << "matrix(2, 0, 0, 3, 4, 5, 6, 7)" << QMatrix(2, 0, 0, 3, 4, 5);
    QTest::newRow("spaces around") << "matrix(  2 ,0,0 , 3,4 ,5  )" << QMatrix(2, 0, 0, 3, 4, 5);
}

void TstElementModel::matrixFromString()
{
    QFETCH(QString, text);
    QFETCH(QMatrix, matrix);
    QCOMPARE(IElement::matrixFromString(text), matrix);
}

void TstElementModel::resourceName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("ending");
    QTest::newRow("suffix") << "C:/pictures/photo.jpeg" << ".jpeg";
    QTest::newRow("last dot counts") << "/home/u/archive.tar.gz" << ".gz";
    // The dot is there even without a suffix, so "notes" gives a name of 36 + 1 = 37 characters
    // ending in a dot.
    QTest::newRow("no suffix") << "notes" << ".";
}

void TstElementModel::resourceName()
{
    QFETCH(QString, path);
    QFETCH(QString, ending);
    TestPath element;
    element.setSourceFile(path);
    // Kept for the comparison at the end, because setting the source file again replaces the
    // stored name.
    const QString first = element.resourceName();
    QCOMPARE(element.sourceFile(), path);
    QVERIFY(first.endsWith(ending));
    // Cutting off the ending by length leaves the generated part: for photo.jpeg, 41 characters
    // less the 5 of ".jpeg" give 36.
    const QString uuid = first.left(first.size() - ending.size());
    QCOMPARE(uuid.size(), 36);
    QVERIFY2(kUuidText.match(uuid).hasMatch(), qPrintable(uuid));

    // Every call makes a new name, also for the same path.
    element.setSourceFile(path);
    QVERIFY(element.resourceName() != first);
}

void TstElementModel::wrapperDataKeys_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<int>("qtType");
    QTest::newRow("path") << "path" << int(QGraphicsPathItem::Type);
    QTest::newRow("polygon") << "polygon" << int(QGraphicsPolygonItem::Type);
    QTest::newRow("group") << "group" << int(QGraphicsItemGroup::Type);
    QTest::newRow("text") << "text" << int(QGraphicsTextItem::Type);
    // This row and the next expect UserType, 65536, where Qt's range for custom items begins. The
    // other rows expect the code of the Qt item class that they name.
    QTest::newRow("shape") << "shape" << int(QGraphicsItem::UserType);
    QTest::newRow("plain") << "plain" << int(QGraphicsItem::UserType);
    QTest::newRow("pixmap") << "pixmap" << int(QGraphicsPixmapItem::Type);
    QTest::newRow("proxy") << "proxy" << int(QGraphicsProxyWidget::Type);
}

void TstElementModel::wrapperDataKeys()
{
    QFETCH(QString, wrapper);
    QFETCH(int, qtType);
    std::unique_ptr<QGraphicsItem> item(makeWrapperElement(wrapper));
    // Both pointers refer to one object, which the unique_ptr owns. The element pointer must not
    // be deleted separately.
    IElement* element = IElement::fromItem(item.get());
    QVERIFY(element);
    QCOMPARE(item->type(), qtType);
    QCOMPARE(element->parameter(ParamItemType).toInt(), qtType);

    element->setName("first");
    element->setLocked(true);
    element->setZ(5.0);
    // The setters are checked in the item's data slots first and through the getters afterwards,
    // so a getter that merely echoes a private copy would not be enough.
    QCOMPARE(item->data(ElementDataKey::Name).toString(), QString("first"));
    QCOMPARE(item->data(ElementDataKey::Locked).toBool(), true);
    QCOMPARE(item->data(ElementDataKey::Z).toDouble(), 5.0);
    QCOMPARE(element->name(), QString("first"));
    QVERIFY(element->isLocked());
    QCOMPARE(element->z(), 5.0);
    // setZ records the value only; the stacking order is the caller's.
    QCOMPARE(item->zValue(), 0.0);

    // The data slots are the storage: a write there is what the element reports.
    item->setData(ElementDataKey::Name, "second");
    item->setData(ElementDataKey::Locked, false);
    QCOMPARE(element->name(), QString("second"));
    QVERIFY(!element->isLocked());

    // Through the parameters the stacking value moves the item as well.
    element->setParameter(ParamZ, 7.5);
    QCOMPARE(element->z(), 7.5);
    QCOMPARE(item->zValue(), 7.5);
    element->setParameter(ParamName, "third");
    element->setParameter(ParamLocked, true);
    QCOMPARE(element->parameter(ParamName).toString(), QString("third"));
    QCOMPARE(element->parameter(ParamLocked).toBool(), true);
    QCOMPARE(element->parameter(ParamZ).toDouble(), 7.5);
}

void TstElementModel::wrapperParameters()
{
    TestSegment segment;
    segment.setPos(10, 20);
    // The item has only a position so far, yet it shows up in the text: reading gives position and
    // own matrix combined.
    QCOMPARE(segment.parameter(ParamTransform).toString(), QString("matrix(1, 0, 0, 1, 10, 20)"));
    QCOMPARE(segment.parameter(ParamPosX).toDouble(), 10.0);
    QCOMPARE(segment.parameter(ParamPosY).toDouble(), 20.0);

    // Writing the text back sets the item's own matrix on top of its position.
    segment.setParameter(ParamTransform, "matrix(1, 0, 0, 1, 10, 20)");
    // The item's matrix moves the origin to (10, 20) and the position adds another (10, 20),
    // giving (20, 40). Reading and writing back is therefore neutral only while the position is
    // zero.
    QCOMPARE(segment.mapToScene(QPointF(0, 0)), QPointF(20, 40));
    QCOMPARE(segment.parameter(ParamTransform).toString(), QString("matrix(1, 0, 0, 1, 20, 40)"));

    segment.setParameter(ParamPosX, 3.5);
    // Each coordinate is written alone and keeps the other: y stays 20 here, and x stays 3.5
    // below. The matrix set above does not count, since pos() leaves it out.
    QCOMPARE(segment.pos(), QPointF(3.5, 20));
    segment.setParameter(ParamPosY, -4);
    QCOMPARE(segment.pos(), QPointF(3.5, -4));

    // Source file and resource name are not writable on this family; tag and tag data are.
    segment.setParameter(ParamSourceFile, "/tmp/a.png");
    segment.setParameter(ParamResourceName, "name.png");
    QVERIFY(segment.sourceFile().isEmpty());
    QVERIFY(segment.resourceName().isEmpty());
    segment.setParameter(ParamTag, 7);
    segment.setParameter(ParamTagData, QStringList{"x"});
    QCOMPARE(segment.tag(), 7);
    QCOMPARE(segment.parameter(ParamTag).toInt(), 7);
    QCOMPARE(segment.parameter(ParamTagData).toStringList(), QStringList{"x"});

    // The type code is read only, and ids that the family does not answer read as invalid.
    segment.setParameter(ParamItemType, 99);
    // The write of 99 is dropped without an error, so both ways of reading the code still give the
    // class's own value.
    QCOMPARE(segment.type(), int(ElementItemType::PolygonInk));
    QCOMPARE(segment.parameter(ParamItemType).toInt(), int(ElementItemType::PolygonInk));
    QVERIFY(!segment.parameter(ParamInkColor).isValid());
    QVERIFY(!segment.parameter(100).isValid());

    // The defaults of the interface handle source file and resource name through the setters.
    segment.setSourceFile("/tmp/b.png");
    QCOMPARE(segment.parameter(ParamSourceFile).toString(), QString("/tmp/b.png"));
    QVERIFY(segment.parameter(ParamResourceName).toString().endsWith(".png"));
}

// The element classes answer the wrapper's common ids as the wrapper does, beside their own;
// the path element answers only the element's own values (tag, source file).
void TstElementModel::elementParameters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<bool>("wrapperValues");
    QTest::newRow("ink stroke") << "ink" << int(ElementItemType::InkStroke) << true;
    QTest::newRow("text") << "text" << int(ElementItemType::Text) << true;
    QTest::newRow("figure") << "figure" << int(ElementItemType::Figure) << true;
    // The 0 is only a filler. With wrapperValues false, the type code is never compared.
    QTest::newRow("path") << "path" << 0 << false;
}

void TstElementModel::elementParameters()
{
    QFETCH(QString, kind);
    QFETCH(int, typeCode);
    QFETCH(bool, wrapperValues);
    std::unique_ptr<QGraphicsItem> item(makeConcreteElement(kind));
    IElement* element = IElement::fromItem(item.get());
    QVERIFY(element);
    // Taken before the writes, so that the path branch can show the stacking value unchanged
    // without assuming what a new element starts with.
    const qreal zBefore = item->zValue();

    // Every kind gets the same writes. An id that a kind does not answer must be ignored quietly,
    // and the branches below sort out which ones took effect.
    element->setParameter(ParamName, "named");
    element->setParameter(ParamLocked, true);
    element->setParameter(ParamZ, 4.5);
    element->setParameter(ParamPosY, 30.0);
    element->setParameter(ParamTag, 6);
    element->setParameter(ParamTagData, QStringLiteral("data"));
    QCOMPARE(element->parameter(ParamTag).toInt(), 6);
    QCOMPARE(element->parameter(ParamTagData).toString(), QStringLiteral("data"));
    QVERIFY(!element->parameter(100).isValid());

    if (wrapperValues) {
        QCOMPARE(element->parameter(ParamItemType).toInt(), typeCode);
        QCOMPARE(element->parameter(ParamName).toString(), QStringLiteral("named"));
        QCOMPARE(element->parameter(ParamLocked).toBool(), true);
        QCOMPARE(element->parameter(ParamZ).toDouble(), 4.5);
        QCOMPARE(item->zValue(), 4.5);
        QCOMPARE(item->pos().y(), 30.0);
        QCOMPARE(element->parameter(ParamPosY).toDouble(), 30.0);
    } else {
        // The message prints the id, since the failing line is the same for each pass of the loop.
        // These ids were written above, apart from the type code, and still read as invalid.
        for (int id : {int(ParamItemType), int(ParamName), int(ParamLocked), int(ParamZ), int(ParamPosY)})
            QVERIFY2(!element->parameter(id).isValid(), qPrintable(QString::number(id)));
        QCOMPARE(item->zValue(), zBefore);
        QCOMPARE(item->pos(), QPointF());
        element->setParameter(ParamSourceFile, "/tmp/c.png");
        QCOMPARE(element->parameter(ParamSourceFile).toString(), QStringLiteral("/tmp/c.png"));
    }
}

void TstElementModel::copyItemParameters()
{
    TestPath source;
    source.setName("source");
    source.setPos(12, -7);
    source.setTransform(QTransform().rotate(30).scale(2, 2));
    source.setZ(3.25);
    source.setLocked(true);
    source.setTag(4, QString("data"));
    source.setSourceFile("/pictures/page.png");

    TestPath target;
    // The target gets a name of its own first, to show that the name is the one setting here that
    // copying leaves alone.
    target.setName("target");
    source.copyItemParameters(&target);

    QCOMPARE(target.name(), QString("target"));
    QCOMPARE(target.pos(), QPointF(12, -7));
    QCOMPARE(target.transform(), source.transform());
    QCOMPARE(target.z(), 3.25);
    QVERIFY(target.isLocked());
    QCOMPARE(target.tag(), 4);
    QCOMPARE(target.tagData().toString(), QString("data"));
    QCOMPARE(target.sourceFile(), QString("/pictures/page.png"));
    QVERIFY(target.resourceName().endsWith(".png"));
    // The source file is copied but the resource name is not: the target gets a fresh one with the
    // same suffix, so two elements showing the same file keep separate names.
    QVERIFY(target.resourceName() != source.resourceName());

    // clone builds a new element of the class and copies the common settings onto it.
    std::unique_ptr<QGraphicsItem> copy(IElement::toItem(source.clone()));
    QCOMPARE(copy->type(), int(ElementItemType::Path));
    QCOMPARE(IElement::fromItem(copy.get())->z(), 3.25);
    QVERIFY(IElement::fromItem(copy.get())->isLocked());
    QVERIFY(!copy->scene());

    // A null target must simply be ignored; the test passes if the call returns.
    source.copyItemParameters(nullptr);
}

void TstElementModel::copyOnlyBetweenSameWrapper()
{
    TestPath path;
    path.setZ(9);
    path.setLocked(true);
    path.setPos(5, 5);
    path.setTag(3);

    TestText text;
    text.setZ(1);
    // Between different wrappers nothing at all is copied, not even values both sides have: z
    // stays 1 instead of 9, and lock, position and tag keep their defaults.
    path.copyItemParameters(&text);
    QCOMPARE(text.z(), 1.0);
    QVERIFY(!text.isLocked());
    QCOMPARE(text.pos(), QPointF());
    QCOMPARE(text.tag(), 0);

    // The same wrapper with another concrete type code is still a match.
    TestElement<IAbstractPathElement, ElementItemType::Path + 100> otherPath;
    path.copyItemParameters(&otherPath);
    QCOMPARE(otherPath.z(), 9.0);
    QVERIFY(otherPath.isLocked());
}

void TstElementModel::guardFollowsDestruction()
{
    // Held by a raw pointer because the test itself deletes the item halfway through.
    auto* item = new TestPath;
    IElementGuard guard(item);
    // The cast picks the constructor that takes a QGraphicsItem. Both ways of building a guard
    // must lead to the same element and compare equal.
    IElementGuard byItem(static_cast<QGraphicsItem*>(item));
    // Copied while the item is alive, so the checks after the delete show that a copy follows the
    // destruction by itself.
    const IElementGuard copy = guard;
    QCOMPARE(guard.element(), static_cast<IElement*>(item));
    QCOMPARE(byItem.item(), static_cast<QGraphicsItem*>(item));
    QVERIFY(guard == byItem);
    delete item;
    QVERIFY(guard.isNull());
    QVERIFY(byItem.isNull());
    QVERIFY(!copy);
    QCOMPARE(copy.item(), nullptr);

    // A plain item is no element.
    QGraphicsRectItem rect;
    QVERIFY(IElementGuard(static_cast<QGraphicsItem*>(&rect)).isNull());
}

void TstElementModel::frameDefaults()
{
    TestSceneFrame frame;
    // Calls go through the interface pointers, the way code that knows only the interface would
    // make them.
    IAbstractFrame* f = &frame;
    QCOMPARE(f->handleSize(), 12.0);
    QCOMPARE(f->handleMargin(), 10.0);
    QCOMPARE(f->handleIconSize(), QSize(12, 12));
    QVERIFY(f->showRotationLine());
    f->setShowRotationLine(false, true);
    // The setter has no effect here: the line is still shown after passing false.
    QVERIFY(f->showRotationLine());

    ISceneElementFrame* s = &frame;
    s->enterTextEditor();
    s->leaveTextEditor();
    s->setSceneFrameOption(true);
    // Entering and leaving the editor and setting the option leave no trace: editing stays false
    // and the query stays 0.
    QVERIFY(!s->isTextEditing());
    QCOMPARE(s->sceneFrameQuery(), 0);
}

void TstElementModel::itemTests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("rotatable");
    QTest::addColumn<bool>("frameable");
    QTest::newRow("path element") << int(ElementItemType::Path) << false << true << true;
    QTest::newRow("text element") << int(ElementItemType::Text) << true << false << true;
    QTest::newRow("text kind 65546") << 65546 << true << false << true;
    QTest::newRow("Qt rich text") << 8 << true << false << true;
    QTest::newRow("Qt simple text") << 9 << true << false << true;
    // Not being text does not make an item rotatable. This code and the next two fail both tests
    // but can still be framed.
    QTest::newRow("65548: not text, not rotatable") << 65548 << false << false << true;
    QTest::newRow("65541") << 65541 << false << false << true;
    QTest::newRow("65542") << 65542 << false << false << true;
    QTest::newRow("polygon ink segment") << int(ElementItemType::PolygonInk) << false << true << false;
    QTest::newRow("text frame") << int(ElementItemType::TextFrame) << false << true << false;
    QTest::newRow("text frame button") << int(ElementItemType::TextFrameButton) << false << true << false;
    QTest::newRow("frame internal") << int(ElementItemType::FrameInternal) << false << true << false;
    // The group differs from the single internal item above in one point: it may be framed.
    QTest::newRow("frame group") << int(ElementItemType::FrameInternalGroup) << false << true << true;
}

void TstElementModel::itemTests()
{
    QFETCH(int, type);
    QFETCH(bool, text);
    QFETCH(bool, rotatable);
    QFETCH(bool, frameable);

    struct Item : QGraphicsRectItem
    {
        int code = 0;
        int type() const override { return code; }
    } item;
    item.code = type;
    QCOMPARE(isTextItem(&item), text);
    QCOMPARE(isGroupRotatableItem(&item), rotatable);
    QCOMPARE(isFrameableItem(&item), frameable);
    // Comparing with the row's own code checks both directions: row 65541 must match this
    // predicate and fail the next two, and the other rows must fail it.
    QCOMPARE(isType65541Item(&item), type == 65541);
    QCOMPARE(isType65542Item(&item), type == 65542);
    QCOMPARE(isType65548Item(&item), type == 65548);

    QVERIFY(!isTextItem(nullptr));
    // Null counts as rotatable, unlike the other predicates checked here, so a true result does
    // not prove that there is an item. Callers that go on to use the pointer need their own null
    // check.
    QVERIFY(isGroupRotatableItem(nullptr));
    QVERIFY(!isFrameableItem(nullptr));
    QVERIFY(!isType65548Item(nullptr));
}

// Supplies main() with the application object that widgets and text items need. The .moc include
// below is required because the Q_OBJECT class is defined in a .cpp file; without it the
// meta-object code would be missing at link time.
QTEST_MAIN(TstElementModel)
#include "tst_elementmodel.moc"
