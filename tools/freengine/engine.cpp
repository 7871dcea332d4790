// The engine object, its options, documents and pages, and the library's two exports.
#include <string>
#include <vector>

#include "comobject.h"
#include "docxwriter.h"
#include "engineerror.h"
#include "languages.h"
#include "ocr/include/frengine.h"
#include "recognizer.h"
#include "utf8.h"
#include "xlswriter.h"

// Implements a reference-counted OCR engine behind COM-like interfaces and exports the C functions
// through which a host obtains it. The host creates option objects and a document from the engine,
// adds pictures, calls Process and then Export. Process fixes the languages, while the pictures
// themselves go to the engine's Recognizer during Export, which yields PDF or text directly, or
// page texts for the DOCX and XLS writers. Many option setters accept their value without storing
// it. Objects are handed out with one reference that the caller must release.
#define FRENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace frengine {

// The definition behind the extern declaration in comobject.h; it stays outside the unnamed
// namespace so that other source files can link to it.
std::atomic<int> g_liveObjects{0};

namespace {

// Passes on the reference the object was born with: ComObject starts counting at 1, so no AddRef
// is made here, and one Release by the caller deletes an object that nobody else holds.
template <class T>
HRESULT handOut(T** out, T* object)
{
    *out = object;
    return S_OK;
}

class ImagePreparationOptions final : public ComObject<IImagePreparationOptions>
{
public:
    // The comma expression stores the value and then yields S_OK as the result.
    HRESULT SetColourMode(int mode) override { return (colourMode = mode), S_OK; }
    HRESULT SetCorrectOrientation(VARIANT_BOOL on) override { return (orientation = on), S_OK; }
    HRESULT SetCorrectSkew(VARIANT_BOOL on) override { return (skew = on), S_OK; }
    int colourMode = 0;
    VARIANT_BOOL orientation = VARIANT_FALSE;
    VARIANT_BOOL skew = VARIANT_FALSE;
};

// These setters succeed for whatever value they get and change nothing, so callers cannot use the
// result to learn whether a mode exists.
class PageAnalysisOptions final : public ComObject<IPageAnalysisOptions>
{
public:
    HRESULT SetLayoutMode(int) override { return S_OK; }
    HRESULT SetDetectPictures(VARIANT_BOOL) override { return S_OK; }
    HRESULT SetMinimumResolution(int) override { return S_OK; }
    HRESULT SetColumnMode(int) override { return S_OK; }
    HRESULT SetBlockMode(int) override { return S_OK; }
    HRESULT SetTextOrder(int) override { return S_OK; }
};

class RecognitionOptions final : public ComObject<IRecognitionOptions>
{
public:
    // Parses into a local list and assigns it last, so unknown names or a failed model check leave
    // the earlier selection in force. The two failures differ: a bad name list is reported as
    // E_INVALIDARG, a model problem with the default code of fail.
    HRESULT SetLanguages(BSTR names) override
    {
        return guarded([&] {
            std::vector<const LanguageModel*> parsed;
            std::string error;
            if (!parseLanguages(toUtf8(names), parsed, error))
                return fail(error, E_INVALIDARG);
            if (!checkModels(parsed, error))
                return fail(error);
            languages = parsed;
            return S_OK;
        });
    }
    HRESULT SetHighAccuracy(VARIANT_BOOL) override { return S_OK; }
    HRESULT SetKeepLineBreaks(VARIANT_BOOL) override { return S_OK; }
    // English applies until SetLanguages succeeds, so a host may process a document without
    // choosing a language.
    std::vector<const LanguageModel*> languages{findLanguage("English")};
};

class PageCleanupOptions final : public ComObject<IPageCleanupOptions>
{
public:
    HRESULT SetRemoveNoise(VARIANT_BOOL) override { return S_OK; }
};

// Groups three option objects that live as long as it does. The getters return the same object on
// each call, so what a host sets through one of them is what Document::Process later reads.
class PageProcessingOptions final : public ComObject<IPageProcessingOptions>
{
public:
    HRESULT GetPageAnalysisOptions(IPageAnalysisOptions** out) override { return give(out, analysis); }
    HRESULT GetRecognitionOptions(IRecognitionOptions** out) override { return give(out, recognition); }
    HRESULT GetPageCleanupOptions(IPageCleanupOptions** out) override { return give(out, cleanup); }

