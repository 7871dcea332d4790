// Partial capture in the real program on a virtual X server (1920 x 1080), driven with real
// clicks: Snap in the partial mode lays the selector over the picture; Back saves nothing; the
// selection dragged to the picture's top-left corner and chosen with Select saves exactly that
// part of the camera frame at the camera's resolution (the frame is drawn again from the number
// it carries and compared pixel by pixel); after a restart the selector opens on the same
// rectangle and Select saves the same part again.
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/core.hpp>

#include "eventwait.h"
#include "mainwindowstart.h"
#include "platform/syntheticscene.h"

namespace {

const QSize kCameraSize(1920, 1080);
// How long a click on Photo-mode would take to open its chooser, were it taken.
constexpr int kChooserWouldShowMs = 1500;
// How long a file written after the log's last word would take to show up.
constexpr int kLateFileMs = 1000;

// The camera bar's Photo-mode button and the chooser's mode buttons above it (window maximised
// at UI scale 1 on the 1920 x 1080 screen).
// The frame the camera drew with this number: the same picture as in the program's camera.
QImage syntheticFrame(int frameNumber)
{
    SyntheticScene scene(false, QColor("#406080"), QStringLiteral("Desk Visualizer"), 0);
    cv::Mat frame;
    scene.draw(frame, cv::Size(kCameraSize.width(), kCameraSize.height()), frameNumber);
    drawSyntheticFrameCode(frame, frameNumber, 0);
    return QImage(frame.data, frame.cols, frame.rows, int(frame.step), QImage::Format_BGR888)
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of the two pictures (same size) whose channels differ by more than a little.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += qAbs(qRed(la[x]) - qRed(lb[x])) > 8 || qAbs(qGreen(la[x]) - qGreen(lb[x])) > 8
                     || qAbs(qBlue(la[x]) - qBlue(lb[x])) > 8;
    }
    return count;
}

