#include "dialogs/add/MethodList.h"

#include "framework/filters/CompressMethodArray.h"
#include "framework/settings/Configuration.h"
#include "resources/strings/operations.h"

void CMethodList::Fill(HWND combo, CCompressMethodArray* methods)
{
    const int stored = CConfiguration::GetCompressLevel();
    const int storedName = CConfiguration::GetCompressLevelName();
    int preselected = 0;
    if (methods)
    {
        SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        m_entries.clear();
        m_encryption = nullptr;
        const CString separator = LoadResourceString(IDS_METHOD_LEVEL_SEPARATOR);
        for (CCompressMethod* method : *methods)
        {
            if (!method->CanEncode())
                continue;
            if (method->GetKind() == MethodKind::Encryption)
            {
                m_encryption = method;
                continue;
            }
            const int first = GetEntryCount();
            const bool qualifies =
                (stored > 0 && method->GetLevel() > 0) || (stored == 0 && method->GetLevel() == 0);
            const std::vector<CString>& names = method->GetLevelNames();
            if (names.empty())
                m_entries.push_back({method, 0});
            for (int level = 0; level < static_cast<int>(names.size()); ++level)
                m_entries.push_back({method, level});
            for (int index = first; index < GetEntryCount(); ++index)
            {
                const Entry& entry = m_entries[static_cast<std::size_t>(index)];
                const CString text =
                    names.empty() ? method->GetName() : method->GetName() + separator + names[entry.level];
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
            }
            if (qualifies)
            {
                // The level name taken last time, when this method has it.
                const bool hasName = storedName > 0 && storedName < static_cast<int>(names.size());
                preselected = first + (hasName ? storedName : 0);
            }
        }
    }
    if (GetEntryCount() == 0)
    {
        m_method = nullptr;
        m_level = 0;
        return;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(preselected), 0);
    Choose(preselected);
}

void CMethodList::OnSelectionChange(HWND combo)
{
    const int index = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    if (index >= 0 && index < GetEntryCount())
        Choose(index);
}

void CMethodList::Choose(int index)
{
    m_method = m_entries[static_cast<std::size_t>(index)].method;
    m_level = m_entries[static_cast<std::size_t>(index)].level;
}

void CMethodList::StoreChoice() const
{
    if (GetEntryCount() <= 1 || !m_method)
        return;
    CConfiguration::SetCompressLevel(m_method->GetLevel());
    CConfiguration::SetCompressLevelName(m_level);
}

CRefPtr<CCompressMethod> CMethodList::GetEncryptionMethod(bool encrypted, bool passwordsMatch) const
{
    return encrypted && passwordsMatch ? m_encryption : nullptr;
}

bool PasswordsMatch(const CString& password, const CString& confirmation)
{
    // Byte for byte: a double-byte character is equal only to itself, and no case is folded.
    return password == confirmation;
}
