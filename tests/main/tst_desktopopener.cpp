// Opening a path with the desktop's default program: a path the desktop takes is handed over
// alone; a missing path, a refusal and a missing opener each show one message naming the path
// and the reason, in the chosen language. With the program's own xdg-open handler the exit status
// of xdg-open counts: a stand-in on PATH that finds no program shows the message once it ends.
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "customui/desktopopener.h"
#include "eventwait.h"
#include "galleryfixture.h"
#include "testlanguage.h"

void lumadeskInitResources();

namespace {

// A handler for "file" without the slot it is registered with: the desktop's refusal.
class RefusingHandler : public QObject
{
};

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
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestDesktopOpener test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopopener.moc"
