// The program started in each of the ten user languages on a virtual X server: it loads its
// Lang/<id>.qm, and the tooltips of the three bars and the settings dialog show that language
// (each bar's tooltip differs from the English one). With LUMADESK_SHOTS_DIR set, the screen of
// each step is saved there (<id>-<step>.png) to be looked at.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindowstart.h"
#include "settingsdriver.h"

namespace {

const char* const kCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1280x720
size = 1280x720
fps = 15
scene = plain
colour = #406080
)";

// Bar buttons on the 1920 x 1080 screen at UI scale 1: the right bar's Board (it shows the board
// bar in its place) and the board bar's Eraser; in the settings dialog,
// relative to its top left, the navigation button of the folders page.
const QPoint kBoardButton(1888, 104);
const QPoint kEraserButton(1888, 498);
const QPoint kFoldersPageFromDialog(60, 82);

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The English tooltips by step, to tell each translation from them.
    QMap<QString, QImage> m_englishTips;

    void saveShot(const QString& id, const QString& step, const QImage& screen)
    {
        const QString dir = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            screen.save(QDir(dir).filePath(id + "-" + step + ".png"));
    }

    // Rests the pointer on a button until its tooltip shows; returns the tooltip's picture.
    QImage tipOf(qint64 pid, const QString& id, const QString& step, const QPoint& button)
    {
        QImage screen;
        const QRect tip = ::tipOf(pid, button, &screen);
        if (tip.isNull())
            return QImage();
        saveShot(id, step, screen);
        return screen.copy(tip);
    }

    void checkTip(const QString& id, const QString& step, const QImage& tip)
    {
        QVERIFY2(!tip.isNull(), qPrintable("no tooltip: " + step));
        QVERIFY(tip.width() > 10 && tip.height() > 10);
        if (id == QLatin1String("1033"))
            m_englishTips.insert(step, tip);
        else if (m_englishTips.contains(step))
            QVERIFY2(tip != m_englishTips.value(step), qPrintable("English tooltip: " + step));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void language_data()
    {
        QTest::addColumn<QString>("id");
        // English first: the other rows compare their tooltips with it.
        for (const char* id : {"1033", "2052", "1028", "1034", "1031", "1042", "1036", "1040", "1043", "1055"})
            QTest::newRow(id) << QString(id);
    }

    void language()
    {
        QFETCH(QString, id);
        QString window;
        const std::unique_ptr<ProgramRun> run = startToMainWindow(
            writeFile(m_dir, "camera.txt", kCamera), usbCameraSettings(QSize(1280, 720), {{"lang/langid", id}}), &window);
        QVERIFY(run);
        const qint64 pid = run->process.processId();
        const QString qm = QFileInfo(qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk").absolutePath()
                           + "/Lang/" + id + ".qm";
        QVERIFY2(logText().contains(id + " " + qm + " true"), qPrintable(logText()));

        // Qt shows tooltips in the active window only.
        xdotool({"windowfocus", window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), window, 10000);

        checkTip(id, "1-rightbar", tipOf(pid, id, "1-rightbar", kRotateButton));
        checkTip(id, "2-camerabar", tipOf(pid, id, "2-camerabar", kPhotoModeButton));
        clickAt(kBoardButton);
        checkTip(id, "3-boardbar", tipOf(pid, id, "3-boardbar", kEraserButton));

        // The settings dialog's About and folders pages, for the eye.
        clickAt(kSettingsButton);
        QRect dialog;
        QTRY_VERIFY_WITH_TIMEOUT(!(dialog = windowOfSize(pid, kSettingsDialogSize)).isNull(), 20000);
        const QImage about = settledScreen(dialog);
        saveShot(id, "4-settings", about);
        clickAt(dialog.topLeft() + kFoldersPageFromDialog);
        QImage folders;
        QTRY_VERIFY_WITH_TIMEOUT((folders = settledScreen(dialog)).copy(dialog) != about.copy(dialog), 20000);
        saveShot(id, "5-folders", folders);

        run->process.terminate();
        QVERIFY(run->process.waitForFinished(kProgramWaitMs));
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
