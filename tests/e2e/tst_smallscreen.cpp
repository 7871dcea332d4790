// The program on a 1366 x 768 screen (UI scale 0.962) under openbox, as a laptop user sees it:
// the window on the screen, every camera-bar button whole on it with a gap to its neighbours,
// and the capture-mode chooser's marks round. Screenshots go to the test's home folder.
#include <QDir>
#include <QtTest>

#include "openboxrun.h"
#include "mainwindowstart.h"

namespace {

const QSize kScreen(1366, 768);
// The UI scale the program takes for a screen 1366 pixels wide.
const double kScale = 1366.0 / 1420.0;

bool isBorder(const QColor& c)
{
    return c.red() < 30 && c.green() < 30 && c.blue() < 30;
}

// Runs of border-black columns along one row of the screen, from x on: [first, last] each.
QVector<QPair<int, int>> borderRuns(const QImage& screen, int y, int x)
{
    QVector<QPair<int, int>> runs;
    for (; x < screen.width(); ++x) {
        if (!isBorder(screen.pixelColor(x, y)))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

QString describe(const QVector<QPair<int, int>>& runs)
{
    QStringList parts;
    for (const auto& r : runs)
        parts << QString("%1-%2").arg(r.first).arg(r.second);
    return parts.join(' ');
}

void saveShot(const QImage& screen, const QString& name)
{
    screen.save(QDir(qEnvironmentVariable("LUMADESK_TEST_HOME")).filePath(name + ".png"));
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    OpenboxRun m_openbox;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    // Left and right border columns of each camera-bar button, left to right; the Snap pair is
    // one entry, and the last column of the double line where its halves meet is kept apart.
    QVector<QPair<int, int>> m_buttons;
    int m_snapPairJoin = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_openbox.start(), "openbox runs on the display");
        // The main window takes the whole screen, no more.
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080),
                                      usbCameraSettings(QSize(1920, 1080)), &m_window, QRect(QPoint(0, 0), kScreen));
        QVERIFY(m_program);
    }

    void cleanupTestCase()
    {
        if (m_program)
            QVERIFY(m_program->endsInOrder());
    }

    // Along the middle of the camera bar each shown button is framed by its black border; the
    // Snap pair is one frame with a double line where its halves meet. Every frame is whole, the
    // last one's right border on the screen, and bar colour stands between two frames.
    void cameraBarButtonsOnScreen()
    {
        const int barHeight = int(100 * kScale);
        const int y = kScreen.height() - barHeight / 2;
        const int logoRight = int(10 * kScale) + int(180 * kScale);
        QImage screen;
        QVector<QPair<int, int>> runs;
        // Seven tools (two borders each), the Snap pair (three), three wide buttons (two each).
        const int expected = 7 * 2 + 3 + 3 * 2;
        const bool whole = QTest::qWaitFor(
            [&] {
                screen = grabScreen();
                runs = borderRuns(screen, y, logoRight);
                return runs.size() == expected;
            },
            30000);
        saveShot(screen, "camera-bar");
        QVERIFY2(whole, qPrintable(QString("%1 border runs: %2").arg(runs.size()).arg(describe(runs))));

        m_buttons.clear();
        for (int i = 0; i < 14; i += 2)
            m_buttons.append({runs[i].first, runs[i + 1].second});
        // Where the halves of the Snap pair meet, the two borders lie side by side.
        QVERIFY2(runs[15].second > runs[15].first, qPrintable(describe(runs)));
        m_snapPairJoin = runs[15].second;
        m_buttons.append({runs[14].first, runs[16].second});
        for (int i = 17; i < expected; i += 2)
            m_buttons.append({runs[i].first, runs[i + 1].second});

        for (int i = 0; i < m_buttons.size(); ++i) {
            const auto& b = m_buttons[i];
            // A border is one column; a button is more than its two borders.
            QVERIFY2(b.second - b.first > 20, qPrintable(describe(m_buttons)));
            if (i > 0)
                QVERIFY2(b.first > m_buttons[i - 1].second + 1, qPrintable("no gap: " + describe(m_buttons)));
        }
        QVERIFY2(m_buttons.last().second < kScreen.width() - 1, qPrintable(describe(m_buttons)));
        // The tools are alike, and so are the three wide buttons: none is cut.
        const auto width = [&](int i) { return m_buttons[i].second - m_buttons[i].first; };
        for (int i = 1; i < 7; ++i)
            QVERIFY2(qAbs(width(i) - width(0)) <= 1, qPrintable(describe(m_buttons)));
        QVERIFY2(qAbs(width(9) - width(8)) <= 1 && qAbs(width(10) - width(8)) <= 1, qPrintable(describe(m_buttons)));
        QVERIFY(width(8) > width(0));
    }

    // The chooser above Photo-mode: its checked mark (Default) is a blue disc, not a square.
    void captureModeMarksRound()
    {
        QVERIFY(!m_buttons.isEmpty());
        const QPoint photoMode((m_snapPairJoin + m_buttons[7].second) / 2, kScreen.height() - int(50 * kScale));
        const qint64 pid = m_program->process.processId();
        const auto chooserRect = [&] {
            const QMap<QString, QRect> all = programWindows(pid);
            for (auto it = all.begin(); it != all.end(); ++it)
                if (it.key() != m_window && it.value().height() > 100)
                    return it.value();
            return QRect();
        };
        // One look that sees the chooser decides: a second look, as QTRY_VERIFY takes, can catch
        // the window list while the window manager maps the window into its frame.
        QRect chooser;
        clickAt(photoMode);
        QVERIFY(QTest::qWaitFor([&] { return !(chooser = chooserRect()).isNull(); }, 60000));
        QVERIFY2(QRect(QPoint(0, 0), kScreen).contains(chooser), qPrintable(QString("chooser at %1,%2 %3x%4")
                                                                           .arg(chooser.x()).arg(chooser.y())
                                                                           .arg(chooser.width()).arg(chooser.height())));

        const QColor blue(51, 133, 255);
        QImage screen;
        QRect mark;
        int bluePixels = 0;
        // The topmost blue mark (the sound switch may be checked too, below it).
        const auto findMark = [&] {
            screen = grabScreen();
            mark = QRect();
            bluePixels = 0;
            int firstRow = -1;
            for (int y = chooser.top(); y <= chooser.bottom(); ++y) {
                if (firstRow >= 0 && y > firstRow + 20)
                    break;
                for (int x = chooser.left(); x <= chooser.right(); ++x) {
                    if (screen.pixelColor(x, y) != blue)
                        continue;
                    if (firstRow < 0)
                        firstRow = y;
                    mark |= QRect(x, y, 1, 1);
                    ++bluePixels;
                }
            }
            return mark.width() >= 8;
        };
        QVERIFY(QTest::qWaitFor(findMark, 20000));
        saveShot(screen, "capture-mode-chooser");
        const QString where = QString("mark %1x%2 at %3,%4, %5 blue pixels")
                                  .arg(mark.width()).arg(mark.height()).arg(mark.x()).arg(mark.y()).arg(bluePixels);
        QVERIFY2(qAbs(mark.width() - mark.height()) <= 1, qPrintable(where));
        QVERIFY2(qAbs(mark.width() - 16 * kScale) <= 2, qPrintable(where));
        // A disc fills about pi/4 of its box, a square all of it; its corners are not blue.
        const double fill = double(bluePixels) / (mark.width() * mark.height());
        QVERIFY2(fill > 0.65 && fill < 0.88, qPrintable(where));
        for (const QPoint& corner : {mark.topLeft(), mark.topRight(), mark.bottomLeft(), mark.bottomRight()})
            QVERIFY2(screen.pixelColor(corner) != blue, qPrintable(where));

        clickAt(photoMode);
        QVERIFY(QTest::qWaitFor([&] { return chooserRect().isNull(); }, 60000));
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
