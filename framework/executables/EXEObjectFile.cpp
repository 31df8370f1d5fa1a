/*
 * Parses the header of an MS-DOS program, finds its load image and collects its relocations. Open
 * must succeed before the other methods mean anything: they convert between segment and offset
 * pairs, linear addresses and pointers, all counted from the start of the image it found.
 */
#include "framework/executables/EXEObjectFile.h"

#include "framework/executables/FileBytes.h"

IMPLEMENT_DYNCREATE(CEXEObjectFile, CObjectFile)

namespace
{

constexpr int kHeaderSize = 28;
constexpr int kNewExecutableRelocations = 0x40;
constexpr int kPageSize = 512;
constexpr int kParagraph = 16;
// The program segment prefix comes before the image in memory.
constexpr int kPrefixSize = 256;
constexpr int kRelocationSize = 4;

} // namespace

bool CEXEObjectFile::Open(const CString&, std::span<const BYTE> contents)
{
    const CFileBytes bytes(contents);
    // The size test must come before the first U16, which does no check of its own.
    if (!bytes.Matches(0, "MZ") || !bytes.Holds(0, kHeaderSize) ||
        bytes.U16(0x18) == kNewExecutableRelocations)
        return false;

    const std::uint64_t lastPage = bytes.U16(2);
    const std::uint64_t pages = bytes.U16(4);
    const std::uint64_t imageStart = static_cast<std::uint64_t>(bytes.U16(8)) * kParagraph;
    std::uint64_t imageEnd = pages * kPageSize;
    // The header counts whole pages, the last of which may be partly used; 0 means it is full.
    // With 3 pages and 100 bytes in the last, the end is 1536 - 412 = 1124. No pages but a nonzero
    // remainder below 512 wraps to a huge end, which Holds then refuses.
    if (lastPage != 0)
        imageEnd -= kPageSize - std::min<std::uint64_t>(lastPage, kPageSize);
    if (imageEnd < imageStart || !bytes.Holds(imageStart, imageEnd - imageStart))
        return false;
    // A view and not a copy: the contents must outlive this object's use of the image.
    m_image = bytes.Slice(imageStart, imageEnd - imageStart);

    const std::uint64_t relocationCount = bytes.U16(6);
    const std::uint64_t relocationTable = bytes.U16(0x18);
    if (!bytes.Holds(relocationTable, relocationCount * kRelocationSize))
        return false;
    for (std::uint64_t i = 0; i < relocationCount; ++i)
    {
        const std::uint64_t entry = relocationTable + i * kRelocationSize;
        // An entry stores the offset first and then the segment, the reverse of SegmentOffset.
        const std::uint32_t address = GetLinearAddress({bytes.U16(entry + 2), bytes.U16(entry)});
        // The loader adds the load segment to the word there.
        if (address + sizeof(std::uint16_t) > m_image.size())
            return false;
        // Unlike the addresses that GetPointer takes, these include the prefix.
        m_relocations.push_back(address + kPrefixSize);
    }

    m_start = {bytes.U16(0x16), bytes.U16(0x14)};
    m_stack = {bytes.U16(0x0E), bytes.U16(0x10)};
    return true;
}

const BYTE* CEXEObjectFile::GetPointer(SegmentOffset address) const
{
    const std::uint32_t linear = GetLinearAddress(address);
    return linear < m_image.size() ? m_image.data() + linear : nullptr;
}

std::uint32_t CEXEObjectFile::GetLinearAddress(SegmentOffset address) const
{
    return static_cast<std::uint32_t>(address.segment) * kParagraph + address.offset;
}

std::uint32_t CEXEObjectFile::GetParagraphCount() const
{
    // Rounds up: 16 bytes make 1 paragraph, 17 make 2. The empty case stands apart because size()
    // - 1 would wrap.
    return m_image.empty() ? 0 : static_cast<std::uint32_t>((m_image.size() - 1) / kParagraph + 1);
}

SegmentOffset CEXEObjectFile::GetSegmentOffsetOfPointer(const BYTE* pointer) const
{
    return GetSegmentOffsetOfLinear(static_cast<std::uint32_t>(pointer - m_image.data()));
}

SegmentOffset CEXEObjectFile::GetSegmentOffsetOfLinear(std::uint32_t address) const
{
    // Gives the pair with the smallest offset, 0 to 15: 0x12345 becomes 0x1234:0x0005. The segment
    // fits in 16 bits for addresses below 0x100000.
    return {static_cast<std::uint16_t>(address / kParagraph),
            static_cast<std::uint16_t>(address % kParagraph)};
}
