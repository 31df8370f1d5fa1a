#include "app/console/ConsoleOutput.h"

#include "platform/os/win32/Win32.h"

namespace
{

constexpr int kLongestLine = 3000;

// In UTF-8 the controls from U+0080 to U+009F are this byte followed by their own number.
constexpr BYTE kUtf8ControlLead = 0xC2;

std::wstring ToWide(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

bool IsControl(unsigned code)
{
    return code < L' ' || (code >= L'\x7F' && code <= L'\x9F');
}

// Redirected output is not converted, and may still reach a terminal that reads it as UTF-8.
bool IsControlByte(char byte, BYTE previous)
{
    if (!IsControl(static_cast<BYTE>(byte)))
        return false;
    const std::wstring wide = ToWide({&byte, 1});
    return wide.empty() || IsControl(wide[0]) || previous == kUtf8ControlLead;
}

CString HideControlCharacters(CString text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        // No trail byte of a double-byte character is an ASCII control.
        const bool isPair =
            text.NextIndex(i) > i + 1 && text[i + 1] != '\x7F' && static_cast<BYTE>(text[i + 1]) >= ' ';
        if (isPair)
            ++i;
        else if (IsControlByte(text[i], i > 0 ? text[i - 1] : 0))
            text.SetAt(i, '?');
    }
    return text;
}

HANDLE OpenOutput()
{
    if (!HasStandardOutput())
        AllocConsole();
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

bool Write(std::string_view text)
{
    static const HANDLE output = OpenOutput();
    DWORD mode;
    static const bool isConsole = GetConsoleMode(output, &mode);

    DWORD written;
    if (!isConsole)
        return WriteFile(output, text.data(), text.size(), &written, nullptr) && written == text.size();
    // A console's code page is not the ANSI one.
    const std::wstring wide = ToWide(text);
    return WriteConsoleW(output, wide.data(), wide.size(), &written, nullptr);
}

} // namespace

bool HasStandardOutput()
{
    return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
}

bool ConsolePrintLine(const CString& text)
{
    return Write((HideControlCharacters(text.Left(kLongestLine)) + "\r\n").View());
}

void ConsolePrintMessage(UINT stringId, const char* first, const char* second)
{
    ConsolePrintLine(FormatResourceString(stringId, first, second));
}
