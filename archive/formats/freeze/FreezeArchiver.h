#pragma once

#include "archive/formats/OneMemberArchiver.h"

// A Freeze file (.frz): the magic bytes and one Freeze stream, with no name, size or checksum. The member is
// named after the file.
class CFreezeArchiver : public COneMemberArchiver
{
    DECLARE_DYNCREATE(CFreezeArchiver)

public:
    static constexpr std::uint32_t kMagic = 0x1F9F;

    CCompressMethodArray* GetCompressMethods() const override;
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
};
