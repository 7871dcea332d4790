// Text typed on the board of the real program (a plain 1920 x 1080 camera, red pen) with real
// clicks and keys, under openbox or under the tests' own window manager
// (LUMADESK_TEST_WM=focus), on a 1920 x 1080 or a 1366 x 768 screen, in the language that
// LUMADESK_TEST_LANGID names (English by default): a note typed near the picture's right or
// bottom edge leaves the picture where it was, stays on the picture on the screen, and a picture
// taken afterwards holds all of it; a note that grows taller than the picture, also zoomed in
// three times, keeps the line being typed on the screen, clear of the camera bar and the format
// bar, and the picture taken holds it; so it does when the wheel zooms in while it is typed, on
// an upright and on a turned picture. Screenshots go to LUMADESK_SHOTS_DIR when it is set.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "focuswindowmanager.h"
#include "mainwindowstart.h"
#include "openboxrun.h"

namespace {

const QColor kFrameBlue(95, 177, 222);

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// The box around the red pixels of an area; empty when there are none.
QRect redBox(const QImage& image, const QRect& area)
{
    QRect box;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isRed(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The lines of red text in an area, top to bottom: each the box of a run of rows with red, at
// least a few rows high (a thinner run, as the format bar's colour mark, is no text).
QVector<QRect> redLines(const QImage& image, const QRect& area)
{
    QVector<QRect> lines;
    bool open = false;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRect row = redBox(image, QRect(r.left(), y, r.width(), 1));
        if (!row.isValid()) {
            open = false;
        } else if (open) {
            lines.last() |= row;
        } else {
            lines.append(row);
            open = true;
        }
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QRect& line) { return line.height() < 6; }),
                lines.end());
    return lines;
}

// The columns of an area between the text frame's left and right outline (the leftmost and the
// rightmost column with a tenth of its height in the frame's blue); empty without a frame.
QRect frameColumns(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    int left = -1;
    int right = -1;
    for (int x = r.left(); x <= r.right(); ++x) {
        int blue = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            blue += image.pixelColor(x, y) == kFrameBlue ? 1 : 0;
        if (blue < r.height() / 10)
            continue;
        if (left < 0)
            left = x;
        right = x;
    }
    return left < 0 ? QRect() : QRect(QPoint(left, r.top()), QPoint(right, r.bottom()));
}

QStringList repeated(int count, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines;
}

QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString text(const QVector<QRect>& lines)
{
    QStringList all;
    for (const QRect& r : lines)
        all << text(r);
    return all.join(QStringLiteral("; "));
}

// Whether the lowest line is the word "end" under a line of one "l": several times wider.
bool endsWithEnd(const QVector<QRect>& lines)
{
    return lines.size() >= 2 && lines.last().width() > 3 * lines.at(lines.size() - 2).width();
}

// Whether the lowest line stands at least three lines below the one before it (the word typed
// after empty lines), the line pitch taken from the lines above.
bool endsAfterEmptyLines(const QVector<QRect>& lines)
{
    if (lines.size() < 4)
        return false;
    QVector<int> gaps;
    for (int i = 1; i + 1 < lines.size(); ++i)
        gaps << lines.at(i).top() - lines.at(i - 1).top();
    std::sort(gaps.begin(), gaps.end());
    const int step = gaps.at(gaps.size() / 2);
    return step > 0 && lines.last().top() - lines.at(lines.size() - 2).top() >= 3 * step;
}

// The screen the test runs on, with the UI scale the program takes for it (1 at 1920 x 1080,
// the width / 1420 on a 1366 x 768 screen), and where the program's parts stand on it.
struct Screen
{
    QSize size;
    double scale = 1.0;

    Screen()
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = screen->size();
        scale = size.width() >= 1920 ? 1.0 : size.width() / 1420.0;
    }
    int scaled(double v) const { return int(v * scale); }
    // A button of the right bar (its own or the board bar's), by its centre at UI scale 1.
    QPoint rightBar(int y) const { return QPoint(size.width() - scaled(32), scaled(y)); }
    QPoint boardButton() const { return rightBar(105); }
    QPoint moveButton() const { return rightBar(104); }
    QPoint textButton() const { return rightBar(384); }
    QPoint clearButton() const { return rightBar(552); }
    QPoint homeButton() const { return rightBar(608); }
    // The right bar's own, which shows in the board bar's place after Home.
    QPoint rotateButton() const { return rightBar(344); }
    QPoint selfAdaptingButton() const { return rightBar(404); }
    // The board between the gallery, the bars and the title bar.
    QRect openBoard() const
    {
        return QRect(scaled(200), scaled(40), size.width() - scaled(200) - scaled(60),
                     size.height() - scaled(40) - scaled(100));
    }
    // A point of the open board by its share of the width and height.
    QPoint onBoard(const QPointF& share) const
    {
        const QRect b = openBoard();
        return QPoint(b.left() + qRound(b.width() * share.x()), b.top() + qRound(b.height() * share.y()));
    }
    // Wheel steps (1.1 each) from the fitted picture to about three times the camera's size:
    // the board starts at its open width over the camera's 1920.
    int stepsToThreeTimes() const { return qRound(std::log(3.0 * 1920 / openBoard().width()) / std::log(1.1)); }
};

} // namespace

