#pragma once

#include "archive/formats/OneMemberArchiver.h"

// A Unix compress (.Z) file: the magic bytes and one compressed stream, with no name, size or checksum. The
// member is named after the file.
class CCompressArchiver : public COneMemberArchiver
{
    DECLARE_DYNCREATE(CCompressArchiver)

public:
    static constexpr std::uint32_t kMagic = 0x1F9D;

    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    CCompressMethodArray* GetCompressMethods() const override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
};
