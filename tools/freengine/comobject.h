// Reference counting for the engine's objects; a count of live objects for the diagnostics.
#ifndef FRENGINE_COMOBJECT_H
#define FRENGINE_COMOBJECT_H

#include <atomic>

#include "platform/oleauto.h"

namespace frengine {

extern std::atomic<int> g_liveObjects;

// Implements AddRef/Release over an interface; the object deletes itself at the last Release.
template <class Interface>
class ComObject : public Interface
{
public:
    ComObject() { ++g_liveObjects; }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~ComObject() override { --g_liveObjects; }

private:
    std::atomic<ULONG> m_refs{1};
};

// A strong reference held inside the engine.
template <class T>
class Ref
{
public:
    Ref() = default;
    explicit Ref(T* adopt) : m_p(adopt) {}
    Ref(const Ref& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        std::swap(m_p, copy.m_p);
        return *this;
    }
    ~Ref()
    {
        if (m_p)
            m_p->Release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Hands out a new reference.
    T* share() const
    {
        if (m_p)
            m_p->AddRef();
        return m_p;
    }

private:
    T* m_p = nullptr;
};

} // namespace frengine

#endif // FRENGINE_COMOBJECT_H
