/*
 * Tests the board's view by building a real board, driving it through its public calls, and
 * comparing page pointers, signal logs, transforms or grabbed pixels with expected values. Tests
 * of a shown picture get a fresh BoardFixture each, so view state never carries over; the page
 * tests use bare boards with pages on the stack. The painting tests are data driven: a row stores
 * a function that changes the fixture, and the test body then compares the viewport with a
 * reference painted independently. Live repaints are read from the window's backing store, where
 * each paint goes over the previous one. Global settings, such as the language id and the element
 * frame factory, are put back before a test ends.
 */
#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

#include "boardfixture.h"
#include "paintrecorder.h"
#include "board/item/iabstractframe.h"
#include "board/path/ipencilpathelement.h"
#include "testelements.h"
#include "customui/itimemsgbox.h"
#include "service/settingsvalues.h"

using namespace KT_IBOARD_ENUM;

namespace {

// A frame that logs what the board asks of it.
class LoggingFrame : public TestSceneFrame
{
public:
    // One entry for each logged call, in call order. Tests clear it before a step so that the
    // comparison shows that step alone.
    QStringList calls;
    // Only this override passes the call on to the base class; the others record it and do nothing
    // more, so a logged call there has no effect on the frame's state.
    void setFrameVisible(bool visible) override
    {
        // A bool goes through arg() as an integer, so the log reads "visible 0" or "visible 1",
        // the form the expected lists use.
        calls << QString("visible %1").arg(visible);
        TestSceneFrame::setFrameVisible(visible);
    }
    void setItemsGrouped(bool grouped) override { calls << QString("grouped %1").arg(grouped); }
    void leaveTextEditor() override { calls << "leave"; }
    void setSelected(bool selected) override { calls << QString("selected %1").arg(selected); }
    void showOnItems(const QList<QGraphicsItem*>& items, bool selected) override
    {
        calls << QString("show %1 %2").arg(items.size()).arg(selected);
    }
};

// Puts an opaque stroke on the page and returns it for later changes. The points are added after
// the element is on the page, so its bounds grow while the scene already holds it.
IPencilPathElement* addStroke(ISlide* page, const QVector<QPointF>& points,
                              const QColor& color = Qt::red, int width = 6)
{
    auto* element = new IPencilPathElement;
    element->setPenColor(color);
    element->setAlpha(255);
    element->setPenWidth(width);
    page->addElement(element);
    element->addDrawPoints(points);
    return element;
}

QPointF viewCentre()
{
    return QPointF(BoardFixture::kWidth / 2.0, BoardFixture::kHeight / 2.0);
}

// Compares each axis on its own. The default of one unit allows for view positions being whole
// pixels: a centre at 319.5 may come back as 320.
bool nearPoint(const QPointF& a, const QPointF& b, qreal tolerance = 1.0)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

} // namespace

// QtTest runs the private slots in the order declared. A slot whose name ends in _data runs first
// and supplies the rows for the slot of the same name, which then runs once for each row.
class TstBoardView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void pageLookups();
    void deletingKeepsOnePage();
    void clearBoardShowsANewPage();
    void pageDestroyedElsewhere();

    void zoomLimits_data();
    void zoomLimits();
    void zoomText_data();
    void zoomText();
    void rotation();
    void recentresOnlyOnNewPictureSize();
    void centresBetweenTheBars();
    void fullScreenFitAndRestore();

    void backgroundItem();
    void detachBackgroundImage();
    void cameraPictureColours();
    void viewportFillAndPicture_data();
    void viewportFillAndPicture();
    void picturePixelForPixel_data();
    void picturePixelForPixel();
    void fillOnlyAroundThePicture_data();
    void fillOnlyAroundThePicture();
    void boardWithoutPageShowsItsFill();
    void renderSizeAndTransparency();
    void renderShowsElementsOnly();
    void viewShowsChangesOfCachedStrokes();
    void strokeLayerFollowsChanges_data();
    void strokeLayerFollowsChanges();

    void framesAndHiding();
    void elementFrameFactory();
    void isElementItem_data();
    void isElementItem();
};

void TstBoardView::initTestCase()
{
    lumadeskInitResources();
}

void TstBoardView::pageLookups()
{
    // The board is declared before its pages, so the pages are destroyed first and the board
    // outlives all of them. It must cope with that, as pageDestroyedElsewhere() checks directly.
    IBoard board;
    ISlide a, b, c;
    board.appendSlide(&a, true);
    board.appendSlide(&c, false);
    // The spy is made after the two appends, so its first entry belongs to the insertion at index
    // 1. That insertion reports 0 and 1.
    QSignalSpy inserting(&board, &IBoard::sgBeforeSlideInsert);
    board.insertSlide(&b, 1, false);
    QCOMPARE(inserting.at(0).at(0).toInt(), 0);
    QCOMPARE(inserting.at(0).at(1).toInt(), 1);
    QCOMPARE(board.slides(), QList<ISlide*>({&a, &b, &c}));
    QCOMPARE(board.currentSlide(), &a);
    QCOMPARE(board.slideAt(2), &c);
    QCOMPARE(board.slideAt(3), nullptr);
    QCOMPARE(board.slideAt(-1), nullptr);
    QCOMPARE(board.slideById(b.id()), &b);
    QCOMPARE(board.slideById("nothing"), nullptr);
    QCOMPARE(board.indexOfSlide(&c), 2);
    // A page that was never added is answered with -1 by both lookups, not with an exception; only
    // making it current throws.
    ISlide stranger;
    QCOMPARE(board.slideIndex(&stranger), -1);
    QCOMPARE(board.indexOfSlide(&stranger), -1);

    board.nextSlide();
    QCOMPARE(board.currentSlide(), &b);
    // From b the first call reaches c, the last page. The second has nowhere to go and must leave
    // c current instead of wrapping round to a.
    board.nextSlide();
    board.nextSlide();
    QCOMPARE(board.currentSlide(), &c);
    board.previousSlide();
    QCOMPARE(board.currentSlide(), &b);
    QSignalSpy changed(&board, &IBoard::sgAfterSlideChanged);
    board.setCurrentSlide(&a);
    QCOMPARE(board.currentSlide(), &a);
    // QCOMPARE needs the same type on both sides, hence the cast to the base class. The view's
    // scene and the current page must be one object.
    QCOMPARE(board.scene(), static_cast<QGraphicsScene*>(&a));
    QCOMPARE(changed.size(), 1);

    try {
        // With three pages the valid indexes are 0 to 2, so 3 is the first one outside. QFAIL on
        // the next line is reached only when nothing was thrown.
        board.setCurrentSlide(3);
        QFAIL("no error for a page outside the list");
    } catch (const IBoardException& error) {
        QCOMPARE(error.text(), QString("slide not exist"));
    }
    QVERIFY_EXCEPTION_THROWN(board.setCurrentSlide(&stranger), QException);
    // Both refused calls must leave the current page as it was.
    QCOMPARE(board.currentSlide(), &a);
}

void TstBoardView::deletingKeepsOnePage()
{
    IBoard board;
    ISlide a, b, c;
    board.appendSlide(&a, false);
    board.appendSlide(&b, false);
    board.appendSlide(&c, true);
    QStringList log;
    // The signals can carry a null page, as the deletion with an index outside the list shows
    // below, so the name has to be taken with a null check.
    auto name = [](ISlide* s) { return s ? s->id() : QString("none"); };
    connect(&board, &IBoard::sgBeforeSlideDelete, [&](ISlide* s) { log << "before " + name(s); });
    connect(&board, &IBoard::sgAfterSlideDelete, [&](ISlide* s) { log << "after " + name(s); });

    // The current page is the last: the one before it is shown.
    board.deleteSlide(2);
    QCOMPARE(board.slides(), QList<ISlide*>({&a, &b}));
    QCOMPARE(board.currentSlide(), &b);
    // c is still readable here: taking a page off the board does not destroy it, which matters
    // because these pages live on the stack.
    QCOMPARE(log, QStringList({"before " + c.id(), "after " + c.id()}));

    // Not the last: the next one is shown.
    board.setCurrentSlide(0);
    board.deleteSlide(&a);
    QCOMPARE(board.slides(), QList<ISlide*>({&b}));
    QCOMPARE(board.currentSlide(), &b);

    // The only page: a new page takes its place.
    board.deleteSlide(0);
    QCOMPARE(board.slides().size(), 1);
    ISlide* fresh = board.currentSlide();
    // fresh must differ from b, since b is off the board but still exists. Comparing with null
    // alone would let the old page pass.
    QVERIFY(fresh && fresh != &b);
    QCOMPARE(board.scene(), static_cast<QGraphicsScene*>(fresh));
    // The replacement page is a child of the board, so Qt's parent ownership deletes it with the
    // board, unlike the caller's pages.
    QCOMPARE(fresh->parent(), &board);

    // An index outside the list changes nothing.
    log.clear();
    board.deleteSlide(7);
    QCOMPARE(board.slides().size(), 1);
    // Both signals are sent even when no page is found, with a null page. Slots connected to them
    // have to accept null.
    QCOMPARE(log, QStringList({"before none", "after none"}));
}

