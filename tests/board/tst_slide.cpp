/*
 * Exercises ISlide, a graphics scene that holds a list of elements, with Qt Test. Elements are
 * built on the heap and handed to a page; the checks cover the z value they receive, the signals
 * sent, and which elements a removal or clear takes off. A removed element stays alive until the
 * event loop runs, so many tests check state first, then call processEvents and check again.
 * LiveCount ties the tests together: it is zeroed before each one and must be back at zero
 * afterwards, once the test's local pages are gone.
 */
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

#include "board/iboard.h"
#include "board/islide.h"
#include "testelements.h"

namespace {

// Records the page's signals by name, in order.
struct SignalLog
{
    QStringList names;
    QList<QList<IElement*>> lists;

    // The lambdas capture this, so the log must stay at the same address for as long as the page
    // emits signals.
    explicit SignalLog(ISlide* page)
    {
        QObject::connect(page, &ISlide::sgElementsAddedEvent, [this, page](QString id, QList<IElement*> l) {
            // A failed QCOMPARE returns from the lambda only, so a signal with the wrong id is
            // also missing from names.
            QCOMPARE(id, page->id());
            names << "added";
            lists << l;
        });
        QObject::connect(page, &ISlide::sgElementsRemovedEvent, [this, page](QString id, QList<IElement*> l) {
            QCOMPARE(id, page->id());
            names << "removed";
            lists << l;
        });
        QObject::connect(page, &ISlide::sgSlideChangedEvent, [this] { names << "changed"; });
    }
};

// The result has no parent or scene, so the caller owns it until a page takes it. z is the value
// before adding; addElement then raises it by 0.01.
template <class T>
T* makeElement(qreal z = 0.0, bool locked = false)
{
    auto* e = new T;
    e->setZ(z);
    e->setLocked(locked);
    return e;
}

// Converts to the type the clear functions return. A set has no order, so page order has to be
// checked through the signal's list instead.
QSet<QGraphicsItem*> itemsOf(const QList<IElement*>& elements)
{
    QSet<QGraphicsItem*> items;
    for (IElement* e : elements)
        items.insert(IElement::toItem(e));
    return items;
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test and each data
// row. A slot ending in _data supplies the rows for the test of the same name.
class TstSlide : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newPage();
    void zRule_data();
    void zRule();
    void laterEqualElementDrawnAbove();
    void topZAfterRemoval();
    void signalOrder();
    void lockedElementStays();
    void listOperations();
    void clears_data();
    void clears();
    void clearWithNothingToRemove();
    void textFrame();
    void setTextFrame();

    void removedElementLivesUntilEventLoop();
    void readdedElementSurvives();
    void removedAndDeletedByCaller();
    void movedToAnotherPageSurvives();
    void pageDestroysEverything();
    void repeatedClearsDoNotGrow();
};

void TstSlide::init()
{
    // Starting from zero keeps a leak in one failed test from failing the next.
    LiveCount::value() = 0;
    ISlide::setTextFrameFactory({});
}

void TstSlide::cleanup()
{
    // The factory is static and shared by all pages, and textFrame installs one that refers to its
    // own local variables, so it must not outlast that test.
    ISlide::setTextFrameFactory({});
    QCOMPARE(LiveCount::value(), 0);
}

void TstSlide::newPage()
{
    ISlide page;
    // A UUID has 32 hex digits and 4 hyphens, 36 characters; braces would make it 38.
    QCOMPARE(page.id().size(), 36);
    QVERIFY(!page.id().contains('{'));
    QVERIFY(ISlide().id() != page.id());
    QCOMPARE(page.scale(), 1.0);
    QVERIFY(page.pageMatrix().isIdentity());
    QVERIFY(!page.topZ().has_value());
    QVERIFY(page.pageWidth() > 0 && page.pageHeight() > 0);
    QCOMPARE(page.sceneRect(), QRectF(0, 0, page.pageWidth(), page.pageHeight()));
    QGraphicsRectItem background;
    QVERIFY(!page.isItemExcluded(&background));
    QVERIFY(!page.isItemExcluded(nullptr));
}

// Each row expects the start value plus 0.01, for example 42.5 to 42.51. QCOMPARE on doubles
// allows a relative error of about 1e-12, roughly 0.000009 at nine million, so the small step
// still shows on the large negative values.
void TstSlide::zRule_data()
{
    QTest::addColumn<qreal>("startZ");
    QTest::addColumn<qreal>("expectedZ");
    QTest::newRow("never set") << 0.0 << 0.01;
    QTest::newRow("path element") << -9000000.0 << -8999999.99;
    QTest::newRow("text element") << -8990001.0 << -8990000.99;
    QTest::newRow("above the rest") << 42.5 << 42.51;
}

void TstSlide::zRule()
{
    QFETCH(qreal, startZ);
    QFETCH(qreal, expectedZ);
    ISlide page;
    // Elements already on the page do not matter: only the element's own value does.
    page.addElement(makeElement<TestPath>(500));
    auto* e = makeElement<TestPath>(startZ);
    page.addElement(e);
    QCOMPARE(e->z(), expectedZ);
    QCOMPARE(e->zValue(), expectedZ);
    // After an add, topZ is the value of the element just added, not the page's maximum: in the
    // first row it is 0.01 although the other element sits at 500.01.
    QCOMPARE(*page.topZ(), expectedZ);
    QCOMPARE(e->scene(), &page);
    QCOMPARE(page.elements().last(), static_cast<IElement*>(e));
}

void TstSlide::laterEqualElementDrawnAbove()
{
    ISlide page;
    auto* first = makeElement<TestFigure>();
    auto* second = makeElement<TestFigure>();
    page.addElement(first);
    page.addElement(second);
    QCOMPARE(first->z(), 0.01);
    QCOMPARE(second->z(), 0.01);
    // items() lists the topmost item first. With equal z values Qt stacks the later sibling
    // higher, so second must lead.
    const QList<QGraphicsItem*> atPoint = page.items(QPointF(5, 5));
    QCOMPARE(atPoint.size(), 2);
    QCOMPARE(atPoint.first(), static_cast<QGraphicsItem*>(second));
}

// Removal recomputes topZ differently from adding. With elements left, it becomes the whole part
// of the highest remaining z; with none left, it becomes -9000000.
void TstSlide::topZAfterRemoval()
{
    ISlide page;
    auto* only = makeElement<TestPath>();
    page.addElement(only);
    page.removeElement(only);
    QCOMPARE(*page.topZ(), -9000000.0);

    auto* high = makeElement<TestPath>(3.69);  // lands on 3.7
    auto* low = makeElement<TestPath>();       // lands on 0.01
    page.addElement(high);
    page.addElement(low);
    page.removeElement(high);
    // Only low remains, at 0.01, which gives 0.
    QCOMPARE(*page.topZ(), 0.0);
    page.addElement(high);
    page.removeElement(low);
    // Adding high again raised it from 3.7 to 3.71, and its whole part is 3.
    QCOMPARE(*page.topZ(), 3.0);
}

void TstSlide::signalOrder()
{
    ISlide page;
    SignalLog log(&page);
    auto* e = makeElement<TestPath>();
    page.addElement(e);
    QCOMPARE(log.names, QStringList({"added", "changed"}));
    QCOMPARE(log.lists.first(), QList<IElement*>() << e);

    log.names.clear();
    page.removeElement(e);
    QCOMPARE(log.names, QStringList({"removed", "changed"}));

    log.names.clear();
    // Passing true suppresses the added or removed signal, while the changed signal still arrives.
    page.addElement(e, true);
    page.removeElement(e, true);
    QCOMPARE(log.names, QStringList({"changed", "changed"}));

    // An element that is not on the page is not removed and not reported.
    log.names.clear();
    TestPath stranger;
    page.removeElement(&stranger);
    QVERIFY(log.names.isEmpty());
}

void TstSlide::lockedElementStays()
{
    ISlide page;
    auto* locked = makeElement<TestPath>(0, true);
    page.addElement(locked);
    // Connected after the add, so the log holds only what the removal causes.
    SignalLog log(&page);
    page.removeElement(locked);
    QVERIFY(page.containsElement(locked));
    QCOMPARE(locked->scene(), &page);
    // Nothing was removed, so nothing is reported.
    QVERIFY(log.names.isEmpty());
    // Gives a deferred destruction the chance to run; the count of 1 then shows that the locked
    // element was never queued.
    QCoreApplication::processEvents();
    QCOMPARE(LiveCount::value(), 1);
}

void TstSlide::listOperations()
{
    ISlide page;
    SignalLog log(&page);
    auto* a = makeElement<TestPath>(1);
    auto* b = makeElement<TestText>(2);
    auto* c = makeElement<TestPath>(3, true);
    page.addElements({a, b, c});
    QCOMPARE(log.names, QStringList({"added", "changed"}));
    QCOMPARE(log.lists.first(), QList<IElement*>({a, b, c}));
    QCOMPARE(page.elements(), QList<IElement*>({a, b, c}));
    // Each element in a list is raised from its own value, 2 to 2.01 here, regardless of its
    // neighbours.
    QCOMPARE(b->z(), 2.01);

    log.names.clear();
    log.lists.clear();
    page.removeElements({a, b, c});
    QCOMPARE(log.names, QStringList({"removed", "changed"}));
    // Only what was taken off is reported; the locked element stays.
    QCOMPARE(log.lists.first(), QList<IElement*>({a, b}));
    QCOMPARE(page.elements(), QList<IElement*>({c}));

    log.names.clear();
    page.removeElements({c});
    QVERIFY(log.names.isEmpty());
}

void TstSlide::clears_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("removedKinds");
    QTest::newRow("all") << 0 << QStringList({"path", "text", "ink", "figure", "segment"});
    QTest::newRow("graphic") << 1 << QStringList({"path", "ink", "figure"});
    QTest::newRow("path and text") << 2 << QStringList({"path", "text"});
}

