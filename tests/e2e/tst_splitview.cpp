// The split-screen view of the real program on a virtual X server (1920 x 1080), driven with
// real keys and clicks: three pictures taken with Space (of a camera whose every frame has a
// colour of its own, so that no two pictures look alike however the captures fall), two of them
// marked in the gallery; the camera bar's Split-screen button opens the view over the left half
// of the board with the last marked picture fitted (its pixels checked against the files) and a
// second click hides it; with nothing marked the message box appears, is answered, and the view
// stays hidden.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "../ffmpeg/mediaprobe.h"
#include "mainwindowstart.h"

namespace {

const char* const kCamera = R"(
[camera]
name = Desk Visualizer
fps = 15
source = colours.avi
)";

// 256 frames of 320 x 180 (16:9, as the camera's usual pictures), each one flat colour that differs
// from its neighbours' by a quarter of the range or more in every channel.
bool writeColourClip(const QString& path)
{
    bool ok = false;
    runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                       "color=c=black:s=320x180:r=15:d=17.0667,format=gbrp,"
                       "geq=r=mod(N*67\\,256):g=mod(N*131+80\\,256):b=mod(N*99+160\\,256)",
                       "-frames:v", "256", "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p", path},
            &ok);
    return ok && QFileInfo(path).size() > 0;
}

// The camera bar's Split-screen button, and the gallery's thumbnails (1, 2, 3 from the top) and
// Deselect button, on the 1920 x 1080 screen at UI scale 1.
const QPoint kSplitButton(786, 1030);
QPoint thumbnail(int number)
{
    return QPoint(104, 137 + (number - 1) * 110);
}
const QPoint kDeselectButton(100, 920);

// Where the view stands: (200, 40) of the screen, half of the board area wide, as high as it.
const QRect kViewRect(200, 40, 830, 940);

// The mean difference per colour channel between the screen and a picture fitted into the view
// (centred, aspect kept), over a grid of points inside the picture.
double meanDifference(const QImage& screen, const QImage& file)
{
    const QSizeF fitted = QSizeF(file.size()).scaled(QSizeF(kViewRect.size()), Qt::KeepAspectRatio);
    const QImage scaled = file.scaled(fitted.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QPointF origin(kViewRect.x() + (kViewRect.width() - fitted.width()) / 2,
                         kViewRect.y() + (kViewRect.height() - fitted.height()) / 2);
    double sum = 0;
    int samples = 0;
    for (int y = 6; y < scaled.height() - 6; y += 7) {
        for (int x = 6; x < scaled.width() - 6; x += 7) {
            const QPoint at = (origin + QPointF(x, y)).toPoint();
            // The close button stands over the picture's top right corner.
            if (at.x() > kViewRect.right() - 90 && at.y() < kViewRect.top() + 90)
                continue;
            const QRgb a = screen.pixel(at);
            const QRgb b = scaled.pixel(x, y);
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            samples += 3;
        }
    }
    return samples ? sum / samples : 1e9;
}

} // namespace

