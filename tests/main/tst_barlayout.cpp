// The main window's tool bars as laid out on the real screen (1920 x 1080, or 1366 x 768 at the
// UI scale 0.962): every shown button inside the screen and its bar, none over another, the camera
// bar's buttons apart and clear of the screen's edge, the bars at the window's edges. Saves
// screenshots for a look by eye (LUMADESK_SHOT_DIR, else the test's home folder).
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "barsfixture.h"
#include "board/iboard.h"
#include "customui/uiscale.h"
#include "paintedscreen.h"
#include "shotpath.h"

namespace {

QString shotPath(const QString& name)
{
    return screenShotPath("bars", name);
}

// The screen as it shows, once the window has painted.
void saveShot(const QString& name)
{
    const QPixmap shot = paintedScreen();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(shotPath(name)));
}

// Global rectangle of a widget.
QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Every shown button lies inside the screen and its bar, and none overlaps another.
void checkBar(const IToolBarBase* bar, const QRect& screen)
{
    QVERIFY(bar->isVisible());
    const QRect barRect = globalRect(bar);
    QList<QRect> taken;
    for (int id : bar->buttonIds()) {
        const IIToolButton* b = bar->button(id);
        if (b->isHidden())
            continue;
        const QRect r = globalRect(b);
        QVERIFY2(screen.contains(r), qPrintable(QString("button %1 off the screen").arg(id)));
        QVERIFY2(barRect.contains(r), qPrintable(QString("button %1 outside its bar").arg(id)));
        QCOMPARE(b->size(), b->buttonSize());
        for (const QRect& other : qAsConst(taken))
            QVERIFY2(!other.intersects(r), qPrintable(QString("button %1 over another").arg(id)));
        taken << r;
    }
}

} // namespace

class TestBarLayout : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        BarsFixture f;
        QVERIFY(f.waitForPicture());
        MainFrame* frame = f.frame.get();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE(frame->geometry(), screen);

        // The camera bar spans the bottom; the side bar stands at the right edge above it.
        const QRect camera = globalRect(frame->m_pCameraToolBar);
        QCOMPARE(camera.height(), int(100 * g_scale));
        QCOMPARE(camera.left(), screen.left());
        QCOMPARE(camera.right(), screen.right());
        QCOMPARE(camera.bottom(), screen.bottom());
        const QRect right = globalRect(frame->m_pRightToolBar);
        QCOMPARE(right.width(), int(60 * g_scale));
        QCOMPARE(right.right(), screen.right());
        QCOMPARE(right.bottom() + 1, camera.top());

        checkBar(frame->m_pRightToolBar, screen);
        checkBar(frame->m_pCameraToolBar, screen);
        // The logo shows whole, left of the first tool.
        auto* logo = frame->m_pCameraToolBar->findChild<QLabel*>();
        QVERIFY(logo);
        QVERIFY(QRect(QPoint(0, 0), logo->size()).contains(QRect(QPoint(0, 0), logo->pixmap(Qt::ReturnByValue).size())));
        QVERIFY(globalRect(logo).right() < globalRect(f.button(3, 0)).left());
        // The shown buttons in a row, left to right, each apart from the one before (only the
        // Snap pair's halves join), the last clear of the screen's right edge.
        int left = globalRect(logo).right();
        for (int id : {0, 2, 6, 7, 9, 16, 17, 10, 11, 12, 13, 14}) {
            const QRect r = globalRect(f.button(3, id));
            if (id == 11)
                QCOMPARE(r.left(), left + 1);
            else
                QVERIFY2(r.left() > left + 1, qPrintable(QString("no gap before button %1").arg(id)));
            left = r.right();
        }
        QVERIFY2(left < screen.right(), qPrintable(QString("PDF ends at %1").arg(left)));
        saveShot("camera");

        // Checked buttons show their click state.
        f.click(3, 6);
        f.click(3, 9);
        saveShot("checked");
        f.click(3, 6);
        f.click(3, 9);

        f.click(1, 0);
        QTRY_VERIFY(frame->m_pBoardToolBar->isVisible());
        QCOMPARE(globalRect(frame->m_pBoardToolBar), right);
        checkBar(frame->m_pBoardToolBar, screen);
        f.click(2, 1);
        saveShot("board");

        f.click(2, 9);
        f.click(1, 2);
        saveShot("zoom");
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    useScreenUiScale();
    TestBarLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_barlayout.moc"
