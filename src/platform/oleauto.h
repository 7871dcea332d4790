// The OCR engine's string and error-information layer: BSTR strings (UTF-16 behind a 4-byte
// length prefix), result codes, the reference-counted base of engine objects and one error slot
// per thread. Built as one small shared library that both the program and the engine library
// link, so an error the engine sets is the one the program's thread reads.
#ifndef PLATFORM_OLEAUTO_H
#define PLATFORM_OLEAUTO_H

#include <cstdint>

#if defined(LUMADESK_OLEAUT_BUILD)
#define OLEAUT_API __attribute__((visibility("default")))
#else
#define OLEAUT_API
#endif

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using VARIANT_BOOL = std::int16_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline bool FAILED(HRESULT result) { return result < 0; }
inline bool SUCCEEDED(HRESULT result) { return result >= 0; }

// Base of every engine object: reference counted, destroyed by its last Release.
class IUnknownBase
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknownBase() = default;
};

// The description of the last failure on a thread.
class IErrorInfo : public IUnknownBase
{
public:
    // A new string the caller frees with SysFreeString.
    virtual HRESULT GetDescription(BSTR* description) = 0;
};

extern "C" {
// A new string holding the zero-terminated text; null for a null text or when out of memory.
OLEAUT_API BSTR SysAllocString(const OLECHAR* text);
// A new string of `length` characters copied from `text` (left zeroed when text is null).
OLEAUT_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Frees a string of SysAllocString*; null is allowed.
OLEAUT_API void SysFreeString(BSTR text);
// Number of characters held (from the length prefix); 0 for null.
OLEAUT_API UINT SysStringLen(BSTR text);

// Hands over the calling thread's error information (S_OK) and clears the slot, or sets
// *info to null and returns S_FALSE when there is none. `reserved` must be 0.
OLEAUT_API HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);
// Replaces the calling thread's error information (null clears it); takes a reference.
OLEAUT_API HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Sets the calling thread's error information to a plain description (null or empty clears it).
OLEAUT_API HRESULT SetErrorDescription(const OLECHAR* description);
}

#endif // PLATFORM_OLEAUTO_H
