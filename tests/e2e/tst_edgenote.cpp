// Text typed on the board of the real program (1920 x 1080, a plain 1920 x 1080 camera, red pen)
// with real clicks and keys, under openbox or under the tests' own window manager
// (LUMADESK_TEST_WM=focus): a note typed near the picture's right or bottom edge leaves the
// picture where it was, stays on the picture on the screen, and a picture taken afterwards holds
// all of it.
#include <QDir>
#include <QImage>
#include <QtTest>

#include <memory>

#include "focuswindowmanager.h"
#include "mainwindowstart.h"
#include "openboxrun.h"

namespace {

// The right bar's Board and, once it shows, the board bar's Move and Text, at UI scale 1.
const QPoint kBoardButton(1888, 105);
const QPoint kMoveButton(1888, 104);
const QPoint kTextButton(1888, 384);
// The board between the gallery, the bars and the title bar.
const QRect kOpenBoard(200, 40, 1660, 940);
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

QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestEdgeNote : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    OpenboxRun m_openbox;
    FocusWindowManager m_focusManager;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    // The camera picture on the screen, with the board bar showing and nothing written.
    QRect m_picture;

    QString focusedWindow() { return xdotool({"getwindowfocus", "-f"}); }

    void saveShot(const QImage& screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            screen.save(QDir(folder).filePath(name + ".png"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (qEnvironmentVariable("LUMADESK_TEST_WM") == "focus")
            QVERIFY2(m_focusManager.start(), qPrintable(m_focusManager.error()));
        else
            QVERIFY2(m_openbox.start(), "openbox runs on the display");
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080),
                                      usbCameraSettings(QSize(1920, 1080), {{"path/photo", m_dir.filePath("photos/")},
                                                                            {"format/photo", QString("png")},
                                                                            {"pencil/color", QString("#ff0000")},
                                                                            {"pencil/transparent", 255}}),
                                      &m_window);
        QVERIFY(m_program);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), m_window, 30000);

        // Board: the board bar takes the right bar's place.
        const QImage rightBar = grabScreen().copy(1860, 60, 60, 600);
        clickAt(kBoardButton);
        QVERIFY(QTest::qWaitFor([&] { return grabScreen().copy(1860, 60, 60, 600) != rightBar; }, 30000));
        m_picture = pictureOnScreen(grabScreen());
        QVERIFY2(m_picture.width() > 1500 && m_picture.height() > 800, qPrintable(text(m_picture)));
    }

    void cleanupTestCase()
    {
        if (m_program)
            QVERIFY(m_program->endsInOrder());
    }

    void noteNearAnEdge_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("near the right edge") << QPoint(1700, 500)
                                             << QStringList{"Right edge text that grows longer"};
        QTest::newRow("near the bottom edge") << QPoint(700, 940)
                                              << QStringList{"Bottom note", "second line", "third line"};
    }

    void noteNearAnEdge()
    {
        QFETCH(QPoint, at);
        QFETCH(QStringList, lines);
        QVERIFY(m_picture.contains(at));
        const int captures = savedCaptures().size();
        const int ends = logText().count("text edit end!");

        // Text, a click on the picture, the keys; then Move, whose press ends the edit.
        clickAt(kTextButton);
        clickAt(at);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                xdotool({"key", "Return"});
            xdotool({"type", "--delay", "20", lines.at(i)});
        }
        clickAt(kMoveButton);
        // The program handles input in order: the edit's end comes after every key.
        QTRY_COMPARE_WITH_TIMEOUT(logText().count("text edit end!"), ends + 1, 60000);

        // The note shows in red on the picture once the frame around it has gone (an earlier
        // row's note stands elsewhere). The live picture repaints the board all the time, and a
        // grab can catch a repaint half done: two grabs in a row must agree.
        QImage screen;
        const QRect around = QRect(at - QPoint(700, 400), QSize(1400, 800)) & kOpenBoard;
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
        saveShot(screen, QString(QTest::currentDataTag()).replace(' ', '-'));

        // The picture stands where it stood; no key took a picture.
        QCOMPARE(pictureOnScreen(screen), m_picture);
        QCOMPARE(savedCaptures().size(), captures);
        // All of the note is on the picture: none of it in the grey around it.
        const QRect note = redBox(screen, around);
        QVERIFY2(m_picture.contains(note), qPrintable(text(note) + " on " + text(m_picture)));
        QVERIFY2(!redBox(screen, QRect(m_picture.right() + 1, 40, 1860 - m_picture.right() - 1, 940)).isValid(),
                 "red right of the picture");
        QVERIFY2(!redBox(screen, QRect(200, m_picture.bottom() + 1, 1660, 980 - m_picture.bottom() - 1)).isValid(),
                 "red below the picture");
        // The note starts at the click or as near to it as the picture allows.
        QVERIFY2(qAbs(note.left() - at.x()) < 160 && qAbs(note.top() - at.y()) < 160, qPrintable(text(note)));

        // A picture holds the whole note where the screen shows it.
        xdotool({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(savedCaptures().size(), captures + 1, 60000);
        const QImage file(savedCaptures().last());
        saveShot(file, QString(QTest::currentDataTag()).replace(' ', '-') + "-picture");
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
};

QTEST_MAIN(TestEdgeNote)
#include "tst_edgenote.moc"
