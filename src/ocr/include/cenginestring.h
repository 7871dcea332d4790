// CEngineString: the owning holder of one engine string (BSTR), and toEngineString, which makes
// an engine string of a Qt string. The holder frees its string when it goes; it is never shared.
#ifndef OCR_INCLUDE_CENGINESTRING_H
#define OCR_INCLUDE_CENGINESTRING_H

#include <QString>

#include "platform/oleauto.h"

class CEngineString
{
public:
    CEngineString();                                   // an allocated empty string
    CEngineString(const OLECHAR* text);                // copy of the text (null stays null)
    CEngineString(const CEngineString& other);
    explicit CEngineString(const char* text);          // from the locale's multi-byte text
    CEngineString(const OLECHAR* first, const OLECHAR* second);
    ~CEngineString();

    CEngineString& operator=(const OLECHAR* text);
    CEngineString& operator=(const CEngineString& other);
    CEngineString& operator+=(const OLECHAR* text);

    void release();
    // Frees the held string and hands out the field, for a call that stores a new string there.
    BSTR* out();
    BSTR raw() const { return m_text; }
    operator BSTR() const { return m_text; }
    // Characters up to the terminator; 0 for null.
    int length() const;
    bool operator==(const CEngineString& other) const;
    bool operator!=(const CEngineString& other) const { return !(*this == other); }
    OLECHAR operator[](int index) const { return m_text[index]; }

    QString toQString() const;

private:
    BSTR m_text = nullptr;
};

// A new engine string holding `text`, its separators in the system's native form (Linux keeps
// "/"); the caller owns it.
BSTR toEngineString(const QString& text);

#endif // OCR_INCLUDE_CENGINESTRING_H
