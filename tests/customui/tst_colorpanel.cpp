/*
 * Checks a colour picker in three steps: the gradient that IColorImage draws, the size and place
 * at which IColorPanel shows it, and the colour a click reports. The scale factors are
 * process-wide globals, so init() puts them back to 1.0 before each data row. The picking tests
 * place the real cursor besides sending a click, and therefore need a platform that lets a program
 * move it.
 */
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "iapplication.h"
#include "customui/icolorimage.h"
#include "customui/icolorpanel.h"
#include "customui/uifontfamilies.h"

// Must stay outside the unnamed namespace: declared inside it, the function would have internal
// linkage and the call in initTestCase() would not link.
void lumadeskInitResources();

namespace {

// The tests call this before they construct a panel, so the sizes they expect are those of a panel
// built under these factors.
void setScale(double s, double sx, double sy)
{
    g_scale = s;
    g_scaleX = sx;
    g_scaleY = sy;
}

// Compares channel by channel with an inclusive tolerance and demands that a is fully opaque. With
// tolerance 24, a green of 231 still matches 255 and 230 does not.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && a.alpha() == 255;
}

QString describe(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Finds the picture by type alone among all descendants, so a second QToolButton in the panel
// could make this return the wrong one. The panel keeps ownership.
QToolButton* pictureOf(IColorPanel* panel)
{
    return panel->findChild<QToolButton*>();
}

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the rows for
// the slot of the same name without that ending.
class TestColorPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        installUiFontFamilies(QString());
    }
    void init() { setScale(1.0, 1.0, 1.0); }

    void spectrum_data()
    {
        // The heights divide by 5 and the widths by 10, so the fifths and the sampling step in
        // spectrum() come out whole.
        QTest::addColumn<QSize>("size");
        QTest::newRow("500x300") << QSize(500, 300);
        QTest::newRow("750x375") << QSize(750, 375);
        QTest::newRow("120x60") << QSize(120, 60);
    }

    // Middle row runs dark red, yellow, green, blue, dark blue, magenta, red; the top fifth
    // fades from white and the bottom fifth into black.
    void spectrum()
    {
        QFETCH(QSize, size);
        const QImage image = IColorImage::instance()->spectrumImage(size);
        QCOMPARE(image.size(), size);
        const int w = size.width();
        const int h = size.height();
        const int mid = h / 2;
        const struct
        {
            double at;
            QColor color;
        } stops[] = {{0.0, QColor(Qt::darkRed)}, {0.2, QColor(Qt::yellow)}, {0.4, QColor(Qt::green)},
                     {0.6, QColor(Qt::blue)},    {0.7, QColor(Qt::darkBlue)}, {0.9, QColor(Qt::magenta)},
                     {1.0, QColor(Qt::red)}};
        for (const auto& stop : stops) {
            // The stop at 1.0 would give x = w, one past the last column, so it is clamped: a
            // width of 500 samples x = 499.
            const int x = qMin(w - 1, int(stop.at * w));
            const QColor c = image.pixelColor(x, mid);
            QVERIFY2(near(c, stop.color, 24), qPrintable(QString("x %1: %2").arg(x).arg(describe(c))));
        }
        // The step needs a width of at least 10; below that it is 0 and the loop would not end.
        for (int x = 0; x < w; x += w / 10) {
            const QColor top = image.pixelColor(x, 0);
            const QColor bottom = image.pixelColor(x, h - 1);
            QVERIFY2(top.red() > 225 && top.green() > 225 && top.blue() > 225, qPrintable(describe(top)));
            QVERIFY2(bottom.red() < 30 && bottom.green() < 30 && bottom.blue() < 30, qPrintable(describe(bottom)));
            // Outside the two bands the hue is untouched.
            QCOMPARE(image.pixelColor(x, h / 5 + 1), image.pixelColor(x, mid));
            // For a height of 300 the rows compared with row 150 are 61 and 238. The bands cover
            // rows 0 to 59 and 240 to 299, so one row is left free next to each.
            QCOMPARE(image.pixelColor(x, h - h / 5 - 2), image.pixelColor(x, mid));
        }
    }

    void panelSpectrumFollowsScale_data()
    {
        // The expected size is 500 * sx by 300 * sy with the fraction cut: 0.72113 gives 360.565
        // by 216.339, hence 360 x 216.
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1.0") << 1.0 << 1.0 << 1.0 << QSize(500, 300);
        QTest::newRow("1.5 x 1.25") << 1.25 << 1.5 << 1.25 << QSize(750, 375);
        QTest::newRow("0.72") << 0.72113 << 0.72113 << 0.72113 << QSize(360, 216);
    }

    // The panel shows exactly the spectrum it samples, below its title band.
    void panelSpectrumFollowsScale()
    {
        QFETCH(double, s);
        QFETCH(double, sx);
        QFETCH(double, sy);
        QFETCH(QSize, size);
        setScale(s, sx, sy);
        IColorPanel panel(nullptr);
        QCOMPARE(panel.spectrum().size(), size);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QToolButton* picture = pictureOf(&panel);
        QCOMPARE(picture->size(), size);
        // The sum is cut once, at the end: 12.5 + 37.5 gives 50 in the mixed row, where cutting
        // each term would give 49.
        QCOMPARE(picture->y(), int(10 * s + 30 * sy));
        // QImage's comparison also looks at the pixel format, so both sides are brought to the
        // same one first.
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, panel.spectrum().convertToFormat(QImage::Format_ARGB32));
    }

    void pick_data()
    {
        // The points assume the unscaled 500 x 300 picture: green lies at 0.4 * 500 = 200, and 499
        // and 299 are the last column and row.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("left of middle row") << QPoint(2, 150) << QColor(Qt::darkRed);
        QTest::newRow("top row") << QPoint(250, 0) << QColor(Qt::white);
        QTest::newRow("bottom row") << QPoint(250, 299) << QColor(Qt::black);
        QTest::newRow("green") << QPoint(200, 150) << QColor(Qt::green);
        QTest::newRow("last column") << QPoint(499, 150) << QColor(Qt::red);
    }

    // Each click on the picture reports the colour of the pixel under the cursor.
    void pick()
    {
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        IColorPanel panel(nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QToolButton* picture = pictureOf(&panel);
        QSignalSpy spy(&panel, &IColorPanel::sgChangeColor);
        QCursor::setPos(picture->mapToGlobal(at));
        // Reading the cursor back makes a platform that ignores setPos() fail here rather than in
        // the colour check.
        QCOMPARE(QCursor::pos(), picture->mapToGlobal(at));
        QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        const QColor got = spy.at(0).at(1).value<QColor>();
        // The exact match ties the report to one pixel of the panel's image; the loose match after
        // it catches an image that is itself wrong.
        QCOMPARE(got, panel.spectrum().pixelColor(at));
        QVERIFY2(near(got, expected, 30), qPrintable(describe(got)));
        QVERIFY(panel.isVisible());
    }

    // A click that does not come from the picture under the cursor (the keyboard) reports
    // nothing rather than an invalid colour.
    void clickOffPictureReportsNothing_data()
    {
        // The points lie just outside the 500 x 300 picture, one per side: x = 500 and y = 300 are
        // the first column and row past it.
        QTest::addColumn<QPoint>("cursor");
        QTest::newRow("above") << QPoint(100, -5);
        QTest::newRow("left") << QPoint(-1, 100);
        QTest::newRow("right") << QPoint(500, 100);
        QTest::newRow("below") << QPoint(100, 300);
    }

    void clickOffPictureReportsNothing()
    {
        QFETCH(QPoint, cursor);
        IColorPanel panel(nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QToolButton* picture = pictureOf(&panel);
        QSignalSpy spy(&panel, &IColorPanel::sgChangeColor);
        QCursor::setPos(picture->mapToGlobal(cursor));
        picture->setFocus();
        // Space and click() both trigger the button without moving the cursor, which stays off the
        // picture. Space needs the focus set above.
        QTest::keyClick(picture, Qt::Key_Space);
        picture->click();
        QCOMPARE(spy.count(), 0);
    }

    // The modal run reports every click until the panel is closed.
    void showPanelRunsUntilClosed()
    {
        IColorPanel panel(nullptr);
        QSignalSpy spy(&panel, &IColorPanel::sgChangeColor);
        // Recorded here and checked after the run: a failing QVERIFY inside the lambda would
        // return before close() and leave the modal loop running.
        bool modal = false;
        // Runs inside the panel's own modal loop, its first turn.
        QTimer::singleShot(0, &panel, [&] {
            modal = QApplication::activeModalWidget() == &panel;
            QToolButton* picture = pictureOf(&panel);
            for (const QPoint& at : {QPoint(10, 150), QPoint(300, 150)}) {
                QCursor::setPos(picture->mapToGlobal(at));
                QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, at);
            }
            // Ends the modal loop, so that showPanel() returns to the checks below.
            panel.close();
        });
        panel.showPanel(true);
        QVERIFY(modal);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!panel.isVisible());
    }

    // With an explicit size the picture fills the whole panel; no room goes to the title band that
    // pushes it down in the default panel.
    void sizedPanel()
    {
        IColorPanel panel(QSize(200, 120), nullptr);
        QCOMPARE(panel.size(), QSize(200, 120));
        QCOMPARE(panel.spectrum().size(), QSize(200, 120));
        QCOMPARE(pictureOf(&panel)->size(), QSize(200, 120));
    }
};

// Supplies main() with the QApplication that widgets need. The moc include has to follow the
// class, whose full definition it uses.
QTEST_MAIN(TestColorPanel)
#include "tst_colorpanel.moc"
