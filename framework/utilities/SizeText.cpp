#include "framework/utilities/SizeText.h"

#include "resources/strings/sizes.h"

#include <algorithm>

namespace
{

constexpr FileSize kKilobyte = 1024;
constexpr FileSize kMegabyte = kKilobyte * 1024;
constexpr FileSize kGigabyte = kMegabyte * 1024;
constexpr FileSize kTerabyte = kGigabyte * 1024;

CString FormatWhole(UINT textId, FileSize count)
{
    return FormatResourceString(textId, std::to_string(count).c_str());
}

CString FormatFraction(UINT textId, FileSize bytes, FileSize unit)
{
    return FormatResourceString(textId, FormatText("%.2f", static_cast<double>(bytes) / unit));
}

CString FormatShortSize(FileSize bytes)
{
    if (bytes < 1'000)
        return FormatWhole(IDS_SIZE_BYTES_SHORT, bytes);
    if (bytes < 100'000'000)
        return FormatWhole(IDS_SIZE_KILOBYTES, bytes / kKilobyte);
    return FormatWhole(IDS_SIZE_MEGABYTES, bytes / kMegabyte);
}

CString FormatLongSize(FileSize bytes)
{
    if (bytes < 1'000)
        return FormatWhole(IDS_SIZE_BYTES, bytes);
    if (bytes < 1'000'000)
        return FormatFraction(IDS_SIZE_KILOBYTES, bytes, kKilobyte);
    if (bytes < 1'000'000'000)
        return FormatFraction(IDS_SIZE_MEGABYTES, bytes, kMegabyte);
    if (bytes < 1'000'000'000'000)
        return FormatFraction(IDS_SIZE_GIGABYTES, bytes, kGigabyte);
    return FormatFraction(IDS_SIZE_TERABYTES, bytes, kTerabyte);
}

} // namespace

CString FormatSizeText(FileSize bytes, bool longForm)
{
    if (!longForm)
        return FormatShortSize(bytes);
    return FormatResourceString(IDS_SIZE_WITH_BYTES, FormatLongSize(bytes), FormatThousands(bytes));
}

CString FormatThousands(std::uint64_t value)
{
    constexpr int kGroupLength = 3;
    std::string digits = std::to_string(value);
    for (auto position = std::ssize(digits) - kGroupLength; position > 0; position -= kGroupLength)
        digits.insert(position, 1, ',');
    return CString(digits);
}

int RoundHalfUp(double value)
{
    using Limits = std::numeric_limits<int>;
    value = std::clamp<double>(value, Limits::min(), Limits::max());
    const int whole = static_cast<int>(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

int GetRatioPercent(FileSize packed, FileSize unpacked)
{
    if (unpacked == 0)
        return 0;
    // Dividing last keeps whole and half percentages exact, so that every processor rounds them alike.
    return RoundHalfUp((static_cast<double>(unpacked) - packed) * 100 / unpacked);
}
