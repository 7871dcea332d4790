// BSTR allocation and the per-thread error slot of the OCR engine's string and error layer.
#include "platform/oleauto.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Keeps strings as one malloc block, a 4-byte byte count followed by the characters and a zero,
// and hands out a pointer to the characters, so freeing and measuring step back over the count.
// Errors travel through a slot per thread: setting one stores a counted reference, and fetching it
// moves that reference to the caller and empties the slot.
constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// Keeps prefix, characters and terminator together within 0x7fffffff bytes, so the byte count
// cannot overflow its 32 bits.
constexpr UINT kMaxLength = (0x7fffffffu - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR);

std::size_t textLength(const OLECHAR* text)
{
    std::size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// The error information kept for SetErrorDescription.
class DescriptionError final : public IErrorInfo
{
public:
    // Takes over text, which the destructor frees; the count starts at 1 for the creator.
    explicit DescriptionError(BSTR text) : m_text(text) {}
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is copied because m_refs is gone after the delete.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetDescription(BSTR* description) override
    {
        if (!description)
            return E_POINTER;
        *description = SysAllocStringLen(m_text, SysStringLen(m_text));
        return *description ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~DescriptionError() override { SysFreeString(m_text); }
    std::atomic<ULONG> m_refs{1};
    BSTR m_text;
};

// One slot per thread; whatever is left in it when the thread ends is released.
struct ErrorSlot
{
    IErrorInfo* info = nullptr;
    ~ErrorSlot()
    {
        if (info)
            info->Release();
    }
};
thread_local ErrorSlot t_error;

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    if (length > kMaxLength)
        return nullptr;
    const std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    // For two characters this is 4 + 4 + 2 = 10 bytes, and the prefix holds 4, leaving out the
    // terminator.
    auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const std::uint32_t prefix = std::uint32_t(bytes);
    std::memcpy(block, &prefix, kPrefix);
    auto* chars = reinterpret_cast<OLECHAR*>(block + kPrefix);
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = textLength(text);
    // Checked before the cast to UINT, which could cut a huge length down to a small one.
    if (length > kMaxLength)
        return nullptr;
    return SysAllocStringLen(text, UINT(length));
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(reinterpret_cast<char*>(text) - kPrefix);
}

UINT SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<char*>(text) - kPrefix, kPrefix);
    return bytes / sizeof(OLECHAR);
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *info = t_error.info;
    // No AddRef here: the slot's reference passes to the caller, who must release it.
    t_error.info = nullptr;
    return *info ? S_OK : S_FALSE;
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    // Taken before the old one is released, so setting the object already in the slot does not
    // destroy it.
    if (info)
        info->AddRef();
    IErrorInfo* old = t_error.info;
    t_error.info = info;
    if (old)
        old->Release();
    return S_OK;
}

HRESULT SetErrorDescription(const OLECHAR* description)
{
    if (!description || !*description)
        return SetErrorInfo(0, nullptr);
    BSTR text = SysAllocString(description);
    if (!text)
        return E_OUTOFMEMORY;
    auto* error = new (std::nothrow) DescriptionError(text);
    if (!error) {
        SysFreeString(text);
        return E_OUTOFMEMORY;
    }
    SetErrorInfo(0, error);
    // Drops the creator's reference, 2 to 1, leaving the slot as owner.
    error->Release();
    return S_OK;
}
