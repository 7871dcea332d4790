// A recording stand-in for the OCR engine library. Every call appends "Name values" to the file
// named by FAKE_FRENGINE_LOG; FAKE_FRENGINE_FAIL ("Name" or "Name#n", the n-th call since the
// setting changed) makes that call fail, with the description "fake failure in Name" unless
// FAKE_FRENGINE_NOTEXT is set (an "@tag" suffix only marks a new setting; FAKE_FRENGINE_FAIL2
// names a call that fails every time); FAKE_FRENGINE_NULL names a call that succeeds without its object;
// FAKE_FRENGINE_PAGES is the number of pages per picture (default 1); FAKE_FRENGINE_PROGRESS the
// percentages the export tells the progress callback for each picture. FakeEngineLiveObjects()
// counts the objects alive. Built a second time without GetEngineObjectEx.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "ocr/include/frengine.h"

// Nothing is recognised or written out here: engine methods pass their name and arguments to
// call(), which logs them and decides from the environment whether to return S_OK or E_FAIL.
// Objects come from give(), which asks call() first and only then builds one, so a failed creation
// leaves the out pointer null. Option values live on only in the log, while Document keeps a
// picture count and a progress callback that later calls use. The environment is read anew on each
// call, so a test can change the behaviour while the library stays loaded.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Raised and lowered by the Object constructor and destructor. It is atomic because it is changed
// without g_mutex.
std::atomic<int> g_live{0};
// Guards g_lastFailure and g_counts, which must change together when the failure setting changes.
std::mutex g_mutex;
std::string g_lastFailure;
// Calls per name since the setting last changed, counted even while no failure is asked for.
std::map<std::string, int> g_counts;

// An unset variable and one set to nothing both give an empty string, so callers can't tell them
// apart.
std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string utf8(const OLECHAR* text)
{
    std::string out;
    for (int i = 0; text && text[i]; ++i)
        out += text[i] < 0x80 ? char(text[i]) : '?';
    return out;
}