void TstSlide::clears()
{
    QFETCH(int, which);
    QFETCH(QStringList, removedKinds);

    ISlide page;
    QMap<QString, IElement*> byKind;
    byKind["path"] = makeElement<TestPath>();
    auto* lockedPath = makeElement<TestPath>(0, true);
    byKind["text"] = makeElement<TestText>();
    byKind["ink"] = makeElement<TestInkStroke>();
    byKind["figure"] = makeElement<TestFigure>();
    byKind["segment"] = makeElement<TestSegment>();
    auto* lockedText = makeElement<TestText>(0, true);
    // The unlocked elements are added in the same order as the kinds listed below, so
    // expectedRemoved comes out in page order.
    page.addElements({byKind["path"], lockedPath, byKind["text"], byKind["ink"], byKind["figure"],
                      byKind["segment"], lockedText});

    QList<IElement*> expectedRemoved;
    for (const char* kind : {"path", "text", "ink", "figure", "segment"})
        if (removedKinds.contains(kind))
            expectedRemoved << byKind[kind];

    SignalLog log(&page);
    QSet<QGraphicsItem*> result;
    if (which == 0)
        result = page.clearElements();
    else if (which == 1)
        result = page.clearGraphicElements();
    else
        result = page.clearPathAndTextElements();

    QCOMPARE(result, itemsOf(expectedRemoved));
    QCOMPARE(page.lastRemoved(), result);
    // One removal signal with the removed elements in page order; no page-changed signal.
    QCOMPARE(log.names, QStringList({"removed"}));
    QCOMPARE(log.lists.first(), expectedRemoved);
    for (IElement* e : expectedRemoved) {
        QVERIFY(!page.containsElement(e));
        // Reading the removed elements is valid only before processEvents; after it these pointers
        // dangle.
        QVERIFY(!IElement::toItem(e)->scene());
    }
    QVERIFY(page.containsElement(lockedPath));
    QVERIFY(page.containsElement(lockedText));
    QCOMPARE(page.elements().size(), 7 - expectedRemoved.size());

    // The removed elements are destroyed once the event loop runs, and the set forgets them.
    QCOMPARE(LiveCount::value(), 7);
    QCoreApplication::processEvents();
    // Two of the seven are locked, so "all" leaves 2, "graphic" leaves 4 and "path and text"
    // leaves 5.
    QCOMPARE(LiveCount::value(), 7 - expectedRemoved.size());
    QVERIFY(page.lastRemoved().isEmpty());
}

