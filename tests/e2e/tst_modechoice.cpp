// The capture-mode chooser under a desktop window manager (openbox, which gives the keyboard to
// the window clicked): after a mode is chosen with the mouse, Space in the main window still
// saves a picture, with the chooser open and after it has closed.
#include <QtTest>

#include "openboxrun.h"
#include "mainwindowstart.h"

namespace {

const int kGrayMode = 7;

} // namespace

class TestModeChoice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    OpenboxRun m_openbox;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;

    QString focusedWindow() { return xdotool({"getwindowfocus", "-f"}); }

    bool chooserOpen()
    {
        return otherProgramWindowAt(m_program->process.processId(), m_window, chooserMode(kGrayMode));
    }

    // Waits until the chooser is open (or closed) and says whether it came to be so. One look
    // that saw it decides: a second look through xdotool, as QTRY_VERIFY takes, can catch a
    // window list read while another window maps or unmaps.
    bool chooserBecomes(bool open)
    {
        return QTest::qWaitFor([&] { return chooserOpen() == open; }, 10000);
    }

    // Space as the user presses it, to whichever window has the keyboard; true when a file came.
    bool spaceSaves()
    {
        const int before = savedCaptures().size();
        xdotool({"key", "space"});
        return QTest::qWaitFor([&] { return savedCaptures().size() > before; }, 30000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_openbox.start(), "openbox runs on the display");
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080),
                                      usbCameraSettings(QSize(1920, 1080), {{"path/photo", m_dir.filePath("photos/")}}),
                                      &m_window);
        QVERIFY(m_program);
        // The main window, mapped last, has the keyboard.
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), m_window, 30000);
    }

    void cleanupTestCase()
    {
        if (m_program)
            QVERIFY(m_program->endsInOrder());
    }

    void cleanup()
    {
        if (!chooserOpen())
            return;
        clickAt(kPhotoModeButton);
        QVERIFY(chooserBecomes(false));
    }

    void spaceSnapsAfterTheChoice_data()
    {
        QTest::addColumn<bool>("closeChooser");
        QTest::newRow("chooser open") << false;
        QTest::newRow("chooser closed by Photo-mode") << true;
    }

    void spaceSnapsAfterTheChoice()
    {
        QFETCH(bool, closeChooser);
        const QString line = QString("capture mode: %1").arg(kGrayMode);
        const int modeLines = logText().count(line);
        clickAt(kPhotoModeButton);
        QVERIFY(chooserBecomes(true));
        clickAt(chooserMode(kGrayMode));
        QTRY_COMPARE_WITH_TIMEOUT(logText().count(line), modeLines + 1, 10000);
        if (closeChooser) {
            clickAt(kPhotoModeButton);
            QVERIFY(chooserBecomes(false));
        }
        QCOMPARE(focusedWindow(), m_window);
        QVERIFY2(spaceSaves(), "Space saves a picture");
        // Snap closes the chooser.
        QVERIFY(chooserBecomes(false));
    }
};

QTEST_MAIN(TestModeChoice)
#include "tst_modechoice.moc"
