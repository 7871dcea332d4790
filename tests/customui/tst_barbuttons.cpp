#include <QFont>
#include <QImage>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "iapplication.h"
#include "customui/icaptureframe.h"
#include "customui/iicolorbutton.h"
#include "customui/iitoolbutton.h"
#include "customui/uifontfamilies.h"
#include "customui/uiscale.h"

void lumadeskInitResources();

namespace {

const char* const kGradient = "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(80, 80, 80, 255), "
                              "stop:1 rgba(40,40,40,0));";
const char* const kActive = "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(40, 40, 40, 255), "
                            "stop:0.5 rgba(40,40,40,0),stop:1 rgba(40,40,40,255));";

const char* const kForm1Checkable =
    "QToolButton{border:none;background-color:%1;image: url(%3);border-radius:%5px;padding:%6px;}QToolButton:hover{"
    "background-color:%2;image: url(%3);}QToolButton:pressed{background-color:%2;image: url(%4);}QToolButton:checked{"
    "background-color:%2;image: url(%4);}";
const char* const kForm1 =
    "QToolButton{border:none;background-color:%1;image: url(%3);border-radius:%5px;padding:%6px;}QToolButton:hover{"
    "background-color:%2;image: url(%3);}QToolButton:pressed{background-color:%2;image: url(%4);}";
const char* const kForm2Checkable =
    "QToolButton{border:none;background-color:%1;border:1px solid black;image: url(%3);border-radius:%5px;padding:%6px;"
    "}QToolButton:hover{background-color:%2;image: url(%3);}QToolButton:pressed{background-color:%2;image: url(%4);}"
    "QToolButton:checked{background-color:%2;image: url(%4);}";
const char* const kForm2 =
    "QToolButton{border:none;background-color:%1;border:1px solid black;image: url(%3);border-radius:%5px;padding:%6px;"
    "}QToolButton:hover{background-color:%2;image: url(%3);}QToolButton:pressed{background-color:%2;image: url(%4);}";
const char* const kForm3Checkable =
    "QToolButton{border:none;background-color:transparent;image: url(%1);border-radius:%2px;padding:%5px;}QToolButton:"
    "hover{background-color:%3;border:1px solid black;}QToolButton:pressed{background-color:%4;border:1px solid black;}"
    "QToolButton:checked{background-color:%4;border:1px solid black;}";
const char* const kForm3 =
    "QToolButton{border:none;background-color:transparent;image: url(%1);border-radius:%2px;padding:%5px;}QToolButton:"
    "hover{background-color:%3;border:1px solid black;}QToolButton:pressed{background-color:%4;border:1px solid black;}";
const char* const kForm4 =
    "QToolButton{border:none;image: url(%1);padding:%2px;}QToolButton:hover{image: url(%3);}QToolButton:pressed{image: "
    "url(%3);}";
const char* const kForm5 =
    "QToolButton{border:none;background-color:%1;image: url(%3);%5;border:1px solid black;padding:%6px;}QToolButton:"
    "hover{background-color:%2;image: url(%3);}QToolButton:pressed{background-color:%2;image: url(%4);}";
const char* const kForm6Checkable =
    "QToolButton{border:none;border:1px solid black;color:white;background-color:%1;%3}QToolButton:hover{color:rgb(235,"
    "120,7);background-color:%2;}QToolButton:pressed{color:rgb(235,120,7);background-color:%2;}QToolButton:checked{"
    "color:rgb(235,120,7);background-color:%2;}";
const char* const kForm6 =
    "QToolButton{border:none;border:1px solid black;color:white;background-color:%1;%3}QToolButton:hover{color:rgb(235,"
    "120,7);background-color:%2;}QToolButton:pressed{color:rgb(235,120,7);background-color:%2;}";

const char* const kNormal = ":/t/normal.svg";
const char* const kChecked = ":/t/checked.svg";

// The template with %1.. replaced by the arguments.
QString fill(const char* tmpl, const QStringList& args)
{
    QString text = QString::fromUtf8(tmpl);
    for (int i = args.size(); i >= 1; --i)
        text.replace(QStringLiteral("%%1").arg(i), args.at(i - 1));
    return text;
}

// A button of the given form with fixed arguments: id 7, tip "tip" (text "Text" / "OK"),
// 40 x 30 design pixels, padding 5, radius 4 (form 2), corners 2 (form 5) and 6 (form 6).
IIToolButton* makeButton(int form, bool checkable)
{
    const QVariant id(7);
    const QString n = QString::fromLatin1(kNormal);
    const QString c = QString::fromLatin1(kChecked);
    switch (form) {
    case 1:
        return new IIToolButton(id, "tip", n, c, checkable, 40, 30, 5);
    case 2:
        return new IIToolButton(id, "tip", n, c, 4, checkable, 40, 30, 5);
    case 3:
        return new IIToolButton(id, "tip", n, checkable, 40, 30, 5);
    case 4:
        return new IIToolButton(id, "Text", 40, 30, n, c);
    case 5:
        return new IIToolButton(id, "tip", n, c, 40, 30, 2, 5);
    default:
        return new IIToolButton(id, "OK", 40, 30, 6, checkable);
    }
}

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

} // namespace

class TestBarButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void gradients();
    void styleSheetSizeAndTip_data();
    void styleSheetSizeAndTip();
    void textButtonStretches_data();
    void textButtonStretches();
    void textButtonFont();
    void clickReports_data();
    void clickReports();
    void cornerRadiusStyle_data();
    void cornerRadiusStyle();
    void roundButtonsStayRound_data();
    void roundButtonsStayRound();
    void setters();
    void iconFollowsCheckState();

    void colorButtonSizeAndClicks();
    void colorButtonRimWidth_data();
    void colorButtonRimWidth();
    void colorButtonSelectionRing();
    void colorButtonWheel_data();
    void colorButtonWheel();
};

void TestBarButtons::initTestCase()
{
    lumadeskInitResources();
    installUiFontFamilies(QString());
}

void TestBarButtons::init()
{
    g_scale = g_scaleX = g_scaleY = 1.0;
}

void TestBarButtons::gradients()
{
    QCOMPARE(g_buttonGradient, QString::fromLatin1(kGradient));
    QCOMPARE(g_buttonActiveGradient, QString::fromLatin1(kActive));

    // Qt's style sheet parser takes both: a stop it cannot read drops the rule with a warning.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings.append(text);
        });
    for (const QString& gradient : {g_buttonGradient, g_buttonActiveGradient}) {
        QToolButton button;
        button.setStyleSheet(QStringLiteral("QToolButton{background-color:%1}").arg(gradient));
        button.resize(40, 40);
        button.grab();
    }
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestBarButtons::styleSheetSizeAndTip_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("tip");

    const QString g = QString::fromLatin1(kGradient);
    const QString a = QString::fromLatin1(kActive);
    const QString n = QString::fromLatin1(kNormal);
    const QString c = QString::fromLatin1(kChecked);

    QTest::newRow("1 checkable at 1") << 1.0 << 1 << true << fill(kForm1Checkable, {g, a, n, c, "2", "5"})
                                      << QSize(40, 30) << "tip";
    QTest::newRow("1 plain at 1") << 1.0 << 1 << false << fill(kForm1, {a, g, n, c, "2", "5"}) << QSize(40, 30)
                                  << "tip";
    QTest::newRow("2 checkable at 1") << 1.0 << 2 << true << fill(kForm2Checkable, {g, a, n, c, "4", "5"})
                                      << QSize(40, 30) << "tip";
    QTest::newRow("2 plain at 1") << 1.0 << 2 << false << fill(kForm2, {g, a, n, c, "4", "5"}) << QSize(40, 30)
                                  << "tip";
    QTest::newRow("3 checkable at 1") << 1.0 << 3 << true << fill(kForm3Checkable, {n, "4", g, a, "5"})
                                      << QSize(40, 30) << "tip";
    QTest::newRow("3 plain at 1") << 1.0 << 3 << false << fill(kForm3, {n, "4", g, a, "5"}) << QSize(40, 30) << "tip";
    QTest::newRow("4 at 1") << 1.0 << 4 << false << fill(kForm4, {n, "8", c}) << QSize(40, 30) << "Text";
    QTest::newRow("5 at 1") << 1.0 << 5 << false
                            << fill(kForm5, {g, a, n, c, "border-top-left-radius:10px;border-bottom-left-radius:10", "5"})
                            << QSize(40, 30) << "tip";
    QTest::newRow("6 checkable at 1") << 1.0 << 6 << true
                                      << fill(kForm6Checkable, {g, a, "border-top-left-radius:10px;"})
                                      << QSize(40, 30) << "OK";
    QTest::newRow("6 plain at 1") << 1.0 << 6 << false << fill(kForm6, {g, a, "border-top-left-radius:10px;"})
                                  << QSize(40, 30) << "OK";

    // 2560 x 1440: reals in general notation, integers truncated.
    const double k = 2560.0 / 1920.0;
    QTest::newRow("1 checkable at 4/3") << k << 1 << true << fill(kForm1Checkable, {g, a, n, c, "2.66667", "6"})
                                        << QSize(53, 40) << "tip";
    QTest::newRow("1 plain at 4/3") << k << 1 << false << fill(kForm1, {a, g, n, c, "2.66667", "6"})
                                    << QSize(53, 40) << "tip";
    QTest::newRow("2 checkable at 4/3") << k << 2 << true << fill(kForm2Checkable, {g, a, n, c, "4", "6"})
                                        << QSize(53, 40) << "tip";
    QTest::newRow("2 plain at 4/3") << k << 2 << false << fill(kForm2, {g, a, n, c, "4", "6"}) << QSize(53, 40)
                                    << "tip";
    QTest::newRow("3 checkable at 4/3") << k << 3 << true << fill(kForm3Checkable, {n, "5.33333", g, a, "6"})
                                        << QSize(53, 40) << "tip";
    QTest::newRow("3 plain at 4/3") << k << 3 << false << fill(kForm3, {n, "5.33333", g, a, "6"}) << QSize(53, 40)
                                    << "tip";
    QTest::newRow("4 at 4/3") << k << 4 << false << fill(kForm4, {n, "10.6667", c}) << QSize(53, 40) << "Text";
    QTest::newRow("5 at 4/3") << k << 5 << false
                              << fill(kForm5, {g, a, n, c, "border-top-left-radius:13px;border-bottom-left-radius:13", "6"})
                              << QSize(53, 40) << "tip";
    QTest::newRow("6 checkable at 4/3") << k << 6 << true
                                        << fill(kForm6Checkable, {g, a, "border-top-left-radius:13px;"})
                                        << QSize(53, 40) << "OK";
    QTest::newRow("6 plain at 4/3") << k << 6 << false << fill(kForm6, {g, a, "border-top-left-radius:13px;"})
                                    << QSize(53, 40) << "OK";
}