    // Ref adopts the new object's initial reference without another AddRef, which leaves the count
    // at 1 and ties the object to this member.
    Ref<PageAnalysisOptions> analysis{new PageAnalysisOptions};
    Ref<RecognitionOptions> recognition{new RecognitionOptions};
    Ref<PageCleanupOptions> cleanup{new PageCleanupOptions};

private:
    // Shares the member instead of creating an object: the count rises by one, and the caller owes
    // a Release for it.
    template <class I, class T>
    static HRESULT give(I** out, const Ref<T>& ref)
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = ref.share();
        return S_OK;
    }
};

class DocumentProcessingOptions final : public ComObject<IDocumentProcessingOptions>
{
public:
    HRESULT GetPageProcessingOptions(IPageProcessingOptions** out) override
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = page.share();
        return S_OK;
    }
    Ref<PageProcessingOptions> page{new PageProcessingOptions};
};

class PageImage final : public ComObject<IPageImage>
{
public:
    HRESULT Binarize(int) override { return S_OK; }
    HRESULT Despeckle(int, VARIANT_BOOL) override { return S_OK; }
};

class Page final : public ComObject<IPage>
{
public:
    // Makes a new image object on each call. The pointer is cleared first, so a caller finds null
    // if the creation does not complete.
    HRESULT GetImage(IPageImage** out) override
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = nullptr;
        return guarded([&] { return handOut<IPageImage>(out, new PageImage); });
    }
    // Reports "not changed" in all cases; a caller that does not care may pass null for the flag.
    HRESULT Prepare(VARIANT_BOOL, VARIANT_BOOL* changed) override
    {
        if (changed)
            *changed = VARIANT_FALSE;
        return S_OK;
    }
};

// Holds a count taken when the collection was made, so pictures added to the document later do not
// show up in it.
class PageCollection final : public ComObject<IPageCollection>
{
public:
    explicit PageCollection(int count) : m_count(count) {}
    HRESULT GetCount(int* count) override
    {
        if (!count)
            return fail("Null out-pointer", E_POINTER);
        *count = m_count;
        return S_OK;
    }
    HRESULT GetPage(int index, IPage** out) override
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = nullptr;
        // Valid indices run from 0 to the count minus 1: with two pages, 0 and 1 pass while 2 and
        // -1 are refused.
        if (index < 0 || index >= m_count)
            return fail("Page index " + std::to_string(index) + " out of range", E_INVALIDARG);
        return guarded([&] { return handOut<IPage>(out, new Page); });
    }

private:
    int m_count;
};

// Binds the format to the type at compile time. Export compares Kind with the requested format, so
// a derived class given the wrong constant would be refused for its own format.
template <class Interface, int Format>
class ExportOptions : public ComObject<Interface>
{
public:
    int Kind() const override { return Format; }
};

class PdfExportOptions final : public ExportOptions<IPdfExportOptions, EngineFormatPdf>
{
public:
    HRESULT SetPictureMode(int) override { return S_OK; }
    HRESULT SetPictureQuality(int) override { return S_OK; }
    HRESULT SetPictureResolution(int) override { return S_OK; }
    HRESULT SetFontMode(int) override { return S_OK; }
    HRESULT SetSecurity(int) override { return S_OK; }
};

class WordParagraphOptions final : public ComObject<IWordParagraphOptions>
{
public:
    HRESULT SetParagraphMode(int) override { return S_OK; }
};

class WordExportOptions final : public ExportOptions<IWordExportOptions, EngineFormatDocx>
{
public:
    HRESULT SetKeepPictures(VARIANT_BOOL) override { return S_OK; }
    HRESULT GetParagraphOptions(IWordParagraphOptions** out) override
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = paragraphs.share();
        return S_OK;
    }
    HRESULT SetKeepLayout(VARIANT_BOOL) override { return S_OK; }
    // Created with the export options and shared by GetParagraphOptions, so repeated calls return
    // the same object.
    Ref<WordParagraphOptions> paragraphs{new WordParagraphOptions};
};

