// Board text in the whole main window on a real X server, through real mouse and key events:
// the board bar's Text button, writing, the format bar, the Copy / Delete menu, the selector and
// the end of a text edit by a press off the board, also in full screen.
// With LUMADESK_SHOTS_DIR set, the format bar and the menu are saved there as screenshots.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QtTest>

#include "barsfixture.h"
#include "board/islide.h"
#include "board/item/icommontextelementframe.h"
#include "customui/itransparentframe.h"
#include "board/item/itextelement.h"
#include "board/item/itextelementtoolbar.h"
#include "board/model/iboardstate.h"
#include "customui/ibasewidget.h"
#include "customui/itoolbutton.h"
#include "customui/iimglistwidget.h"
#include "customui/imaintitlewidget.h"
#include "customui/uiscale.h"
#include "paintedscreen.h"

using namespace KT_IBOARD_ENUM;

namespace {

QList<ITextElement*> texts(IBoard* board)
{
    QList<ITextElement*> found;
    for (IElement* element : board->currentSlide()->elements()) {
        if (auto* text = dynamic_cast<ITextElement*>(element))
            found << text;
    }
    return found;
}

// Pixels of the colour (alpha and a little tolerance aside) in the image.
int pixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 200 && qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40
                && qAbs(c.blue() - color.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestBoardText : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;

    MainFrame* frame() const { return m_fixture->frame.get(); }
    IBoard* board() const { return frame()->m_pBoard; }
    ICommonTextElementFrame* textFrame() const
    {
        return dynamic_cast<ICommonTextElementFrame*>(board()->textFrame());
    }
    QWidget* viewport() const { return board()->viewport(); }
    // A view point of the picture, as fractions of its shown rectangle.
    QPoint onPicture(qreal fx, qreal fy) const
    {
        const QRectF r = board()->backgroundRect();
        return board()->mapFromScene(QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()));
    }
    void clickAt(QWidget* widget, const QPoint& pos)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    }
    void clickBoard(const QPoint& pos) { clickAt(viewport(), pos); }
    // Keys go where the keyboard focus is, as the user's keys do.
    void typeKeys(const QString& text)
    {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClicks(target, text);
    }
    // The widget's rectangle on the screen.
    static QRect onScreen(QWidget* widget)
    {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    void shoot(const QString& name, const QRect& around)
    {
        const QString dir = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        const QRect area = around.adjusted(-120, -120, 120, 160).intersected(frame()->geometry());
        const QPixmap shot = paintedScreen(area);
        QVERIFY(shot.save(QDir(dir).filePath(name)));
        const QPixmap whole = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(whole.save(QDir(dir).filePath(QStringLiteral("whole-") + name)));
    }
    // Chooses a text of the combo box's list with the mouse, the pointer coming onto the box first.
    bool choose(QComboBox* box, const QString& text, ITextElement* edited)
    {
        // The pointer on the list keeps the edit running when the list takes the focus.
        QTest::mouseMove(box);
        if (!QTest::qWaitFor([edited] { return !edited->endEditOnFocusOut(); }, 10000))
            return false;
        clickAt(box, box->rect().center());
        QAbstractItemView* list = box->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 10000))
            return false;
        const QModelIndex index = box->model()->index(box->findText(text), 0);
        list->scrollTo(index);
        // The list ignores a release that comes too soon after it opened: click until it closes.
        return QTest::qWaitFor(
            [&] {
                if (!list->isVisible())
                    return true;
                const QPoint at = list->visualRect(index).center();
                QTest::mouseMove(list->viewport(), at);
                clickAt(list->viewport(), at);
                return !list->isVisible();
            },
            15000);
    }

