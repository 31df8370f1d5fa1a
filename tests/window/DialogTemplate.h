#pragma once

#include "platform/os/win32/Win32.h"

#include <vector>

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template in memory: a DLGTEMPLATE, then its items, each on a DWORD boundary.
class CTemplateBuilder
{
public:
    CTemplateBuilder(const char* title, short width, short height,
                     DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)
    {
        DLGTEMPLATE header{};
        header.style = DS_SETFONT | style;
        header.cx = width;
        header.cy = height;
        Put(&header, sizeof header);
        Word(0); // menu
        Word(0); // class
        Text(title);
        Word(8);
        Text("MS Shell Dlg");
    }

    void Item(WORD type, int id, const char* text, DWORD style, short x, short y, short width, short height)
    {
        Align();
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = width;
        item.cy = height;
        item.id = static_cast<WORD>(id);
        Put(&item, sizeof item);
        Word(0xFFFF);
        Word(type);
        Text(text);
        Word(0);
        ++reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit;
    }

    const void* Get() const { return m_bytes.data(); }
    size_t GetSize() const { return m_bytes.size(); }

private:
    void Put(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    void Word(WORD value) { Put(&value, sizeof value); }
    void Text(const char* text)
    {
        for (; *text; ++text)
            Word(static_cast<BYTE>(*text));
        Word(0);
    }
    void Align()
    {
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
    }

    std::vector<BYTE> m_bytes;
};