void TstBoardView::clearBoardShowsANewPage()
{
    IBoard board;
    ISlide a, b;
    board.appendSlide(&a, false);
    board.appendSlide(&b, true);
    QStringList log;
    connect(&board, &IBoard::sgBeforeBoardClear, [&] { log << "before clear"; });
    connect(&board, &IBoard::sgAfterBoardClear, [&] { log << "after clear"; });
    connect(&board, &IBoard::sgAfterSlideDelete, [&](ISlide*) { log << "deleted"; });
    // The deletions are reported one by one between the two clear signals, so a listener can treat
    // everything between them as part of one clearing. The new page appears without adding a
    // deletion entry.
    board.clearBoard();
    QCOMPARE(log, QStringList({"before clear", "deleted", "deleted", "after clear"}));
    QCOMPARE(board.slides().size(), 1);
    QVERIFY(board.currentSlide() != &a && board.currentSlide() != &b);
    QCOMPARE(board.currentSlide()->items().size(), 0);
}

// A page destroyed by its owner leaves the board with no pointer to it or to its items.
void TstBoardView::pageDestroyedElsewhere()
{
    IBoard board;
    auto* page = new ISlide;
    ISlide other;
    board.appendSlide(&other, false);
    board.appendSlide(page, true);
    // The item goes onto the current page, and a QGraphicsScene deletes its items when it is
    // destroyed. Deleting the page therefore also destroys this item, and the board has to drop
    // its pointer to it.
    board.setBackgroundItem(new IPixmapItem);
    delete page;
    QCOMPARE(board.slides(), QList<ISlide*>({&other}));
    // Here the board does not move to a neighbour as deleteSlide() does. It has no current page
    // until setCurrentSlide() picks one.
    QCOMPARE(board.currentSlide(), nullptr);
    QCOMPARE(board.backgroundItem(), nullptr);
    // Without a page there is nothing to render, and the result is a null image. The next call
    // must likewise get by with neither a page nor a background item.
    QCOMPARE(board.renderBoardImage(1, 1), QImage());
    board.setBackgroundImage(BoardFixture::frame(QSize(64, 36)));
    board.setCurrentSlide(0);
    QCOMPARE(board.currentSlide(), &other);
}

void TstBoardView::zoomLimits_data()
{
    QTest::addColumn<qreal>("start");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("plain step") << 1.0 << 1.1 << 1.1;
    // 9.5 times 1.1 is 10.45, above the upper limit, so the scale stops at 10. In the next row
    // 0.06 times 0.5 is 0.03, which is raised to 0.05.
    QTest::newRow("up to the top") << 9.5 << 1.1 << 10.0;
    QTest::newRow("down to the bottom") << 0.06 << 0.5 << 0.05;
    QTest::newRow("at the top") << 10.0 << 1.1 << 10.0;
    QTest::newRow("at the bottom") << 0.05 << 0.9 << 0.05;
}

void TstBoardView::zoomLimits()
{
    QFETCH(qreal, start);
    QFETCH(qreal, factor);
    QFETCH(qreal, expected);
    BoardFixture f;
    // The start scale is set on the view directly, so the only zoom step under test is the call
    // that follows.
    f.board->setTransform(QTransform::fromScale(start, start));
    f.board->zoomView(factor);
    // The result comes from floating-point products, so it is compared with a relative tolerance;
    // on failure the message prints 17 digits, enough to tell two doubles apart.
    QVERIFY2(qFuzzyCompare(f.board->currentScale(), expected),
             qPrintable(QString::number(f.board->currentScale(), 'g', 17)));
    // The picture stays in the middle of the view.
    QVERIFY(nearPoint(f.view(f.picture->boundingRect().center()), viewCentre()));
}

void TstBoardView::zoomText_data()
{
    QTest::addColumn<QSizeF>("display");
    QTest::addColumn<QSizeF>("source");
    QTest::addColumn<qreal>("start");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    // The ratios 1620 / 1920 = 0.84375 and 900 / 1080 = 0.8333 have a mean of 0.8385, and the text
    // expected is 83%, so the fraction is cut off rather than rounded up.
    QTest::newRow("main window at 1") << QSizeF(1620, 900) << QSizeF(1920, 1080) << 1.0 << 1.0 << "1033" << "83%";
    // This row tells the two ratios apart: 640 / 1280 is 0.5 and 480 / 720 is 0.667. Their mean
    // 0.5833 times the scale 2 is 1.1667, shown as 116%; either ratio alone would give 100% or
    // 133%.
    QTest::newRow("fixture zoomed in") << QSizeF(640, 480) << QSizeF(1280, 720) << 1.0 << 2.0 << "1033" << "116%";
    QTest::newRow("at the bottom") << QSizeF(1920, 1080) << QSizeF(1920, 1080) << 0.05 << 0.5 << "1033" << "5%";
    // With an empty source size there is no ratio to apply, and the view's own scale of 1.5 is
    // shown. Dividing by the size would be a division by zero.
    QTest::newRow("no source size") << QSizeF(1920, 1080) << QSizeF(0, 0) << 1.0 << 1.5 << "1033" << "150%";
    // Each language's own percent form (Unicode's locale data), the digits grouped as it groups them.
    const QString nbsp = QString(QChar(0x00a0));
    const struct
    {
        const char* name;
        const char* id;
        QString at83;
        QString at1000;
    } languages[] = {
        {"Simplified Chinese", "2052", "83%", "1,000%"},
        {"Traditional Chinese", "1028", "83%", "1,000%"},
        {"Spanish", "1034", "83" + nbsp + "%", "1.000" + nbsp + "%"},
        {"German", "1031", "83" + nbsp + "%", "1.000" + nbsp + "%"},
        {"Korean", "1042", "83%", "1,000%"},
        {"French", "1036", "83" + nbsp + "%", QString::fromUtf8("1\u202f000") + nbsp + "%"},
        {"Italian", "1040", "83%", "1.000%"},
        {"Dutch", "1043", "83%", "1.000%"},
        {"Turkish", "1055", "%83", "%1.000"},
    };
    // Each language gets two rows. The second starts at 5 and doubles to the upper limit 10, which
    // with equal sizes reads as 1000 percent and so brings in the thousands separator.
    for (const auto& l : languages) {
        QTest::addRow("%s", l.name) << QSizeF(1620, 900) << QSizeF(1920, 1080) << 1.0 << 1.0 << l.id << l.at83;
        QTest::addRow("%s, at the top", l.name)
            << QSizeF(1920, 1080) << QSizeF(1920, 1080) << 5.0 << 2.0 << l.id << l.at1000;
    }
}

void TstBoardView::zoomText()
{
    QFETCH(QSizeF, display);
    QFETCH(QSizeF, source);
    QFETCH(qreal, start);
    QFETCH(qreal, factor);
    QFETCH(QString, language);
    QFETCH(QString, text);
    const QString before = g_languageId;
    g_languageId = language;
    // The language id is global. The guard puts it back when the function is left, including when
    // a failed QCOMPARE returns early, so later tests do not run in this row's language.
    const auto restore = qScopeGuard([&] { g_languageId = before; });
    BoardFixture f;
    f.board->setDisplaySize(display);
    f.board->setSourceSize(source);
    f.board->setTransform(QTransform::fromScale(start, start));
    f.board->zoomView(factor);
    // Comparing the whole list also shows that zoomView() reports once and that neither the size
    // setters nor setTransform() report anything.
    QCOMPARE(f.board->toasts, QStringList({text}));
    auto* toast = f.board->findChild<ITimeMsgBox*>("boardZoomToast");
    QVERIFY(toast && toast->isVisible());
    QCOMPARE(toast->text(), text);
    // The message has to vanish by itself. The macro keeps the event loop running while it waits,
    // which lets the message's timer fire.
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 3000);
}

