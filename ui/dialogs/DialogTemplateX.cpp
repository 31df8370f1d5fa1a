#include "ui/dialogs/DialogTemplateX.h"

#include "ui/dialogs/TemplateReader.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDialogTemplateX, CObject)

namespace
{

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr const wchar_t* kMessageBoxFace = L"MS Sans Serif";

std::string ToAnsi(const std::wstring& text, int maximumBytes)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, result.data(), needed, nullptr, nullptr);
    // Cut between characters, never inside a double-byte one.
    size_t end = 0;
    while (end < result.size())
    {
        const size_t step = IsDBCSLeadByte(static_cast<BYTE>(result[end])) ? 2 : 1;
        if (end + step > static_cast<size_t>(maximumBytes))
            break;
        end += step;
    }
    result.resize(end);
    return result;
}

std::wstring FromAnsi(const char* text, int maximumCharacters)
{
    std::wstring result(static_cast<size_t>(maximumCharacters), L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(strnlen(text, 4 * maximumCharacters)),
                                           result.data(), maximumCharacters);
    result.resize(static_cast<size_t>(length > 0 ? length : 0));
    return result;
}

SIZE SystemDialogBaseUnits()
{
    const LONG units = GetDialogBaseUnits();
    return {LOWORD(units), HIWORD(units)};
}

} // namespace

void CDialogTemplateX::Reset()
{
    m_items.clear();
    m_style = m_exStyle = m_helpId = 0;
    m_bounds = {};
    m_menuIsOrdinal = m_classIsOrdinal = false;
    m_menuOrdinal = m_classOrdinal = 0;
    m_menuName.clear();
    m_className.clear();
    m_caption.clear();
    m_pointSize = 0;
    m_weight = FW_NORMAL;
    m_italic = false;
    m_charSet = DEFAULT_CHARSET;
    m_face.clear();
}

bool CDialogTemplateX::LoadResource(LPCWSTR name)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = module ? FindResourceW(module, name, MAKEINTRESOURCEW(5)) : nullptr;
    const HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data && ParseTemplate(data, static_cast<int>(SizeofResource(module, resource)));
}

bool CDialogTemplateX::ParseTemplate(const void* data, int length)
{
    Reset();
    CTemplateReader reader(data, length);
    WORD version = 0;
    WORD signature = 0;
    if (!reader.ReadWord(version) || !reader.ReadWord(signature))
        return false;
    const bool extended = signature == kExtendedSignature;
    reader = CTemplateReader(data, length);
    WORD itemCount = 0;
    if (!ParseHeader(reader, extended, itemCount))
    {
        Reset();
        return false;
    }
    for (WORD index = 0; index < itemCount; ++index)
    {
        reader.AlignToDword();
        auto item = std::make_unique<CDialogItem>();
        if (!item->Parse(reader, extended))
        {
            Reset();
            return false;
        }
        m_items.push_back(std::move(item));
    }
    return true;
}

bool CDialogTemplateX::ParseHeader(CTemplateReader& reader, bool extended, WORD& itemCount)
{
    if (extended)
    {
        WORD ignored = 0;
        if (!reader.ReadWord(ignored) || !reader.ReadWord(ignored) || !reader.ReadDword(m_helpId) ||
            !reader.ReadDword(m_exStyle) || !reader.ReadDword(m_style))
            return false;
    }
    else if (!reader.ReadDword(m_style) || !reader.ReadDword(m_exStyle))
        return false;
    WORD x = 0, y = 0, cx = 0, cy = 0;
    if (!reader.ReadWord(itemCount) || !reader.ReadWord(x) || !reader.ReadWord(y) || !reader.ReadWord(cx) ||
        !reader.ReadWord(cy))
        return false;
    const int left = static_cast<short>(x);
    const int top = static_cast<short>(y);
    SetBounds(left, top, left + static_cast<short>(cx), top + static_cast<short>(cy));
    if (!reader.ReadNameOrOrdinal(m_menuIsOrdinal, m_menuOrdinal, m_menuName) ||
        !reader.ReadNameOrOrdinal(m_classIsOrdinal, m_classOrdinal, m_className) || !reader.ReadString(m_caption))
        return false;
    return !HasFont() || ParseFont(reader, extended);
}

