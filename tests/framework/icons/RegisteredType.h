#pragma once

#include "framework/registry/Registry.h"
#include "tests/support/TestData.h"

// A file type that is in the system's registry while this lives, and that no cache has seen yet.
class CRegisteredType
{
public:
    explicit CRegisteredType(const char* typeText)
    {
        CRegistry::WriteKeyString(os::kClassesRoot, m_extension, "", m_class);
        Set("", "", typeText);
    }

    ~CRegisteredType()
    {
        CRegistry::DeleteEntryIfUnchanged(os::kClassesRoot, m_extension, "", "");
        CRegistry::DeleteEntryIfUnchanged(os::kClassesRoot, m_class, "", "");
    }

    // With its dot.
    const CString& GetExtension() const { return m_extension; }

    // A subkey of the class begins with '\'.
    void Set(const char* subkey, const char* name, const char* text) const
    {
        CRegistry::WriteKeyString(os::kClassesRoot, m_class + subkey, name, text);
    }

private:
    const CString m_class = CString(MakeUniqueName());
    const CString m_extension = ".x" + m_class;
};
