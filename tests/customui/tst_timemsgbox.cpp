#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "eventwait.h"
#include "iapplication.h"
#include "customui/itimemsgbox.h"
#include "customui/uifontfamilies.h"

void lumadeskInitResources();

namespace {

void setScale(double s, double sx, double sy)
{
    g_scale = s;
    g_scaleX = sx;
    g_scaleY = sy;
}

QLabel* labelOf(ITimeMsgBox* toast)
{
    return toast->findChild<QLabel*>();
}

// Whether the toast, well within `msec` of the clock's start, is hidden or no longer fully
// opaque. Its timer is a coarse one, which may fire up to 5 % early: the last tenth of the time
// is not looked at. The toast is looked at before the clock: a change seen within the time
// happened within it.
bool goneEarly(const ITimeMsgBox& toast, const QElapsedTimer& clock, qint64 msec)
{
    const bool gone = !toast.isVisible() || toast.windowOpacity() < 1.0;
    return gone && clock.elapsed() < msec * 9 / 10;
}

const char* const kLong =
    "Time-lapse stopped: the video folder is full, free some space and start the series again";

} // namespace

class TestTimeMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        installUiFontFamilies(QString());
    }
    void init() { setScale(1.0, 1.0, 1.0); }

    void sizeAndPlace_data()
    {
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("sx");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("one line at 1") << 1.0 << 1.0 << "Saving, please wait!" << false;
        QTest::newRow("one line at 1.25") << 1.25 << 1.25 << "Saving, please wait!" << false;
        QTest::newRow("long at 1") << 1.0 << 1.0 << QString::fromLatin1(kLong) << true;
        // Wrapping follows the overall factor, the label's limit the horizontal one.
        QTest::newRow("long, narrow x") << 1.0 << 0.8 << QString::fromLatin1(kLong) << true;
    }

    // The toast is the label plus 20 design pixels each side and 20 in height, centred in the
    // available area of the cursor's screen; long texts wrap within the label's limit.
    void sizeAndPlace()
    {
        QFETCH(double, s);
        QFETCH(double, sx);
        QFETCH(QString, text);
        QFETCH(bool, wraps);
        setScale(s, sx, s);
        ITimeMsgBox toast;
        QVERIFY(!toast.isVisible());
        QCOMPARE(toast.height(), int(50 * s));

        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        toast.showTimedText(text, 1000, kToastCentred);
        QVERIFY(toast.isVisible());
        QCOMPARE(toast.windowOpacity(), 1.0);
        QLabel* label = labelOf(&toast);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->wordWrap(), wraps);

        const QSize hint = label->sizeHint();
        QVERIFY2(hint.width() <= int(500 * sx), qPrintable(QString::number(hint.width())));
        if (wraps)
            QVERIFY(hint.height() >= 2 * QFontMetrics(label->font()).lineSpacing());
        QCOMPARE(toast.size(), QSize(int(hint.width() + 40 * s), int(hint.height() + 20 * s)));

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(toast.pos(), QPoint(area.left() + (area.width() - toast.width()) / 2,
                                     area.top() + (area.height() - toast.height()) / 2));

        // The text is drawn in the middle of the panel: white pixels on both halves.
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&toast));
        const QImage image = toast.grab().toImage();
        int left = 0, right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && c.alpha() > 200)
                    (x < image.width() / 2 ? left : right) += 1;
            }
        QVERIFY(left > 20 && right > 20);
        QVERIFY(double(left) / right > 0.5 && double(left) / right < 2.0);
    }

    void wrapsAtFullWidth_data()
    {
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("sx");
        QTest::addColumn<QString>("text");
        QTest::newRow("notice at 1") << 1.0 << 1.0 << "Resolution settings failed, please re-select.";
        QTest::newRow("long at 1") << 1.0 << 1.0 << QString::fromLatin1(kLong);
        QTest::newRow("long at 1.5") << 1.5 << 1.5 << QString::fromLatin1(kLong);
        QTest::newRow("notice, narrow x") << 1.0 << 0.8 << "Resolution settings failed, please re-select.";
    }

    // A wrapped text fills lines as wide as the label's limit, so the toast is as wide as it
    // may be and no taller than the text needs; the next short text gets a narrow toast again.
    void wrapsAtFullWidth()
    {
        QFETCH(double, s);
        QFETCH(double, sx);
        QFETCH(QString, text);
        setScale(s, sx, s);
        ITimeMsgBox toast;
        toast.showTimedText(text, 1000, kToastCentred);
        QLabel* label = labelOf(&toast);
        QVERIFY(label->wordWrap());
        const int limit = int(500 * sx);
        QCOMPARE(label->width(), limit);
        QCOMPARE(toast.width(), int(limit + 40 * s));
        const QRect wrapped = QFontMetrics(label->font()).boundingRect(QRect(0, 0, limit, 100000),
                                                                       Qt::TextWordWrap, text);
        QCOMPARE(label->height(), wrapped.height());
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&toast));
        QCOMPARE(label->geometry(), QRect(int(20 * s), int(10 * s), limit, wrapped.height()));

        toast.showTimedText(QStringLiteral("Saved"), 1000, kToastCentred);
        QVERIFY(!label->wordWrap());
        QVERIFY2(label->width() < limit / 2, qPrintable(QString::number(label->width())));
        QCOMPARE(toast.width(), int(label->width() + 40 * s));
    }

    // Any other position is taken as it stands where the whole toast lies on the screen, and
    // moved as little as needed to lie whole on it otherwise. The asked place is an offset from
    // an anchor: "start" is the area's left (top) edge, "end" the place where the toast's right
    // (bottom) edge meets the area's. The expected coordinate is the asked one, or an anchor.
    void explicitPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("xAnchor");
        QTest::addColumn<int>("dx");
        QTest::addColumn<QString>("yAnchor");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QString>("xExpected");
        QTest::addColumn<QString>("yExpected");
        const QString s = QStringLiteral("Current resolution: 1920*1080");
        const QString l = QString::fromLatin1(kLong);
        QTest::newRow("inside") << s << "start" << 100 << "start" << 50 << "asked" << "asked";
        QTest::newRow("touching the right edge") << s << "end" << 0 << "start" << 25 << "asked" << "asked";
        QTest::newRow("right part beyond the edge") << s << "end" << 100 << "start" << 25 << "end" << "asked";
        QTest::newRow("off to the left") << s << "start" << -1000 << "start" << 300 << "start" << "asked";
        QTest::newRow("above the screen") << s << "start" << 100 << "start" << -5000 << "asked" << "start";
        QTest::newRow("below the screen") << s << "start" << 100 << "end" << 1 << "asked" << "end";
        QTest::newRow("beyond the bottom right corner") << s << "end" << 30 << "end" << 30 << "end" << "end";
        QTest::newRow("wrapped text beyond the right edge") << l << "end" << 300 << "start" << 25 << "end" << "asked";
    }

    void explicitPosition()
    {
        QFETCH(QString, text);
        QFETCH(QString, xAnchor);
        QFETCH(int, dx);
        QFETCH(QString, yAnchor);
        QFETCH(int, dy);
        QFETCH(QString, xExpected);
        QFETCH(QString, yExpected);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        ITimeMsgBox toast;
        // The toast's size for the text, known once it has shown.
        toast.showTimedText(text, 1000, kToastCentred);
        const QSize size = toast.size();
        QVERIFY(size.width() < area.width() && size.height() < area.height());
        const auto place = [](const QString& anchor, int start, int length, int extent, int offset) {
            return (anchor == QLatin1String("end") ? start + length - extent : start) + offset;
        };
        const QPoint asked(place(xAnchor, area.left(), area.width(), size.width(), dx),
                           place(yAnchor, area.top(), area.height(), size.height(), dy));
        const QPoint expected(xExpected == QLatin1String("asked") ? asked.x()
                                                                   : place(xExpected, area.left(), area.width(), size.width(), 0),
                              yExpected == QLatin1String("asked") ? asked.y()
                                                                   : place(yExpected, area.top(), area.height(), size.height(), 0));
        toast.showTimedText(text, 1000, asked);
        QCOMPARE(toast.size(), size);
        QCOMPARE(toast.pos(), expected);
        QVERIFY(area.contains(toast.geometry()));
        toast.hide();
        toast.showText(text, asked);
        QCOMPARE(toast.pos(), expected);
    }

    // Shown for its time, then it fades over a second and closes.
    void staysThenFadesAndCloses()
    {
        ITimeMsgBox toast;
        QElapsedTimer clock;
        clock.start();
        toast.showTimedText(QStringLiteral("Picture saved"), 300, kToastCentred);
        // Shown whole and fully opaque for all of its time, however late this test looks.
        QVERIFY(EventWait::nothingWithin(300, [&] { return goneEarly(toast, clock, 300); }));

        QTRY_VERIFY_WITH_TIMEOUT(toast.windowOpacity() < 0.9, 3000);
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(toast.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!toast.isVisible(), 4000);
        QVERIFY2(clock.elapsed() >= 1250, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(toast.windowOpacity() < 0.05);

        // The object stays for the next text, which is fully opaque again.
        toast.showTimedText(QStringLiteral("Again"), 300, kToastCentred);
        QVERIFY(toast.isVisible());
        QCOMPARE(toast.windowOpacity(), 1.0);
    }

    // A second text replaces the first, is placed anew and shows for its own full time, past
    // the end of the first one's.
    void newTextRestartsTime()
    {
        ITimeMsgBox toast;
        QElapsedTimer first;
        first.start();
        toast.showTimedText(QStringLiteral("First"), 300, kToastCentred);
        const QSize firstSize = toast.size();
        // Part of the first text's time goes by.
        QVERIFY(EventWait::nothingWithin(200, [&] { return goneEarly(toast, first, 300); }));
        QElapsedTimer second;
        second.start();
        toast.showTimedText(QStringLiteral("A much longer second notice"), 600, kToastCentred);
        QCOMPARE(labelOf(&toast)->text(), QStringLiteral("A much longer second notice"));
        QVERIFY(toast.width() > firstSize.width());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(toast.x(), area.left() + (area.width() - toast.width()) / 2);
        QVERIFY(EventWait::nothingWithin(600, [&] { return goneEarly(toast, second, 600); }));
    }

    // A text shown while the previous one fades is not faded out and closed with it.
    void newTextDuringFadeStaysForItsTime()
    {
        ITimeMsgBox toast;
        toast.showTimedText(QStringLiteral("First"), 50, kToastCentred);
        QTRY_VERIFY_WITH_TIMEOUT(toast.windowOpacity() < 0.8, 3000);
        QElapsedTimer second;
        second.start();
        toast.showTimedText(QStringLiteral("Second"), 2000, kToastCentred);
        QCOMPARE(toast.windowOpacity(), 1.0);
        // All of its time, which lasts longer than what was left of the first fade.
        QVERIFY(EventWait::nothingWithin(2000, [&] { return goneEarly(toast, second, 2000); }));
    }

    // With a parent the toast is a child placed in the parent's coordinates, inside the parent.
    void childOfParent()
    {
        QWidget board;
        board.resize(600, 400);
        auto* toast = new ITimeMsgBox(&board);
        QVERIFY(!toast->isWindow());
        board.show();
        toast->showTimedText(QStringLiteral("150%"), 1000, QPoint(40, 30));
        QCOMPARE(toast->pos(), QPoint(40, 30));
        QVERIFY(toast->isVisible());
        // Near the parent's bottom right corner it stays whole inside the parent.
        toast->showTimedText(QStringLiteral("150%"), 1000, QPoint(590, 395));
        QCOMPARE(toast->pos(), QPoint(600 - toast->width(), 400 - toast->height()));
    }

    void shownTextStaysUntilHidden()
    {
        ITimeMsgBox toast;
        toast.showText(QStringLiteral("Recording"), QPoint(20, 20));
        QCOMPARE(toast.pos(), QPoint(20, 20));
        // Past the time after which a timed text would begin to fade.
        QVERIFY(EventWait::nothingWithin(1300, [&] { return !toast.isVisible() || toast.windowOpacity() < 1.0; }));
    }

    // Toasts shown while others stand never overlap them: a later one asked where earlier ones
    // stand goes below them, in the same column; at the bottom of the area, above them. The
    // toasts may be plain windows, or windows of a widget (the board's zoom toast).
    void toastsNeverOverlap_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("firstOfAWidget");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("direction");
        QTest::newRow("two centred") << 2 << false << "centre" << "below";
        QTest::newRow("the widget's toast, then the shared one") << 2 << true << "centre" << "below";
        QTest::newRow("three centred") << 3 << false << "centre" << "below";
        QTest::newRow("two at the bottom") << 2 << false << "bottom" << "above";
        QTest::newRow("three at the bottom") << 3 << true << "bottom" << "above";
    }
    void toastsNeverOverlap()
    {
        QFETCH(int, count);
        QFETCH(bool, firstOfAWidget);
        QFETCH(QString, asked);
        QFETCH(QString, direction);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCursor::setPos(area.center());
        QWidget board;
        std::vector<std::unique_ptr<ITimeMsgBox>> toasts;
        for (int i = 0; i < count; ++i) {
            if (i == 0 && firstOfAWidget) {
                toasts.emplace_back(new ITimeMsgBox(&board));
                toasts.back()->setWindowFlags(toasts.back()->windowFlags() | Qt::Tool);
            } else {
                toasts.emplace_back(new ITimeMsgBox);
            }
        }
        const QStringList texts{"150%", "Resolution settings failed, please re-select.", "Saving, please wait!"};
        for (int i = 0; i < count; ++i) {
            ITimeMsgBox& toast = *toasts[size_t(i)];
            const QPoint pos = asked == "centre" ? QPoint(-1000, -1000) : QPoint(area.left() + 50, area.bottom());
            toast.showTimedText(texts.at(i), 5000, pos);
            QVERIFY(toast.isWindow());
            QVERIFY(area.contains(toast.geometry()));
            if (asked == "centre")
                QVERIFY(qAbs(toast.geometry().center().x() - area.center().x()) <= 1);
            else
                QCOMPARE(toast.x(), area.left() + 50);
            for (int j = 0; j < i; ++j) {
                const ITimeMsgBox& earlier = *toasts[size_t(j)];
                QVERIFY2(earlier.isVisible(), qPrintable(QString("toast %1 hidden by %2").arg(j).arg(i)));
                QVERIFY2(!earlier.geometry().intersects(toast.geometry()),
                         qPrintable(QString("toast %1 over toast %2").arg(i).arg(j)));
                if (direction == "below")
                    QVERIFY(toast.geometry().top() > earlier.geometry().bottom());
                else
                    QVERIFY(toast.geometry().bottom() < earlier.geometry().top());
            }
        }
        // The first stood where it was asked.
        const QRect first = toasts.front()->geometry();
        if (asked == "centre")
            QVERIFY(qAbs(first.center().y() - area.center().y()) <= 1);
        else
            QCOMPARE(first.bottom(), area.bottom());
    }

    // An earlier toast that has gone is no obstacle; one shown anew with a new text keeps its
    // place when it overlaps nothing.
    void goneToastIsNoObstacle()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCursor::setPos(area.center());
        ITimeMsgBox first;
        ITimeMsgBox second;
        first.showTimedText(QStringLiteral("150%"), 50, QPoint(-1000, -1000));
        QTRY_VERIFY_WITH_TIMEOUT(!first.isVisible(), 10000);
        second.showTimedText(QStringLiteral("Capture failed, please try again."), 5000, QPoint(-1000, -1000));
        QVERIFY(qAbs(second.geometry().center().y() - area.center().y()) <= 1);
        second.showTimedText(QStringLiteral("Saving, please wait!"), 5000, QPoint(-1000, -1000));
        QVERIFY(qAbs(second.geometry().center().y() - area.center().y()) <= 1);
    }

    // Where there is room neither below nor above (children of a parent hardly taller than one
    // toast), the later toast takes the place and the earlier one is hidden.
    void noRoomTheLaterReplaces()
    {
        QWidget board;
        board.resize(600, 80);
        board.show();
        auto* first = new ITimeMsgBox(&board);
        auto* second = new ITimeMsgBox(&board);
        first->showTimedText(QStringLiteral("150%"), 5000, QPoint(40, 10));
        QVERIFY(first->isVisible());
        second->showTimedText(QStringLiteral("Saving, please wait!"), 5000, QPoint(40, 10));
        QVERIFY(second->isVisible());
        QCOMPARE(second->pos(), QPoint(40, 10));
        QVERIFY(!first->isVisible());
    }

    void sharedInstance()
    {
        ITimeMsgBox* shared = ITimeMsgBox::instance();
        QVERIFY(shared);
        QCOMPARE(ITimeMsgBox::instance(), shared);
        QVERIFY(!shared->parent());
    }
};

QTEST_MAIN(TestTimeMsgBox)
#include "tst_timemsgbox.moc"
