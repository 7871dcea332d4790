// Opening a path with the desktop's default program: a path the desktop takes is handed over
// alone; a missing path, a refusal and a missing opener each show one message naming the path
// and the reason, in the chosen language. With the program's own xdg-open handler the exit status
// of xdg-open counts: a stand-in on PATH that finds no program shows the message once it ends,
// while one that shows the file in a viewer and passes on the viewer's failed end later (as
// xdg-open does on a bare window manager) shows none.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "customui/desktopopener.h"
#include "eventwait.h"
#include "galleryfixture.h"
#include "testlanguage.h"

#include <csignal>

void lumadeskInitResources();

namespace {

// A handler for "file" without the slot it is registered with: the desktop's refusal.
class RefusingHandler : public QObject
{
};

// The program's log lines while it lives, passed on to the handler before it.
class LogLines
{
public:
    LogLines() { s_previous = qInstallMessageHandler(&LogLines::handle); s_lines.clear(); }
    ~LogLines() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        s_lines << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static QtMessageHandler s_previous;
    static QStringList s_lines;
};
QtMessageHandler LogLines::s_previous = nullptr;
QStringList LogLines::s_lines;

// An executable shell script.
bool writeScript(const QString& path, const QString& text)
{
    QFile script(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !script.open(QIODevice::WriteOnly))
        return false;
    script.write(text.toUtf8());
    script.close();
    return script.setPermissions(script.permissions() | QFile::ExeOwner);
}

qint64 pidIn(const QString& path)
{
    return contentOf(path).trimmed().toLongLong();
}

} // namespace

