// The XLS workbook of recognised pages: BIFF8 records in a Compound File, one sheet per picture
// ("Page n"), one row per text line, the line cut into cells at wide gaps between words, every
// text in the shared-string table. Rows past 65536, cells past 256 and characters past 32767 in
// a cell are cut off (the format holds no more).
#ifndef FRENGINE_XLSWRITER_H
#define FRENGINE_XLSWRITER_H

#include <string>
#include <vector>

#include "pagetext.h"

namespace frengine {

// One sheet's rows of cell texts (UTF-8).
using SheetRows = std::vector<std::vector<std::string>>;

// The rows of a recognised page.
SheetRows sheetRows(const PageText& page);
// The BIFF8 workbook stream of the sheets, named "Page 1", "Page 2", ...
std::string biffWorkbook(const std::vector<SheetRows>& sheets);
// Writes the workbook to `target` (temporary file, then rename); false with `error`.
bool writeXls(const std::vector<PageText>& pages, const std::string& target, std::string& error);

} // namespace frengine

#endif // FRENGINE_XLSWRITER_H