class TextExportOptions final : public ExportOptions<ITextExportOptions, EngineFormatText>
{
public:
    HRESULT SetPageSeparators(VARIANT_BOOL) override { return S_OK; }
};

// Has no settings; it exists so that an XLS export can be given options of the matching kind.
class SpreadsheetExportOptions final : public ExportOptions<ISpreadsheetExportOptions, EngineFormatXls>
{
};

class Engine;

// Collects picture paths, remembers the languages chosen at Process and runs the export. Process
// needs at least one picture, and Export needs an earlier successful Process.
class Document final : public ComObject<IDocument>
{
public:
    // Keeps its engine alive: the recogniser is the engine's.
    Document(Recognizer& recognizer, IUnknownBase* engine) : m_recognizer(recognizer), m_engine(engine)
    {
        m_engine->AddRef();
    }

    // Records the path, not the picture's contents, and only after checkPicture accepts the file,
    // so a refused file leaves the list as it was. The file must stay in place until the export,
    // when the recogniser receives the paths. The last argument is ignored.
    HRESULT AddImageFile(BSTR path, IImagePreparationOptions* options, IUnknownBase*) override
    {
        return guarded([&] {
            if (m_closed)
                return fail("The document is closed");
            if (!options)
                return fail("No picture options given", E_INVALIDARG);
            const std::string file = toUtf8(path);
            std::string error;
            if (!checkPicture(file, error))
                return fail(error);
            m_pictures.push_back(file);
            return S_OK;
        });
    }
    HRESULT GetPages(IPageCollection** out) override
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = nullptr;
        return guarded([&] { return handOut<IPageCollection>(out, new PageCollection(int(m_pictures.size()))); });
    }
    // Copies the language list, so a later SetLanguages has no effect on this document until
    // Process runs again. No picture is passed to the recogniser here.
    HRESULT Process(IDocumentProcessingOptions* options) override
    {
        return guarded([&] {
            if (!options)
                return fail("No processing options given", E_INVALIDARG);
            if (m_pictures.empty())
                return fail("The document holds no page");
            // The cast is unchecked: the options must come from this library's
            // CreateDocumentProcessingOptions, as another implementation of the interface would
            // have a different layout.
            m_languages = static_cast<DocumentProcessingOptions*>(options)->page->recognition->languages;
            std::string error;
            if (!m_recognizer.prepare(m_languages, error))
                return fail(error);
            m_processed = true;
            return S_OK;
        });
    }
    // Checks state, format, options and target in that order before any recognition starts, so a
    // wrong argument costs no work and writes no output.
    HRESULT Export(BSTR path, int format, IExportOptions* options) override
    {
        return guarded([&] {
            if (!m_processed)
                return fail("The document has not been processed");
            if (format != EngineFormatPdf && format != EngineFormatText && format != EngineFormatDocx
                && format != EngineFormatXls)
                return fail("Unknown export format " + std::to_string(format), E_INVALIDARG);
            // Options made for another format are refused even if both are valid: PDF options with
            // the DOCX format fail here.
            if (!options || options->Kind() != format)
                return fail("The export options do not match the format", E_INVALIDARG);
            const std::string target = toUtf8(path);
            if (target.empty())
                return fail("No output file given", E_INVALIDARG);
            std::string error;
            // Looks at m_progress on each report, so a missing callback is simply skipped. The
            // lambda captures this and is used within this call.
            const PageProgress progress = [this](int page, int pageCount, int percent) {
                if (m_progress)
                    m_progress->OnProgress(page, pageCount, percent);
            };
            // These two formats are built by the engine's own writers from the page texts, so all
            // pages are read into memory first; PDF and text files are written by the recogniser
            // itself.
            if (format == EngineFormatDocx || format == EngineFormatXls) {
                std::vector<PageText> pages;
                if (!m_recognizer.read(m_languages, m_pictures, pages, error, progress))
                    return fail(error);
                const bool written = format == EngineFormatDocx ? writeDocx(pages, target, error)
                                                           : writeXls(pages, target, error);
                return written ? S_OK : fail(error);
            }
            if (!m_recognizer.write(m_languages, m_pictures, target,
                                    format == EngineFormatPdf ? OutputKind::Pdf : OutputKind::Text, error, progress))
                return fail(error);
            return S_OK;
        });
    }
    // Later AddImageFile calls fail, and the callback pointer is dropped so that the caller may
    // destroy the callback afterwards. The engine reference remains until the last Release.
    HRESULT Close() override
    {
        m_closed = true;
        m_pictures.clear();
        m_progress = nullptr;
        return S_OK;
    }
    // Stores the bare pointer without taking a reference: the callback must outlive its use, until
    // Close or until another pointer, possibly null, replaces it.
    HRESULT SetProgressCallback(IProgressCallback* callback) override
    {
        m_progress = callback;
        return S_OK;
    }

