#pragma once

#include "framework/filetypes/FileFilter.h"

#include <cstdint>

// A real-mode address.
struct SegmentOffset
{
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;

    bool operator==(const SegmentOffset&) const = default;
};

// Common base of the readers of executables. Only the reader of MS-DOS programs answers the questions about a
// program's load image; the others answer 0.
class CObjectFile : public CFileFilter
{
    DECLARE_DYNCREATE(CObjectFile)

public:
    virtual const char* GetFormatName() const { return ""; }

    virtual SegmentOffset GetStartAddress() const { return {}; }
    virtual SegmentOffset GetStackAddress() const { return {}; }
    // Null outside the load image.
    virtual const BYTE* GetPointer(SegmentOffset) const { return nullptr; }
    virtual std::uint32_t GetLinearAddress(SegmentOffset) const { return 0; }
    virtual std::uint32_t GetParagraphCount() const { return 0; }
    virtual SegmentOffset GetSegmentOffsetOfPointer(const BYTE*) const { return {}; }
    virtual SegmentOffset GetSegmentOffsetOfLinear(std::uint32_t) const { return {}; }
    virtual std::uint32_t GetParagraphBytes(std::uint32_t) const { return 0; }
    virtual std::uint32_t GetParagraphSize() const { return 0; }
};
