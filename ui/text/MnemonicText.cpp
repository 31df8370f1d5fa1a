/*
 * Draws, measures and shortens text in which '&' marks a mnemonic character, and spells out
 * accelerators as text. DrawMnemonicText first cuts the text into runs with SplitRuns, sums their
 * extents and aligns the result; DrawRuns then paints the runs, or DrawTurnedRuns does so through
 * a bitmap when the DC's current font is turned. FindMnemonic is the shared scanner, which steps
 * over double-byte characters so that their second byte is not taken for a mark. Font, colours and
 * measures come from the caller's DC, so the font must be selected before a call.
 */
#include "ui/text/MnemonicText.h"

#include "resources/strings/interface.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/UIUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace
{

// The escapement of the menu font that vertical bars use, in tenths of a degree.
constexpr LONG kTurnedEscapement = 2700;

// Offsets and lengths are in bytes of the caller's text, which is not copied and has to outlive
// the runs. The '&' marks fall between runs.
struct Run
{
    int start;
    int length;
    bool underlined;
};

// The text up to each '&', and the one character after it, underlined.
std::vector<Run> SplitRuns(const char* text, int length)
{
    // "&File" gives {1, 1, underlined} and {2, 3, plain}. In "A&&B" the second '&' is the marked
    // character, so one underlined '&' shows; an '&' at the very end adds no run.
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
        // A double-byte character is kept whole, unless the length cuts it after its lead byte.
        const int size = IsDBCSLeadByte(static_cast<BYTE>(text[next])) && next + 1 < length ? 2 : 1;
        runs.push_back({next, size, true});
        position = next + size;
    }
    return runs;
}

// Left to right from (x, y), the marked characters in an underlined copy of the font, which stands upright.
void DrawRuns(CDC& dc, const char* text, const std::vector<Run>& runs, int x, int y, const LOGFONTA& description)
{
    CFont underlined;
    for (const Run& run : runs)
    {
        HGDIOBJ previous = nullptr;
        if (run.underlined)
        {
            // Made at the first marked run and reused for later ones, so text without a mark
            // creates no font.
            if (!underlined.m_hObject)
            {
                LOGFONTA copy = description;
                copy.lfUnderline = TRUE;
                copy.lfEscapement = 0;
                copy.lfOrientation = 0;
                underlined.CreateFontIndirect(copy);
            }
            previous = dc.SelectObject(&underlined);
        }
        ExtTextOutA(dc, x, y, 0, nullptr, text + run.start, static_cast<UINT>(run.length), nullptr);
        // Measured while the run's own font is still selected, since the next run starts where
        // this one ends.
        x += dc.GetTextExtent(text + run.start, run.length).cx;
        if (previous)
            dc.SelectObject(previous);
    }
}

