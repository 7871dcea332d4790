/*
 * Checks the panel's tool buttons and colour swatches: the style text, sizes and icons they are
 * built with, what a click reports, and the pixels a swatch paints. Small helpers build a button
 * in one of six forms, compare icons by their rendered pixels and turn recorded signals into a
 * list of checked states. Sizes and styles are worked out from the global scale when a widget is
 * constructed, so tests set the scale first and build afterwards, and init() puts it back to 1
 * before each row. Clicks and changes made by the program are tested apart, because they differ in
 * whether they emit a signal.
 */
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "iapplication.h"
#include "customui/icolorbutton.h"
#include "customui/itoolbutton.h"
#include "customui/uifontfamilies.h"

void lumadeskInitResources();

namespace {

// Two visibly different resource images, so a rendered icon tells which state the button shows.
// initTestCase() registers the resources before either is used.
const char* const kNormal = ":/ui/ui/downArrow.svg";
const char* const kChecked = ":/itemframe/redclose.svg";

// Passed through the data tables as int, which is why makeButton() takes an int and casts appear
// in the rows.
enum Form { IconForm, TextForm, TwoIconForm, TextIconForm, TextTwoIconForm, FullForm };

// Forms with id 9, corners 2 (full form: 3; text and two icons: none).
IToolButton* makeButton(int form, int width, int height)
{
    // The text form has no place for this id, so its buttonId() is expected to be an invalid
    // QVariant.
    const QVariant id(9);
    const QString n = QString::fromLatin1(kNormal);
    const QString c = QString::fromLatin1(kChecked);
    // Each form picks a different constructor overload. The caller owns the returned button, and
    // the tests hold it in a unique_ptr.
    switch (form) {
    case IconForm:
        return new IToolButton(id, n, 2, width, height);
    case TextForm:
        return new IToolButton(QStringLiteral("Bold"), 2, width, height);
    case TwoIconForm:
        return new IToolButton(n, c, id, 2, width, height);
    case TextIconForm:
        return new IToolButton(id, QStringLiteral("Lock"), n, 2, width, height);
    case TextTwoIconForm:
        return new IToolButton(id, QStringLiteral("Lock"), n, c, width, height);
    default:
        return new IToolButton(id, QStringLiteral("Lock"), n, c, 3, width, height);
    }
}

bool showsIcon(const QAbstractButton& button, const char* path)
{
    // An icon does not tell which path it came from, so both are rendered at 20 x 20 and compared
    // pixel by pixel.
    return button.icon().pixmap(20, 20).toImage() == QIcon(QString::fromLatin1(path)).pixmap(20, 20).toImage();
}

// Each recorded signal carries the checked state first and the button's id second. The result has
// one entry per signal, in order, ready to compare with the expected list.
QList<bool> reports(const QSignalSpy& spy, const QVariant& id)
{
    QList<bool> values;
    for (const QList<QVariant>& args : spy) {
        if (args.at(1) != id)
            values << false << false << false; // make the comparison fail visibly
        values << args.at(0).toBool();
    }
    return values;
}

QImage picture(QWidget* w)
{
    // grab() paints the widget into a pixmap without needing it on screen. The fixed format keeps
    // the alpha channel, which the swatch tests read.
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPanelButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void forms_data();
    void forms();
    void textButtonStretches_data();
    void textButtonStretches();
    void clickRule_data();
    void clickRule();
    void setButtonCheckedSwapsIcon();
    void cornerRadiusStyle_data();
    void cornerRadiusStyle();
    void setters();

    void colorButtonSizeAndClicks();
    void colorButtonRimWidth_data();
    void colorButtonRimWidth();
    void customSwatchRings();
};

void TestPanelButtons::initTestCase()
{
    lumadeskInitResources();
    installUiFontFamilies(QString());
}

void TestPanelButtons::init()
{
    // Tests change these globals and do not restore them, so without this a row would inherit the
    // scale of the one before it.
    g_scale = g_scaleX = g_scaleY = 1.0;
}

void TestPanelButtons::forms_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("form");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("underIcon");
    QTest::addColumn<QVariant>("id");

