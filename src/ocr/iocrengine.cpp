// The OCR engine driver: one recognition run, engine set-up, load and unload on the engine thread.
#include "ocr/iocrengine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <memory>

#include "ocr/include/cabbyyexception.h"
#include "ocr/include/frengine.h"
#include "ocr/include/frengineloader.h"
#include "platform/fileerror.h"
#include "platform/threadtask.h"

namespace {

// Runs OCR requests on a thread of its own, from the queued request to the written document.
// startOcrImage emits a signal whose slot runs on the engine thread and calls OcrImageRecognition,
// which loads and configures the engine if needed, sets the options, adds and prepares the
// pictures, and exports. Engine failures travel as CAbbyyException up to the driver methods, which
// turn them into sgOcrImageError. EngineRef and RunObjects hold what the engine hands out, so an
// exception at any step still releases it. At exit destroyInstance stops the thread first and only
// then deletes the driver and releases the engine.
IOcrEngine* s_instance = nullptr;

// Holds one engine object of a run; releases it when the run ends, on every path.
template <class T>
class EngineRef
{
public:
    EngineRef() = default;
    // A copy would hold the same pointer without a reference of its own, and the second destructor
    // would release it again.
    EngineRef(const EngineRef&) = delete;
    EngineRef& operator=(const EngineRef&) = delete;
    ~EngineRef() { reset(); }
    // For passing to engine calls that return an object through a pointer argument. It releases
    // what is held first, so a reused holder does not leak; the reference the call writes then
    // belongs to this holder.
    T** out()
    {
        reset();
        return &m_p;
    }
    // Does not check for null, which is why a run calls requireObject, or tests the holder, before
    // the first use.
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

// Ensures an obtained object is there: a success without an object is a failure as well.
template <class T>
void requireObject(const EngineRef<T>& ref)
{
    if (!ref)
        throw CAbbyyException(QString("Unknown error"));
}

// The engine objects of one run, released together (pages first, options last).
struct RunObjects
{
    // Members are destroyed in reverse order of declaration, so a new engine object belongs below
    // the ones it was obtained from.
    EngineRef<IImagePreparationOptions> imageOptions;
    EngineRef<IDocumentProcessingOptions> documentOptions;
    EngineRef<IPageProcessingOptions> pageOptions;
    EngineRef<IPageAnalysisOptions> analysisOptions;
    EngineRef<IRecognitionOptions> recognitionOptions;
    EngineRef<IPageCleanupOptions> cleanupOptions;
    EngineRef<IDocument> document;
    EngineRef<IPageCollection> pages;
};

// The values sent for the steps before the recognition, in order; the pictures and the pages
// send theirs once each. The models load between kPagesPrepared and kRecognitionFrom.
enum StepProgress {
    kEngineReady = 1,
    kOptionsSet = 2,
    kDocumentMade = 3,
    kPictureAdded = 4,
    kPicturesAdded = 5,
    kPagePrepared = 6,
    kPagesPrepared = 7,
};
static_assert(kPagesPrepared < IOcrEngine::kRecognitionFrom, "the steps come before the recognition");

// The engine's progress during the recognition as the driver's values between the one sent before
// the export and the one sent after it: rising, each sent once.
class RecognitionProgress final : public IProgressCallback
{
public:
    explicit RecognitionProgress(IOcrEngine* driver) : m_driver(driver) {}
    HRESULT OnProgress(int page, int pageCount, int percent) override
    {
        // Without pages the division below would divide by zero, so such a report is ignored.
        if (pageCount <= 0)
            return S_OK;
        page = qBound(0, page, pageCount - 1);
        percent = qBound(0, percent, 100);
        // Counts in hundredths of a page, with page starting at 0: the second of four pages at 50
        // percent gives 150 of 400, so the value is 10 + 85 * 150 / 400 = 41. The 64-bit type
        // keeps the product from overflowing with many pages.
        const qint64 done = qint64(page) * 100 + percent;
        const int value = IOcrEngine::kRecognitionFrom
            + int((IOcrEngine::kRecognitionTo - IOcrEngine::kRecognitionFrom) * done / (qint64(pageCount) * 100));
        // Drops repeats and steps backwards. kRecognitionTo itself is left to the run, which sends
        // it once the export has returned.
        if (value > m_last && value < IOcrEngine::kRecognitionTo) {
            m_last = value;
            emit m_driver->sgOcrImageProgress(value);
        }
        return S_OK;
    }

private:
    IOcrEngine* m_driver;
    int m_last = IOcrEngine::kRecognitionFrom;
};

} // namespace

IOcrEngine* IOcrEngine::instance()
{
    // The first call creates the driver and starts its thread; the post routine then makes
    // QCoreApplication's destructor call destroyInstance.
    if (!s_instance) {
        s_instance = new IOcrEngine;
        qAddPostRoutine(&IOcrEngine::destroyInstance);
    }
    return s_instance;
}

void IOcrEngine::destroyInstance()
{
    // A second call, such as the post routine after an explicit one, finds null and does nothing.
    if (!s_instance)
        return;
    IOcrEngine* engine = s_instance;
    s_instance = nullptr;
    // quit() takes effect when the thread is back in its event loop, so wait() blocks until a
    // recognition in progress has returned.
    engine->m_pThread->quit();
    engine->m_pThread->wait();
    // wait() returns before the thread drops its own hold on its thread data; without this the
    // process could exit with that data still held, which LeakSanitizer reports.
    platform::waitForThreadTaskEnd(engine->m_threadTask.load(), 10000);
    // Only after the thread has ended: the object lives on that thread, and its destructor deletes
    // the QThread, which must not be running then.
    delete engine;
    releaseEngineAtExit();
}

IOcrEngine::IOcrEngine() : QObject(nullptr)
{
    m_pThread = new QThread;
    m_pThread->setObjectName("IOcrEngine");
    // Connected before start(), so the signal cannot be missed. The direct connection runs the
    // lambda inside the emission, on the new thread, so the id stored is that thread's;
    // destroyInstance reads it from another thread, hence the atomic.
    connect(m_pThread, &QThread::started, this, [this] { m_threadTask = platform::currentThreadTaskId(); },
            Qt::DirectConnection);
    // Makes the slots run on the engine thread. Qt refuses to move an object with a parent, so the
    // base class gets nullptr.
    moveToThread(m_pThread);
    m_pThread->start(QThread::InheritPriority);
    m_bEngineLoaded = false;
    // A queued connection stores a copy of its arguments and needs their types registered by name
    // before the first emission.
    qRegisterMetaType<OcrParameter>("OcrParameter");
    qRegisterMetaType<OcrExportFileType>("IOcrFrame::ExportFileType");
    // Sender and receiver are the same object, but the default connection type compares the
    // emitting thread with the receiver's: an emission from the GUI thread is queued and its slot
    // runs on the engine thread.
    connect(this, SIGNAL(sgDestoryOcrEngine()), this, SLOT(slDestoryOcrEngine()));
    connect(this, SIGNAL(sgStartOcrImage(OcrParameter)), this, SLOT(slStartOcrImage(OcrParameter)));
}

IOcrEngine::~IOcrEngine()
{
    delete m_pThread;
}

void IOcrEngine::startOcrImage(const OcrParameter& request)
{
    emit sgStartOcrImage(request);
}

void IOcrEngine::slStartOcrImage(OcrParameter request)
{
    OcrImageRecognition(request);
}

void IOcrEngine::slDestoryOcrEngine()
{
    OcrUnLoadEngine();
}

void IOcrEngine::checkEngineResult(HRESULT result)
{
    // Negative HRESULTs are failures; S_OK and other non-negative codes such as S_FALSE pass.
    if (result >= 0)
        return;
    IErrorInfo* info = nullptr;
    // GetErrorInfo hands over the calling thread's current error object and clears it, so this has
    // to run on the thread of the failed call and before another call replaces the error.
    if (GetErrorInfo(0, &info) != S_OK || !info)
        throw CAbbyyException(QString("Unknown error"));
    CEngineString description;
    info->GetDescription(description.out());
    // Released before either throw below, so neither path leaks it.
    info->Release();
    if (description.length() == 0)
        throw CAbbyyException(QString("Unknown error"));
    throw CAbbyyException(description.raw());
}

QString IOcrEngine::exportError(const QString& outputFile, const QString& reason)
{
    // The engine names the file before its reason: the sentence names it once.
    QString cause = reason;
    // For the file /out/a.pdf, the reason "Cannot write /out/a.pdf: disk full" becomes "disk
    // full". A reason with neither beginning is kept whole.
    for (const QString& head : {QStringLiteral("Cannot write in the folder of %1: "), QStringLiteral("Cannot write %1: ")}) {
        if (cause.startsWith(head.arg(outputFile))) {
            cause = cause.mid(head.arg(outputFile).size());
            break;
        }
    }
    return tr("The OCR result %1 was not written: %2").arg(outputFile, reportedFileError(cause));
}

void IOcrEngine::configureEngine()
{
    // Needs g_ocrEngine, so LoadFREngine comes first. The steps run in the order written, and the
    // first failure throws, which skips the rest and the profile.
    for (int step : {0, 3, 2, 11})
        checkEngineResult(g_ocrEngine->SetupStep(step));
    CEngineString profile(u"DocumentConversion_Accuracy");
    checkEngineResult(g_ocrEngine->LoadPredefinedProfile(profile));
}

int IOcrEngine::exportFormat(OcrExportFileType type)
{
    switch (type) {
    case OcrExportPdf:
        return EngineFormatPdf;
    case OcrExportWord:
        return EngineFormatDocx;
    case OcrExportExcel:
        return EngineFormatXls;
    case OcrExportText:
        return EngineFormatText;
    }
    // The type comes from a plain int in the request, so a value outside the enum can arrive; it
    // is exported as a Word document.
    return EngineFormatDocx;
}

bool IOcrEngine::OcrConfigurationParameter()
{
    try {
        // If loading succeeds but configuring fails, m_bEngineLoaded stays false. The next run
        // then comes here again, LoadFREngine finds the engine present, and only the configuration
        // is repeated.
        LoadFREngine();
        configureEngine();
        return true;
    } catch (const CAbbyyException& error) {
        const QString message = error.message();
        emit sgOcrImageError(message);
        qDebug().noquote() << message;
        return false;
    }
}

bool IOcrEngine::OcrUnLoadEngine()
{
    try {
        // Leaves m_bEngineLoaded as it is; the next run notices the unload because g_ocrEngine is
        // null.
        UnloadFREngine();
        return true;
    } catch (const CAbbyyException& error) {
        const QString message = error.message();
        emit sgOcrImageError(message);
        qDebug().noquote() << message;
        return false;
    }
}

// Runs one request from start to end and blocks the engine thread meanwhile, so further requests
// and an unload wait in its event queue. A run ends with either sgOcrImageError and false, or
// progress 100 and true.
bool IOcrEngine::OcrImageRecognition(const OcrParameter& request)
{
    // A document that cannot be written is told before the pages are recognised, not after.
    if (const int err = newFileError(request.outputFile)) {
        const QString message = tr("The OCR result %1 was not written: %2").arg(request.outputFile, fileErrorText(err));
        emit sgOcrImageError(message);
        qDebug().noquote() << message;
        return false;
    }
    // A run after an unload loads the engine again instead of using a released object.
    if (!m_bEngineLoaded || !g_ocrEngine) {
        // Cleared first, so that a failed set-up leaves it false.
        m_bEngineLoaded = false;
        if (!OcrConfigurationParameter())
            return false;
        m_bEngineLoaded = true;
    }
    emit sgOcrImageProgress(kEngineReady);

    constexpr VARIANT_BOOL yes = VARIANT_TRUE;
    // Outlives the document, which holds it until it is closed.
    RecognitionProgress recognitionProgress(this);
    // On the heap so that the engine objects can be released at a chosen moment, before the
    // closing signal is sent, and not only when the function returns.
    auto run = std::make_unique<RunObjects>();
    auto& imageOptions = run->imageOptions;
    auto& documentOptions = run->documentOptions;
    auto& pageOptions = run->pageOptions;
    auto& analysisOptions = run->analysisOptions;
    auto& recognitionOptions = run->recognitionOptions;
    auto& cleanupOptions = run->cleanupOptions;
    auto& document = run->document;
    auto& pages = run->pages;
    bool exporting = false;
    try {
        checkEngineResult(g_ocrEngine->CreateImagePreparationOptions(imageOptions.out()));
        requireObject(imageOptions);
        checkEngineResult(g_ocrEngine->CreateDocumentProcessingOptions(documentOptions.out()));
        requireObject(documentOptions);
        // Process receives only documentOptions, so the page, analysis, recognition and cleanup
        // settings below take effect through the objects obtained from it.
        checkEngineResult(documentOptions->GetPageProcessingOptions(pageOptions.out()));
        requireObject(pageOptions);

        imageOptions->SetColourMode(0);
        checkEngineResult(imageOptions->SetCorrectOrientation(yes));
        checkEngineResult(imageOptions->SetCorrectSkew(yes));
        checkEngineResult(pageOptions->GetPageAnalysisOptions(analysisOptions.out()));
        requireObject(analysisOptions);
        checkEngineResult(analysisOptions->SetLayoutMode(2));
        checkEngineResult(analysisOptions->SetDetectPictures(yes));
        checkEngineResult(analysisOptions->SetMinimumResolution(0));
        checkEngineResult(analysisOptions->SetColumnMode(1));
        checkEngineResult(analysisOptions->SetBlockMode(1));
        checkEngineResult(analysisOptions->SetTextOrder(2));

        checkEngineResult(pageOptions->GetRecognitionOptions(recognitionOptions.out()));
        requireObject(recognitionOptions);
        {
            CEngineString languages;
            *languages.out() = toEngineString(request.languages);
            // Engine names separated by commas, as the dialog joins them, for example
            // "English,French".
            checkEngineResult(recognitionOptions->SetLanguages(languages));
        }
        checkEngineResult(recognitionOptions->SetHighAccuracy(yes));
        checkEngineResult(recognitionOptions->SetKeepLineBreaks(yes));

        checkEngineResult(pageOptions->GetPageCleanupOptions(cleanupOptions.out()));
        requireObject(cleanupOptions);
        checkEngineResult(cleanupOptions->SetRemoveNoise(yes));

        checkEngineResult(g_ocrEngine->CreateDocument(document.out()));
        requireObject(document);
        checkEngineResult(document->SetProgressCallback(&recognitionProgress));
        emit sgOcrImageProgress(kOptionsSet);
        emit sgOcrImageProgress(kDocumentMade);

        for (const QString& file : request.imageFiles) {
            CEngineString path;
            *path.out() = toEngineString(file);
            checkEngineResult(document->AddImageFile(path, imageOptions.get(), nullptr));
            emit sgOcrImageProgress(kPictureAdded);
        }
        emit sgOcrImageProgress(kPicturesAdded);

        checkEngineResult(document->GetPages(pages.out()));
        requireObject(pages);
        int count = 0;
        checkEngineResult(pages->GetCount(&count));
        // Stops before the export, which would otherwise have no page to write.
        if (count <= 0)
            throw CAbbyyException(tr("The pictures hold no page to recognise."));

        // Counts pages, not files: one TIFF can hold several pages.
        for (int index = 0; index < count; ++index) {
            emit sgOcrImageProgress(kPagePrepared);
            // Page and image live for one turn of the loop, so the references of all pages are not
            // held at once.
            EngineRef<IPage> page;
            checkEngineResult(pages->GetPage(index, page.out()));
            requireObject(page);
            EngineRef<IPageImage> image;
            checkEngineResult(page->GetImage(image.out()));
            // Tested here and not through requireObject, so that the message can name the page;
            // index 0 is shown as page 1.
            if (!image)
                throw CAbbyyException(tr("The picture of page %1 cannot be read.").arg(index + 1));
            checkEngineResult(image->Binarize(48));
            checkEngineResult(image->Despeckle(0, yes));
            VARIANT_BOOL changed = VARIANT_FALSE;
            checkEngineResult(page->Prepare(yes, &changed));
        }
        emit sgOcrImageProgress(kPagesPrepared);

        checkEngineResult(document->Process(documentOptions.get()));
        CEngineString output;
        *output.out() = toEngineString(request.outputFile);
        const int format = exportFormat(static_cast<OcrExportFileType>(request.exportType));
        emit sgOcrImageProgress(kRecognitionFrom);

        // From here on a failure concerns the output file, so the handler words it with
        // exportError; earlier failures keep their own text.
        exporting = true;
        switch (format) {
        case EngineFormatPdf: {
            EngineRef<IPdfExportOptions> options;
            checkEngineResult(g_ocrEngine->CreatePdfExportOptions(options.out()));
            requireObject(options);
            options->SetPictureMode(2);
            options->SetPictureQuality(0);
            options->SetPictureResolution(0);
            options->SetFontMode(0);
            options->SetSecurity(0);
            checkEngineResult(document->Export(output, format, options.get()));
            break;
        }
        case EngineFormatDocx:
        // exportFormat as written here does not return the "Other" formats, but it is virtual, and
        // an override may.
        case EngineFormatOtherWord: {
            EngineRef<IWordExportOptions> options;
            checkEngineResult(g_ocrEngine->CreateWordExportOptions(options.out()));
            requireObject(options);
            checkEngineResult(options->SetKeepPictures(VARIANT_FALSE));
            EngineRef<IWordParagraphOptions> paragraphs;
            checkEngineResult(options->GetParagraphOptions(paragraphs.out()));
            requireObject(paragraphs);
            checkEngineResult(paragraphs->SetParagraphMode(0));
            checkEngineResult(options->SetKeepLayout(yes));
            checkEngineResult(document->Export(output, format, options.get()));
            break;
        }
        case EngineFormatText:
        case EngineFormatOtherText: {
            EngineRef<ITextExportOptions> options;
            checkEngineResult(g_ocrEngine->CreateTextExportOptions(options.out()));
            requireObject(options);
            checkEngineResult(options->SetPageSeparators(yes));
            checkEngineResult(document->Export(output, format, options.get()));
            break;
        }
        case EngineFormatXls:
        case EngineFormatOtherSpreadsheet: {
            EngineRef<ISpreadsheetExportOptions> options;
            checkEngineResult(g_ocrEngine->CreateSpreadsheetExportOptions(options.out()));
            requireObject(options);
            checkEngineResult(document->Export(output, format, options.get()));
            break;
        }
        default:
            break;
        }
        emit sgOcrImageProgress(kRecognitionTo);
    } catch (const CAbbyyException& error) {
        // The export's reason comes from the engine; the file and the sentence are ours.
        const QString message = exporting ? exportError(request.outputFile, error.message()) : error.message();
        // Null when the failure came before CreateDocument. Closing ends the document's hold on
        // the progress callback, which lives on this function's stack.
        if (document)
            document->Close();
        run.reset();
        emit sgOcrImageError(message);
        qDebug().noquote() << message;
        return false;
    }
    // The collection comes from the document and is released before the document closes; the
    // options and the document itself follow in run.reset().
    pages.reset();
    document->Close();
    run.reset();
    // Sent last, when the file is written and the engine objects are gone, because the dialog
    // reports success on this value.
    emit sgOcrImageProgress(100);
    return true;
}
