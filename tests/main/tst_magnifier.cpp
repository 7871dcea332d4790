// The magnifier in the main window on a real X server: the right bar's button shows it at the
// top right of the work area; while shown, each pointer move brings the screen around the
// pointer at twice its size (black beyond the screen's edge); hidden, by the button or its
// close icon, it follows no more; the pop-up switching leaves it open. Screenshots of it and of
// the settings dialog's pages go to LUMADESK_SHOT_DIR when that is set.
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "barsfixture.h"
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
        if (QCursor::pos() == global)
            return;
        QSignalSpy moves(qApp, SIGNAL(sgGMouseMoveEvent(QPoint)));
        QCursor::setPos(global);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QList<QVariant>& move : qAsConst(moves))
                    if (move.first().toPoint() == global)
                        return true;
                return false;
            }(),
            10000);
    }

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

    // The button shows it at the top right of the work area with an empty picture.
    void showsAtTopRight()
    {
        m_fixture->click(1, 1);
        QVERIFY(magnifier()->isVisible());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(magnifier()->pos(), QPoint(area.x() + m_fixture->frame->width() - magnifier()->width(),
                                            area.y() + int(100 * g_scale)));
        QCOMPARE(label()->size(), QSize(500, 300));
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
        movePointer(QPoint(3, 3));
        movePointer(m_fixture->frame->mapToGlobal(QPoint(5, board.top() + 200)));
        QCOMPARE(label()->pixmap(Qt::ReturnByValue).cacheKey(), key);

        m_fixture->click(1, 1);
        QVERIFY(magnifier()->isVisible());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(magnifier()->x(), area.x() + m_fixture->frame->width() - magnifier()->width());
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