// The crop of the last partial capture, as the program logged it.
QRect lastCrop()
{
    static const QRegularExpression line(QStringLiteral("partial capture crop: (\\d+),(\\d+) (\\d+)x(\\d+)"));
    QRect crop;
    for (auto it = line.globalMatch(logText()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        crop = QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    }
    return crop;
}

// The selection of the last Select, as the program logged it.
QRect lastSelection()
{
    static const QRegularExpression line(QStringLiteral("partial capture: select (\\d+),(\\d+) (\\d+)x(\\d+)"));
    QRect selection;
    for (auto it = line.globalMatch(logText()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        selection = QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    }
    return selection;
}

} // namespace

class TestPartialCapture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramRun> m_program;
    QString m_photos;
    QString m_window;
    // Where the picture stands on the screen at 100 %.
    QRect m_picture;

    bool otherWindowAt(const QPoint& point)
    {
        return otherProgramWindowAt(m_program->process.processId(), m_window, point);
    }

    void start(const QMap<QString, QVariant>& extra)
    {
        QMap<QString, QVariant> settings =
            usbCameraSettings(kCameraSize, {{"path/photo", m_photos}, {"format/photo", QString("png")}});
        for (auto it = extra.begin(); it != extra.end(); ++it)
            settings.insert(it.key(), it.value());
        m_window.clear();
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080), settings, &m_window);
        QVERIFY(m_program);
        QTRY_VERIFY_WITH_TIMEOUT((m_picture = pictureOnScreen(grabScreen())).width() > 1000, 30000);
        chooseMode(2);
    }

    void stop()
    {
        m_program->process.terminate();
        QVERIFY(m_program->process.waitForFinished(kProgramWaitMs));
        QCOMPARE(m_program->process.exitCode(), 0);
    }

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

    // Snap by Space; the selector dims the picture.
    void openSelector()
    {
        xdotool({"windowfocus", m_window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), m_window, 10000);
        const QColor undimmed = grabScreen().pixelColor(m_picture.left() + 5, m_picture.bottom() - 5);
        xdotool({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(grabScreen().pixelColor(m_picture.left() + 5, m_picture.bottom() - 5).value()
                                     < undimmed.value() - 20,
                                 20000);
        // The picture at 100 % brings the zoom's toast into the middle, where drags begin.
        QVERIFY(noticesGone(m_program->process.processId()));
    }

    // The Select and Back buttons of the bar in the selection's lower right corner.
    QPoint selectButton(const QRect& selection) const
    {
        return m_picture.topLeft() + selection.bottomRight() - QPoint(22, 22);
    }
    QPoint backButton(const QRect& selection) const { return selectButton(selection) - QPoint(46, 0); }

    // Select: one new file, which is checked against the camera frame it came from.
    QImage selectAndCheck(const QRect& selection)
    {
        const int before = savedCaptures().size();
        clickAt(selectButton(selection));
        if (!QTest::qWaitFor([&] { return savedCaptures().size() == before + 1; }, 30000))
            return QImage();
        const QImage file = QImage(savedCaptures().last()).convertToFormat(QImage::Format_RGB32);
        const QRect crop = lastCrop();
        // The selection's size in camera pixels: the picture is shown reduced at 100 %.
        const double scale = double(kCameraSize.width()) / m_picture.width();
        const QSize expected(int(selection.width() * scale), int(selection.height() * scale));
        const QString sizes = QString("file %1 x %2, expected about %3 x %4")
                                  .arg(file.width()).arg(file.height()).arg(expected.width()).arg(expected.height());
        if (qAbs(file.width() - expected.width()) > 3 || qAbs(file.height() - expected.height()) > 3
            || file.size() != crop.size() || crop.x() > 6 || crop.y() > 6) {
            qWarning("%s, crop %d,%d", qPrintable(sizes), crop.x(), crop.y());
            return QImage();
        }
        // The frame's number is read where the frame carries it, in its top-left corner.
        QImage placed(kCameraSize, QImage::Format_RGB32);
        placed.fill(Qt::black);
        QPainter(&placed).drawImage(crop.topLeft(), file);
        int frameNumber = -1;
        if (!syntheticFrameCode(placed, &frameNumber)) {
            qWarning("no frame code in the saved part");
            return QImage();
        }
        const int differing = differingPixels(file, syntheticFrame(frameNumber).copy(crop));
        if (differing > 0) {
            qWarning("%d pixels differ from frame %d", differing, frameNumber);
            return QImage();
        }
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_photos = m_dir.filePath("photos/");
        start({});
    }

    void cleanupTestCase()
    {
        if (m_program && m_program->process.state() != QProcess::NotRunning)
            stop();
    }

    // Back: the selector goes, nothing is saved, the bars work again.
    void backSavesNothing()
    {
        openSelector();
        // First use: 800 x 600 in the middle of the picture.
        const QRect selection(m_picture.width() / 2 - 400, m_picture.height() / 2 - 300, 800, 600);
        const int files = QDir(m_photos).entryList(QDir::Files).size();
        // The camera bar takes no click while the selector shows.
        clickAt(kPhotoModeButton);
        QVERIFY2(EventWait::nothingWithin(kChooserWouldShowMs, [&] { return otherWindowAt(chooserMode(0)); }),
                 "Photo-mode opened its chooser over the selector");
        clickAt(backButton(selection));
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("partial capture: back"), 10000);
        QVERIFY(EventWait::nothingWithin(kLateFileMs, [&] {
            return QDir(m_photos).entryList(QDir::Files).size() != files
                   || logText().contains("partial capture: select");
        }));
        // The bars work again.
        clickAt(kPhotoModeButton);
        QTRY_VERIFY_WITH_TIMEOUT(otherWindowAt(chooserMode(0)), 10000);
        clickAt(kPhotoModeButton);
        QTRY_VERIFY_WITH_TIMEOUT(!otherWindowAt(chooserMode(0)), 10000);
    }

    // The selection dragged into the picture's top-left corner, then Select: the file is that
    // part of the camera frame at the camera's resolution; the rectangle is stored at the close
    // and the selector opens on it after a restart.
    void selectSavesThePartAndIsRemembered()
    {
        openSelector();
        const QString shots = qEnvironmentVariable("LUMADESK_SHOT_DIR");
        if (!shots.isEmpty())
            grabScreen().save(QDir(shots).filePath("partialcapture-selector.png"));
        // From the middle, in steps that never pass the target, to 2 pixels from the corner.
        const QPoint first(m_picture.width() / 2 - 400, m_picture.height() / 2 - 300);
        const QPoint middle = m_picture.topLeft() + first + QPoint(400, 300);
        const QPoint travel = first - QPoint(2, 2);
        xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "mousedown", "1"});
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = middle - travel * step / 10;
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        }
        // The selector and its bar are part of the main window: Select, clicked next, is handled
        // after the release that moved the bar there.
        xdotool({"mouseup", "1"});
        const QRect selection = QRect(QPoint(2, 2), QSize(800, 600));
        QVERIFY(!selectAndCheck(selection).isNull());
        const QRect chosen = lastSelection();
        QVERIFY2(qAbs(chosen.x() - 2) <= 1 && qAbs(chosen.y() - 2) <= 1 && chosen.size() == QSize(800, 600),
                 qPrintable(QString("%1,%2 %3x%4").arg(chosen.x()).arg(chosen.y()).arg(chosen.width()).arg(chosen.height())));

        stop();
        QSettings ini(iniPath(), QSettings::IniFormat);
        QCOMPARE(QRect(ini.value("other/freecapture_x").toInt(), ini.value("other/freecapture_y").toInt(),
                       ini.value("other/freecapture_w").toInt(), ini.value("other/freecapture_h").toInt()),
                 chosen);
        QMap<QString, QVariant> kept;
        for (const QString& key : ini.allKeys())
            kept.insert(key, ini.value(key));

        start(kept);
        openSelector();
        QVERIFY(!selectAndCheck(chosen).isNull());
        QCOMPARE(lastSelection(), chosen);
    }
};

QTEST_MAIN(TestPartialCapture)
#include "tst_partialcapture.moc"