class TestDesktopOpener : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_appTitle = "Lumadesk";
    }

    void open_data()
    {
        QTest::addColumn<QString>("desktop");   // "handler", "refusing", "none"
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");    // empty: opened
        QTest::newRow("opened") << "handler" << true << "" << "";
        QTest::newRow("refused") << "refusing" << true << "" << "the desktop has no program that opens it.";
        QTest::newRow("missing") << "handler" << false << "" << "it does not exist.";
        QTest::newRow("missing, German") << "handler" << false << "1031" << "it does not exist.";
        QTest::newRow("no opener") << "none" << true << ""
                                   << "the desktop's opener xdg-open is not installed (Debian package xdg-utils).";
    }
    void open()
    {
        QFETCH(QString, desktop);
        QFETCH(bool, exists);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("Scan 1.png");
        if (exists)
            writePicture(path);

        std::unique_ptr<OpenedFiles> opened;
        RefusingHandler refusing;
        const QByteArray savedPath = qgetenv("PATH");
        if (desktop == "handler")
            opened.reset(new OpenedFiles);
        else if (desktop == "refusing")
            QDesktopServices::setUrlHandler("file", &refusing, "open");
        else
            qputenv("PATH", QFile::encodeName(dir.path()));
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        const QString expected = reason.isEmpty() ? QString()
            : DesktopOpener::tr("%1 could not be opened: %2").arg(path, DesktopOpener::tr(qPrintable(reason)));

        BoxAnswerer boxes;
        boxes.shot = QString("open-failure-%1.png").arg(language.isEmpty() ? "1033" : language);
        if (!reason.isEmpty())
            QTest::ignoreMessage(QtDebugMsg,
                                 qPrintable("not opened: " + path + ": " + DesktopOpener::tr(qPrintable(reason))));
        const bool result = DesktopOpener::open(path);
        QCoreApplication::removeTranslator(&translator);
        qputenv("PATH", savedPath);
        if (desktop == "refusing")
            QDesktopServices::unsetUrlHandler("file");

        QCOMPARE(result, reason.isEmpty());
        if (opened)
            QCOMPARE(opened->files, reason.isEmpty() ? QStringList{path} : QStringList());
        QCOMPARE(boxes.texts, reason.isEmpty() ? QStringList() : QStringList{expected});
        if (!language.isEmpty())
            QVERIFY2(!expected.contains("could not be opened"), qPrintable(expected));
    }

    // xdg-open runs but opens nothing (exit status 3 on a bare window manager): a message once it
    // has ended; the call itself does not wait for it.
    void xdgOpenExitStatus_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");    // empty: opened
        QTest::newRow("opened") << 0 << "" << "";
        QTest::newRow("no program") << 3 << "" << "the desktop has no program that opens it.";
        QTest::newRow("no program, German") << 3 << "1031" << "the desktop has no program that opens it.";
        QTest::newRow("failed, German") << 4 << "1031" << "the desktop's opener xdg-open failed (exit status %1).";
    }
    void xdgOpenExitStatus()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = writePicture(dir.filePath("Scan 1.png"));
        const QString asked = dir.filePath("asked.txt");
        {
            QFile script(dir.filePath("bin/xdg-open"));
            QVERIFY(QDir().mkpath(dir.filePath("bin")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n").arg(asked).arg(exitCode).toUtf8());
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        }
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.filePath("bin")) + ":" + savedPath);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        QString expected;
        if (!reason.isEmpty()) {
            QString translated = DesktopOpener::tr(qPrintable(reason));
            if (translated.contains("%1"))
                translated = translated.arg(exitCode);
            expected = DesktopOpener::tr("%1 could not be opened: %2").arg(path, translated);
        }

        DesktopOpener::installXdgOpen();
        BoxAnswerer boxes;
        const bool taken = DesktopOpener::open(path);
        QVERIFY(taken);
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(contentOf(asked)), path + "\n", 30000);
        if (reason.isEmpty())
            QVERIFY(EventWait::nothingWithin(2000, [&] { return !boxes.texts.isEmpty(); }));
        else
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{expected}, 30000);
        QDesktopServices::unsetUrlHandler("file");
        QCoreApplication::removeTranslator(&translator);
        qputenv("PATH", savedPath);
        if (!language.isEmpty())
            QVERIFY2(!expected.contains("could not be opened"), qPrintable(expected));
    }

    // xdg-open ends with the program it started (a viewer in the foreground, on a bare window
    // manager) and passes on that program's failed end as its own status 4; it may also end by a
    // signal itself. Once it has run long enough for the viewer to show the file, such an end is
    // no failure to open it; xdg-open's own early checks (2: no such file) still count, and any
    // failed end that comes at once does.
    void xdgOpenEndsWithViewer_data()
    {
        QTest::addColumn<bool>("late");      // ends after the viewer has shown the file
        QTest::addColumn<QString>("ending"); // "status N", "viewer ended by SIGTERM", "xdg-open ended by SIGTERM"
        QTest::addColumn<QString>("reason"); // empty: no message
        QTest::newRow("viewer ended by SIGTERM") << true << "viewer ended by SIGTERM" << "";
        QTest::newRow("viewer closed") << true << "status 0" << "";
        QTest::newRow("viewer, then no other method") << true << "status 3" << "";
        QTest::newRow("xdg-open ended by SIGTERM") << true << "xdg-open ended by SIGTERM" << "";
        QTest::newRow("late check: no such file") << true << "status 2" << "it does not exist.";
        QTest::newRow("at once: viewer failed") << false << "status 4"
                                                << "the desktop's opener xdg-open failed (exit status 4).";
        QTest::newRow("at once: ended by SIGTERM") << false << "xdg-open ended by SIGTERM"
                                                   << "the desktop's opener xdg-open ended abnormally.";
    }
    void xdgOpenEndsWithViewer()
    {
        QFETCH(bool, late);
        QFETCH(QString, ending);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = writePicture(dir.filePath("Scan 1.png"));
        const QString viewerPid = dir.filePath("viewer.pid");
        const QString openerPid = dir.filePath("xdg-open.pid");
        // The stand-in: runs its "viewer" until the test ends it, then passes on its failed end as
        // xdg-open does; "status N" ends with N once the viewer is gone.
        QString body = QString("#!/bin/sh\necho $$ > '%1'\n").arg(openerPid);
        if (ending == "xdg-open ended by SIGTERM" && !late)
            body += "kill -TERM $$\n";
        if (late)
            body += QString("sleep 600 &\necho $! > '%1'\nwait $!\n").arg(viewerPid);
        if (ending.startsWith("status "))
            body += QString("exit %1\n").arg(ending.mid(7));
        else
            body += "[ $? -eq 0 ] && exit 0 || exit 4\n";
        QVERIFY(writeScript(dir.filePath("bin/xdg-open"), body));
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.filePath("bin")) + ":" + savedPath);
        const int savedShownAfter = DesktopOpener::viewerShownAfterMs;
        // A late end is made after this span; an end at once comes well within the usual span.
        if (late)
            DesktopOpener::viewerShownAfterMs = 300;

        LogLines log;
        DesktopOpener::installXdgOpen();
        BoxAnswerer boxes;
        QVERIFY(DesktopOpener::open(path));
        // Started after the opener's own clock: it never runs ahead of it.
        QElapsedTimer clock;
        clock.start();
        if (late) {
            QTRY_VERIFY_WITH_TIMEOUT(pidIn(viewerPid) > 0, 30000);
            // The viewer is on the screen past the span that tells it from xdg-open's own verdicts.
            QTRY_VERIFY(clock.elapsed() > DesktopOpener::viewerShownAfterMs);
            if (ending == "xdg-open ended by SIGTERM")
                QCOMPARE(::kill(pid_t(pidIn(openerPid)), SIGTERM), 0);
            QCOMPARE(::kill(pid_t(pidIn(viewerPid)), SIGTERM), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter("xdg-open ended: " + path).isEmpty(), 30000);
        if (reason.isEmpty()) {
            QVERIFY(EventWait::nothingWithin(2000, [&] { return !boxes.texts.isEmpty(); }));
            QCOMPARE(log.lines().filter("not opened").size(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts,
                                      QStringList{DesktopOpener::tr("%1 could not be opened: %2").arg(path, reason)},
                                      30000);
        }
        DesktopOpener::viewerShownAfterMs = savedShownAfter;
        QDesktopServices::unsetUrlHandler("file");
        qputenv("PATH", savedPath);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestDesktopOpener test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopopener.moc"
