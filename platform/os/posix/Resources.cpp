#include "platform/os/Resources.h"

#include "platform/Messages.h"
#include "platform/os/CodePage.h"
#include "platform/os/posix/StringTable.h"

#include <algorithm>
#include <cstdio>

namespace os
{

std::string LoadStringResource(UINT id)
{
    const auto entry =
        std::lower_bound(kStringTable.begin(), kStringTable.end(), id,
                         [](const StringTableEntry& each, UINT wanted) { return each.id < wanted; });
    if (entry == kStringTable.end() || entry->id != id)
        return {};
    return IsJapaneseLocale() ? entry->japanese : entry->english;
}

std::span<const BYTE> LoadBinaryResource(const char*, UINT)
{
    return {};
}

std::string GetVersionValue(const char*, const char*)
{
    return {};
}

int ShowMessageBox(const char* text, UINT)
{
    std::fprintf(stderr, "%s\n", text);
    return kButtonOk;
}

} // namespace os