    struct Scale
    {
        const char* name;
        double value;
        const char* radius;
    };
    // The radius is written out as text because the style holds the number in six significant
    // digits: 10 x 4/3 appears as 13.3333.
    for (const Scale& s : {Scale{"1", 1.0, "10"}, Scale{"4/3", 2560.0 / 1920.0, "13.3333"}}) {
        // One arg() call fills both %1 places. The style is compared as text, so units and
        // semicolons have to match character for character.
        const QString left = QStringLiteral("border-top-left-radius:%1px;border-bottom-left-radius:%1").arg(s.radius);
        const QString right =
            QStringLiteral("border-top-right-radius:%1px;border-bottom-right-radius:%1").arg(s.radius);
        const bool one = s.value == 1.0;
        const QSize square = one ? QSize(30, 30) : QSize(40, 40);
        // Scaled sizes are cut to whole pixels, not rounded: 50 x 4/3 = 66.67 becomes 66.
        const QSize tall = one ? QSize(40, 50) : QSize(53, 66);
        // The icon's height does not follow the scale in proportion: 30 would become 40 at 4/3,
        // but 36 is expected.
        const QSize tallIcon = one ? QSize(40, 30) : QSize(53, 36);
        const QSize wide = one ? QSize(60, 30) : QSize(80, 40);

        QTest::addRow("icon at %s", s.name)
            << s.value << int(IconForm) << QSize(30, 30)
            << QStringLiteral("QToolButton{border:none;background-color:transparent;%1}").arg(left) << square << square
            << false << false << QVariant(9);
        // The invalid QSize tells forms() to skip the icon size check, as this form has no icon.
        // The empty QVariant stands for its missing id.
        QTest::addRow("text at %s", s.name)
            << s.value << int(TextForm) << QSize(60, 30)
            << QStringLiteral("QToolButton{border:none;color:#000000;background-color:#fafafa;%1}"
                              "QToolButton::hover{background-color:#c5e4f9;}")
                   .arg(left)
            << wide << QSize() << false << false << QVariant();
        QTest::addRow("two icons at %s", s.name)
            << s.value << int(TwoIconForm) << QSize(30, 30)
            << QStringLiteral("QToolButton{border:none;background-color:transparent;%1}"
                              "QToolButton:checked{border:none;background-color:#c5e4f9;}")
                   .arg(left)
            << square << square << true << false << QVariant(9);
        QTest::addRow("text and icon at %s", s.name)
            << s.value << int(TextIconForm) << QSize(40, 50)
            << QStringLiteral("QToolButton{border:none;color:#000000;background-color:rgb(250,250,250);%1}").arg(left)
            << tall << tallIcon << false << true << QVariant(9);
        // The only form built without a corner code, so its style has no radius and no %1 to fill.
        QTest::addRow("text and two icons at %s", s.name)
            << s.value << int(TextTwoIconForm) << QSize(40, 50)
            << QStringLiteral("QToolButton{border:none;color:#000000;background-color:rgb(250,250,250);}"
                              "QToolButton:checked{border:none;color:#000000;background-color:#c5e4f9;}")
            << tall << tallIcon << true << true << QVariant(9);
        // Corner code 3 rounds the right side, where the other forms with a code use 2 for the
        // left.
        QTest::addRow("full at %s", s.name)
            << s.value << int(FullForm) << QSize(40, 50)
            << QStringLiteral("QToolButton{border:none;color:#000000;background-color:rgb(250,250,250);%1}"
                              "QToolButton:checked{border:none;color:#000000;background-color:#c5e4f9;}")
                   .arg(right)
            << tall << tallIcon << true << true << QVariant(9);
    }
}

void TestPanelButtons::forms()
{
    QFETCH(double, scale);
    QFETCH(int, form);
    QFETCH(QSize, design);
    QFETCH(QString, sheet);
    QFETCH(QSize, size);
    QFETCH(QSize, iconSize);
    QFETCH(bool, checkable);
    QFETCH(bool, underIcon);
    QFETCH(QVariant, id);
    // Must come before makeButton(), because the constructor already turns the design size into
    // pixels.
    g_scale = g_scaleX = g_scaleY = scale;

    std::unique_ptr<IToolButton> button(makeButton(form, design.width(), design.height()));
    QCOMPARE(button->styleSheet(), sheet);
    QCOMPARE(button->buttonSize(), size);
    // Equal minimum and maximum fix the button's size, so a layout cannot stretch it.
    QCOMPARE(button->minimumSize(), size);
    QCOMPARE(button->maximumSize(), size);
    if (iconSize.isValid())
        QCOMPARE(button->iconSize(), iconSize);
    QCOMPARE(button->isCheckable(), checkable);
    // The text form is expected to stay at the icon-only style as well; a QToolButton in that
    // style with no icon draws its text.
    QCOMPARE(button->toolButtonStyle(), underIcon ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    QCOMPARE(button->buttonId(), id);
    QVERIFY(!button->isButtonChecked());
    // Forms with text are checked for text and font, the others for their normal icon.
    if (!button->buttonText().isEmpty()) {
        QCOMPARE(button->text(), button->buttonText());
        QCOMPARE(button->font().family(), QStringLiteral("微软雅黑"));
        QCOMPARE(button->font().pointSize(), scaledFontPointSize(8));
        QCOMPARE(button->font().weight(), 50);
    } else {
        QVERIFY(showsIcon(*button, kNormal));
    }
}

void TestPanelButtons::textButtonStretches_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    // Qt's largest widget size, which is also the default maximum, so it means "no upper limit".
    const int any = QWIDGETSIZE_MAX;
    const int fixed = QSizePolicy::Fixed;
    const int expanding = QSizePolicy::Expanding;
    // At scale 1.5.
    QTest::newRow("no width") << 0 << 40 << QSize(0, 60) << QSize(any, 60) << expanding << fixed;
    QTest::newRow("no height") << 100 << 0 << QSize(150, 0) << QSize(150, any) << fixed << expanding;
}

