// The real program with a synthetic camera on a virtual X server: the window stays unmapped
// until the camera reports ready, then shows maximised with the live picture, which keeps
// changing; SIGTERM closes it in order.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char* const kCamera = R"(
[camera]
name = Desk Visualizer
sizes = 1280x720
size = 1280x720
fps = 30
open = slow 4000
)";

QString logText()
{
    QFile file(QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("lumadesk/other/log_")
               + QDate::currentDate().toString("yyyyMMdd") + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The whole virtual screen, through ImageMagick's import.
QImage grabScreen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("screen.png");
    QProcess import;
    import.start("import", {"-window", "root", path});
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QImage();
    return QImage(path);
}

// How many sampled pixels differ between two pictures inside a rectangle.
int differingSamples(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void liveWindow()
    {
        QTemporaryDir dir;
        QFile cameras(dir.filePath("cameras.txt"));
        QVERIFY(cameras.open(QIODevice::WriteOnly));
        cameras.write(kCamera);
        cameras.close();

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMADESK_TEST_CAMERAS", cameras.fileName());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk", QStringList());
        QVERIFY(program.waitForStarted());

        // Built but hidden while the camera is still opening.
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("Windows MainFrame used!"), 30000);
        const QImage hidden = grabScreen();
        QVERIFY(!hidden.isNull());
        QVERIFY(!logText().contains("camera report: 0"));
        QVERIFY(hidden.pixelColor(5, 540) != QColor(105, 105, 105));
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera report: 0"), 30000);

        // Shown: the board's grey and the picture fill the screen; the picture moves.
        QImage first;
        QTRY_VERIFY_WITH_TIMEOUT((first = grabScreen(), !first.isNull() && first.pixelColor(5, 540) == QColor(105, 105, 105)),
                                 20000);
        QTest::qWait(700);
        const QImage second = grabScreen();
        QVERIFY(!second.isNull());
        const QRect picture(400, 200, 1100, 600);
        QVERIFY2(differingSamples(first, second, picture) > 50, "the live picture does not change");

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(logText().contains("ImageTansformThread eixt!"));
    }
};

QTEST_GUILESS_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