void TstBoardView::rotation()
{
    BoardFixture f;
    for (int i = 0; i < 4; ++i)
        f.board->rotateView(90);
    // Four quarter turns make a full circle, which is reported as 0, not 360. The matrix is
    // compared loosely because repeated rotations can leave rounding residue.
    QCOMPARE(f.board->rotationAngle(), 0);
    QVERIFY(f.board->transform().isIdentity() || qFuzzyCompare(f.board->transform().m11(), 1.0));
    f.board->rotateView(-90);
    QCOMPARE(f.board->rotationAngle(), -90);
    f.board->resetView();
    QCOMPARE(f.board->rotationAngle(), 0);
    // This is the fixture's text at scale 1: the mean of 640 / 1280 and 480 / 720 is 0.5833, hence
    // 58%.
    QCOMPARE(f.board->toasts.last(), QString("58%"));
    f.board->rotateView(450);
    // A single turn past the full circle is reported as 0 too, not as the remainder 90.
    // resetView() follows so that the next checks start from a known transform.
    QCOMPARE(f.board->rotationAngle(), 0);

    f.board->resetView();
    f.board->zoomView(2);
    f.board->rotateView(90);
    // After a quarter turn the first diagonal entry of the matrix is about 0, yet the scale must
    // still read 2. It therefore cannot come from that entry alone.
    QCOMPARE(f.board->currentScale(), 2.0);
    QVERIFY(nearPoint(f.view(f.picture->boundingRect().center()), viewCentre()));
    // The picture's top-left corner is now its top-right one.
    const QPoint topLeft = f.view({0, 0});
    const QPoint bottomLeft = f.view({0, 360});
    // The left edge of the picture, from (0, 0) down to (0, 360), now runs from right to left at
    // one height. Positive angles therefore turn clockwise on the screen.
    QVERIFY(bottomLeft.x() < topLeft.x());
    QCOMPARE(bottomLeft.y(), topLeft.y());

    f.board->resetView();
    f.board->zoomView(2);
    f.board->rotateView(45);
    // At 45 degrees the scale read back is 2 * sin(45) = 1.414, the size of a single matrix entry,
    // although the zoom was 2. Code that reads currentScale() at odd angles has to expect this.
    QVERIFY(qFuzzyCompare(f.board->currentScale(), 2 * std::sin(M_PI / 4)));
    f.board->zoomToOriginal();
    QVERIFY(qFuzzyCompare(f.board->currentScale(), 1.0));
}

void TstBoardView::recentresOnlyOnNewPictureSize()
{
    BoardFixture f;
    f.board->panView(30, 20);
    // A frame of the same size must keep the user's pan, otherwise each camera frame would pull
    // the view back to the centre.
    const QPoint panned = f.view({0, 0});
    f.board->setBackgroundImage(BoardFixture::frame(BoardFixture::cameraSize(), Qt::white));
    QCOMPARE(f.view({0, 0}), panned);
    QCOMPARE(f.picture->image().pixelColor(0, 0), QColor(Qt::white));

    // A 4:3 picture fits the area's height; the view follows it.
    f.board->setBackgroundImage(BoardFixture::frame(QSize(800, 600)));
    QCOMPARE(f.board->backgroundImageSize(), QSizeF(800, 600));
    // The area is 640 x 360. 360 / 600 = 0.6 is smaller than 640 / 800 = 0.8, so the picture
    // becomes 800 * 0.6 = 480 wide and 360 high, with its centre at (240, 180).
    QCOMPARE(f.board->backgroundRect(), QRectF(0, 0, 480, 360));
    QVERIFY(nearPoint(f.view({240, 180}), viewCentre()));
}

void TstBoardView::centresBetweenTheBars()
{
    BoardFixture f;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int taskBar = screen->geometry().height() - screen->availableGeometry().height();
    f.board->setViewMargins(10, 200, 60, 40, 100);
    f.board->centerOnBackground();
    // The centre moves 70 to the right and up by half of the task bar's height plus 60. With no
    // task bar the offset is (70, -30). The division is between integers, and the tolerance of
    // nearPoint() covers the lost half.
    const QPointF expected = viewCentre() + QPointF(70, -((taskBar + 60) / 2));
    QVERIFY2(nearPoint(f.view(f.picture->boundingRect().center()), expected),
             qPrintable(QString("%1,%2").arg(f.view({320, 180}).x()).arg(f.view({320, 180}).y())));
}

void TstBoardView::fullScreenFitAndRestore()
{
    BoardFixture f;
    QSignalSpy fit(f.board, &IBoard::sgIsFullScreen);
    f.board->zoomView(1.5);
    f.board->rotateView(90);
    f.board->panView(12, -7);
    // Two opposite corners are kept: together they fix position, scale and angle, where one corner
    // could match by chance after a wrong zoom.
    const QPoint corner = f.view({0, 0});
    const QPoint farCorner = f.view({640, 360});

    f.board->toggleFullScreen();
    QVERIFY(f.board->isFullScreenFit());
    QCOMPARE(fit.size(), 1);
    QCOMPARE(fit.at(0).at(0).toBool(), true);
    // The offscreen screen is 800 x 600: a 16:9 picture fitted into 640 x 480 (640 x 360) grows
    // to 800 x 450 on it.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize full = QSize(640, 360).scaled(screen, Qt::KeepAspectRatio);
    // On an 800 x 600 screen this is 800 / 640 = 1.25. It replaces the user's zoom of 1.5, while
    // the turn of 90 degrees stays and the pan gives way to centring.
    QVERIFY(qFuzzyCompare(f.board->currentScale(), full.width() / 640.0));
    QCOMPARE(f.board->rotationAngle(), 90);
    QVERIFY(nearPoint(f.view(f.picture->boundingRect().center()), viewCentre()));

    f.board->toggleFullScreen();
    QVERIFY(!f.board->isFullScreenFit());
    QCOMPARE(fit.at(1).at(0).toBool(), false);
    // Leaving the fit brings back the zoom, angle and pan from before it, so the board has to
    // remember all three when it enters.
    QVERIFY(qFuzzyCompare(f.board->currentScale(), 1.5));
    QCOMPARE(f.board->rotationAngle(), 90);
    QVERIFY(nearPoint(f.view({0, 0}), corner));
    QVERIFY(nearPoint(f.view({640, 360}), farCorner));

    // A board without a parent widget does not toggle.
    IBoard loose;
    // The refused toggle must also stay silent, since listeners would otherwise switch to full
    // screen while the board has not.
    QSignalSpy looseFit(&loose, &IBoard::sgIsFullScreen);
    loose.toggleFullScreen();
    QVERIFY(!loose.isFullScreenFit());
    QCOMPARE(looseFit.size(), 0);
}

void TstBoardView::backgroundItem()
{
    BoardFixture f;
    QCOMPARE(f.picture->zValue(), -9999999.0);
    QCOMPARE(f.picture->scene(), static_cast<QGraphicsScene*>(f.page));
    QCOMPARE(f.board->backgroundRect(), QRectF(0, 0, 640, 360));

    const QRectF onScreen = f.board->backgroundScreenRect();
    QCOMPARE(onScreen.topLeft(), QPointF(f.board->mapToGlobal(f.view({0, 0}))));
    QCOMPARE(onScreen.size(), QSizeF(641, 361)); // whole pixels, edges included

    // A stroke is hit within its path's box; elsewhere the picture is the item under the point.
    IPencilPathElement* stroke = addStroke(f.page, {{100, 100}, {200, 200}});
    // The diagonal passes through (150, 150), so the tested point lies 30 units above the line but
    // inside the box from (100, 100) to (200, 200).
    QCOMPARE(f.board->itemAtViewPos(f.view({150, 120})), static_cast<QGraphicsItem*>(stroke));
    QCOMPARE(f.board->itemAtViewPos(f.view({150, 300})), static_cast<QGraphicsItem*>(f.picture));

    // A new item replaces the old one on the page and goes back to its caller.
    auto* next = new IPixmapItem(QSizeF(320, 180));
    next->setPos(10, 20);
    next->setImage(BoardFixture::frame(QSize(64, 36)));
    f.board->setBackgroundItem(next);
    QCOMPARE(f.picture->scene(), nullptr);
    QCOMPARE(next->scene(), static_cast<QGraphicsScene*>(f.page));
    // The rectangle is in scene coordinates and includes the item's own position, here (10, 20).
    QCOMPARE(f.board->backgroundRect(), QRectF(10, 20, 320, 180));
    // The replaced item belongs to no scene any more, so nothing else would delete it. The
    // fixture's pointer then has to name the item in use.
    delete f.picture;
    f.picture = next;
}

