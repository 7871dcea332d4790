// The language table of the engine.
#include "languages.h"

#include <algorithm>
#include <iterator>

namespace frengine {

namespace {

// Maps the dialog's comma-joined language names to rows of one constant table, matched exactly and
// with case. parseLanguages splits and trims the list and looks each name up with findLanguage,
// which returns a pointer into the table. The rows live as long as the program, so callers may
// keep these pointers and compare them to tell languages apart. A model may hold a folder part, as
// script/Cyrillic does, because it later becomes part of a file path.
const LanguageModel kLanguages[] = {
    {"English", "eng", "tesseract-ocr-eng"},
    {"ChinesePRC", "chi_sim", "tesseract-ocr-chi-sim"},
    {"Armenian", "hye", "tesseract-ocr-hye"},
    {"Bashkir", "script/Cyrillic", "tesseract-ocr-script-cyrl"},
    {"Bulgarian", "bul", "tesseract-ocr-bul"},
    {"Catalan", "cat", "tesseract-ocr-cat"},
    {"Croatian", "hrv", "tesseract-ocr-hrv"},
    {"Czech", "ces", "tesseract-ocr-ces"},
    {"Danish", "dan", "tesseract-ocr-dan"},
    {"Dutch", "nld", "tesseract-ocr-nld"},
    {"Estonian", "est", "tesseract-ocr-est"},
    {"Finnish", "fin", "tesseract-ocr-fin"},
    {"French", "fra", "tesseract-ocr-fra"},
    {"German", "deu", "tesseract-ocr-deu"},
    {"Greek", "ell", "tesseract-ocr-ell"},
    {"Hungarian", "hun", "tesseract-ocr-hun"},
    {"Italian", "ita", "tesseract-ocr-ita"},
    {"Indonesian", "ind", "tesseract-ocr-ind"},
    {"Latvian", "lav", "tesseract-ocr-lav"},
    {"Lithuanian", "lit", "tesseract-ocr-lit"},
    {"Norwegian", "nor", "tesseract-ocr-nor"},
    {"Polish", "pol", "tesseract-ocr-pol"},
    {"Portuguese", "por", "tesseract-ocr-por"},
    {"Romanian", "ron", "tesseract-ocr-ron"},
    {"Russian", "rus", "tesseract-ocr-rus"},
    {"Slovak", "slk", "tesseract-ocr-slk"},
    {"Slovenian", "slv", "tesseract-ocr-slv"},
    {"Spanish", "spa", "tesseract-ocr-spa"},
    {"Swedish", "swe", "tesseract-ocr-swe"},
    {"Tatar", "tat", "tesseract-ocr-tat"},
    {"Turkish", "tur", "tesseract-ocr-tur"},
    {"Ukrainian", "ukr", "tesseract-ocr-ukr"},
    {"Japanese", "jpn", "tesseract-ocr-jpn"},
    {"Korean", "kor", "tesseract-ocr-kor"},
};

// Strips blanks and tabs at both ends only: " Greek " has its first letter at 1 and its last at 5,
// so 5 characters are taken from 1.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

const LanguageModel* findLanguage(const std::string& name)
{
    for (const LanguageModel& row : kLanguages) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

// Stops at the first unknown name, and `models` then still holds the rows found before it.
bool parseLanguages(const std::string& names, std::vector<const LanguageModel*>& models, std::string& error)
{
    models.clear();
    std::size_t start = 0;
    while (start <= names.size()) {
        // Without a further comma the name runs to the end and start becomes size + 1, which ends
        // the loop. A trailing comma leaves start equal to size, where substr still gives an empty
        // name, so "English,,Greek," yields two rows.
        const std::size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = trimmed(names.substr(start, comma - start));
        start = comma + 1;
        if (name.empty())
            continue;
        const LanguageModel* row = findLanguage(name);
        if (!row) {
            error = "Unknown recognition language \"" + name + "\"";
            return false;
        }
        if (std::find(models.begin(), models.end(), row) == models.end())
            models.push_back(row);
    }
    if (models.empty()) {
        error = "No recognition language was chosen";
        return false;
    }
    return true;
}

} // namespace frengine
