// The table from the OCR dialog's language names to Tesseract models and their Debian packages.
#ifndef FRENGINE_LANGUAGES_H
#define FRENGINE_LANGUAGES_H

#include <string>
#include <vector>

namespace frengine {

struct LanguageModel
{
    const char* name;      // the dialog's name, e.g. "ChinesePRC"
    const char* model;     // Tesseract model, e.g. "chi_sim"
    const char* package;   // Debian package holding it
};

// The row of a name, or null when the name is not in the table.
const LanguageModel* findLanguage(const std::string& name);

// Parses names joined by ","; fills `models` (no repeats, in order). False with `error` set when
// a name is not in the table or none is given.
bool parseLanguages(const std::string& names, std::vector<const LanguageModel*>& models, std::string& error);

} // namespace frengine

#endif // FRENGINE_LANGUAGES_H
