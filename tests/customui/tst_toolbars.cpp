// The main window's three tool bars on their own: ids, shown buttons, tool tips, icons, sizes
// under the UI scale, checking and enabling (a disabled button looks faded), button positions
// and the click reports.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include "customui/iboardtoolbar.h"
#include "customui/icameratoolbar.h"
#include "customui/iitoolbutton.h"
#include "customui/irighttoolbar.h"
#include "customui/uiscale.h"

// Builds real bar widgets, drives them by simulated clicks or by their setters, and reads the
// outcome back from the buttons, the emitted signals and grabbed pictures. Table-driven tests get
// a bar by name through makeBar() and handle it as IToolBarBase; the others construct the concrete
// bars themselves. Resources must be registered before a bar is made or an icon read, which
// initTestCase() sees to. The state that outlives a single test is the global UI scale, so a test
// that changes it holds a ScaleGuard, declared ahead of its bars.
void lumadeskInitResources();

namespace {

// Sets the UI scale for the bars made while it lives.
struct ScaleGuard
{
    // All three factors get the same value, so horizontal, vertical and overall scaling cannot
    // differ under a guard.
    explicit ScaleGuard(double scale) { g_scale = g_scaleX = g_scaleY = scale; }
    // Goes back to 1.0, not to the value found at construction, so guards must not be nested. As a
    // destructor it also runs when a failed check returns early from the test, which keeps the
    // scale from leaking into the next one.
    ~ScaleGuard() { g_scale = g_scaleX = g_scaleY = 1.0; }
};

// The checked buttons of a bar, in id order.
QList<int> checkedIds(const IToolBarBase& bar)
{
    // The order is that of buttonIds(), so expected lists must be written in that order too.
    QList<int> ids;
    for (int id : bar.buttonIds())
        if (bar.button(id)->isChecked())
            ids << id;
    return ids;
}

// Asks isHidden(), not isVisible(): a child of a bar that was never shown is not visible, yet it
// counts as hidden only when hidden explicitly. This lets buttons() use it on a bar it never
// shows.
QList<int> shownIds(const IToolBarBase& bar)
{
    QList<int> ids;
    for (int id : bar.buttonIds())
        if (!bar.button(id)->isHidden())
            ids << id;
    return ids;
}

// The plain text of a button's rich tool tip.
QString tipText(const IIToolButton* button)
{
    // Parsing the HTML drops the markup, so the comparison depends on the words of the tip and not
    // on its styling.
    QTextDocument doc;
    doc.setHtml(button->toolTip());
    return doc.toPlainText();
}

// Whether the picture paints anything: a drawn icon, not an empty or missing file.
bool drawsSomething(const QString& path)
{
    // A missing file and one that does not parse both leave the renderer invalid, and so count as
    // drawing nothing.
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return false;
    // A picture with an empty default size gives an image without pixels; the loops then find
    // nothing and the result is false.
    QImage image(svg.defaultSize(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so without this fill leftover bytes could pass for
    // drawn pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    // One nearly opaque pixel (alpha above 200 of 255) is enough; a picture made only of faint
    // pixels does not count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200)
                return true;
    return false;
}

// The brightest pixel of the part of the picture, laid over black.
int brightest(const QImage& picture, const QRect& part)
{
    // ARGB32 keeps colour unmultiplied by alpha, so the weighting below applies alpha exactly
    // once. A premultiplied format would darken translucent pixels twice.
    const QImage image = picture.copy(part).convertToFormat(QImage::Format_ARGB32);
    // Each pixel counts as its grey value times its alpha over 255: grey 200 at alpha 102 gives
    // 80. Transparent pixels give 0, as does an empty part.
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = qMax(most, qGray(image.pixel(x, y)) * qAlpha(image.pixel(x, y)) / 255);
    return most;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with initTestCase()
// first, and feeds each x() from the rows of x_data(). Helpers such as makeBar() must stay out of
// the slots section, or they would be taken for tests.
class TestToolBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { lumadeskInitResources(); }

    // The tips pair with the ids by index, hidden buttons included, so a new button needs an entry
    // in both lists. The shown list leaves out 10 on the board bar and 1, 3, 4, 5, 8 and 15 on the
    // camera bar.
    void buttons_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("right") << "right" << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 1, 2, 3, 4, 5}
                               << QStringList{"Board", "Magnifier", "Zoom-in", "Zoom-out", "Rotate",
                                              "Self-adapting"};
        QTest::newRow("board") << "board" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                               << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                               << QStringList{"Move", "Pencil", "Thickness", "Color", "Transparency", "Text",
                                              "Shape", "Eraser", "Clear", "Home", "Desktop"};
        QTest::newRow("camera") << "camera"
                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}
                                << QList<int>{0, 2, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17}
                                << QStringList{"Focus and Exposure", "Magnifier", "Resolution", "Zoom-in",
                                               "Zoom-out", "Rotate", "Freeze", "Color-adjusting", "Self-adapting",
                                               "Automatic edging", "Snap", "Photo-mode", "Video-Recording", "OCR",
                                               "PDF", "Camera", "Picture-in-picture", "Split-screen"};
    }

