// UTF-8 decoding for the document writers: code points of a text, invalid sequences skipped.
#ifndef FRENGINE_UTF8_H
#define FRENGINE_UTF8_H

#include <cstdint>
#include <string>
#include <vector>

namespace frengine {

// The code points of the text; bytes that do not form a valid, shortest-form UTF-8 sequence of a
// scalar value are skipped.
std::vector<char32_t> codePoints(const std::string& utf8);
// The text as UTF-16 code units (surrogate pairs above U+FFFF).
std::u16string toUtf16(const std::string& utf8);

} // namespace frengine

#endif // FRENGINE_UTF8_H
