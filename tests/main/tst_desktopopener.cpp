// Opening a path with the desktop's default program: a path the desktop takes is handed over
// alone; a missing path, a refusal and a missing opener each show one message naming the path
// and the reason, in the chosen language. With the program's own xdg-open handler the exit status
// of xdg-open counts: a stand-in on PATH that finds no program shows the message once it ends,
// while one that shows the file in a viewer and passes on the viewer's failed end (as xdg-open
// does on a bare window manager) shows none, unless it said that the viewer never ran.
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
        QTest::newRow("no permission, German") << 5 << "1031" << "there is no permission to read it.";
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

    // What xdg-open's end tells. Its own findings (1, 2, 3, 5) are told whenever they come, also
    // after it has run a program for a while (a browser it tried, say). Its status 4 passes on the
    // failed end of the program it ran, which on a bare window manager is the viewer, closed by
    // the user at once or later: told only when what it wrote last says that program never ran
    // (its shell could not start it, or gio could not hand the file on). An end by a signal
    // claims nothing either.
    void xdgOpenEnd_data()
    {
        QTest::addColumn<QString>("program"); // what the stand-in runs: "", "viewer", "viewer that fails", "missing"
        QTest::addColumn<QString>("said");    // its last line on the error channel
        QTest::addColumn<QString>("ending");  // "exit N", or "signal"
        QTest::addColumn<QString>("reason");  // empty: no message
        const QString noMethod = "xdg-open: no method available for opening '<path>'";
        QTest::newRow("no program, after a program ran a while")
            << "viewer" << noMethod << "exit 3" << "the desktop has no program that opens it.";
        QTest::newRow("no program, at once")
            << "" << noMethod << "exit 3" << "the desktop has no program that opens it.";
        QTest::newRow("no such file, after a program ran a while")
            << "viewer" << "xdg-open: file '<path>' does not exist" << "exit 2" << "it does not exist.";
        QTest::newRow("no permission to read") << "" << "xdg-open: no permission to read file '<path>'" << "exit 5"
                                               << "there is no permission to read it.";
        QTest::newRow("wrong call") << "" << "xdg-open: unexpected option '-x'" << "exit 1"
                                    << "the desktop's opener xdg-open failed (exit status 1).";
        QTest::newRow("viewer closed at once with a failure") << "viewer that fails" << "" << "exit 4" << "";
        QTest::newRow("viewer ended by a signal after a while") << "viewer" << "" << "exit 4" << "";
        QTest::newRow("viewer closed") << "viewer" << "" << "exit 0" << "";
        QTest::newRow("viewer's program not installed")
            << "missing" << "" << "exit 4" << "the program the desktop chose for it could not be started.";
        const QString gio = QString::fromUtf8("Failed to find default application for content type “image/png”");
        QTest::newRow("gio found no program") << "" << "gio: <uri>: " + gio << "exit 4"
                                              << "the desktop's opener gio failed: " + gio;
        QTest::newRow("xdg-open ended by a signal at once") << "" << "" << "signal" << "";
        QTest::newRow("xdg-open ended by a signal after its viewer ran") << "viewer" << "" << "signal" << "";
    }
    void xdgOpenEnd()
    {
        QFETCH(QString, program);
        QFETCH(QString, said);
        QFETCH(QString, ending);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = writePicture(dir.filePath("Scan 1.png"));
        said.replace("<path>", path).replace("<uri>", QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
        reason.replace("<path>", path);
        const QString viewerPid = dir.filePath("viewer.pid");
        const QString openerPid = dir.filePath("xdg-open.pid");
        // The stand-in runs its program, says its last line, then ends as xdg-open does.
        QString body = QString("#!/bin/sh\necho $$ > '%1'\n").arg(openerPid);
        if (program == "viewer")  // until the test ends it
            body += QString("sleep 600 &\necho $! > '%1'\nwait $!\n").arg(viewerPid);
        else if (program == "viewer that fails")
            body += "sh -c 'echo \"viewer: cannot show it\" >&2; exit 1'\n";
        else if (program == "missing")  // as xdg-open runs a desktop file's program that is not installed
            body += "\"\" \"$1\"\n";
        if (!said.isEmpty())
            body += QString("printf '%s\\n' '%1' >&2\n").arg(QString(said).replace("'", "'\\''"));
        body += ending == "signal" ? QString("kill -TERM $$\n") : ending + "\n";
        QVERIFY(writeScript(dir.filePath("bin/xdg-open"), body));
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.filePath("bin")) + ":" + savedPath);

        LogLines log;
        DesktopOpener::installXdgOpen();
        BoxAnswerer boxes;
        QVERIFY(DesktopOpener::open(path));
        if (program == "viewer") {
            // The viewer shows the file until it is closed, by a signal.
            QTRY_VERIFY_WITH_TIMEOUT(pidIn(viewerPid) > 0, 30000);
            QCOMPARE(::kill(pid_t(pidIn(viewerPid)), SIGTERM), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter("xdg-open ended: " + path).isEmpty(), 30000);
        if (reason.isEmpty()) {
            QVERIFY(EventWait::nothingWithin(2000, [&] { return !boxes.texts.isEmpty(); }));
            QCOMPARE(log.lines().filter("not opened").size(), 0);
            QCOMPARE(log.lines().filter("not told").size(), ending == "exit 0" ? 0 : 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts,
                                      QStringList{DesktopOpener::tr("%1 could not be opened: %2").arg(path, reason)},
                                      30000);
        }
        // What xdg-open wrote is in the log.
        if (!said.isEmpty())
            QVERIFY2(!log.lines().filter(said).isEmpty(), qPrintable(log.lines().join('\n')));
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