class TestEdgeNote : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    OpenboxRun m_openbox;
    FocusWindowManager m_focusManager;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    Screen m_screen;
    // The camera picture on the screen, with the board bar showing and nothing written.
    QRect m_picture;
    int m_zoomSteps = 0;

    QString focusedWindow() { return xdotool({"getwindowfocus", "-f"}); }

    void saveShot(const QImage& screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            screen.save(QDir(folder).filePath(QStringLiteral("%1x%2-%3.png")
                                                  .arg(m_screen.size.width())
                                                  .arg(m_screen.size.height())
                                                  .arg(QString(name).replace(' ', '-'))));
    }

    // Clear, so that only the next note is red.
    bool clearBoard()
    {
        clickAt(m_screen.clearButton());
        return QTest::qWaitFor([&] { return !redBox(grabScreen(), m_screen.openBoard()).isValid(); }, 30000);
    }

    // Text, a click, the lines typed (Return between them). The edit goes on.
    void typeNote(const QPoint& at, const QStringList& lines)
    {
        clickAt(m_screen.textButton());
        clickAt(at);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                xdotool({"key", "Return"});
            xdotool({"type", "--delay", "20", lines.at(i)});
        }
    }

    // The right bar instead of the board bar (Home), the buttons given clicked there, and the
    // board bar again (Board). False when a bar did not come.
    bool viaRightBar(const QVector<QPoint>& buttons)
    {
        const QRect bars(m_screen.size.width() - m_screen.scaled(60), m_screen.scaled(60), m_screen.scaled(60),
                         m_screen.scaled(600));
        const QImage boardBar = grabScreen().copy(bars);
        clickAt(m_screen.homeButton());
        if (!screenAreaChanges(bars, boardBar))
            return false;
        const QImage rightBar = grabScreen().copy(bars);
        for (const QPoint& button : buttons)
            clickAt(button);
        clickAt(m_screen.boardButton());
        return screenAreaChanges(bars, rightBar) && noticesGone(m_program->process.processId());
    }

    // Move, whose press ends the edit; the program handles input in order: the edit's end comes
    // after every key.
    bool endEdit(int endsBefore)
    {
        clickAt(m_screen.moveButton());
        return QTest::qWaitFor([&] { return logText().count("text edit end!") == endsBefore + 1; }, 60000);
    }

    // A picture taken with Space; empty when none came.
    QImage takePicture()
    {
        const int captures = savedCaptures().size();
        xdotool({"key", "space"});
        if (!QTest::qWaitFor([&] { return savedCaptures().size() == captures + 1; }, 60000))
            return QImage();
        return QImage(savedCaptures().last());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_screen.size == QSize(1920, 1080) || m_screen.size == QSize(1366, 768),
                 qPrintable(text(QRect(QPoint(), m_screen.size))));
        if (qEnvironmentVariable("LUMADESK_TEST_WM") == "focus")
            QVERIFY2(m_focusManager.start(), qPrintable(m_focusManager.error()));
        else
            QVERIFY2(m_openbox.start(), "openbox runs on the display");
        const QString language = qEnvironmentVariable("LUMADESK_TEST_LANGID", QStringLiteral("1033"));
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080),
                                      usbCameraSettings(QSize(1920, 1080), {{"path/photo", m_dir.filePath("photos/")},
                                                                            {"format/photo", QString("png")},
                                                                            {"pencil/color", QString("#ff0000")},
                                                                            {"pencil/transparent", 255},
                                                                            {"lang/langid", language}}),
                                      &m_window, QRect(QPoint(0, 0), m_screen.size));
        QVERIFY(m_program);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), m_window, 30000);

        // Board: the board bar takes the right bar's place.
        const QRect rightBar(m_screen.size.width() - m_screen.scaled(60), m_screen.scaled(60), m_screen.scaled(60),
                             m_screen.scaled(600));
        const QImage bar = grabScreen().copy(rightBar);
        clickAt(m_screen.boardButton());
        QVERIFY(QTest::qWaitFor([&] { return grabScreen().copy(rightBar) != bar; }, 30000));
        m_picture = pictureOnScreen(grabScreen());
        const QRect board = m_screen.openBoard();
        QVERIFY2(m_picture.width() > board.width() * 9 / 10 && m_picture.height() > board.height() * 9 / 10,
                 qPrintable(text(m_picture)));
    }

    void cleanupTestCase()
    {
        if (m_program)
            QVERIFY(m_program->endsInOrder());
    }

    void noteNearAnEdge_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QStringList>("lines");
        // As shares of the open board: (1700, 500) and (700, 940) on the 1920 x 1080 screen.
        QTest::newRow("near the right edge") << QPointF(1500.0 / 1660, 460.0 / 940)
                                             << QStringList{"Right edge text that grows longer"};
        QTest::newRow("near the bottom edge") << QPointF(500.0 / 1660, 900.0 / 940)
                                              << QStringList{"Bottom note", "second line", "third line"};
    }

    void noteNearAnEdge()
    {
        QFETCH(QPointF, at);
        QFETCH(QStringList, lines);
        const QPoint click = m_screen.onBoard(at);
        QVERIFY(m_picture.contains(click));
        QVERIFY2(clearBoard(), "the board cleared");
        const int captures = savedCaptures().size();
        const int ends = logText().count("text edit end!");

        typeNote(click, lines);
        QVERIFY(endEdit(ends));

        // The note shows in red on the picture once the frame around it has gone. The live
        // picture repaints the board all the time, and a grab can catch a repaint half done: two
        // grabs in a row must agree.
        QImage screen;
        const QRect board = m_screen.openBoard();
        const QRect around = QRect(click - QPoint(m_screen.scaled(700), m_screen.scaled(400)),
                                   QSize(m_screen.scaled(1400), m_screen.scaled(800)))
                           & board;
        const auto frameShows = [&] {
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    if (screen.pixelColor(x, y) == kFrameBlue)
                        return true;
            return false;
        };
        QRect lastNote;
        QRect lastPicture;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         screen = grabScreen();
                         const QRect note = redBox(screen, around);
                         const QRect picture = pictureOnScreen(screen);
                         const bool steady = note == lastNote && picture == lastPicture;
                         lastNote = note;
                         lastPicture = picture;
                         return steady && note.width() >= 60 && !frameShows();
                     },
                     30000),
                 "the note shows without its frame");
        saveShot(screen, QTest::currentDataTag());

        // The picture stands where it stood; no key took a picture.
        QCOMPARE(pictureOnScreen(screen), m_picture);
        QCOMPARE(savedCaptures().size(), captures);
        // All of the note is on the picture: none of it in the grey around it.
        const QRect note = redBox(screen, around);
        QVERIFY2(m_picture.contains(note), qPrintable(text(note) + " on " + text(m_picture)));
        QVERIFY2(!redBox(screen, QRect(m_picture.right() + 1, board.top(), board.right() - m_picture.right(),
                                       board.height()))
                      .isValid(),
                 "red right of the picture");
        QVERIFY2(!redBox(screen, QRect(board.left(), m_picture.bottom() + 1, board.width(),
                                       board.bottom() - m_picture.bottom()))
                      .isValid(),
                 "red below the picture");
        // The note starts at the click or as near to it as the picture allows.
        QVERIFY2(qAbs(note.left() - click.x()) < 160 && qAbs(note.top() - click.y()) < 160, qPrintable(text(note)));

        // A picture holds the whole note where the screen shows it.
        const QImage file = takePicture();
        saveShot(file, QString(QTest::currentDataTag()) + "-picture");
        QCOMPARE(file.size(), QSize(1920, 1080));
        const qreal fx = 1920.0 / m_picture.width();
        const qreal fy = 1080.0 / m_picture.height();
        const QRect expected(QPoint(qRound((note.left() - m_picture.left()) * fx), qRound((note.top() - m_picture.top()) * fy)),
                             QPoint(qRound((note.right() - m_picture.left()) * fx),
                                    qRound((note.bottom() - m_picture.top()) * fy)));
        const QRect saved = redBox(file, expected.adjusted(-60, -60, 60, 60));
        const int slack = 12;
        QVERIFY2(qAbs(saved.left() - expected.left()) <= slack && qAbs(saved.top() - expected.top()) <= slack
                     && qAbs(saved.right() - expected.right()) <= slack
                     && qAbs(saved.bottom() - expected.bottom()) <= slack,
                 qPrintable("saved " + text(saved) + ", shown " + text(expected)));
    }

    void tallNote_data()
    {
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("lines");
        // Rows in the order of their zoom: the board is zoomed in once, never back.
        if (m_screen.size.width() >= 1920)
            QTest::newRow("tall note") << 0 << QPoint(1000, 900) << (repeated(30, "l") << "end");
        else
            QTest::newRow("tall note") << 0 << QPoint(700, 600) << (repeated(20, "l") << "end");
        // About 300 %: words in the bottom right corner, where the note is narrowed to a few
        // letters.
        const QRect board = m_screen.openBoard();
        QTest::newRow("words in the corner at 300 %")
            << m_screen.stepsToThreeTimes() << board.bottomRight() - QPoint(12, 12)
            << (QStringList{"Bu metin okunacak"} << repeated(5, "l") << "end");
    }

    // A note taller than the picture shows the line being typed on the picture, clear of the
    // camera bar and of the format bar (the red "end" is seen under its "l"), while the picture
    // stays; once the edit ends, the picture taken holds the lines, the last one too.
    void tallNote()
    {
        QFETCH(int, zoomSteps);
        QFETCH(QPoint, at);
        QFETCH(QStringList, lines);
        const QRect board = m_screen.openBoard();
        const qint64 pid = m_program->process.processId();

        QVERIFY2(clearBoard(), "the board cleared");
        if (zoomSteps > m_zoomSteps) {
            const QPoint middle = board.center();
            xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "--repeat",
                     QString::number(zoomSteps - m_zoomSteps), "--delay", "60", "4"});
            m_zoomSteps = zoomSteps;
            // The picture covers the open board once zoomed; its percentage toast goes.
            QVERIFY(QTest::qWaitFor([&] { return pictureOnScreen(grabScreen()).contains(board); }, 30000));
            QVERIFY(noticesGone(pid));
        }
        const QRect picture = pictureOnScreen(settledScreen(board));
        const QRect shown = picture & board;
        QVERIFY2(shown.contains(at), qPrintable(text(shown)));
        const int captures = savedCaptures().size();
        const int ends = logText().count("text edit end!");

        typeNote(at, lines);

        // While the edit goes on: the last line shows, under the line before it, inside the
        // open board; the lines above fill the picture's height. Two grabs in a row agree.
        QImage screen;
        QVector<QRect> seen;
        QVector<QRect> last;
        const auto lastLineShows = [&] {
            screen = grabScreen();
            // The note's own column: the format bar beside it shows the text's colour too.
            seen = redLines(screen, frameColumns(screen, board));
            const bool steady = !seen.isEmpty() && seen.size() == last.size()
                                && qAbs(seen.last().top() - last.last().top()) <= 2;
            last = seen;
            return steady && endsWithEnd(seen) && pictureOnScreen(screen) == picture;
        };
        const bool lastShown = QTest::qWaitFor(lastLineShows, 60000);
        saveShot(screen, QString(QTest::currentDataTag()) + "-typing");
        QVERIFY2(lastShown, qPrintable("the lines seen: " + text(seen)));
        QVERIFY2(shown.contains(seen.last()), qPrintable(text(seen.last()) + " on " + text(shown)));
        // The note covers the shown picture's height, less a line at its top and bottom.
        const int step = (seen.last().top() - seen.first().top()) / qMax(1, seen.size() - 1);
        QVERIFY2(seen.first().top() < shown.top() + 2 * step && seen.last().bottom() > shown.bottom() - 2 * step,
                 qPrintable(text(seen) + " on " + text(shown)));
        QCOMPARE(savedCaptures().size(), captures);

        // Once the edit has ended, the picture holds the lines seen, the last one last.
        QVERIFY(endEdit(ends));
        const QImage file = takePicture();
        saveShot(file, QString(QTest::currentDataTag()) + "-picture");
        QCOMPARE(file.size(), QSize(1920, 1080));
        const QVector<QRect> saved = redLines(file, file.rect());
        QVERIFY2(endsWithEnd(saved) && saved.size() >= seen.size() - 1,
                 qPrintable("saved " + text(saved) + "; seen " + text(seen)));
        if (zoomSteps == 0) {
            // Where the screen showed it.
            const qreal fy = 1080.0 / picture.height();
            const int expected = qRound((seen.last().bottom() - picture.top()) * fy);
            QVERIFY2(qAbs(saved.last().bottom() - expected) <= 12,
                     qPrintable(QStringLiteral("saved last line at %1, shown at %2").arg(saved.last().bottom()).arg(expected)));
        }
    }

    void tallNoteAfterAZoom_data()
    {
        QTest::addColumn<bool>("turned");
        QTest::newRow("zoomed in while typing") << false;
        QTest::newRow("turned, zoomed in while typing") << true;
    }

    // A tall note typed on the fitted picture (upright or turned), then five wheel steps in
    // while it is edited: the line being typed stays on the picture at once, and the lines typed
    // next show on it, clear of the camera bar; the picture taken holds them.
    void tallNoteAfterAZoom()
    {
        QFETCH(bool, turned);
        const QRect board = m_screen.openBoard();
        const qint64 pid = m_program->process.processId();

        QVERIFY2(clearBoard(), "the board cleared");
        // The picture fitted again (and turned), with the board bar.
        QVector<QPoint> buttons{m_screen.selfAdaptingButton()};
        if (turned)
            buttons << m_screen.rotateButton();
        QVERIFY2(viaRightBar(buttons), "the bars did not change");
        m_zoomSteps = 0;
        const QRect picture = pictureOnScreen(settledScreen(board));
        const bool wide = m_screen.size.width() >= 1920;
        const QPoint at = wide ? QPoint(1000, 900) : QPoint(700, 600);
        QVERIFY2((picture & board).contains(at), qPrintable(text(picture)));
        const int captures = savedCaptures().size();
        const int ends = logText().count("text edit end!");

        typeNote(at, repeated(wide ? 30 : 20, "l") << "end");
        QImage screen;
        QVector<QRect> seen;
        QVector<QRect> last;
        // The lines in the note's own column, the last one on the open picture, two grabs alike.
        using LastLine = std::function<bool(const QVector<QRect>&)>;
        const auto lowestLineShows = [&](const QRect& shown, const LastLine& isLast) {
            return QTest::qWaitFor(
                [&] {
                    screen = grabScreen();
                    seen = redLines(screen, frameColumns(screen, board));
                    const bool steady = !seen.isEmpty() && seen.size() == last.size()
                                        && qAbs(seen.last().top() - last.last().top()) <= 2;
                    last = seen;
                    return steady && isLast(seen) && shown.contains(seen.last());
                },
                60000);
        };
        QVERIFY2(lowestLineShows(picture & board, endsWithEnd), qPrintable("the lines seen: " + text(seen)));

        const QPoint middle = board.center();
        xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "--repeat", "5",
                 "--delay", "60", "4"});
        // The picture grows by half (or covers the open board); its percentage toast goes.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QRect now = pictureOnScreen(grabScreen());
                return now.contains(board) || now.width() > picture.width() * 3 / 2;
            },
            30000));
        QVERIFY(noticesGone(pid));
        const QRect zoomed = pictureOnScreen(settledScreen(board));
        const QRect shown = zoomed & board;
        // At once: the last line typed shows on the picture.
        const bool endShown = lowestLineShows(shown, endsWithEnd);
        saveShot(screen, QString(QTest::currentDataTag()) + "-zoomed");
        QVERIFY2(endShown, qPrintable("after the zoom, the lines seen: " + text(seen) + " on " + text(shown)));

        xdotool({"key", "Return", "Return", "Return", "Return"});
        xdotool({"type", "--delay", "20", "last"});
        const bool lastShown = lowestLineShows(shown, endsAfterEmptyLines);
        saveShot(screen, QString(QTest::currentDataTag()) + "-typing");
        QVERIFY2(lastShown, qPrintable("the lines seen: " + text(seen) + " on " + text(shown)));
        QCOMPARE(pictureOnScreen(screen), zoomed);
        QCOMPARE(savedCaptures().size(), captures);

        // The picture taken holds the lines, "last" the lowest.
        QVERIFY(endEdit(ends));
        const QImage file = takePicture();
        saveShot(file, QString(QTest::currentDataTag()) + "-picture");
        // Turned as the board shows it.
        QCOMPARE(file.size(), turned ? QSize(1080, 1920) : QSize(1920, 1080));
        const QVector<QRect> saved = redLines(file, file.rect());
        QVERIFY2(endsAfterEmptyLines(saved), qPrintable("saved " + text(saved) + "; seen " + text(seen)));
    }
};

QTEST_MAIN(TestEdgeNote)
#include "tst_edgenote.moc"
