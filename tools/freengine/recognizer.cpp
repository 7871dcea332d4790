// Tesseract recognition and the PDF and text renderers of the engine.
#include "recognizer.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <omp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/renderer.h>
#include <tesseract/resultiterator.h>

#include "outputfile.h"
#include "rendereroutput.h"

namespace frengine {

namespace {

// Switches the calling thread to the "C" locale for the guard's life.
class CLocale
{
public:
    // The locale object is made once and shared by all guards. If it could not be made, m_previous
    // stays null and the guard does nothing at either end. uselocale returns the thread's former
    // setting, so guards can nest and each puts back what it found.
    CLocale()
    {
        static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        m_previous = c ? uselocale(c) : locale_t(nullptr);
    }
    ~CLocale()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    locale_t m_previous = nullptr;
};

// Runs Tesseract's OpenMP work on the calling thread alone for the guard's life. The runtime
// reads OMP_THREAD_LIMIT only when it loads, which in the program is before main; the limit on
// active levels is the calling thread's own, and it overrides the teams Tesseract asks for.
class SerialOpenMp
{
public:
    // With no active level allowed, a parallel region runs with a team of one. The former limit is
    // put back at the end, so the caller's own OpenMP setting survives.
    SerialOpenMp() : m_previous(omp_get_max_active_levels()) { omp_set_max_active_levels(0); }
    ~SerialOpenMp() { omp_set_max_active_levels(m_previous); }
    SerialOpenMp(const SerialOpenMp&) = delete;
    SerialOpenMp& operator=(const SerialOpenMp&) = delete;

private:
    int m_previous;
};

// Joins the models in Tesseract's own syntax, which also serves as the key of m_apis: English and
// Russian give "eng+rus". Order counts, so "rus+eng" is another key with an instance of its own.
std::string setKey(const std::vector<const LanguageModel*>& languages)
{
    std::string key;
    for (const LanguageModel* row : languages)
        key += (key.empty() ? "" : "+") + std::string(row->model);
    return key;
}

// Serves the file test in checkModels; Init gets no path and finds its folder by itself. An empty
// variable counts as unset.
std::string tessdataDir()
{
    if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix && *prefix)
        return prefix;
    return "/usr/share/tesseract-ocr/5/tessdata";
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pixels a picture's header may claim, the program's own limit: a few hundred megapixels.
constexpr long long kMaxPicturePixels = 300LL * 1000 * 1000;

// Reads a picture whole: a JPEG that does not decode to its end is refused, not grey-filled.
Pix* readWhole(const std::string& path, std::string& error)
{
    l_int32 format = IFF_UNKNOWN;
    Pix* pix = nullptr;
    if (findFileFormat(path.c_str(), &format) == 0 && format == IFF_JFIF_JPEG) {
        l_int32 warnings = 0;
        // The decoder's complaints are counted in `warnings` even when a picture comes back, and
        // one is enough to refuse it. pixDestroy also nulls `pix`, which leads to the shared error
        // below.
        pix = pixReadJpeg(path.c_str(), 0, 1, &warnings, 0);
        if (pix && warnings > 0)
            pixDestroy(&pix);
    } else {
        pix = pixRead(path.c_str());
    }
    if (!pix)
        error = "Cannot read the picture " + path;
    return pix;
}

// Tesseract's monitor of one page: hands its rising percentage to the caller's progress, with 0
// at the start and 100 at the end of the page.
class PageMonitor : public tesseract::ETEXT_DESC
{
public:
    // Only a reference to the caller's function is kept, so it must outlive the monitor. The
    // default argument of write() and read() does, since it lives until the call ends.
    PageMonitor(const PageProgress& report, int page, int pageCount)
        : m_report(report), m_page(page), m_pageCount(pageCount)
    {
        progress_callback2 = &PageMonitor::step;
        tell(0);
    }
    void finished() { tell(100); }

private:
    static bool step(tesseract::ETEXT_DESC* monitor, int, int, int, int)
    {
        // Tesseract passes back the pointer given to Recognize, so the cast holds because that
        // object is a PageMonitor. The percentage comes from the inherited progress field.
        auto* self = static_cast<PageMonitor*>(monitor);
        self->tell(self->progress);
        return true;
    }
    // Clamps to 0-100 and drops whatever does not rise: 0, 30, 25, 30, 70 is told as 0, 30, 70.
    // Starting m_last at -1 lets the first 0 through.
    void tell(int percent)
    {
        percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
        if (!m_report || percent <= m_last)
            return;
        m_last = percent;
        m_report(m_page, m_pageCount, percent);
    }

