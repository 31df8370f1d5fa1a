#include "framework/options/DocumentOptionMap.h"

const COptionValue* CDocumentOptionMap::Lookup(const CString& name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : found->second.get();
}

const COptionValue& CDocumentOptionMap::Get(const CString& name) const
{
    static const COptionValue missing;
    const COptionValue* value = Lookup(name);
    return value ? *value : missing;
}

COptionValue& CDocumentOptionMap::Obtain(const CString& name)
{
    if (!HasOption(name))
        SetValue(name, std::make_unique<COptionValue>());
    return *m_values.at(name);
}