void log(const std::string& line)
{
    const std::string path = env("FAKE_FRENGINE_LOG");
    if (path.empty())
        return;
    // Opening and closing the file for each line lets a test read the log between calls and keeps
    // the lines if the process dies. If the file can't be opened, the line is dropped and the call
    // goes on as usual.
    if (FILE* file = std::fopen(path.c_str(), "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// Records the call; a failure result when the call is the one to fail.
HRESULT call(const std::string& name, const std::string& values = std::string())
{
    // Logged before the outcome is known, so a call that is made to fail still appears in the log.
    log(values.empty() ? name : name + " " + values);
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string failure = env("FAKE_FRENGINE_FAIL");
    // Clearing before the count below makes the current call number 1 under the new setting. Going
    // from "Export@a" to "Export@b" therefore makes the next Export fail again, though the name is
    // the same.
    if (failure != g_lastFailure) {
        g_lastFailure = failure;
        g_counts.clear();
    }
    const int count = ++g_counts[name];
    // "@tag" only marks a new setting.
    const std::string wanted = failure.substr(0, failure.find('@'));
    const auto hash = wanted.find('#');
    const std::string failName = wanted.substr(0, hash);
    // Without '#', only the first call of that name fails.
    const int failCount = hash == std::string::npos ? 1 : std::atoi(wanted.c_str() + hash + 1);
    // Compared as a whole, so this variable takes a plain name without "#n" or "@tag".
    const bool second = env("FAKE_FRENGINE_FAIL2") == name;
    if (!second && (failName != name || failCount != count))
        return S_OK;
    if (env("FAKE_FRENGINE_NOTEXT").empty()) {
        std::u16string text;
        for (char c : "fake failure in " + name)
            text += char16_t(c);
        SetErrorDescription(text.c_str());
    } else {
        // Clears the error information, so that the caller doesn't read the description of an
        // earlier failure as this one's.
        SetErrorInfo(0, nullptr);
    }
    return E_FAIL;
}

bool nullObject(const std::string& name)
{
    return env("FAKE_FRENGINE_NULL") == name;
}

// Reference counting shared by the fake's objects. The protected destructor keeps outside code
// from deleting one directly; the last Release does it.
template <class Interface>
class Object : public Interface
{
public:
    Object() { ++g_live; }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // Kept in a local because m_refs is gone once the object has deleted itself.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~Object() override { --g_live; }

private:
    // Starts at 1 for the caller that receives the object from give(), which is why give() makes
    // no AddRef.
    std::atomic<ULONG> m_refs{1};
};

// Makes a new object for an out-pointer call, or leaves it null on failure.
template <class T, class I>
HRESULT give(const std::string& name, I** out, const std::string& values = std::string())
{
    *out = nullptr;
    const HRESULT result = call(name, values);
    // For a name in FAKE_FRENGINE_NULL this returns success with *out still null, a case that
    // callers must test apart from the result.
    if (result < 0 || nullObject(name))
        return result;
    *out = new T;
    return result;
}

// Logs the raw number, so VARIANT_TRUE appears as -1, as in "SetCorrectSkew -1".
std::string b(VARIANT_BOOL value) { return std::to_string(value); }
std::string n(int value) { return std::to_string(value); }

class ImagePreparationOptions : public Object<IImagePreparationOptions>
{
public:
    HRESULT SetColourMode(int v) override { return call("SetColourMode", n(v)); }
    HRESULT SetCorrectOrientation(VARIANT_BOOL v) override { return call("SetCorrectOrientation", b(v)); }
    HRESULT SetCorrectSkew(VARIANT_BOOL v) override { return call("SetCorrectSkew", b(v)); }
};

class PageAnalysisOptions : public Object<IPageAnalysisOptions>
{
public:
    HRESULT SetLayoutMode(int v) override { return call("SetLayoutMode", n(v)); }
    HRESULT SetDetectPictures(VARIANT_BOOL v) override { return call("SetDetectPictures", b(v)); }
    HRESULT SetMinimumResolution(int v) override { return call("SetMinimumResolution", n(v)); }
    HRESULT SetColumnMode(int v) override { return call("SetColumnMode", n(v)); }
    HRESULT SetBlockMode(int v) override { return call("SetBlockMode", n(v)); }
    HRESULT SetTextOrder(int v) override { return call("SetTextOrder", n(v)); }
};

class RecognitionOptions : public Object<IRecognitionOptions>
{
public:
    HRESULT SetLanguages(BSTR v) override { return call("SetLanguages", utf8(v)); }
    HRESULT SetHighAccuracy(VARIANT_BOOL v) override { return call("SetHighAccuracy", b(v)); }
    HRESULT SetKeepLineBreaks(VARIANT_BOOL v) override { return call("SetKeepLineBreaks", b(v)); }
};

class PageCleanupOptions : public Object<IPageCleanupOptions>
{
public:
    HRESULT SetRemoveNoise(VARIANT_BOOL v) override { return call("SetRemoveNoise", b(v)); }
};

// The getters make a new object each time instead of sharing one, so asking twice gives two
// objects, and each needs its own Release before the live count can fall back.
class PageProcessingOptions : public Object<IPageProcessingOptions>
{
public:
    HRESULT GetPageAnalysisOptions(IPageAnalysisOptions** o) override { return give<PageAnalysisOptions>("GetPageAnalysisOptions", o); }
    HRESULT GetRecognitionOptions(IRecognitionOptions** o) override { return give<RecognitionOptions>("GetRecognitionOptions", o); }
    HRESULT GetPageCleanupOptions(IPageCleanupOptions** o) override { return give<PageCleanupOptions>("GetPageCleanupOptions", o); }
};

class DocumentProcessingOptions : public Object<IDocumentProcessingOptions>
{
public:
    HRESULT GetPageProcessingOptions(IPageProcessingOptions** o) override { return give<PageProcessingOptions>("GetPageProcessingOptions", o); }
};

class PageImage : public Object<IPageImage>
{
public:
    HRESULT Binarize(int v) override { return call("Binarize", n(v)); }
    HRESULT Despeckle(int v, VARIANT_BOOL k) override { return call("Despeckle", n(v) + " " + b(k)); }
};

class Page : public Object<IPage>
{
public:
    HRESULT GetImage(IPageImage** o) override { return give<PageImage>("GetImage", o); }
    HRESULT Prepare(VARIANT_BOOL v, VARIANT_BOOL* changed) override
    {
        // Written before call(), so the caller's variable is set even when Prepare is made to
        // fail.
        if (changed)
            *changed = VARIANT_FALSE;
        return call("Prepare", b(v));
    }
};

class PageCollection : public Object<IPageCollection>
{
public:
    // Filled in by Document::GetPages after creation; a collection made elsewhere would report 0
    // pages.
    int count = 0;
    HRESULT GetCount(int* c) override
    {
        *c = count;
        return call("GetCount", n(count));
    }
    // The index is only logged, not compared with count.
    HRESULT GetPage(int i, IPage** o) override { return give<Page>("GetPage", o, n(i)); }
};

// Format is the number that Kind() reports, which Document::Export logs beside the format it was
// given, so a test can see whether the two agree.
template <class Interface, int Format>
class Export : public Object<Interface>
{
public:
    int Kind() const override { return Format; }
};

class PdfExportOptions : public Export<IPdfExportOptions, 4>
{
public:
    HRESULT SetPictureMode(int v) override { return call("SetPictureMode", n(v)); }
    HRESULT SetPictureQuality(int v) override { return call("SetPictureQuality", n(v)); }
    HRESULT SetPictureResolution(int v) override { return call("SetPictureResolution", n(v)); }
    HRESULT SetFontMode(int v) override { return call("SetFontMode", n(v)); }
    HRESULT SetSecurity(int v) override { return call("SetSecurity", n(v)); }
};

class WordParagraphOptions : public Object<IWordParagraphOptions>
{
public:
    HRESULT SetParagraphMode(int v) override { return call("SetParagraphMode", n(v)); }
};

class WordExportOptions : public Export<IWordExportOptions, 8>
{
public:
    HRESULT SetKeepPictures(VARIANT_BOOL v) override { return call("SetKeepPictures", b(v)); }
    HRESULT GetParagraphOptions(IWordParagraphOptions** o) override { return give<WordParagraphOptions>("GetParagraphOptions", o); }
    HRESULT SetKeepLayout(VARIANT_BOOL v) override { return call("SetKeepLayout", b(v)); }
};

class TextExportOptions : public Export<ITextExportOptions, 6>
{
public:
    HRESULT SetPageSeparators(VARIANT_BOOL v) override { return call("SetPageSeparators", b(v)); }
};

class SpreadsheetExportOptions : public Export<ISpreadsheetExportOptions, 3>
{
};

class Document : public Object<IDocument>
{
public:
    HRESULT AddImageFile(BSTR path, IImagePreparationOptions* options, IUnknownBase* pages) override
    {
        const HRESULT result = call("AddImageFile", utf8(path) + (options ? " options" : " none") + (pages ? " pages" : " null"));
        // A failed picture isn't counted, so it adds no pages in GetPages and no progress in
        // Export.
        if (result >= 0)
            ++m_pictures;
        return result;
    }
    HRESULT GetPages(IPageCollection** o) override
    {
        const HRESULT result = give<PageCollection>("GetPages", o);
        // Null after a failure or when a null object was asked for. Otherwise give() has just made
        // a PageCollection, which is what makes the downcast valid.
        if (*o) {
            const std::string pages = env("FAKE_FRENGINE_PAGES");
            // Two pictures with FAKE_FRENGINE_PAGES at 3 give 6 pages. The number is fixed here,
            // so pictures added later don't change this collection.
            static_cast<PageCollection*>(*o)->count = m_pictures * (pages.empty() ? 1 : std::atoi(pages.c_str()));
        }
        return result;
    }
    HRESULT Process(IDocumentProcessingOptions* o) override { return call("Process", o ? "options" : "none"); }
    HRESULT Export(BSTR path, int format, IExportOptions* o) override
    {
        // The last value is the options' own Kind(), or "none" without options.
        const HRESULT result = call("Export", utf8(path) + " " + n(format) + " " + (o ? n(o->Kind()) : "none"));
        // FAKE_FRENGINE_PROGRESS: the percentages told for every picture's page, such as "0,50,100".
        const std::string steps = env("FAKE_FRENGINE_PROGRESS");
        // Runs whatever the result of the call, so a failing export reports progress too. Steps
        // are told per picture; FAKE_FRENGINE_PAGES plays no part.
        for (int page = 0; m_progress && !steps.empty() && page < m_pictures; ++page) {
            for (std::size_t at = 0; at != std::string::npos && at < steps.size();) {
                // atoi stops at the comma, so for "0,50,100" the positions 0, 2 and 5 yield 0, 50
                // and 100. With two pictures the callback gets page 0 of 2 three times, then page
                // 1 of 2 three times.
                m_progress->OnProgress(page, m_pictures, std::atoi(steps.c_str() + at));
                at = steps.find(',', at);
                at = at == std::string::npos ? at : at + 1;
            }
        }
        return result;
    }
    HRESULT Close() override
    {
        // Forgotten before the call is judged, so even a failing Close ends the use of the
        // callback.
        m_progress = nullptr;
        return call("Close");
    }
    HRESULT SetProgressCallback(IProgressCallback* callback) override
    {
        // Stored even when the call is made to fail, and without taking a reference: the callback
        // must stay alive until Close or until another one, or null, is set.
        m_progress = callback;
        return call("SetProgressCallback", callback ? "set" : "null");
    }

private:
    int m_pictures = 0;
    IProgressCallback* m_progress = nullptr;
};

class Engine : public Object<IEngine>
{
public:
    HRESULT SetupStep(int v) override { return call("SetupStep", n(v)); }
    HRESULT LoadPredefinedProfile(BSTR v) override { return call("LoadPredefinedProfile", utf8(v)); }
    HRESULT CreateImagePreparationOptions(IImagePreparationOptions** o) override { return give<ImagePreparationOptions>("CreateImagePreparationOptions", o); }
    HRESULT CreateDocumentProcessingOptions(IDocumentProcessingOptions** o) override { return give<DocumentProcessingOptions>("CreateDocumentProcessingOptions", o); }
    HRESULT CreateDocument(IDocument** o) override { return give<Document>("CreateDocument", o); }
    HRESULT CreatePdfExportOptions(IPdfExportOptions** o) override { return give<PdfExportOptions>("CreatePdfExportOptions", o); }
    HRESULT CreateWordExportOptions(IWordExportOptions** o) override { return give<WordExportOptions>("CreateWordExportOptions", o); }
    HRESULT CreateTextExportOptions(ITextExportOptions** o) override { return give<TextExportOptions>("CreateTextExportOptions", o); }
    HRESULT CreateSpreadsheetExportOptions(ISpreadsheetExportOptions** o) override { return give<SpreadsheetExportOptions>("CreateSpreadsheetExportOptions", o); }
};

} // namespace

#ifndef FAKE_WITHOUT_ENGINE_EXPORT
// Hands out a new Engine on each call, with one reference owned by the caller.
FAKE_EXPORT HRESULT GetEngineObjectEx(void* reserved, IEngine** engine)
{
    const HRESULT result = give<Engine>("GetEngineObjectEx", engine, reserved ? "reserved" : "null");
    return result;
}
#endif

FAKE_EXPORT HRESULT DeinitializeEngine()
{
    // The objects still alive are written to the log, such as "live=0" when all were released; the
    // number doesn't affect the result.
    const HRESULT result = call("DeinitializeEngine", "live=" + n(g_live));
    // A failure comes back as 1 instead of E_FAIL. It isn't negative, so a caller has to compare
    // with 0 to notice it.
    return result < 0 ? 1 : 0;
}

// Read directly, with no log line and no count, so a test can ask at any time without disturbing
// the recorded calls.
FAKE_EXPORT int FakeEngineLiveObjects()
{
    return g_live;
}
