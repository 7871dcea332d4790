// The OCR engine driver and loader against a recording fake engine library: the call sequence
// with its values and progress, every failure with its message, and no engine object left alive.
#include <QtTest>

#include <dlfcn.h>

#include "ocr/include/frengineloader.h"
#include "ocr/iocrengine.h"

namespace {

const QString kLoadError = "Error while loading ABBYY FineReader Engine";
const QString kUnloadError = "Error while unloading ABBYY FineReader Engine";

struct RunResult
{
    QList<int> progress;
    QStringList errors;
};

} // namespace

class TestOcrDriver : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_link;
    QString m_log;
    QStringList m_pictures;
    RunResult m_result;
    bool m_connected = false;

    void linkEngine(const QString& target)
    {
        QFile::remove(m_link);
        if (!target.isEmpty())
            QVERIFY(QFile::link(target, m_link));
    }
    static void setFake(const char* failure, bool withText = true, const char* null = "", const char* pages = "")
    {
        // A new tag for every setting restarts the fake's call count.
        static int tag = 0;
        qputenv("FAKE_FRENGINE_FAIL", QByteArray(failure) + "@" + QByteArray::number(++tag));
        qputenv("FAKE_FRENGINE_NOTEXT", withText ? "" : "1");
        qputenv("FAKE_FRENGINE_NULL", null);
        qputenv("FAKE_FRENGINE_PAGES", pages);
    }
    QStringList calls() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    static int liveObjects()
    {
        if (!g_ocrEngineLibrary)
            return -1;
        auto live = reinterpret_cast<int (*)()>(dlsym(g_ocrEngineLibrary, "FakeEngineLiveObjects"));
        return live ? live() : -1;
    }
    // Waits until the engine thread has handled everything sent so far and its signals arrived.
    static void drainEngine()
    {
        QMetaObject::invokeMethod(IOcrEngine::instance(), [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }
    void send(const std::function<void()>& request)
    {
        QFile::remove(m_log);
        m_result = RunResult();
        request();
        drainEngine();
    }
    OcrParameter request(int exportType = OcrExportPdf, int pictures = 1) const
    {
        OcrParameter parameter;
        parameter.imageFiles = m_pictures.mid(0, pictures);
        parameter.outputFile = m_dir.path() + "/out/document.pdf";
        parameter.exportType = exportType;
        parameter.languages = "English,ChinesePRC";
        return parameter;
    }
    void run(const OcrParameter& parameter)
    {
        send([&] { IOcrEngine::instance()->startOcrImage(parameter); });
    }
    // The engine object alone is alive between runs.
    void verifyOnlyEngineAlive()
    {
        QVERIFY(g_ocrEngine);
        QCOMPARE(liveObjects(), 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString libDir = QCoreApplication::applicationDirPath() + "/PXOCR/lib";
        QVERIFY(QDir().mkpath(libDir));
        m_link = libDir + "/libFREngine.so";
        QFile::remove(m_link);
        m_log = m_dir.path() + "/calls.log";
        qputenv("FAKE_FRENGINE_LOG", QFile::encodeName(m_log));
        for (int i = 1; i <= 3; ++i)
            m_pictures << m_dir.path() + QString("/pictures/page %1.png").arg(i);
        IOcrEngine* engine = IOcrEngine::instance();
        connect(engine, &IOcrEngine::sgOcrImageProgress, this, [this](int value) { m_result.progress << value; });
        connect(engine, &IOcrEngine::sgOcrImageError, this, [this](const QString& text) { m_result.errors << text; });
        setFake("");
    }

    // Runs first, before any engine library was loaded into the process.
    void missingLibraryIsReportedOnEveryRequest()
    {
        const QString path = QCoreApplication::applicationDirPath() + "/PXOCR/lib/libFREngine.so";
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::ignoreMessage(QtDebugMsg, qPrintable("windows load OCR FREngine.dll ERROR! path= " + path));
            QTest::ignoreMessage(QtDebugMsg, qPrintable(kLoadError));
            run(request());
            QCOMPARE(m_result.errors, QStringList{kLoadError});
            QVERIFY(m_result.progress.isEmpty());
            QVERIFY(!g_ocrEngineLibrary);
        }
    }

    void libraryWithoutEngineExportIsFreed()
    {
        linkEngine(FAKE_ENGINE_NOEXPORT);
        run(request());
        QCOMPARE(m_result.errors, QStringList{kLoadError});
        QVERIFY(m_result.progress.isEmpty());
        QVERIFY(!g_ocrEngineLibrary);
        QCOMPARE(calls(), QStringList{"DeinitializeEngine live=0"});
        linkEngine(FAKE_ENGINE);
    }

    void engineCreationFailures_data()
    {
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QByteArray>("alsoFailing");
        QTest::addColumn<QString>("message");
        QTest::newRow("with text") << true << QByteArray() << "fake failure in GetEngineObjectEx";
        QTest::newRow("without text") << false << QByteArray() << kLoadError;
        // The unload in between fails as well: its message wins and the library stays.
        QTest::newRow("unload fails too") << true << QByteArray("DeinitializeEngine") << kUnloadError;
    }
    void engineCreationFailures()
    {
        QFETCH(bool, withText);
        QFETCH(QByteArray, alsoFailing);
        QFETCH(QString, message);
        setFake("GetEngineObjectEx", withText);
        qputenv("FAKE_FRENGINE_FAIL2", alsoFailing);
        run(request());
        qunsetenv("FAKE_FRENGINE_FAIL2");
        QCOMPARE(m_result.errors, QStringList{message});
        QVERIFY(m_result.progress.isEmpty());
        QVERIFY(!g_ocrEngine);
        QCOMPARE(bool(g_ocrEngineLibrary), !alsoFailing.isEmpty());
        QCOMPARE(calls(), (QStringList{"GetEngineObjectEx null", "DeinitializeEngine live=0"}));
        setFake("");
    }

    void firstRunLoadsConfiguresAndReportsEveryStep()
    {
        setFake("");
        run(request(OcrExportPdf, 3));
        QVERIFY2(m_result.errors.isEmpty(), qPrintable(m_result.errors.join(';')));
        QCOMPARE(m_result.progress, (QList<int>{10, 20, 30, 40, 40, 40, 50, 60, 60, 60, 70, 80, 95, 100}));
        const QString out = m_dir.path() + "/out/document.pdf";
        QStringList expected{"GetEngineObjectEx null", "SetupStep 0", "SetupStep 3", "SetupStep 2", "SetupStep 11",
                             "LoadPredefinedProfile DocumentConversion_Accuracy",
                             "CreateImagePreparationOptions", "CreateDocumentProcessingOptions",
                             "GetPageProcessingOptions", "SetColourMode 0", "SetCorrectOrientation -1",
                             "SetCorrectSkew -1", "GetPageAnalysisOptions", "SetLayoutMode 2",
                             "SetDetectPictures -1", "SetMinimumResolution 0", "SetColumnMode 1", "SetBlockMode 1",
                             "SetTextOrder 2", "GetRecognitionOptions", "SetLanguages English,ChinesePRC",
                             "SetHighAccuracy -1", "SetKeepLineBreaks -1", "GetPageCleanupOptions",
                             "SetRemoveNoise -1", "CreateDocument"};
        // Paths reach the engine with their "/" separators.
        for (const QString& picture : m_pictures)
            expected << "AddImageFile " + picture + " options null";
        expected << "GetPages" << "GetCount 3";
        for (int page = 0; page < 3; ++page)
            expected << QString("GetPage %1").arg(page) << "GetImage" << "Binarize 48" << "Despeckle 0 -1" << "Prepare -1";
        expected << "Process options" << "CreatePdfExportOptions" << "SetPictureMode 2" << "SetPictureQuality 0"
                 << "SetPictureResolution 0" << "SetFontMode 0" << "SetSecurity 0" << "Export " + out + " 4 4"
                 << "Close";
        QCOMPARE(calls(), expected);
        verifyOnlyEngineAlive();

        // A later run uses the loaded engine: no second set-up.
        run(request(OcrExportPdf, 1));
        QCOMPARE(m_result.progress, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 95, 100}));
        QVERIFY(!calls().contains("SetupStep 0"));
        QVERIFY(!calls().contains("GetEngineObjectEx null"));
        verifyOnlyEngineAlive();
    }

    void exportKinds_data()
    {
        QTest::addColumn<int>("exportType");
        QTest::addColumn<QStringList>("exportCalls");
        QTest::newRow("PDF") << int(OcrExportPdf)
                             << QStringList{"CreatePdfExportOptions", "SetPictureMode 2", "SetPictureQuality 0",
                                            "SetPictureResolution 0", "SetFontMode 0", "SetSecurity 0", "Export 4 4"};
        QTest::newRow("WORD") << int(OcrExportWord)
                              << QStringList{"CreateWordExportOptions", "SetKeepPictures 0", "GetParagraphOptions",
                                             "SetParagraphMode 0", "SetKeepLayout -1", "Export 8 8"};
        QTest::newRow("EXCEL") << int(OcrExportExcel) << QStringList{"CreateSpreadsheetExportOptions", "Export 3 3"};
        QTest::newRow("TEXT") << int(OcrExportText)
                              << QStringList{"CreateTextExportOptions", "SetPageSeparators -1", "Export 6 6"};
        QTest::newRow("unknown type: DOCX") << 7
                                            << QStringList{"CreateWordExportOptions", "SetKeepPictures 0",
                                                           "GetParagraphOptions", "SetParagraphMode 0",
                                                           "SetKeepLayout -1", "Export 8 8"};
    }
    void exportKinds()
    {
        QFETCH(int, exportType);
        QFETCH(QStringList, exportCalls);
        setFake("");
        run(request(exportType));
        QCOMPARE(m_result.progress.last(), 100);
        const QStringList all = calls();
        const int from = all.indexOf("Process options") + 1;
        QStringList tail = all.mid(from, all.size() - from - 1);
        const QString out = m_dir.path() + "/out/document.pdf ";
        tail.replaceInStrings(out, "");
        QCOMPARE(tail, exportCalls);
        QCOMPARE(all.last(), QString("Close"));
        verifyOnlyEngineAlive();
    }

    void failedCallEndsTheRun_data()
    {
        QTest::addColumn<int>("exportType");
        QTest::addColumn<QByteArray>("failure");
        QTest::addColumn<QList<int>>("progress");
        const QList<int> none{10};
        const QList<int> pages{10, 20, 30, 40, 40, 50};
        const QList<int> exporting{10, 20, 30, 40, 40, 50, 60, 60, 70, 80};
        const struct
        {
            int type;
            const char* call;
            QList<int> progress;
        } rows[] = {
            {OcrExportPdf, "CreateImagePreparationOptions", none},
            {OcrExportPdf, "CreateDocumentProcessingOptions", none},
            {OcrExportPdf, "GetPageProcessingOptions", none},
            {OcrExportPdf, "SetCorrectOrientation", none},
            {OcrExportPdf, "SetCorrectSkew", none},
            {OcrExportPdf, "GetPageAnalysisOptions", none},
            {OcrExportPdf, "SetLayoutMode", none},
            {OcrExportPdf, "SetDetectPictures", none},
            {OcrExportPdf, "SetMinimumResolution", none},
            {OcrExportPdf, "SetColumnMode", none},
            {OcrExportPdf, "SetBlockMode", none},
            {OcrExportPdf, "SetTextOrder", none},
            {OcrExportPdf, "GetRecognitionOptions", none},
            {OcrExportPdf, "SetLanguages", none},
            {OcrExportPdf, "SetHighAccuracy", none},
            {OcrExportPdf, "SetKeepLineBreaks", none},
            {OcrExportPdf, "GetPageCleanupOptions", none},
            {OcrExportPdf, "SetRemoveNoise", none},
            {OcrExportPdf, "CreateDocument", none},
            {OcrExportPdf, "AddImageFile#2", {10, 20, 30, 40}},
            {OcrExportPdf, "GetPages", pages},
            {OcrExportPdf, "GetCount", pages},
            {OcrExportPdf, "GetPage#2", {10, 20, 30, 40, 40, 50, 60, 60}},
            {OcrExportPdf, "GetImage#2", {10, 20, 30, 40, 40, 50, 60, 60}},
            {OcrExportPdf, "Binarize", {10, 20, 30, 40, 40, 50, 60}},
            {OcrExportPdf, "Despeckle", {10, 20, 30, 40, 40, 50, 60}},
            {OcrExportPdf, "Prepare#2", {10, 20, 30, 40, 40, 50, 60, 60}},
            {OcrExportPdf, "Process", {10, 20, 30, 40, 40, 50, 60, 60, 70}},
            {OcrExportPdf, "CreatePdfExportOptions", exporting},
            {OcrExportPdf, "Export", exporting},
            {OcrExportWord, "CreateWordExportOptions", exporting},
            {OcrExportWord, "SetKeepPictures", exporting},
            {OcrExportWord, "GetParagraphOptions", exporting},
            {OcrExportWord, "SetParagraphMode", exporting},
            {OcrExportWord, "SetKeepLayout", exporting},
            {OcrExportWord, "Export", exporting},
            {OcrExportExcel, "CreateSpreadsheetExportOptions", exporting},
            {OcrExportText, "CreateTextExportOptions", exporting},
            {OcrExportText, "SetPageSeparators", exporting},
            {OcrExportText, "Export", exporting},
        };
        for (const auto& row : rows) {
            for (bool text : {true, false}) {
                QTest::addRow("%d %s %s", row.type, row.call, text ? "with text" : "without text")
                    << row.type << QByteArray(row.call) << row.progress;
            }
        }
    }
    void failedCallEndsTheRun()
    {
        QFETCH(int, exportType);
        QFETCH(QByteArray, failure);
        QFETCH(QList<int>, progress);
        const bool withText = !QByteArray(QTest::currentDataTag()).endsWith("without text");
        setFake(failure.constData(), withText);
        run(request(exportType, 2));
        const QString call = QString::fromLatin1(failure).section('#', 0, 0);
        QCOMPARE(m_result.errors, QStringList{withText ? "fake failure in " + call : "Unknown error"});
        QCOMPARE(m_result.progress, progress);
        // A created document is closed.
        const bool created = calls().contains("CreateDocument") && call != "CreateDocument";
        QCOMPARE(calls().contains("Close"), created);
        verifyOnlyEngineAlive();
        setFake("");
    }

    void uncheckedCallsNeverEndARun_data()
    {
        QTest::addColumn<QByteArray>("failure");
        for (const char* call : {"SetColourMode", "SetPictureMode", "SetPictureQuality", "SetPictureResolution",
                                 "SetFontMode", "SetSecurity", "Close"})
            QTest::newRow(call) << QByteArray(call);
    }
    void uncheckedCallsNeverEndARun()
    {
        QFETCH(QByteArray, failure);
        setFake(failure.constData());
        run(request());
        QVERIFY(m_result.errors.isEmpty());
        QCOMPARE(m_result.progress.last(), 100);
        verifyOnlyEngineAlive();
        setFake("");
    }

    void missingObjectsAreErrors_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QString>("message");
        QTest::newRow("page image") << QByteArray("GetImage") << "The picture of page 1 cannot be read.";
        QTest::newRow("document") << QByteArray("CreateDocument") << "Unknown error";
    }
    void missingObjectsAreErrors()
    {
        QFETCH(QByteArray, call);
        QFETCH(QString, message);
        setFake("", true, call.constData());
        run(request());
        QCOMPARE(m_result.errors, QStringList{message});
        QVERIFY(!m_result.progress.contains(100));
        verifyOnlyEngineAlive();
        setFake("");
    }

    void zeroPagesIsAnError()
    {
        setFake("", true, "", "0");
        run(request(OcrExportPdf, 2));
        QCOMPARE(m_result.errors, QStringList{"The pictures hold no page to recognise."});
        QCOMPARE(m_result.progress, (QList<int>{10, 20, 30, 40, 40, 50}));
        QVERIFY(!calls().contains("Process options"));
        QCOMPARE(calls().last(), QString("Close"));
        verifyOnlyEngineAlive();
        setFake("");
    }

    void configurationFailureLoadsAgainNextRun()
    {
        // Fresh load: unload what the earlier cases loaded.
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QVERIFY(m_result.errors.isEmpty());
        QVERIFY(!g_ocrEngineLibrary);

        setFake("SetupStep#3");
        run(request());
        QCOMPARE(m_result.errors, QStringList{"fake failure in SetupStep"});
        QVERIFY(m_result.progress.isEmpty());
        setFake("");
        run(request());
        QCOMPARE(m_result.progress.first(), 10);
        QCOMPARE(m_result.progress.last(), 100);
        QVERIFY(calls().contains("SetupStep 11"));
        verifyOnlyEngineAlive();
    }

    void unload()
    {
        // A failing de-initialisation: engine released, library kept.
        setFake("DeinitializeEngine");
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QCOMPARE(m_result.errors, QStringList{kUnloadError});
        QVERIFY(!g_ocrEngine);
        QVERIFY(g_ocrEngineLibrary);
        QCOMPARE(liveObjects(), 0);

        setFake("");
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QVERIFY(m_result.errors.isEmpty());
        QCOMPARE(calls(), QStringList{"DeinitializeEngine live=0"});
        QVERIFY(!g_ocrEngineLibrary);

        // Nothing loaded: nothing happens, nothing is reported.
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QVERIFY(m_result.errors.isEmpty());
        QVERIFY(calls().isEmpty());

        // A run after the unload loads the engine again.
        run(request());
        QCOMPARE(m_result.progress.last(), 100);
        verifyOnlyEngineAlive();
    }
};

QTEST_GUILESS_MAIN(TestOcrDriver)
#include "tst_ocrdriver.moc"
