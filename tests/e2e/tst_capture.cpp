// The capture road of the real program on a virtual X server (1920 x 1080), driven as a user
// would with real key presses and mouse clicks: a synthetic 1920 x 1080 camera whose flat
// picture has no pure red. Space saves one file per press at the camera's size (two within a
// second, two files); grey capture saves R = G = B, black and white only 0 and 255; screen
// capture saves the window; capture to the clipboard puts the desktop there and saves nothing;
// a red pencil stroke is red at the matching place of the saved file, and after one turn of the
// board the file is turned too.
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "eventwait.h"
#include "mainwindowstart.h"

namespace {

const char* const kCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1920x1080 1280x720
size = 1920x1080
fps = 15
scene = plain
colour = #406080
)";

// Where the buttons stand on the 1920 x 1080 screen, the window maximised at UI scale 1 under its
// 40-pixel title bar: the right bar's Board and Rotate, the board bar's Pencil and Home, the
// camera bar's Photo-mode, and the chooser's mode buttons (0 to 7) once it shows above Photo-mode.
const QPoint kBoardButton(1888, 105);
const QPoint kPencilButton(1888, 160);
const QPoint kHomeButton(1888, 608);
// How long a file that Space would still write has to show up after the last one announced.
constexpr int kLateFileMs = 1000;

// A button's place on the screen, to see what shows there.
QRect buttonArea(const QPoint& button)
{
    return QRect(button - QPoint(20, 20), QSize(40, 40));
}

bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

int redPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += isRed(image.pixelColor(x, y));
    return count;
}

} // namespace