bool CDialogTemplateX::ParseFont(CTemplateReader& reader, bool extended)
{
    if (!reader.ReadWord(m_pointSize))
        return false;
    if (m_pointSize == kMessageBoxFontSize)
    {
        m_face = kMessageBoxFace;
        return true;
    }
    if (extended)
    {
        BYTE italic = 0;
        if (!reader.ReadWord(m_weight) || !reader.ReadByte(italic) || !reader.ReadByte(m_charSet))
            return false;
        m_italic = italic != 0;
    }
    return reader.ReadString(m_face);
}

bool CDialogTemplateX::NeedsExtended() const
{
    if (m_exStyle != 0 || m_helpId != 0 || m_weight != FW_NORMAL || m_italic)
        return true;
    for (const auto& item : m_items)
        if (item->NeedsExtended())
            return true;
    return false;
}

void CDialogTemplateX::WriteTemplate(CDataBuffer& buffer) const
{
    const bool extended = NeedsExtended();
    buffer.Clear();
    if (extended)
    {
        buffer.AppendU16LE(1);
        buffer.AppendU16LE(kExtendedSignature);
        buffer.AppendU32LE(m_helpId);
        buffer.AppendU32LE(m_exStyle);
        buffer.AppendU32LE(m_style);
    }
    else
    {
        buffer.AppendU32LE(m_style);
        buffer.AppendU32LE(m_exStyle);
    }
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_items.size()));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.left));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.top));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.right - m_bounds.left));
    buffer.AppendU16LE(static_cast<std::uint16_t>(m_bounds.bottom - m_bounds.top));
    AppendNameOrOrdinal(buffer, m_menuIsOrdinal, m_menuOrdinal, m_menuName);
    AppendNameOrOrdinal(buffer, m_classIsOrdinal, m_classOrdinal, m_className);
    AppendWideString(buffer, m_caption);
    if (HasFont())
        WriteFont(buffer, extended);
    for (const auto& item : m_items)
    {
        buffer.AlignLength(2);
        item->Write(buffer, extended);
    }
}

void CDialogTemplateX::WriteFont(CDataBuffer& buffer, bool extended) const
{
    buffer.AppendU16LE(m_pointSize);
    // The system reads nothing more after this size; a face here would be taken for the first item.
    if (m_pointSize == kMessageBoxFontSize)
        return;
    if (extended)
    {
        buffer.AppendU16LE(m_weight);
        buffer.AppendByte(m_italic ? 1 : 0);
        buffer.AppendByte(m_charSet);
    }
    AppendWideString(buffer, m_face);
}

std::unique_ptr<BYTE[]> CDialogTemplateX::CreateHeapCopy() const
{
    CDataBuffer buffer;
    WriteTemplate(buffer);
    return buffer.CopyToHeap();
}

HGLOBAL CDialogTemplateX::CreateGlobalCopy() const
{
    CDataBuffer buffer;
    WriteTemplate(buffer);
    return buffer.CopyToGlobal(GMEM_FIXED);
}

CDialogItem* CDialogTemplateX::AddItem()
{
    m_items.push_back(std::make_unique<CDialogItem>());
    return m_items.back().get();
}

void CDialogTemplateX::SetMenuOrdinal(WORD ordinal)
{
    m_menuIsOrdinal = true;
    m_menuOrdinal = ordinal;
    m_menuName.clear();
}

void CDialogTemplateX::SetMenuName(const std::wstring& name)
{
    m_menuIsOrdinal = false;
    m_menuOrdinal = 0;
    m_menuName = name;
}

void CDialogTemplateX::SetClassOrdinal(WORD ordinal)
{
    m_classIsOrdinal = true;
    m_classOrdinal = ordinal;
    m_className.clear();
}

void CDialogTemplateX::SetClassName(const std::wstring& name)
{
    m_classIsOrdinal = false;
    m_classOrdinal = 0;
    m_className = name;
}

