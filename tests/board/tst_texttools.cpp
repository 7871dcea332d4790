// The board's text tools on a real board through viewport events: the text tool's new element,
// typed text that stays on the shown picture while the board stays still, the selector's choice
// of text elements, the format bar and the Copy / Delete menu of the board's text frame, at
// several board turns and UI scales; the frame's pop-up menu and its relay of changed elements.

#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "board/item/icommontextelementframe.h"
#include "board/item/itextelement.h"
#include "board/item/itextelementtoolbar.h"
#include "board/path/ipencilpathelement.h"
#include "board/path/iselectorpathmode.h"
#include "boardfixture.h"
#include "customui/ibasewidget.h"
#include "customui/icolorpalette.h"
#include "customui/itoolbutton.h"
#include "customui/uiscale.h"

Q_DECLARE_METATYPE(IElement*)

using namespace KT_IBOARD_ENUM;

namespace {

// The line of the element's text cursor in the element's coordinates, as its layout has it.
QRectF cursorLine(const ITextElement* e)
{
    const QTextCursor cursor = e->textCursor();
    const QTextLayout* layout = cursor.block().layout();
    const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    return line.isValid() ? line.rect().translated(layout->position()) : QRectF();
}

// The fixture's board with its window active and the keys going to the board.
struct TextBoard : BoardFixture
{
    explicit TextBoard(int angle = 0)
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("board window not active");
        board->setFocus();
        if (angle)
            board->rotateView(angle);
    }

    ICommonTextElementFrame* frame() const
    {
        return dynamic_cast<ICommonTextElementFrame*>(page->textFrame());
    }
    ITextElementToolBar* bar() const { return frame()->formatBar(); }
    IBaseWidget* menu() const { return frame()->toolMenu(); }

    QList<ITextElement*> texts() const
    {
        QList<ITextElement*> found;
        for (IElement* element : page->elements()) {
            if (auto* text = dynamic_cast<ITextElement*>(element))
                found << text;
        }
        return found;
    }

    void click(const QPoint& at)
    {
        press(at);
        release(at);
    }

    // A click of the text tool at a point of the picture; returns the new element.
    ITextElement* write(const QPoint& at, const QString& text = QString())
    {
        board->setMode(ModeText);
        const int before = texts().size();
        click(at);
        if (texts().size() != before + 1)
            return nullptr;
        ITextElement* element = texts().last();
        if (!text.isEmpty())
            QTest::keyClicks(board, text);
        return element;
    }

    QPoint viewOf(QGraphicsItem* item) const { return view(item->sceneBoundingRect().center()); }

    // Types the text; a line break is the Return key.
    void type(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(board, Qt::Key_Return);
            QTest::keyClicks(board, lines.at(i));
        }
    }

    // A scene rectangle as it shows in the board view.
    QRectF onScreen(const QRectF& sceneRect) const
    {
        return board->viewportTransform().mapRect(sceneRect);
    }
    // The part of the picture that shows in the view (the fixture's board has no bars over it).
    QRectF shownPicture() const
    {
        return onScreen(board->backgroundRect()) & QRectF(board->viewport()->rect());
    }

    // The widget's rectangle in the board view's coordinates.
    QRect inBoard(QWidget* widget) const
    {
        return QRect(board->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
    }
    // The frame's outline as it shows in the board view.
    QRect frameOnScreen() const
    {
        auto* item = static_cast<QGraphicsItem*>(frame());
        return board->mapFromScene(item->mapToScene(frame()->contentRect())).boundingRect();
    }
    // The line of the element's text cursor as it shows in the board view.
    QRectF cursorLineOnScreen(const ITextElement* e) const
    {
        return onScreen(e->mapRectToScene(cursorLine(e)));
    }
    // The frame's shown handles as they show in the board view, one box around them all.
    QRectF handlesOnScreen() const
    {
        QRectF all;
        for (int place = 0; place < ITextElementFrame::PlaceCount; ++place) {
            ITextFrameButton* button = frame()->handle(ITextElementFrame::HandlePlace(place));
            if (button && button->isVisible() && place != ITextElementFrame::PadlockPlace)
                all |= onScreen(button->sceneBoundingRect());
        }
        return all;
    }
    // Wheel steps over the board: up zooms in by 1.1 each, down out by 0.9.
    void zoom(int steps)
    {
        for (int i = 0; i < qAbs(steps); ++i)
            wheel(QPoint(0, steps > 0 ? 120 : -120));
    }
};

// The first line of the element's text that ends inside a word (no space on either side of the
// break); empty when every line ends between words.
QString lineBrokenInsideAWord(const ITextElement* e)
{
    for (QTextBlock block = e->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace())
                return text.mid(line.textStart(), line.textLength());
        }
    }
    return QString();
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A pencil stroke through the points, as a page holds one.
IPencilPathElement* addStroke(ISlide* page, const QVector<QPointF>& points)
{
    auto* stroke = new IPencilPathElement;
    stroke->setPenWidth(10);
    stroke->setPenColor(Qt::blue);
    stroke->setAlpha(255);
    stroke->addDrawPoints(points);
    page->addElement(stroke);
    return stroke;
}

// Where the board shows the page: its transform, its scroll position and the picture's corner.
struct BoardPlace
{
    QTransform transform;
    int horizontal = 0;
    int vertical = 0;
    QPoint picture;

    explicit BoardPlace(const BoardFixture& f)
        : transform(f.board->transform())
        , horizontal(f.board->horizontalScrollBar()->value())
        , vertical(f.board->verticalScrollBar()->value())
        , picture(f.view(f.board->backgroundRect().topLeft()))
    {
    }
    bool operator==(const BoardPlace& other) const
    {
        return transform == other.transform && horizontal == other.horizontal
               && vertical == other.vertical && picture == other.picture;
    }
    QString text() const
    {
        return QStringLiteral("scroll %1, %2; picture at %3, %4")
            .arg(horizontal).arg(vertical).arg(picture.x()).arg(picture.y());
    }
};

// The box around the reddish pixels (the text in the pen's red, its smoothed edges too), in the
// image's coordinates moved by offset; empty when there are none.
QRect textBox(const QImage& image, const QPoint& offset = QPoint())
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) - qMax(qGreen(c), qBlue(c)) > 60)
                box |= QRect(x + offset.x(), y + offset.y(), 1, 1);
        }
    return box;
}