void TestBarButtons::styleSheetSizeAndTip()
{
    QFETCH(double, scale);
    QFETCH(int, form);
    QFETCH(bool, checkable);
    QFETCH(QString, sheet);
    QFETCH(QSize, size);
    QFETCH(QString, tip);
    g_scale = g_scaleX = g_scaleY = scale;

    std::unique_ptr<IIToolButton> button(makeButton(form, checkable));
    QCOMPARE(button->styleSheet(), sheet);
    QCOMPARE(button->isCheckable(), checkable);
    QCOMPARE(button->buttonSize(), size);
    QCOMPARE(button->minimumSize(), size);
    QCOMPARE(button->maximumSize(), size);
    QCOMPARE(button->buttonId(), QVariant(7));
    QVERIFY(!button->isButtonChecked());
    QCOMPARE(button->toolTip(),
             QStringLiteral("<font style = 'font-family:微软雅黑; font-size:%1px; color:#577676;'>%2</font>")
                 .arg(scaledFontPointSize(20))
                 .arg(tip));
}

void TestBarButtons::textButtonStretches_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    const int any = QWIDGETSIZE_MAX;
    const int fixed = QSizePolicy::Fixed;
    const int expanding = QSizePolicy::Expanding;
    QTest::newRow("no width") << 1.0 << 0 << 35 << QSize(0, 35) << QSize(any, 35) << expanding << fixed;
    QTest::newRow("no height") << 1.0 << 180 << 0 << QSize(180, 0) << QSize(180, any) << fixed << expanding;
    QTest::newRow("no width scaled") << 1.5 << 0 << 35 << QSize(0, 52) << QSize(any, 52) << expanding << fixed;
    QTest::newRow("both") << 1.5 << 100 << 35 << QSize(150, 52) << QSize(150, 52) << fixed << fixed;
}