std::string CDialogTemplateX::GetCaption() const
{
    return ToAnsi(m_caption, 1000);
}

void CDialogTemplateX::GetFont(std::wstring& face, WORD& pointSize) const
{
    face = m_face;
    pointSize = m_pointSize;
}

void CDialogTemplateX::GetFont(std::string& face, WORD& pointSize) const
{
    face = ToAnsi(m_face, 1200);
    pointSize = m_pointSize;
}

void CDialogTemplateX::SetFont(const std::wstring& face, WORD pointSize)
{
    m_face = face;
    m_pointSize = pointSize;
}

void CDialogTemplateX::SetFont(const char* face, WORD pointSize)
{
    SetFont(FromAnsi(face, 1200), pointSize);
}

void CDialogTemplateX::SetSystemFont(WORD pointSize)
{
    std::wstring face = L"System";
    WORD size = 10;
    for (const int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT})
    {
        LOGFONTW font{};
        const HGDIOBJ object = GetStockObject(stock);
        if (!object || !GetObjectW(object, sizeof font, &font))
            continue;
        const HDC screen = GetDC(nullptr);
        const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        face = font.lfFaceName;
        size = static_cast<WORD>(MulDiv(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight, 72, pixelsPerInch));
        break;
    }
    SetFont(face, pointSize ? pointSize : size);
}

SIZE CDialogTemplateX::GetSizeInDialogUnits() const
{
    return {m_bounds.right - m_bounds.left, m_bounds.bottom - m_bounds.top};
}

SIZE CDialogTemplateX::GetSizeInPixels() const
{
    const SIZE units = GetSizeInDialogUnits();
    if (!HasFont())
    {
        const SIZE base = SystemDialogBaseUnits();
        return {units.cx * base.cx / 4, units.cy * base.cy / 8};
    }
    const SIZE base = GetBaseUnits();
    return {MulDiv(units.cx, base.cx, 4), MulDiv(units.cy, base.cy, 8)};
}

SIZE CDialogTemplateX::GetBaseUnits() const
{
    if (!HasFont())
        return SystemDialogBaseUnits();
    if (m_pointSize == kMessageBoxFontSize)
    {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        {
            const HDC screen = GetDC(nullptr);
            const int size = MulDiv(metrics.lfMessageFont.lfHeight < 0 ? -metrics.lfMessageFont.lfHeight
                                                                       : metrics.lfMessageFont.lfHeight,
                                    72, GetDeviceCaps(screen, LOGPIXELSY));
            ReleaseDC(nullptr, screen);
            return GetFontBaseUnits(metrics.lfMessageFont.lfFaceName, size, metrics.lfMessageFont.lfWeight,
                                    metrics.lfMessageFont.lfItalic != 0);
        }
    }
    return GetFontBaseUnits(m_face, m_pointSize, m_weight, m_italic);
}

SIZE CDialogTemplateX::GetFontBaseUnits(const std::wstring& face, int pointSize, int weight, bool italic)
{
    const HDC screen = GetDC(nullptr);
    LOGFONTW request{};
    request.lfHeight = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    // The system makes a dialog's font with the template's weight and slant, and a bold font is wider.
    request.lfWeight = weight;
    request.lfItalic = italic ? TRUE : FALSE;
    request.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(request.lfFaceName, face.c_str(), LF_FACESIZE);
    const HFONT font = CreateFontIndirectW(&request);
    SIZE result = SystemDialogBaseUnits();
    if (font)
    {
        const HGDIOBJ old = SelectObject(screen, font);
        static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        SIZE extent{};
        TEXTMETRICW metrics{};
        if (GetTextExtentPoint32W(screen, letters, 52, &extent) && GetTextMetricsW(screen, &metrics))
        {
            // The system's dialogs measure rows by the height alone; adding the external leading would make
            // every page taller than the same template shown as a dialog.
            result = {(extent.cx + 26) / 52, metrics.tmHeight};
        }
        SelectObject(screen, old);
        DeleteObject(font);
    }
    ReleaseDC(nullptr, screen);
    return result;
}