void TstBoardView::detachBackgroundImage()
{
    BoardFixture f;
    const QImage camera = BoardFixture::frame(QSize(320, 180), Qt::green);
    f.board->setBackgroundImage(camera);
    // Equal data pointers show that the picture shares the caller's pixel buffer instead of
    // copying it. constBits() is used because bits() would itself detach the image.
    QCOMPARE(f.picture->image().constBits(), camera.constBits());
    f.board->detachBackgroundImage();
    // After detaching, the pixels are equal but the buffer is another one, so the picture no
    // longer depends on memory that the caller may reuse.
    QVERIFY(f.picture->image().constBits() != camera.constBits());
    QCOMPARE(f.picture->image(), camera);
}

// The cameras deliver 24-bit RGB pictures; the board shows them in their own colours.
void TstBoardView::cameraPictureColours()
{
    BoardFixture f;
    QImage camera(BoardFixture::cameraSize(), QImage::Format_RGB888);
    camera.fill(QColor(200, 30, 40));
    QPainter painter(&camera);
    // The rectangle starts at half the width but has the full size; the part past the right edge
    // is clipped. The picture is 640 units wide on the page, so x = 160 falls in the first colour
    // and x = 480 in the second.
    painter.fillRect(QRect(QPoint(camera.width() / 2, 0), camera.size()), QColor(20, 60, 210));
    painter.end();
    f.board->setBackgroundImage(camera);
    const QImage shown = f.board->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(f.view(QPointF(160, 180))), QColor(200, 30, 40));
    QCOMPARE(shown.pixelColor(f.view(QPointF(480, 180))), QColor(20, 60, 210));

    camera.fill(QColor(10, 180, 90));  // the next frame, of the same size
    f.board->setBackgroundImage(camera);
    QCOMPARE(f.board->viewport()->grab().toImage().pixelColor(f.view(QPointF(480, 180))), QColor(10, 180, 90));
}

void TstBoardView::renderSizeAndTransparency()
{
    BoardFixture f;
    // 1920 x 1080 fits into 960 x 600 with the factor 0.5, the smaller of 0.5 and 0.556, which
    // gives 960 x 540. The rendered image follows this size, not the target size.
    f.picture->setTargetSize(QSizeF(960, 600));
    f.board->setBackgroundImage(BoardFixture::frame(QSize(1920, 1080)));
    QCOMPARE(f.board->backgroundRect().size(), QSizeF(960, 540));
    const QImage empty = f.board->renderBoardImage(1, 1);
    QCOMPARE(empty.size(), QSize(960, 540));
    QCOMPARE(empty.format(), QImage::Format_ARGB32);
    // Every seventh pixel in both directions is enough here: the picture fills its whole
    // rectangle, so if it were painted the sample would hit it.
    for (int y = 0; y < empty.height(); y += 7) {
        for (int x = 0; x < empty.width(); x += 7)
            QCOMPARE(qAlpha(empty.pixel(x, y)), 0);
    }
    // The picture is shown again afterwards.
    QVERIFY(f.picture->isVisible());

    // The arguments scale the output: twice 960 x 540 is 1920 x 1080, the pixel size of the camera
    // picture.
    const QImage camera = f.board->renderBoardImage(2, 2);
    QCOMPARE(camera.size(), QSize(1920, 1080));
}

// The saved annotation layer holds the elements only: no frame, no handles, no selection marks,
// no other scene items, nothing of the picture.
void TstBoardView::renderShowsElementsOnly()
{
    BoardFixture f;
    IPencilPathElement* stroke = addStroke(f.page, {{100, 100}, {300, 100}}, Qt::red, 8);
    stroke->setSelected(true);
    auto* text = new TestText;
    text->setPlainText("Note");
    // Stroke and text are both red, and the frame and the handle are blue. Any visible pixel that
    // is not pure red must then come from something that does not belong in the layer.
    text->setDefaultTextColor(Qt::red);
    text->setPos(400, 200);
    f.page->addElement(text);
    text->setSelected(true);

    auto* frame = new LoggingFrame;
    f.page->setTextFrame(frame);
    frame->setRect(390, 190, 120, 60);
    frame->setPen(QPen(Qt::blue, 3));
    frame->setZValue(2147483647);
    frame->setVisible(true);
    auto* handle = new QGraphicsRectItem(95, 95, 10, 10);
    handle->setBrush(Qt::blue);
    // The highest possible z value puts the handle over the start of the stroke, so it would be
    // plainly visible if it were rendered.
    handle->setZValue(2147483647);
    f.page->addItem(handle);

    const QImage layer = f.board->renderBoardImage(1, 1);
    QCOMPARE(layer.pixelColor(200, 100), QColor(Qt::red));
    int red = 0;
    int other = 0;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const QColor c = layer.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            // Smoothed edges have a lower alpha but stay red once the alpha is divided out. Red
            // itself may be off by rounding, so only green and blue are held to exactly 0.
            if (c.red() > 0 && c.green() == 0 && c.blue() == 0)
                ++red;
            else
                ++other;
        }
    }
    // The stroke covers about 200 * 8 = 1600 pixels. The lower bound leaves room for its edges and
    // proves that the zero below is not the result of an empty layer.
    QVERIFY(red > 1500);
    QCOMPARE(other, 0);
    // Nothing around the selected text (its selection rectangle).
    const QRectF box = text->mapRectToScene(text->boundingRect());
    // The lowest pixel row of the text's box lies in the document's margin, below the letters. A
    // selected text item would normally draw its dashed outline there.
    for (int x = int(box.left()); x < int(box.right()); ++x)
        QCOMPARE(layer.pixelColor(x, int(box.bottom()) - 1).alpha(), 0);
    // Text pixels are there.
    bool textDrawn = false;
    for (int y = int(box.top()); y < int(box.bottom()) && !textDrawn; ++y) {
        for (int x = int(box.left()); x < int(box.right()) && !textDrawn; ++x)
            textDrawn = layer.pixelColor(x, y).alpha() > 0;
    }
    QVERIFY(textDrawn);
}

// Strokes keep their painting between frames; a change to a stroke still reaches the screen.
void TstBoardView::viewShowsChangesOfCachedStrokes()
{
    BoardFixture f;
    IPencilPathElement* stroke = addStroke(f.page, {{260, 150}, {400, 150}}, Qt::red, 8);
    // Both points lie on the stroke, which runs from x = 260 to 400 at y = 150. The region erased
    // later covers x = 300 to 359, so it takes in 330 and leaves 280.
    const QPointF erased(330, 150);
    const QPointF kept(280, 150);
    QCOMPARE(f.board->viewport()->grab().toImage().pixelColor(f.view(erased)), QColor(Qt::red));
    // A new camera frame repaints the picture under the kept stroke.
    f.board->setBackgroundImage(BoardFixture::frame(BoardFixture::cameraSize(), Qt::white));
    QImage shown = f.board->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(f.view(erased)), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(f.view({330, 200})), QColor(Qt::white));

    stroke->setPenColor(Qt::blue);
    QCOMPARE(f.board->viewport()->grab().toImage().pixelColor(f.view(erased)), QColor(Qt::blue));
    stroke->addEraseRegion(QRegion(300, 0, 60, 300));
    shown = f.board->viewport()->grab().toImage();
    // White comes from the camera frame set above. The erased part has to show the picture as it
    // is now, not the one the stroke was first painted over.
    QCOMPARE(shown.pixelColor(f.view(erased)), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(f.view(kept)), QColor(Qt::blue));
    // Zooming changes the pixel size of the stroke, so painting kept at scale 1 cannot be reused.
    // view() maps the points again: around the centre (320, 180), x = 330 moves to 340 and x = 280
    // to 240.
    f.board->zoomView(2);
    shown = f.board->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(f.view(erased)), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(f.view(kept)), QColor(Qt::blue));
}

// A change to the page or the view between two paints: the strokes' layer must show it as a
// layer built afresh would, and as the strokes painted one by one do.
using BoardChange = std::function<void(BoardFixture& f, const QList<IPencilPathElement*>& strokes)>;
// Makes the function type usable as a test data column. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace, before the first use.
Q_DECLARE_METATYPE(BoardChange)

