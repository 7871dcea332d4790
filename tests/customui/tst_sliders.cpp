/*
 * Builds real ICustomSlider and ISlider widgets and checks how slider, value box and check box
 * keep in step. The helpers find these parts among the control's children, so a test can move or
 * type into one part and then read the others, the control's value and its recorded signals. The
 * expected style sheet is put together here from plain numbers and compared as a whole string. The
 * global scale factors are the only state passed between tests; they are reset before each run and
 * have to be set before a widget is built.
 */
#include <QCheckBox>
#include <QFont>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "iapplication.h"
#include "customui/icustomslider.h"
#include "customui/islider.h"
#include "customui/uifontfamilies.h"

namespace {

// Replaces the markers %1, %2 and so on in the template with the arguments, at every place a
// marker occurs.
QString fill(const char* tmpl, const QStringList& args)
{
    QString text = QString::fromLatin1(tmpl);
    // Counts down so that a marker such as %10 would be filled before %1 could match its first two
    // characters. The pattern "%%1" with arg(3) gives "%3", because only the "%1" part of it is
    // replaced.
    for (int i = args.size(); i >= 1; --i)
        text.replace(QStringLiteral("%%1").arg(i), args.at(i - 1));
    return text;
}

// Handle, groove, inset, page radius, handle margin, handle radius.
QString sliderSheet(const QStringList& n, bool inverted)
{
    // The result is compared character by character, so the order of the rules and the runs of
    // spaces inside them are part of the expectation.
    QString sheet = QStringLiteral("QSlider{background-color: transparent;}");
    sheet += fill("QSlider::groove:horizontal    {         border: none;          height: %1px;                 margin: 0px "
                  "0;             left: %2px; right: %2px;     }",
                  {n[1], n[2]});
    sheet += fill("QSlider::groove:Vertical    {         border: none;          width: %1px;                 margin: 0px "
                  "0;             top: %2px; bottom: %2px;     }",
                  {n[1], n[2]});
    const char* accentPage = "        {            background: %2;            border: none;            border-radius: "
                             "%1px;        }";
    const char* grayPage = "        {            background: gray;            border: none;            border-radius: "
                           "%1px;        }";
    // An inverted sheet swaps the two horizontal page colours and has no vertical page rules at
    // all.
    if (!inverted) {
        sheet += QStringLiteral("QSlider::sub-page:horizontal") + fill(accentPage, {n[3], "#45c6d6"});
        sheet += QStringLiteral("QSlider::add-page:horizontal") + fill(grayPage, {n[3]});
        // Spelled out instead of using grayPage because its spacing differs. In the vertical rules
        // the gray and accent pages are the other way round from the horizontal ones.
        sheet += fill("QSlider::sub-page:Vertical            {                background: gray;                border: "
                      "none;                border-radius: %1px;            }",
                      {n[3]});
        sheet += QStringLiteral("QSlider::add-page:Vertical") + fill(accentPage, {n[3], "#45c6d6"});
    } else {
        sheet += QStringLiteral("QSlider::sub-page:horizontal") + fill(grayPage, {n[3]});
        sheet += QStringLiteral("QSlider::add-page:horizontal") + fill(accentPage, {n[3], "#45c6d6"});
    }
    // The negative margin lets the handle stand out over the thinner groove: at scale 1 the groove
    // is 6 and the margin -7, and 6 + 2 * 7 gives the handle size of 20.
    sheet += fill("QSlider::handle    {        border: 0px ;         width: %1px;        height: %1px;        margin: "
                  "%2px %2px %2px %2px;        background-color:white;         border-radius: %3px;             }",
                  {n[0], n[4], n[5]});
    return sheet;
}

// Finds the box by type, so it relies on the control having a single QLineEdit. The pointer
// belongs to the control and must not outlive it.
QLineEdit* valueBox(ICustomSlider& control)
{
    return control.findChild<QLineEdit*>();
}

ISlider* slider(ICustomSlider& control)
{
    return control.findChild<ISlider*>();
}

QCheckBox* checkBox(ICustomSlider& control)
{
    return control.findChild<QCheckBox*>();
}

} // namespace