// The text of the page's elements over the picture as a capture composes it (over the picture's
// grey), and the text of the whole page around the element, on the picture or not; both boxes in
// scene coordinates, drawn at the page's own scale from the same pixel grid.
QPair<QRect, QRect> capturedAndAllText(BoardFixture& f, QGraphicsItem* element)
{
    const QRect picture = f.board->backgroundRect().toAlignedRect();
    const QImage layer = f.board->renderBoardImage(1.0, 1.0);
    QImage captured(picture.size(), QImage::Format_RGB32);
    captured.fill(BoardFixture::pictureColor());
    {
        QPainter painter(&captured);
        painter.drawImage(0, 0, layer);
    }
    const QRect around = element->sceneBoundingRect().toAlignedRect().united(picture).adjusted(-20, -20, 20, 20);
    QImage page(around.size(), QImage::Format_RGB32);
    page.fill(BoardFixture::pictureColor());
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        f.page->render(&painter, QRectF(QPointF(0, 0), QSizeF(around.size())), QRectF(around));
    }
    return {textBox(captured, picture.topLeft()), textBox(page, around.topLeft())};
}

// Why a note taller than the open picture does not show the line being typed there: the kept
// area is not on the open picture, the note does not cover the kept area, the line of its text
// cursor is not in it, or the format bar is hidden or lies over that line; empty when it shows.
QString lineOutOfSight(const TextBoard& f, const ITextElement* e, const QRectF& openPicture)
{
    const QRectF kept = f.onScreen(e->keptInside());
    const QRectF note = f.onScreen(e->sceneBoundingRect());
    const QRectF line = f.cursorLineOnScreen(e);
    const QRect bar = f.inBoard(f.bar());
    const QString where = QStringLiteral("line %1, note %2, kept %3, open picture %4, bar %5")
                              .arg(rectText(line), rectText(note), rectText(kept), rectText(openPicture),
                                   rectText(bar));
    if (kept.isEmpty() || !openPicture.adjusted(-0.01, -0.01, 0.01, 0.01).contains(kept))
        return QStringLiteral("kept off the open picture: ") + where;
    // Along the note's own lines, which the view may show turned.
    const QRectF keptOfNote = e->mapRectFromScene(e->keptInside()).adjusted(0, 0.5, 0, -0.5);
    if (e->boundingRect().top() > keptOfNote.top() || e->boundingRect().bottom() < keptOfNote.bottom())
        return QStringLiteral("the note does not cover the kept area: ") + where;
    if (!kept.adjusted(-0.5, -0.5, 0.5, 0.5).contains(line))
        return QStringLiteral("the line out of sight: ") + where;
    if (!f.bar()->isVisible() || !f.board->rect().contains(bar) || bar.intersects(line.toAlignedRect()))
        return QStringLiteral("the format bar: ") + where;
    return QString();
}

// A change of the board's view while a note is edited.
using ViewChange = std::function<void(TextBoard& f)>;

} // namespace

Q_DECLARE_METATYPE(ViewChange)

class TstTextTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        qRegisterMetaType<QSet<QGraphicsItem*>>("QSet<QGraphicsItem*>");
        qRegisterMetaType<IElement*>();
    }
    void init() { g_scale = g_scaleX = g_scaleY = 1.0; }

    void textToolMakesAnUprightElementInThePen_data();
    void textToolMakesAnUprightElementInThePen();
    void textToolOnlyWritesOnItsOwnClicks();
    void typedTextStaysOnTheShownPicture_data();
    void typedTextStaysOnTheShownPicture();
    void tallNoteKeepsTheLineBeingTypedInSight_data();
    void tallNoteKeepsTheLineBeingTypedInSight();
    void tallNoteStaysInSightAfterAViewChange_data();
    void tallNoteStaysInSightAfterAViewChange();
    void textClickBesideThePictureStartsANote_data();
    void textClickBesideThePictureStartsANote();
    void handlesStayOnTheOpenBoard_data();
    void handlesStayOnTheOpenBoard();
    void typingNeverScrollsTheBoard_data();
    void typingNeverScrollsTheBoard();
    void leavingTheTextToolEndsTheEdit();
    void selectorTakesOnlyTextElements();
    void selectorOffTextHidesFramesAndEndsEditing_data();
    void selectorOffTextHidesFramesAndEndsEditing();
    void formatBarLists();
    void formatBarChangesTheWholeTextAndKeepsEditing();
    void colourPaletteOpensUnderItsButton();
    void menuCopiesAndDeletes();
    void deleteLeavesALockedElement();
    void popUpMenuOpensBesideItsButton();
    void propertyChangeAnnouncesBothElements();
    void widgetsStayUnderTheFrameOnScreen_data();
    void widgetsStayUnderTheFrameOnScreen();
    void formatBarStaysOnTheBoard_data();
    void formatBarStaysOnTheBoard();
    void handlesFollowTheUiScale_data();
    void handlesFollowTheUiScale();
};

void TstTextTools::textToolMakesAnUprightElementInThePen_data()
{
    QTest::addColumn<int>("angle");
    QTest::newRow("upright board") << 0;
    QTest::newRow("turned 90") << 90;
    QTest::newRow("turned 180") << 180;
    QTest::newRow("turned 270") << 270;
}

void TstTextTools::textToolMakesAnUprightElementInThePen()
{
    QFETCH(int, angle);
    TextBoard f(angle);
    f.board->boardState()->setInkColor(QColor(200, 0, 0));
    f.board->boardState()->setInkOpacity(128);
    // In the picture's middle: room for a note at the click whichever way the board is turned.
    const QPoint at = f.view(QPointF(320, 180));
    ITextElement* e = f.write(at, QStringLiteral("abc"));
    QVERIFY(e);
    QCOMPARE(f.texts().size(), 1);
    QCOMPARE(e->font().family(), QStringLiteral("Arial"));
    QCOMPARE(e->font().pointSize(), 24);
    // 500 wide where the picture leaves room; the widths near its edges are checked below.
    QVERIFY(e->textWidth() <= 500.0);
    QCOMPARE(e->pos(), f.board->mapToScene(at));
    QCOMPARE(e->rotation(), qreal(-angle));
    QCOMPARE(e->defaultTextColor(), QColor(200, 0, 0, 128));
    QCOMPARE(e->toPlainText(), QStringLiteral("abc"));
    QVERIFY(e->isEditing());
    QCOMPARE(f.board->boardState()->currentTextItem(), static_cast<QGraphicsTextItem*>(e));
    QCOMPARE(f.frame()->textItem(), static_cast<QGraphicsItem*>(e));
    QVERIFY(f.frame()->isVisible());
    QVERIFY(f.bar()->isVisible());
    QVERIFY(!f.menu()->isVisible());
    // Upright on the screen: the element's top edge runs left to right in the view.
    const QPoint left = f.board->mapFromScene(e->mapToScene(QPointF(0, 0)));
    const QPoint right = f.board->mapFromScene(e->mapToScene(QPointF(100, 0)));
    QVERIFY(qAbs(right.y() - left.y()) <= 1);
    QVERIFY(right.x() - left.x() > 90);
    // A later pen change leaves the text as it is.
    f.board->boardState()->setInkColor(Qt::green);
    QCOMPARE(e->defaultTextColor(), QColor(200, 0, 0, 128));
}

