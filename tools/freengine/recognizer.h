// Recognition by Tesseract: one TessBaseAPI per language set, made on the calling (engine)
// thread and kept; every Tesseract call runs under the "C" locale and on the calling thread alone
// (no OpenMP helper threads, whatever thread limit the runtime was loaded with), its messages silenced.
// Writes the searchable PDF or the UTF-8 text of a list of pictures whole (writeOutputFile);
// reads the pictures' layout for the other writers.
#ifndef FRENGINE_RECOGNIZER_H
#define FRENGINE_RECOGNIZER_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "languages.h"
#include "pagetext.h"

namespace tesseract {
class TessBaseAPI;
}

namespace frengine {

enum class OutputKind { Pdf, Text };

// Told the progress of a recognition: page (from 0) of pageCount is percent (0-100) done. Called
// on the recognising thread, at least at 0 and 100 of every page, never going back.
using PageProgress = std::function<void(int page, int pageCount, int percent)>;

class Recognizer
{
public:
    Recognizer();
    ~Recognizer();

    // Loads the models of the set (once); false with `error` naming the Debian package of a
    // missing model.
    bool prepare(const std::vector<const LanguageModel*>& languages, std::string& error);
    // Recognises the pictures (one page each) and writes `target`; false with `error`.
    bool write(const std::vector<const LanguageModel*>& languages, const std::vector<std::string>& pictures,
               const std::string& target, OutputKind kind, std::string& error,
               const PageProgress& progress = PageProgress());
    // Recognises the pictures into their paragraphs, lines and words (one page each).
    bool read(const std::vector<const LanguageModel*>& languages, const std::vector<std::string>& pictures,
              std::vector<PageText>& pages, std::string& error, const PageProgress& progress = PageProgress());

private:
    tesseract::TessBaseAPI* api(const std::vector<const LanguageModel*>& languages, std::string& error);
    std::map<std::string, std::unique_ptr<tesseract::TessBaseAPI>> m_apis;
};

// Whether a picture file can be read (its format is known, its header's size within the limit);
// false with `error`.
bool checkPicture(const std::string& path, std::string& error);

// Whether the models of the set are installed; false with `error` naming each missing language and
// the Debian package that holds it.
bool checkModels(const std::vector<const LanguageModel*>& languages, std::string& error);

} // namespace frengine

#endif // FRENGINE_RECOGNIZER_H