class TestSplitView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    QStringList m_pictures;

    QMap<QString, QRect> windows() { return programWindows(m_program->process.processId()); }

    bool viewShown()
    {
        const QMap<QString, QRect> all = windows();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() != m_window && it.value() == kViewRect)
                return true;
        return false;
    }

    // The program's windows other than the main window and the view.
    QStringList otherWindows()
    {
        QStringList found;
        const QMap<QString, QRect> all = windows();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() != m_window && it.value() != kViewRect)
                found << it.key();
        return found;
    }

    // A single click on a thumbnail toggles its mark a moment later: waits until it shows. The
    // pointer rests there first, so that a change the hover brings is not taken for the mark.
    void toggleMark(int number)
    {
        const QRect area(thumbnail(number) - QPoint(60, 45), QSize(120, 90));
        xdotool({"mousemove", QString::number(thumbnail(number).x()), QString::number(thumbnail(number).y())});
        const QImage before = settledScreen(area).copy(area);
        clickAt(thumbnail(number));
        QTRY_VERIFY_WITH_TIMEOUT(grabScreen().copy(area) != before, 20000);
    }

    void saveShot(const QString& name)
    {
        QString dir = qEnvironmentVariable("LUMADESK_SHOT_DIR");
        if (dir.isEmpty())
            dir = qEnvironmentVariable("LUMADESK_TEST_HOME");
        QDir().mkpath(dir);
        QVERIFY(grabScreen().save(QDir(dir).filePath(name + ".png")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeColourClip(m_dir.filePath("colours.avi")));
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kCamera),
                                      usbCameraSettings(QSize(320, 180), {{"path/photo", m_dir.filePath("photos/")},
                                                                          {"format/photo", QString("png")}}),
                                      &m_window);
        QVERIFY(m_program);

        // Three pictures, one Space each.
        for (int i = 0; i < 3; ++i) {
            xdotool({"windowfocus", m_window});
            QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), m_window, 10000);
            xdotool({"key", "space"});
            QTRY_COMPARE_WITH_TIMEOUT(savedCaptures().size(), i + 1, 30000);
        }
        m_pictures = savedCaptures();
    }

    void cleanupTestCase()
    {
        if (!m_program)
            return;
        m_program->process.terminate();
        QVERIFY(m_program->process.waitForFinished(kProgramWaitMs));
        QCOMPARE(m_program->process.exitCode(), 0);
    }

    // With the first two marked, the view shows the second: the last marked in gallery order,
    // not the last taken. A second click hides it.
    void showsLastMarkedPicture()
    {
        toggleMark(1);
        toggleMark(2);
        clickAt(kSplitButton);
        QTRY_VERIFY_WITH_TIMEOUT(viewShown(), 20000);
        QImage screen;
        QList<double> differences;
        // The view paints once it is mapped: the fitted picture stands there within a while.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                screen = grabScreen().convertToFormat(QImage::Format_RGB32);
                differences.clear();
                for (const QString& path : qAsConst(m_pictures))
                    differences << meanDifference(screen, QImage(path));
                return differences.at(1) < 8;
            }(),
            20000);
        qInfo("mean differences to the three pictures: %.2f %.2f %.2f", differences.at(0), differences.at(1),
              differences.at(2));
        QVERIFY(differences.at(1) < differences.at(0));
        QVERIFY(differences.at(1) < differences.at(2));
        // The grey of the view above and below the fitted picture; the board to its right.
        QCOMPARE(screen.pixelColor(600, 100), QColor(105, 105, 105));
        QCOMPARE(screen.pixelColor(600, 900), QColor(105, 105, 105));
        saveShot("splitview-open");

        clickAt(kSplitButton);
        QTRY_VERIFY_WITH_TIMEOUT(!viewShown(), 20000);
    }

    // With nothing marked the box says so; answered, it goes and the view stays hidden.
    void noMarkShowsBox()
    {
        clickAt(kDeselectButton);
        const QStringList before = otherWindows();
        clickAt(kSplitButton);
        QString box;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QString& window : otherWindows())
                    if (!before.contains(window))
                        box = window;
                return !box.isEmpty();
            }(),
            20000);
        saveShot("splitview-nopicture");
        QVERIFY(!viewShown());
        // Return presses the box's only button.
        xdotool({"windowfocus", box});
        xdotool({"key", "--window", box, "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindows().contains(box), 20000);
        QVERIFY(!viewShown());
        // The program goes on: the button opens the view again once a picture is marked.
        toggleMark(3);
        clickAt(kSplitButton);
        QTRY_VERIFY_WITH_TIMEOUT(viewShown(), 20000);
        clickAt(kSplitButton);
        QTRY_VERIFY_WITH_TIMEOUT(!viewShown(), 20000);
    }
};

QTEST_MAIN(TestSplitView)
#include "tst_splitview.moc"