void TstTextTools::textToolOnlyWritesOnItsOwnClicks()
{
    TextBoard f;
    f.board->setMode(ModeText);
    // A press beside the picture counts as one on its nearest place: the release on the picture
    // makes the note there.
    f.press(QPoint(20, 20));
    f.release(f.view(QPointF(100, 100)));
    QCOMPARE(f.texts().size(), 1);
    QCOMPARE(f.texts().first()->pos(), QPointF(100, 100));
    // A release on the picture after a press of another tool makes nothing.
    f.board->setMode(ModePencil);
    f.press(f.view(QPointF(100, 100)));
    f.board->setModeSilently(ModeText);
    f.release(f.view(QPointF(100, 100)));
    QCOMPARE(f.texts().size(), 1);
    f.board->setMode(ModeSelector);
}

void TstTextTools::typedTextStaysOnTheShownPicture_data()
{
    QTest::addColumn<int>("angle");
    // Where the text tool is clicked, in scene coordinates.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("text");
    // The text width: "full" 500, "to the edge" the room from the click to the right edge of
    // where the note is kept on the screen, "narrowest" the least width a note keeps, "the
    // words" more than that, as wide as the words need.
    QTest::addColumn<QString>("width");
    // The sides of the shown picture that the note ends up against on the screen; on the other
    // sides it stays where it was clicked.
    QTest::addColumn<bool>("againstRight");
    QTest::addColumn<bool>("againstBottom");

    const QString longer = QStringLiteral("Right edge text that grows longer");
    QTest::newRow("room for the full width") << 0 << QPointF(100, 120) << QStringLiteral("Short note") << "full"
                                             << false << false;
    QTest::newRow("wraps at the right edge") << 0 << QPointF(400, 120) << longer << "to the edge" << false << false;
    QTest::newRow("too near the right edge") << 0 << QPointF(600, 40) << longer << "narrowest" << true << false;
    // A word wider than the narrowed note widens it (the note moves left) rather than break.
    QTest::newRow("a word longer than the room") << 0 << QPointF(600, 40) << QStringLiteral("Hausaufgabenheftumschlag")
                                                 << "the words" << true << false;
    QTest::newRow("a word just wider than the narrowest note")
        << 0 << QPointF(600, 40) << QStringLiteral("Bu metin okunacak") << "the words" << true << false;
    QTest::newRow("lines pushed up from the bottom")
        << 0 << QPointF(100, 320) << QStringLiteral("one\ntwo\nthree") << "full" << false << true;
    QTest::newRow("bottom right corner") << 0 << QPointF(620, 345) << longer << "narrowest" << true << true;
    QTest::newRow("turned 90, wraps at the shown edge")
        << 90 << QPointF(320, 180) << longer << "to the edge" << false << false;
    QTest::newRow("turned 180, too near the shown edge")
        << 180 << QPointF(60, 300) << longer << "narrowest" << true << false;
    QTest::newRow("turned 270, lines pushed up")
        << 270 << QPointF(100, 100) << QStringLiteral("a\nb\nc") << "to the edge" << false << true;
}

// Typing never moves the board; the note wraps at the picture's edge as it shows, or moves just
// enough to stay on it, so that the capture holds all of it.
void TstTextTools::typedTextStaysOnTheShownPicture()
{
    QFETCH(int, angle);
    QFETCH(QPointF, at);
    QFETCH(QString, text);
    QFETCH(QString, width);
    QFETCH(bool, againstRight);
    QFETCH(bool, againstBottom);
    TextBoard f(angle);
    const BoardPlace before(f);
    const QRectF shown = f.shownPicture();
    const QPoint click = f.view(at);
    QVERIFY(shown.contains(click));

    ITextElement* e = f.write(click);
    QVERIFY(e);
    f.type(text);
    QCOMPARE(e->toPlainText(), text);
    const BoardPlace after(f);
    QVERIFY2(after == before, qPrintable(before.text() + QStringLiteral(" before, ") + after.text() + " after"));

    // Kept on the shown picture, clear of the view's edges by the frame's handles.
    const QRectF kept = f.onScreen(e->keptInside());
    QVERIFY2(shown.adjusted(-0.01, -0.01, 0.01, 0.01).contains(kept), qPrintable(rectText(kept)));
    QVERIFY2(QRectF(f.board->viewport()->rect()).contains(f.handlesOnScreen()), qPrintable(rectText(f.handlesOnScreen())));
    if (width == "full")
        QCOMPARE(e->textWidth(), 500.0);
    else if (width == "to the edge")
        QCOMPARE(e->textWidth(), kept.right() - click.x());
    else if (width == "narrowest")
        QCOMPARE(e->textWidth(), e->narrowestKeptWidth());
    else
        QVERIFY(e->textWidth() > e->narrowestKeptWidth());
    QVERIFY(e->narrowestKeptWidth() > 100);
    // Lines break between words wherever a word fits a line.
    QVERIFY2(lineBrokenInsideAWord(e).isEmpty(), qPrintable(lineBrokenInsideAWord(e)));

    const QRectF note = f.onScreen(e->sceneBoundingRect());
    const auto near = [](qreal a, qreal b) { return qAbs(a - b) < 0.01; };
    const QString where = QStringLiteral("note %1, kept %2, click %3, %4")
                              .arg(rectText(note), rectText(kept)).arg(click.x()).arg(click.y());
    QVERIFY2(kept.adjusted(-0.01, -0.01, 0.01, 0.01).contains(note), qPrintable(where));
    QVERIFY2(againstRight ? near(note.right(), kept.right()) : near(note.left(), click.x()), qPrintable(where));
    QVERIFY2(againstBottom ? near(note.bottom(), kept.bottom()) : near(note.top(), click.y()), qPrintable(where));
    // The frame goes with it.
    QVERIFY(f.frameOnScreen().contains(note.toRect().adjusted(1, 1, -1, -1)));

    // What the capture composes over the picture holds all of the text.
    f.board->setMode(ModeSelector);
    const QPair<QRect, QRect> boxes = capturedAndAllText(f, e);
    const QRect& captured = boxes.first;
    const QRect& all = boxes.second;
    const QString both = QStringLiteral("captured (%1, %2)-(%3, %4) of (%5, %6)-(%7, %8)")
                             .arg(captured.left()).arg(captured.top()).arg(captured.right()).arg(captured.bottom())
                             .arg(all.left()).arg(all.top()).arg(all.right()).arg(all.bottom());
    QVERIFY2(all.width() > 40 && all.height() > 15, qPrintable(both));
    QVERIFY2(qAbs(captured.left() - all.left()) <= 1 && qAbs(captured.top() - all.top()) <= 1
                 && qAbs(captured.right() - all.right()) <= 1 && qAbs(captured.bottom() - all.bottom()) <= 1,
             qPrintable(both));
}

