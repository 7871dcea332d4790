// The board's full screen in the real program (a plain 1920 x 1080 camera), driven with real
// clicks and keys under openbox or with no window manager (LUMADESK_TEST_WM=none), on the
// screen that LUMADESK_XVFB_SCREEN gives and in the language of LUMADESK_TEST_LANGID: Board, then a
// double click on the picture fills the screen with the picture, with no title bar, gallery or
// bar anywhere over it; every way back (a double click, Escape, the window manager taking the
// window out of full screen) brings the title bar, the gallery, the bars and the picture's place
// back as they were, also after double clicks in quick succession. Screenshots go to
// LUMADESK_SHOTS_DIR when it is set.
#include <xcb/xcb.h>

#include <QDir>
#include <QImage>
#include <QtTest>

#include <memory>

#include "eventwait.h"
#include "mainwindowstart.h"
#include "openboxrun.h"

namespace {

const QColor kTitleColour(30, 30, 30);
const QColor kPictureColour(0x40, 0x60, 0x80);

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The rows of the screen that are mostly the title bar's colour: where a title bar stands.
QList<int> titleBarRows(const QImage& screen)
{
    QList<int> rows;
    for (int y = 0; y < screen.height(); ++y) {
        int count = 0;
        for (int x = 0; x < screen.width(); x += 2)
            count += near(screen.pixelColor(x, y), kTitleColour, 4);
        if (count * 2 * 2 >= screen.width())
            rows << y;
    }
    return rows;
}

QString describeRows(const QList<int>& rows)
{
    if (rows.isEmpty())
        return QStringLiteral("none");
    return QStringLiteral("%1 rows, %2 to %3").arg(rows.size()).arg(rows.first()).arg(rows.last());
}

QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Sampled pixels that differ between two screens outside the picture's rectangle.
int differencesAroundPicture(const QImage& a, const QImage& b, const QRect& picture)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    const QRect skipped = picture.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2)
            count += !skipped.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Asks the window manager to take the window out of full screen, as a task bar or a desktop's
// key does: a _NET_WM_STATE message to the root window (remove _NET_WM_STATE_FULLSCREEN).
bool askToLeaveFullScreen(quint32 window)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_WM_STATE");
    event.data.data32[0] = 0; // remove
    event.data.data32[1] = atom("_NET_WM_STATE_FULLSCREEN");
    event.data.data32[3] = 2; // from a pager or a task bar
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // A round trip: the server has handled the message before the connection goes.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

} // namespace

class TestBoardFullScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    OpenboxRun m_openbox;
    bool m_windowManager = true;
    std::unique_ptr<ProgramRun> m_program;
    QString m_window;
    QSize m_screen;
    double m_scale = 1.0;
    // The screen and the picture's place with the board bar showing, before any full screen.
    QImage m_normal;
    QRect m_picture;

    void saveShot(const QImage& screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        const QString language = qEnvironmentVariable("LUMADESK_TEST_LANGID", QStringLiteral("1033"));
        screen.save(QDir(folder).filePath(QStringLiteral("%1-%2x%3-%4-%5.png")
                                              .arg(name)
                                              .arg(m_screen.width())
                                              .arg(m_screen.height())
                                              .arg(m_windowManager ? "openbox" : "nowm")
                                              .arg(language)));
    }

    // One double click, or several in a row with no wait between them (a third press is a single
    // click again, the fourth makes the second double click).
    void doubleClickAt(const QPoint& p, int doubleClicks = 1)
    {
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "--repeat",
                 QString::number(2 * doubleClicks), "--delay", "60", "1"});
    }

    // The picture fills the screen and nothing of the window's bars shows over it.
    void checkFullScreen(const QString& shot)
    {
        QImage screen;
        QRect picture;
        const bool filled = QTest::qWaitFor(
            [&] {
                screen = grabScreen();
                picture = pictureOnScreen(screen);
                // At a UI scale other than 1 the fit leaves a rim of a few pixels.
                return picture.width() >= m_screen.width() - 8 && picture.height() >= m_screen.height() - 8
                       && titleBarRows(screen).isEmpty();
            },
            60000);
        saveShot(screen, shot);
        QVERIFY2(filled, qPrintable(QStringLiteral("picture %1; title bar: %2")
                                        .arg(text(picture), describeRows(titleBarRows(screen)))));
        // Where the gallery, the side bar and the camera bar stood, the picture shows.
        for (const QPoint& p : {QPoint(12, m_screen.height() / 2), QPoint(m_screen.width() - 12, m_screen.height() / 2),
                                QPoint(m_screen.width() / 2, m_screen.height() - 12), QPoint(m_screen.width() / 2, 12)})
            QVERIFY2(near(screen.pixelColor(p), kPictureColour, 6),
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(p.x()).arg(p.y()).arg(screen.pixelColor(p).name())));
        // The window is the program's only one, over the whole screen; a window manager has
        // made it full screen.
        const QMap<QString, QRect> windows = programWindows(m_program->process.processId());
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), QRect(QPoint(0, 0), m_screen));
        if (m_windowManager)
            QTRY_VERIFY_WITH_TIMEOUT(windowState().contains("_NET_WM_STATE_FULLSCREEN"), 30000);
    }

    QString windowState() { return xprop({"-id", m_window, "_NET_WM_STATE"}); }

    static QString xprop(const QStringList& args)
    {
        QProcess tool;
        tool.start("xprop", args);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // The title bar, the gallery, the bars and the picture stand as before the full screen.
    void checkNormalLayout(const QString& shot)
    {
        QImage screen;
        const bool back = QTest::qWaitFor(
            [&] {
                screen = grabScreen();
                return differencesAroundPicture(screen, m_normal, m_picture) == 0
                       && pictureOnScreen(screen) == m_picture;
            },
            60000);
        saveShot(screen, shot);
        const QList<int> rows = titleBarRows(screen);
        QVERIFY2(back, qPrintable(QStringLiteral("%1 pixels differ around the picture; picture %2, before %3; "
                                                 "title bar: %4; %5")
                                      .arg(differencesAroundPicture(screen, m_normal, m_picture))
                                      .arg(text(pictureOnScreen(screen)), text(m_picture), describeRows(rows),
                                           windowState())));
        QVERIFY2(!rows.isEmpty() && rows.last() < int(40 * m_scale), qPrintable(describeRows(rows)));
        const QMap<QString, QRect> windows = programWindows(m_program->process.processId());
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), QRect(QPoint(0, 0), m_screen));
        // The window manager has taken the window out of full screen too.
        if (m_windowManager)
            QTRY_VERIFY_WITH_TIMEOUT(!windowState().contains("_NET_WM_STATE_FULLSCREEN"), 30000);
    }

    // False, with the failure recorded, when the full screen did not show as it should.
    bool enterFullScreen(const QString& shot)
    {
        doubleClickAt(m_picture.center());
        checkFullScreen(shot);
        return !QTest::currentTestFailed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_screen = QGuiApplication::primaryScreen()->geometry().size();
        // The UI scale the program takes for the screen's width.
        m_scale = m_screen.width() >= 1920 ? 1.0 : m_screen.width() / 1420.0;
        m_windowManager = qEnvironmentVariable("LUMADESK_TEST_WM") != QLatin1String("none");
        if (m_windowManager)
            QVERIFY2(m_openbox.start(), "openbox runs on the display");
        const QString language = qEnvironmentVariable("LUMADESK_TEST_LANGID", QStringLiteral("1033"));
        m_program = startToMainWindow(writeFile(m_dir, "camera.txt", kPlainCamera1080),
                                      usbCameraSettings(QSize(1920, 1080), {{"lang/langid", language}}), &m_window,
                                      QRect(QPoint(0, 0), m_screen));
        QVERIFY(m_program);
        QVERIFY(noticesGone(m_program->process.processId()));

        // Board, the right bar's top button: the board bar, longer than the right bar, takes its
        // place. The pointer then leaves the bars, so that no button shows it.
        const QRect barEnd(m_screen.width() - int(60 * m_scale), int(450 * m_scale), int(60 * m_scale),
                           int(200 * m_scale));
        const QImage rightBarEnd = grabScreen().copy(barEnd);
        clickAt(QPoint(m_screen.width() - int(32 * m_scale), int(105 * m_scale)));
        QVERIFY(QTest::qWaitFor([&] { return grabScreen().copy(barEnd) != rightBarEnd; }, 30000));
        xdotool({"mousemove", QString::number(m_screen.width() / 2), QString::number(m_screen.height() / 2)});
        const QRect sideBar(m_screen.width() - int(60 * m_scale), 0, int(60 * m_scale), m_screen.height());
        const QRect area(int(200 * m_scale), int(40 * m_scale), m_screen.width() - int(260 * m_scale),
                         m_screen.height() - int(140 * m_scale));
        m_normal = settledScreen(sideBar);
        m_picture = pictureOnScreen(m_normal);
        saveShot(m_normal, "normal");
        QVERIFY2(area.contains(m_picture) && m_picture.width() > area.width() / 2, qPrintable(text(m_picture)));
        const QList<int> rows = titleBarRows(m_normal);
        QVERIFY2(!rows.isEmpty() && rows.last() < int(40 * m_scale), qPrintable(describeRows(rows)));
    }

    void cleanupTestCase()
    {
        if (m_program)
            QVERIFY(m_program->endsInOrder());
    }

    // A double click on the picture, and another one to come back.
    void doubleClickAndBack()
    {
        if (!enterFullScreen("fullscreen"))
            return;
        doubleClickAt(QPoint(m_screen.width() / 2, m_screen.height() / 2));
        checkNormalLayout("back-by-double-click");
    }

    // Double clicks in quick succession: the window manager gets the next request before it has
    // answered the one before, and reports the states it passes through late. Once it has
    // answered, the board and the bars show what the window is (the picture over the whole screen
    // in a full-screen window, the layout from before in a window that is not), and a double
    // click goes from there as from any other.
    void quickDoubleClicks_data()
    {
        QTest::addColumn<int>("doubleClicks");
        QTest::newRow("in and out") << 2;
        QTest::newRow("in, out and in") << 3;
    }

    void quickDoubleClicks()
    {
        QFETCH(int, doubleClicks);
        const QString name = QStringLiteral("quick-%1").arg(doubleClicks);
        doubleClickAt(m_picture.center(), doubleClicks);
        // The layout agrees with the window manager's state, and has stayed so for a while: the
        // program has taken every click and the window manager has answered them.
        bool filled = false;
        bool before = false;
        bool first = true;
        const bool agree = EventWait::settles(2000, 60000, [&] {
            const QImage screen = grabScreen();
            const QRect picture = pictureOnScreen(screen);
            filled = picture.width() >= m_screen.width() - 8 && picture.height() >= m_screen.height() - 8
                     && titleBarRows(screen).isEmpty();
            const bool normal = differencesAroundPicture(screen, m_normal, m_picture) == 0 && picture == m_picture;
            const bool same = !first && filled == before;
            before = filled;
            first = false;
            return same && (filled || normal)
                   && (!m_windowManager || windowState().contains("_NET_WM_STATE_FULLSCREEN") == filled);
        });
        QVERIFY2(agree, qPrintable(QStringLiteral("picture filling the screen: %1; %2").arg(filled).arg(windowState())));
        if (filled) {
            checkFullScreen(name);
            if (QTest::currentTestFailed())
                return;
            doubleClickAt(QPoint(m_screen.width() / 2, m_screen.height() / 2));
            checkNormalLayout(name + "-back");
        } else {
            checkNormalLayout(name);
        }
    }

    // Escape leaves the full screen.
    void escapeAndBack()
    {
        if (!enterFullScreen("fullscreen-before-escape"))
            return;
        xdotool({"windowfocus", m_window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), m_window, 30000);
        xdotool({"key", "Escape"});
        checkNormalLayout("back-by-escape");
    }

    // The window manager takes the window out of full screen (a desktop's key, a task bar): the
    // board and the bars follow.
    void windowManagerTakesItBack()
    {
        if (!m_windowManager)
            QSKIP("no window manager to ask");
        if (!enterFullScreen("fullscreen-before-window-manager"))
            return;
        QVERIFY(askToLeaveFullScreen(m_window.toUInt()));
        checkNormalLayout("back-by-window-manager");
        // And a double click still enters and leaves it.
        if (QTest::currentTestFailed() || !enterFullScreen("fullscreen-again"))
            return;
        doubleClickAt(QPoint(m_screen.width() / 2, m_screen.height() / 2));
        checkNormalLayout("back-again");
    }
};

QTEST_MAIN(TestBoardFullScreen)
#include "tst_boardfullscreen.moc"
