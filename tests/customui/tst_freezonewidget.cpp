/*
 * Sends synthetic mouse events to IFreeZoneWidget and checks the selection, hit code, cursor and
 * painting that result. Most tests build a Frame, switch editing on where input should count, then
 * press at an anchor, move and release, and compare selectRect() with a rectangle worked out by
 * hand. QRect's right and bottom are the last pixels inside, so 800 pixels from 560 end at 1359;
 * many expected values are written as corner pairs for that reason. The UI scale is global and is
 * set back before each test.
 */
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "iapplication.h"
#include "customui/ifreezonewidget.h"

// The drag table has a column of this type, which QTest stores as a QVariant.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// sendEvent delivers at once, so the widget's state can be checked on the next line. The held
// argument is the set of buttons down after the event: left for a press or a drag, none for a
// hover or a release.
void send(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons held)
{
    // A move is caused by no button, even during a drag; the pressed button is then told only by
    // held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A parent of the given size with a region widget over it.
struct Frame
{
    explicit Frame(const QSize& size)
    {
        // The size comes first because the widget fits itself and its default selection to the
        // parent when it is built. The parent owns the widget and deletes it.
        parent.resize(size);
        zone = new IFreeZoneWidget(&parent);
    }
    QWidget parent;
    IFreeZoneWidget* zone = nullptr;
};

// Handle anchors of a selection, in the order of the hit codes 0 to 7.
QPoint anchor(const QRect& r, int code)
{
    // Integer halves: for kDefault cx is (560 + 1359) / 2 = 959 and cy is (220 + 819) / 2 = 519.
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;
    switch (code) {
    case IFreeZoneWidget::TopLeft: return QPoint(r.left(), r.top());
    case IFreeZoneWidget::TopMiddle: return QPoint(cx, r.top());
    case IFreeZoneWidget::TopRight: return QPoint(r.right(), r.top());
    case IFreeZoneWidget::BottomLeft: return QPoint(r.left(), r.bottom());
    case IFreeZoneWidget::BottomMiddle: return QPoint(cx, r.bottom());
    case IFreeZoneWidget::BottomRight: return QPoint(r.right(), r.bottom());
    case IFreeZoneWidget::MiddleLeft: return QPoint(r.left(), cy);
    case IFreeZoneWidget::MiddleRight: return QPoint(r.right(), cy);
    // Off the exact centre but far from every handle: (996, 496) for kDefault.
    case IFreeZoneWidget::Inside: return QPoint(cx + 37, cy - 23);
    // The code for elsewhere lands here, far enough out to miss the top-left handle: (460, 120)
    // for kDefault.
    default: return QPoint(r.left() - 100, r.top() - 100);
    }
}

QList<QPoint> repeat(const QPoint& step, int times)
{
    QList<QPoint> steps;
    for (int i = 0; i < times; ++i)
        steps << step;
    return steps;
}

// Centred: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 = 220. The last pixels inside are 1359 and
// 819, the figures the drag table starts from.
const QRect kDefault(560, 220, 800, 600); // on a 1920 x 1040 frame

} // namespace

