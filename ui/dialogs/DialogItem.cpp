#include "ui/dialogs/DialogItem.h"

#include "ui/dialogs/TemplateReader.h"

IMPLEMENT_DYNAMIC(CDialogItem, CObject)

void AppendWideString(CDataBuffer& buffer, const std::wstring& text)
{
    for (const wchar_t unit : text)
        buffer.AppendU16LE(static_cast<std::uint16_t>(unit));
    buffer.AppendU16LE(0);
}

void AppendNameOrOrdinal(CDataBuffer& buffer, bool isOrdinal, WORD ordinal, const std::wstring& name)
{
    if (isOrdinal)
    {
        buffer.AppendU16LE(0xFFFF);
        buffer.AppendU16LE(ordinal);
    }
    else
        AppendWideString(buffer, name);
}

void CDialogItem::SetBounds(int left, int top, int right, int bottom)
{
    m_bounds = {left, top, right, bottom};
}

void CDialogItem::SetClassOrdinal(WORD ordinal)
{
    m_classIsOrdinal = true;
    m_classOrdinal = ordinal;
    m_className.clear();
}

void CDialogItem::SetClassName(const std::wstring& name)
{
    m_classIsOrdinal = false;
    m_classOrdinal = 0;
    m_className = name;
}

void CDialogItem::SetTitle(const std::wstring& text)
{
    m_titleIsOrdinal = false;
    m_titleOrdinal = 0;
    m_title = text;
}

void CDialogItem::SetTitleOrdinal(WORD ordinal)
{
    m_titleIsOrdinal = true;
    m_titleOrdinal = ordinal;
    m_title.clear();
}

bool CDialogItem::NeedsExtended() const
{
    return m_helpId != 0 || m_id < -32768 || m_id > 0xFFFF;
}

bool CDialogItem::Parse(CTemplateReader& reader, bool extended)
{
    m_helpId = 0;
    if (extended && (!reader.ReadDword(m_helpId) || !reader.ReadDword(m_exStyle) || !reader.ReadDword(m_style)))
        return false;
    if (!extended && (!reader.ReadDword(m_style) || !reader.ReadDword(m_exStyle)))
        return false;
    WORD x = 0, y = 0, cx = 0, cy = 0;
    if (!reader.ReadWord(x) || !reader.ReadWord(y) || !reader.ReadWord(cx) || !reader.ReadWord(cy))
        return false;
    const int left = static_cast<short>(x);
    const int top = static_cast<short>(y);
    SetBounds(left, top, left + static_cast<short>(cx), top + static_cast<short>(cy));
    if (extended)
    {
        DWORD id = 0;
        if (!reader.ReadDword(id))
            return false;
        m_id = static_cast<int>(id);
    }
    else
    {
        WORD id = 0;
        if (!reader.ReadWord(id))
            return false;
        m_id = id;
    }
    WORD dataSize = 0;
    const BYTE* data = nullptr;
    if (!reader.ReadNameOrOrdinal(m_classIsOrdinal, m_classOrdinal, m_className) ||
        !reader.ReadNameOrOrdinal(m_titleIsOrdinal, m_titleOrdinal, m_title) || !reader.ReadWord(dataSize) ||
        !reader.ReadBytes(dataSize, data))
        return false;
    m_creationData = CDataBuffer(data, dataSize);
    return true;
}

void CDialogItem::Write(CDataBuffer& buffer, bool extended) const
{
    if (extended)
    {
        buffer.AppendU32LE(m_helpId);
        buffer.AppendU32LE(m_exStyle);
        buffer.AppendU32LE(m_style);
    }
    else
    {
        buffer.AppendU32LE(m_style);
        buffer.AppendU32LE(m_exStyle);
    }
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.left));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.top));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.right - m_bounds.left));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.bottom - m_bounds.top));
    if (extended)
        buffer.AppendU32LE(static_cast<std::uint32_t>(m_id));
    else
        buffer.AppendU16LE(static_cast<std::uint16_t>(m_id));
    AppendNameOrOrdinal(buffer, m_classIsOrdinal, m_classOrdinal, m_className);
    AppendNameOrOrdinal(buffer, m_titleIsOrdinal, m_titleOrdinal, m_title);
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_creationData.GetLength()));
    buffer.AppendBuffer(m_creationData);
}