// Each test builds its own control, so apart from the scale globals the tests do not depend on one
// another.
class TestSliders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sliderStyleSheet_data();
    void sliderStyleSheet();

    void sliderMovesValueBox();
    void typingMovesSlider();
    void setSliderValueReportsNothing_data();
    void setSliderValueReportsNothing();
    void setSliderValueWithCurrentValueWritesBox();
    void checkBoxEnablesAndDisables();
    void withoutCheckBox();
    void rangeAndValidator();
    void layout_data();
    void layout();
};

void TestSliders::initTestCase()
{
    installUiFontFamilies(QString());
}

// Qt Test calls this before every test and every data row. Resetting here rather than at the end
// of a test also works after a failed check, which leaves the test function early.
void TestSliders::init()
{
    g_scale = g_scaleX = g_scaleY = 1.0;
}

// The numbers fit the base values 20, 6, 10, 3, -7 and 9.5 times scale and multiplier, cut toward
// zero. At 1.5 the page radius 4.5 becomes 4, the margin -10.5 becomes -10 and the handle radius
// 14.25 becomes 14.
void TestSliders::sliderStyleSheet_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QString>("sheet");

    QTest::newRow("1") << 1.0 << 1 << false << sliderSheet({"20", "6", "10", "3", "-7", "9"}, false);
    QTest::newRow("1.5") << 1.5 << 1 << false << sliderSheet({"30", "9", "15", "4", "-10", "14"}, false);
    QTest::newRow("0.72") << 1024.0 / 1420.0 << 1 << false << sliderSheet({"14", "4", "7", "2", "-5", "6"}, false);
    QTest::newRow("multiplier 2") << 1.0 << 2 << false << sliderSheet({"40", "12", "20", "6", "-14", "19"}, false);
    QTest::newRow("inverted") << 1.0 << 1 << true << sliderSheet({"20", "6", "10", "3", "-7", "9"}, true);
}

void TestSliders::sliderStyleSheet()
{
    QFETCH(double, scale);
    QFETCH(int, multiplier);
    QFETCH(bool, inverted);
    QFETCH(QString, sheet);
    // Has to come before the slider is built: rows that are not inverted never call
    // updateStyleSheet, so they check the sheet the constructor set.
    g_scale = scale;

    // Multiplier 1 goes through the constructor without a multiplier, which covers its default.
    // The other row also uses a vertical slider, whose sheet has the same rules as a horizontal
    // one.
    std::unique_ptr<ISlider> s(multiplier == 1 ? new ISlider(Qt::Horizontal) : new ISlider(multiplier, Qt::Vertical));
    if (inverted)
        s->updateStyleSheet(true);
    QCOMPARE(s->styleSheet(), sheet);
}

void TestSliders::sliderMovesValueBox()
{
    ICustomSlider control(1, 1);
    control.setRange(0, 100);
    QSignalSpy values(&control, &ICustomSlider::sgValueChanged);
    QSignalSpy texts(valueBox(control), &QLineEdit::textChanged);

    slider(control)->setValue(42); // as a drag does
    QCOMPARE(valueBox(control)->text(), QStringLiteral("42"));
    // One text change and one report for one move: writing the box must not feed back into the
    // slider as a second change.
    QCOMPARE(texts.count(), 1);
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toInt(), 42);
    QCOMPARE(control.value(), 42);
    QCOMPARE(slider(control)->toolTip(), QStringLiteral("42"));
}

void TestSliders::typingMovesSlider()
{
    ICustomSlider control(1, 1);
    control.setRange(0, 100);
    control.show();
    QSignalSpy values(&control, &ICustomSlider::sgValueChanged);
    QLineEdit* box = valueBox(control);
    box->clear(); // moves the slider to 0 silently: it already is
    // Drops anything recorded while clearing, so the counts below start with the first key.
    values.clear();

    QTest::keyClicks(box, QStringLiteral("57"));
    QCOMPARE(control.value(), 57);
    QCOMPARE(box->text(), QStringLiteral("57")); // not rewritten
    QCOMPARE(values.count(), 2);                 // 5, then 57
    QCOMPARE(values.at(1).at(0).toInt(), 57);
    QCOMPARE(slider(control)->toolTip(), QStringLiteral("57"));

    // A number beyond the range leaves the slider at its end.
    QTest::keyClicks(box, QStringLiteral("9"));
    // The text is now 579. It has as many digits as the maximum 100, so QIntValidator takes it as
    // unfinished input and does not refuse it; the slider stops at 100 while the box keeps what
    // was typed.
    QCOMPARE(control.value(), 100);
    // Letters are refused.
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("579"));
}

