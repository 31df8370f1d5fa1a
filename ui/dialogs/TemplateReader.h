#pragma once

#include "platform/os/win32/Win32.h"

#include <string>

// Walks the bytes of a dialog template. Every read is checked against the end, so that a short or damaged
// template fails to parse instead of reading past its block.
class CTemplateReader
{
public:
    CTemplateReader(const void* data, int length) : m_data(static_cast<const BYTE*>(data)), m_length(length) {}

    bool ReadByte(BYTE& value);
    bool ReadWord(WORD& value);
    bool ReadDword(DWORD& value);
    bool ReadString(std::wstring& text);
    // A name or an ordinal: 0xFFFF and a 16-bit number, or a zero-terminated string.
    bool ReadNameOrOrdinal(bool& isOrdinal, WORD& ordinal, std::wstring& name);
    bool ReadBytes(int count, const BYTE*& bytes);
    // Items start on a DWORD boundary from the start of the template.
    void AlignToDword() { m_position = (m_position + 3) & ~3; }
    int GetPosition() const { return m_position; }

private:
    bool Has(int count) const { return count >= 0 && m_position <= m_length && m_length - m_position >= count; }

    const BYTE* m_data;
    int m_length;
    int m_position = 0;
};
