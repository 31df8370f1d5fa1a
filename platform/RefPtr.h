#pragma once

#include "platform/Object.h"

#include <atomic>
#include <concepts>
#include <utility>

// Base of the shared objects. A new object has no references; the last Release deletes it.
class CRefCountedObject : public CObject
{
public:
    int AddRef() { return ++m_references; }

    int Release()
    {
        const int remaining = --m_references;
        if (remaining == 0)
            OnFinalRelease();
        return remaining;
    }

protected:
    virtual void OnFinalRelease() { delete this; }

private:
    std::atomic<int> m_references = 0;
};

// Holds one reference on an object with AddRef and Release. Functions return a CRefPtr, and take a plain
// pointer, to which it converts.
template <class T>
class CRefPtr
{
public:
    CRefPtr() = default;

    CRefPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    CRefPtr(const CRefPtr& other) : CRefPtr(other.m_object) {}
    CRefPtr(CRefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U>
    requires std::convertible_to<U*, T*> CRefPtr(const CRefPtr<U>& other) : CRefPtr(other.Get()) {}

    ~CRefPtr()
    {
        if (m_object)
            m_object->Release();
    }

    CRefPtr& operator=(CRefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

template <class T, class... Args>
CRefPtr<T> MakeRef(Args&&... args)
{
    return CRefPtr<T>(new T(std::forward<Args>(args)...));
}

// Null when the object is no T.
template <class T, class U>
CRefPtr<T> DynamicRefCast(const CRefPtr<U>& object)
{
    return dynamic_cast<T*>(object.Get());
}
