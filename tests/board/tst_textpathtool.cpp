// The text path element and the text path tool on a real board through viewport events and typed
// keys: the outline per line, the clip to the camera picture, the ink colour, clones, the editor
// after a tool change and after a clear, the board's off-picture hook and the cursor.

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include "board/item/iabstractframe.h"
#include "board/item/itextelement.h"
#include "board/model/imodemanager.h"
#include "board/model/itextpathmode.h"
#include "board/path/itextpathelement.h"
#include "boardfixture.h"
#include "customui/uiscale.h"
#include "service/iboardservice.h"

using namespace KT_IBOARD_ENUM;

namespace {

const QColor kInk(0, 128, 255);
const int kInkOpacity = 128;

class ServiceWithBoard : public IBoardService
{
public:
    explicit ServiceWithBoard(IBoard* board) { m_board = board; }
};

// The fixture's board, active, with the text path tool selected as the text tool's type.
struct TextPathBoard : BoardFixture
{
    TextPathBoard()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("board window not active");
        board->setFocus();
        board->boardState()->setInkColor(kInk);
        board->boardState()->setInkOpacity(kInkOpacity);
        board->setMode(ModeText);
        board->setMode(tool());
    }

    ITextPathMode* tool() const { return board->modeManager()->textPathMode(); }

    QList<ITextPathElement*> drawings() const
    {
        QList<ITextPathElement*> found;
        for (IElement* element : page->elements()) {
            if (auto* drawing = dynamic_cast<ITextPathElement*>(element))
                found << drawing;
        }
        return found;
    }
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
    // A click that places the editor, then the keys; lines are typed with Return between them.
    void type(const QPoint& at, const QStringList& lines)
    {
        click(at);
        for (int i = 0; i < lines.size(); ++i) {
            if (i)
                QTest::keyClick(board, Qt::Key_Return);
            QTest::keyClicks(board, lines.at(i));
        }
    }
};

// The element painted alone on a transparent image of the scene rectangle.
QImage paintAlone(IPathElement* element, const QRectF& sceneRect)
{
    QImage image(sceneRect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-sceneRect.topLeft());
    painter.setTransform(static_cast<QGraphicsItem*>(element)->sceneTransform(), true);
    QStyleOptionGraphicsItem option;
    element->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

int inkedPixels(const QImage& image, const QRect& part)
{
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstTextPathTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        qRegisterMetaType<QList<IElement*>>("QList<IElement*>");
    }
    void init() { g_scale = g_scaleX = g_scaleY = 1.0; }

    void newElementIsAnEmptyTextPath();
    void releasePlacesTheEditor();
    void twoLinesGiveTwoOutlinesOneLineApart();
    void textOutsideThePictureIsNotShown();
    void colourIsTheInkWhateverTheEditorShows();
    void cloneRendersLikeItsSource();
    void toolChangeAndBackLeavesOneDrawing();
    void pressOffThePictureFinishes();
    void clearThenReleaseMakesANewEditor_data();
    void clearThenReleaseMakesANewEditor();
    void cursorIsTheIBeamAndComesBack();
};

