#include "archive/formats/zip/sfx/DosNames.h"

#include <algorithm>

namespace
{

constexpr std::size_t kLongestTitle = 8;
constexpr std::size_t kLongestExtension = 3;

bool IsValidField(std::string_view field, std::size_t longest)
{
    constexpr std::string_view kForbidden = "\"&*+,./:;<=>?[\\]^|";
    return field.size() <= longest && field.find_first_of(kForbidden) == field.npos &&
           std::ranges::all_of(field, [](BYTE character) { return character > ' ' && character <= '~'; });
}

} // namespace

bool IsValid83Name(const CString& name)
{
    const std::string_view text = name.View();
    const std::size_t dot = text.find('.');
    return IsValidField(text.substr(0, dot), kLongestTitle) &&
           (dot == text.npos || IsValidField(text.substr(dot + 1), kLongestExtension));
}
