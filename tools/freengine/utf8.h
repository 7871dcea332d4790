// The engine's one UTF-8 codec: code points of a text (bytes that form no valid character
// skipped), UTF-16 for the error slot and the XLS writer, and UTF-8 from code points and from
// engine strings.
#ifndef FRENGINE_UTF8_H
#define FRENGINE_UTF8_H

#include <cstdint>
#include <string>
#include <vector>

namespace frengine {

// The code points of the text; bytes that do not form a valid, shortest-form UTF-8 sequence of a
// scalar value are skipped.
std::vector<char32_t> codePoints(const std::string& utf8);
// The text as UTF-16 code units (surrogate pairs above U+FFFF), skipped bytes as above.
std::u16string toUtf16(const std::string& utf8);
// Appends the code point in UTF-8.
void appendUtf8(std::string& out, char32_t c);
// A null-terminated UTF-16 engine string in UTF-8 (empty for null); a surrogate pair becomes
// one character.
std::string toUtf8(const char16_t* text);

} // namespace frengine

#endif // FRENGINE_UTF8_H