void TstSlide::clearWithNothingToRemove()
{
    ISlide page;
    page.addElement(makeElement<TestPath>());
    QCOMPARE(page.clearElements().size(), 1);
    QCOMPARE(page.lastRemoved().size(), 1);

    page.addElement(makeElement<TestPath>(0, true));
    page.addElement(makeElement<TestInkStroke>());
    SignalLog log(&page);
    // Neither element qualifies: the path is locked and the ink stroke is not a kind this clear
    // covers. No events are processed since the first clear, so it is this call that empties
    // lastRemoved.
    QVERIFY(page.clearPathAndTextElements().isEmpty());
    QVERIFY(log.names.isEmpty());
    // The previous clear's set is gone all the same.
    QVERIFY(page.lastRemoved().isEmpty());
}

void TstSlide::textFrame()
{
    ISlide page;
    // A non-null marker that is never dereferenced; it differs from the board's address, so the
    // later comparison proves that the factory received the board.
    IBoard* madeFor = reinterpret_cast<IBoard*>(1);
    int made = 0;
    ISlide::setTextFrameFactory([&](IBoard* board) -> ISceneElementFrame* {
        ++made;
        madeFor = board;
        return new TestSceneFrame;
    });

    // Without a view the page has no text frame yet.
    QCOMPARE(page.textFrame(), nullptr);
    QCOMPARE(made, 0);

    IBoard board;
    board.appendSlide(&page, true);
    ISceneElementFrame* frame = page.textFrame();
    QVERIFY(frame);
    QCOMPARE(madeFor, &board);
    auto* item = dynamic_cast<QGraphicsItem*>(frame);
    QCOMPARE(item->scene(), &page);
    QVERIFY(!item->isVisible());
    // A second call returns the same frame and leaves made at 1, so the factory runs once per page
    // here.
    QCOMPARE(page.textFrame(), frame);
    QCOMPARE(made, 1);

    // The frame is not an element of the page.
    QVERIFY(page.elements().isEmpty());
    QVERIFY(page.clearElements().isEmpty());
    QCOMPARE(item->scene(), &page);
}