    // Every id has its button and tool tip; the hidden ones stay in the map.
    void buttons()
    {
        QFETCH(QString, bar);
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, shown);
        QFETCH(QStringList, tips);
        std::unique_ptr<IToolBarBase> b = makeBar(bar);
        QCOMPARE(b->buttonIds(), ids);
        QCOMPARE(shownIds(*b), shown);
        // buttonId() returns a QVariant, so the expected int is wrapped to compare both type and
        // value.
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(b->button(ids[i])->buttonId(), QVariant(ids[i]));
            QCOMPARE(tipText(b->button(ids[i])), tips[i]);
        }
        for (int id : ids)
            QVERIFY(b->button(id)->isEnabled());
    }

    // Every icon the bars name is compiled in and draws something; the camera bar's buttons
    // show their click icon while pressed and checked.
    void icons()
    {
        IRightToolBar right(nullptr);
        IBoardToolBar board(nullptr);
        ICameraToolBar camera(nullptr);
        QStringList paths;
        // The casts give the braced list one element type; three different pointer types would not
        // deduce.
        for (IToolBarBase* bar : {static_cast<IToolBarBase*>(&right), static_cast<IToolBarBase*>(&board),
                                  static_cast<IToolBarBase*>(&camera)}) {
            for (int id : bar->buttonIds()) {
                IIToolButton* b = bar->button(id);
                paths << b->normalIcon();
                // Ties the style sheet to the path the button reports, so the drawing check
                // further down covers the icon really used.
                QVERIFY2(b->styleSheet().contains("image: url(" + b->normalIcon() + ")"), qPrintable(b->normalIcon()));
                if (bar == &camera) {
                    paths << b->checkedIcon();
                    QVERIFY(b->checkedIcon().endsWith("click.svg"));
                    QVERIFY(b->styleSheet().contains("QToolButton:pressed{background-color:"));
                }
            }
        }
        // qAsConst keeps the loop from detaching the list.
        for (const QString& path : qAsConst(paths))
            QVERIFY2(drawsSomething(path), qPrintable(path));
        // These two paths are pinned literally. The check is an exact string match, so the
        // spelling here has to follow the path the button uses.
        QVERIFY(paths.contains(":/android/home.svg"));
        QVERIFY(paths.contains(":/cameratoolbar/cameratoolbar/cdropnoranl.svg"));

        // The logo at its own size, inside its label.
        auto* logo = camera.findChild<QLabel*>();
        QVERIFY(logo);
        const QPixmap picture = logo->pixmap(Qt::ReturnByValue);
        QVERIFY(!picture.isNull());
        // Equal sizes show that the picture was not scaled to fit the label.
        QCOMPARE(picture.size(), QImage(":/root/root/logo.png").size());
        // The limits truncate to 173 by 76 pixels (173.16 and 76.96).
        QVERIFY(picture.width() <= int(180 * 0.962) && picture.height() <= int(80 * 0.962));
    }

    void sizes_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("sideWidth");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("gapAbove");
        QTest::addColumn<int>("rightSpacing");
        QTest::addColumn<int>("cameraHeight");
        QTest::addColumn<QSize>("logo");
        QTest::newRow("1") << 1.0 << 60 << 50 << 40 << 10 << 100 << QSize(180, 80);
        // Fractions are cut, not rounded: a button of 50 * 0.75 = 37.5 becomes 37, and a spacing
        // of 7.5 becomes 7.
        QTest::newRow("0.75") << 0.75 << 45 << 37 << 30 << 7 << 75 << QSize(135, 60);
        QTest::newRow("0.5") << 0.5 << 30 << 25 << 20 << 5 << 50 << QSize(90, 40);
    }

    // Bar sizes, the right bar's column and the logo label under the UI scale.
    void sizes()
    {
        QFETCH(double, scale);
        QFETCH(int, sideWidth);
        QFETCH(int, button);
        QFETCH(int, gapAbove);
        QFETCH(int, rightSpacing);
        QFETCH(int, cameraHeight);
        QFETCH(QSize, logo);
        // Must come before the bars, which take their sizes from the scale in force when they are
        // made.
        ScaleGuard guard(scale);
        IRightToolBar right(nullptr);
        IBoardToolBar board(nullptr);
        ICameraToolBar camera(nullptr);
        // Only the long side of each bar is set, to give the buttons room; the short side keeps
        // the bar's own value, which is what the test checks.
        right.resize(right.width(), 800);
        board.resize(board.width(), 800);
        camera.resize(1900, camera.height());
        // Showing the bars activates their layouts; the button geometries read below are not
        // settled before that.
        for (QWidget* w : {static_cast<QWidget*>(&right), static_cast<QWidget*>(&board), static_cast<QWidget*>(&camera)})
            w->show();
        QCOMPARE(right.width(), sideWidth);
        QCOMPARE(board.width(), sideWidth);
        QCOMPARE(camera.height(), cameraHeight);

        const QRect first = right.button(0)->geometry();
        QCOMPARE(first.size(), QSize(button, button));
        QCOMPARE(first.top(), gapAbove);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. At scale 1 the
        // first button covers rows 40 to 89 and the second starts at 100: 100 - 89 - 1 = 10. The
        // centring check below treats right() the same way and allows 1 pixel, because at 0.5 a
        // 25-pixel button in a 30-pixel bar leaves 5 pixels to split.
        QCOMPARE(right.button(1)->geometry().top() - first.bottom() - 1, rightSpacing);
        // The column is centred across the bar.
        QVERIFY(qAbs(first.left() - (sideWidth - first.right() - 1)) <= 1);
        QCOMPARE(board.button(0)->geometry().top(), gapAbove);

        QCOMPARE(camera.findChild<QLabel*>()->size(), logo);
        QCOMPARE(camera.findChild<QLabel*>()->geometry().left(), int(10 * scale));
        // Snap and its drop-down join into one button.
        QCOMPARE(camera.button(11)->geometry().left(), camera.button(10)->geometry().right() + 1);
        // The row is centred in the bar's height.
        const QRect snap = camera.button(10)->geometry();
        // Compares the space above with the space below; the 1 pixel allowed is for an odd
        // remainder.
        QVERIFY(qAbs(snap.top() - (cameraHeight - snap.bottom() - 1)) <= 1);
    }

    // The length of the reports list is also the number of clicks made. Plain buttons report false
    // each time, toggling ones alternate.
    void clicks_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<bool>>("reports");
        QTest::newRow("right: plain") << "right" << 2 << QList<bool>{false, false};
        QTest::newRow("camera: Freeze toggles") << "camera" << 6 << QList<bool>{true, false};
        QTest::newRow("camera: Automatic edging") << "camera" << 9 << QList<bool>{true, false};
        QTest::newRow("camera: Video-Recording") << "camera" << 12 << QList<bool>{true, false};
        QTest::newRow("camera: Snap") << "camera" << 10 << QList<bool>{false, false};
        QTest::newRow("camera: Photo-mode") << "camera" << 11 << QList<bool>{false, false};
        QTest::newRow("camera: OCR") << "camera" << 13 << QList<bool>{false, false};
        // The second report is false although the tool ends up checked: the click first toggles
        // the button off and is reported, and only then does the bar check it again.
        QTest::newRow("board: Pencil stays checked") << "board" << 1 << QList<bool>{true, false};
        QTest::newRow("board: Clear") << "board" << 8 << QList<bool>{false, false};
    }

    // Two clicks on one button: one report each, with the checked state after the click.
    void clicks()
    {
        QFETCH(QString, bar);
        QFETCH(int, id);
        QFETCH(QList<bool>, reports);
        std::unique_ptr<IToolBarBase> b = makeBar(bar);
        b->show();
        // The spy has to be connected before the first click, since it records only what is
        // emitted from then on.
        QSignalSpy spy(b.get(), &IToolBarBase::sgButtonClick);
        for (int i = 0; i < reports.size(); ++i)
            QTest::mouseClick(b->button(id), Qt::LeftButton);
        QCOMPARE(spy.count(), reports.size());
        for (int i = 0; i < reports.size(); ++i) {
            // The signal's first argument is the checked state, the second the button's id.
            QCOMPARE(spy.at(i).at(0).toBool(), reports[i]);
            QCOMPARE(spy.at(i).at(1), QVariant(id));
        }
        // Keyboard activation reports the same way.
        b->button(id)->setFocus();
        QTest::keyClick(b->button(id), Qt::Key_Space);
        // Only the number of reports is checked here, because the state after a third activation
        // depends on the button.
        QCOMPARE(spy.count(), reports.size() + 1);
    }

    // The board bar keeps exactly one drawing tool checked; the listener sees the click before
    // the bar moves the check.
    void boardBarTools()
    {
        IBoardToolBar bar(nullptr);
        bar.show();
        // A new board bar starts with button 0 checked.
        QCOMPARE(checkedIds(bar), QList<int>{0});
        QList<QList<int>> seen;
        // The slot runs directly inside the emission, so it catches the state in the middle of the
        // click, before the bar has tidied up.
        connect(&bar, &IToolBarBase::sgButtonClick, this, [&] { seen << checkedIds(bar); });
        QSignalSpy spy(&bar, &IToolBarBase::sgButtonClick);

        QTest::mouseClick(bar.button(1), Qt::LeftButton);
        // Taking the report out leaves the spy empty for whatever comes next.
        QCOMPARE(spy.takeFirst(), (QVariantList{true, 1}));
        QCOMPARE(checkedIds(bar), QList<int>{1});
        QTest::mouseClick(bar.button(5), Qt::LeftButton);
        QCOMPARE(checkedIds(bar), QList<int>{5});
        // At the time of the report both the old tool 1 and the newly clicked 5 were checked; the
        // bar cleared 1 afterwards.
        QCOMPARE(seen.last(), (QList<int>{1, 5}));
        // Commands leave the tool as it is.
        for (int id : {2, 3, 4, 8, 9}) {
            QTest::mouseClick(bar.button(id), Qt::LeftButton);
            QCOMPARE(checkedIds(bar), QList<int>{5});
        }
        // Each click starts with the previous tool still checked, 5 at first, so every pass tests
        // a real change of tool.
        for (int id : {6, 7, 0}) {
            QTest::mouseClick(bar.button(id), Qt::LeftButton);
            QCOMPARE(checkedIds(bar), QList<int>{id});
        }
    }

    // Checking and enabling by program emit nothing; unknown ids change nothing.
    void programmaticChanges()
    {
        IRightToolBar right(nullptr);
        IBoardToolBar board(nullptr);
        ICameraToolBar camera(nullptr);
        QSignalSpy rightSpy(&right, &IToolBarBase::sgButtonClick);
        QSignalSpy boardSpy(&board, &IToolBarBase::sgButtonClick);
        QSignalSpy cameraSpy(&camera, &IToolBarBase::sgButtonClick);

        // Checking by program moves the check as a click does: the initial tool 0 loses it.
        board.setCheckedButton(QVariant(6), true);
        QCOMPARE(checkedIds(board), QList<int>{6});
        // Unlike a second click, unchecking by program may leave the board bar with no tool at
        // all.
        board.setCheckedButton(QVariant(6), false);
        QCOMPARE(checkedIds(board), QList<int>{});
        board.setCheckedButton(QVariant(7), true);
        board.setCheckedButton(QVariant(99), true);
        // The unknown id 99 is not simply ignored here: asking to check it takes the check from 7
        // and gives it to no button.
        QCOMPARE(checkedIds(board), QList<int>{});
        board.setCheckedButton(QVariant(1), true);
        // Unchecking a button that is not checked leaves the current tool alone.
        board.setCheckedButton(QVariant(5), false);
        QCOMPARE(checkedIds(board), QList<int>{1});

        // The right bar's buttons do not toggle.
        right.setCheckedButton(QVariant(2), true);
        QCOMPARE(checkedIds(right), QList<int>{});
        right.setButtonEnabled(4, false);
        QVERIFY(!right.button(4)->isEnabled());
        // An unknown id has to be harmless: button() has nothing to enable or disable for it.
        right.setButtonEnabled(99, false);
        right.setButtonEnabled(4, true);
        QVERIFY(right.button(4)->isEnabled());

        // The camera bar checks one button alone; plain buttons stay unchecked.
        camera.setButtonChecked(6, true);
        camera.setButtonChecked(9, true);
        camera.setButtonChecked(12, true);
        camera.setButtonChecked(10, true);
        camera.setButtonChecked(99, true);
        // setButtonChecked() leaves the other buttons' checks standing, while setCheckedButton()
        // on the board bar moves the one check. Button 10 cannot be checked and 99 does not exist,
        // so neither appears.
        QCOMPARE(checkedIds(camera), (QList<int>{6, 9, 12}));
        camera.setButtonChecked(6, false);
        QCOMPARE(checkedIds(camera), (QList<int>{9, 12}));
        camera.setButtonEnabled(12, false);
        QVERIFY(!camera.button(12)->isEnabled());

        // The spies were connected before the first change, so a count of zero covers all the
        // calls above.
        QCOMPARE(rightSpy.count(), 0);
        QCOMPARE(boardSpy.count(), 0);
        QCOMPARE(cameraSpy.count(), 0);
    }

    // A disabled button is drawn faded, alone (Resolution during a time-lapse) or with its whole
    // bar (the bars during partial capture); enabled again it looks as before.
    void disabledButtonsLookDisabled_data()
    {
        // An id of -1 stands for disabling the bar itself instead of one of its buttons.
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("id");
        QTest::newRow("camera bar's Resolution") << "camera" << 2;
        QTest::newRow("right bar's Rotate") << "right" << 4;
        QTest::newRow("whole camera bar") << "camera" << -1;
        QTest::newRow("whole board bar") << "board" << -1;
        QTest::newRow("whole right bar") << "right" << -1;
    }
    void disabledButtonsLookDisabled()
    {
        QFETCH(QString, bar);
        QFETCH(int, id);
        std::unique_ptr<IToolBarBase> b = makeBar(bar);
        b->resize(bar == "camera" ? 1900 : b->sizeHint().width(), b->height());
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.get()));
        // Only shown buttons are compared, as a hidden one paints nothing to measure.
        const QList<int> faded = id >= 0 ? QList<int>{id} : shownIds(*b);
        const QImage enabled = b->grab().toImage();

        if (id >= 0)
            b->button(id)->setEnabled(false);
        else
            b->setEnabled(false);
        // Grabbed at the same size as the enabled picture, so one button rectangle fits both.
        const QImage disabled = b->grab().toImage();
        // With the variable set, each row's picture is also saved under its tag, spaces turned
        // into dashes. The result of save() is not looked at, so a missing folder does not fail
        // the test.
        const QString shots = qEnvironmentVariable("LUMADESK_SHOT_DIR");
        if (!shots.isEmpty())
            disabled.save(shots + "/disabled-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
        for (int fadedId : faded) {
            const QRect place = b->button(fadedId)->geometry();
            const int before = brightest(enabled, place);
            const int after = brightest(disabled, place);
            // The brightest pixel must fall below 60 % of its former value: from 200, 119 passes
            // and 120 does not. A button that was black to begin with fails as well, since 0 is
            // not less than 0.
            QVERIFY2(after * 10 < before * 6, qPrintable(QString("button %1: %2 of %3").arg(fadedId).arg(after).arg(before)));
        }
        // With a single disabled button the others must be identical pixel for pixel; with a whole
        // bar all shown ones are in the faded list and nothing is compared.
        for (int other : shownIds(*b)) {
            if (!faded.contains(other)) {
                const QRect place = b->button(other)->geometry();
                QCOMPARE(disabled.copy(place), enabled.copy(place));
            }
        }

        // Enabled again at the level where it was disabled: a button disabled by itself stays so
        // when only its bar is enabled.
        if (id >= 0)
            b->button(id)->setEnabled(true);
        else
            b->setEnabled(true);
        QCOMPARE(b->grab().toImage(), enabled);
    }

    // Button positions on the screen; a hidden button keeps its first place at the bar's
    // corner; an unknown id gives (0,0).
    void buttonPositions()
    {
        ICameraToolBar camera(nullptr);
        camera.resize(1900, camera.height());
        camera.move(30, 500);
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QCOMPARE(camera.buttonPos(10), camera.button(10)->mapToGlobal(QPoint(0, 0)));
        // Rules out an answer that is merely the bar's own corner.
        QVERIFY(camera.buttonPos(10).y() > camera.mapToGlobal(QPoint(0, 0)).y());
        // Button 15 is hidden, so the layout never moved it from (0,0) inside the bar.
        QCOMPARE(camera.buttonPos(15), camera.mapToGlobal(QPoint(0, 0)));
        // 18 is one past the camera bar's last id.
        QCOMPARE(camera.buttonPos(18), QPoint(0, 0));

        IRightToolBar right(nullptr);
        right.move(700, 40);
        right.show();
        QCOMPARE(right.buttonPos(0), right.mapToGlobal(right.button(0)->pos()));
        QCOMPARE(right.buttonPos(-1), QPoint(0, 0));
    }

private:
    // Any name other than "right" and "board" gives the camera bar, so a mistyped name in a table
    // would quietly test that one. The bar has no parent and belongs to the returned pointer.
    static std::unique_ptr<IToolBarBase> makeBar(const QString& name)
    {
        if (name == "right")
            return std::make_unique<IRightToolBar>(nullptr);
        if (name == "board")
            return std::make_unique<IBoardToolBar>(nullptr);
        return std::make_unique<ICameraToolBar>(nullptr);
    }
};

// Supplies main() with an application object, which widgets need before they are made. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestToolBars)
#include "tst_toolbars.moc"
