#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <vector>

// The font families of a device context, each once by its face name, with the largest font type reported
// for it (so that a face that is also TrueType counts as TrueType).
class CFontsIterator : public CObject
{
    DECLARE_DYNAMIC(CFontsIterator)

public:
    explicit CFontsIterator(HDC dc);

    void AddFont(const char* name, DWORD type);
    // Moves to the next family: false at the end.
    bool Next();
    const CString& GetName() const { return m_names[m_position]; }
    bool IsTrueType() const { return m_types[m_position] == TRUETYPE_FONTTYPE; }
    int GetCount() const { return static_cast<int>(m_names.size()); }

private:
    std::vector<CString> m_names;
    std::vector<DWORD> m_types;
    int m_position = -1;
};
