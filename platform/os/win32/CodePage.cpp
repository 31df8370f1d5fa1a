#include "platform/os/CodePage.h"

#include "platform/os/win32/Win32.h"

#include <bitset>

namespace os
{
namespace
{

// Asked for every byte of every name, so not worth a call into the system each time.
const std::bitset<256>& GetLeadBytes()
{
    static const std::bitset<256> leadBytes = [] {
        std::bitset<256> bytes;
        for (int byte = 0; byte < 256; ++byte)
            bytes[byte] = IsDBCSLeadByte(static_cast<BYTE>(byte));
        return bytes;
    }();
    return leadBytes;
}

std::wstring ToWide(std::string_view text, UINT from)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(from, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

std::string Convert(std::string_view text, UINT from, UINT to)
{
    constexpr int kMostBytesForOne = 3;
    const std::wstring wide = ToWide(text, from);
    std::string result(wide.size() * kMostBytesForOne, '\0');
    result.resize(
        WideCharToMultiByte(to, 0, wide.data(), wide.size(), result.data(), result.size(), nullptr, nullptr));
    return result;
}

} // namespace

bool IsLeadByte(char byte)
{
    return GetLeadBytes()[static_cast<BYTE>(byte)];
}

bool HasLeadBytes()
{
    return GetLeadBytes().any();
}

bool IsJapaneseLocale()
{
    return PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_JAPANESE;
}

void ToUpperCase(char* text, std::size_t length)
{
    CharUpperBuffA(text, length);
}

void ToLowerCase(char* text, std::size_t length)
{
    CharLowerBuffA(text, length);
}

std::string ToUtf8(const CString& text)
{
    return Convert(text.View(), CP_ACP, CP_UTF8);
}

CString FromUtf8(const std::string& text)
{
    return CString(Convert(text, CP_UTF8, CP_ACP));
}

CString FromOem(std::string_view oem)
{
    return CString(Convert(oem, CP_OEMCP, CP_ACP));
}

std::optional<std::string> ToOem(const CString& text)
{
    const std::wstring wide = ToWide(text.View(), CP_ACP);
    std::string result(wide.size() * 2, '\0');
    BOOL lossy = FALSE;
    result.resize(WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), wide.size(), result.data(),
                                      result.size(), nullptr, &lossy));
    if (lossy)
        return {};
    return result;
}

} // namespace os