class TestCapture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramRun> m_program;
    QString m_photos;
    QString m_window;

    // Gives the keyboard to the main window and presses Space there.
    void pressSpace(int times = 1)
    {
        xdotool({"windowfocus", m_window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), m_window, 10000);
        for (int i = 0; i < times; ++i)
            xdotool({"key", "space"});
    }

    // Chooses a mode in the chooser that Photo-mode opens; the chooser closes again.
    void chooseMode(int mode)
    {
        const QString line = QString("capture mode: %1").arg(mode);
        const int before = logText().count(line);
        clickAt(kPhotoModeButton);
        QTRY_VERIFY_WITH_TIMEOUT(otherWindowAt(chooserMode(mode)), 10000);
        clickAt(chooserMode(mode));
        QTRY_COMPARE_WITH_TIMEOUT(logText().count(line), before + 1, 10000);
        clickAt(kPhotoModeButton);
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(chooserMode(mode)), 10000);
    }

    // Whether a window of the program other than the main window covers the point.
    bool otherWindowAt(const QPoint& point)
    {
        return otherProgramWindowAt(m_program->process.processId(), m_window, point);
    }

    // The program's mapped windows with their geometry.
    QMap<QString, QRect> windows()
    {
        return programWindows(m_program->process.processId());
    }

    // The next files that Space saves, one per press.
    QStringList spaceSaves(int presses)
    {
        const int before = savedCaptures().size();
        pressSpace(presses);
        if (!QTest::qWaitFor([&] { return savedCaptures().size() >= before + presses; }, 30000))
            qWarning("fewer files than presses");
        return savedCaptures().mid(before);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_photos = m_dir.filePath("photos/");
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kCamera),
                                      usbCameraSettings(QSize(1920, 1080), {{"path/photo", m_photos},
                                                                            {"format/photo", QString("png")},
                                                                            {"pencil/color", QString("#ff0000")},
                                                                            {"pencil/transparent", 255},
                                                                            {"pencil/thickness", 8}}),
                                      &m_window);
        QVERIFY(m_program);
    }

    void cleanupTestCase()
    {
        if (!m_program)
            return;
        m_program->process.terminate();
        QVERIFY(m_program->process.waitForFinished(kProgramWaitMs));
        QCOMPARE(m_program->process.exitCode(), 0);
    }

    // One file per press at the camera's size, also for two presses within a second; the
    // camera's picture has no red.
    void spaceSavesOnePerPress_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("one press") << 1;
        QTest::newRow("two presses at once") << 2;
    }

    void spaceSavesOnePerPress()
    {
        QFETCH(int, presses);
        QElapsedTimer pressing;
        pressing.start();
        const QStringList saved = spaceSaves(presses);
        QCOMPARE(saved.size(), presses);
        QCOMPARE(QSet<QString>(saved.begin(), saved.end()).size(), presses);
        for (const QString& path : saved) {
            QVERIFY2(path.startsWith(m_photos) && path.endsWith(".png"), qPrintable(path));
            const QImage file(path);
            QCOMPARE(file.size(), QSize(1920, 1080));
            QCOMPARE(redPixels(file, file.rect()), 0);
        }
        QVERIFY(EventWait::nothingWithin(kLateFileMs, [&] {
            return QDir(m_photos).entryList(QDir::Files).size() != savedCaptures().size();
        }));
    }

    // The grey and the black-and-white modes save their effect; the default mode returns.
    void effectModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("grey") << 7;
        QTest::newRow("black and white") << 6;
    }

    void effectModes()
    {
        QFETCH(int, mode);
        chooseMode(mode);
        const QStringList saved = spaceSaves(1);
        const QImage file = QImage(saved.first()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(file.size(), QSize(1920, 1080));
        QSet<int> levels;
        int coloured = 0;
        for (int y = 0; y < file.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(file.constScanLine(y));
            for (int x = 0; x < file.width(); ++x) {
                coloured += qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]);
                levels << qRed(line[x]);
            }
        }
        QCOMPARE(coloured, 0);
        if (mode == 6)
            QCOMPARE(levels, (QSet<int>{0, 255}));
        else
            QVERIFY2(levels.size() > 2, "a grey picture of one or two levels");
        chooseMode(0);
    }

    // Screen capture saves the window with its bars at the window's size.
    void screenCapture()
    {
        chooseMode(1);
        const QStringList saved = spaceSaves(1);
        QCOMPARE(QImage(saved.first()).size(), QSize(1920, 1080));
        // The window, not the camera picture alone: the bars' grey around the picture.
        QCOMPARE(QImage(saved.first()).pixelColor(960, 44), QColor(105, 105, 105));
        chooseMode(0);
    }

    // Capture to the clipboard: the desktop is on the clipboard, "Succeed!" shows, no file.
    void clipboardCapture()
    {
        chooseMode(5);
        const int files = QDir(m_photos).entryList(QDir::Files).size();
        const int before = logText().count("desktop on the clipboard");
        pressSpace();
        QTRY_COMPARE_WITH_TIMEOUT(logText().count("desktop on the clipboard"), before + 1, 30000);
        // The box stands in the middle of the screen.
        const QPoint middle(960, 540);
        QTRY_VERIFY_WITH_TIMEOUT(otherWindowAt(middle), 10000);
        QImage held;
        QTRY_VERIFY_WITH_TIMEOUT(!(held = QGuiApplication::clipboard()->image()).isNull(), 30000);
        QCOMPARE(held.size(), QSize(1920, 1080));
        // The desktop with the program's window on it: the board's grey above the picture.
        QCOMPARE(held.pixelColor(960, 44), QColor(105, 105, 105));
        // The box's OK, in its bottom-right corner, ends it.
        const QMap<QString, QRect> all = windows();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() != m_window && it.value().contains(middle))
                clickAt(it.value().bottomRight() - QPoint(50, 25));
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(middle), 10000);
        QVERIFY(EventWait::nothingWithin(kLateFileMs,
                                         [&] { return QDir(m_photos).entryList(QDir::Files).size() != files; }));
        chooseMode(0);
    }

    // A red pencil stroke drawn with the mouse is red at the matching place of the saved file;
    // after one turn of the board the file is turned with it.
    void strokeInPicture()
    {
        // The board bar takes the right bar's place: Pencil is clicked once it shows there (the
        // stroke's events come after the click, in order).
        const QImage rightBar = grabScreen().copy(buttonArea(kPencilButton));
        clickAt(kBoardButton);
        QVERIFY2(screenAreaChanges(buttonArea(kPencilButton), rightBar), "the board bar did not show");
        clickAt(kPencilButton);
        const QRect picture = shownPicture(1000);
        QVERIFY2(!picture.isNull(), "no camera picture on the screen");
        const int y = picture.top() + picture.height() / 3;
        const int x0 = picture.left() + picture.width() / 4;
        const int x1 = picture.left() + picture.width() / 2;
        xdotool({"mousemove", QString::number(x0), QString::number(y), "mousedown", "1"});
        for (int x = x0; x <= x1; x += 20)
            xdotool({"mousemove", QString::number(x), QString::number(y)});
        xdotool({"mouseup", "1"});
        // The stroke shows on the screen where it was drawn.
        QTRY_VERIFY_WITH_TIMEOUT(redPixels(grabScreen(), QRect(x0 + 20, y - 10, 40, 20)) > 50, 20000);

        const QStringList saved = spaceSaves(1);
        const QImage file(saved.first());
        QCOMPARE(file.size(), QSize(1920, 1080));
        auto toFile = [&](int sx, int sy) {
            return QPoint(int((sx - picture.left()) * 1920.0 / picture.width()),
                          int((sy - picture.top()) * 1080.0 / picture.height()));
        };
        const QPoint a = toFile(x0 + 40, y);
        const QPoint b = toFile((x0 + x1) / 2, y);
        for (const QPoint& p : {a, b})
            QVERIFY2(redPixels(file, QRect(p - QPoint(3, 3), QSize(7, 7))) >= 25,
                     qPrintable(QString("no red at %1,%2").arg(p.x()).arg(p.y())));
        // Nowhere else: well above and below the stroke, and beyond its end.
        QCOMPARE(redPixels(file, QRect(0, 0, 1920, a.y() - 40)), 0);
        QCOMPARE(redPixels(file, QRect(0, a.y() + 40, 1920, 1080)), 0);
        QCOMPARE(redPixels(file, QRect(toFile(x1, y).x() + 40, 0, 1920, 1080)), 0);

        // One turn of the board: the file is 1080 x 1920 and the stroke turned with it.
        const QImage boardBar = grabScreen().copy(buttonArea(kRotateButton));
        clickAt(kHomeButton);
        QVERIFY2(screenAreaChanges(buttonArea(kRotateButton), boardBar), "the right bar did not come back");
        clickAt(kRotateButton);
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         const QRect shown = pictureOnScreen(grabScreen());
                         return shown.height() > shown.width();
                     },
                     30000),
                 "the picture on the screen did not turn");
        const QStringList turned = spaceSaves(1);
        const QImage turnedFile(turned.first());
        QCOMPARE(turnedFile.size(), QSize(1080, 1920));
        // A quarter turn clockwise: (x, y) goes to (1079 - y, x).
        const QPoint ta(1079 - a.y(), a.x());
        QVERIFY2(redPixels(turnedFile, QRect(ta - QPoint(3, 3), QSize(7, 7))) >= 25,
                 qPrintable(QString("no red at %1,%2").arg(ta.x()).arg(ta.y())));
    }
};

QTEST_MAIN(TestCapture)
#include "tst_capture.moc"