namespace {

// Largest difference of a colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both images are brought to one 32-bit format, so a scan line can be read as an array of QRgb
    // whatever the format of the grab was.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    // 256 is more than two channels can ever differ, so a wrong size fails each tolerance the
    // callers use.
    if (x.size() != y.size())
        return 256;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            largest = qMax(largest, qAbs(qRed(p[col]) - qRed(q[col])));
            largest = qMax(largest, qAbs(qGreen(p[col]) - qGreen(q[col])));
            largest = qMax(largest, qAbs(qBlue(p[col]) - qBlue(q[col])));
            largest = qMax(largest, qAbs(qAlpha(p[col]) - qAlpha(q[col])));
        }
    }
    return largest;
}

} // namespace

void TstBoardView::strokeLayerFollowsChanges_data()
{
    // The functions run later, each on the fixture that strokeLayerFollowsChanges() builds for its
    // row. They get the three strokes in drawing order and must work on these arguments only.
    QTest::addColumn<BoardChange>("change");
    using Strokes = const QList<IPencilPathElement*>&;
    QTest::newRow("new stroke") << BoardChange([](BoardFixture& f, Strokes) {
        addStroke(f.page, {{100, 300}, {500, 60}}, Qt::yellow, 12);
    });
    QTest::newRow("colour") << BoardChange([](BoardFixture&, Strokes s) { s[1]->setPenColor(Qt::cyan); });
    QTest::newRow("width") << BoardChange([](BoardFixture&, Strokes s) { s[0]->setPenWidth(20); });
    // Drawn wide across the page's middle, taken into the scene's index, then narrowed: its bounds
    // leave cells of the index.
    QTest::newRow("narrower") << BoardChange([](BoardFixture& f, Strokes) {
        IPencilPathElement* wide = addStroke(f.page, {{330, 240}, {380, 280}}, Qt::darkYellow, 80);
        // Asking the scene for its items makes it take the new stroke into its index; without the
        // query, the later change might reach a stroke not yet indexed. A failed QVERIFY here
        // leaves only the lambda, and the test goes on, marked as failed.
        QVERIFY(f.page->items(f.page->sceneRect()).contains(wide));
        wide->setPenWidth(2);
    });
    QTest::newRow("alpha") << BoardChange([](BoardFixture&, Strokes s) { s[2]->setAlpha(90); });
    QTest::newRow("erased part") << BoardChange([](BoardFixture&, Strokes s) {
        s[0]->addEraseRegion(QRegion(280, 0, 60, 400));
    });
    QTest::newRow("points") << BoardChange([](BoardFixture&, Strokes s) {
        s[1]->addDrawPoints({{60, 60}, {200, 320}, {420, 90}});
    });
    QTest::newRow("removed") << BoardChange([](BoardFixture& f, Strokes s) { f.page->removeElement(s[1]); });
    QTest::newRow("deleted") << BoardChange([](BoardFixture&, Strokes s) { delete s[2]; });
    // The new stroke may take the place in memory the old one had.
    QTest::newRow("deleted, another drawn") << BoardChange([](BoardFixture& f, Strokes s) {
        // Deleting the element directly, without the page, tests that the layer does not recognise
        // strokes by address alone: the new one could otherwise pass for the old one.
        delete s[1];
        addStroke(f.page, {{90, 280}, {470, 40}}, Qt::darkMagenta, 6);
    });
    QTest::newRow("hidden") << BoardChange([](BoardFixture&, Strokes s) { s[0]->setVisible(false); });
    QTest::newRow("moved") << BoardChange([](BoardFixture&, Strokes s) { s[1]->setPos(17, -9); });
    QTest::newRow("opacity") << BoardChange([](BoardFixture&, Strokes s) { s[0]->setOpacity(0.35); });
    QTest::newRow("raised") << BoardChange([](BoardFixture&, Strokes s) { s[0]->setZValue(s[2]->zValue() + 1); });
    // The flag has to be set first, since QGraphicsItem ignores setSelected() on an item that is
    // not selectable.
    QTest::newRow("selected") << BoardChange([](BoardFixture&, Strokes s) {
        s[1]->setFlag(QGraphicsItem::ItemIsSelectable);
        s[1]->setSelected(true);
    });
    // The text comes after the three strokes and before a fourth that crosses it. Painting all
    // strokes in one go would put either the fourth below the text or the first three above it.
    QTest::newRow("text between") << BoardChange([](BoardFixture& f, Strokes) {
        auto* text = new TestText;
        text->setPlainText("Between");
        text->setDefaultTextColor(Qt::black);
        text->setPos(250, 130);
        f.page->addElement(text);
        addStroke(f.page, {{240, 140}, {360, 160}}, Qt::magenta, 14);
    });
    QTest::newRow("element between strokes") << BoardChange([](BoardFixture& f, Strokes s) {
        auto* text = new TestText;
        text->setPlainText("Between");
        text->setDefaultTextColor(Qt::black);
        text->setPos(300, 160);
        f.page->addElement(text);
        // Siblings with equal z values are stacked in the order they were added, so the text lies
        // just above s[1]. The step of 0.001 puts s[2] just above the text, which leaves an
        // element between two strokes of the layer.
        text->setZValue(s[1]->zValue());
        s[2]->setZValue(s[1]->zValue() + 0.001);
        s[2]->setPenColor(Qt::darkCyan);
    });
    QTest::newRow("zoom") << BoardChange([](BoardFixture& f, Strokes) { f.board->zoomView(1.7); });
    QTest::newRow("turn") << BoardChange([](BoardFixture& f, Strokes) { f.board->rotateView(90); });
    QTest::newRow("pan") << BoardChange([](BoardFixture& f, Strokes) { f.board->panView(23.5, -11); });
    // The viewport itself gets another size here, so a layer as large as the old viewport no
    // longer fits.
    QTest::newRow("resize") << BoardChange([](BoardFixture& f, Strokes) { f.board->setFixedSize(520, 410); });
    QTest::newRow("new picture") << BoardChange([](BoardFixture& f, Strokes) {
        f.board->setBackgroundImage(BoardFixture::frame(BoardFixture::cameraSize(), Qt::white));
    });
    // The picture goes along to the page shown (a background item set again is kept where it is).
    QTest::newRow("other page") << BoardChange([](BoardFixture& f, Strokes) {
        auto* page = new ISlide(&f.window);
        f.board->appendSlide(page, true);
        f.board->setBackgroundItem(nullptr);
        f.board->setBackgroundItem(f.picture);
        QCOMPARE(f.picture->scene(), static_cast<QGraphicsScene*>(page));
        addStroke(page, {{80, 80}, {560, 280}}, Qt::darkGreen, 10);
    });
}

