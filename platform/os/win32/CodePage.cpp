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

} // namespace os