void TestBarButtons::textButtonStretches()
{
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    g_scale = scale;

    IIToolButton button(QVariant("ok"), "OK", width, height, 1, false);
    QCOMPARE(button.minimumSize(), minimum);
    QCOMPARE(button.maximumSize(), maximum);
    QCOMPARE(int(button.sizePolicy().horizontalPolicy()), horizontal);
    QCOMPARE(int(button.sizePolicy().verticalPolicy()), vertical);
}

void TestBarButtons::textButtonFont()
{
    g_scale = 1.5;
    IIToolButton button(QVariant("ok"), "OK", 100, 35, 1, false);
    QCOMPARE(button.text(), QStringLiteral("OK"));
    QCOMPARE(button.buttonText(), QStringLiteral("OK"));
    QCOMPARE(button.font().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(button.font().pointSize(), scaledFontPointSize(12));
    QCOMPARE(button.font().weight(), 75);
}

void TestBarButtons::clickReports_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("preset"); // -1 none, else setButtonChecked(preset)
    QTest::addColumn<QList<bool>>("expected");

    QTest::newRow("1 plain") << 1 << false << -1 << QList<bool>{false, false};
    QTest::newRow("1 checkable") << 1 << true << -1 << QList<bool>{true, false, true};
    QTest::newRow("2 checkable") << 2 << true << -1 << QList<bool>{true, false};
    QTest::newRow("3 checkable") << 3 << true << -1 << QList<bool>{true, false};
    QTest::newRow("3 plain") << 3 << false << -1 << QList<bool>{false};
    QTest::newRow("4") << 4 << false << -1 << QList<bool>{false, false};
    QTest::newRow("5 never set") << 5 << false << -1 << QList<bool>{false, false};
    QTest::newRow("5 flag set") << 5 << false << 1 << QList<bool>{true, true};
    QTest::newRow("6 checkable") << 6 << true << -1 << QList<bool>{true, false};
    QTest::newRow("6 checkable preset") << 6 << true << 1 << QList<bool>{false, true};
}

void TestBarButtons::clickReports()
{
    QFETCH(int, form);
    QFETCH(bool, checkable);
    QFETCH(int, preset);
    QFETCH(QList<bool>, expected);

    std::unique_ptr<IIToolButton> button(makeButton(form, checkable));
    button->show();
    if (preset >= 0)
        button->setButtonChecked(preset == 1);
    QSignalSpy spy(button.get(), &IIToolButton::sgButtonClick);
    for (int i = 0; i < expected.size(); ++i)
        QTest::mouseClick(button.get(), Qt::LeftButton);
    QCOMPARE(reports(spy, QVariant(7)), expected);
    // Clicks never change the stored flag.
    QCOMPARE(button->isButtonChecked(), preset == 1);
    if (form == 5)
        QVERIFY(!button->isChecked());
}

void TestBarButtons::cornerRadiusStyle_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1") << 1 << 10
                       << "border-top-left-radius:10px;border-bottom-left-radius:10;border-top-right-radius:10px;"
                          "border-bottom-right-radius:10";
    QTest::newRow("2") << 2 << 10 << "border-top-left-radius:10px;border-bottom-left-radius:10";
    QTest::newRow("3") << 3 << 7 << "border-top-right-radius:7px;border-bottom-right-radius:7";
    QTest::newRow("4") << 4 << 10 << "border-top-left-radius:10px;border-top-right-radius:10";
    QTest::newRow("5") << 5 << 10 << "border-bottom-left-radius:10px;border-bottom-right-radius:10";
    QTest::newRow("6") << 6 << 12 << "border-top-left-radius:12px;";
    QTest::newRow("7") << 7 << 12 << "border-top-right-radius:12px;";
    QTest::newRow("8") << 8 << 12 << "border-bottom-left-radius:12px;";
    QTest::newRow("9") << 9 << 12 << "border-bottom-right-radius:12px;";
    QTest::newRow("0") << 0 << 10 << QString();
    QTest::newRow("10") << 10 << 10 << QString();
    QTest::newRow("-1") << -1 << 10 << QString();
}

