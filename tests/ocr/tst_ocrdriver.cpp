// The OCR engine driver and loader against a recording fake engine library: the call sequence
// with its values and progress, every failure with its message, and no engine object left alive.
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>

#include <dlfcn.h>

#include "ocr/include/frengineloader.h"
#include "disklimits.h"
#include "ocr/iocrengine.h"
#include "testlanguage.h"

namespace {

// Drives the OCR engine object with requests while a fake library stands in for the engine, and
// compares three records: the progress and error signals, the fake's log of calls, and its count
// of live objects. A request goes through send(), which clears the records, passes the request on
// and waits until the engine thread has dealt with it. The fake is steered by environment
// variables. The cases share one loaded engine and depend on their order: the load failures come
// first, then the link is set to the fake that the later cases use.
const QString kLoadError = "The OCR engine library %1 could not be loaded: %2";
// In both texts %1 is the library's path and %2 the reason. The load text is also the key for its
// translation, so it has to match the loader's source text exactly.
const QString kUnloadError = "The OCR engine library %1 could not be closed: %2";

// What the engine's signals reported for one request, in order of arrival. send() starts it
// afresh, so a case sees nothing from the run before.
struct RunResult
{
    // Repeated values are kept, so that a step sent once per picture can be counted.
    QList<int> progress;
    QStringList errors;
};

} // namespace

class TestOcrDriver : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // The path from which the loader opens the engine library. The cases put a link, a junk file
    // or nothing there.
    QString m_link;
    QString m_log;
    QStringList m_pictures;
    RunResult m_result;
    bool m_connected = false;

    // An empty target leaves no library at the path. The old link is removed first because
    // QFile::link does not replace an existing file.
    void linkEngine(const QString& target)
    {
        QFile::remove(m_link);
        if (!target.isEmpty())
            QVERIFY(QFile::link(target, m_link));
    }
    // Sets what the fake does from the next call on. "AddImageFile#2" makes the second such call
    // fail, a name without a number the first; an empty name fails nothing. Without text the
    // failure leaves no description, `null` names a call that succeeds but gives no object, and
    // `pages` replaces the page count.
    static void setFake(const char* failure, bool withText = true, const char* null = "", const char* pages = "")
    {
        // A new tag for every setting restarts the fake's call count.
        static int tag = 0;
        // The tag follows an "@", so the first setting of "SetupStep#3" in a process would read
        // "SetupStep#3@1".
        qputenv("FAKE_FRENGINE_FAIL", QByteArray(failure) + "@" + QByteArray::number(++tag));
        qputenv("FAKE_FRENGINE_NOTEXT", withText ? "" : "1");
        qputenv("FAKE_FRENGINE_NULL", null);
        qputenv("FAKE_FRENGINE_PAGES", pages);
    }
    // One entry per call that reached the library, in order. As send() deletes the log beforehand,
    // a missing file means that no call was made and gives an empty list.
    QStringList calls() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The count is asked from the library the loader holds at the moment, so the symbol is looked
    // up anew instead of being kept across an unload. -1 stands for no library or no such export
    // and cannot be taken for a real count.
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
        // The empty call queues behind the earlier requests and blocks until the engine thread has
        // run it. Called from the engine's own thread it would deadlock.
        QMetaObject::invokeMethod(IOcrEngine::instance(), [] {}, Qt::BlockingQueuedConnection);
        // The engine's signals arrive as queued events of this thread; without this step m_result
        // would still be empty when the checks read it.
        QCoreApplication::processEvents();
    }
    // Records are cleared before the request and read after the drain, so the log and the signals
    // belong to this request alone. Anything the engine did later would be counted to the next
    // one.
    void send(const std::function<void()>& request)
    {
        QFile::remove(m_log);
        m_result = RunResult();
        request();
        drainEngine();
    }
    // A valid request for the first `pictures` of the three test pictures. The language list is
    // expected to reach the engine unchanged, as "SetLanguages English,ChinesePRC".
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
        // A count above 1 means that a run left a document, page or options object unreleased.
        QCOMPARE(liveObjects(), 1);
    }