void TstSlide::setTextFrame()
{
    ISlide page;
    QGraphicsView view(&page);
    auto* frame = new TestSceneFrame;
    // Made visible first, so the later check shows that setTextFrame hides the frame.
    frame->setVisible(true);
    page.setTextFrame(frame);
    QCOMPARE(frame->scene(), &page);
    QVERIFY(!frame->isVisible());
    QCOMPARE(page.textFrame(), static_cast<ISceneElementFrame*>(frame));

    // Setting the same frame again changes nothing.
    frame->setVisible(true);
    page.setTextFrame(frame);
    QVERIFY(frame->isVisible());

    // Without a factory a view alone makes no frame.
    ISlide other;
    QGraphicsView otherView(&other);
    QCOMPARE(other.textFrame(), nullptr);
}

void TstSlide::removedElementLivesUntilEventLoop()
{
    ISlide page;
    auto* e = makeElement<TestPath>();
    page.addElement(e);
    // The guard becomes null when the element is destroyed, which lets the test ask about its
    // lifetime without touching a dead pointer.
    IElementGuard guard(e);
    page.removeElement(e);
    // Still usable for the rest of the call.
    QVERIFY(!guard.isNull());
    QCOMPARE(e->scene(), nullptr);
    QCOMPARE(page.pendingDisposalCount(), 1);
    QCoreApplication::processEvents();
    QVERIFY(guard.isNull());
    QCOMPARE(page.pendingDisposalCount(), 0);
}

