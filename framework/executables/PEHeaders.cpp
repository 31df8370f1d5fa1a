#include "framework/executables/PEHeaders.h"

namespace
{

constexpr int kNewHeaderField = 0x3C;
constexpr int kFileHeaderSize = 20;
// In the optional header of each kind.
constexpr int kDirectoryCountField32 = 92;
constexpr int kDirectoryCountField64 = 108;
constexpr int kDirectorySize = 8;

} // namespace

std::optional<PEHeaders> FindPEHeaders(const CFileBytes& bytes)
{
    if (!bytes.Matches(0, "MZ") || !bytes.Holds(0, kNewHeaderField + 4))
        return std::nullopt;
    PEHeaders headers;
    const std::uint64_t signature = bytes.U32(kNewHeaderField);
    if (!bytes.Matches(signature, std::string_view("PE\0\0", 4)) ||
        !bytes.Holds(signature + 4, kFileHeaderSize))
        return std::nullopt;
    headers.fileHeader = signature + 4;
    headers.sectionCount = bytes.U16(headers.fileHeader + 2);
    headers.optionalSize = bytes.U16(headers.fileHeader + 16);
    headers.optional = headers.fileHeader + kFileHeaderSize;
    if (!bytes.Holds(headers.optional, headers.optionalSize) || headers.optionalSize < 2)
        return std::nullopt;
    headers.magic = bytes.U16(headers.optional);
    const std::uint64_t countField =
        headers.magic == PEHeaders::kMagic64 ? kDirectoryCountField64 : kDirectoryCountField32;
    if ((headers.magic != PEHeaders::kMagic32 && headers.magic != PEHeaders::kMagic64) ||
        headers.optionalSize < countField + 4)
        return std::nullopt;
    headers.directories = headers.optional + countField + 4;
    headers.directoryCount = std::min<std::uint64_t>(
        bytes.U32(headers.optional + countField), (headers.optionalSize - countField - 4) / kDirectorySize);

    headers.sections = headers.optional + headers.optionalSize;
    if (!bytes.Holds(headers.sections, headers.sectionCount * PEHeaders::kSectionHeaderSize))
        return std::nullopt;
    return headers;
}