private slots:
    // Prepares the folder, the log path and the signal connections that the other cases rely on;
    // no engine is loaded here.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString libDir = QCoreApplication::applicationDirPath() + "/PXOCR/lib";
        QVERIFY(QDir().mkpath(libDir));
        m_link = libDir + "/libFREngine.so";
        // A link left by an earlier, broken-off run would make the "missing" case find a library.
        QFile::remove(m_link);
        m_log = m_dir.path() + "/calls.log";
        qputenv("FAKE_FRENGINE_LOG", QFile::encodeName(m_log));
        // These are names only; no picture is written, as the fake is expected just to log the
        // paths. The space in them shows that a path stays in one piece.
        for (int i = 1; i <= 3; ++i)
            m_pictures << m_dir.path() + QString("/pictures/page %1.png").arg(i);
        IOcrEngine* engine = IOcrEngine::instance();
        // With `this` as context the lambdas run in the test's thread, so m_result needs no lock.
        connect(engine, &IOcrEngine::sgOcrImageProgress, this, [this](int value) { m_result.progress << value; });
        connect(engine, &IOcrEngine::sgOcrImageError, this, [this](const QString& text) { m_result.errors << text; });
        setFake("");
    }

    // Stands among the slots but is not run as a test, since Qt Test runs only slots that return
    // void.
    QString libraryPath() const { return QCoreApplication::applicationDirPath() + "/PXOCR/lib/libFREngine.so"; }

    // Runs first, before any engine library was loaded into the process. A library that is
    // missing, not a library, or without the engine's export: the message names the path and
    // the dynamic loader's reason, in the user's language; every request tries again.
    void loadFailures_data()
    {
        // The library column is empty for no file, "junk" or "empty" for a file made on the spot,
        // or else the path of a library to link.
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("language");
        QTest::newRow("missing") << "" << "cannot open shared object file: No such file or directory" << "";
        QTest::newRow("not a library") << "junk" << "invalid ELF header" << "";
        QTest::newRow("empty file") << "empty" << "file too short" << "";
        QTest::newRow("no engine export") << FAKE_ENGINE_NOEXPORT << "undefined symbol: GetEngineObjectEx" << "";
        QTest::newRow("missing, in German") << "" << "cannot open shared object file" << "1031";
    }
    void loadFailures()
    {
        QFETCH(QString, library);
        QFETCH(QString, reason);
        QFETCH(QString, language);
        // The old link has to go before junk is written: opening it for writing would follow it
        // and overwrite the library it points to.
        QFile::remove(m_link);
        if (library == "junk" || library == "empty") {
            QFile junk(m_link);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(library == "junk" ? QByteArray(4096, 'x') : QByteArray());
        } else if (!library.isEmpty()) {
            linkEngine(library);
        }
        QTranslator german;
        QVERIFY2(installLanguage(german, language), qPrintable(languageFile(language)));
        // The expected sentence is fetched with the translator installed for a moment. Without a
        // translation translate() returns the English text, which the check below refuses for a
        // row that names a language.
        const QString sentence = QCoreApplication::translate("FREngineLoader", qPrintable(kLoadError));
        QCoreApplication::removeTranslator(&german);
        if (!language.isEmpty())
            QVERIFY2(sentence != kLoadError, "the message is translated");
        // The second attempt shows that a failed load is not remembered: it reports the same error
        // again and still leaves no library handle.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!language.isEmpty())
                QCoreApplication::installTranslator(&german);
            // An expected debug line that does not come fails the test. The library without the
            // export does open, so this line is expected just for the files that cannot be opened.
            if (library.isEmpty() || library == "junk" || library == "empty")
                QTest::ignoreMessage(QtDebugMsg,
                                     qPrintable("windows load OCR FREngine.dll ERROR! path= " + libraryPath()));
            // An empty %2 leaves the sentence up to the reason, which stands last. The loader's
            // own wording after it is checked separately with contains().
            const QString start = sentence.arg(libraryPath(), "");
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(start)));
            run(request());
            QCoreApplication::removeTranslator(&german);
            QCOMPARE(m_result.errors.size(), 1);
            const QString message = m_result.errors.first();
            QVERIFY2(message.startsWith(sentence.arg(libraryPath(), "")), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
            QVERIFY(!message.contains("ABBYY"));
            QVERIFY(m_result.progress.isEmpty());
            QVERIFY(!g_ocrEngineLibrary);
        }
        QFile::remove(m_link);
    }

    // A library that opens but lacks the engine's export is closed again, with its
    // de-initialisation called first. The last line links the working fake for the cases that
    // follow.
    void libraryWithoutEngineExportIsFreed()
    {
        linkEngine(FAKE_ENGINE_NOEXPORT);
        run(request());
        QCOMPARE(m_result.errors.size(), 1);
        QVERIFY(!g_ocrEngineLibrary);
        QCOMPARE(calls(), QStringList{"DeinitializeEngine live=0"});
        linkEngine(FAKE_ENGINE);
    }

    void engineCreationFailures_data()
    {
        // A description left by the engine is reported as it is. Without one, the driver builds
        // the load error from the path and the failure code in hexadecimal.
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QByteArray>("alsoFailing");
        QTest::addColumn<QString>("message");
        QTest::newRow("with text") << true << QByteArray() << "fake failure in GetEngineObjectEx";
        QTest::newRow("without text") << false << QByteArray()
                                      << kLoadError.arg(libraryPath(), "the engine did not start (code 80004005)");
        // The unload in between fails as well: its message wins and the library stays.
        QTest::newRow("unload fails too") << true << QByteArray("DeinitializeEngine")
                                          << kUnloadError.arg(libraryPath(), "the engine did not end (code 1)");
    }
    void engineCreationFailures()
    {
        QFETCH(bool, withText);
        QFETCH(QByteArray, alsoFailing);
        QFETCH(QString, message);
        setFake("GetEngineObjectEx", withText);
        // Names a second failing call beside the one given to setFake. It is unset before the
        // checks, because a failing check returns at once and would carry it into the next case.
        qputenv("FAKE_FRENGINE_FAIL2", alsoFailing);
        run(request());
        qunsetenv("FAKE_FRENGINE_FAIL2");
        QCOMPARE(m_result.errors, QStringList{message});
        QVERIFY(m_result.progress.isEmpty());
        QVERIFY(!g_ocrEngine);
        // The library stays loaded exactly when its de-initialisation failed too. The last row
        // therefore leaves a library without an engine, and the next run has to create the engine
        // from that state.
        QCOMPARE(bool(g_ocrEngineLibrary), !alsoFailing.isEmpty());
        QCOMPARE(calls(), (QStringList{"GetEngineObjectEx null", "DeinitializeEngine live=0"}));
        setFake("");
    }

    void firstRunLoadsConfiguresAndReportsEveryStep()
    {
        setFake("");
        run(request(OcrExportPdf, 3));
        QVERIFY2(m_result.errors.isEmpty(), qPrintable(m_result.errors.join(';')));
        // 4 is sent after a picture is added and 6 before a page is prepared, so three pictures
        // give three of both. 7 comes before the recognition, 10 and 95 enclose the export, and
        // 100 ends the run.
        QCOMPARE(m_result.progress, (QList<int>{1, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 10, 95, 100}));
        const QString out = m_dir.path() + "/out/document.pdf";
        // The complete log is compared, so an added, missing or moved call fails the case.
        // Changing the driver's settings or their order means changing this list.
        QStringList expected{"GetEngineObjectEx null", "SetupStep 0", "SetupStep 3", "SetupStep 2", "SetupStep 11",
                             "LoadPredefinedProfile DocumentConversion_Accuracy",
                             "CreateImagePreparationOptions", "CreateDocumentProcessingOptions",
                             "GetPageProcessingOptions", "SetColourMode 0", "SetCorrectOrientation -1",
                             "SetCorrectSkew -1", "GetPageAnalysisOptions", "SetLayoutMode 2",
                             "SetDetectPictures -1", "SetMinimumResolution 0", "SetColumnMode 1", "SetBlockMode 1",
                             "SetTextOrder 2", "GetRecognitionOptions", "SetLanguages English,ChinesePRC",
                             "SetHighAccuracy -1", "SetKeepLineBreaks -1", "GetPageCleanupOptions",
                             "SetRemoveNoise -1", "CreateDocument", "SetProgressCallback set"};
        // Paths reach the engine with their "/" separators.
        for (const QString& picture : m_pictures)
            expected << "AddImageFile " + picture + " options null";
        expected << "GetPages" << "GetCount 3";
        // Pages are numbered from 0, and one page goes through its five calls before the next is
        // fetched.
        for (int page = 0; page < 3; ++page)
            expected << QString("GetPage %1").arg(page) << "GetImage" << "Binarize 48" << "Despeckle 0 -1" << "Prepare -1";
        expected << "Process options" << "CreatePdfExportOptions" << "SetPictureMode 2" << "SetPictureQuality 0"
                 << "SetPictureResolution 0" << "SetFontMode 0" << "SetSecurity 0" << "Export " + out + " 4 4"
                 << "Close";
        QCOMPARE(calls(), expected);
        verifyOnlyEngineAlive();

        // A later run uses the loaded engine: no second set-up.
        run(request(OcrExportPdf, 1));
        // Ten values instead of fourteen: with one picture, 4 and 6 are sent once.
        QCOMPARE(m_result.progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 10, 95, 100}));
        QVERIFY(!calls().contains("SetupStep 0"));
        QVERIFY(!calls().contains("GetEngineObjectEx null"));
        verifyOnlyEngineAlive();
    }

    void exportKinds_data()
    {
        // The expected calls are those between the recognition and the closing of the document,
        // with the output path taken out of the Export line.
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
        // A type without a branch of its own is written as a Word document, with the same calls as
        // the WORD row.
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
        // The slice starts after "Process options" and leaves out the last entry, which is checked
        // on its own as "Close".
        const int from = all.indexOf("Process options") + 1;
        QStringList tail = all.mid(from, all.size() - from - 1);
        const QString out = m_dir.path() + "/out/document.pdf ";
        // The path ends in a space here, so "Export <path> 4 4" becomes "Export 4 4".
        tail.replaceInStrings(out, "");
        QCOMPARE(tail, exportCalls);
        QCOMPARE(all.last(), QString("Close"));
        verifyOnlyEngineAlive();
    }

    // A document that cannot be written (a file in its path, a read-only folder, a disk with no
    // free block) fails at once, with the reason in the user's language, before the engine is
    // asked for anything; missing folders are made.
    void outputPathCheckedFirst_data()
    {
        QTest::addColumn<QString>("output");  // under the test's folder
        QTest::addColumn<QString>("language");
        // The text doubles as the expected debug line and the expected error, so the two must be
        // worded alike.
        QTest::addColumn<QString>("message"); // %1: the output file; empty: the run succeeds
        const QString underFile = "The OCR result %1 was not written: A part of the path is a file, not a folder.";
        QTest::newRow("under a regular file") << "plain.txt/document.pdf" << "" << underFile;
        QTest::newRow("folders under a regular file") << "plain.txt/a/b/document.pdf" << "" << underFile;
        QTest::newRow("read-only folder") << "locked/document.pdf" << ""
                                          << "The OCR result %1 was not written: Permission denied.";
        QTest::newRow("under a regular file, German")
            << "plain.txt/document.pdf" << "1031"
            << "Das OCR-Ergebnis %1 wurde nicht geschrieben: Ein Teil des Pfads ist eine Datei, kein Ordner.";
        QTest::newRow("missing folders") << "new/deeper/document.pdf" << "" << "";
        const QString full = "The OCR result %1 was not written: The disk is full.";
        QTest::newRow("full disk") << "full/document.pdf" << "" << full;
        QTest::newRow("missing folders on a full disk") << "full/new/document.pdf" << "" << full;
        QTest::newRow("full disk, German") << "full/document.pdf" << "1031"
                                           << "Das OCR-Ergebnis %1 wurde nicht geschrieben: Der Datenträger ist voll.";
    }
    // Builds the obstacles in a temporary folder of the row's own, sends a request whose output
    // lies behind one of them, and expects either one error with no call to the engine or a
    // complete run.
    void outputPathCheckedFirst()
    {
        QFETCH(QString, output);
        QFETCH(QString, language);
        QFETCH(QString, message);
        setFake("");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile plain(dir.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString locked = dir.filePath("locked");
        QVERIFY(QDir().mkpath(locked));
        // The owner may list and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        // Declared after `dir`, the guard runs before the folder is deleted, also when a check or
        // a skip returns early. Without the write permission a file left inside could not be
        // deleted.
        const auto unlock = qScopeGuard(
            [&] { QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        // Root may write despite the permissions, so the expected refusal would not come.
        if (output.startsWith("locked/") && QFileInfo(locked).isWritable())
            QSKIP("the folder takes files whatever its permissions (root)");
        std::unique_ptr<FullFolder> full;
        if (output.startsWith("full/")) {
            full = std::make_unique<FullFolder>(dir.filePath("full"));
            if (!full->isFull())
                QSKIP("no full disk can be made here (a tmpfs needs root)");
        }
        OcrParameter parameter = request(OcrExportPdf, 3);
        parameter.outputFile = dir.filePath(output);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        if (!message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(message.arg(parameter.outputFile)));
        run(parameter);
        QCoreApplication::removeTranslator(&translator);
        if (message.isEmpty()) {
            QVERIFY2(m_result.errors.isEmpty(), qPrintable(m_result.errors.join(';')));
            QCOMPARE(m_result.progress.last(), 100);
            // The folder is checked, not the document, because missing folders are the driver's
            // task while the writing is left to the engine.
            QVERIFY(QFileInfo(QFileInfo(parameter.outputFile).path()).isDir());
        } else {
            QCOMPARE(m_result.errors, QStringList{message.arg(parameter.outputFile)});
            QVERIFY(m_result.progress.isEmpty());
            // Not a page went to the engine.
            QCOMPARE(calls(), QStringList());
        }
        // A refused path makes no engine call, so these rows count on an engine loaded by an
        // earlier case.
        verifyOnlyEngineAlive();
    }

    // The engine's progress during the export moves the values between 10 and 95 (the
    // recognition's share of the bar): rising, each once, page after page; what goes back or
    // stands still is not sent again.
    void recognitionProgress_data()
    {
        // The steps are percentages of one page, and the share from 10 to 95 is split evenly among
        // the pages, rounded down. With two pages, 30 on the first gives 10 + 85 * 30 / 200 = 22,
        // and 30 on the second gives 10 + 85 * 130 / 200 = 65.
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QByteArray>("steps");
        QTest::addColumn<QList<int>>("between");
        QTest::newRow("one page") << 1 << QByteArray("0,20,40,60,80,100") << QList<int>{27, 44, 61, 78};
        QTest::newRow("two pages") << 2 << QByteArray("0,30,60,100") << QList<int>{22, 35, 52, 65, 78};
        // Steps are held within 0 and 100: -5 would fall back to the page's start and is not sent,
        // and 250 counts as 100, giving 10 + 85 / 3 = 38. The second 50 repeats 24 and is dropped.
        QTest::newRow("three pages, steps back and beyond") << 3 << QByteArray("50,-5,50,250")
                                                            << QList<int>{24, 38, 52, 66, 80};
        QTest::newRow("nothing told") << 2 << QByteArray() << QList<int>{};
    }
    void recognitionProgress()
    {
        QFETCH(int, pictures);
        QFETCH(QByteArray, steps);
        QFETCH(QList<int>, between);
        setFake("");
        qputenv("FAKE_FRENGINE_PROGRESS", steps);
        run(request(OcrExportText, pictures));
        qunsetenv("FAKE_FRENGINE_PROGRESS");
        QVERIFY2(m_result.errors.isEmpty(), qPrintable(m_result.errors.join(';')));
        // The search gives -1 when the start value was not sent, which the next check refuses.
        // After it come the rising values, then 95 once and 100, even when the engine told
        // nothing.
        const int from = m_result.progress.indexOf(IOcrEngine::kRecognitionFrom);
        QVERIFY(from > 0);
        QCOMPARE(m_result.progress.mid(from + 1), (between + QList<int>{IOcrEngine::kRecognitionTo, 100}));
        verifyOnlyEngineAlive();
    }

    // Pairs a failing call with the progress sent before it. Since the cases reuse the loaded
    // engine, a failure while the options are made leaves just the 1, which shows that options are
    // made anew for a run.
    void failedCallEndsTheRun_data()
    {
        QTest::addColumn<int>("exportType");
        QTest::addColumn<QByteArray>("failure");
        QTest::addColumn<QList<int>>("progress");
        const QList<int> none{1};
        // Both pictures are in the document by then, hence 4 twice; 5 is sent before the pages are
        // fetched.
        const QList<int> pages{1, 2, 3, 4, 4, 5};
        const QList<int> exporting{1, 2, 3, 4, 4, 5, 6, 6, 7, 10};
        // "#2" lets the first picture or page pass: when the second AddImageFile fails, a single 4
        // has been sent. For GetPage the 6 comes before the call, so the failing second page has
        // already sent its own.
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
            {OcrExportPdf, "SetProgressCallback", none},
            {OcrExportPdf, "AddImageFile#2", {1, 2, 3, 4}},
            {OcrExportPdf, "GetPages", pages},
            {OcrExportPdf, "GetCount", pages},
            {OcrExportPdf, "GetPage#2", {1, 2, 3, 4, 4, 5, 6, 6}},
            {OcrExportPdf, "GetImage#2", {1, 2, 3, 4, 4, 5, 6, 6}},
            {OcrExportPdf, "Binarize", {1, 2, 3, 4, 4, 5, 6}},
            {OcrExportPdf, "Despeckle", {1, 2, 3, 4, 4, 5, 6}},
            {OcrExportPdf, "Prepare#2", {1, 2, 3, 4, 4, 5, 6, 6}},
            {OcrExportPdf, "Process", {1, 2, 3, 4, 4, 5, 6, 6, 7}},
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
        // The ending of the row's name decides this, so the names are part of the data: renaming
        // the rows changes what is tested.
        const bool withText = !QByteArray(QTest::currentDataTag()).endsWith("without text");
        setFake(failure.constData(), withText);
        run(request(exportType, 2));
        // The fake's text names the call without its number: "GetPage#2" is reported as a failure
        // in GetPage.
        const QString call = QString::fromLatin1(failure).section('#', 0, 0);
        const QString reason = withText ? "fake failure in " + call : "Unknown error";
        // A failure of the export names the file it was to write.
        const bool exporting = progress.last() == IOcrEngine::kRecognitionFrom;
        const QString outputFile = m_dir.path() + "/out/document.pdf";
        QCOMPARE(m_result.errors, QStringList{exporting ? IOcrEngine::exportError(outputFile, reason) : reason});
        if (exporting)
            QVERIFY(m_result.errors.first().startsWith("The OCR result " + outputFile + " was not written: "));
        QCOMPARE(m_result.progress, progress);
        // A created document is closed.
        const bool created = calls().contains("CreateDocument") && call != "CreateDocument";
        QCOMPARE(calls().contains("Close"), created);
        verifyOnlyEngineAlive();
        setFake("");
    }

    // The results of these calls are ignored by the driver. They all occur in a PDF run, which is
    // what request() asks for by default.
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

    // Here the call reports success but gives no object, so the driver has to test the pointer as
    // well as the result.
    void missingObjectsAreErrors_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QString>("message");
        // The message counts pages from 1, while the engine's GetPage counts from 0.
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
        // Two pictures are added, yet the document reports no page. The run must end after 5,
        // before the recognition, and still close the document.
        setFake("", true, "", "0");
        run(request(OcrExportPdf, 2));
        QCOMPARE(m_result.errors, QStringList{"The pictures hold no page to recognise."});
        QCOMPARE(m_result.progress, (QList<int>{1, 2, 3, 4, 4, 5}));
        QVERIFY(!calls().contains("Process options"));
        QCOMPARE(calls().last(), QString("Close"));
        verifyOnlyEngineAlive();
        setFake("");
    }

    // An engine whose set-up broke off must not be kept as ready: the next run has to do the
    // set-up from the start.
    void configurationFailureLoadsAgainNextRun()
    {
        // Fresh load: unload what the earlier cases loaded.
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QVERIFY(m_result.errors.isEmpty());
        QVERIFY(!g_ocrEngineLibrary);

        // The set-up steps come in the order 0, 3, 2, 11, so the third call is "SetupStep 2". No
        // progress is sent, since 1 follows only after a completed load.
        setFake("SetupStep#3");
        run(request());
        QCOMPARE(m_result.errors, QStringList{"fake failure in SetupStep"});
        QVERIFY(m_result.progress.isEmpty());
        setFake("");
        run(request());
        QCOMPARE(m_result.progress.first(), 1);
        QCOMPARE(m_result.progress.last(), 100);
        // Step 11 comes after the one that failed, so its entry shows that the set-up was repeated
        // to its end.
        QVERIFY(calls().contains("SetupStep 11"));
        verifyOnlyEngineAlive();
    }

    // Follows the unload through its states: a failed attempt, a repeated one that succeeds, one
    // with nothing loaded, and a fresh load.
    void unload()
    {
        // A failing de-initialisation: engine released, library kept.
        setFake("DeinitializeEngine");
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QCOMPARE(m_result.errors, QStringList{kUnloadError.arg(libraryPath(), "the engine did not end (code 1)")});
        // The engine is released before the de-initialisation is tried, so it is gone even though
        // that failed. The library has to stay loaded for the live count below to be readable.
        QVERIFY(!g_ocrEngine);
        QVERIFY(g_ocrEngineLibrary);
        QCOMPARE(liveObjects(), 0);

        setFake("");
        send([] { emit IOcrEngine::instance()->sgDestoryOcrEngine(); });
        QVERIFY(m_result.errors.isEmpty());
        // The repeated attempt has no engine left to release; it calls the de-initialisation again
        // and then closes the library.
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

// A QCoreApplication is enough: the cases need its event handling and application path, but no
// window.
QTEST_GUILESS_MAIN(TestOcrDriver)
#include "tst_ocrdriver.moc"