void TstBoardView::strokeLayerFollowsChanges()
{
    QFETCH(BoardChange, change);
    BoardFixture f;
    QList<IPencilPathElement*> strokes;
    strokes << addStroke(f.page, {{100, 100}, {520, 220}}, Qt::red, 10);
    strokes << addStroke(f.page, {{120, 240}, {330, 80}, {500, 300}}, Qt::blue, 16);
    strokes << addStroke(f.page, {{90, 180}, {560, 170}}, QColor(0, 160, 60), 8);
    // The green stroke crosses the red one near x = 360. Being translucent, it makes the order and
    // the rounding of the blending visible in the pixels.
    strokes[2]->setAlpha(160);
    QWidget* viewport = f.board->viewport();
    // This grab also makes the board paint its strokes once, so that there is a kept layer for the
    // change to affect.
    const QImage before = viewport->grab().toImage();

    change(f, strokes);
    // A camera frame's paint covers only the picture; a grab covers the whole viewport.
    f.board->setBackgroundImage(f.picture->image());
    viewport->repaint(f.board->mapFromScene(f.board->backgroundRect()).boundingRect());
    const QImage kept = viewport->grab().toImage();

    // The kept picture is grabbed before this switch, because it has to come from the layer that
    // lived through the change. Switching off and on again gives the layer built afresh.
    f.board->setStrokeLayerEnabled(false);
    const QImage oneByOne = viewport->grab().toImage();
    f.board->setStrokeLayerEnabled(true);
    const QImage afresh = viewport->grab().toImage();

    QCOMPARE(kept.size(), afresh.size());
    // Both come from the same way of painting, so they must match exactly; only the comparison
    // with single strokes gets a tolerance.
    QVERIFY(kept == afresh);
    // Strokes that overlap are blended with each other first: a rounding step at most.
    QVERIFY2(largestDifference(kept, oneByOne) <= 2, qPrintable(QString::number(largestDifference(kept, oneByOne))));
    // This guards against rows that change nothing visible and would pass with a stale layer too.
    // Selecting a stroke need not alter any pixel, so that row is exempt.
    if (QTest::currentDataTag() != QByteArray("selected"))
        QVERIFY(kept != before);

    // Every element taken off the page and deleted leaves nothing behind: no cell of the scene's
    // index still points at one (a query or a paint would read a deleted item), and the strokes
    // are gone from the screen.
    QList<IElement*> live;
    // The elements are collected from the scene, not from the page's list, because a deleted item
    // leaves its scene by itself while the list may still hold its address.
    for (QGraphicsItem* item : f.page->items()) {
        if (IElement* element = IElement::fromItem(item))
            live << element;
    }
    // A row that deleted an element itself, not through the page, has left the page's list
    // pointing at it: the page cannot take anything out any more.
    if (live.size() != f.page->elements().size())
        return;
    QList<IElementGuard> taken;
    // The guards have to exist before the removal: they turn null when their element is deleted,
    // whereas a plain pointer could not be tested afterwards.
    for (IElement* element : qAsConst(live))
        taken << IElementGuard(element);
    QVERIFY(!taken.isEmpty());
    f.page->removeElements(live);
    QVERIFY(f.page->elements().isEmpty());
    const auto allDeleted = [&] {
        return std::all_of(taken.cbegin(), taken.cend(), [](const IElementGuard& g) { return g.isNull(); });
    };
    // The elements need not be deleted at once. The wait runs the event loop, so deferred
    // deletions can happen, for at most ten seconds.
    QVERIFY(QTest::qWaitFor(allDeleted, 10000));
    // The area reaches 1000 units past the page on each side, to include index cells that strokes
    // touched outside its edges.
    const QRectF everywhere = f.page->sceneRect().adjusted(-1000, -1000, 1000, 1000);
    for (QGraphicsItem* item : f.page->items(everywhere))
        QVERIFY(!IElement::fromItem(item));
    f.board->setBackgroundImage(f.picture->image());
    viewport->repaint(f.board->mapFromScene(f.board->backgroundRect()).boundingRect());
    const QImage cleared = viewport->grab().toImage();
    f.board->setStrokeLayerEnabled(false);
    const QImage clearedOneByOne = viewport->grab().toImage();
    QVERIFY2(largestDifference(cleared, clearedOneByOne) <= 2,
             qPrintable(QString::number(largestDifference(cleared, clearedOneByOne))));
}

// However the view shows the picture, every viewport pixel is painted: the board's fill around
// the picture and under its transparent parts, the picture over it; on a repaint of a live frame
// and in a grab alike.
using ViewChange = std::function<void(BoardFixture& f)>;
// Declared as a metatype so that rows can carry the function as their data.
Q_DECLARE_METATYPE(ViewChange)

namespace {

// Stripes and a gradient: a shifted, blurred or swapped picture shows.
QImage patternFrame(const QSize& size, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = format == QImage::Format_ARGB32 && x < size.width() / 3 ? 0 : 255;
            // Red rises from left to right, green changes every 3 columns and blue every 2 rows.
            // At a width of 640, column 320 has red 320 * 255 / 640 = 127 and green 30, as 320 / 3
            // = 106 is even. Only ARGB32 gets a transparent left third.
            image.setPixel(x, y, qRgba(x * 255 / size.width(), (x / 3) % 2 ? 220 : 30, (y / 2) % 2 ? 200 : 60, alpha));
        }
    }
    return image.convertToFormat(format);
}

// The viewport as the fill painted everywhere and the picture painted over it show it.
QImage fillThenPicture(const BoardFixture& f)
{
    QWidget* viewport = f.board->viewport();
    QImage image(viewport->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    // The fill goes everywhere first, so it also shows through transparent or half opaque parts of
    // the picture, which is the result the board has to match.
    painter.fillRect(image.rect(), viewport->palette().brush(viewport->backgroundRole()));
    const QImage picture = f.picture->image();
    if (f.picture->isVisible()) {
        // The smoothing settings are the board's own, since the result is compared with a
        // tolerance of 0 and other hints would give a scaled picture other pixels.
        painter.setRenderHints(f.board->renderHints());
        // The item's transform comes first and the view's second: QTransform applies the left
        // factor before the right one.
        painter.setTransform(f.picture->sceneTransform() * f.board->viewportTransform());
        painter.setOpacity(f.picture->effectiveOpacity());
        painter.drawImage(f.picture->boundingRect(),
                          picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                           : QImage::Format_RGB32));
    }
    return image;
}

// The viewport painted over a colour the board never paints: what it leaves out stays magenta.
QImage renderedOverMagenta(const BoardFixture& f)
{
    QImage image(f.board->viewport()->size(), QImage::Format_RGB32);
    // The image has no alpha channel, so a pixel left unpainted keeps full magenta and shows as a
    // large difference from the wanted picture.
    image.fill(Qt::magenta);
    f.board->viewport()->render(&image);
    return image;
}

// The viewport as the window's buffer holds it after live frames: a magenta frame, then the
// picture again, each painted over the last; empty when the buffer is not an image.
QImage liveFramesInBuffer(BoardFixture& f)
{
    QWidget* viewport = f.board->viewport();
    const QImage picture = f.picture->image();
    // The magenta frame has the size of the real picture. Another size would make the board centre
    // its view again and undo the pan that the row has set up.
    f.board->setBackgroundImage(BoardFixture::frame(picture.size(), Qt::magenta));
    // repaint() paints at once, where update() could merge both frames into one paint and the
    // magenta would never reach the buffer.
    viewport->repaint();
    f.board->setBackgroundImage(picture);
    viewport->repaint();
    QPaintDevice* buffer = f.window.backingStore()->paintDevice();
    // The cast below is valid only for an image device, so the device type is checked first. The
    // callers treat the null image as a failure.
    if (!buffer || buffer->devType() != QInternal::Image)
        return QImage();
    // copy() makes a deep copy, so later paints do not alter the result. The buffer belongs to the
    // whole window, hence the viewport's offset in it.
    return static_cast<QImage*>(buffer)->copy(QRect(viewport->mapTo(&f.window, QPoint()), viewport->size()));
}

} // namespace

void TstBoardView::viewportFillAndPicture_data()
{
    QTest::addColumn<ViewChange>("change");
    QTest::addColumn<bool>("pixelForPixel");
    // The flag states whether the row is a plain shift by whole pixels of a picture shown at its
    // own size. The test checks it against the real transform, so a row cannot quietly stop
    // covering its case.
    QTest::newRow("fitted, scaled down") << ViewChange([](BoardFixture&) {}) << false;
    QTest::newRow("pixel for pixel") << ViewChange([](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::pictureArea()));
        f.board->setTransform(QTransform());
    }) << true;
    QTest::newRow("pixel for pixel, moved") << ViewChange([](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::pictureArea()));
        f.board->setTransform(QTransform());
        // The pan comes last: setting a picture of a new size centres the view again and would
        // discard it.
        f.board->panView(-37, 11);
    }) << true;
    // A shift of half a pixel makes each device pixel straddle picture pixels, so it must not be
    // treated as a plain copy.
    QTest::newRow("half a pixel off") << ViewChange([](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::pictureArea()));
        f.board->setTransform(QTransform());
        f.board->panView(0.5, -0.5);
    }) << false;
    QTest::newRow("zoomed in past the edges") << ViewChange([](BoardFixture& f) { f.board->zoomView(3.3); }) << false;
    QTest::newRow("zoomed out") << ViewChange([](BoardFixture& f) { f.board->zoomView(0.37); }) << false;
    QTest::newRow("quarter turn") << ViewChange([](BoardFixture& f) { f.board->rotateView(90); }) << false;
    // The pixels may still land one on one, but the transform is no longer a mere translation, so
    // the flag is false.
    QTest::newRow("half turn, pixel for pixel") << ViewChange([](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::pictureArea()));
        f.board->setTransform(QTransform());
        f.board->rotateView(180);
    }) << false;
    QTest::newRow("turned 30 degrees") << ViewChange([](BoardFixture& f) { f.board->rotateView(30); }) << false;
    // Nothing of the picture is left in the viewport, so the fill alone has to cover every pixel.
    QTest::newRow("moved off the viewport") << ViewChange([](BoardFixture& f) { f.board->panView(2000, 0); }) << false;
    QTest::newRow("transparent parts") << ViewChange([](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::cameraSize(), QImage::Format_ARGB32));
    }) << false;
    QTest::newRow("half opaque item") << ViewChange([](BoardFixture& f) { f.picture->setOpacity(0.5); }) << false;
    QTest::newRow("hidden picture") << ViewChange([](BoardFixture& f) { f.picture->hide(); }) << false;
}