    const PageProgress& m_report;
    int m_page;
    int m_pageCount;
    int m_last = -1;
};

} // namespace

Recognizer::Recognizer()
{
    // Leptonica reports unreadable pictures on stderr; the engine reports them itself.
    setMsgSeverity(L_SEVERITY_NONE);
}

Recognizer::~Recognizer()
{
    // The instances are destroyed here, not by the member's own destructor, so that the "C" locale
    // still holds while they go.
    CLocale c;
    m_apis.clear();
}

// Returns the kept instance for this set or makes one. A set that is already loaded skips the file
// check and leaves `error` alone.
tesseract::TessBaseAPI* Recognizer::api(const std::vector<const LanguageModel*>& languages, std::string& error)
{
    const std::string key = setKey(languages);
    if (auto found = m_apis.find(key); found != m_apis.end())
        return found->second.get();

    // Checking the files first lets a missing model be reported by language and package. A failing
    // Init then means files that are there but do not load, hence the advice to reinstall.
    if (!checkModels(languages, error))
        return nullptr;

    CLocale c;
    SerialOpenMp serial;
    auto made = std::make_unique<tesseract::TessBaseAPI>();
    // Given to Init rather than set afterwards, so that messages from loading the models are
    // dropped too.
    const std::vector<std::string> names{"debug_file"};
    const std::vector<std::string> values{"/dev/null"};
    if (made->Init(nullptr, key.c_str(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0) {
        std::string packages;
        for (const LanguageModel* row : languages)
            packages += (packages.empty() ? "" : ", ") + std::string(row->package);
        error = "The recognition model could not be loaded; reinstall the Debian package " + packages;
        return nullptr;
    }
    made->SetPageSegMode(tesseract::PSM_AUTO);
    // Only a loaded instance enters the map, so a set that failed is tried again on the next call.
    // The map owns it, and the pointer stays valid until the Recognizer is destroyed.
    return (m_apis[key] = std::move(made)).get();
}

bool Recognizer::prepare(const std::vector<const LanguageModel*>& languages, std::string& error)
{
    return api(languages, error) != nullptr;
}

// Each picture is decoded, recognised and added to the renderer in turn, and the first failure
// stops the loop. The target is touched only at the very end, once the whole document is in
// memory.
bool Recognizer::write(const std::vector<const LanguageModel*>& languages, const std::vector<std::string>& pictures,
                       const std::string& target, OutputKind kind, std::string& error,
                       const PageProgress& progress)
{
    tesseract::TessBaseAPI* tess = api(languages, error);
    if (!tess)
        return false;

    // The renderer's file is caught in memory; the document is then written whole, and a
    // refused write names its reason.
    RendererOutput output;
    if (!output.open(kind == OutputKind::Pdf ? "pdf" : "txt", error))
        return false;

    bool ok = true;
    {
        // This block exists to destroy the renderer before finish() is called. The drain thread
        // sees the end of the pipe only when the renderer's descriptor is closed, so finish()
        // would otherwise wait forever.
        CLocale c;
        SerialOpenMp serial;
        std::unique_ptr<tesseract::TessResultRenderer> renderer;
        // The PDF renderer needs the data folder for the font it embeds; false keeps the picture
        // visible on the page instead of writing the text layer alone.
        if (kind == OutputKind::Pdf)
            renderer = std::make_unique<tesseract::TessPDFRenderer>(output.base().c_str(), tess->GetDatapath(), false);
        else
            renderer = std::make_unique<tesseract::TessTextRenderer>(output.base().c_str());
        // The renderer opens its file in its constructor, so the link has served by now, even if
        // that opening failed.
        output.rendererOpened();
        if (!renderer->happy() || !renderer->BeginDocument(nameOf(target).c_str())) {
            error = "Cannot write " + target + ": the renderer could not start";
            ok = false;
        }
        for (std::size_t i = 0; ok && i < pictures.size(); ++i) {
            Pix* pix = readWhole(pictures[i], error);
            if (!pix) {
                ok = false;
                break;
            }
            // What ProcessPage does, with a monitor that reports the page's progress.
            PageMonitor monitor(progress, int(i), int(pictures.size()));
            // The PDF renderer uses this name to find the source picture when it embeds it; read()
            // has no renderer and sets none.
            tess->SetInputName(pictures[i].c_str());
            tess->SetImage(pix);
            if (tess->Recognize(&monitor) < 0) {
                error = "Recognition failed on the picture " + pictures[i];
                ok = false;
            } else if (!renderer->AddImage(tess)) {
                error = "Cannot write " + target + ": the renderer failed";
                ok = false;
            } else {
                monitor.finished();
            }
            pixDestroy(&pix);
        }
        if (ok && (!renderer->EndDocument() || !renderer->happy())) {
            error = "Cannot write " + target + ": the renderer failed";
            ok = false;
        }
        tess->Clear();
    }
    // Runs after a failure too, because the drain thread has to be joined; the bytes are then
    // dropped.
    const std::string bytes = output.finish();
    return ok && writeOutputFile(target, bytes, error);
}

// Walks Tesseract's results word by word and opens a paragraph or line wherever the iterator says
// one begins. On failure `pages` keeps the pages finished before the bad picture: if the third
// fails, it holds two.
bool Recognizer::read(const std::vector<const LanguageModel*>& languages, const std::vector<std::string>& pictures,
                      std::vector<PageText>& pages, std::string& error, const PageProgress& progress)
{
    tesseract::TessBaseAPI* tess = api(languages, error);
    if (!tess)
        return false;
    CLocale c;
    SerialOpenMp serial;
    pages.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string& picture = pictures[i];
        Pix* pix = readWhole(picture, error);
        if (!pix) {
            tess->Clear();
            return false;
        }
        PageMonitor monitor(progress, int(i), int(pictures.size()));
        tess->SetImage(pix);
        const bool recognised = tess->Recognize(&monitor) == 0;
        pixDestroy(&pix);
        if (!recognised) {
            error = "Recognition failed on the picture " + picture;
            tess->Clear();
            return false;
        }
        PageText page;
        std::unique_ptr<tesseract::ResultIterator> it(tess->GetIterator());
        if (it && !it->Empty(tesseract::RIL_BLOCK)) {
            // `continue` in this loop goes to the Next() test, so a skipped word still advances
            // the iterator.
            do {
                if (it->Empty(tesseract::RIL_WORD))
                    continue;
                // The test for an empty page makes sure back() below has a paragraph to return. A
                // block start also counts, so text of two blocks never shares a paragraph.
                const bool newParagraph = page.paragraphs.empty() || it->IsAtBeginningOf(tesseract::RIL_BLOCK)
                    || it->IsAtBeginningOf(tesseract::RIL_PARA);
                if (newParagraph)
                    page.paragraphs.emplace_back();
                TextParagraph& paragraph = page.paragraphs.back();
                if (newParagraph || paragraph.lines.empty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
                    paragraph.lines.emplace_back();
                    // If no box is given the height stays 0, and lineCells then cuts at any gap
                    // wider than nothing.
                    int left = 0, top = 0, right = 0, bottom = 0;
                    if (it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                        paragraph.lines.back().height = bottom - top;
                }
                // The text is allocated with new[] and belongs to the caller, hence the array form
                // of unique_ptr. A line opened just above may stay without words when this one is
                // empty.
                std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
                if (!text || !*text.get())
                    continue;
                TextWord word;
                word.text = text.get();
                int top = 0, bottom = 0;
                it->BoundingBox(tesseract::RIL_WORD, &word.left, &top, &word.right, &bottom);
                paragraph.lines.back().words.push_back(std::move(word));
            } while (it->Next(tesseract::RIL_WORD));
        }
        // The iterator points into the results held by `tess`, so it has to go before Clear()
        // frees them.
        it.reset();
        // Lines whose words were all empty are no lines.
        for (TextParagraph& paragraph : page.paragraphs) {
            std::vector<TextLine> kept;
            for (TextLine& line : paragraph.lines) {
                if (!line.words.empty())
                    kept.push_back(std::move(line));
            }
            paragraph.lines = std::move(kept);
        }
        // Dropping lines can leave paragraphs with none, so this pass must follow the one over
        // lines. A picture without text still gives a page, which keeps `pages` in step with
        // `pictures`.
        std::vector<TextParagraph> paragraphs;
        for (TextParagraph& paragraph : page.paragraphs) {
            if (!paragraph.lines.empty())
                paragraphs.push_back(std::move(paragraph));
        }
        page.paragraphs = std::move(paragraphs);
        pages.push_back(std::move(page));
        tess->Clear();
        monitor.finished();
    }
    return true;
}

// Collects a sentence for each missing model instead of stopping at the first. `error` is
// overwritten in either case, so success leaves it empty.
bool checkModels(const std::vector<const LanguageModel*>& languages, std::string& error)
{
    std::string missing;
    for (const LanguageModel* row : languages) {
        if (!fileExists(tessdataDir() + "/" + row->model + ".traineddata"))
            missing += std::string(missing.empty() ? "" : " ") + "The recognition model for " + row->name
                + " is not installed; install the Debian package " + row->package + ".";
    }
    error = missing;
    return missing.empty();
}

bool checkPicture(const std::string& path, std::string& error)
{
    l_int32 format = IFF_UNKNOWN;
    l_int32 width = 0;
    l_int32 height = 0;
    // The regular-file test comes first, so a folder or a named pipe is never opened. Only the
    // header is read, which keeps the check cheap and lets the size be judged before any pixels
    // are decoded.
    if (!fileExists(path) || findFileFormat(path.c_str(), &format) != 0 || format == IFF_UNKNOWN
        || pixReadHeader(path.c_str(), nullptr, &width, &height, nullptr, nullptr, nullptr) != 0) {
        error = "Cannot read the picture " + path;
        return false;
    }
    // Widened before multiplying, since 70000 x 70000 is 4.9 thousand million and exceeds 32 bits.
    // Exactly 300 million pixels, such as 20000 x 15000, still passes.
    if (static_cast<long long>(width) * height > kMaxPicturePixels) {
        error = "The picture is too large (" + std::to_string(width) + " x " + std::to_string(height)
            + " pixels): " + path;
        return false;
    }
    return true;
}

} // namespace frengine
