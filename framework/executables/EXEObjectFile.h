#pragma once

#include "framework/executables/ObjectFile.h"

#include <vector>

// Plain MS-DOS programs ("MZ" without a header of a newer system). They have no icons.
class CEXEObjectFile : public CObjectFile
{
    DECLARE_DYNCREATE(CEXEObjectFile)

public:
    const char* GetFormatName() const override { return "MS-DOS Old Executable"; }
    // Refuses a program whose load image or relocations lie outside the file or point outside the image.
    bool Open(const CString& name, std::span<const BYTE> contents) override;

    SegmentOffset GetStartAddress() const override { return m_start; }
    SegmentOffset GetStackAddress() const override { return m_stack; }
    const BYTE* GetPointer(SegmentOffset address) const override;
    std::uint32_t GetLinearAddress(SegmentOffset address) const override;
    std::uint32_t GetParagraphCount() const override;
    SegmentOffset GetSegmentOffsetOfPointer(const BYTE* pointer) const override;
    SegmentOffset GetSegmentOffsetOfLinear(std::uint32_t address) const override;
    std::uint32_t GetParagraphBytes(std::uint32_t paragraphs) const override { return paragraphs * 16; }
    std::uint32_t GetParagraphSize() const override { return 16; }

    std::span<const BYTE> GetLoadImage() const { return m_image; }
    // The linear addresses of the words that the loader relocates, counted from the program segment prefix.
    const std::vector<std::uint32_t>& GetRelocations() const { return m_relocations; }

private:
    SegmentOffset m_start;
    SegmentOffset m_stack;
    std::span<const BYTE> m_image;
    std::vector<std::uint32_t> m_relocations;
};