void TestBarButtons::cornerRadiusStyle()
{
    QFETCH(int, corners);
    QFETCH(int, radius);
    QFETCH(QString, expected);
    IIToolButton button(QVariant(1), "OK", 40, 30, 0, false);
    QCOMPARE(button.cornerRadiusStyle(corners, radius), expected);
}

void TestBarButtons::roundButtonsStayRound_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("id");
    for (const QSize& screen : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 768), QSize(2560, 1440)}) {
        const double scale = computeUiScale(screen).scale;
        const QString name = QString("%1x%2").arg(screen.width()).arg(screen.height());
        QTest::newRow(qPrintable(name + " Back")) << scale << 0;
        QTest::newRow(qPrintable(name + " Select")) << scale << 1;
    }
}

// The partial capture's Back and Select, framed buttons with a radius of half their design
// side, are round at every UI scale: the corners are left out, the edges' middles drawn.
void TestBarButtons::roundButtonsStayRound()
{
    QFETCH(double, scale);
    QFETCH(int, id);
    g_scale = g_scaleX = g_scaleY = scale;
    ICaptureFrame selector(nullptr, nullptr);
    IIToolButton* button = selector.button(id);
    QVERIFY(button);
    button->ensurePolished();
    QImage painted(button->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    button->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    const int w = painted.width();
    const int h = painted.height();
    for (const QPoint& corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
        QVERIFY2(qAlpha(painted.pixel(corner)) == 0, qPrintable(QString("corner %1,%2 of %3x%4 drawn")
                                                                    .arg(corner.x())
                                                                    .arg(corner.y())
                                                                    .arg(w)
                                                                    .arg(h)));
    for (const QPoint& edge : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w / 2, h - 1), QPoint(w - 1, h / 2)})
        QVERIFY(qAlpha(painted.pixel(edge)) > 0);
}

void TestBarButtons::setters()
{
    g_scale = 1.5;
    IIToolButton button(QVariant(1), "tip", kNormal, kChecked, true, 40, 30, 5);
    QCOMPARE(button.buttonSize(), QSize(60, 45));

    button.setButtonSize(QSize(40, 30));
    QCOMPARE(button.buttonSize(), QSize(40, 30));
    QCOMPARE(button.maximumSize(), QSize(40, 30));
    QCOMPARE(button.iconSize(), QSize(40, 15));

    // Without text the text-under-icon switch is ignored.
    button.setTextUnderIcon(true);
    QVERIFY(!button.isTextUnderIcon());
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
    button.setButtonText("Lock");
    button.setTextUnderIcon(true);
    QVERIFY(button.isTextUnderIcon());
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button.text(), QStringLiteral("Lock"));

    QSignalSpy spy(&button, &IIToolButton::sgButtonClick);
    button.setButtonChecked(true);
    QVERIFY(button.isButtonChecked());
    QVERIFY(button.isChecked());
    QCOMPARE(spy.count(), 0);

    button.setButtonId(QVariant("other"));
    QCOMPARE(button.buttonId(), QVariant("other"));
}

void TestBarButtons::iconFollowsCheckState()
{
    const QString icon = QStringLiteral(":/root/root/close.svg");
    IIToolButton button(QVariant(1), "tip", QString(), QString(), true, 40, 30, 5);

    button.setCheckedIcon(icon); // not checked: stored only
    QVERIFY(button.icon().isNull());
    QCOMPARE(button.checkedIcon(), icon);
    button.setNormalIcon(icon);
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.normalIcon(), icon);

    IIToolButton checked(QVariant(2), "tip", QString(), QString(), true, 40, 30, 5);
    checked.setButtonChecked(true);
    checked.setNormalIcon(icon); // checked: stored only
    QVERIFY(checked.icon().isNull());
    checked.setCheckedIcon(icon);
    QVERIFY(!checked.icon().isNull());
}