void TstTextPathTool::newElementIsAnEmptyTextPath()
{
    ITextPathElement element;
    QCOMPARE(element.type(), 65551);
    QCOMPARE(element.pathKind(), 1);
    QCOMPARE(element.text(), QString());
    QCOMPARE(element.origin(), QPointF());
    QCOMPARE(element.font(), QFont());
    QVERIFY(element.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(element.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QVERIFY(!(element.flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(!element.name().isEmpty());
    QVERIFY(!element.name().contains(QLatin1Char('{')));
    QVERIFY(element.path().isEmpty());

    const ITextPathElement made(QStringLiteral("Hi"));
    QCOMPARE(made.text(), QStringLiteral("Hi"));
    QVERIFY(!made.path().isEmpty());
}

// The editor: Arial 24 points, 500 wide, in the ink colour at the ink opacity, at the release
// point, editing in the page's text frame; the tool type stays the text tool's.
void TstTextPathTool::releasePlacesTheEditor()
{
    TextPathBoard f;
    QCOMPARE(f.board->currentModeType(), ModeText);
    QCOMPARE(f.board->currentMode(), static_cast<IModeBase*>(f.tool()));
    const QPoint at = f.view(QPointF(100, 100));
    f.click(at);
    ITextElement* editor = f.tool()->editor();
    QVERIFY(editor);
    QCOMPARE(f.texts(), QList<ITextElement*>() << editor);
    QCOMPARE(editor->font().family(), QStringLiteral("Arial"));
    QCOMPARE(editor->font().pointSize(), 24);
    QCOMPARE(editor->textWidth(), 500.0);
    QColor ink = kInk;
    ink.setAlpha(kInkOpacity);
    QCOMPARE(editor->defaultTextColor(), ink);
    QCOMPARE(editor->pos(), f.board->mapToSceneRounded(at));
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    QVERIFY(editor->textInteractionFlags() & Qt::TextEditable);
    QVERIFY(f.page->textFrame()->isFrameItemVisible());
    QCOMPARE(f.board->boardState()->currentTextItem(), static_cast<QGraphicsTextItem*>(editor));
    QVERIFY(!f.board->boardState()->isBusy());

    // The next release moves the same editor.
    const QPoint next = f.view(QPointF(200, 150));
    f.click(next);
    QCOMPARE(f.tool()->editor(), editor);
    QCOMPARE(editor->pos(), f.board->mapToSceneRounded(next));
    QCOMPARE(f.texts().size(), 1);
    QVERIFY(f.drawings().isEmpty());
}

void TstTextPathTool::twoLinesGiveTwoOutlinesOneLineApart()
{
    TextPathBoard f;
    const QPoint at = f.view(QPointF(60, 80));
    f.type(at, {QStringLiteral("Hi"), QStringLiteral("Hi")});
    ITextElement* editor = f.tool()->editor();
    QVERIFY(editor);
    QCOMPARE(editor->toPlainText(), QStringLiteral("Hi\nHi"));
    const QPointF editorPos = editor->pos();
    const QFont font = editor->font();

    f.press(f.view(QPointF(300, 300)));
    QCOMPARE(f.drawings().size(), 1);
    ITextPathElement* drawing = f.drawings().first();
    QCOMPARE(drawing->text(), QStringLiteral("Hi\nHi"));
    QCOMPARE(drawing->origin(), editorPos + QPointF(2, 39));
    QCOMPARE(drawing->font(), font);

    const int lineHeight = QFontMetrics(font).height() + 1;
    QPainterPath line;
    line.addText(drawing->origin(), font, QStringLiteral("Hi"));
    QVERIFY(!line.isEmpty());
    QPainterPath both = line;
    both.addPath(line.translated(0, lineHeight));
    QCOMPARE(drawing->path(), both);
    // Converted once: the editor is empty again.
    QCOMPARE(editor->toPlainText(), QString());
    f.release(f.view(QPointF(300, 300)));
}

// Text typed across the picture's lower edge: the lines below the picture are erased from the
// drawing, never shown; the outline itself stays whole.
void TstTextPathTool::textOutsideThePictureIsNotShown()
{
    TextPathBoard f;
    const QRectF picture = f.board->backgroundRect();
    QCOMPARE(picture, QRectF(0, 0, 640, 360));
    f.type(f.view(QPointF(40, 300)), {QStringLiteral("Mm"), QStringLiteral("Mm"),
                                      QStringLiteral("Mm")});
    f.press(f.view(QPointF(300, 100)));
    f.release(f.view(QPointF(300, 100)));
    QCOMPARE(f.drawings().size(), 1);
    ITextPathElement* drawing = f.drawings().first();
    QVERIFY(drawing->path().boundingRect().bottom() > picture.bottom() + 40);
    QVERIFY(!drawing->eraseRegion().isEmpty());

    const QRectF area(0, 280, 640, 200);
    const QImage image = paintAlone(drawing, area);
    const int inside = inkedPixels(image, QRect(0, 0, 640, int(picture.bottom() - area.top())));
    const int outside = inkedPixels(image, QRect(0, int(picture.bottom() - area.top()), 640,
                                                 int(area.bottom() - picture.bottom())));
    QVERIFY(inside > 50);
    QCOMPARE(outside, 0);

    // Rendered on the board: below the picture the board shows no ink.
    const QImage shown = f.board->grab().toImage();
    const QPoint below = f.view(QPointF(60, picture.bottom() + 30));
    for (int x = below.x() - 20; x < below.x() + 20; ++x) {
        const QColor c = shown.pixelColor(x, below.y());
        QVERIFY2(!(c.blue() > 150 && c.red() < 100), qPrintable(c.name()));
    }
    const QString dir = QStringLiteral("/work/shots/figtool47");
    if (QDir(dir).exists())
        shown.save(dir + QStringLiteral("/textpath-clipped.png"));
}

void TstTextPathTool::colourIsTheInkWhateverTheEditorShows()
{
    TextPathBoard f;
    f.type(f.view(QPointF(60, 80)), {QStringLiteral("Ink")});
    f.tool()->editor()->setDefaultTextColor(Qt::green);
    f.press(f.view(QPointF(300, 300)));
    QCOMPARE(f.drawings().size(), 1);
    ITextPathElement* drawing = f.drawings().first();
    QCOMPARE(drawing->penColor().rgb(), kInk.rgb());
    QCOMPARE(drawing->alpha(), kInkOpacity);

    const QImage image = paintAlone(drawing, drawing->sceneBoundingRect())
                             .convertToFormat(QImage::Format_ARGB32);
    QColor expected = kInk;
    expected.setAlpha(kInkOpacity);
    QCOMPARE(drawing->paintBrush().color(), expected);
    QCOMPARE(drawing->paintBrush().style(), Qt::SolidPattern);
    QCOMPARE(drawing->paintPen().style(), Qt::NoPen);
    // The fullest pixels carry the ink at the ink opacity.
    int best = 0;
    QColor fullest;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > best) {
                best = c.alpha();
                fullest = c;
            }
        }
    }
    QVERIFY(qAbs(best - kInkOpacity) <= 1);
    // Each channel within a few steps of the ink (rounding at half alpha).
    const QString seen = QString("%1 %2 %3").arg(fullest.red()).arg(fullest.green()).arg(fullest.blue());
    QVERIFY2(qAbs(fullest.red() - kInk.red()) <= 4, qPrintable(seen));
    QVERIFY2(qAbs(fullest.green() - kInk.green()) <= 4, qPrintable(seen));
    QVERIFY2(qAbs(fullest.blue() - kInk.blue()) <= 4, qPrintable(seen));
    f.release(f.view(QPointF(300, 300)));
}

void TstTextPathTool::cloneRendersLikeItsSource()
{
    ITextPathElement source;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(36);
    source.setFont(font);
    source.setOrigin(QPointF(5, 40));
    source.setText(QStringLiteral("Clone\nme"));
    source.setPenColor(Qt::darkRed);
    source.setAlpha(200);

    ITextPathElement* copy = dynamic_cast<ITextPathElement*>(source.clone());
    QVERIFY(copy);
    QScopedPointer<QGraphicsItem> owner(copy);
    QCOMPARE(copy->font(), font);
    QCOMPARE(copy->origin(), QPointF(5, 40));
    QCOMPARE(copy->text(), source.text());
    QCOMPARE(copy->path(), source.path());
    QCOMPARE(copy->penColor(), source.penColor());
    QCOMPARE(copy->alpha(), 200);
    QVERIFY(copy->name() != source.name());

    const QRectF area(0, 0, 300, 160);
    const QImage a = paintAlone(&source, area);
    QVERIFY(inkedPixels(a, a.rect()) > 100);
    QCOMPARE(paintAlone(copy, area), a);

    // Not onto another kind of path element.
    IPathElement plain;
    source.copyItemParameters(&plain);
    QVERIFY(plain.penColor() != source.penColor());
}

// Leaving the tool converts what is typed; coming back and pressing draws nothing more.
void TstTextPathTool::toolChangeAndBackLeavesOneDrawing()
{
    TextPathBoard f;
    f.type(f.view(QPointF(60, 80)), {QStringLiteral("Once")});
    f.board->setMode(ModeSelector);
    QCOMPARE(f.drawings().size(), 1);
    QVERIFY(!f.tool()->editor()->isVisible());
    QVERIFY(!f.page->textFrame()->isFrameItemVisible());

    f.board->setMode(ModeText);
    f.board->setMode(f.tool());
    f.press(f.view(QPointF(300, 300)));
    f.release(f.view(QPointF(300, 300)));
    QCOMPARE(f.drawings().size(), 1);
    // Deactivating again with the empty editor draws nothing either.
    f.board->setMode(ModeSelector);
    QCOMPARE(f.drawings().size(), 1);
}

// A press off the picture while the tool type is the text tool's reaches the text path tool,
// which finishes: the text becomes a drawing and the editor hides.
void TstTextPathTool::pressOffThePictureFinishes()
{
    TextPathBoard f;
    f.type(f.view(QPointF(60, 80)), {QStringLiteral("Edge")});
    const QPoint off(300, 20);
    QVERIFY(!f.board->backgroundRect().contains(f.board->mapToScene(off)));
    f.press(off);
    f.release(off);
    QCOMPARE(f.drawings().size(), 1);
    QCOMPARE(f.drawings().first()->text(), QStringLiteral("Edge"));
    QVERIFY(!f.tool()->editor()->isVisible());
}

void TstTextPathTool::clearThenReleaseMakesANewEditor_data()
{
    QTest::addColumn<bool>("waitForDisposal");
    QTest::newRow("editor destroyed") << true;
    QTest::newRow("editor taken off, not yet destroyed") << false;
}

// Clear takes the editor off the page; the next release makes a new editor, which is typed in
// and converted as usual.
void TstTextPathTool::clearThenReleaseMakesANewEditor()
{
    QFETCH(bool, waitForDisposal);

    TextPathBoard f;
    ServiceWithBoard service(f.board);
    f.type(f.view(QPointF(60, 80)), {QStringLiteral("Gone")});
    const IElementGuard old(f.tool()->editor());
    QVERIFY(!old.isNull());
    service.clearBoard();
    QVERIFY(f.page->elements().isEmpty());
    QCOMPARE(f.tool()->editor(), nullptr);
    if (waitForDisposal)
        QTRY_VERIFY(old.isNull());

    f.type(f.view(QPointF(100, 120)), {QStringLiteral("New")});
    ITextElement* editor = f.tool()->editor();
    QVERIFY(editor);
    QVERIFY(old.isNull() || old.element() != static_cast<IElement*>(editor));
    QCOMPARE(f.texts(), QList<ITextElement*>() << editor);
    f.press(f.view(QPointF(300, 300)));
    QCOMPARE(f.drawings().size(), 1);
    QCOMPARE(f.drawings().first()->text(), QStringLiteral("New"));
    f.release(f.view(QPointF(300, 300)));
    QTRY_VERIFY(old.isNull());
}

void TstTextPathTool::cursorIsTheIBeamAndComesBack()
{
    TextPathBoard f;
    f.board->setCursor(Qt::CrossCursor);
    f.tool()->activate();
    QCOMPARE(f.board->cursor().shape(), Qt::IBeamCursor);
    f.tool()->deactivate();
    QCOMPARE(f.board->cursor().shape(), Qt::CrossCursor);
}

QTEST_MAIN(TstTextPathTool)
#include "tst_textpathtool.moc"
