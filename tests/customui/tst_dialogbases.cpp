/*
 * Runs mouse, keyboard and painting checks against two dialog bases, ICustomWidget and
 * IBaseWidget, for the most part through a Dialog wrapper chosen by a kind column. Mouse input is
 * sent as hand-made events, so a press, a move and a release can be tested apart. Painting is
 * judged by grabbing the widget and either reading single pixels or finding the box around those
 * that match a colour test. The scale factors are globals which init() resets before each data
 * row, and a test that needs others sets them before it builds its dialog.
 */
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "iapplication.h"
#include "customui/ibasewidget.h"
#include "customui/icustomwidget.h"
#include "customui/uifontfamilies.h"

void lumadeskInitResources();

Q_DECLARE_METATYPE(QRectF)

namespace {

// Travels through the data tables as int, which QTest::addColumn accepts without registration, and
// is cast back with Kind(kind).
enum Kind { Custom, Base };

// One dialog of either base behind one set of calls.
struct Dialog
{
    // Sets exactly one of custom and base; widget owns that same object, so the raw pointers are
    // valid as long as the Dialog lives and must not be deleted. A parent, if one is passed, has
    // to outlive the Dialog, or both would delete the widget. The tests leave it null.
    Dialog(Kind kind, const QString& title, bool showClose, QWidget* parent = nullptr)
    {
        if (kind == Custom) {
            custom = new ICustomWidget(title, showClose, parent);
            widget.reset(custom);
        } else {
            base = new IBaseWidget(title, showClose, parent);
            widget.reset(base);
        }
        // The icon positions in the tables depend on this width, as the icon is placed from the
        // right edge: at 1.0 the custom one spans x = 270 to 289.
        widget->resize(300, 120);
    }

    // The forwarders branch on the pointer that is set because QDialog, the type of widget, does
    // not declare these calls.
    void setMovable(bool on) { custom ? custom->setMovable(on) : base->setMovable(on); }
    void setCloseLocked(bool on) { custom ? custom->setCloseLocked(on) : base->setCloseLocked(on); }
    bool isCloseLocked() const { return custom ? custom->isCloseLocked() : base->isCloseLocked(); }
    void setTitleAlignment(int a) { custom ? custom->setTitleAlignment(a) : base->setTitleAlignment(a); }
    void setTitle(const QString& t) { custom ? custom->setTitle(t) : base->setTitle(t); }
    // The caller owns the spy. The tests hold it in a unique_ptr declared after the Dialog, so it
    // is destroyed before the widget it watches.
    QSignalSpy* closeSpy()
    {
        return custom ? new QSignalSpy(custom, &ICustomWidget::sgClose)
                      : new QSignalSpy(base, &IBaseWidget::sgClose);
    }

    std::unique_ptr<QDialog> widget;
    ICustomWidget* custom = nullptr;
    IBaseWidget* base = nullptr;
};

// Rows that give the three factors different values show which of them drives which length.
void setScale(double s, double sx, double sy)
{
    g_scale = s;
    g_scaleX = sx;
    g_scaleY = sy;
}

// Fills the event the way Qt does: a move has no button() of its own but lists the held one in
// buttons(), and a release lists none. The global position is worked out from where the widget
// stands at that moment, which matters once a drag has moved it. sendEvent() delivers at once, so
// the widget has reacted by the time this returns.
void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void click(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, button);
    mouse(w, QEvent::MouseButtonRelease, pos, button);
}