void TestPanelButtons::textButtonStretches()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    // The horizontal and vertical factors stay at 1 from init(), so the expected sizes show that
    // this one alone scales both directions.
    g_scale = 1.5;

    IToolButton button(QStringLiteral("Apply"), 1, width, height);
    QCOMPARE(button.minimumSize(), minimum);
    QCOMPARE(button.maximumSize(), maximum);
    QCOMPARE(int(button.sizePolicy().horizontalPolicy()), horizontal);
    QCOMPARE(int(button.sizePolicy().verticalPolicy()), vertical);
}

void TestPanelButtons::clickRule_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("preset");
    // One value per click, so the length of the list also sets how many clicks are made.
    QTest::addColumn<QList<bool>>("expected");
    QTest::addColumn<bool>("checkedAfter");

    // Three clicks in a row all report true: clicking a checked button leaves it checked, where an
    // ordinary checkable button would toggle.
    QTest::newRow("two icons never uncheck") << int(TwoIconForm) << false << QList<bool>{true, true, true} << true;
    QTest::newRow("text and two icons") << int(TextTwoIconForm) << false << QList<bool>{true, true} << true;
    // Starts out checked, so its first click is already the repeated one and must still report
    // true.
    QTest::newRow("full, checked by program") << int(FullForm) << true << QList<bool>{true} << true;
    // Forms without a checked icon are not checkable and report false on each click.
    QTest::newRow("icon only") << int(IconForm) << false << QList<bool>{false, false} << false;
    QTest::newRow("text only") << int(TextForm) << false << QList<bool>{false} << false;
    QTest::newRow("text and icon") << int(TextIconForm) << false << QList<bool>{false} << false;
}

void TestPanelButtons::clickRule()
{
    QFETCH(int, form);
    QFETCH(bool, preset);
    QFETCH(QList<bool>, expected);
    QFETCH(bool, checkedAfter);

    std::unique_ptr<IToolButton> button(makeButton(form, 40, 50));
    button->show();
    // Done before the spy exists, so the list holds nothing but what the clicks emit.
    if (preset)
        button->setButtonChecked(true);
    QSignalSpy spy(button.get(), &IToolButton::sgButtonClick);
    for (int i = 0; i < expected.size(); ++i)
        QTest::mouseClick(button.get(), Qt::LeftButton);

    QCOMPARE(reports(spy, button->buttonId()), expected);
    // Two separate states are compared, the class's own flag and Qt's checked state. After clicks
    // they have to agree.
    QCOMPARE(button->isButtonChecked(), checkedAfter);
    QCOMPARE(button->isChecked(), checkedAfter);
    // The text form has neither icon path and is skipped.
    if (!button->checkedIcon().isEmpty() || !button->normalIcon().isEmpty())
        QVERIFY(showsIcon(*button, checkedAfter ? kChecked : kNormal));
}

void TestPanelButtons::setButtonCheckedSwapsIcon()
{
    std::unique_ptr<IToolButton> plain(makeButton(IconForm, 30, 30));
    plain->setButtonChecked(true);
    QVERIFY(plain->isButtonChecked());
    // Qt ignores setChecked() on a button that is not checkable, so here the class's own flag is
    // set while Qt's state stays false.
    QVERIFY(!plain->isChecked()); // not checkable
    // With no checked icon to switch to, the normal one stays in place.
    QVERIFY(showsIcon(*plain, kNormal));

    std::unique_ptr<IToolButton> twoIcons(makeButton(TwoIconForm, 30, 30));
    QSignalSpy spy(twoIcons.get(), &IToolButton::sgButtonClick);
    twoIcons->setButtonChecked(true);
    QVERIFY(twoIcons->isChecked());
    QVERIFY(showsIcon(*twoIcons, kChecked));
    twoIcons->setButtonChecked(false);
    QVERIFY(!twoIcons->isChecked());
    QVERIFY(showsIcon(*twoIcons, kNormal));
    // Changes made by the program must stay silent, so code that reacts to the signal by setting
    // other buttons does not trigger itself.
    QCOMPARE(spy.count(), 0);
}

