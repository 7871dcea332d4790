/*
 * Checks which swatch the colour palette marks, which colour and thickness it stores, and which
 * changes it reports. A click on the last swatch opens the colour panel modally and does not
 * return until the panel closes, so a PanelDriver must exist before the click; its timer answers
 * the panel from inside that wait. The driver reads the picked colour from the spectrum, so the
 * tables write kPicked and resolve() puts in the real colour after the click. Spies are made after
 * the starting state is set, so that only the step under test is counted.
 */
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "iapplication.h"
#include "customui/icolorbutton.h"
#include "customui/icolorpalette.h"
#include "customui/icolorpanel.h"
#include "customui/icustomslider.h"
#include "customui/uifontfamilies.h"

void lumadeskInitResources();

using ColorPair = QPair<QColor, QColor>;
// addColumn and QFETCH carry these types through the meta-type system. The pair goes by its alias
// because the macro would take the comma in QPair<QColor, QColor> for the end of its argument.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(ColorPair)
Q_DECLARE_METATYPE(QList<ColorPair>)

namespace {

const QColor kPicked(1, 2, 3); // stands for "the colour picked on the spectrum"
// Matches none of the swatch colours listed in defaults(), so it belongs to the custom swatch,
// index 7.
const QColor kOutside(10, 20, 30);

// Answers the colour panel whenever it runs modally: optionally clicks the spectrum at a
// point, then closes the panel.
class PanelDriver : public QObject
{
public:
    // The default point, with its negative x, means that the panel is closed without a pick.
    explicit PanelDriver(const QPoint& pickAt = QPoint(-1, -1))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this, pickAt] {
            auto* panel = qobject_cast<IColorPanel*>(QApplication::activeModalWidget());
            // m_last keeps later ticks from counting or clicking a panel already answered. It also
            // means that a second opening of the same panel object gets no answer.
            if (!panel || !panel->isVisible() || panel == m_last)
                return;
            m_last = panel;
            ++opened;
            if (pickAt.x() >= 0) {
                auto* picture = panel->findChild<QToolButton*>();
                // Moves the real cursor to the point as well, so a handler that reads
                // QCursor::pos() and one that reads the event see the same pixel.
                QCursor::setPos(picture->mapToGlobal(pickAt));
                // Read before the click, at the same coordinates: the picture is taken to show the
                // spectrum unscaled from its top left corner.
                picked = panel->spectrum().pixelColor(pickAt);
                QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, pickAt);
            }
            // Ends the modal wait, and with it the mouseClick call in the test.
            panel->close();
        });
        m_timer.start();
    }
    void rearm() { m_last = nullptr; }
    int opened = 0;
    QColor picked;

private:
    QTimer m_timer;
    IColorPanel* m_last = nullptr;
};

// Gives all checked indexes in ascending order, so that no mark or two marks at once show up in a
// comparison.
QList<int> checkedSwatches(IColorPalette* palette)
{
    QList<int> checked;
    const QList<IColorButton*> swatches = palette->swatches();
    for (int i = 0; i < swatches.size(); ++i)
        if (swatches.at(i)->isButtonChecked())
            checked << i;
    return checked;
}

// Each pair is the new colour, then the one it replaced, in the order of the signal's arguments.
QList<ColorPair> colorReports(const QSignalSpy& spy)
{
    QList<ColorPair> reports;
    for (const QList<QVariant>& args : spy)
        reports << ColorPair(args.at(0).value<QColor>(), args.at(1).value<QColor>());
    return reports;
}

// Replaces kPicked by the colour actually picked.
QColor resolve(const QColor& c, const QColor& picked)
{
    return c == kPicked ? picked : c;
}

} // namespace

class TestColorPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        installUiFontFamilies(QString());
        // The 40 x 40 swatch size in defaults() holds at this scale.
        g_scale = g_scaleX = g_scaleY = 1.0;
    }

    // Eight swatches, four to a row from row 1, the black one checked and current.
    void defaults()
    {
        IColorPalette palette;
        const QList<IColorButton*> swatches = palette.swatches();
        const QList<QColor> colors{Qt::black,           Qt::red,             Qt::yellow,        QColor(0, 176, 78),
                                   QColor(0, 108, 185), QColor(112, 48, 160), QColor(102, 50, 0), Qt::transparent};
        QCOMPARE(swatches.size(), colors.size());
        auto* grid = palette.findChild<QGridLayout*>();
        QVERIFY(grid);
        for (int i = 0; i < swatches.size(); ++i) {
            QCOMPARE(swatches.at(i)->color(), colors.at(i));
            QCOMPARE(swatches.at(i)->buttonId().value<QColor>(), colors.at(i));
            QCOMPARE(swatches.at(i)->size(), QSize(40, 40));
            // A swatch missing from the grid has index -1, for which getItemPosition writes
            // nothing; row then stays -1 and the comparison fails.
            int row = -1, column = -1, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(swatches.at(i)), &row, &column, &rs, &cs);
            // Swatch 5 is in row 1 + 5 / 4 = 2 and column 5 % 4 = 1.
            QCOMPARE(row, 1 + i / 4);
            QCOMPARE(column, i % 4);
        }
        QCOMPARE(checkedSwatches(&palette), QList<int>{0});
        QCOMPARE(palette.currentColor(), QColor(Qt::black));
        QVERIFY(palette.colorPanel());
        QVERIFY(!palette.colorPanel()->isVisible());
    }

    void clickRules_data()
    {
        QTest::addColumn<QColor>("start"); // given by selectColor; invalid: the default
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("pick"); // pick a colour while the panel is open
        QTest::addColumn<int>("opened");
        QTest::addColumn<QList<ColorPair>>("reports");
        QTest::addColumn<QColor>("current");
        QTest::addColumn<QList<int>>("checked");

        const QColor none;
        const QColor black(Qt::black), red(Qt::red), yellow(Qt::yellow), clear(Qt::transparent);
        QTest::newRow("red after black") << none << 1 << false << 0 << QList<ColorPair>{{red, black}} << red
                                         << QList<int>{1};
        // The swatch is already checked: it stays checked, and nothing is reported.
        QTest::newRow("black again") << none << 0 << false << 0 << QList<ColorPair>{} << black << QList<int>{0};
        // Black is not the custom swatch: from the default, the custom swatch opens the panel.
        QTest::newRow("custom after black") << none << 7 << false << 1 << QList<ColorPair>{} << clear
                                            << QList<int>{7};
        // Opening the panel already makes the current colour transparent, and closing it without a
        // pick leaves it so. Neither is reported.
        QTest::newRow("custom after red") << red << 7 << false << 1 << QList<ColorPair>{} << clear << QList<int>{7};
        // The old colour in the report is transparent, not black, because the click on the swatch
        // replaced black before the pick.
        QTest::newRow("custom, then a pick") << none << 7 << true << 1 << QList<ColorPair>{{kPicked, clear}}
                                             << kPicked << QList<int>{7};
        QTest::newRow("yellow after a colour off the list")
            << kOutside << 2 << false << 0 << QList<ColorPair>{{yellow, kOutside}} << yellow << QList<int>{2};
        // The custom swatch is already checked here, so its colour is kept while the panel opens,
        // unlike in the rows that come from black or red.
        QTest::newRow("custom again after a colour off the list")
            << kOutside << 7 << false << 1 << QList<ColorPair>{} << kOutside << QList<int>{7};
        // selectColor marks the red swatch whatever the alpha of 128, so this is a click on the
        // checked swatch: no report, and the half-transparent colour stays.
        QTest::newRow("red with half-transparent red current")
            << QColor(255, 0, 0, 128) << 1 << false << 0 << QList<ColorPair>{} << QColor(255, 0, 0, 128)
            << QList<int>{1};
    }

    void clickRules()
    {
        QFETCH(QColor, start);
        QFETCH(int, click);
        QFETCH(bool, pick);
        QFETCH(int, opened);
        QFETCH(QList<ColorPair>, reports);
        QFETCH(QColor, current);
        QFETCH(QList<int>, checked);

        IColorPalette palette;
        if (start.isValid())
            palette.selectColor(start, 5);
        palette.show();
        QVERIFY(QTest::qWaitForWindowExposed(&palette));
        QSignalSpy spy(&palette, &IColorPalette::sgChangeColor);
        // Made before the click, since the test cannot run a line of its own while the panel is
        // open. Rows that open no panel keep it too, to show that the count stays 0.
        PanelDriver driver(pick ? QPoint(5, 150) : QPoint(-1, -1));
        QTest::mouseClick(palette.swatches().at(click), Qt::LeftButton);

        QCOMPARE(driver.opened, opened);
        QList<ColorPair> expected;
        // Done after the click, as driver.picked is not known earlier. Colours other than kPicked
        // pass through unchanged.
        for (const ColorPair& r : reports)
            expected << ColorPair(resolve(r.first, driver.picked), resolve(r.second, driver.picked));
        QCOMPARE(colorReports(spy), expected);
        QCOMPARE(palette.currentColor(), resolve(current, driver.picked));
        QCOMPARE(checkedSwatches(&palette), checked);
    }

    // A run of clicks: custom colour picked twice, then back to a swatch.
    void customColourThenSwatch()
    {
        IColorPalette palette;
        palette.show();
        QVERIFY(QTest::qWaitForWindowExposed(&palette));
        QSignalSpy spy(&palette, &IColorPalette::sgChangeColor);
        PanelDriver driver(QPoint(400, 150));
        QTest::mouseClick(palette.swatches().at(7), Qt::LeftButton);
        const QColor first = driver.picked;
        // driver.picked starts as an invalid QColor, so this fails if the panel never opened.
        QVERIFY(first.isValid());
        QCOMPARE(colorReports(spy), (QList<ColorPair>{{first, QColor(Qt::transparent)}}));

        QTest::mouseClick(palette.swatches().at(2), Qt::LeftButton);
        // The colour replaced is the picked one, which shows that the pick was stored as current
        // and not just reported.
        QCOMPARE(colorReports(spy).last(), ColorPair(QColor(Qt::yellow), first));
        QCOMPARE(checkedSwatches(&palette), QList<int>{2});
        QCOMPARE(driver.opened, 1);
    }

    void selectColor_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QList<int>>("checked");
        QTest::newRow("black") << QColor(Qt::black) << QList<int>{0};
        QTest::newRow("red") << QColor(Qt::red) << QList<int>{1};
        // Alpha does not count in finding the swatch, yet the current colour must keep its 128.
        QTest::newRow("purple at alpha 128") << QColor(112, 48, 160, 128) << QList<int>{5};
        QTest::newRow("off the list") << kOutside << QList<int>{7};
        // Transparent has the red, green and blue of black, so alpha cannot be ignored altogether:
        // index 7 is due, not 0.
        QTest::newRow("transparent") << QColor(Qt::transparent) << QList<int>{7};
    }

    // Marks the colour's swatch (or the custom one), unmarks the previous, stores colour and
    // thickness and moves the slider, without reporting a colour change.
    void selectColor()
    {
        QFETCH(QColor, color);
        QFETCH(QList<int>, checked);
        IColorPalette palette;
        // Starts away from black and from thickness 12, so that the black row has a mark to move
        // and the slider has a change to report.
        palette.selectColor(Qt::red, 0);
        QSignalSpy colours(&palette, &IColorPalette::sgChangeColor);
        QSignalSpy thickness(&palette, &IColorPalette::sgChangeThickness);
        palette.selectColor(color, 12);
        QCOMPARE(checkedSwatches(&palette), checked);
        QCOMPARE(palette.currentColor(), color);
        QCOMPARE(palette.thickness(), 12);
        QCOMPARE(palette.thicknessSlider()->value(), 12);
        QCOMPARE(colours.count(), 0);
        // The one report comes from the slider going from 0 to 12; the colour change stays silent.
        QCOMPARE(thickness.count(), 1);
        QCOMPARE(thickness.at(0).at(0).toInt(), 12);
    }

    void setCurrentColorKeepsThickness()
    {
        IColorPalette palette;
        palette.setCurrentThickness(7);
        QCOMPARE(palette.thickness(), 7);
        palette.setCurrentColor(QColor(0, 108, 185, 128));
        QCOMPARE(checkedSwatches(&palette), QList<int>{4});
        QCOMPARE(palette.thickness(), 7);
        QCOMPARE(palette.thicknessSlider()->value(), 7);
    }

    // setThickness moves the slider and reports the change; the stored thickness stays.
    void setThicknessMovesSliderOnly()
    {
        IColorPalette palette;
        palette.setThicknessRange(1, 50);
        palette.setCurrentThickness(4);
        QSignalSpy spy(&palette, &IColorPalette::sgChangeThickness);
        palette.setThickness(30);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 30);
        QCOMPARE(palette.thicknessSlider()->value(), 30);
        QCOMPARE(palette.thickness(), 4);
        // The slider already stands at 30, so there is no second report.
        palette.setThickness(30);
        QCOMPARE(spy.count(), 1);
        // The slider holds values to its range of 1 to 50, so 80 ends at 50.
        palette.setThickness(80);
        QCOMPARE(palette.thicknessSlider()->value(), 50);
    }

    void visibility()
    {
        IColorPalette palette;
        // Shown first, because a child of a hidden widget counts as not visible and the checks
        // below would then prove nothing.
        palette.show();
        const int full = palette.height();
        palette.setThicknessVisible(false);
        QVERIFY(!palette.thicknessSlider()->isVisible());
        QVERIFY(palette.height() < full);
        palette.setColorsVisible(false);
        QVERIFY(!palette.swatches().first()->isVisible());
        palette.setThicknessVisible(true);
        palette.setColorsVisible(true);
        QCOMPARE(palette.height(), full);
    }

    // The panel lives in the palette's parent and goes with the palette.
    void panelOwnership()
    {
        QWidget bar;
        auto* palette = new IColorPalette(&bar);
        // A QPointer turns null when its object is destroyed, so it can be tested after the
        // delete.
        QPointer<IColorPanel> panel = palette->colorPanel();
        QCOMPARE(panel->parentWidget(), &bar);
        QVERIFY(!panel->isWindow());
        // The panel is a child of bar and not of the palette, so Qt's parent rule alone would
        // leave it alive; the palette has to delete it. bar outlives both.
        delete palette;
        QVERIFY(panel.isNull());

        // Without a parent the panel is a window of its own, and again the palette alone is there
        // to delete it.
        auto* alone = new IColorPalette(nullptr);
        panel = alone->colorPanel();
        QVERIFY(panel->isWindow());
        delete alone;
        QVERIFY(panel.isNull());
    }
};

QTEST_MAIN(TestColorPalette)
#include "tst_colorpalette.moc"