// Smallest rectangle holding every pixel of the region that matches.
QRect pixelBox(const QImage& image, const QRect& region, const std::function<bool(QColor)>& match)
{
    // Starts as a null rectangle, which QRect's union ignores: the first match gives a 1 x 1 box,
    // and without a match the result stays empty, which callers test with isEmpty().
    QRect box;
    // The bounds are inclusive because bottom() and right() of a QRect are the last row and column
    // inside it: a height of 30 from 0 ends at 29.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (match(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Also used to find the title text of ICustomWidget. The limit of 128 takes in smoothed edge
// pixels that are more than half white, while the background of 52 stays well below it.
bool isWhiteCross(QColor c)
{
    return c.alpha() > 128 && c.red() > 128 && c.green() > 128 && c.blue() > 128;
}

// Tells the strokes from the pale title band (197, 228, 249), whose green and blue lie far above
// 140.
bool isRedCross(QColor c)
{
    return c.alpha() > 128 && c.red() > 150 && c.green() < 140 && c.blue() < 140;
}

// Finds the title text of IBaseWidget. Smoothed edge pixels of 100 or more are not counted, so the
// box can be slightly smaller than the letters.
bool isBlackText(QColor c)
{
    return c.alpha() > 128 && c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// grab() paints a widget even if it has not been shown, so the painting tests need no window on
// screen. ARGB32 keeps the alpha that the rounded-corner checks read.
QImage picture(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestDialogBases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void closeIconPainted_data();
    void closeIconPainted();
    void closeIconHit_data();
    void closeIconHit();
    void pressAndReleaseMustBothLieOnIcon_data();
    void pressAndReleaseMustBothLieOnIcon();
    void lockedCloseIconIsFreedByDragging_data();
    void lockedCloseIconIsFreedByDragging();
    void dragOnlyByTitleBandOfMovableWindow_data();
    void dragOnlyByTitleBandOfMovableWindow();
    void pressedCloseIconBlocksDragging_data();
    void pressedCloseIconBlocksDragging();
    void emptyTitleHasNoBandNoIconNoMouse_data();
    void emptyTitleHasNoBandNoIconNoMouse();
    void sgCloseBeforeDialogCloses_data();
    void sgCloseBeforeDialogCloses();
    void modalDialogClosedByIconIsRejected();
    void escape_data();
    void escape();
    void titleTextAlignment_data();
    void titleTextAlignment();
    void titleBandFollowsVerticalScale();
    void customBackground_data();
    void customBackground();
    void baseBackgroundAndBand();
    void windowKinds();
};

void TestDialogBases::initTestCase()
{
    lumadeskInitResources();
    installUiFontFamilies(QString());
}

void TestDialogBases::init()
{
    setScale(1.0, 1.0, 1.0);
}

void TestDialogBases::closeIconPainted_data()
{
    // The icon's x is width - 10 * s - side and its y centres it in a band of 30 * sy. For the
    // mixed row the side is 16 * 1.5 = 24, so x = 300 - 10 - 24 = 266 and y = (36 - 24) / 2 = 6.
    // In these rows the shift equals a tenth of the side with the fraction cut: 20 gives 2, 16
    // gives 1, 24 gives 2.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRectF>("icon");
    QTest::addColumn<int>("shift");

    QTest::newRow("custom at 1") << int(Custom) << 1.0 << 1.0 << 1.0 << 300 << QRectF(270, 5, 20, 20) << 2;
    QTest::newRow("base at 1") << int(Base) << 1.0 << 1.0 << 1.0 << 300 << QRectF(274, 7, 16, 16) << 1;
    QTest::newRow("custom at 2") << int(Custom) << 2.0 << 2.0 << 2.0 << 400 << QRectF(340, 10, 40, 40) << 4;
    // Side from the horizontal factor, margin from the overall one, band from the vertical one.
    QTest::newRow("base mixed") << int(Base) << 1.0 << 1.5 << 1.2 << 300 << QRectF(266, 6, 24, 24) << 2;
}

void TestDialogBases::closeIconPainted()
{
    QFETCH(int, kind);
    QFETCH(double, s);
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(int, width);
    QFETCH(QRectF, icon);
    QFETCH(int, shift);
    setScale(s, sx, sy);

    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.setTitleAlignment(3); // band and icon only
    d.widget->resize(width, 200);
    auto match = kind == Custom ? isWhiteCross : isRedCross;
    // Limits the search to the title band: 30 rows at a vertical factor of 1.0, 36 at 1.2 and 60
    // at 2.0.
    const QRect band(0, 0, width, int(30 * sy));

    const QRect idle = pixelBox(picture(d.widget.get()), band, match);
    QVERIFY(!idle.isEmpty());
    // The cross may be smaller than its square, so it only has to lie inside it and share its
    // centre to within a pixel.
    QVERIFY2(icon.contains(QRectF(idle)), "cross outside its square");
    QVERIFY(qAbs(QRectF(idle).center().x() - icon.center().x()) <= 1.0);
    QVERIFY(qAbs(QRectF(idle).center().y() - icon.center().y()) <= 1.0);

    // A press without its release holds the icon in its pressed state long enough to be grabbed.
    mouse(d.widget.get(), QEvent::MouseButtonPress, icon.center().toPoint());
    const QRect pressed = pixelBox(picture(d.widget.get()), band, match);
    // The pressed cross moves right and down by the same amount, and its box keeps its size.
    QCOMPARE(pressed, idle.translated(shift, shift));

    mouse(d.widget.get(), QEvent::MouseButtonRelease, QPoint(5, 150)); // off the icon
    QCOMPARE(pixelBox(picture(d.widget.get()), band, match), idle);
}

void TestDialogBases::closeIconHit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("closes");

    // (270, 5, 20, 20)
    QTest::newRow("custom top-left pixel") << int(Custom) << 1.0 << 1.0 << 1.0 << QPoint(270, 5) << true;
    // The far edges are exclusive: a side of 20 from x = 270 and y = 5 ends with column 289 and
    // row 24.
    QTest::newRow("custom bottom-right pixel") << int(Custom) << 1.0 << 1.0 << 1.0 << QPoint(289, 24) << true;
    QTest::newRow("custom right of icon") << int(Custom) << 1.0 << 1.0 << 1.0 << QPoint(290, 15) << false;
    QTest::newRow("custom left of icon") << int(Custom) << 1.0 << 1.0 << 1.0 << QPoint(269, 15) << false;
    QTest::newRow("custom above icon") << int(Custom) << 1.0 << 1.0 << 1.0 << QPoint(280, 4) << false;
    QTest::newRow("custom below icon") << int(Custom) << 1.0 << 1.0 << 1.0 << QPoint(280, 25) << false;
    // (274, 7, 16, 16)
    QTest::newRow("base top-left pixel") << int(Base) << 1.0 << 1.0 << 1.0 << QPoint(274, 7) << true;
    QTest::newRow("base bottom-right pixel") << int(Base) << 1.0 << 1.0 << 1.0 << QPoint(289, 22) << true;
    QTest::newRow("base right of icon") << int(Base) << 1.0 << 1.0 << 1.0 << QPoint(290, 15) << false;
    QTest::newRow("base left of icon") << int(Base) << 1.0 << 1.0 << 1.0 << QPoint(273, 15) << false;
    QTest::newRow("base above icon") << int(Base) << 1.0 << 1.0 << 1.0 << QPoint(280, 6) << false;
    QTest::newRow("base below icon") << int(Base) << 1.0 << 1.0 << 1.0 << QPoint(280, 23) << false;
    // (255, 7.5, 30, 30): rows 8 to 37
    QTest::newRow("custom 1.5 first row") << int(Custom) << 1.5 << 1.5 << 1.5 << QPoint(255, 8) << true;
    // The square starts at y = 7.5, so row 7 misses and row 8 hits; it ends at 37.5, so row 37
    // still hits and row 38 does not.
    QTest::newRow("custom 1.5 above half row") << int(Custom) << 1.5 << 1.5 << 1.5 << QPoint(255, 7) << false;
    QTest::newRow("custom 1.5 last row") << int(Custom) << 1.5 << 1.5 << 1.5 << QPoint(284, 37) << true;
    QTest::newRow("custom 1.5 below") << int(Custom) << 1.5 << 1.5 << 1.5 << QPoint(284, 38) << false;
    QTest::newRow("custom 1.5 right") << int(Custom) << 1.5 << 1.5 << 1.5 << QPoint(285, 20) << false;
    // (266, 6, 24, 24)
    QTest::newRow("base mixed top-left") << int(Base) << 1.0 << 1.5 << 1.2 << QPoint(266, 6) << true;
    QTest::newRow("base mixed bottom-right") << int(Base) << 1.0 << 1.5 << 1.2 << QPoint(289, 29) << true;
    QTest::newRow("base mixed left") << int(Base) << 1.0 << 1.5 << 1.2 << QPoint(265, 10) << false;
    QTest::newRow("base mixed right") << int(Base) << 1.0 << 1.5 << 1.2 << QPoint(290, 10) << false;
}

void TestDialogBases::closeIconHit()
{
    QFETCH(int, kind);
    QFETCH(double, s);
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(QPoint, pos);
    QFETCH(bool, closes);
    setScale(s, sx, sy);

    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.widget->show();
    std::unique_ptr<QSignalSpy> spy(d.closeSpy());
    click(d.widget.get(), pos);
    // Signal and visibility have to agree: a hit sends sgClose once and hides the dialog, a miss
    // does neither.
    QCOMPARE(spy->count(), closes ? 1 : 0);
    QCOMPARE(d.widget->isVisible(), !closes);
}

void TestDialogBases::pressAndReleaseMustBothLieOnIcon_data()
{
    // These rows also serve three later tests, whose _data slots call this one. The points are the
    // centres of the icon squares at 1.0, for instance 274 + 8 = 282 for the base dialog.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("onIcon");
    QTest::newRow("custom") << int(Custom) << QPoint(280, 15);
    QTest::newRow("base") << int(Base) << QPoint(282, 15);
}

void TestDialogBases::pressAndReleaseMustBothLieOnIcon()
{
    QFETCH(int, kind);
    QFETCH(QPoint, onIcon);
    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.widget->show();
    std::unique_ptr<QSignalSpy> spy(d.closeSpy());
    QWidget* w = d.widget.get();

    // Press on the icon, release in the middle of the dialog: the close is called off.
    mouse(w, QEvent::MouseButtonPress, onIcon);
    mouse(w, QEvent::MouseButtonRelease, QPoint(150, 60));
    QVERIFY(w->isVisible());

    // The reverse order: a release on the icon does nothing if the press was elsewhere.
    mouse(w, QEvent::MouseButtonPress, QPoint(150, 60));
    mouse(w, QEvent::MouseButtonRelease, onIcon);
    QVERIFY(w->isVisible());

    // Both halves lie on the icon, but the right button must not close the dialog.
    click(w, onIcon, Qt::RightButton);
    QVERIFY(w->isVisible());

    // A stale press must not carry over: the release above ended it.
    mouse(w, QEvent::MouseButtonRelease, onIcon);
    QVERIFY(w->isVisible());
    // The spy adds up over the whole test, so 0 here covers all the attempts above and the 1 at
    // the end belongs to the last click alone.
    QCOMPARE(spy->count(), 0);

    click(w, onIcon);
    QVERIFY(!w->isVisible());
    QCOMPARE(spy->count(), 1);
}

void TestDialogBases::lockedCloseIconIsFreedByDragging_data()
{
    // Calling another _data slot directly adds its columns and rows to the table of the test now
    // being prepared.
    pressAndReleaseMustBothLieOnIcon_data();
}

void TestDialogBases::lockedCloseIconIsFreedByDragging()
{
    QFETCH(int, kind);
    QFETCH(QPoint, onIcon);
    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.setMovable(true);
    d.widget->move(100, 100);
    d.widget->show();
    QWidget* w = d.widget.get();

    d.setCloseLocked(true);
    // A click without a move in between neither closes the dialog nor lifts the lock.
    click(w, onIcon);
    QVERIFY(w->isVisible());
    QVERIFY(d.isCloseLocked());

    // A press on the locked icon still starts a drag.
    const QPoint start = w->pos();
    mouse(w, QEvent::MouseButtonPress, onIcon);
    mouse(w, QEvent::MouseMove, onIcon + QPoint(-20, 10));
    // The window has already moved under this position, so its global point differs from that of
    // the move. The release must not shift the window again.
    mouse(w, QEvent::MouseButtonRelease, onIcon + QPoint(-20, 10));
    QCOMPARE(w->pos(), start + QPoint(-20, 10));
    QVERIFY(!d.isCloseLocked());

    // The icon position is relative to the widget and so still holds after the drag. The same
    // click that was ignored before now closes the dialog.
    click(w, onIcon);
    QVERIFY(!w->isVisible());
}

void TestDialogBases::dragOnlyByTitleBandOfMovableWindow_data()
{
    // The lower edge belongs to the drag zone: at 1.0 a press at y = 30 still drags, although 30
    // rows from 0 end at 29. At 1.5 the limit is 30 * 1.5 = 45.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("sy");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");

    for (int kind : {int(Custom), int(Base)}) {
        const char* name = kind == Custom ? "custom" : "base";
        QTest::addRow("%s band top", name) << kind << 1.0 << true << 0 << true;
        QTest::addRow("%s band edge", name) << kind << 1.0 << true << 30 << true;
        QTest::addRow("%s below band", name) << kind << 1.0 << true << 31 << false;
        QTest::addRow("%s scaled band edge", name) << kind << 1.5 << true << 45 << true;
        QTest::addRow("%s below scaled band", name) << kind << 1.5 << true << 46 << false;
        QTest::addRow("%s not movable", name) << kind << 1.0 << false << 10 << false;
    }
}

void TestDialogBases::dragOnlyByTitleBandOfMovableWindow()
{
    QFETCH(int, kind);
    QFETCH(double, sy);
    QFETCH(bool, movable);
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    // Only the vertical factor changes, so a shifted limit can come from nothing else.
    setScale(1.0, 1.0, sy);

    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.setMovable(movable);
    d.widget->move(100, 100);
    d.widget->show();
    QWidget* w = d.widget.get();
    const QPoint start = w->pos();

    // x = 50 keeps well away from the close icon, where a press would block the drag.
    mouse(w, QEvent::MouseButtonPress, QPoint(50, pressY));
    mouse(w, QEvent::MouseMove, QPoint(90, pressY + 25));
    // The window moves by the distance from the press point: 90 - 50 = 40 across and 25 down.
    QCOMPARE(w->pos(), moves ? start + QPoint(40, 25) : start);

    // The release ends the drag.
    mouse(w, QEvent::MouseButtonRelease, QPoint(90, pressY + 25));
    const QPoint afterRelease = w->pos();
    // This move still lists the left button as held, so the window stays put only if the release
    // itself ended the drag.
    mouse(w, QEvent::MouseMove, QPoint(10, 10));
    QCOMPARE(w->pos(), afterRelease);
}

void TestDialogBases::pressedCloseIconBlocksDragging_data()
{
    pressAndReleaseMustBothLieOnIcon_data();
}

// The counterpart of the locked case: while the icon is not locked, a press on it is meant for
// closing and must not start a drag, even though the icon lies in the title band of a movable
// window.
void TestDialogBases::pressedCloseIconBlocksDragging()
{
    QFETCH(int, kind);
    QFETCH(QPoint, onIcon);
    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.setMovable(true);
    d.widget->move(100, 100);
    d.widget->show();
    QWidget* w = d.widget.get();
    const QPoint start = w->pos();

    mouse(w, QEvent::MouseButtonPress, onIcon);
    mouse(w, QEvent::MouseMove, onIcon + QPoint(-30, 20));
    QCOMPARE(w->pos(), start);
    // The release is off the icon, at (250, 35) for the custom dialog, so it must not close it
    // either.
    mouse(w, QEvent::MouseButtonRelease, onIcon + QPoint(-30, 20));
    QVERIFY(w->isVisible());
}

void TestDialogBases::emptyTitleHasNoBandNoIconNoMouse_data()
{
    // iconPos is where the icon would sit if the dialog had a title.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("iconPos");
    QTest::newRow("custom") << int(Custom) << QPoint(280, 15);
    QTest::newRow("base") << int(Base) << QPoint(282, 15);
}

void TestDialogBases::emptyTitleHasNoBandNoIconNoMouse()
{
    QFETCH(int, kind);
    QFETCH(QPoint, iconPos);
    // The close icon and moving are both switched on, which leaves the title as the only reason
    // for their absence.
    Dialog d(Kind(kind), QString(), true);
    d.setMovable(true);
    d.widget->move(100, 100);
    d.widget->show();
    QWidget* w = d.widget.get();

    const QImage image = picture(w);
    const QColor background = kind == Custom ? QColor(52, 52, 52) : QColor(250, 250, 250);
    QCOMPARE(image.pixelColor(150, 15), background);
    QCOMPARE(image.pixelColor(iconPos), background);

    const QPoint start = w->pos();
    // Press and release both fall on the icon's place with a move between them, so one sequence
    // tests closing and dragging together.
    mouse(w, QEvent::MouseButtonPress, iconPos);
    mouse(w, QEvent::MouseMove, iconPos + QPoint(-40, 10));
    mouse(w, QEvent::MouseButtonRelease, iconPos);
    QCOMPARE(w->pos(), start);
    QVERIFY(w->isVisible());
}

void TestDialogBases::sgCloseBeforeDialogCloses_data()
{
    pressAndReleaseMustBothLieOnIcon_data();
}

void TestDialogBases::sgCloseBeforeDialogCloses()
{
    QFETCH(int, kind);
    QFETCH(QPoint, onIcon);
    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    d.widget->show();
    QWidget* w = d.widget.get();
    QList<bool> visibleAtSignal;
    // The lambda is called directly from within the signal, so it records whether the dialog is
    // still visible at that very moment.
    auto record = [&] { visibleAtSignal << w->isVisible(); };
    if (d.custom)
        QObject::connect(d.custom, &ICustomWidget::sgClose, record);
    else
        QObject::connect(d.base, &IBaseWidget::sgClose, record);

    click(w, onIcon);
    QCOMPARE(visibleAtSignal, QList<bool>{true});
    QVERIFY(!w->isVisible());

    // A close from the program is announced too.
    w->show();
    w->close();
    // The list grows by one entry, again true: close() sends the signal once, before hiding. The
    // outer brackets keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(visibleAtSignal, (QList<bool>{true, true}));
}

void TestDialogBases::modalDialogClosedByIconIsRejected()
{
    ICustomWidget dialog(QStringLiteral("Title"), true, nullptr);
    dialog.resize(300, 120);
    dialog.setResult(QDialog::Accepted);
    // The zero timer fires once exec() runs its event loop. The click has to come from inside that
    // loop, as exec() returns only when the dialog closes. (280, 15) is the centre of the icon at
    // the width of 300 set above.
    QTimer::singleShot(0, &dialog, [&dialog] { click(&dialog, QPoint(280, 15)); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestDialogBases::escape_data()
{
    // QDialog answers Escape with reject(). The base dialog keeps that behaviour, while the custom
    // one must stop the key before it gets there.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rejects");
    QTest::newRow("custom swallows") << int(Custom) << false;
    QTest::newRow("base rejects") << int(Base) << true;
}

void TestDialogBases::escape()
{
    QFETCH(int, kind);
    QFETCH(bool, rejects);
    Dialog d(Kind(kind), QStringLiteral("Title"), true);
    QDialog* w = d.widget.get();
    w->show();
    QSignalSpy rejected(w, &QDialog::rejected);

    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(rejected.count(), rejects ? 1 : 0);
    QCOMPARE(w->isVisible(), !rejects);

    // Other keys go on to QDialog and leave the dialog open.
    if (!rejects) {
        // Only the custom dialog gets here; the base one has already closed on Escape.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(w, &other);
        QVERIFY(w->isVisible());
    }
}

void TestDialogBases::titleTextAlignment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("thenSetTitle");
    QTest::addColumn<int>("expected"); // -1 no text, 0 left, 1 centre, 2 right

    for (int kind : {int(Custom), int(Base)}) {
        const char* name = kind == Custom ? "custom" : "base";
        QTest::addRow("%s left", name) << kind << 0 << false << 0;
        QTest::addRow("%s centre", name) << kind << 1 << false << 1;
        QTest::addRow("%s right", name) << kind << 2 << false << 2;
        QTest::addRow("%s code 3 draws no text", name) << kind << 3 << false << -1;
        // Centres the text, then sets the very same title again, so the return to the left is due
        // to setTitle() and not to a different text.
        QTest::addRow("%s setTitle returns to left", name) << kind << 1 << true << 0;
    }
}

void TestDialogBases::titleTextAlignment()
{
    QFETCH(int, kind);
    QFETCH(int, alignment);
    QFETCH(bool, thenSetTitle);
    QFETCH(int, expected);
    setScale(1.5, 1.5, 1.5);

    // Built without a close icon, since its white cross would pass for title text in the custom
    // dialog.
    Dialog d(Kind(kind), QStringLiteral("MMMM"), false);
    d.widget->resize(400, 120);
    d.setTitleAlignment(alignment);
    if (thenSetTitle)
        d.setTitle(QStringLiteral("MMMM"));

    auto match = kind == Custom ? isWhiteCross : isBlackText;
    // Leaves out 3 pixels on each side of the 400 x 45 band, so that border pixels are not taken
    // for text.
    const QRect text = pixelBox(picture(d.widget.get()), QRect(3, 3, 394, 39), match);
    if (expected < 0) {
        QVERIFY(text.isEmpty());
        return;
    }
    // The rectangle comes from a margin of 10 * 1.5 = 15 on both sides of 400 and a band of 30 *
    // 1.5 = 45. Its last column is 384 and its middle 15 + 185 = 200. The ranges below allow for
    // the blank space a font leaves beside a letter.
    QVERIFY(!text.isEmpty());
    // Text rectangle (15, 0, 370, 45).
    if (expected == 0)
        QVERIFY2(text.left() >= 15 && text.left() <= 19, qPrintable(QString::number(text.left())));
    else if (expected == 2)
        QVERIFY2(text.right() >= 380 && text.right() <= 385, qPrintable(QString::number(text.right())));
    else
        QVERIFY(qAbs(text.center().x() - 200) <= 2);
    // Half of the band height, 45 / 2 = 22, give or take 3 because capital letters need not sit
    // exactly in the middle of the line.
    QVERIFY(qAbs(text.center().y() - 22) <= 3);
}

void TestDialogBases::titleBandFollowsVerticalScale()
{
    // With only the vertical factor changed, the band is 30 * 1.2 = 36 rows high: row 35 is its
    // last and row 36 already shows the background.
    setScale(1.0, 1.0, 1.2);
    ICustomWidget dialog(QStringLiteral("Title"), false, nullptr);
    dialog.setTitleAlignment(3);
    dialog.resize(300, 120);
    const QImage image = picture(&dialog);
    QCOMPARE(image.pixelColor(150, 35), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(150, 36), QColor(52, 52, 52));
}

void TestDialogBases::customBackground_data()
{
    QTest::addColumn<bool>("gradient");
    QTest::addColumn<double>("s");
    QTest::newRow("flat") << false << 1.0;
    QTest::newRow("gradient") << true << 1.0;
    QTest::newRow("gradient at 2") << true << 2.0;
}

void TestDialogBases::customBackground()
{
    QFETCH(bool, gradient);
    QFETCH(double, s);
    setScale(s, s, s);
    ICustomWidget dialog;
    dialog.setGradientBackground(gradient);
    // An odd height gives an exact middle row, 50, for the gradient check at the end.
    dialog.resize(200, 101);
    const QImage image = picture(&dialog);

    if (!gradient) {
        QCOMPARE(image.pixelColor(0, 0), QColor(52, 52, 52, 255));
        QCOMPARE(image.pixelColor(199, 100), QColor(52, 52, 52, 255));
        return;
    }
    // Rounded corners of radius int(10 * s): the corner pixel is clear, one radius in is not.
    const int r = int(10 * s);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // The gradient runs from top to bottom, so two pixels of one row have the same colour unless
    // the corner curve cuts into one of them.
    QCOMPARE(image.pixelColor(r, r), image.pixelColor(100, r));
    // With radius 10 this is pixel (2, 2), whose centre lies about 10.6 from the curve's centre at
    // (10, 10), just outside it. The limit of 40 leaves room for smoothing.
    QVERIFY(image.pixelColor(int(r * 0.2), int(r * 0.2)).alpha() < 40);
    // Top from rgba(50, 50, 50, 255), bottom fading to rgba(10, 10, 10, 180).
    const QColor top = image.pixelColor(100, 0);
    QCOMPARE(top.alpha(), 255);
    QVERIFY(qAbs(top.red() - 50) <= 1);
    const QColor bottom = image.pixelColor(100, 100);
    QVERIFY2(qAbs(bottom.alpha() - 180) <= 2, qPrintable(QString::number(bottom.alpha())));
    const QColor middle = image.pixelColor(100, 50);
    // Halfway between 255 and 180 is 217.5, which the range encloses.
    QVERIFY(middle.alpha() > 200 && middle.alpha() < 235);
}

void TestDialogBases::baseBackgroundAndBand()
{
    IBaseWidget dialog(QStringLiteral("Title"), false, nullptr);
    dialog.setTitleAlignment(3);
    dialog.resize(300, 120);
    const QImage image = picture(&dialog);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);                     // rounded
    QCOMPARE(image.pixelColor(150, 0), QColor(230, 230, 230, 255));  // rim
    QCOMPARE(image.pixelColor(150, 119), QColor(230, 230, 230, 255));
    QCOMPARE(image.pixelColor(150, 10), QColor(197, 228, 249, 255)); // band
    // The strip named here starts at row 16 and has 15 rows, so row 30 is its last and row 31
    // already belongs to the panel.
    QCOMPARE(image.pixelColor(150, 30), QColor(197, 228, 249, 255)); // band (1, 16, 298, 15)
    QCOMPARE(image.pixelColor(150, 31), QColor(250, 250, 250, 255)); // panel
}

void TestDialogBases::windowKinds()
{
    // Declared first and so destroyed last: a parent that went earlier would delete its children,
    // which live on the stack here.
    QWidget parent;
    IBaseWidget child(&parent);
    // Given a parent, the base dialog is embedded as a plain child; without one it becomes a tool
    // window. The custom dialog is a window in either case tested elsewhere and here with a
    // parent.
    QVERIFY(!child.isWindow());
    QCOMPARE(child.parentWidget(), &parent);

    IBaseWidget alone;
    QVERIFY(alone.isWindow());
    // Qt::Tool is made of several bits, so the masked flags are compared with the whole value; a
    // non-zero result alone would also fit other window types.
    QCOMPARE(alone.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);

    ICustomWidget custom(&parent);
    QVERIFY(custom.isWindow());
    QCOMPARE(custom.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
    QVERIFY(custom.testAttribute(Qt::WA_TranslucentBackground));
}

QTEST_MAIN(TestDialogBases)
#include "tst_dialogbases.moc"