void TstTextTools::tallNoteKeepsTheLineBeingTypedInSight_data()
{
    QTest::addColumn<int>("angle");
    // Wheel steps up before the click (13: about three times the picture's own size).
    QTest::addColumn<int>("zoomSteps");
    // The click as a share of the shown picture's width and height.
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QString>("text");

    QString lines;
    for (int i = 0; i < 16; ++i)
        lines += QStringLiteral("l\n");
    lines += QStringLiteral("end");
    QTest::newRow("upright") << 0 << 0 << QPointF(0.2, 0.3) << lines;
    QTest::newRow("started low") << 0 << 0 << QPointF(0.3, 0.9) << lines;
    QTest::newRow("turned 90") << 90 << 0 << QPointF(0.2, 0.2) << lines;
    QTest::newRow("turned 270") << 270 << 0 << QPointF(0.5, 0.6) << lines;
    QTest::newRow("zoomed in, words in the bottom right corner")
        << 0 << 13 << QPointF(0.99, 0.99) << QStringLiteral("Bu metin okunacak\nl\nl\nl\nend");
}

// A note that grows taller than the part of the picture that shows keeps the line being typed on
// it (and the board still): it covers that part and moves up as lines come; the cursor keys
// take it back. The format bar leaves that line in sight, and the picture taken holds it.
void TstTextTools::tallNoteKeepsTheLineBeingTypedInSight()
{
    QFETCH(int, angle);
    QFETCH(int, zoomSteps);
    QFETCH(QPointF, place);
    QFETCH(QString, text);
    TextBoard f(angle);
    f.zoom(zoomSteps);
    const BoardPlace before(f);
    const QRectF shown = f.shownPicture();
    const QPoint click(int(shown.left() + shown.width() * place.x()), int(shown.top() + shown.height() * place.y()));

    ITextElement* e = f.write(click);
    QVERIFY(e);
    f.type(text);
    QCOMPARE(e->toPlainText(), text);
    const BoardPlace after(f);
    QVERIFY2(after == before, qPrintable(before.text() + QStringLiteral(" before, ") + after.text() + " after"));
    QVERIFY2(lineBrokenInsideAWord(e).isEmpty(), qPrintable(lineBrokenInsideAWord(e)));

    const QRectF kept = f.onScreen(e->keptInside());
    QVERIFY2(shown.adjusted(-0.01, -0.01, 0.01, 0.01).contains(kept), qPrintable(rectText(kept)));
    const QRectF inSight = kept.adjusted(-0.5, -0.5, 0.5, 0.5);
    const QRectF covered = kept.adjusted(0.5, 0.5, -0.5, -0.5);
    const auto lineShows = [&](const QString& step) {
        const QRectF note = f.onScreen(e->sceneBoundingRect());
        const QRectF line = f.cursorLineOnScreen(e);
        const QRect bar = f.inBoard(f.bar());
        const QString where = step + QStringLiteral(": line %1, note %2, kept %3, bar %4")
                                         .arg(rectText(line), rectText(note), rectText(kept), rectText(bar));
        // Taller than the kept part, the note covers it, and the line shows on it.
        if (!(note.top() <= covered.top() && note.bottom() >= covered.bottom() && inSight.contains(line))) {
            qWarning("%s", qPrintable(where));
            return false;
        }
        if (!f.bar()->isVisible() || !f.board->rect().contains(bar) || bar.intersects(line.toAlignedRect())) {
            qWarning("the format bar: %s", qPrintable(where));
            return false;
        }
        return true;
    };
    QVERIFY(lineShows(QStringLiteral("the last line typed")));
    QTest::keyClick(f.board, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(e->textCursor().position(), 0);
    QVERIFY(lineShows(QStringLiteral("the first line")));
    QTest::keyClick(f.board, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(lineShows(QStringLiteral("the last line again")));
    QVERIFY(BoardPlace(f) == before);

    // The picture taken holds the last line: the lowest text on the page is on the picture.
    const QRectF lastLine = e->mapRectToScene(cursorLine(e));
    f.board->setMode(ModeSelector);
    const QPair<QRect, QRect> boxes = capturedAndAllText(f, e);
    const QString both = QStringLiteral("captured %1 of %2, last line %3")
                             .arg(rectText(boxes.first), rectText(boxes.second), rectText(lastLine));
    QVERIFY2(qAbs(boxes.first.bottom() - boxes.second.bottom()) <= 1, qPrintable(both));
    QVERIFY2(boxes.first.bottom() > lastLine.top() && boxes.first.bottom() <= lastLine.bottom() + 1, qPrintable(both));
}

void TstTextTools::tallNoteStaysInSightAfterAViewChange_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<ViewChange>("change");
    // The edit ends before the change and starts again after it.
    QTest::addColumn<bool>("editAgain");

    const ViewChange zoomIn = [](TextBoard& f) { f.zoom(5); };
    QTest::newRow("zoom in") << 0 << zoomIn << false;
    QTest::newRow("turned 90, zoom in") << 90 << zoomIn << false;
    QTest::newRow("zoom in, then out") << 0 << ViewChange([](TextBoard& f) {
        f.zoom(5);
        f.zoom(-8);
    }) << false;
    QTest::newRow("turn") << 0 << ViewChange([](TextBoard& f) { f.board->rotateView(90); }) << false;
    // The picture's lower part goes below the board.
    QTest::newRow("pan") << 0 << ViewChange([](TextBoard& f) { f.board->panView(0, 150); }) << false;
    QTest::newRow("window smaller") << 0 << ViewChange([](TextBoard& f) {
        f.window.resize(600, 330);
        QVERIFY(QTest::qWaitFor([&] { return f.board->openArea() == QRect(0, 0, 600, 330); }, 10000));
    }) << false;
    QTest::newRow("board full screen") << 0 << ViewChange([](TextBoard& f) {
        f.board->toggleFullScreen();
        QVERIFY(f.board->isFullScreenFit());
    }) << false;
    QTest::newRow("bars over the board")
        << 0 << ViewChange([](TextBoard& f) { f.board->setViewMargins(5, 40, 60, 30, 50); }) << false;
    QTest::newRow("zoom in, edited again") << 0 << zoomIn << true;
    QTest::newRow("pan, edited again") << 0 << ViewChange([](TextBoard& f) { f.board->panView(0, 150); })
                                       << true;
}

// A tall note keeps the line being typed in sight when the view changes during the edit (or
// between two edits): at once, and as more lines come; the board moves only by the change, and
// the picture taken holds the last line.
void TstTextTools::tallNoteStaysInSightAfterAViewChange()
{
    QFETCH(int, angle);
    QFETCH(ViewChange, change);
    QFETCH(bool, editAgain);
    TextBoard f(angle);
    const QRectF shown = f.shownPicture();
    ITextElement* e =
        f.write(QPoint(int(shown.left() + shown.width() * 0.2), int(shown.top() + shown.height() * 0.3)));
    QVERIFY(e);
    QString lines;
    for (int i = 0; i < 16; ++i)
        lines += QStringLiteral("l\n");
    f.type(lines + QStringLiteral("end"));
    const auto openPicture = [&] { return f.shownPicture() & QRectF(f.board->openArea()); };
    QVERIFY2(lineOutOfSight(f, e, openPicture()).isEmpty(), qPrintable(lineOutOfSight(f, e, openPicture())));

    if (editAgain)
        f.frame()->leaveTextEditor();
    change(f);
    if (QTest::currentTestFailed())
        return;
    if (editAgain) {
        QVERIFY(!e->isEditing());
        f.frame()->enterTextEditor();
        QVERIFY(e->isEditing() && e->hasFocus());
    }
    QVERIFY2(lineOutOfSight(f, e, openPicture()).isEmpty(),
             qPrintable(QStringLiteral("after the change: ") + lineOutOfSight(f, e, openPicture())));

    const BoardPlace before(f);
    f.type(QStringLiteral("\n\n\n\nlast"));
    QVERIFY(e->toPlainText().endsWith(QStringLiteral("end\n\n\n\nlast")));
    QVERIFY2(lineOutOfSight(f, e, openPicture()).isEmpty(),
             qPrintable(QStringLiteral("typed after the change: ") + lineOutOfSight(f, e, openPicture())));
    QVERIFY(BoardPlace(f) == before);

    // The picture taken holds the last line.
    const QRect lastLine = e->mapRectToScene(cursorLine(e)).toAlignedRect();
    const QRect picture = f.board->backgroundRect().toAlignedRect();
    const QString where =
        QStringLiteral("last line %1 on the picture %2").arg(rectText(lastLine), rectText(picture));
    QVERIFY2(picture.contains(lastLine), qPrintable(where));
    f.board->setMode(ModeSelector);
    QVERIFY2(textBox(f.board->renderBoardImage(1.0, 1.0).copy(lastLine.translated(-picture.topLeft()))).isValid(),
             qPrintable(where));
}

void TstTextTools::textClickBesideThePictureStartsANote_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QPoint>("click");
    // Where the note's top-left corner goes; a null point: against the picture's bottom,
    // below the click.
    QTest::addColumn<QPoint>("corner");
    // The fixture's picture shows from y 60 to 420 across the whole board.
    QTest::newRow("above the picture") << 0 << QPoint(300, 20) << QPoint(300, 61);
    QTest::newRow("below the picture") << 0 << QPoint(300, 470) << QPoint();
    // Five steps out the picture shows 378 x 213 in the board's middle.
    QTest::newRow("left of a smaller picture") << -5 << QPoint(30, 240) << QPoint();
}

