// From the gallery to a document with the real engine library beside the program: two marked
// pictures of known text, the camera bar's OCR button, English and TEXT, a name without suffix;
// the success message and the words in the written file.
#include <QtTest>

#include "ocrframefixture.h"
#include "ocrpictures.h"
#include "ocr/include/frengineloader.h"

class TestOcrFlow : public QObject
{
    Q_OBJECT
private slots:
    void galleryToText()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_languageId = "1033";
        g_ocrLanguages = QStringList{"English"};
        QVERIFY2(QFile::exists(ocrEngineLibraryPath(QCoreApplication::applicationDirPath())), "engine library not built");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString one = dir.filePath("one.png");
        const QString two = dir.filePath("two.png");
        QVERIFY(writeTextPicture(one, {"Quokka marmalade 4711", "Zebra crossing Lumadesk"}));
        QVERIFY(writeTextPicture(two, {"Xylophone harbour 2026", "Gallery camera picture"}));

        BarsFixture fixture;
        QVERIFY(fixture.waitForPicture());
        markInGallery(fixture, {one, two});
        DialogScript script;
        script.answer({dir.filePath("Recognised text")});
        BoxAnswerer boxes;
        QVERIFY(runOcrDialog(fixture, [&](IOcrFrame* dialog) {
            dialog->exportButtons().at(3)->click();
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        }));
        QCOMPARE(boxes.texts, QStringList{"OCR Analysing Succeed!"});
        QFile text(dir.filePath("Recognised text.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QByteArray written = text.readAll();
        // The pictures in the gallery's order, the first page's words before the second's.
        for (const char* word : {"Quokka", "marmalade", "4711", "Lumadesk", "Xylophone", "harbour", "Gallery"})
            QVERIFY2(written.contains(word), written.constData());
        QVERIFY(written.indexOf("Quokka") < written.indexOf("Xylophone"));
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestOcrFlow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ocrflow.moc"