private slots:
    void initTestCase()
    {
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        IBoardService::instance()->init();
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isEnabled(), 60000);
        frame()->setWindowState(Qt::WindowMaximized);
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        m_fixture->click(1, 0); // the board bar
        QVERIFY(frame()->m_pBoardToolBar->isVisible());
    }

    void cleanup()
    {
        if (board()->isFullScreenFit())
            board()->toggleFullScreen();
        if (board()->rotationAngle() != 0)
            board()->resetView();
        m_fixture->click(2, 0);
        IBoardService::instance()->clearBoard();
    }

    // The whole road: write, format, copy, delete the copy, select, clear.
    void writeFormatCopyDeleteSelectClear()
    {
        BarsFixture& f = *m_fixture;
        board()->boardState()->setInkColor(QColor(0, 0, 255));
        board()->boardState()->setInkOpacity(255);
        // The transparency pop-up gives the board its value whenever the bar hides it.
        frame()->m_pTransparentFrame->setCurrentTransparent(255);
        f.click(2, 5);
        QCOMPARE(board()->currentModeType(), ModeText);
        QVERIFY(f.button(2, 5)->isChecked());

        const QPoint at = onPicture(0.3, 0.3);
        clickBoard(at);
        QCOMPARE(texts(board()).size(), 1);
        ITextElement* e = texts(board()).first();
        QVERIFY(e->isEditing());
        typeKeys(QStringLiteral("abc"));
        QCOMPARE(e->toPlainText(), QStringLiteral("abc"));

        ITextElementToolBar* bar = textFrame()->formatBar();
        QVERIFY(bar->isVisible());
        QVERIFY(board()->rect().contains(QRect(bar->pos(), bar->size())));
        shoot(QStringLiteral("formatbar.png"), onScreen(bar));

        // Size 13.5 from the list: point size 13, the edit goes on and takes keys.
        QVERIFY(choose(bar->fontSizeBox(), QStringLiteral("13.5"), e));
        QCOMPARE(e->font().pointSize(), 13);
        QVERIFY(e->isEditing());
        QCOMPARE(board()->currentModeType(), ModeText);
        QTest::mouseMove(viewport(), at);
        QTRY_VERIFY_WITH_TIMEOUT(e->endEditOnFocusOut(), 10000);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board()));

        // Bold twice: back to normal weight, still editing.
        IToolButton* bold = bar->button(QStringLiteral("bold"));
        clickAt(bold, bold->rect().center());
        QVERIFY(e->font().bold());
        clickAt(bold, bold->rect().center());
        QCOMPARE(e->font().weight(), int(QFont::Normal));
        QVERIFY(e->isEditing());
        QCOMPARE(board()->currentModeType(), ModeText);
        typeKeys(QStringLiteral("d"));
        QCOMPARE(e->toPlainText(), QStringLiteral("abcd"));

        // A click off the picture ends the edit: the selector with Move checked.
        const QRect gallery = onScreen(frame()->m_pImgListWidget);
        clickAt(frame()->m_pImgListWidget, frame()->m_pImgListWidget->rect().center());
        QVERIFY(!gallery.isEmpty());
        QCOMPARE(board()->currentModeType(), ModeSelector);
        QVERIFY(f.button(2, 0)->isChecked());
        QVERIFY(!e->isEditing());
        QVERIFY(!bar->isVisible());

        // Select it: the menu with Copy and Delete.
        clickBoard(board()->mapFromScene(e->sceneBoundingRect().center()));
        QVERIFY(textFrame()->isVisible());
        IBaseWidget* menu = textFrame()->toolMenu();
        QVERIFY(menu->isVisible());
        QVERIFY(!textFrame()->lockButton()->isVisible());
        shoot(QStringLiteral("menu.png"), onScreen(menu));

        clickAt(textFrame()->copyButton(), textFrame()->copyButton()->rect().center());
        QCOMPARE(texts(board()).size(), 2);
        ITextElement* copy = texts(board()).last();
        QCOMPARE(copy->pos(), e->pos() + QPointF(15, 15));
        QCOMPARE(textFrame()->textItem(), static_cast<QGraphicsItem*>(copy));
        QVERIFY(menu->isVisible());
        clickAt(textFrame()->deleteButton(), textFrame()->deleteButton()->rect().center());
        QCOMPARE(texts(board()), QList<ITextElement*>() << e);
        QVERIFY(!textFrame()->isVisible());
        QVERIFY(!menu->isVisible());

        // The original again with the selector; the annotations hold it in the pen's colour.
        clickBoard(board()->mapFromScene(e->sceneBoundingRect().center()));
        QCOMPARE(textFrame()->textItem(), static_cast<QGraphicsItem*>(e));
        QVERIFY(textFrame()->isFrameSelected());
        const QImage still = board()->renderBoardImage(1, 1);
        QVERIFY(pixelsOf(still, QColor(0, 0, 255)) > 20);

        // Clear takes the text off and hides the frame.
        f.click(2, 8);
        QVERIFY(texts(board()).isEmpty());
        QVERIFY(!textFrame()->isVisible());
        QVERIFY(!menu->isVisible());
        QCOMPARE(pixelsOf(board()->renderBoardImage(1, 1), QColor(0, 0, 255)), 0);
    }

    // The format bar and each of its lists and buttons lie whole on the board that shows
    // between the gallery, the board bar, the title bar and the camera bar, wherever near its
    // edges the text is written (at 1920 x 1080 and, run again, at 1366 x 768).
    void formatBarOnTheOpenBoard_data()
    {
        QTest::addColumn<QString>("xAt");
        QTest::addColumn<QString>("yAt");
        QTest::newRow("right edge") << "right" << "middle";
        QTest::newRow("bottom right corner") << "right" << "bottom";
        QTest::newRow("top right corner") << "right" << "top";
        QTest::newRow("bottom edge") << "middle" << "bottom";
        QTest::newRow("left edge") << "left" << "middle";
    }

    void formatBarOnTheOpenBoard()
    {
        QFETCH(QString, xAt);
        QFETCH(QString, yAt);
        BarsFixture& f = *m_fixture;
        const QRect gallery = onScreen(frame()->m_pImgListWidget);
        const QRect side = onScreen(frame()->m_pBoardToolBar);
        const QRect title = onScreen(frame()->m_pTitleWidget);
        const QRect cameraBar = onScreen(frame()->m_pCameraToolBar);
        const QRect open(QPoint(gallery.right() + 1, title.bottom() + 1), QPoint(side.left() - 1, cameraBar.top() - 1));
        const int inset = int(30 * g_scale);
        const auto along = [inset](const QString& where, int first, int last) {
            return where == QLatin1String("middle") ? (first + last) / 2
                   : where == QLatin1String("left") || where == QLatin1String("top") ? first + inset
                                                                                      : last - inset;
        };
        const QPoint at(along(xAt, open.left(), open.right()), along(yAt, open.top(), open.bottom()));

        f.click(2, 5);
        QCOMPARE(board()->currentModeType(), ModeText);
        clickBoard(viewport()->mapFromGlobal(at));
        ITextElement* e = texts(board()).value(0);
        QVERIFY(e && e->isEditing());
        typeKeys(QStringLiteral("Edge"));
        ITextElementToolBar* bar = textFrame()->formatBar();
        QTRY_VERIFY(bar->isVisible());
        shoot(QStringLiteral("formatbar-%1-%2-%3.png").arg(QGuiApplication::primaryScreen()->size().width()).arg(xAt, yAt),
              onScreen(bar));
        const auto where = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QList<QWidget*> parts{bar, bar->fontFamilyBox(), bar->fontSizeBox()};
        for (const char* id : {"color", "bold", "italic", "underline"})
            parts << bar->button(QString::fromLatin1(id));
        for (QWidget* part : qAsConst(parts)) {
            QVERIFY(part && part->isVisible());
            QVERIFY2(open.contains(onScreen(part)),
                     qPrintable(QStringLiteral("%1 at %2, the open board %3").arg(part->objectName(), where(onScreen(part)),
                                                                              where(open))));
        }
        // The bar does not cover the text it formats.
        const QRect text = board()->mapFromScene(e->sceneBoundingRect()).boundingRect();
        QVERIFY(!QRect(viewport()->mapToGlobal(text.topLeft()), text.size()).intersects(onScreen(bar)));
    }

    // On a turned board the text stands upright and the widgets hang under the frame on screen.
    void turnedBoard()
    {
        BarsFixture& f = *m_fixture;
        board()->rotateView(90);
        f.click(2, 5);
        clickBoard(onPicture(0.4, 0.4));
        QCOMPARE(texts(board()).size(), 1);
        ITextElement* e = texts(board()).first();
        typeKeys(QStringLiteral("turned"));
        QCOMPARE(e->rotation(), -90.0);
        ITextElementToolBar* bar = textFrame()->formatBar();
        QVERIFY(bar->isVisible());
        const QRect text = board()->mapFromScene(e->sceneBoundingRect()).boundingRect();
        QVERIFY(bar->y() >= text.bottom());
        shoot(QStringLiteral("formatbar-turned.png"), onScreen(bar).united(QRect(viewport()->mapToGlobal(text.topLeft()), text.size())));
        IToolButton* colour = bar->button(QStringLiteral("color"));
        clickAt(colour, colour->rect().center());
        QVERIFY(bar->colorPalette()->isVisible());
        shoot(QStringLiteral("palette-turned.png"), onScreen(bar).united(onScreen(bar->colorPalette())));
        clickAt(colour, colour->rect().center());
        QVERIFY(!bar->colorPalette()->isVisible());
        QVERIFY(e->isEditing());

        // The edit's end fits the element to its text.
        f.click(2, 0);
        clickBoard(board()->mapFromScene(e->sceneBoundingRect().center()));
        IBaseWidget* menu = textFrame()->toolMenu();
        QVERIFY(menu->isVisible());
        const QRect fitted = board()->mapFromScene(e->sceneBoundingRect()).boundingRect();
        QVERIFY(menu->y() >= fitted.bottom());
        QVERIFY2(qAbs(menu->geometry().center().x() - fitted.center().x()) <= 20,
                 qPrintable(QStringLiteral("menu %1, text %2").arg(menu->geometry().center().x()).arg(fitted.center().x())));
        shoot(QStringLiteral("menu-turned.png"),
              onScreen(menu).united(QRect(viewport()->mapToGlobal(fitted.topLeft()), fitted.size())));
    }

    // In full screen the bars are gone: a press near the screen's edge is on the board and the
    // edit goes on; presses on the format bar never end it.
    void fullScreenPressNearTheEdgeKeepsEditing()
    {
        BarsFixture& f = *m_fixture;
        clickAt(viewport(), onPicture(0.5, 0.5)); // selector: nothing to select
        QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, onPicture(0.5, 0.5));
        QVERIFY(board()->isFullScreenFit());
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isFullScreen(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!frame()->m_pBoardToolBar->isVisible(), 20000);

        f.button(2, 5)->click();
        QCOMPARE(board()->currentModeType(), ModeText);
        clickBoard(onPicture(0.3, 0.3));
        ITextElement* e = texts(board()).value(0);
        QVERIFY(e && e->isEditing());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint edge(screen.left() + 5, screen.center().y());
        QVERIFY(!IBoardService::boardArea(QGuiApplication::primaryScreen()->availableGeometry(), g_scale)
                     .contains(edge));
        emit static_cast<IApplication*>(qApp)->sgGMousePressEvent(edge);
        QCOMPARE(board()->currentModeType(), ModeText);
        IToolButton* italic = textFrame()->formatBar()->button(QStringLiteral("italic"));
        clickAt(italic, italic->rect().center());
        QVERIFY(e->font().italic());
        QVERIFY(e->isEditing());
        QCOMPARE(board()->currentModeType(), ModeText);
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestBoardText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardtext.moc"