private:
    // Private, so a document can end only through Release. Dropping the engine reference may
    // delete the engine and its recogniser, so m_recognizer must not be used after this.
    ~Document() override { m_engine->Release(); }
    // Refers to a member of the engine; it stays valid because of the reference held through
    // m_engine.
    Recognizer& m_recognizer;
    IUnknownBase* m_engine;
    std::vector<std::string> m_pictures;
    std::vector<const LanguageModel*> m_languages;
    bool m_processed = false;
    bool m_closed = false;
    IProgressCallback* m_progress = nullptr;  // the caller's
};

class Engine final : public ComObject<IEngine>
{
public:
    HRESULT SetupStep(int) override { return S_OK; }
    HRESULT LoadPredefinedProfile(BSTR name) override
    {
        return guarded([&] {
            // A single profile name is accepted, and loading it changes no setting; any other name
            // is an error.
            if (toUtf8(name) != "DocumentConversion_Accuracy")
                return fail("Unknown profile " + toUtf8(name), E_INVALIDARG);
            return S_OK;
        });
    }
    HRESULT CreateImagePreparationOptions(IImagePreparationOptions** out) override { return make<ImagePreparationOptions>(out); }
    HRESULT CreateDocumentProcessingOptions(IDocumentProcessingOptions** out) override { return make<DocumentProcessingOptions>(out); }
    HRESULT CreateDocument(IDocument** out) override
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = nullptr;
        // The document takes its own reference to this engine, so a host may release the engine
        // before its documents.
        return guarded([&] { return handOut<IDocument>(out, new Document(m_recognizer, this)); });
    }
    HRESULT CreatePdfExportOptions(IPdfExportOptions** out) override { return make<PdfExportOptions>(out); }
    HRESULT CreateWordExportOptions(IWordExportOptions** out) override { return make<WordExportOptions>(out); }
    HRESULT CreateTextExportOptions(ITextExportOptions** out) override { return make<TextExportOptions>(out); }
    HRESULT CreateSpreadsheetExportOptions(ISpreadsheetExportOptions** out) override { return make<SpreadsheetExportOptions>(out); }

private:
    template <class T, class I>
    HRESULT make(I** out)
    {
        if (!out)
            return fail("Null out-pointer", E_POINTER);
        *out = nullptr;
        return guarded([&] { return handOut<I>(out, new T); });
    }
    // Shared by all documents of this engine, not created per document.
    Recognizer m_recognizer;
};

} // namespace

} // namespace frengine

// Each call creates a separate engine that the caller must release; the first argument is ignored.
// It sits outside the namespace with C linkage, so a host can look it up by its plain name.
FRENGINE_EXPORT HRESULT GetEngineObjectEx(void*, IEngine** engine)
{
    if (!engine)
        return frengine::fail("Null out-pointer", E_POINTER);
    *engine = nullptr;
    return frengine::guarded([&] {
        *engine = new frengine::Engine;
        return S_OK;
    });
}

// Frees nothing: engines and their objects end with their last Release, whether this is called
// before or after.
FRENGINE_EXPORT HRESULT DeinitializeEngine()
{
    return S_OK;
}