// A vertical bar's text reads from top to bottom. It is drawn upright into a work bitmap, which is then turned a
// quarter turn clockwise onto the rectangle: every font turns so, not only those that honour the escapement.
void DrawTurnedRuns(CDC& dc, const char* text, const std::vector<Run>& runs, SIZE extent,
                    const LOGFONTA& description, const RECT& rect, UINT flags)
{
    if (extent.cx <= 0 || extent.cy <= 0)
        return;
    // Along the bar the text's length goes down, across it its height.
    int top = rect.top;
    // Text of 40 by 12 centred both ways in a rectangle 20 wide and 100 high lands 30 down and 4
    // across. Without kMnemonicVCenter it keeps to the left edge, which is where the foot of the
    // letters comes after the clockwise turn.
    if (flags & kMnemonicCenter)
        top = rect.top + (rect.bottom - rect.top - extent.cx) / 2;
    else if (flags & kMnemonicRight)
        top = rect.bottom - extent.cx;
    int left = rect.left;
    if (flags & kMnemonicVCenter)
        left = rect.left + (rect.right - rect.left - extent.cy) / 2;

    // The same area in both orientations: for a text of 40 by 12, upright is 40 by 12 and turned
    // 12 by 40.
    CBitmap upright;
    CBitmap turned;
    if (!CreateCompatibleBitmapObject(upright, extent.cx, extent.cy) ||
        !CreateCompatibleBitmapObject(turned, extent.cy, extent.cx))
        return;
    LOGFONTA uprightDescription = description;
    uprightDescription.lfEscapement = 0;
    uprightDescription.lfOrientation = 0;
    CFont uprightFont;
    uprightFont.CreateFontIndirect(uprightDescription);
    // The turned font is not needed on the DC meanwhile.
    const HGDIOBJ dcFont = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
    const bool transparent = ::GetBkMode(dc) == TRANSPARENT;
    {
        CMemoryDC work;
        if (transparent)
        {
            // What lies under the text is kept: it is turned back into the work bitmap first.
            {
                // The inner scope and the reselected old bitmap free turned from this DC before
                // the rotation reads it, as a bitmap can be selected into one DC at a time.
                CMemoryDC copy;
                const HGDIOBJ old = copy.SelectObject(&turned);
                copy.BitBlt(0, 0, extent.cy, extent.cx, dc, left, top, SRCCOPY);
                SelectObject(copy, old);
            }
            RotateBitmapCounterClockwise(static_cast<HBITMAP>(turned.m_hObject),
                                         static_cast<HBITMAP>(upright.m_hObject));
        }
        work.SelectObject(&upright);
        if (!transparent)
            work.FillSolidRect(RECT{0, 0, extent.cx, extent.cy}, ::GetBkColor(dc));
        work.SelectObject(&uprightFont);
        // The work DC starts with defaults, so the target's colours and mode are carried over.
        work.SetTextColor(::GetTextColor(dc));
        work.SetBkColor(::GetBkColor(dc));
        work.SetBkMode(::GetBkMode(dc));
        DrawRuns(work, text, runs, 0, 0, uprightDescription);
    }
    RotateBitmapClockwise(static_cast<HBITMAP>(upright.m_hObject), static_cast<HBITMAP>(turned.m_hObject));
    {
        CMemoryDC source;
        source.SelectObject(&turned);
        dc.BitBlt(left, top, extent.cy, extent.cx, source, 0, 0, SRCCOPY);
    }
    SelectObject(dc, dcFont);
}

} // namespace

int FindMnemonic(const char* text, int length)
{
    // A terminator before length ends the scan too, and also yields length.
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
    // Covers both no mark (mark equals length) and a mark with nothing after it.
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
    // Measuring ends before the font is looked at, so width runs along the text even for a turned
    // font.
    if (flags & kMnemonicMeasure)
    {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return height;
    }

    LOGFONTA description{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof description, &description);
    if (description.lfEscapement == kTurnedEscapement)
    {
        DrawTurnedRuns(dc, text, runs, SIZE{width, height}, description, rect, flags);
        return height;
    }

    // For a width of 40 in a rectangle from 10 to 110, centring gives x = 40 and right alignment
    // 70.
    int x = rect.left;
    if (flags & kMnemonicCenter)
        x = rect.left + (rect.right - rect.left - width) / 2;
    else if (flags & kMnemonicRight)
        x = rect.right - width;
    const int y =
        flags & kMnemonicVCenter ? rect.top + (rect.bottom - rect.top - height) / 2 : rect.bottom - height;
    DrawRuns(dc, text, runs, x, y, description);
    return height;
}

void DrawDisabledMnemonicText(CDC& dc, const char* text, RECT& rect, UINT flags)
{
    // The highlight goes first, one pixel down and right, and the grey text covers it. The
    // background must be transparent, or the second pass would wipe out the first.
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
    // Each step drops the last byte and turns the byte before the dots into a dot: "abcdefgh..."
    // becomes "abcdefg...", then "abcdef...". At three bytes or fewer no more dots are written,
    // and one byte stays even if it is too wide.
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
    // The extra byte copies the terminator.
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    return dc.GetTextExtent(text, text.GetLength()).cx;
}

CString GetAcceleratorModifierText(const ACCEL& accelerator)
{
    CString text;
    // A string missing from the resources falls back to English for that part alone.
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
    // VK_DELETE with scan code 0x53 becomes 0x00530000, and bit 24 below makes it 0x01530000, laid
    // out as in a WM_KEYDOWN lParam.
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
        // Zeroed so that a key without a name leaves just the modifiers.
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
