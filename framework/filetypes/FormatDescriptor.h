#pragma once

#include <cstdint>
#include <span>

constexpr std::uint32_t kCategoryArchive = 1;
constexpr std::uint32_t kCategoryExecutable = 2;

// The first byte in the file is the most significant one of the value.
struct FormatSignature
{
    int size; // 1, 2 or 4 bytes
    std::uint32_t value;
};

// How files of one format are recognised.
struct FormatDescriptor
{
    std::span<const FormatSignature> signatures = {};
    // Recognised by its lines instead of by signatures.
    bool isText = false;
    bool atStartOnly = false;
    std::uint32_t categoryBits = kCategoryArchive;
};

// What a text format says of one line.
enum class LineVerdict
{
    No = 2,
    Recognized = 3,
    // Perhaps: the scan should not stop just yet.
    LookFurther = 4
};

// What a text format remembers from one line to the next. It lives as long as the scan.
class CLineScanState
{
public:
    virtual ~CLineScanState() = default;
};