// The text tool's click beside the picture starts the note at the nearest place on it, and the
// keys typed next go into it.
void TstTextTools::textClickBesideThePictureStartsANote()
{
    QFETCH(int, zoomSteps);
    QFETCH(QPoint, click);
    QFETCH(QPoint, corner);
    TextBoard f;
    f.zoom(zoomSteps);
    const QRectF shown = f.shownPicture();
    QVERIFY(!shown.contains(click));
    ITextElement* e = f.write(click, QStringLiteral("note"));
    QVERIFY2(e, "no note");
    QCOMPARE(e->toPlainText(), QStringLiteral("note"));
    QVERIFY(e->isEditing());
    const QRectF note = f.onScreen(e->sceneBoundingRect());
    const QString where = rectText(note) + QStringLiteral(" on ") + rectText(shown);
    QVERIFY2(shown.adjusted(-0.01, -0.01, 0.01, 0.01).contains(note), qPrintable(where));
    if (!corner.isNull()) {
        QVERIFY2(qAbs(note.left() - corner.x()) <= 1 && qAbs(note.top() - corner.y()) <= 1, qPrintable(where));
    } else if (click.y() > shown.bottom()) {
        QVERIFY2(qAbs(note.bottom() - shown.bottom()) <= 1 && qAbs(note.left() - click.x()) <= 1, qPrintable(where));
    } else {
        QVERIFY2(qAbs(note.left() - shown.left()) <= 1 && qAbs(note.top() - click.y()) <= 1, qPrintable(where));
    }
}

void TstTextTools::handlesStayOnTheOpenBoard_data()
{
    QTest::addColumn<int>("zoomSteps");
    // The click as a share of the open board's width and height.
    QTest::addColumn<QPointF>("place");
    QTest::newRow("right edge") << 0 << QPointF(0.98, 0.4);
    QTest::newRow("zoomed in, right edge") << 6 << QPointF(0.98, 0.4);
    QTest::newRow("zoomed in, bottom right corner") << 6 << QPointF(0.98, 0.98);
    QTest::newRow("zoomed in, top left corner") << 6 << QPointF(0.01, 0.01);
}

// With bars over the board's edges (the main window's gallery, side bar, title and camera bars),
// a note written against them keeps its frame's handles on the open board, where they can be
// taken.
void TstTextTools::handlesStayOnTheOpenBoard()
{
    QFETCH(int, zoomSteps);
    QFETCH(QPointF, place);
    TextBoard f;
    f.board->setViewMargins(5, 40, 60, 30, 50);
    f.board->centerOnBackground();
    f.zoom(zoomSteps);
    const QRect open = f.board->openArea();
    QCOMPARE(open, QRect(40, 30, 540, 400));
    const QRectF shown = f.shownPicture() & QRectF(open);
    const QPoint click(int(shown.left() + shown.width() * place.x()), int(shown.top() + shown.height() * place.y()));
    ITextElement* e = f.write(click, QStringLiteral("Right edge note"));
    QVERIFY(e);
    const QRectF handles = f.handlesOnScreen();
    QVERIFY2(QRectF(open).contains(handles), qPrintable(rectText(handles) + QStringLiteral(" on ") + rectText(open)));
    QVERIFY(shown.contains(f.onScreen(e->sceneBoundingRect())));
}