void TestBarButtons::colorButtonSizeAndClicks()
{
    g_scale = 1.5;
    IIColorButton swatch(QVariant(3), Qt::red, true, QSize(30, 30));
    QCOMPARE(swatch.buttonSize(), QSize(45, 45));
    QCOMPARE(swatch.maximumSize(), QSize(45, 45));
    QVERIFY(swatch.testAttribute(Qt::WA_TranslucentBackground));
    swatch.show();

    QSignalSpy spy(&swatch, &IIColorButton::sgButtonClick);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QVERIFY(swatch.isButtonChecked());
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QVERIFY(!swatch.isButtonChecked());
    QCOMPARE(reports(spy, QVariant(3)), (QList<bool>{true, false}));

    IIColorButton plain(QVariant(4), Qt::blue, false, QSize(30, 30));
    plain.show();
    QSignalSpy plainSpy(&plain, &IIColorButton::sgButtonClick);
    QTest::mouseClick(&plain, Qt::LeftButton);
    QCOMPARE(reports(plainSpy, QVariant(4)), QList<bool>{false});

    swatch.setButtonSize(QSize(30, 30));
    QCOMPARE(swatch.buttonSize(), QSize(30, 30));
    QCOMPARE(swatch.maximumSize(), QSize(30, 30));
    swatch.setColor(Qt::green);
    QCOMPARE(swatch.color(), QColor(Qt::green));
}

void TestBarButtons::colorButtonRimWidth_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("rim");
    QTest::newRow("1.0") << 1.0 << 2;
    QTest::newRow("1.5") << 1.5 << 3;
    QTest::newRow("0.8 keeps 2") << 0.8 << 2;
}

void TestBarButtons::colorButtonRimWidth()
{
    QFETCH(double, scale);
    QFETCH(int, rim);
    g_scale = scale;
    IIColorButton swatch(QVariant(1), Qt::red, false, QSize(40, 40));
    const QImage image = swatch.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int mid = image.height() / 2;
    int firstRed = -1;
    for (int x = 0; x < image.width() / 2 && firstRed < 0; ++x)
        if (image.pixelColor(x, mid).red() > 128)
            firstRed = x;
    QCOMPARE(firstRed, rim);
    QCOMPARE(image.pixelColor(0, mid).red(), 0);
    QVERIFY(image.pixelColor(0, mid).alpha() > 200);

    // A swatch that does not toggle never shows a selection ring.
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QCOMPARE(swatch.grab().toImage().convertToFormat(QImage::Format_ARGB32), image);
}

void TestBarButtons::colorButtonSelectionRing()
{
    IIColorButton swatch(QVariant(1), Qt::red, true, QSize(40, 40));
    swatch.show();
    auto at = [&swatch](int x) {
        return swatch.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(x, 20);
    };
    // Disc inset by 2w = 4; ring of width 2 at the rim when checked, with a gap of 2.
    QCOMPARE(at(0).alpha(), 0);
    QCOMPARE(at(5), QColor(Qt::red));
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QCOMPARE(at(0).red(), 255);
    QVERIFY(at(0).alpha() > 200);
    QVERIFY(at(2).alpha() < 30); // the gap
    QCOMPARE(at(5), QColor(Qt::red));
}

void TestBarButtons::colorButtonWheel_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::newRow("checkable") << true;
    QTest::newRow("plain") << false;
}

void TestBarButtons::colorButtonWheel()
{
    QFETCH(bool, checkable);
    IIColorButton swatch(QVariant(1), Qt::transparent, checkable, QSize(60, 60));
    swatch.show();
    const QList<QColor> wheel{Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::green};
    // Centre (30, 30), R = 30, w = 2.
    auto sample = [](const QImage& image, double angle, double radius) {
        const double rad = qDegreesToRadians(angle);
        return image.pixelColor(int(30 + radius * qCos(rad)), int(30 - radius * qSin(rad)));
    };

    QImage image = swatch.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(sample(image, 72 * i + 36, 15), wheel.at(i));
    // The outermost ring: black rim when not checkable, empty when checkable and unchecked.
    const QColor rim = sample(image, 36, 29);
    if (checkable)
        QCOMPARE(rim.alpha(), 0);
    else
        QCOMPARE(rim, QColor(Qt::black));

    QTest::mouseClick(&swatch, Qt::LeftButton);
    image = swatch.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(sample(image, 72 * i + 36, 15), wheel.at(i));
        QCOMPARE(sample(image, 72 * i + 36, 29), checkable ? wheel.at(i) : QColor(Qt::black));
    }
}

QTEST_MAIN(TestBarButtons)
#include "tst_barbuttons.moc"
