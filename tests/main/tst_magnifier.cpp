// The magnifier in the main window on a real X server: the right bar's button shows it at the
// top right of the room the bars leave, over none of their buttons; while shown, each pointer
// move brings the screen around the pointer at twice its size (black beyond the screen's edge
// and where the magnifier itself stands; no new picture with the pointer over it); hidden, by
// the button or its close icon, it follows no more; the pop-up switching leaves it open.
// Screenshots of it and of the settings dialog's pages go to LUMADESK_SHOT_DIR when that is set.
#include <QAbstractButton>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "barsfixture.h"
#include "eventwait.h"
#include "customui/imagnifierframe.h"
#include "customui/imaintitlewidget.h"
#include "customui/isettingframe.h"
#include "paintedscreen.h"

namespace {

void saveShot(const QString& name)
{
    const QString dir = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    if (dir.isEmpty())
        return;
    paintedScreen().save(QDir(dir).filePath(name));
}

QImage labelPicture(const QLabel* label)
{
    return label->pixmap(Qt::ReturnByValue).toImage();
}

bool isBlack(const QColor& c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

class TestMagnifier : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;

    IMagnifierFrame* magnifier() const { return m_fixture->frame->m_pMagnifierFrame; }
    QLabel* label() const { return magnifier()->pictureLabel(); }

    // Moves the pointer and waits until the application has handled the move there (its global
    // mouse signal, which the magnifier follows while it shows).
    void movePointer(const QPoint& global)
    {
        if (QCursor::pos() != global)
            QVERIFY(reportedMove(global));
    }

    // Moves the pointer and waits until the application has reported the move (the magnifier,
    // connected before, has had it then).
    bool reportedMove(const QPoint& global)
    {
        QSignalSpy moves(qApp, SIGNAL(sgGMouseMoveEvent(QPoint)));
        QCursor::setPos(global);
        return QTest::qWaitFor(
            [&moves, global] {
                for (const QList<QVariant>& args : moves)
                    if (args.at(0).toPoint() == global)
                        return true;
                return false;
            },
            10000);
    }

    // Where the button shows it: the top right of the room between the bars.
    QPoint m_shownAt;

private slots:
    void initTestCase()
    {
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->frame.get(), 30000));
        QVERIFY(magnifier());
        QVERIFY(!magnifier()->isVisible());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // The button shows it with an empty picture at the top right of the room the bars leave:
    // beside the side bar, below the title bar, inside the screen, over none of the bars'
    // buttons.
    void showsBesideTheBars()
    {
        m_fixture->click(1, 1);
        QVERIFY(magnifier()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(magnifier(), 10000));
        QCOMPARE(label()->size(), QSize(500, 300));
        const QRect own = magnifier()->frameGeometry();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(own), qPrintable(QString("%1,%2 %3x%4").arg(own.x()).arg(own.y()).arg(own.width()).arg(own.height())));
        MainFrame* frame = m_fixture->frame.get();
        QCOMPARE(own.right() + 1, globalRect(frame->m_pRightToolBar).left());
        QCOMPARE(own.top(), area.y() + int(100 * g_scale));
        QVERIFY(own.top() > globalRect(frame->m_pTitleWidget).bottom());
        int buttons = 0;
        QCOMPARE(frame->shownBars().size(), 4);
        for (QWidget* bar : frame->shownBars()) {
            for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                ++buttons;
                QVERIFY2(!own.intersects(globalRect(button)),
                         qPrintable(QString("covers %1 \"%2\"").arg(bar->metaObject()->className(), button->toolTip())));
            }
        }
        QVERIFY(buttons > 10);
        m_shownAt = magnifier()->pos();
        saveShot("magnifier-shown.png");
    }

    // It never shows itself: the part of the grab that it covers is black, and with the
    // pointer over it the picture stays as it was.
    void neverShowsItself()
    {
        QVERIFY(magnifier()->isVisible());
        const QRect own = magnifier()->frameGeometry();
        // Left of it, so that the grab reaches 65 pixels into it: the right 130 of the picture.
        const QPoint beside(own.left() - 60, own.center().y());
        QVERIFY(reportedMove(beside));
        const QImage picture = labelPicture(label());
        QCOMPARE(picture.size(), QSize(500, 300));
        bool ownPartBlack = true;
        for (int y = 0; y < 300; y += 3)
            for (int x = 2 * (125 + 60) + 2; x < 500; x += 3)
                ownPartBlack = ownPartBlack && isBlack(picture.pixelColor(x, y));
        QVERIFY2(ownPartBlack, "the picture shows the magnifier");
        bool screenShown = false;
        for (int y = 0; y < 300 && !screenShown; y += 3)
            for (int x = 0; x < 2 * (125 + 60) - 2; x += 3)
                screenShown = screenShown || !isBlack(picture.pixelColor(x, y));
        QVERIFY(screenShown);
        saveShot("magnifier-beside-itself.png");

        const qint64 key = label()->pixmap(Qt::ReturnByValue).cacheKey();
        for (const QPoint& over : {own.center(), own.topLeft() + QPoint(20, 10), own.bottomRight() - QPoint(5, 5)}) {
            QVERIFY(reportedMove(over));
            QCOMPARE(label()->pixmap(Qt::ReturnByValue).cacheKey(), key);
        }
        // Away from it again, it follows.
        QVERIFY(reportedMove(beside - QPoint(200, 0)));
        QVERIFY(label()->pixmap(Qt::ReturnByValue).cacheKey() != key);
    }

    // Pointer moves over the board change the picture, which is the screen around the pointer
    // at twice the size.
    void followsPointer()
    {
        QVERIFY(magnifier()->isVisible());
        const QRect board = m_fixture->frame->m_pBoard->geometry();
        const QPoint a = m_fixture->frame->mapToGlobal(board.center());
        movePointer(a);
        QTRY_VERIFY_WITH_TIMEOUT(!labelPicture(label()).isNull(), 10000);
        const QImage first = labelPicture(label());
        QCOMPARE(first.size(), QSize(500, 300));

        // Over the gallery edge the picture shows another part of the screen.
        const QPoint b(m_fixture->frame->mapToGlobal(QPoint(5, board.top() + 300)));
        movePointer(b);
        QTRY_VERIFY_WITH_TIMEOUT(labelPicture(label()) != first, 10000);
        saveShot("magnifier.png");

        // The pointer stands at the centre: the title bar's dark band is at the top of a grab
        // made just below it.
        const QPoint c(m_fixture->frame->mapToGlobal(QPoint(board.center().x(), 40 + 40)));
        movePointer(c);
        QTRY_VERIFY_WITH_TIMEOUT(labelPicture(label()).pixelColor(250, 10) == QColor(30, 30, 30), 10000);
        QCOMPARE(labelPicture(label()).pixelColor(250, 290) == QColor(30, 30, 30), false);
    }

    // At the screen's corner the grab is not moved inward: the part beyond the screen is black,
    // the screen's corner is at the centre of a still full picture.
    void screenCorner()
    {
        movePointer(QPoint(0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(isBlack(labelPicture(label()).pixelColor(20, 20)), 10000);
        const QImage picture = labelPicture(label());
        QCOMPARE(picture.size(), QSize(500, 300));
        QVERIFY(isBlack(picture.pixelColor(480, 20)));
        QVERIFY(isBlack(picture.pixelColor(20, 280)));
        QVERIFY(!isBlack(picture.pixelColor(260, 160)));
    }

    // The switching of the other pop-ups leaves it open.
    void staysWithPopups()
    {
        QVERIFY(magnifier()->isVisible());
        m_fixture->frame->slHideSecondWidget(0, QVariant(0));
        emit m_fixture->frame->m_pBoard->sgClickOnBoard();
        QVERIFY(magnifier()->isVisible());
    }

    // Hidden by the button or by its close icon it follows no more; shown again it follows and
    // stands at the top right again.
    void hiddenStopsFollowing_data()
    {
        QTest::addColumn<bool>("closeIcon");
        QTest::newRow("button") << false;
        QTest::newRow("close icon") << true;
    }
    void hiddenStopsFollowing()
    {
        QFETCH(bool, closeIcon);
        if (!magnifier()->isVisible())
            m_fixture->click(1, 1);
        const QRect board = m_fixture->frame->m_pBoard->geometry();
        movePointer(m_fixture->frame->mapToGlobal(board.center()));
        magnifier()->move(magnifier()->pos() - QPoint(300, 0));
        if (closeIcon)
            magnifier()->close();
        else
            m_fixture->click(1, 1);
        QVERIFY(!magnifier()->isVisible());
        const qint64 key = label()->pixmap(Qt::ReturnByValue).cacheKey();
        QVERIFY(reportedMove(QPoint(3, 3)));
        QVERIFY(reportedMove(m_fixture->frame->mapToGlobal(QPoint(5, board.top() + 200))));
        QVERIFY(EventWait::nothingWithin(300, [this, key] { return label()->pixmap(Qt::ReturnByValue).cacheKey() != key; }));

        m_fixture->click(1, 1);
        QVERIFY(magnifier()->isVisible());
        QCOMPARE(magnifier()->pos(), m_shownAt);
        movePointer(QPoint(0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(label()->pixmap(Qt::ReturnByValue).cacheKey() != key, 10000);
    }

    // A look at the settings dialog's three pages on the real screen.
    void settingsDialogShots()
    {
        ISettingFrame* dialog = m_fixture->frame->m_pSettingFrame;
        QVERIFY(dialog);
        bool done = false;
        QTimer::singleShot(0, this, [this, dialog, &done] {
            QVERIFY(QTest::qWaitForWindowExposed(dialog, 10000));
            const QRect frame = m_fixture->frame->geometry();
            QVERIFY(frame.contains(dialog->geometry()));
            for (int page = 0; page < 3; ++page) {
                dialog->navigationButton(page)->click();
                saveShot(QString("settings-page%1.png").arg(page));
            }
            done = true;
            dialog->showFrame(false);
        });
        m_fixture->click(1, 1); // the magnifier off, so the shots show the dialog alone
        m_fixture->frame->m_pTitleWidget->button(1)->click();
        QVERIFY(done);
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestMagnifier test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magnifier.moc"