void TstTextTools::typingNeverScrollsTheBoard_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("text");
    QTest::newRow("past the view's right edge") << QPointF(560, 100)
                                                << QStringLiteral("a line that runs well past the view");
    QTest::newRow("past the view's bottom") << QPointF(100, 380) << QStringLiteral("1\n2\n3\n4\n5\n6");
}

// A text element that nothing keeps inside (as a caller may place one) runs past the view while it
// is typed; the board stays where it is all the same.
void TstTextTools::typingNeverScrollsTheBoard()
{
    QFETCH(QPointF, at);
    QFETCH(QString, text);
    TextBoard f;
    const BoardPlace before(f);
    const QRectF shownBefore = f.board->mapToScene(f.board->viewport()->rect()).boundingRect();
    auto* e = new ITextElement(QString());
    e->setFontPointSize(24);
    e->adjustTextWidth(500);
    e->setPos(at);
    f.page->addElement(e);
    f.frame()->showOnItems({e}, true);
    f.frame()->enterTextEditor();
    QVERIFY(e->hasFocus());
    f.type(text);
    QCOMPARE(e->toPlainText(), text);
    const BoardPlace after(f);
    QVERIFY2(after == before, qPrintable(before.text() + QStringLiteral(" before, ") + after.text() + " after"));
    // The text did run past what the view showed.
    QVERIFY(!shownBefore.contains(e->sceneBoundingRect()));
}

void TstTextTools::leavingTheTextToolEndsTheEdit()
{
    TextBoard f;
    f.board->setCursor(Qt::CrossCursor);
    f.board->setMode(ModeText);
    QCOMPARE(f.board->cursor().shape(), Qt::IBeamCursor);
    ITextElement* typed = f.write(f.view(QPointF(100, 100)), QStringLiteral("kept"));
    ITextElement* empty = f.write(f.view(QPointF(300, 200)));
    QVERIFY(typed && empty);
    // The first element ended its edit when the second one took the focus.
    QVERIFY(!typed->isEditing());
    QVERIFY(empty->isEditing());
    f.board->setMode(ModeNone);
    QVERIFY(!empty->isEditing());
    QVERIFY(!f.frame()->isVisible());
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.board->cursor().shape(), Qt::CrossCursor);
    QVERIFY(f.texts().contains(typed));
}

void TstTextTools::selectorTakesOnlyTextElements()
{
    TextBoard f;
    ITextElement* e = f.write(f.view(QPointF(150, 120)), QStringLiteral("select me"));
    QVERIFY(e);
    f.board->setMode(ModeSelector);
    QVERIFY(!e->isEditing());
    QVERIFY(!f.frame()->isVisible());
    auto* selector = dynamic_cast<ISelectorPathMode*>(f.board->currentMode());
    QVERIFY(selector);
    QCOMPARE(selector->cursor().shape(), Qt::ArrowCursor);

    // First click: the frame holds the element, shown and selected, with its menu.
    QSignalSpy selection(f.frame(), &ITextElementFrame::sgSelectionChanged);
    f.press(f.viewOf(e));
    QVERIFY(!f.frame()->isVisible());
    f.release(f.viewOf(e));
    QCOMPARE(f.frame()->textItem(), static_cast<QGraphicsItem*>(e));
    QVERIFY(f.frame()->isVisible());
    QVERIFY(f.frame()->isFrameSelected());
    QCOMPARE(selection.last().first().toBool(), true);
    QVERIFY(!e->isEditing());
    QVERIFY(f.menu()->isVisible());
    QVERIFY(f.frame()->copyButton()->isVisible());
    QVERIFY(f.frame()->deleteButton()->isVisible());
    QVERIFY(f.frame()->lockButton());
    QVERIFY(!f.frame()->lockButton()->isVisible());
    QVERIFY(!f.bar()->isVisible());

    // Second click: editing, the format bar in place of the menu.
    f.click(f.viewOf(e));
    QVERIFY(e->isEditing());
    QVERIFY(f.frame()->isVisible());
    QVERIFY(f.bar()->isVisible());
    QVERIFY(!f.menu()->isVisible());
    QTest::keyClicks(f.board, QStringLiteral("!"));
    QVERIFY(e->toPlainText().contains(QLatin1Char('!')));

    // Leaving the selector hides both frames and ends the edit.
    f.board->setMode(ModePencil);
    QVERIFY(!e->isEditing());
    QVERIFY(!f.frame()->isVisible());
    QVERIFY(!f.bar()->isVisible());
    QVERIFY(!f.menu()->isVisible());
}

void TstTextTools::selectorOffTextHidesFramesAndEndsEditing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("stroke") << "stroke";
    QTest::newRow("picture") << "picture";
}

void TstTextTools::selectorOffTextHidesFramesAndEndsEditing()
{
    QFETCH(QString, target);
    TextBoard f;
    IPencilPathElement* stroke = addStroke(f.page, {{400, 250}, {500, 250}, {600, 300}});
    ITextElement* e = f.write(f.view(QPointF(100, 80)), QStringLiteral("edited"));
    QVERIFY(e);
    // Editing in the selector: a click selects, a second one edits.
    f.board->setMode(ModeSelector);
    f.click(f.viewOf(e));
    f.click(f.viewOf(e));
    QVERIFY(e->isEditing());
    QVERIFY(f.bar()->isVisible());
    const QPoint at = target == "stroke" ? f.view(QPointF(500, 250)) : f.view(QPointF(300, 330));
    if (target == "stroke")
        QCOMPARE(f.board->itemAtViewPos(at), static_cast<QGraphicsItem*>(stroke));
    f.click(at);
    QVERIFY(!e->isEditing());
    QVERIFY(!f.frame()->isVisible());
    QVERIFY(!f.bar()->isVisible());
    QVERIFY(!f.menu()->isVisible());
    QVERIFY(f.frame()->textItem() != static_cast<QGraphicsItem*>(stroke));
}

