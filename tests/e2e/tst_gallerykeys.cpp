// Space after the gallery took the keyboard, in the real program under openbox (which gives
// the keyboard to the window clicked): a click or a double click on a thumbnail, then Space,
// saves a picture. The desktop's opener that a double click starts is a stand-in that notes
// the file it was given; when it finds no program for the file (exit status 3, as on a bare
// window manager), a box says so.
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "mainwindowstart.h"
#include "openboxrun.h"

namespace {

// The gallery's first thumbnail on the 1920 x 1080 screen, the window maximised at UI scale 1.
const QPoint kFirstThumbnail(100, 140);

} // namespace

class TestGalleryKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    OpenboxRun m_openbox;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    QString m_opened;
    QString m_exitCode;  // the stand-in's exit status, when the file exists

    QString focusedWindow() { return xdotool({"getwindowfocus", "-f"}); }

    // Space as the user presses it, to whichever window has the keyboard; true when the
    // program announced a new picture.
    bool spaceSaves()
    {
        const int before = savedCaptures().size();
        xdotool({"key", "space"});
        return QTest::qWaitFor([&] { return savedCaptures().size() > before; }, 30000);
    }

    int openedCount()
    {
        QFile file(m_opened);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

    // A double click on the first thumbnail until the opener runs. The gallery tells a double
    // click by the second click coming within 200 ms of the first; a busy machine may hold
    // xdotool back between the two, and the program then sees two single clicks. So a double
    // click that opened nothing for a while is given again: a slow program may then open twice.
    // Returns how many double clicks were given, 0 when none opened the file.
    int doubleClickOpens(int opened)
    {
        for (int attempt = 1; attempt <= 5; ++attempt) {
            xdotool({"mousemove", QString::number(kFirstThumbnail.x()), QString::number(kFirstThumbnail.y()),
                     "click", "--repeat", "2", "--delay", "80", "1"});
            if (QTest::qWaitFor([&] { return openedCount() > opened; }, 10000))
                return attempt;
        }
        return 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_openbox.start(), "openbox runs on the display");
        // The desktop's opener: notes its argument and opens nothing.
        m_opened = m_dir.filePath("opened.txt");
        m_exitCode = m_dir.filePath("exitcode");
        QDir().mkpath(m_dir.filePath("bin"));
        const QString opener = writeFile(m_dir, "bin/xdg-open",
                                         QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit $(cat '%2' 2>/dev/null || echo 0)\n")
                                             .arg(m_opened, m_exitCode)
                                             .toUtf8());
        QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadGroup | QFile::ExeGroup));
        QProcessEnvironment env;
        env.insert("PATH", m_dir.filePath("bin") + ":" + qEnvironmentVariable("PATH"));
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080),
                                      usbCameraSettings(QSize(1920, 1080), {{"path/photo", m_dir.filePath("photos/")}}),
                                      &m_window, kFullScreenWindow, env);
        QVERIFY(m_program);
        QVERIFY(QTest::qWaitFor([&] { return focusedWindow() == m_window; }, 30000));
        // The first picture, for a thumbnail to click.
        QVERIFY2(spaceSaves(), "Space saves a picture");
    }

    void cleanupTestCase()
    {
        if (m_program)
            QVERIFY(m_program->endsInOrder());
    }

    void spaceAfterAThumbnailClick_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }

    // The gallery has the keyboard after the click; Space still saves a picture.
    void spaceAfterAThumbnailClick()
    {
        QFETCH(bool, doubleClick);
        const int opened = openedCount();
        // A double click opens the picture with the desktop's opener.
        int doubleClicks = 0;
        if (doubleClick) {
            doubleClicks = doubleClickOpens(opened);
            QVERIFY2(doubleClicks > 0, "a double click opens the picture");
        } else {
            xdotool({"mousemove", QString::number(kFirstThumbnail.x()), QString::number(kFirstThumbnail.y()),
                     "click", "1"});
        }
        QCOMPARE(focusedWindow(), m_window);
        QVERIFY2(spaceSaves(), "Space saves a picture after the click");
        QVERIFY(openedCount() >= opened + (doubleClick ? 1 : 0));
        QVERIFY(openedCount() <= opened + doubleClicks);
    }

    // The opener runs but opens nothing: a box in the middle names the file and the reason, the
    // log too; OK closes it.
    void openerFindsNothing()
    {
        writeFile(m_dir, "exitcode", "3\n");
        const int opened = openedCount();
        const qint64 pid = m_program->process.processId();
        QVERIFY2(doubleClickOpens(opened) > 0, "a double click runs the opener");
        QFile list(m_opened);
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString file = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts).last();
        const QPoint middle(960, 540);
        QVERIFY2(QTest::qWaitFor([&] { return otherProgramWindowAt(pid, m_window, middle); }, 30000),
                 "a box shows in the middle");
        // Every run of the opener is told (a double click given again may have run it twice).
        const QString told = "not opened: " + file + ": the desktop has no program that opens it.";
        QVERIFY2(QTest::qWaitFor([&] { return logText().count(told) == openedCount() - opened; }, 30000),
                 qPrintable(file));
        QFile::remove(m_exitCode);

        // OK on each box in turn: a click on the one on top, then one box fewer.
        const auto boxes = [&] {
            QList<QRect> found;
            const QMap<QString, QRect> all = programWindows(pid);
            for (auto it = all.begin(); it != all.end(); ++it)
                if (it.key() != m_window && it.value().contains(middle))
                    found.append(it.value());
            return found;
        };
        for (int round = 0; round < 5; ++round) {
            const QList<QRect> shown = boxes();
            if (shown.isEmpty())
                break;
            clickAt(shown.first().bottomRight() - QPoint(50, 25));
            QVERIFY(QTest::qWaitFor([&] { return boxes().size() < shown.size(); }, 10000));
        }
        QVERIFY(QTest::qWaitFor([&] { return !otherProgramWindowAt(pid, m_window, middle); }, 10000));
    }
};

QTEST_MAIN(TestGalleryKeys)
#include "tst_gallerykeys.moc"
