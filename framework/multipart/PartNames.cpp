#include "framework/multipart/PartNames.h"

#include "framework/utilities/Decimal.h"

CString MakeNumberedName(const CString& stem, std::uint64_t number, const CString& extension)
{
    const CString title = stem + CString(std::to_string(number));
    return extension.IsEmpty() ? title : title + '.' + extension;
}

std::vector<CString> GuessNextPartNames(const CString& title, const CString& extension)
{
    const int stemLength = static_cast<int>(title.View().find_last_not_of("0123456789") + 1);
    const CString stem = title.Left(stemLength);
    const std::uint64_t number = stem == title ? 2 : ParseWrappingDecimal(title.Mid(stemLength)) + 1;

    std::vector<CString> names = {MakeNumberedName(stem, number, extension),
                                  MakeNumberedName(stem, number, "zip")};
    if (!extension.IsEmpty())
        names.push_back(title + '.' + extension[0] +
                        FormatText("%02i", ParseSignedDecimal(extension.Right(2)) + 1));
    return names;
}
