#pragma once

#include "archive/formats/OneMemberArchiver.h"

// A file compressed into the "SZDD" format, as on old setup disks: a header with the size and the last
// character of the name, which the file's name often replaces with "_", then the LZSS data.
class CMSCompressArchiver : public COneMemberArchiver
{
    DECLARE_DYNCREATE(CMSCompressArchiver)

public:
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    CCompressMethodArray* GetCompressMethods() const override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
};
