#pragma once

class CObject;

// Describes a class at run time, so that tables can name the format handlers and filters to create.
struct CRuntimeClass
{
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();

    // A new instance, or null for a class declared without DECLARE_DYNCREATE.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject
{
public:
    static const CRuntimeClass classCObject;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                                                                                \
public:                                                                                                      \
    static const CRuntimeClass class##name;                                                                  \
    const CRuntimeClass* GetRuntimeClass() const override                                                    \
    {                                                                                                        \
        return &class##name;                                                                                 \
    }

#define DECLARE_DYNCREATE(name)                                                                              \
    DECLARE_DYNAMIC(name)                                                                                    \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(name, base)                                                                        \
    const CRuntimeClass name::class##name                                                                    \
    {                                                                                                        \
#name, RUNTIME_CLASS(base), nullptr                                                                  \
    };

#define IMPLEMENT_DYNCREATE(name, base)                                                                      \
    CObject* name::CreateObject()                                                                            \
    {                                                                                                        \
        return new name;                                                                                     \
    }                                                                                                        \
    const CRuntimeClass name::class##name                                                                    \
    {                                                                                                        \
#name, RUNTIME_CLASS(base), &name::CreateObject                                                      \
    };

// A new instance of the class as a T; null when the class cannot be created or is no T.
template <class T>
T* CreateObjectAs(const CRuntimeClass* runtimeClass)
{
    CObject* object = runtimeClass->CreateObject();
    T* result = dynamic_cast<T*>(object);
    if (!result)
        delete object;
    return result;
}
