#pragma once

#include "framework/filters/CompressMethod.h"
#include "platform/os/win32/Win32.h"

#include <vector>

class CCompressMethodArray;

// The compression combo box of the add, drop-add, add-to-archive and convert dialogs: one entry for each level
// name of each method that the format can encode with (one for a method without level names), with the
// format's encryption method set apart. The last choice is kept in the settings: the method's own level, and
// which of its level names it was.
class CMethodList
{
public:
    // Fills the combo box and selects the entry of the last choice. Without a table the box stays as it is and
    // nothing is chosen.
    void Fill(HWND combo, CCompressMethodArray* methods);
    // After the user has chosen another entry.
    void OnSelectionChange(HWND combo);
    // Keeps the choice for next time, unless there was nothing to choose from.
    void StoreChoice() const;

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Null when the list is empty.
    CRefPtr<CCompressMethod> GetCompressMethod() const { return m_method; }
    // An index into the chosen method's level names; 0 for a method without them.
    int GetCompressLevel() const { return m_level; }
    // The format's encryption method, when encryption is asked for and the two passwords are the same.
    CRefPtr<CCompressMethod> GetEncryptionMethod(bool encrypted, bool passwordsMatch) const;

private:
    struct Entry
    {
        CRefPtr<CCompressMethod> method;
        int level;
    };

    void Choose(int index);

    std::vector<Entry> m_entries;
    CRefPtr<CCompressMethod> m_method;
    CRefPtr<CCompressMethod> m_encryption;
    int m_level = 0;
};

// Compares password and confirmation as the user typed them, case and all.
bool PasswordsMatch(const CString& password, const CString& confirmation);
