/*
 * Collects the font families of a DC in the constructor and then walks them without needing the
 * DC. The position starts before the first family, so Next must answer true before GetName or
 * IsTrueType is called.
 */
#include "ui/controls/FontsIterator.h"

#include "platform/window/win32/Wnd.h"

IMPLEMENT_DYNAMIC(CFontsIterator, CObject)

namespace
{

int CALLBACK AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM iterator)
{
    // No exception may pass through GDI's enumeration; returning 0 ends it.
    try
    {
        reinterpret_cast<CFontsIterator*>(iterator)->AddFont(font->lfFaceName, type);
        return 1;
    }
    catch (...)
    {
        // The list stays as far as it got.
        ReportCallbackException();
        return 0;
    }
}

} // namespace

CFontsIterator::CFontsIterator(HDC dc)
{
    EnumFontFamiliesA(dc, nullptr, &AddFamily, reinterpret_cast<LPARAM>(this));
}

void CFontsIterator::AddFont(const char* name, DWORD type)
{
    for (size_t index = 0; index < m_names.size(); ++index)
        if (m_names[index] == name)
        {
            // TRUETYPE_FONTTYPE (4) is larger than the device (2) and raster (1) types, so it wins
            // in whatever order they are reported.
            if (type > m_types[index])
                m_types[index] = type;
            return;
        }
    m_names.emplace_back(name);
    m_types.push_back(type);
}

bool CFontsIterator::Next()
{
    if (m_position + 1 >= GetCount())
        return false;
    ++m_position;
    return true;
}