void TestPanelButtons::cornerRadiusStyle_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("corners");
    QTest::addColumn<QString>("expected");

    // With a base radius of 10, code 1 covers all corners, 4 the top, 5 the bottom, 6 the top left
    // and 9 the bottom right.
    QTest::newRow("all at 1") << 1.0 << 1
                              << "border-top-left-radius:10px;border-bottom-left-radius:10;border-top-right-radius:10px;"
                                 "border-bottom-right-radius:10";
    QTest::newRow("top at 1.25") << 1.25 << 4 << "border-top-left-radius:12.5px;border-top-right-radius:12.5";
    QTest::newRow("bottom at 1") << 1.0 << 5 << "border-bottom-left-radius:10px;border-bottom-right-radius:10";
    QTest::newRow("top left at 1.25") << 1.25 << 6 << "border-top-left-radius:12.5px;";
    // The factor is 0.721127 to six digits, so the radius of 7.21127 shows that it is neither
    // rounded nor cut to whole pixels.
    QTest::newRow("bottom right at 0.72") << 1024.0 / 1420.0 << 9 << "border-bottom-right-radius:7.21127px;";
    // Codes outside 1 to 9 add no radius and give an empty string instead of an error.
    QTest::newRow("0") << 1.0 << 0 << QString();
    QTest::newRow("10") << 1.0 << 10 << QString();
    QTest::newRow("-1") << 1.0 << -1 << QString();
}

void TestPanelButtons::cornerRadiusStyle()
{
    QFETCH(double, scale);
    QFETCH(int, corners);
    QFETCH(QString, expected);
    g_scale = scale;
    // Built with corner code 0, so the result can come from the argument and the scale but not
    // from a code stored in the button.
    IToolButton button(QStringLiteral("x"), 0, 10, 10);
    QCOMPARE(button.cornerRadiusStyle(corners), expected);
}

void TestPanelButtons::setters()
{
    g_scale = 1.5;
    std::unique_ptr<IToolButton> button(makeButton(IconForm, 30, 30));
    // The constructor takes design pixels: 30 x 1.5 = 45.
    QCOMPARE(button->buttonSize(), QSize(45, 45));
    // The setter takes real pixels and does not scale, so 40 x 30 stays as given. Passing a design
    // size here would give a button that is too small at scale 1.5.
    button->setButtonSize(QSize(40, 30));
    QCOMPARE(button->buttonSize(), QSize(40, 30));
    QCOMPARE(button->maximumSize(), QSize(40, 30));
    QCOMPARE(button->iconSize(), QSize(40, 15));

    button->setTextUnderIcon(true);
    // Text under the icon is refused while the button has no text. The same call succeeds once
    // setButtonText() has run, so the order of the two calls matters.
    QVERIFY(!button->isTextUnderIcon());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);

    button->setButtonText(QStringLiteral("Copy"));
    QCOMPARE(button->text(), QStringLiteral("Copy"));
    button->setTextUnderIcon(true);
    QVERIFY(button->isTextUnderIcon());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // The id is a QVariant, so a string can replace the number the button was built with.
    button->setButtonId(QVariant("copy"));
    QCOMPARE(button->buttonId(), QVariant("copy"));
    button->setCheckedIcon(QString::fromLatin1(kChecked)); // not checked: stored only
    QCOMPARE(button->checkedIcon(), QString::fromLatin1(kChecked));
    QVERIFY(showsIcon(*button, kNormal));
}

