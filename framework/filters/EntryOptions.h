#pragma once

#include "framework/files/TessaryFile.h"

#include <cstdint>

// What the filters of an entry read of its options and record in them: the details that a format keeps for
// its methods, such as a dictionary's size, a block count or a method's flags. The entries of archives have
// them; on any other file a filter finds none (the entry does not cast to this) and goes by its defaults.
// Options that are not set read as their default, or else as 0.
class CEntryOptions
{
public:
    virtual bool HasOption(const CString& name, bool includeDefaults = false) const = 0;
    virtual int GetIntOption(const CString& name) const = 0;
    virtual std::uint32_t GetDwordOption(const CString& name) const = 0;
    virtual void SetIntOption(const CString& name, int value) = 0;

protected:
    ~CEntryOptions() = default;
};
