// The message box, toast, colour panel, palette and region widget on a real X server.
// With LUMADESK_SCREENSHOT_DIR set, each is also written there as a picture.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "iapplication.h"
#include "customui/icolorbutton.h"
#include "customui/icolorpalette.h"
#include "customui/icolorpanel.h"
#include "customui/ifreezonewidget.h"
#include "customui/iitoolbutton.h"
#include "customui/imsgbox.h"
#include "customui/itimemsgbox.h"
#include "customui/uifontfamilies.h"

void lumadeskInitResources();

namespace {

// The widget as drawn, laid over a grey ground so that its translucency shows.
void keepPicture(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("LUMADESK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QPixmap drawn = w->grab();
    QImage out(drawn.size() + QSize(40, 40), QImage::Format_RGB32);
    out.fill(QColor(128, 128, 128));
    QPainter painter(&out);
    painter.drawPixmap(20, 20, drawn);
    painter.end();
    out.save(QDir(dir).filePath(name + ".png"));
}

// Runs `act` once on the first visible modal widget of type T.
template <class T>
class ModalDriver : public QObject
{
public:
    explicit ModalDriver(std::function<void(T*)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            m_timer.stop();
            ++seen;
            // Once the window system shows it.
            QPointer<T> shown(w);
            if (!QTest::qWaitForWindowExposed(w, 10000))
                qWarning("the modal window was not shown");
            if (shown)
                m_act(w);
        });
        m_timer.start();
    }
    int seen = 0;

private:
    std::function<void(T*)> m_act;
    QTimer m_timer;
};

} // namespace

class TestWidgetKitScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        installUiFontFamilies(QString());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        g_scale = g_scaleX = g_scaleY = 1.0;
    }

    void messageBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expected"); // code of the rightmost button
        QTest::newRow("0 yes no") << 0 << int(QMessageBox::No);
        QTest::newRow("1 yes no cancel") << 1 << int(QMessageBox::Cancel);
        QTest::newRow("2 ok cancel") << 2 << int(QMessageBox::Cancel);
        QTest::newRow("3 cancel") << 3 << int(QMessageBox::Cancel);
        QTest::newRow("4 ok") << 4 << int(QMessageBox::Ok);
        QTest::newRow("5 yes no save") << 5 << int(QMessageBox::Save);
    }

    // A modal box centred on the screen, its rightmost button answering it.
    void messageBox()
    {
        QFETCH(int, type);
        QFETCH(int, expected);
        QRect shownAt;
        ModalDriver<IMsgBox> driver([&](IMsgBox* box) {
            shownAt = box->frameGeometry();
            keepPicture(box, QStringLiteral("msgbox-type%1").arg(type));
            QList<IIToolButton*> buttons = box->findChildren<IIToolButton*>();
            std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
            QTest::mouseClick(buttons.last(), Qt::LeftButton);
        });
        const int result = IMsgBox::messageBox(
            QStringLiteral("The picture could not be saved. Do you want to choose another folder and try again?"),
            type, QStringLiteral("Lumadesk"));
        QCOMPARE(driver.seen, 1);
        QCOMPARE(result, expected);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(screen.contains(shownAt));
        // Near the middle (QDialog keeps room for a window frame it cannot know without a
        // window manager).
        const QPoint off = shownAt.center() - screen.center();
        QVERIFY2(qAbs(off.x()) <= 50 && qAbs(off.y()) <= 50, qPrintable(QString("%1,%2").arg(off.x()).arg(off.y())));
    }

    // Centred on the screen under the cursor, then gone after its time and the fade.
    void toast()
    {
        QCursor::setPos(1500, 300);
        ITimeMsgBox* toast = ITimeMsgBox::instance();
        toast->showTimedText(QStringLiteral("Saving, please wait!"), 1000, kToastCentred);
        QVERIFY(QTest::qWaitForWindowExposed(toast));
        const QRect area = QGuiApplication::screenAt(QCursor::pos())->availableGeometry();
        QCOMPARE(toast->pos(), QPoint(area.left() + (area.width() - toast->width()) / 2,
                                      area.top() + (area.height() - toast->height()) / 2));
        keepPicture(toast, QStringLiteral("toast"));
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 5000);
    }

    // Clicks on the palette's colour panel report the colours under the real pointer.
    void paletteAndPanel()
    {
        IColorPalette palette;
        palette.setThicknessRange(1, 30);
        palette.selectColor(Qt::red, 6);
        palette.show();
        QVERIFY(QTest::qWaitForWindowExposed(&palette));
        keepPicture(&palette, QStringLiteral("palette"));

        QSignalSpy spy(&palette, &IColorPalette::sgChangeColor);
        QColor expected;
        ModalDriver<IColorPanel> driver([&](IColorPanel* panel) {
            keepPicture(panel, QStringLiteral("colorpanel"));
            auto* picture = panel->findChild<QToolButton*>();
            const QPoint at(200, 150);
            QCursor::setPos(picture->mapToGlobal(at));
            QTRY_COMPARE(QCursor::pos(), picture->mapToGlobal(at));
            expected = panel->spectrum().pixelColor(at);
            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, at);
            panel->close();
        });
        QTest::mouseClick(palette.swatches().last(), Qt::LeftButton);
        QCOMPARE(driver.seen, 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), expected);
        QCOMPARE(spy.at(0).at(1).value<QColor>(), QColor(Qt::transparent));
        QCOMPARE(palette.currentColor(), expected);
    }

    // The shared region widget covers the screen's available area with the centred default.
    void region()
    {
        QCursor::setPos(100, 100);
        IFreeZoneWidget* zone = IFreeZoneWidget::instance();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(zone->geometry(), area);
        QCOMPARE(zone->selectRect(), QRect(area.width() / 2 - 400, area.height() / 2 - 300, 800, 600));
        zone->setEditable(true);
        zone->show();
        QVERIFY(QTest::qWaitForWindowExposed(zone));
        QCOMPARE(zone->globalSelectRect(), zone->selectRect().translated(area.topLeft()));
        keepPicture(zone, QStringLiteral("region"));
        zone->hide();
    }
};

QTEST_MAIN(TestWidgetKitScreen)
#include "tst_widgetkit_screen.moc"