void TstSlide::readdedElementSurvives()
{
    ISlide page;
    auto* e = makeElement<TestPath>();
    page.addElement(e);
    page.removeElement(e);
    page.addElement(e);
    QCOMPARE(page.pendingDisposalCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(LiveCount::value(), 1);
    QCOMPARE(e->scene(), &page);
    // Removal does not undo the raise, so two adds take z from 0 to 0.01 to 0.02.
    QCOMPARE(e->z(), 0.02);

    // Kept by another item: its parent owns it now.
    page.removeElement(e);
    QGraphicsRectItem holder;
    e->setParentItem(&holder);
    // Runs the disposal directly instead of through the event loop. The element has no scene but
    // does have a parent, and that is enough to spare it.
    page.disposeRemovedElements();
    QCOMPARE(LiveCount::value(), 1);
    // Once detached, the element has neither parent nor page, so the test must delete it for the
    // count to return to zero.
    e->setParentItem(nullptr);
    delete e;
}

void TstSlide::removedAndDeletedByCaller()
{
    ISlide page;
    auto* e = makeElement<TestPath>();
    page.addElement(e);
    page.removeElement(e);
    // The element is still queued for disposal here, so the page has to forget it when it dies.
    delete e; // a caller that destroys what it took out
    QCOMPARE(LiveCount::value(), 0);
    QCoreApplication::processEvents(); // no second destruction (the sanitizer would say)
    QCOMPARE(page.pendingDisposalCount(), 0);
}

void TstSlide::movedToAnotherPageSurvives()
{
    ISlide first;
    ISlide second;
    auto* e = makeElement<TestText>();
    first.addElement(e);
    first.removeElement(e);
    second.addElement(e);
    // The first page's pending disposal comes due here and must skip the element, which now
    // belongs to the second page's scene.
    QCoreApplication::processEvents();
    QCOMPARE(LiveCount::value(), 1);
    QCOMPARE(e->scene(), &second);
}

void TstSlide::pageDestroysEverything()
{
    // On the heap, so the test can destroy the page while a removal is still pending.
    auto* page = new ISlide;
    auto* kept = makeElement<TestPath>();
    auto* taken = makeElement<TestPath>();
    page->addElements({kept, taken});
    page->setTextFrame(new TestSceneFrame);
    page->removeElement(taken);
    IElementGuard keptGuard(kept);
    IElementGuard takenGuard(taken);
    delete page; // before the event loop disposes of the taken one
    QVERIFY(keptGuard.isNull());
    QVERIFY(takenGuard.isNull());
    // Runs whatever is still queued, now that the page is gone; nothing may reach back to it or
    // its elements.
    QCoreApplication::processEvents();
}

void TstSlide::repeatedClearsDoNotGrow()
{
    ISlide page;
    QGraphicsView view(&page);
    auto* lockedText = makeElement<TestText>(0, true);
    page.addElement(lockedText);
    for (int round = 0; round < 20; ++round) {
        QList<IElement*> batch;
        for (int i = 0; i < 200; ++i) {
            // Odd indexes give paths and even ones texts, 100 of each per round.
            if (i % 2)
                batch << makeElement<TestPath>(-9000000);
            else
                batch << makeElement<TestText>(-8990001);
        }
        page.addElements(batch);
        // The 200 new elements plus the locked text. Each round must fall back to 1, or leftovers
        // would add up over the 20 rounds.
        QCOMPARE(LiveCount::value(), 201);
        QCOMPARE(page.clearPathAndTextElements().size(), 200);
        QCoreApplication::processEvents();
        QCOMPARE(LiveCount::value(), 1);
        QCOMPARE(page.pendingDisposalCount(), 0);
        QCOMPARE(page.elements().size(), 1);
        // The scene holds the locked text alone: even with a view attached, no text frame appears,
        // because init cleared the factory.
        QCOMPARE(page.items().size(), 1);
    }
}

// Creates the application object that widgets such as QGraphicsView need, then runs the tests. The
// moc output is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TstSlide)
#include "tst_slide.moc"