void TestPanelButtons::colorButtonSizeAndClicks()
{
    g_scale = 1.5;
    // The third argument makes the swatch checkable; the one built with false further down reports
    // false when clicked.
    IColorButton swatch(QVariant(5), Qt::red, true, QSize(30, 30));
    QCOMPARE(swatch.buttonSize(), QSize(45, 45));
    QCOMPARE(swatch.maximumSize(), QSize(45, 45));
    swatch.show();

    QSignalSpy spy(&swatch, &IColorButton::sgButtonClick);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&swatch, Qt::LeftButton);
    // The extra parentheses keep the macro from reading the commas inside the braces as separators
    // between its arguments.
    QCOMPARE(reports(spy, QVariant(5)), (QList<bool>{true, true, true}));
    QVERIFY(swatch.isButtonChecked());

    // The palette unchecks it through the program.
    swatch.setButtonChecked(false);
    QVERIFY(!swatch.isButtonChecked());
    QTest::mouseClick(&swatch, Qt::LeftButton);
    // After the program unchecks it, the next click checks the swatch again and reports true.
    QCOMPARE(spy.last().at(0).toBool(), true);

    IColorButton plain(QVariant(6), Qt::blue, false, QSize(30, 30));
    plain.show();
    QSignalSpy plainSpy(&plain, &IColorButton::sgButtonClick);
    QTest::mouseClick(&plain, Qt::LeftButton);
    QCOMPARE(reports(plainSpy, QVariant(6)), QList<bool>{false});

    // As with the tool button, the setter takes real pixels: 30 stays 30 although the scale is
    // 1.5.
    swatch.setButtonSize(QSize(30, 30));
    QCOMPARE(swatch.buttonSize(), QSize(30, 30));
    QCOMPARE(swatch.maximumSize(), QSize(30, 30));
}

void TestPanelButtons::colorButtonRimWidth_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("rim");
    // The rim is 2 design pixels cut to whole ones: 2 x 0.8 = 1.6 gives 1, and 2 x 1.5 gives 3.
    QTest::newRow("0.8 gives 1") << 0.8 << 1;
    QTest::newRow("1.0") << 1.0 << 2;
    QTest::newRow("1.5") << 1.5 << 3;
}

void TestPanelButtons::colorButtonRimWidth()
{
    QFETCH(double, scale);
    QFETCH(int, rim);
    g_scale = scale;
    IColorButton swatch(QVariant(1), Qt::red, false, QSize(40, 40));
    const QImage image = picture(&swatch);
    const int mid = image.height() / 2;
    int firstRed = -1;
    // Walks in from the left edge along the middle row. The index of the first clearly red pixel
    // equals the number of rim pixels before it; if there is none by the middle, -1 fails the
    // comparison.
    for (int x = 0; x < image.width() / 2 && firstRed < 0; ++x)
        if (image.pixelColor(x, mid).red() > 128)
            firstRed = x;
    QCOMPARE(firstRed, rim);
    QCOMPARE(image.pixelColor(0, mid).red(), 0);
    // A transparent pixel could also have red 0, so the alpha check is needed to prove that a dark
    // rim is really painted at the edge.
    QVERIFY(image.pixelColor(0, mid).alpha() > 200);
}

void TestPanelButtons::customSwatchRings()
{
    // This id with a transparent colour gives a wheel of five coloured sectors in place of a
    // single fill.
    IColorButton swatch(QVariant("custom"), Qt::transparent, true, QSize(60, 60));
    swatch.show();
    // Sector colours counter-clockwise, starting at angle 0 on the right, with 72 degrees each.
    const QList<QColor> wheel{Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::green};
    // Centre (30, 30), R = 30, p = 2.
    auto sample = [](const QImage& image, double angle, double radius) {
        const double rad = qDegreesToRadians(angle);
        // The sine is subtracted because image rows count downwards. Angle 36 at radius 15 gives
        // 30 + 12.1 and 30 - 8.8, which is pixel (42, 21).
        return image.pixelColor(int(30 + radius * qCos(rad)), int(30 - radius * qSin(rad)));
    };

    QImage image = picture(&swatch);
    for (int i = 0; i < 5; ++i) {
        // Adding 36 aims at the middle of each sector, well away from the blended edges between
        // colours.
        QCOMPARE(sample(image, 72 * i + 36, 15), wheel.at(i));
        // Radius 29 lies in the outer ring, which stays transparent while the swatch is unchecked.
        QCOMPARE(sample(image, 72 * i + 36, 29).alpha(), 0);
    }

    QSignalSpy spy(&swatch, &IColorButton::sgButtonClick);
    // The first click checks the swatch and fills the ring with the sector colours. The second
    // must leave both as they are, since a click does not uncheck it.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(&swatch, Qt::LeftButton);
        image = picture(&swatch);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(sample(image, 72 * i + 36, 15), wheel.at(i));
            QCOMPARE(sample(image, 72 * i + 36, 29), wheel.at(i));
        }
    }
    QCOMPARE(reports(spy, QVariant("custom")), (QList<bool>{true, true}));
}

QTEST_MAIN(TestPanelButtons)
#include "tst_panelbuttons.moc"