void TstBoardView::viewportFillAndPicture()
{
    QFETCH(ViewChange, change);
    QFETCH(bool, pixelForPixel);
    BoardFixture f;
    f.board->setBackgroundImage(patternFrame(BoardFixture::cameraSize()));
    change(f);
    const QTransform t = f.board->viewportTransform();
    // The transform types are ordered, so this comparison admits only identity and translation.
    // Whole offsets and an item as large as its image complete the condition.
    QCOMPARE(t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy())
                 && f.picture->boundingRect().size() == QSizeF(f.picture->image().size()),
             pixelForPixel);
    const QImage wanted = fillThenPicture(f);
    QCOMPARE(largestDifference(renderedOverMagenta(f), wanted), 0);

    // Live frames: each repaint goes over the last one in the window's buffer.
    const QImage shown = liveFramesInBuffer(f);
    QVERIFY(!shown.isNull());
    // If a live repaint skipped a strip, the magenta of the frame before would remain there.
    QCOMPARE(largestDifference(shown, wanted), 0);
}

// A picture whose pixels land one to one on device pixels is shown as it is: each pixel exactly at
// its place, the fill around it; after pans and zooms, at odd sizes and at a pixel ratio of two.
struct PixelForPixel
{
    ViewChange change;
    // 1 is a plain grab. At 2, each unit of the view covers two device pixels in both directions.
    qreal ratio = 1;  // of the grab
};
Q_DECLARE_METATYPE(PixelForPixel)

namespace {

// The fill everywhere, the picture's pixels copied with its top-left pixel at origin (device
// pixels).
QImage fillThenCopy(const BoardFixture& f, const QSize& pixels, const QPoint& origin)
{
    QWidget* viewport = f.board->viewport();
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(viewport->palette().color(viewport->backgroundRole()));
    QPainter painter(&image);
    // Source mode writes the picture's pixels over the fill without blending. No scaling takes
    // place either, so the reference holds exact copies; an origin outside the image just clips.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(origin, f.picture->image().convertToFormat(QImage::Format_RGB32));
    return image;
}

// The viewport grabbed at the pixel ratio over magenta.
QImage grabbedOverMagenta(const BoardFixture& f, qreal ratio)
{
    QImage image(f.board->viewport()->size() * ratio, QImage::Format_RGB32);
    // With the ratio set, the painter scales the viewport's units to device pixels: 640 x 480
    // units fill 1280 x 960 pixels at 2. It goes back to 1 afterwards so that the result is
    // handled as plain pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    f.board->viewport()->render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

void TstBoardView::picturePixelForPixel_data()
{
    QTest::addColumn<PixelForPixel>("view");
    // The rows below capture this helper by value, since they run after this function has returned
    // and its locals are gone.
    const auto oneToOne = [](BoardFixture& f, const QSize& size) {
        // With the target size emptied, the picture is no longer fitted into the fixture's area,
        // so sizes such as 701 x 333 are shown at their own pixel size.
        f.picture->setTargetSize(QSizeF());
        f.board->setBackgroundImage(patternFrame(size));
        f.board->setTransform(QTransform());
    };
    QTest::newRow("at the view's corner") << PixelForPixel{[oneToOne](BoardFixture& f) {
        oneToOne(f, BoardFixture::pictureArea());
    }};
    QTest::newRow("moved by odd amounts") << PixelForPixel{[oneToOne](BoardFixture& f) {
        oneToOne(f, BoardFixture::pictureArea());
        f.board->panView(-37, 11);
    }};
    QTest::newRow("odd size, reaching past two edges") << PixelForPixel{[oneToOne](BoardFixture& f) {
        oneToOne(f, QSize(701, 333));
        f.board->panView(-29, 157);
    }};
    QTest::newRow("odd size, inside the view") << PixelForPixel{[oneToOne](BoardFixture& f) {
        oneToOne(f, QSize(333, 217));
        f.board->panView(101, 77);
    }};
    QTest::newRow("zoomed in and out again") << PixelForPixel{[oneToOne](BoardFixture& f) {
        oneToOne(f, QSize(479, 301));
        f.board->zoomView(1.37);
        // 1.37 times 1 / 1.37 can miss 1 by a rounding step. The board still has to show exact
        // pixels, and the test therefore accepts 1e-6 in the geometry but nothing in the colours.
        f.board->zoomView(1 / 1.37);
        f.board->panView(3, -5);
    }};
    QTest::newRow("fitted at half, zoomed to twice") << PixelForPixel{[](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::cameraSize()));
        // The picture is fitted at half its size, so a zoom of 2 gives 0.5 * 2 = 1 device pixel
        // for each picture pixel.
        f.board->zoomView(2);
    }};
    // The same product of 1 is reached without a zoom: half size in the view times two device
    // pixels for each unit.
    QTest::newRow("fitted at half, pixel ratio two") << PixelForPixel{[](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::cameraSize()));
    }, 2};
}

void TstBoardView::picturePixelForPixel()
{
    QFETCH(PixelForPixel, view);
    BoardFixture f;
    view.change(f);
    QWidget* viewport = f.board->viewport();
    // From item to page, to viewport, then to device pixels. Leaving out the last factor would put
    // the picture at half its place and size for the ratio of two.
    const QTransform toDevice = f.picture->sceneTransform() * f.board->viewportTransform()
        * QTransform::fromScale(view.ratio, view.ratio);
    const QRectF shown = toDevice.mapRect(f.picture->boundingRect());
    const QPoint origin = shown.topLeft().toPoint();
    const auto near = [](const QPointF& a, const QPointF& b) { return qAbs(a.x() - b.x()) + qAbs(a.y() - b.y()) < 1e-6; };
    // This and the next check confirm that the row really is one to one: a whole-pixel origin and
    // a size equal to the image's. Otherwise the copied reference would not be a fair comparison.
    QVERIFY(near(shown.topLeft(), origin));
    QVERIFY(near(QPointF(shown.width(), shown.height()), QPointF(f.picture->image().width(), f.picture->image().height())));
    const QImage wanted = fillThenCopy(f, viewport->size() * view.ratio, origin);
    QCOMPARE(largestDifference(grabbedOverMagenta(f, view.ratio), wanted), 0);
    // The window's buffer is read as having one device pixel for each unit, so the live part
    // applies only to rows with a ratio of 1.
    if (view.ratio != 1)
        return;

    // Live frames: each repaint goes over the last one in the window's buffer.
    const QImage live = liveFramesInBuffer(f);
    QVERIFY(!live.isNull());
    QCOMPARE(largestDifference(live, wanted), 0);
}

// The board fills the viewport where the picture leaves it bare and nowhere under an opaque
// picture: the fill's rectangles make up the viewport less the whole pixels the picture covers.
void TstBoardView::fillOnlyAroundThePicture_data()
{
    QTest::addColumn<ViewChange>("change");
    QTest::addColumn<bool>("opaque");
    const auto ownSize = [](BoardFixture& f, const QSize& size) {
        f.picture->setTargetSize(QSizeF());
        f.board->setBackgroundImage(patternFrame(size));
        f.board->setTransform(QTransform());
    };
    QTest::newRow("fitted") << ViewChange([](BoardFixture&) {}) << true;
    // From a corner at (-20, -10) a 700 x 500 picture reaches (680, 490), past a 640 x 480 view on
    // all sides. No fill may then be painted at all.
    QTest::newRow("covering the view") << ViewChange([ownSize](BoardFixture& f) {
        ownSize(f, QSize(700, 500));
        f.board->panView(-20, -10);
    }) << true;
    QTest::newRow("inside the view, odd size") << ViewChange([ownSize](BoardFixture& f) {
        ownSize(f, QSize(333, 217));
        f.board->panView(101, 77);
    }) << true;
    // The border pixels are only half covered here, so the fill has to be painted under them
    // although the picture is opaque.
    QTest::newRow("half a pixel off") << ViewChange([ownSize](BoardFixture& f) {
        ownSize(f, QSize(333, 217));
        f.board->panView(100.5, 76.5);
    }) << true;
    QTest::newRow("zoomed out") << ViewChange([](BoardFixture& f) { f.board->zoomView(0.37); }) << true;
    QTest::newRow("transparent parts") << ViewChange([](BoardFixture& f) {
        f.board->setBackgroundImage(patternFrame(BoardFixture::cameraSize(), QImage::Format_ARGB32));
    }) << false;
}

