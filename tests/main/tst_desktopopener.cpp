// Opening a path with the desktop's default program: a path the desktop takes is handed over
// alone; a missing path, a refusal and a missing opener each show one message naming the path
// and the reason, in the chosen language.
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "customui/desktopopener.h"
#include "galleryfixture.h"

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
        if (!language.isEmpty()) {
            const QString qm = qEnvironmentVariable("LUMADESK_BIN_DIR") + "/Lang/" + language + ".qm";
            QVERIFY2(translator.load(qm), qPrintable(qm));
            QCoreApplication::installTranslator(&translator);
        }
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
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestDesktopOpener test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopopener.moc"
