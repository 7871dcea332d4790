/*
 * Checks the combo box that createStyledComboBox() builds: its style sheet text at several values
 * of g_scale, its items, its two fonts, who deletes it, and the SVG icons it and other windows
 * load. The expected sheet comes from a template kept here, which fill() completes with numbers
 * written out by hand. The builder reads the global g_scale, so each test that makes a box sets it
 * first and relies on no value left by another test.
 */
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QSvgRenderer>
#include <QtTest>

#include <memory>

#include "iapplication.h"
#include "customui/styledcombobox.h"

void lumadeskInitResources();

namespace {

// Compared character by character with the sheet of the box, so the runs of blanks count as much
// as the numbers.
const char* const kSheet =
    "QComboBox {                                       border: %1px solid gray;                                       "
    "border-radius: %3px;                                       padding: %1px %2px %1px %2px;                         "
    "                height: %5px;                                        min-width: 5em;                             "
    "         }                                        QComboBox QAbstractItemView::item {height: %6px;}              "
    "                          QComboBox::drop-down {                                        subcontrol-origin: "
    "padding;                                        subcontrol-position: top right;                                  "
    "      width: %4px;                                        border-left-width: %1px;                               "
    "         border-left-color: darkgray;                                        border-left-style: solid;           "
    "                             border-top-right-radius: %3px;                                        "
    "border-bottom-right-radius: %3px;                                    }                                    "
    "QComboBox::down-arrow {                                        width: %7px;                                      "
    "  height: %7px;                                        image: url(:/ui/ui/downArrow.svg);                        "
    "            }                                    ";

// Puts args[0] in place of %1, args[1] in place of %2 and so on; a marker that occurs several
// times is replaced everywhere.
QString fill(const QStringList& args)
{
    QString text = QString::fromLatin1(kSheet);
    // Counts down so that a marker such as %10 would be filled before %1 could take its first two
    // characters. The pattern "%%1" with i = 7 becomes "%7".
    for (int i = args.size(); i >= 1; --i)
        text.replace(QStringLiteral("%%1").arg(i), args.at(i - 1));
    return text;
}

} // namespace

class TestStyledComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void styleSheet_data();
    void styleSheet();
    void itemsFontsAndOwnership();
    void emptyItemList();
    void icons_data();
    void icons();
};

void TestStyledComboBox::initTestCase()
{
    // Qt Test runs this once before the other tests, so it precedes the ":/" lookups in icons().
    lumadeskInitResources();
}

void TestStyledComboBox::styleSheet_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<QString>("sheet");

    // border/padding, horizontal padding, radius, drop-down, box height, item height, arrow
    QTest::newRow("1") << 1.0 << 35 << 40 << fill({"1", "2", "3", "30", "35", "40", "20"});
    // Lengths keep their fractions: 35 * 1.25 gives 43.75, not a whole pixel count.
    QTest::newRow("1.25") << 1.25 << 35 << 40 << fill({"1.25", "2.5", "3.75", "37.5", "43.75", "50", "25"});
    // Numbers carry at most six significant digits: 35 * 4 / 3 is written as 46.6667, while 3 * 4
    // / 3 is plain 4.
    QTest::newRow("4/3") << 2560.0 / 1920.0 << 35 << 40
                         << fill({"1.33333", "2.66667", "4", "40", "46.6667", "53.3333", "26.6667"});
    // Both heights are 30 here, the same as the drop-down's base width, so three markers get 30 *
    // 0.721127 = 21.6338.
    QTest::newRow("0.72") << 1024.0 / 1420.0 << 30 << 30
                          << fill({"0.721127", "1.44225", "2.16338", "21.6338", "21.6338", "21.6338", "14.4225"});
}

void TestStyledComboBox::styleSheet()
{
    QFETCH(double, scale);
    QFETCH(int, height);
    QFETCH(int, itemHeight);
    QFETCH(QString, sheet);
    g_scale = scale;

    // Without a parent nothing else deletes the box; the smart pointer does so even when a failed
    // check returns early.
    std::unique_ptr<QComboBox> box(createStyledComboBox({"8", "10"}, height, QFont(), itemHeight, QFont(), nullptr));
    QCOMPARE(box->styleSheet(), sheet);
}

void TestStyledComboBox::itemsFontsAndOwnership()
{
    g_scale = 1.0;
    QWidget parent;
    QFont boxFont(QStringLiteral("Liberation Sans"), 13);
    QFont listFont(QStringLiteral("Liberation Serif"), 9);
    // The guarded pointer turns null when the box dies; if a check fails before the delete below,
    // the parent removes the box.
    QPointer<QComboBox> box =
        createStyledComboBox({"Arial", "Courier", "Times"}, 35, boxFont, 40, listFont, &parent);
    QCOMPARE(box->parentWidget(), &parent);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("Arial"));
    QCOMPARE(box->itemText(2), QStringLiteral("Times"));
    QCOMPARE(box->font().family(), boxFont.family());
    QCOMPARE(box->font().pointSize(), 13);

    QPointer<QListView> view = qobject_cast<QListView*>(box->view());
    QVERIFY(view);
    QCOMPARE(view->font().family(), listFont.family());
    QCOMPARE(view->font().pointSize(), 9);

    delete box.data(); // the box owns its list
    QVERIFY(view.isNull());
}

void TestStyledComboBox::emptyItemList()
{
    g_scale = 1.0;
    std::unique_ptr<QComboBox> box(createStyledComboBox({}, 35, QFont(), 40, QFont(), nullptr));
    QCOMPARE(box->count(), 0);
    QCOMPARE(box->styleSheet(), fill({"1", "2", "3", "30", "35", "40", "20"}));
}

void TestStyledComboBox::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("dark dialog close") << ":/root/root/close.svg";
    QTest::newRow("light panel close") << ":/itemframe/redclose.svg";
    QTest::newRow("combo arrow") << ":/ui/ui/downArrow.svg";
    QTest::newRow("check mark") << ":/ui/ui/checkmark.svg";
}

void TestStyledComboBox::icons()
{
    QFETCH(QString, path);
    // Tested first, so that a missing resource is told apart from an SVG that does not parse.
    QVERIFY(QFile::exists(path));
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize().width(), renderer.defaultSize().height());
}

QTEST_MAIN(TestStyledComboBox)
#include "tst_styledcombobox.moc"
