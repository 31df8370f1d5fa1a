#include "ui/text/MnemonicText.h"

#include "resources/strings/interface.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace
{

struct Run
{
    int start;
    int length;
    bool underlined;
};

// The text up to each '&', and the one character after it, underlined.
std::vector<Run> SplitRuns(const char* text, int length)
{
    std::vector<Run> runs;
    int position = 0;
    while (position < length)
    {
        const int mark = position + FindMnemonic(text + position, length - position);
        if (mark > position)
            runs.push_back({position, mark - position, false});
        if (mark >= length)
            break;
        const int next = mark + 1;
        if (next >= length)
            break;
        const int size = IsDBCSLeadByte(static_cast<BYTE>(text[next])) && next + 1 < length ? 2 : 1;
        runs.push_back({next, size, true});
        position = next + size;
    }
    return runs;
}

} // namespace

int FindMnemonic(const char* text, int length)
{
    for (int position = 0; position < length && text[position];)
    {
        if (text[position] == '&')
            return position;
        position += IsDBCSLeadByte(static_cast<BYTE>(text[position])) && position + 1 < length ? 2 : 1;
    }
    return length;
}

int StripAmpersands(CString& text)
{
    CString stripped;
    for (int position = 0; position < text.GetLength(); position = text.NextIndex(position))
    {
        if (text[position] != '&')
            stripped += text.Mid(position, text.NextIndex(position) - position);
    }
    text = stripped;
    return text.GetLength();
}

char GetMnemonicChar(const char* text)
{
    const int length = static_cast<int>(std::char_traits<char>::length(text));
    const int mark = FindMnemonic(text, length);
    if (mark + 1 >= length)
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[mark + 1])));
}

int DrawMnemonicText(CDC& dc, const char* text, int length, RECT& rect, UINT flags)
{
    if (length < 0)
        length = static_cast<int>(std::char_traits<char>::length(text));
    const std::vector<Run> runs = SplitRuns(text, length);
    int width = 0;
    int height = 0;
    for (const Run& run : runs)
    {
        const SIZE size = dc.GetTextExtent(text + run.start, run.length);
        width += size.cx;
        height = std::max<int>(height, size.cy);
    }
    if (runs.empty())
        height = dc.GetTextExtent("", 0).cy;
    if (flags & kMnemonicMeasure)
    {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return height;
    }

    int x = rect.left;
    if (flags & kMnemonicCenter)
        x = rect.left + (rect.right - rect.left - width) / 2;
    else if (flags & kMnemonicRight)
        x = rect.right - width;
    const int y =
        flags & kMnemonicVCenter ? rect.top + (rect.bottom - rect.top - height) / 2 : rect.bottom - height;

    LOGFONTA description{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof description, &description);
    CFont underlined;
    for (const Run& run : runs)
    {
        HGDIOBJ previous = nullptr;
        if (run.underlined)
        {
            if (!underlined.m_hObject)
            {
                LOGFONTA copy = description;
                copy.lfUnderline = TRUE;
                copy.lfEscapement = 0;
                underlined.CreateFontIndirect(copy);
            }
            previous = dc.SelectObject(&underlined);
        }
        ExtTextOutA(dc, x, y, 0, nullptr, text + run.start, static_cast<UINT>(run.length), nullptr);
        x += dc.GetTextExtent(text + run.start, run.length).cx;
        if (previous)
            dc.SelectObject(previous);
    }
    return height;
}

void DrawDisabledMnemonicText(CDC& dc, const char* text, RECT& rect, UINT flags)
{
    const int mode = dc.SetBkMode(TRANSPARENT);
    const COLORREF color = dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT moved{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    DrawMnemonicText(dc, text, -1, moved, flags);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    DrawMnemonicText(dc, text, -1, rect, flags);
    dc.SetTextColor(color);
    dc.SetBkMode(mode);
}

void EllipsizeText(CString& text, int maximumWidth, CDC& dc)
{
    if (dc.GetTextExtent(text, text.GetLength()).cx <= maximumWidth)
        return;
    CString ellipsis;
    if (!ellipsis.LoadString(IDS_ELLIPSIS))
        ellipsis = "...";
    CString shortened = text + ellipsis;
    int count = shortened.GetLength();
    while (count > 1 && dc.GetTextExtent(shortened, count).cx > maximumWidth)
    {
        --count;
        if (count > 3)
            shortened.SetAt(count - 3, '.');
        shortened = shortened.Left(count);
    }
    text = shortened;
}

int EllipsizeTextBuffer(char* buffer, int maximumWidth, CDC& dc)
{
    CString text = buffer;
    EllipsizeText(text, maximumWidth, dc);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    return dc.GetTextExtent(text, text.GetLength()).cx;
}

CString GetAcceleratorModifierText(const ACCEL& accelerator)
{
    CString text;
    const auto add = [&text](UINT id, const char* fallback) {
        CString part;
        text += part.LoadString(id) ? part.GetString() : fallback;
    };
    if (accelerator.fVirt & FALT)
        add(IDS_KEY_ALT, "Alt+");
    if (accelerator.fVirt & FCONTROL)
        add(IDS_KEY_CTRL, "Ctrl+");
    if (accelerator.fVirt & FSHIFT)
        add(IDS_KEY_SHIFT, "Shift+");
    return text;
}

LONG GetKeyNameParameter(UINT virtualKey)
{
    const UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    LONG parameter = static_cast<LONG>(scanCode << 16);
    // These keys share their scan codes with the keypad's, and without the extended-key bit they are named as
    // the keypad's keys ("Num Del", or X's "KP_Delete" under Wine).
    switch (virtualKey)
    {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_APPS:
    case VK_LWIN:
    case VK_RWIN:
        parameter |= 1 << 24;
        break;
    default:
        break;
    }
    return parameter;
}

CString GetAcceleratorText(const ACCEL& accelerator)
{
    CString text = GetAcceleratorModifierText(accelerator);
    if (accelerator.fVirt & FVIRTKEY)
    {
        char name[201] = {};
        GetKeyNameTextA(GetKeyNameParameter(accelerator.key), name, sizeof name);
        text += name;
    }
    else
    {
        text += static_cast<char>(accelerator.key);
    }
    return text;
}