void TstTextTools::formatBarLists()
{
    TextBoard f;
    const QStringList sizes = ITextElementToolBar::fontSizeTexts();
    QCOMPARE(sizes.size(), 52);
    QCOMPARE(sizes.first(), QStringLiteral("144"));
    QCOMPARE(sizes.last(), QStringLiteral("3"));
    QCOMPARE(sizes.at(sizes.indexOf("72") + 1), QStringLiteral("62"));
    QCOMPARE(sizes.at(sizes.indexOf("62") + 1), QStringLiteral("56"));
    QCOMPARE(sizes.at(sizes.indexOf("9") + 1), QStringLiteral("8.8"));
    QCOMPARE(sizes.at(sizes.indexOf("8.8") + 1), QStringLiteral("8"));

    // A bar of its own starts at "36" and "Arial"; attaching an element shows its values.
    ITextElementToolBar bar(nullptr, nullptr, f.board, f.board);
    QCOMPARE(bar.fontSizeBox()->count(), 52);
    QCOMPARE(bar.fontSizeBox()->currentText(), QStringLiteral("36"));
    QCOMPARE(bar.fontFamilyBox()->currentText(), QStringLiteral("Arial"));
    QVERIFY(!bar.isWindow());
    QCOMPARE(bar.colorPalette()->parentWidget(), static_cast<QWidget*>(f.board));
    auto* e = new ITextElement(QStringLiteral("x"));
    e->setFontFamily(QStringLiteral("Arial"));
    e->setFontPointSize(24);
    e->setDefaultTextColor(Qt::blue);
    f.page->addElement(e);
    bar.setTextItem(e);
    QCOMPARE(bar.fontSizeBox()->currentText(), QStringLiteral("24"));
    QCOMPARE(bar.fontFamilyBox()->currentText(), QStringLiteral("Arial"));
    QCOMPARE(e->font().pointSize(), 24);
    QCOMPARE(e->font().family(), QStringLiteral("Arial"));
    QCOMPARE(bar.colorPalette()->currentColor(), QColor(Qt::blue));
    // A size with a fraction gives the whole size below it.
    bar.fontSizeBox()->setCurrentText(QStringLiteral("13.5"));
    QCOMPARE(e->font().pointSize(), 13);
    // Slots without an element change nothing and do not fail.
    ITextElementToolBar loose(nullptr, nullptr, f.board, f.board);
    loose.onTextBold();
    loose.onTextColor();
    loose.onChangeFontSize(QStringLiteral("20"));
    QVERIFY(!loose.colorPalette()->isVisible());
}

// Every change applies to the whole text; the pointer over a list keeps the edit running.
void TstTextTools::formatBarChangesTheWholeTextAndKeepsEditing()
{
    TextBoard f;
    ITextElement* e = f.write(f.view(QPointF(100, 100)), QStringLiteral("whole"));
    QVERIFY(e);
    ITextElementToolBar* bar = f.bar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->fontSizeBox()->currentText(), QStringLiteral("24"));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar->fontSizeBox(), &enter);
    QVERIFY(!e->endEditOnFocusOut());
    bar->fontSizeBox()->setFocus(Qt::MouseFocusReason);
    QVERIFY(e->isEditing());
    bar->fontSizeBox()->setCurrentText(QStringLiteral("48"));
    QCOMPARE(e->font().pointSize(), 48);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar->fontSizeBox(), &leave);
    QVERIFY(e->endEditOnFocusOut());
    QVERIFY(e->isEditing());
    // The keys go to the element again.
    QTest::keyClicks(f.board, QStringLiteral("!"));
    QCOMPARE(e->toPlainText(), QStringLiteral("whole!"));

    const QStringList toggles = {"bold", "italic", "underline"};
    for (const QString& id : toggles) {
        QTest::mouseClick(bar->button(id), Qt::LeftButton);
        QVERIFY(e->isEditing());
    }
    QVERIFY(e->font().bold());
    QVERIFY(e->font().italic());
    QVERIFY(e->font().underline());
    QTest::mouseClick(bar->button("bold"), Qt::LeftButton);
    QCOMPARE(e->font().weight(), int(QFont::Normal));
    QVERIFY(e->isEditing());
}

void TstTextTools::colourPaletteOpensUnderItsButton()
{
    TextBoard f;
    ITextElement* e = f.write(f.view(QPointF(100, 100)), QStringLiteral("colour"));
    QVERIFY(e);
    ITextElementToolBar* bar = f.bar();
    IColorPalette* palette = bar->colorPalette();
    IToolButton* button = bar->button("color");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(palette->isVisible());
    QVERIFY(!e->endEditOnFocusOut());
    const QRect b = f.inBoard(button);
    const QRect p = f.inBoard(palette);
    QCOMPARE(p.left(), b.left() + (button->width() - palette->width()) / 2);
    QCOMPARE(p.top(), b.top() + button->height() + 20);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!palette->isVisible());
    QVERIFY(e->endEditOnFocusOut());

    // A colour while the element is selected recolours all of it and closes the palette.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(e->isSelected());
    emit palette->sgChangeColor(QColor(0, 128, 0), QColor());
    QVERIFY(!palette->isVisible());
    QCOMPARE(e->defaultTextColor(), QColor(0, 128, 0));
    QVERIFY(e->isEditing());
    // Not selected: no change. Hiding the bar closes an open palette.
    QTest::mouseClick(button, Qt::LeftButton);
    e->setSelected(false);
    emit palette->sgChangeColor(QColor(0, 0, 255), QColor());
    QCOMPARE(e->defaultTextColor(), QColor(0, 128, 0));
    bar->setToolBarVisible(false);
    QVERIFY(!palette->isVisible());
    QVERIFY(e->endEditOnFocusOut());
}

void TstTextTools::menuCopiesAndDeletes()
{
    TextBoard f;
    ITextElement* e = f.write(f.view(QPointF(120, 100)), QStringLiteral("twice"));
    QVERIFY(e);
    f.board->setMode(ModeSelector);
    f.click(f.viewOf(e));
    QVERIFY(f.menu()->isVisible());

    QTest::mouseClick(f.frame()->copyButton(), Qt::LeftButton);
    QCOMPARE(f.texts().size(), 2);
    ITextElement* copy = f.texts().last();
    QCOMPARE(copy->pos(), e->pos() + QPointF(15, 15));
    QCOMPARE(copy->toPlainText(), QStringLiteral("twice"));
    QCOMPARE(f.frame()->textItem(), static_cast<QGraphicsItem*>(copy));
    QVERIFY(f.frame()->isVisible());
    QVERIFY(f.frame()->isFrameSelected());
    QVERIFY(f.menu()->isVisible());

    QPointer<ITextElement> gone(copy);
    QTest::mouseClick(f.frame()->deleteButton(), Qt::LeftButton);
    QCOMPARE(f.texts(), QList<ITextElement*>() << e);
    QVERIFY(!f.frame()->isVisible());
    QVERIFY(!f.menu()->isVisible());
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(f.frame()->textItem(), static_cast<QGraphicsItem*>(nullptr));
}

void TstTextTools::deleteLeavesALockedElement()
{
    TextBoard f;
    ITextElement* e = f.write(f.view(QPointF(120, 100)), QStringLiteral("locked"));
    QVERIFY(e);
    f.board->setMode(ModeSelector);
    f.click(f.viewOf(e));
    f.frame()->onLock();
    QVERIFY(e->isLocked());
    QVERIFY(!f.menu()->isVisible());
    f.frame()->onDelete();
    QVERIFY(f.texts().contains(e));
    QVERIFY(!f.frame()->isVisible());
}