void TestSliders::setSliderValueReportsNothing_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("target");
    QTest::newRow("moves") << 20 << 30;
    // The slider does not move, yet the next user change must be reported.
    QTest::newRow("same value") << 20 << 20;
    QTest::newRow("clamped to the same value") << 100 << 150;
}

void TestSliders::setSliderValueReportsNothing()
{
    QFETCH(int, start);
    QFETCH(int, target);
    ICustomSlider control(true, 1, 1);
    control.setRange(0, 100);
    // Sets the start value before the spy exists, so this report is not counted.
    control.setSliderValue(start, false, true);
    QSignalSpy values(&control, &ICustomSlider::sgValueChanged);

    control.setSliderValue(target, false, false);
    QCOMPARE(control.value(), qMin(target, 100));
    QCOMPARE(valueBox(control)->text(), QString::number(qMin(target, 100)));
    QCOMPARE(values.count(), 0);

    // 10 differs from every start and target, so the slider really moves. After a silent set that
    // moved nothing, such as 150 held to 100, a leftover "do not report" state would swallow this
    // signal.
    slider(control)->setValue(10); // the user's next move
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toInt(), 10);

    // A reported set reports.
    control.setSliderValue(60, false, true);
    QCOMPARE(values.count(), 2);
    QCOMPARE(values.at(1).at(0).toInt(), 60);
}

void TestSliders::setSliderValueWithCurrentValueWritesBox()
{
    ICustomSlider control(1, 1);
    control.setRange(10, 50);
    control.setSliderValue(20, false, true);
    valueBox(control)->setText(QString()); // slider goes to its minimum, the box stays empty
    QCOMPARE(control.value(), 10);
    QCOMPARE(valueBox(control)->text(), QString());

    // The slider already stands at 10 and so emits no change; the empty box can only get its "10"
    // if setSliderValue writes it directly.
    control.setSliderValue(10, false, false);
    QCOMPARE(valueBox(control)->text(), QStringLiteral("10"));
}

void TestSliders::checkBoxEnablesAndDisables()
{
    ICustomSlider control(true, 1, 1);
    QCheckBox* box = checkBox(control);
    QVERIFY(box->isChecked());
    QVERIFY(box->isVisibleTo(&control));
    // The meaning is reversed from what one may expect: a checked box disables the slider and the
    // value box.
    QVERIFY(!slider(control)->isEnabled());
    QVERIFY(!valueBox(control)->isEnabled());
    QCOMPARE(box->text(), QString());
    QVERIFY(box->styleSheet().startsWith(QStringLiteral("QCheckBox{color:white;background-color:transparent;}")));

    QSignalSpy states(&control, &ICustomSlider::sgStateChanged);
    box->setChecked(false);
    QVERIFY(slider(control)->isEnabled());
    QVERIFY(valueBox(control)->isEnabled());
    // An unchecked box still shows its white frame on the dark pop-ups.
    control.show();
    // A fixed pixel format makes the colour and alpha values comparable; only nearly opaque,
    // nearly white pixels are counted.
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++white;
        }
    QVERIFY2(white >= 20, qPrintable(QString::number(white)));

    // The last argument silences only the value signal. The change of the check box is still
    // reported, as the second entry in states.
    control.setSliderValue(5, true, false);
    QVERIFY(!slider(control)->isEnabled());
    QVERIFY(!valueBox(control)->isEnabled());
    control.setSliderValue(5, true, false); // no change, no report
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(0).at(0).toInt(), int(Qt::Unchecked));
    QCOMPARE(states.at(1).at(0).toInt(), int(Qt::Checked));
}

void TestSliders::withoutCheckBox()
{
    ICustomSlider control(1, 1);
    // The check box exists even in this form and is merely hidden. isVisibleTo is needed because
    // the control itself is not shown, which would make isVisible false in any case.
    QVERIFY(!checkBox(control)->isVisibleTo(&control));
    QVERIFY(slider(control)->isEnabled());
    QVERIFY(valueBox(control)->isEnabled());
    QVERIFY(control.testAttribute(Qt::WA_TranslucentBackground));
}

