// UTF-8/UTF-16 conversion and the error slot of the engine.
#include "engineerror.h"

namespace frengine {

namespace {

std::u16string toUtf16(const std::string& text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t code = 0xfffd;
        std::size_t n = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c >> 5) == 6 && i + 1 < text.size()) {
            code = ((c & 0x1f) << 6) | (text[i + 1] & 0x3f);
            n = 2;
        } else if ((c >> 4) == 14 && i + 2 < text.size()) {
            code = ((c & 0x0f) << 12) | ((text[i + 1] & 0x3f) << 6) | (text[i + 2] & 0x3f);
            n = 3;
        } else if ((c >> 3) == 30 && i + 3 < text.size()) {
            code = ((c & 0x07) << 18) | ((text[i + 1] & 0x3f) << 12) | ((text[i + 2] & 0x3f) << 6)
                   | (text[i + 3] & 0x3f);
            n = 4;
        }
        i += n;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(char16_t(0xd800 + (code >> 10)));
            out.push_back(char16_t(0xdc00 + (code & 0x3ff)));
        } else {
            out.push_back(char16_t(code));
        }
    }
    return out;
}

} // namespace

HRESULT fail(const std::string& description, HRESULT code)
{
    SetErrorDescription(toUtf16(description).c_str());
    return code;
}

std::string toUtf8(const OLECHAR* text)
{
    std::string out;
    if (!text)
        return out;
    for (std::size_t i = 0; text[i]; ++i) {
        char32_t code = text[i];
        if (code >= 0xd800 && code < 0xdc00 && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000) {
            code = 0x10000 + ((code - 0xd800) << 10) + (text[i + 1] - 0xdc00);
            ++i;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xc0 | (code >> 6));
            out += char(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += char(0xe0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        } else {
            out += char(0xf0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3f));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        }
    }
    return out;
}

} // namespace frengine
