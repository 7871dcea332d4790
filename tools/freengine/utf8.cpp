// UTF-8 to code points and to UTF-16, and back to UTF-8.
#include "utf8.h"

namespace frengine {

// Converts between UTF-8, code points and UTF-16, with the strictness on the decoding side.
// codePoints drops malformed input one byte at a time and tries again at the next byte, so a
// damaged character does not swallow the text after it. toUtf16 builds on it and therefore never
// meets a surrogate; toUtf8 joins surrogate pairs and leaves the encoding to appendUtf8.
std::vector<char32_t> codePoints(const std::string& utf8)
{
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is dropped before its missing bytes are read.
        if (i + std::size_t(extra) >= n) {
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + std::size_t(k)] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (s[i + std::size_t(k)] & 0x3F);
        }
        // `minimum` refuses overlong forms: C0 80 decodes to 0, below 0x80. In E2 82 41 the third
        // byte is no continuation, so E2 and then 82 are skipped and "A" is kept.
        if (!valid || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::u16string toUtf16(const std::string& utf8)
{
    std::u16string out;
    for (char32_t cp : codePoints(utf8)) {
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then twice 6 bits.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(const char16_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (std::size_t i = 0; text[i]; ++i) {
        char32_t code = text[i];
        // Looking one unit ahead stays inside the text, because text[i] is not the terminator; a
        // terminator there fails the range test.
        if (code >= 0xD800 && code < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, code);
    }
    return out;
}

} // namespace frengine