void TstTextTools::popUpMenuOpensBesideItsButton()
{
    QPointer<QMenu> menu;
    {
        TextBoard f;
        ICommonTextElementFrame* frame = f.frame();
        QSignalSpy pages(frame, &ICommonTextElementFrame::sgGotoPage);
        // A call with no widget behind it has nowhere to open.
        frame->onMenu();
        QVERIFY(!frame->popupMenu());

        auto* button = new QToolButton(f.board);
        button->setGeometry(40, 30, 50, 20);
        button->show();
        QObject::connect(button, &QToolButton::clicked, frame, &ICommonTextElementFrame::onMenu);
        QTest::mouseClick(button, Qt::LeftButton);
        menu = frame->popupMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(50 + 6, 20)));
        QVERIFY(!menu->parent());

        // Made once: the next click opens the same menu.
        menu->hide();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(frame->popupMenu(), menu.data());
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(pages.count(), 0);
    }
    // The menu goes with the frame, which goes with its page.
    QVERIFY(menu.isNull());
}

void TstTextTools::propertyChangeAnnouncesBothElements()
{
    TextBoard f;
    ITextElement first(QStringLiteral("first"));
    ITextElement second(QStringLiteral("second"));
    QSignalSpy changed(f.frame(), &ICommonTextElementFrame::sgItemPropertyChanged);
    // Reached as a slot, the way a signal would reach it.
    QVERIFY(QMetaObject::invokeMethod(f.frame(), "onItemPropertyChanged",
                                      Q_ARG(IElement*, &first), Q_ARG(IElement*, &second)));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<IElement*>(), static_cast<IElement*>(&first));
    QCOMPARE(changed.at(1).at(0).value<IElement*>(), static_cast<IElement*>(&second));
}

void TstTextTools::widgetsStayUnderTheFrameOnScreen_data()
{
    QTest::addColumn<int>("angle");
    QTest::newRow("upright") << 0;
    QTest::newRow("turned 90") << 90;
    QTest::newRow("turned 180") << 180;
    QTest::newRow("turned 270") << 270;
}

void TstTextTools::widgetsStayUnderTheFrameOnScreen()
{
    QFETCH(int, angle);
    TextBoard f(angle);
    // Written high on the board as it shows, so that the bar has room below.
    ITextElement* e = f.write(QPoint(200, 100), QStringLiteral("under"));
    QVERIFY(e);
    // The format bar hangs from the frame's lower left corner as the user sees it.
    const QRect outline = f.frameOnScreen();
    const QRect bar = f.inBoard(f.bar());
    QVERIFY2(bar.top() >= outline.bottom() && bar.top() <= outline.bottom() + 40,
             qPrintable(QStringLiteral("bar %1, frame bottom %2").arg(bar.top()).arg(outline.bottom())));
    QVERIFY(qAbs(bar.left() - outline.left()) <= 30);

    // The menu sits centred under the frame.
    f.board->setMode(ModeSelector);
    f.click(f.viewOf(e));
    QVERIFY(f.menu()->isVisible());
    const QRect selected = f.frameOnScreen();
    const QRect menu = f.inBoard(f.menu());
    QVERIFY2(qAbs(menu.center().x() - selected.center().x()) <= 16,
             qPrintable(QStringLiteral("menu centre %1, frame centre %2").arg(menu.center().x()).arg(selected.center().x())));
    QVERIFY(menu.top() >= selected.bottom());
    QVERIFY(menu.top() <= selected.bottom() + 40);
}

void TstTextTools::formatBarStaysOnTheBoard_data()
{
    QTest::addColumn<int>("angle");
    // Where the text is written, as a share of the board's width and height.
    QTest::addColumn<QPointF>("place");
    QTest::newRow("near the bottom") << 0 << QPointF(0.2, 0.85);
    QTest::newRow("near the bottom right") << 0 << QPointF(0.85, 0.85);
    QTest::newRow("near the right") << 0 << QPointF(0.85, 0.3);
    QTest::newRow("turned 90, near the bottom") << 90 << QPointF(0.3, 0.85);
    QTest::newRow("turned 180, near the bottom") << 180 << QPointF(0.5, 0.85);
}

void TstTextTools::formatBarStaysOnTheBoard()
{
    QFETCH(int, angle);
    QFETCH(QPointF, place);
    TextBoard f(angle);
    const QRect board = f.board->rect();
    const QPoint at(int(board.width() * place.x()), int(board.height() * place.y()));
    QVERIFY(f.write(at, QStringLiteral("edge")));
    QVERIFY(f.bar()->isVisible());
    // Every control of the bar can be reached, and the bar leaves the text in sight.
    const QRect bar = f.inBoard(f.bar());
    QVERIFY2(board.contains(bar), qPrintable(QStringLiteral("bar (%1, %2) %3 x %4 on a board of %5 x %6")
                                                 .arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height())
                                                 .arg(board.width()).arg(board.height())));
    QVERIFY(!bar.intersects(f.frameOnScreen()));
}

void TstTextTools::handlesFollowTheUiScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.5") << 1.5;
}

void TstTextTools::handlesFollowTheUiScale()
{
    QFETCH(double, scale);
    g_scale = scale;
    TextBoard f;
    const QPixmap picture(QStringLiteral(":/itemframe/resize.svg"));
    ICommonTextElementFrame* frame = f.frame();
    ITextFrameButton* corner = frame->handle(ITextElementFrame::BottomRightPlace);
    QCOMPARE(corner->pixmap().size(), QSize(int(picture.width() * scale), int(picture.height() * scale)));
    QCOMPARE(frame->bottomRightHandleRect().size(),
             QSizeF(int(picture.width() * scale), int(picture.height() * scale)));
    // The content starts beyond the handle band plus the extra space of the scale.
    const qreal extra = (scale - 1) * picture.width() * 0.5;
    QCOMPARE(frame->contentRect().left(), 12 + extra);
    QCOMPARE(frame->lockHandleRect().width(), 36 * scale);
    QCOMPARE(frame->lockHandleRect().center().x(), frame->bottomHandleRect().center().x());
    // The menu's buttons grow with the scale.
    ITextElement* e = f.write(f.view(QPointF(200, 100)), QStringLiteral("scaled"));
    QVERIFY(e);
    f.board->setMode(ModeSelector);
    f.click(f.viewOf(e));
    QCOMPARE(frame->copyButton()->height(), int(50 * scale));
}

QTEST_MAIN(TstTextTools)
#include "tst_texttools.moc"
