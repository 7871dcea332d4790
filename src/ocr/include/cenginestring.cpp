// The engine string holder and the conversion from Qt strings.
#include "ocr/include/cenginestring.h"

#include <QDir>

namespace {

// Keeps one engine string per holder: constructors and assignments copy the text they are given
// into a new allocation, and the destructor frees it. Null and the allocated empty string are two
// different values here. Lengths are counted up to the first zero character, so a copy made from a
// bare pointer ends there.
int textLength(const OLECHAR* text)
{
    if (!text)
        return 0;
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

BSTR copyOf(const OLECHAR* text)
{
    return text ? SysAllocStringLen(text, UINT(textLength(text))) : nullptr;
}

} // namespace

CEngineString::CEngineString() : m_text(SysAllocStringLen(nullptr, 0)) {}

CEngineString::CEngineString(const OLECHAR* text) : m_text(copyOf(text)) {}

CEngineString::CEngineString(const CEngineString& other) : m_text(copyOf(other.m_text)) {}

CEngineString::CEngineString(const char* text)
{
    if (!text)
        return;
    const QString wide = QString::fromLocal8Bit(text);
    m_text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.utf16()), UINT(wide.size()));
}

// Two null parts give an allocated empty string, not null. Parts of 3 and 2 characters make 5, the
// second starting at index 3; the allocation itself adds the terminator.
CEngineString::CEngineString(const OLECHAR* first, const OLECHAR* second)
{
    const int a = textLength(first);
    const int b = textLength(second);
    m_text = SysAllocStringLen(nullptr, UINT(a + b));
    if (!m_text)
        return;
    for (int i = 0; i < a; ++i)
        m_text[i] = first[i];
    for (int i = 0; i < b; ++i)
        m_text[a + i] = second[i];
}

CEngineString::~CEngineString()
{
    SysFreeString(m_text);
}

CEngineString& CEngineString::operator=(const OLECHAR* text)
{
    // Copy first: the text may be this string's own.
    BSTR copy = copyOf(text);
    SysFreeString(m_text);
    m_text = copy;
    return *this;
}

CEngineString& CEngineString::operator=(const CEngineString& other)
{
    return *this = other.m_text;
}

CEngineString& CEngineString::operator+=(const OLECHAR* text)
{
    // The joined text is built before the old one goes, so the added text may be this string's
    // own. After the swap, joined frees the old string.
    CEngineString joined(m_text, text);
    std::swap(m_text, joined.m_text);
    return *this;
}

void CEngineString::release()
{
    SysFreeString(m_text);
    m_text = nullptr;
}

BSTR* CEngineString::out()
{
    // Without this, the callee's store would overwrite the only pointer to the old string.
    release();
    return &m_text;
}

int CEngineString::length() const
{
    return textLength(m_text);
}

bool CEngineString::operator==(const CEngineString& other) const
{
    if (!m_text || !other.m_text)
        return m_text == other.m_text;
    int i = 0;
    for (; m_text[i] && other.m_text[i]; ++i) {
        if (m_text[i] != other.m_text[i])
            return false;
    }
    // At least one side has ended here: "ab" against "abc" stops at index 2 and compares the
    // terminator with "c".
    return m_text[i] == other.m_text[i];
}

QString CEngineString::toQString() const
{
    return m_text ? QString::fromUtf16(m_text, length()) : QString();
}

BSTR toEngineString(const QString& text)
{
    const QString native = QDir::toNativeSeparators(text);
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(native.utf16()), UINT(native.size()));
}
