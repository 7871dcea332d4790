// The DOCX document of recognised pages: a zip (libzip) of the content types, the package
// relations and the main document, one paragraph per recognised paragraph with line breaks
// inside it and a page break between pictures.
#ifndef FRENGINE_DOCXWRITER_H
#define FRENGINE_DOCXWRITER_H

#include <string>
#include <vector>

#include "pagetext.h"

namespace frengine {

// The main document part (word/document.xml).
std::string docxDocumentXml(const std::vector<PageText>& pages);
// UTF-8 text escaped for XML character data; invalid sequences and the characters XML 1.0
// forbids are dropped.
std::string xmlText(const std::string& utf8);
// Writes the document to `target` (temporary file, then rename); false with `error`.
bool writeDocx(const std::vector<PageText>& pages, const std::string& target, std::string& error);

} // namespace frengine

#endif // FRENGINE_DOCXWRITER_H