class TestFreeZoneWidget : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every test row. minimumFollowsScale leaves the scale at 1.5, which
    // would raise the minimum size for whatever runs after it.
    void init() { g_scale = g_scaleX = g_scaleY = 1.0; }

    void defaultSelection_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("selection");
        QTest::newRow("1920x1040") << QSize(1920, 1040) << kDefault;
        QTest::newRow("1000x700") << QSize(1000, 700) << QRect(100, 50, 800, 600);
        // The limit case: the default still fits and coincides with the whole frame.
        QTest::newRow("exactly 800x600") << QSize(800, 600) << QRect(0, 0, 800, 600);
        // Too small for the centred default: the whole frame, not an endless fallback.
        QTest::newRow("640x480") << QSize(640, 480) << QRect(0, 0, 640, 480);
        // One short side is enough to drop the default on both axes: the width of 1200 would have
        // room for 800, yet the selection takes it all.
        QTest::newRow("too low only") << QSize(1200, 500) << QRect(0, 0, 1200, 500);
        QTest::newRow("too narrow only") << QSize(700, 900) << QRect(0, 0, 700, 900);
    }

    // The centred 800 x 600 over a frame the size of the parent; nothing editable yet.
    void defaultSelection()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, selection);
        Frame f(frame);
        QCOMPARE(f.zone->size(), frame);
        QCOMPARE(f.zone->pos(), QPoint(0, 0));
        QVERIFY(!f.zone->isWindow());
        QCOMPARE(f.zone->selectRect(), selection);
        QCOMPARE(f.zone->editRect(), selection);
        QCOMPARE(f.zone->hitCode(), int(IFreeZoneWidget::Elsewhere));
        QVERIFY(!f.zone->isEditable());
        QVERIFY(f.zone->testAttribute(Qt::WA_MouseTracking));
        // The reset selects the whole frame; it does not go back to the centred default.
        f.zone->resetSelectRect();
        QCOMPARE(f.zone->selectRect(), QRect(QPoint(0, 0), frame));
    }

    // Without a parent it is a frameless tool window over the cursor's screen.
    void parentlessCoversScreen()
    {
        IFreeZoneWidget zone;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(zone.isWindow());
        const Qt::WindowFlags flags = zone.windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(zone.windowType(), Qt::Tool);
        QCOMPARE(zone.geometry(), area);
        // The selection is in the widget's own coordinates, so only the size of the screen area
        // counts, not its position. The intersection cuts the centred rectangle where the area is
        // smaller than it.
        QCOMPARE(zone.selectRect(), QRect(area.width() / 2 - 400, area.height() / 2 - 300, 800, 600) & QRect(QPoint(0, 0), area.size()));
    }

    void setSelectRect_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("selection");
        QTest::newRow("inside") << QSize(1920, 1040) << QRect(10, 20, 300, 250) << QRect(10, 20, 300, 250);
        QTest::newRow("whole frame") << QSize(1920, 1040) << QRect(0, 0, 1920, 1040) << QRect(0, 0, 1920, 1040);
        // 1120 + 801 = 1921, one more than the frame is wide. A rectangle that does not fit is not
        // clipped: the selection becomes the default one.
        QTest::newRow("one pixel past the right") << QSize(1920, 1040) << QRect(1120, 0, 801, 600) << kDefault;
        QTest::newRow("one pixel past the bottom") << QSize(1920, 1040) << QRect(0, 441, 300, 600) << kDefault;
        QTest::newRow("left of the frame") << QSize(1920, 1040) << QRect(-1, 0, 300, 300) << kDefault;
        // Here the fallback is the whole frame, since the default does not fit either.
        QTest::newRow("outside a small frame") << QSize(640, 480) << QRect(600, 0, 100, 100) << QRect(0, 0, 640, 480);
        QTest::newRow("inside a small frame") << QSize(640, 480) << QRect(40, 30, 300, 200) << QRect(40, 30, 300, 200);
    }

    void setSelectRect()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, rect);
        QFETCH(QRect, selection);
        Frame f(frame);
        f.zone->setSelectRect(rect);
        QCOMPARE(f.zone->selectRect(), selection);
    }

    void hitAndCursor_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shape");
        // Both arrays are indexed by hit code. Opposite corners share a diagonal cursor: 0 with 5,
        // and 2 with 3.
        const int shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
                              Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::SizeHorCursor,  Qt::SizeHorCursor,
                              Qt::SizeAllCursor,   Qt::ArrowCursor};
        const char* names[] = {"top-left", "top-middle", "top-right", "bottom-left", "bottom-middle",
                               "bottom-right", "middle-left", "middle-right", "inside", "elsewhere"};
        for (int code = 0; code <= 9; ++code)
            QTest::newRow(names[code]) << anchor(kDefault, code) << code << shapes[code];
        // Handles are 16 x 16 squares around their anchors, edges included.
        QTest::newRow("top-left handle's outer corner") << QPoint(552, 212) << 0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("just outside it") << QPoint(551, 212) << 9 << int(Qt::ArrowCursor);
        QTest::newRow("bottom-right handle's inner edge") << QPoint(1366, 826) << 5 << int(Qt::SizeFDiagCursor);
        QTest::newRow("past it") << QPoint(1367, 826) << 9 << int(Qt::ArrowCursor);
    }

    // A hover sets the cursor of the place; a press stores its hit code; the release clears it.
    void hitAndCursor()
    {
        QFETCH(QPoint, point);
        QFETCH(int, code);
        QFETCH(int, shape);
        Frame f(QSize(1920, 1040));
        f.zone->setEditable(true);
        send(f.zone, QEvent::MouseMove, point, Qt::NoButton);
        QCOMPARE(int(f.zone->cursor().shape()), shape);
        send(f.zone, QEvent::MouseButtonPress, point, Qt::LeftButton);
        QCOMPARE(f.zone->hitCode(), code);
        send(f.zone, QEvent::MouseButtonRelease, point, Qt::NoButton);
        QCOMPARE(f.zone->hitCode(), int(IFreeZoneWidget::Elsewhere));
        // The pointer has not moved, yet the cursor goes back to the arrow even over a handle.
        QCOMPARE(f.zone->cursor().shape(), Qt::ArrowCursor);
        // A press and release with no move between them must leave the selection alone.
        QCOMPARE(f.zone->selectRect(), kDefault);
    }

    void drag_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QPoint>>("steps");
        QTest::addColumn<QRect>("selection");
        using L = QList<QPoint>;
        // The dragged corner follows the pointer, 560 - 100 = 460 and 220 - 50 = 170, while the
        // opposite corner stays put.
        QTest::newRow("top-left") << 0 << L{{-100, -50}} << QRect(QPoint(460, 170), QPoint(1359, 819));
        QTest::newRow("top-middle ignores x") << 1 << L{{30, -20}} << QRect(QPoint(560, 200), QPoint(1359, 819));
        QTest::newRow("top-right") << 2 << L{{40, -10}} << QRect(QPoint(560, 210), QPoint(1399, 819));
        QTest::newRow("bottom-left") << 3 << L{{-40, 10}} << QRect(QPoint(520, 220), QPoint(1359, 829));
        QTest::newRow("bottom-middle ignores x") << 4 << L{{50, 30}} << QRect(QPoint(560, 220), QPoint(1359, 849));
        QTest::newRow("bottom-right") << 5 << L{{15, 25}} << QRect(QPoint(560, 220), QPoint(1374, 844));
        QTest::newRow("middle-left ignores y") << 6 << L{{-60, 99}} << QRect(QPoint(500, 220), QPoint(1359, 819));
        QTest::newRow("middle-right ignores y") << 7 << L{{60, 99}} << QRect(QPoint(560, 220), QPoint(1419, 819));
        // Width 150 refused on its axis; the other axis still follows.
        QTest::newRow("bottom-right below the minimum width")
            << 5 << L{{-650, 50}} << QRect(QPoint(560, 220), QPoint(1359, 869));
        // The smallest accepted side is 201 pixels. The left edge goes to 1159, which leaves 1359
        // - 1159 + 1 = 201 and is taken; the top would go to 620, which leaves 200 and is refused,
        // so it stays at 220. The next row swaps the axes.
        QTest::newRow("top-left to the minimum") << 0 << L{{599, 400}} << QRect(QPoint(1159, 220), QPoint(1359, 819));
        QTest::newRow("top-left one short of the minimum")
            << 0 << L{{600, 399}} << QRect(QPoint(560, 619), QPoint(1359, 819));
        // Both edges would turn negative, at -40 and -80, so neither moves; they are not pulled to
        // 0.
        QTest::newRow("top-left past the frame") << 0 << L{{-600, -300}} << kDefault;
        // 1359 + 560 = 1919 and 819 + 220 = 1039 are the last pixels of the frame; one more on
        // each axis is refused in the next row.
        QTest::newRow("bottom-right to the last pixel")
            << 5 << L{{560, 220}} << QRect(QPoint(560, 220), QPoint(1919, 1039));
        QTest::newRow("bottom-right past the frame") << 5 << L{{561, 221}} << kDefault;
        QTest::newRow("inside") << 8 << L{{-30, 40}, {10, 10}} << kDefault.translated(-20, 50);
        // Small steps are needed because a step that would leave the frame is refused whole. There
        // are 560 pixels of room, so 28 steps of 20 reach the edge and the last three change
        // nothing. Downwards the room is 220, used up by 11 of the 13 steps.
        QTest::newRow("inside to the left edge") << 8 << repeat({-20, 0}, 31) << QRect(0, 220, 800, 600);
        QTest::newRow("inside to the right edge") << 8 << repeat({20, 0}, 31) << QRect(1120, 220, 800, 600);
        QTest::newRow("inside to the bottom edge") << 8 << repeat({0, 20}, 13) << QRect(560, 440, 800, 600);
        // A single step of -600 would put the left edge at -40, so x stays, while y still takes
        // its 10.
        QTest::newRow("inside, x refused") << 8 << L{{-600, 10}} << kDefault.translated(0, 10);
        QTest::newRow("elsewhere") << 9 << L{{50, 50}} << kDefault;
    }

    void drag()
    {
        QFETCH(int, code);
        QFETCH(QList<QPoint>, steps);
        QFETCH(QRect, selection);
        Frame f(QSize(1920, 1040));
        f.zone->setEditable(true);
        QPoint at = anchor(kDefault, code);
        send(f.zone, QEvent::MouseButtonPress, at, Qt::LeftButton);
        QCOMPARE(f.zone->hitCode(), code);
        for (const QPoint& step : steps) {
            // The steps add up: each move is sent to a position relative to the one before, even
            // where the widget refused that one.
            at += step;
            send(f.zone, QEvent::MouseMove, at, Qt::LeftButton);
        }
        send(f.zone, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCOMPARE(f.zone->selectRect(), selection);
        // What a drag leaves is always a selection the widget accepts as it stands.
        f.zone->setSelectRect(f.zone->selectRect());
        QCOMPARE(f.zone->selectRect(), selection);
    }

    // The minimum follows the UI scale.
    void minimumFollowsScale()
    {
        // Set before the widget is built, so that the raised scale holds for its whole life.
        g_scale = 1.5;
        Frame f(QSize(1920, 1040));
        f.zone->setEditable(true);
        QPoint at = anchor(kDefault, IFreeZoneWidget::BottomRight);
        send(f.zone, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // At scale 1.5 the limit grows from 200 to 300. The width becomes 860 - 560 + 1 = 301 and
        // is taken; the height would be exactly 300 and is refused, so the bottom stays at 819.
        send(f.zone, QEvent::MouseMove, at + QPoint(-499, -300), Qt::LeftButton);
        // The release is sent at the starting point, not where the drag ended, so the result also
        // shows that a release does not resize.
        send(f.zone, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCOMPARE(f.zone->selectRect(), QRect(QPoint(560, 220), QPoint(860, 819)));
    }

    // While not editable input changes nothing and nothing is painted.
    void notEditable()
    {
        Frame f(QSize(1000, 700));
        const QRect start = f.zone->selectRect();
        const QPoint inside = start.center();
        send(f.zone, QEvent::MouseMove, inside, Qt::NoButton);
        QCOMPARE(f.zone->cursor().shape(), Qt::ArrowCursor);
        send(f.zone, QEvent::MouseButtonPress, inside, Qt::LeftButton);
        send(f.zone, QEvent::MouseMove, inside + QPoint(40, 40), Qt::LeftButton);
        send(f.zone, QEvent::MouseButtonRelease, inside + QPoint(40, 40), Qt::NoButton);
        QCOMPARE(f.zone->selectRect(), start);
        QCOMPARE(f.zone->hitCode(), int(IFreeZoneWidget::Elsewhere));

        // Converted to plain ARGB so that the alpha and colour bytes can be read directly.
        const QImage image = f.zone->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QString("%1,%2").arg(x).arg(y)));
    }

    // Editable: the outside dimmed, the inside all but clear, a white outline and handles.
    void painting()
    {
        Frame f(QSize(1920, 1040));
        f.zone->setEditable(true);
        const QImage image = f.zone->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb outside = image.pixel(100, 100);
        QCOMPARE(qAlpha(outside), 100);
        QCOMPARE(qRed(outside), 0);
        // A point inside the selection and away from all handles; an alpha of up to 2 out of 255
        // counts as clear.
        QVERIFY(qAlpha(image.pixel(900, 500)) <= 2);
        for (int code = 0; code < 8; ++code) {
            const QRgb handle = image.pixel(anchor(kDefault, code));
            QVERIFY2(qAlpha(handle) == 255 && qRed(handle) == 255 && qGreen(handle) == 255, qPrintable(QString::number(code)));
        }
        // The one-pixel outline straddles its edge: half on the first row inside.
        const QColor edge = image.pixelColor(700, 220);
        QVERIFY2(edge.alpha() >= 100 && edge.red() > 200, qPrintable(QString::number(edge.alpha())));
        const QRgb besideEdge = image.pixel(700, 225);
        QVERIFY(qAlpha(besideEdge) <= 2);
    }

    void globalSelection()
    {
        QWidget window;
        // The window is placed off the screen's origin, so that global and local positions differ.
        window.setGeometry(30, 40, 1200, 900);
        auto* zone = new IFreeZoneWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        zone->setSelectRect(QRect(100, 50, 400, 300));
        // Only the position is mapped to the screen; the size stays as it was set.
        QCOMPARE(zone->globalSelectRect(), QRect(window.mapToGlobal(QPoint(100, 50)), QSize(400, 300)));
    }

    void sharedInstance()
    {
        IFreeZoneWidget* shared = IFreeZoneWidget::instance();
        QCOMPARE(IFreeZoneWidget::instance(), shared);
        // With no parent the shared widget is a window of its own, and no parent deletes it.
        QVERIFY(!shared->parent());
    }
};

QTEST_MAIN(TestFreeZoneWidget)
#include "tst_freezonewidget.moc"
