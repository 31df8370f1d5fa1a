/*
 * Decodes the little-endian fields of a dialog template, moving one shared position forward. Each
 * read checks the bytes left before touching them and returns false when they run out, so a caller
 * can chain reads and stop at the first failure.
 */
#include "ui/dialogs/TemplateReader.h"

bool CTemplateReader::ReadByte(BYTE& value)
{
    if (!Has(1))
        return false;
    value = m_data[m_position++];
    return true;
}

bool CTemplateReader::ReadWord(WORD& value)
{
    if (!Has(2))
        return false;
    // Built from two bytes, low one first, so an odd position works too: 34 12 gives 0x1234.
    value = static_cast<WORD>(m_data[m_position] | (m_data[m_position + 1] << 8));
    m_position += 2;
    return true;
}

bool CTemplateReader::ReadDword(DWORD& value)
{
    WORD low = 0;
    WORD high = 0;
    if (!Has(4) || !ReadWord(low) || !ReadWord(high))
        return false;
    value = low | (static_cast<DWORD>(high) << 16);
    return true;
}

bool CTemplateReader::ReadString(std::wstring& text)
{
    text.clear();
    for (;;)
    {
        WORD unit = 0;
        if (!ReadWord(unit))
            return false;
        if (unit == 0)
            return true;
        text.push_back(static_cast<wchar_t>(unit));
    }
}

bool CTemplateReader::ReadNameOrOrdinal(bool& isOrdinal, WORD& ordinal, std::wstring& name)
{
    WORD first = 0;
    if (!Has(2))
        return false;
    // Looks without moving, because a first unit other than 0xFFFF already belongs to the string.
    // A zero unit gives an empty name.
    first = static_cast<WORD>(m_data[m_position] | (m_data[m_position + 1] << 8));
    name.clear();
    ordinal = 0;
    isOrdinal = first == 0xFFFF;
    if (isOrdinal)
    {
        m_position += 2;
        return ReadWord(ordinal);
    }
    return ReadString(name);
}

bool CTemplateReader::ReadBytes(int count, const BYTE*& bytes)
{
    if (!Has(count))
        return false;
    // Points into the template itself, so it is valid no longer than that block.
    bytes = m_data + m_position;
    m_position += count;
    return true;
}