void TestSliders::rangeAndValidator()
{
    ICustomSlider control(1, 1);
    control.setRange(0, 100);
    control.setSliderValue(80, false, false);

    control.setRange(5, 50);
    QCOMPARE(control.minimum(), 5);
    QCOMPARE(control.maximum(), 50);
    QCOMPARE(control.value(), 50);
    auto* validator = qobject_cast<const QIntValidator*>(valueBox(control)->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), 5);
    QCOMPARE(validator->top(), 50);

    control.setMinimum(20);
    // Fetched again after each change of the range, since the control replaces its validator and
    // the earlier pointer may be dangling.
    validator = qobject_cast<const QIntValidator*>(valueBox(control)->validator());
    QCOMPARE(validator->bottom(), 20);
    QCOMPARE(validator->top(), 50);
    control.setMaximum(10); // below the minimum: Qt moves the minimum too
    validator = qobject_cast<const QIntValidator*>(valueBox(control)->validator());
    // With a range of 20 to 50, a maximum of 10 pulls the minimum down to 10 as well. The
    // validator has to take the adjusted minimum, not the 20 set before.
    QCOMPARE(validator->bottom(), control.minimum());
    QCOMPARE(validator->top(), 10);
    // Replaced validators do not pile up.
    QCOMPARE(valueBox(control)->findChildren<QIntValidator*>().size(), 1);

    control.setSingleStep(5);
    QCOMPARE(slider(control)->singleStep(), 5);
}

// The orientation is the number of Qt::Horizontal (1) or Qt::Vertical (2). The three scale factors
// differ, so a size computed with the wrong one can be told apart.
void TestSliders::layout_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("sliderMin");
    QTest::addColumn<QSize>("sliderMax");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<bool>("below"); // value box under the slider

    // Qt's value for "no maximum": the slider may stretch along its length but stays fixed across
    // it.
    const int any = QWIDGETSIZE_MAX;
    // s = 1.5, sx = 1.25, sy = 1.2
    QTest::newRow("horizontal") << 1 << QSize(250, 30) << QSize(any, 30) << QSize(75, 37) << false;
    QTest::newRow("vertical") << 2 << QSize(37, 200) << QSize(37, any) << QSize(45, 60) << true;
}

void TestSliders::layout()
{
    QFETCH(int, orientation);
    QFETCH(QSize, sliderMin);
    QFETCH(QSize, sliderMax);
    QFETCH(QSize, boxSize);
    QFETCH(bool, below);
    g_scale = 1.5;
    g_scaleX = 1.25;
    g_scaleY = 1.2;

    ICustomSlider control(true, orientation, 1);
    // Showing the control makes the layout place its children; the sizes and positions below mean
    // nothing before that.
    control.show();
    ISlider* s = slider(control);
    QLineEdit* box = valueBox(control);
    QCOMPARE(int(s->orientation()), orientation);
    QCOMPARE(s->minimumSize(), sliderMin);
    QCOMPARE(s->maximumSize(), sliderMax);
    QCOMPARE(box->size(), boxSize);
    QCOMPARE(box->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(box->styleSheet(), QStringLiteral("border:none;border-radius:9px;"));
    QCOMPARE(box->font().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(box->font().pointSize(), scaledFontPointSize(10));
    QCOMPARE(checkBox(control)->font().pointSize(), scaledFontPointSize(10));
    // Both orientations keep the order slider, value box, check box. QRect's bottom and right are
    // the last pixel inside, so widgets that touch still pass.
    if (below) {
        QVERIFY(box->geometry().top() >= s->geometry().bottom());
        QVERIFY(checkBox(control)->geometry().top() >= box->geometry().bottom());
    } else {
        QVERIFY(box->geometry().left() >= s->geometry().right());
        QVERIFY(checkBox(control)->geometry().left() >= box->geometry().right());
    }
}

// Unlike a guiless main, this one creates the QApplication that widgets need.
QTEST_MAIN(TestSliders)
#include "tst_sliders.moc"
