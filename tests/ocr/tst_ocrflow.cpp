// From the gallery to a document with the real engine library beside the program: two marked
// pictures of known text, the camera bar's OCR button, English and TEXT, a name without suffix;
// the progress bar moving during the recognition, the success message and the words in the
// written file; a document that cannot be written named in the message with its reason.
#include <QProgressBar>
#include <QTranslator>
#include <QtTest>

#include <cerrno>

#include "ocrframefixture.h"
#include "ocrpictures.h"
#include "ocr/include/frengineloader.h"
#include "ocr/iocrengine.h"
#include "platform/fileerror.h"
#include "testlanguage.h"

class TestOcrFlow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BarsFixture> m_fixture;

private slots:
    void initTestCase()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_languageId = "1033";
        g_ocrLanguages = QStringList{"English"};
        QVERIFY2(QFile::exists(ocrEngineLibraryPath(QCoreApplication::applicationDirPath())), "engine library not built");
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void galleryToText()
    {
        BarsFixture& fixture = *m_fixture;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString one = dir.filePath("one.png");
        const QString two = dir.filePath("two.png");
        QVERIFY(writeTextPicture(one, {"Quokka marmalade 4711", "Zebra crossing Lumadesk"}));
        QVERIFY(writeTextPicture(two, {"Xylophone harbour 2026", "Gallery camera picture"}));
        markInGallery(fixture, {one, two});
        DialogScript script;
        script.answer({dir.filePath("Recognised text")});
        BoxAnswerer boxes;
        QList<int> shown;
        QProgressBar* bar = IOcrProgressBar::instance()->progressBar();
        const QMetaObject::Connection watch =
            connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
                shown << value;
                const QString folder = qEnvironmentVariable("LUMADESK_SHOT_DIR");
                if (!folder.isEmpty() && value > IOcrEngine::kRecognitionFrom && value < IOcrEngine::kRecognitionTo)
                    IOcrProgressBar::instance()->grab().save(folder + "/ocr-progress-running.png");
            });
        QVERIFY(runOcrDialog(fixture, [&](IOcrFrame* dialog) {
            dialog->exportButtons().at(3)->click();
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        }));
        disconnect(watch);
        QCOMPARE(boxes.texts, QStringList{"Text recognition succeeded. The document is saved as:\n"
                                          + dir.filePath("Recognised text.txt")});
        // The bar moved on during the recognition, between the values around the export, rising.
        QList<int> during;
        for (int value : shown) {
            if (value > IOcrEngine::kRecognitionFrom && value < IOcrEngine::kRecognitionTo)
                during << value;
        }
        QVERIFY2(during.size() >= 3, qPrintable(QString("%1 values between").arg(during.size())));
        QVERIFY(std::is_sorted(during.begin(), during.end()));
        QVERIFY(std::adjacent_find(during.begin(), during.end()) == during.end());
        QFile text(dir.filePath("Recognised text.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QByteArray written = text.readAll();
        // The pictures in the gallery's order, the first page's words before the second's.
        for (const char* word : {"Quokka", "marmalade", "4711", "Lumadesk", "Xylophone", "harbour", "Gallery"})
            QVERIFY2(written.contains(word), written.constData());
        QVERIFY(written.indexOf("Quokka") < written.indexOf("Xylophone"));
    }

    // A folder that cannot be made (a path under a regular file): the box names the document and
    // the reason, in the chosen language.
    void unwritableDocument_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "1031";
    }
    void unwritableDocument()
    {
        QFETCH(QString, language);
        BarsFixture& fixture = *m_fixture;
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString one = dir.filePath("one.png");
        QVERIFY(writeTextPicture(one, {"Quokka marmalade 4711"}));
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        markInGallery(fixture, {one});
        DialogScript script;
        script.answer({dir.filePath("plain/Recognised text")});
        BoxAnswerer boxes;
        boxes.shot = QString("ocr-write-error-%1.png").arg(language.isEmpty() ? "1033" : language);
        const bool ran = runOcrDialog(fixture, [&](IOcrFrame* dialog) {
            dialog->exportButtons().at(3)->click();
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        });
        const QString output = dir.filePath("plain/Recognised text.txt");
        const QString sentence = IOcrEngine::exportError(output, QString());
        const QString reason = fileErrorText(ENOTDIR);
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(ran);
        if (!language.isEmpty()) {
            QVERIFY2(!sentence.startsWith("The OCR result"), qPrintable(sentence));
            QVERIFY2(!reason.startsWith("A part of the path"), qPrintable(reason));
        }
        // The document named once, then the reason every writer gives.
        QCOMPARE(boxes.texts, QStringList{sentence + reason});
        QCOMPARE(boxes.texts.first().count(output), 1);
        QVERIFY(!IOcrProgressBar::instance()->isVisible());
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestOcrFlow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ocrflow.moc"
