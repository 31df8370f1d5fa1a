#pragma once

#include "platform/String.h"

#include <unordered_map>
#include <unordered_set>

// Makes 8.3 names that are unique within one folder.
class CShortNameMaker
{
public:
    void Reserve(const CString& shortName) { m_taken.insert(shortName); }
    CString Make(const CString& name);

private:
    std::unordered_set<CString> m_taken;
    // For each beginning of a name, the first number not yet tried with it.
    std::unordered_map<CString, int> m_nextNumber;
};

// The 8.3 form of a name that has no siblings to differ from.
CString MakeLoneShortName(const CString& name);