void TstBoardView::fillOnlyAroundThePicture()
{
    QFETCH(ViewChange, change);
    QFETCH(bool, opaque);
    BoardFixture f;
    f.board->setBackgroundImage(patternFrame(BoardFixture::cameraSize()));
    change(f);
    QWidget* viewport = f.board->viewport();
    QRect covered;
    if (opaque) {
        const QRectF shown = (f.picture->sceneTransform() * f.board->viewportTransform()).mapRect(f.picture->boundingRect());
        // Only pixels covered completely count. A picture from 100.5 to 433.5 starts at ceil = 101
        // and ends at floor - 1 = 432, as a QRect built from two points includes both. The result
        // is clipped to the viewport, since the picture may reach past it.
        covered = QRect(QPoint(qCeil(shown.left()), qCeil(shown.top())),
                        QPoint(qFloor(shown.right()) - 1, qFloor(shown.bottom()) - 1)) & viewport->rect();
        // An empty rectangle would reduce an opaque row to the check that the whole viewport is
        // filled.
        QVERIFY(!covered.isEmpty());
    }
    // Recording the paint calls is needed because the finished pixels cannot show whether fill
    // lies under an opaque picture.
    PaintRecorder device;
    QPainter painter(&device);
    viewport->render(&painter);
    painter.end();
    const QBrush fill = viewport->palette().brush(viewport->backgroundRole());
    QRegion filled;
    for (const PaintCall& call : device.calls()) {
        // The fill is recognised by its brush among the rectangle calls; other painting is passed
        // over.
        if (call.kind != PaintCall::Rects || call.brush != fill)
            continue;
        // Rectangles are recorded in the painter's coordinates, so each is mapped by the transform
        // of its own call before it joins the region in device pixels.
        for (const QRectF& rect : call.rects)
            filled += call.transform.mapRect(rect).toAlignedRect();
    }
    // For the transparent row the covered rectangle is empty and the whole viewport must be
    // filled. A 640 x 360 picture centred in 640 x 480 leaves two bands of 60 rows.
    QCOMPARE(filled, QRegion(viewport->rect()) - covered);
}

void TstBoardView::boardWithoutPageShowsItsFill()
{
    QWidget window;
    auto* board = new IBoard(nullptr, &window);
    board->setFixedSize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Confirms that the board makes no page by itself, so the painting below really runs without a
    // scene.
    QVERIFY(!board->scene());
    QImage image(board->viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    board->viewport()->render(&image);
    const QColor fill = board->viewport()->palette().color(board->viewport()->backgroundRole());
    QCOMPARE(image.pixelColor(0, 0), fill);
    // (199, 99) is the last pixel of the 200 x 100 viewport. With the first corner and the middle
    // it shows that the fill reaches both ends.
    QCOMPARE(image.pixelColor(199, 99), fill);
    QCOMPARE(image.pixelColor(100, 50), fill);
}

void TstBoardView::framesAndHiding()
{
    BoardFixture f;
    LoggingFrame elementFrame;
    f.board->setElementFrame(&elementFrame);
    QCOMPARE(f.board->elementFrame(), static_cast<IAbstractFrame*>(&elementFrame));
    // Unlike the element frame, which stays on the stack and is taken off the board at the end,
    // the text frame is created on the heap and handed to the page.
    auto* textFrame = new LoggingFrame;
    f.page->setTextFrame(textFrame);
    QCOMPARE(f.board->textFrame(), static_cast<ISceneElementFrame*>(textFrame));
    // Placing the frame on the page may already have logged calls; only those of hideFrames() are
    // of interest next.
    textFrame->calls.clear();

    f.board->hideFrames();
    QCOMPARE(elementFrame.calls, QStringList({"visible 0", "grouped 0"}));
    // The text frame has to leave its editor and lose its selection in addition to what both
    // frames get. The lists fix the order of the calls as well.
    QCOMPARE(textFrame->calls, QStringList({"visible 0", "grouped 0", "leave", "selected 0"}));

    elementFrame.calls.clear();
    textFrame->calls.clear();
    auto* text = new TestText;
    IPencilPathElement* stroke = addStroke(f.page, {{1, 1}, {2, 2}});
    f.page->addElement(text);
    f.board->attachItemToFrame(text, true);
    f.board->attachItemToFrame(stroke, false);
    // A null item and an empty list must reach neither frame, which the exact logs below confirm.
    f.board->attachItemToFrame(nullptr, true);
    f.board->attachItemsToFrame({}, true);
    f.board->attachItemsToFrame({stroke, text}, true);
    // A single text goes to the text frame and a single stroke to the element frame. A group goes
    // to the element frame even when it contains a text, hence "show 2 1" there and only one entry
    // here.
    QCOMPARE(textFrame->calls, QStringList({"show 1 1"}));
    QCOMPARE(elementFrame.calls, QStringList({"show 1 0", "show 2 1"}));
    // The frame was declared after the fixture and is destroyed before it, so the board must let
    // go of the pointer first.
    f.board->setElementFrame(nullptr);
}

void TstBoardView::elementFrameFactory()
{
    BoardFixture f;
    // Without a frame and without a maker, hiding the frames is harmless.
    QCOMPARE(f.board->elementFrame(), nullptr);
    f.board->hideFrames();

    LoggingFrame made;
    int makes = 0;
    // The factory is shared by all boards and gets the asking board as its argument. It is
    // installed after the board has already answered null once, so that answer must not be
    // remembered as final.
    IBoard::setElementFrameFactory([&](IBoard* board) -> IAbstractFrame* {
        ++makes;
        return board == f.board ? &made : nullptr;
    });
    QCOMPARE(f.board->elementFrame(), static_cast<IAbstractFrame*>(&made));
    QCOMPARE(f.board->elementFrame(), static_cast<IAbstractFrame*>(&made));
    // The frame is made on the first request and kept; the second request gets the same one
    // without another call.
    QCOMPARE(makes, 1);
    // A frame fresh from the factory is hidden at once, so it does not appear before an item is
    // attached to it.
    QCOMPARE(made.calls, QStringList({"visible 0"}));
    // The function captures local variables by reference and the factory outlives this test, so it
    // has to be cleared before they go. The board's pointer to the local frame is dropped for the
    // same reason.
    IBoard::setElementFrameFactory(nullptr);
    f.board->setElementFrame(nullptr);
}

void TstBoardView::isElementItem_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("element");
    // The types that count have gaps: 65539 and 65549 lie between them but are listed as false
    // below. A plain range check from 65538 to 65552 would fail those two rows.
    for (int type : {65538, 65540, 65541, 65542, 65543, 65544, 65545, 65546, 65547, 65548, 65550,
                     65551, 65552})
        QTest::addRow("%d", type) << type << true;
    for (int type : {65537, 65536, 65539, 65549, 65553, 8, 7})
        QTest::addRow("%d", type) << type << false;
}

void TstBoardView::isElementItem()
{
    QFETCH(int, type);
    QFETCH(bool, element);

    // Reports whatever type it is given while being an ordinary rectangle item, so the answer can
    // depend on type() alone and not on the item's class.
    class TypedItem : public QGraphicsRectItem
    {
    public:
        explicit TypedItem(int t)
            : m_type(t)
        {
        }
        int type() const override { return m_type; }

    private:
        int m_type;
    };
    TypedItem item(type);
    QCOMPARE(IBoard::isElementItem(&item), element);
    // A null item is a valid question with the answer false, so callers can pass the result of a
    // hit test directly.
    QVERIFY(!IBoard::isElementItem(nullptr));
}

// Supplies main() with an application object, which the widgets in these tests need before they
// can be created.
QTEST_MAIN(TstBoardView)
#include "tst_boardview.moc"
